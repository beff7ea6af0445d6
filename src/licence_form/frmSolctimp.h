#pragma once

#include "core/screen.h"
#include "licence_form/preview_reading.h"
#include "platform/page_canvas.h"

#include <QImage>
#include <QList>

class QPrinter;
class QPushButton;
class QScrollBar;
class QTimer;

namespace licence_form {

// The preview surface: keeps what was drawn on it, as a picture box does.
class PreviewSurface : public QWidget {
    Q_OBJECT
public:
    explicit PreviewSurface(QWidget* parent);
    // Draws on the kept picture, cleared first.
    void draw(const std::function<void(platform::PageCanvas&)>& drawing);
    // What the last drawing drew, in millimetres.
    const QList<platform::CanvasItem>& lastDrawing() const { return last_; }
    // Its texts as a screen reader reads them.
    const ReadingText& reading() const { return reading_; }
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void keep(const QList<platform::CanvasItem>& drawn);

    QImage picture_;
    QList<platform::CanvasItem> last_;
    ReadingText reading_;
};

// The preview of the licence application form of the declaration just
// exported, redrawn every second, and its printing in one or two copies.
class frmSolctimp : public core::Screen {
    Q_OBJECT
public:
    explicit frmSolctimp(core::Context& ctx);

    // Every second: the preview is drawn again, unless a drawing or its
    // note is under way.
    void Timer1_Timer();

    // "sim" while the form goes to the printer, else the empty text.
    QString gImprimindo;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void bimp1_Click();
    void bimp2_Click();
    void cmdfechr_Click();
    void barraLateral_Change(int value);

    void preview();
    // Sets the printer up for the form and asks the user for one; false when
    // the user cancelled.
    bool choosePrinter(QPrinter& printer);
    // One copy on the chosen printer; a failure says so.
    void printCopy(QPrinter& printer);
    QString& noteFlag();

    PreviewSurface* ImgImp = nullptr;
    QWidget* pnlopcao = nullptr;
    QPushButton* bimp1 = nullptr;
    QPushButton* bimp2 = nullptr;
    QPushButton* cmdfechr = nullptr;
    QScrollBar* barraLateral = nullptr;
    QTimer* Timer1 = nullptr;

    bool drawing_ = false;
    QString ownNoteFlag_;
};

}  // namespace licence_form
