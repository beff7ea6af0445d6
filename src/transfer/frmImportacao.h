#pragma once

#include "core/screen.h"
#include "platform/folder_files.h"

#include <QPointer>

#include <optional>

class QIODevice;
class QLabel;
class QLineEdit;
class QPushButton;

namespace transfer {

class frmImportacaoDir;
class frmImportacaoBar;
class RunCheck;

// The import of a folder of transfer files: the store is replaced by the
// declarations the folder's files hold.
class frmImportacao : public core::Screen {
    Q_OBJECT
public:
    explicit frmImportacao(core::Context& ctx);

    // What the chooser took: the folder and the transfer files listed there,
    // which are the files of the run.
    void takeFolder(const QString& folder, const QList<platform::FolderFile>& files);

    // The folder of the run, ending with a separator; empty until one is taken.
    const QString& gDirImportacao() const { return dir_; }
    frmImportacaoDir* chooser() const;
    frmImportacaoBar* progress() const;

private:
    QLabel* lblTotalExis;
    QLineEdit* txtTotalExis;
    QLabel* lblTotalLidos;
    QLineEdit* txtTotalLidos;
    QPushButton* cmdImprt;
    QPushButton* cmdProcr;
    QPushButton* cmdFechr;

protected:
    void Form_Unload() override;

private:
    void cmdImprt_Click();
    void cmdProcr_Click();
    void cmdFechr_Click();
    // One file of the run, read through before the store was emptied and
    // read again here from its start.
    void importOne(const platform::FolderFile& file, QIODevice& device, int& imported);
    // Why the run would refuse the file, by the message its import would
    // show; nothing when it would import it after the files checked before
    // it. The device is left at its start.
    std::optional<QString> refusal(const QString& name, QIODevice& device, RunCheck& check);
    void message(const QString& text);

    QString dir_;
    QList<platform::FolderFile> files_;
    QPointer<frmImportacaoDir> chooser_;
    QPointer<frmImportacaoBar> bar_;
};

}  // namespace transfer
