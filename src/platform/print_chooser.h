#pragma once

class QPrinter;
class QWidget;

namespace platform {

// The print dialog: lets the user pick a printer, or a PDF file when there is
// none. Tests install a scripted one.
class PrintChooser {
public:
    virtual ~PrintChooser() = default;
    // Sets the printer up as the user chose; false when the user cancelled.
    virtual bool choose(QPrinter& printer, QWidget* parent) = 0;
};

// Qt's own print dialog.
class QtPrintChooser : public PrintChooser {
public:
    bool choose(QPrinter& printer, QWidget* parent) override;
};

}  // namespace platform
