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
    // A box whose values come in two lengths ("####-####" and
    // "#####-####"): it shows the longer mask while it holds more digits
    // than the mask has positions, or while its digits, once there, stand
    // apart with an empty position between them; else the mask. A digit
    // typed past the end of a full box takes it to the longer mask, and
    // emptying a position takes it back once its digits, from the first
    // position on, fit the mask. The maximum length is the longer mask's.
    void setEditMask(const QString& mask, const QString& longer);
    // The mask the box shows now.
    const QString& editMask() const { return mask_; }

    // text() is the shown text, literals and prompts included. Setting it
    // types the value in from the first position: a literal position takes
    // up a character of the value equal to it and is passed over otherwise,
    // "_" leaves a position empty, a character a position cannot hold is
    // skipped, and what is left after the last position is dropped. So
    // "12345678", "12345-678" and the shown text itself all fill
    // "#####-###", and "" or "_____-___" empty it. A box with a longer mask
    // takes the value in that mask when it fills more positions than the
    // mask has, or when it is that mask's shown text with a gap among its
    // digits. A text set through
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
    // The value as the box shows it, in the mask it takes for it.
    QString shownFor(const QString& value);
    QString cleared(int from, int to) const;
    bool typeAt(QString& shown, int& caret, QChar c);
    // Shows the text of an edit, first taking it back to the shorter mask
    // when it fits there.
    void displayEdited(QString shown, int caret);
    void display(const QString& shown, int caret);
    void retypeForeignText(const QString& text);

    QString mask_;     // the one shown now
    QString shorter_;  // with a longer mask: the two masks
    QString longer_;
    bool showing_ = false;
};

}  // namespace platform
