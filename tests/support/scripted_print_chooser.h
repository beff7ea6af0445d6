#pragma once

#include "platform/print_chooser.h"

#include <QList>
#include <QPrinter>
#include <QString>

#include <gtest/gtest.h>

namespace testing_support {

// Answers the print dialog from a script: each call takes the next answer, a
// PDF file to print into or a cancel. A call with no answer left fails.
class ScriptedPrintChooser : public platform::PrintChooser {
public:
    // The next dialog prints into this PDF file.
    ScriptedPrintChooser& toPdf(const QString& path)
    {
        answers_.append(path);
        return *this;
    }
    // The next dialog is cancelled.
    ScriptedPrintChooser& cancel()
    {
        answers_.append(QString());
        return *this;
    }

    bool choose(QPrinter& printer, QWidget*) override
    {
        ++calls;
        if (answers_.isEmpty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        const QString path = answers_.takeFirst();
        if (path.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }

    bool done() const { return answers_.isEmpty(); }
    int calls = 0;

private:
    QList<QString> answers_;
};

}  // namespace testing_support
