#pragma once

#include <QLineEdit>
#include <QString>

namespace platform {

// The masked box: a line edit with an edit mask in which "#" is a digit
// position and every other character a literal. The box always shows the
// whole mask, "_" standing in every empty position ("_____-___"); typing
// fills the position at the caret and passes over the literals, other keys
// than digits are refused, and Backspace and Delete empty positions instead
// of moving the text.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr QChar kPrompt = u'_';

    explicit MaskedEdit(QWidget* parent = nullptr);
    explicit MaskedEdit(const QString& mask, QWidget* parent = nullptr);

    // Empties the box. The maximum length becomes the mask's length.
    void setEditMask(const QString& mask);
    const QString& editMask() const { return mask_; }

    // text() is the shown text, literals and prompts included. Setting it
    // types the value in from the first position: a literal position takes
    // up a character of the value equal to it and is passed over otherwise,
    // "_" leaves a position empty, a character a position cannot hold is
    // skipped, and what is left after the last position is dropped. So
    // "12345678", "12345-678" and the shown text itself all fill
    // "#####-###", and "" or "_____-___" empty it. A text set through
    // QLineEdit is typed in the same way right after it lands, so a
    // textChanged listener hears the raw text too: read text() there.
    void setText(const QString& value);

    // The typed characters alone, without literals and prompts.
    QString clipText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A click into an empty box starts the typing at its first position.
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool isPosition(int i) const;
    bool fits(int i, QChar c) const;
    int nextPosition(int from) const;
    QString emptyText() const;
    QString typedIn(const QString& value) const;
    QString cleared(int from, int to) const;
    bool typeAt(QString& shown, int& caret, QChar c) const;
    void display(const QString& shown, int caret);
    void retypeForeignText(const QString& text);

    QString mask_;
    bool showing_ = false;
};

}  // namespace platform
