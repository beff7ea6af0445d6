/*
 * Runs Qt's modal print dialog on the caller's printer and reports whether it was accepted.
 */
#include "platform/print_chooser.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform {

bool QtPrintChooser::choose(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
