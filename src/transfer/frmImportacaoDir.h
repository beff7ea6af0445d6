#pragma once

#include "core/screen.h"

class QPushButton;

namespace platform {
class DriveList;
class DirList;
class FileList;
class PathLabel;
}  // namespace platform

namespace transfer {

class frmImportacao;

// The folder chooser of the import: the transfer files of one folder.
// Hidden, not closed, once a folder is taken, so it opens again there.
class frmImportacaoDir : public core::Screen {
    Q_OBJECT
public:
    frmImportacaoDir(core::Context& ctx, frmImportacao& owner);

    // Takes the folder shown in File1 and every transfer file listed there.
    void Obterdados();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::DriveList* Drive1;
    platform::DirList* Dir1;
    platform::FileList* File1;
    platform::PathLabel* lblPasta;
    QPushButton* cmdProcr;
    QPushButton* cmdFechar;

private:
    void Drive1_Change(const QString& drive);
    void Dir1_Change(const QString& path);
    void File1_MouseMove(const QPoint& pos);

    frmImportacao& owner_;
    QString drive_;
};

}  // namespace transfer
