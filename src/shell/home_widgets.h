#pragma once

#include <QFrame>
#include <QLabel>

namespace shell {

// A label that acts as a link: it reports the pointer moving over it and a
// click, and can be underlined. Made a tab stop, it reports the focus coming
// to it, draws a dotted frame while it has it and drops its underline when
// the focus leaves; Enter or Space clicks it.
// A screen reader finds it as a button named by its caption, and pressing it
// there clicks it; one whose click does nothing stays text.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
    void setUnderline(bool on);
    bool underlined() const { return font().underline(); }
    // What a click does, for a press that comes another way.
    void click() { emit clicked(); }
    // Whether a click does anything: a caption made a link but for its look does not.
    bool pressable() const;

signals:
    void clicked();
    void hovered();
    void focusEntered();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

// A panel that reports the pointer moving over its background and a click.
class HoverPanel : public QFrame {
    Q_OBJECT
public:
    explicit HoverPanel(QWidget* parent = nullptr);

signals:
    void clicked();
    void hovered();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The pointer of the links that point onwards: an arrow to the right.
QCursor rightArrowCursor();

}  // namespace shell
