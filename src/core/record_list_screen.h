#pragma once

#include "core/command_frame.h"
#include "core/screen.h"

#include <functional>

class QGroupBox;
class QPushButton;

namespace core {

class ListKit;

// A list screen whose records are included and altered on an edit screen and
// deleted here. Its commands stand under the list: "Frame3" with include,
// alter and delete, and "Frame4", "Operação", with back and continue. The
// screen builds the two frames where its other controls come in the order
// Tab takes, and handles each command.
class RecordListScreen : public Screen {
    Q_OBJECT
public:
    using Screen::Screen;

    // Frame4's commands from left to right, made in that order.
    enum class Operation { BackThenContinue, ContinueThenBack };

protected:
    QGroupBox* Frame3 = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdAlterar = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QGroupBox* Frame4 = nullptr;
    QPushButton* cmdVoltar = nullptr;
    QPushButton* cmdContinuar = nullptr;

protected:
    // Frame3 at the given left, captioned with what the list holds; a list
    // may name the frame and caption include its own way.
    void buildRecordCommands(const QString& caption, int left, const char* frameName = "Frame3",
                             const QString& include = QStringLiteral("&Incluir"));
    // Frame3's description, for a list that builds its record commands a
    // little otherwise; wireCommands wires them.
    CommandFrame recordCommands(const QString& caption, int left, const char* frameName = "Frame3",
                                const QString& include = QStringLiteral("&Incluir"));
    void buildOperation(Operation order, const QString& back = QStringLiteral("&Voltar"));
    // Each of the five commands runs its handler.
    void wireCommands();

    // A click on the list (and, when offRows, where there is no row) puts
    // the focus on alter while hasRecords() holds, else on include.
    void focusCommandOnClick(ListKit& list, std::function<bool()> hasRecords, bool offRows);
    // A choice on the list alters while hasRecords() holds, else includes.
    void alterOrIncludeOnChoose(ListKit& list, std::function<bool()> hasRecords);

    virtual void cmdIncluir_Click() = 0;
    virtual void cmdAlterar_Click() = 0;
    virtual void cmdExcluir_Click() = 0;
    virtual void cmdVoltar_Click() = 0;
    virtual void cmdContinuar_Click() = 0;
};

}  // namespace core
