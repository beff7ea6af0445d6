#pragma once

#include <QString>

namespace core {
struct Context;
}

namespace declaration {

class frmObjtv;

// The company's activity on the request screen: found by a piece of its
// description, chosen from the results. The result box and the hidden key
// list run in parallel, entry for entry. The chosen activity decides which
// objectives the request may name and carries the W factor of the fee.
class ActivityPicker {
public:
    ActivityPicker(core::Context& ctx, frmObjtv& screen) : ctx(ctx), f(screen) {}

    // "Buscar".
    void cmdBusca_Click();
    // An entry chosen, by the user or by the load.
    void cmbCNAEbusca_Click();
    // The load's stored activity becomes the only entry, chosen.
    void restore(const QString& description, const QString& activityKey);

    // The chosen activity's key, empty when none is chosen.
    QString chosenKey() const;

private:
    void clearLists();

    core::Context& ctx;
    frmObjtv& f;
};

// The search box's texts besides what the user types.
inline const QString kBuscaPrompt =
    QStringLiteral("(Digite trecho da descrição da Atividade da sua Empresa e Clique em Buscar)");
inline const QString kAlterarPrompt =
    QStringLiteral("(Para alterar a Atividade, digite parte da descrição da Atividade da sua Empresa e Clique em Buscar)");

}  // namespace declaration
