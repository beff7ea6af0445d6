#pragma once

#include "core/screen.h"
#include "transfer/import_file.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace transfer {

// The progress window of a folder import: one step of its bar for each file
// brought into the store.
class frmImportacaoBar : public core::Screen {
    Q_OBJECT
public:
    using ImportFile = std::function<bool(core::Context&, const TransferFile& file, qint32 nseqnc)>;
    // The one-file import the window runs; tests put their own.
    static ImportFile& importHook();

    explicit frmImportacaoBar(core::Context& ctx, QWidget* parent = nullptr);

    // Importar: brings the file into the store, every row with the sequence
    // part nseqnc; the bar advances once it is committed. Failures are
    // reported inside; true when the file's rows are in the store. Throws
    // DiskFull, having shown nothing, when the store's disk is full.
    bool Importar(const TransferFile& file, qint32 nseqnc);

private:
    // The import window drives the bar.
    friend class frmImportacao;

    QLabel* Label1;
    QProgressBar* pBar1;
};

}  // namespace transfer
