#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace platform {
class DriveList;
class DirList;
class FileList;
class PathLabel;
}  // namespace platform

namespace shell {

class F1_TelaPrincipal;

// The home screen's export panel ("Picture6"): the target folder, the
// transfer files already there, and the export of the chosen declaration.
class ExportPanel : public QFrame {
    Q_OBJECT
public:
    explicit ExportPanel(F1_TelaPrincipal& home);

    // Shows the panel for the declaration in declaration chosen for export.
    void openFor();
    QString folder() const;

    // Writes the declaration chosen for export into the folder, advancing the
    // bar and reporting its own success or failure.
    std::function<void(const QString& folder, QProgressBar* bar)> Exportar_Tabelas;

private:
    QLabel* Label10;
    // Built when the panel first opens.
    platform::DriveList* Drive1 = nullptr;
    platform::DirList* Dir1 = nullptr;
    platform::FileList* File1 = nullptr;
    platform::PathLabel* lblPasta = nullptr;
    QPushButton* cmdExportar;
    QPushButton* Command3;
    QProgressBar* pBar1;
    QLabel* lblAvisoExportacao;

private:
    void buildChoosers();
    void cmdExportar_Click();
    void Command3_Click();
    void Drive1_Change(const QString& drive);
    void Dir1_Change(const QString& path);

    F1_TelaPrincipal& home;
    QString start_;
    QString drive_;
};

}  // namespace shell
