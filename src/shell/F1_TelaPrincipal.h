#pragma once

#include "core/home.h"
#include "core/named_operation.h"

#include <QCursor>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace core {
struct Context;
}
namespace platform {
class Database;
}

namespace shell {

// What the list of declarations is open for: an export, a print or the
// suggestions; none while it is closed.
enum class ListMode { None, Export, Print, Suggestions };
inline constexpr core::OperationName<ListMode> kListModeNames[] = {
    {ListMode::Export, "disq"},
    {ListMode::Print, "imp"},
    {ListMode::Suggestions, "sug"},
};
static_assert(core::namesEachOnce(kListModeNames));
constexpr const auto& operationNames(ListMode) { return kListModeNames; }

class LinkLabel;
class HoverPanel;
class DeclarationListPanel;
class ExportPanel;
class SuggestionsPanel;
class OfficesPanel;
class GuidancePanel;

// A work panel of the home screen, built the first time it is used: a run
// opens few of them, and the start shows none.
template <class T>
class HomePanel {
public:
    void setBuild(std::function<T*()> build) { build_ = std::move(build); }
    T* get() const
    {
        if (!panel_)
            panel_ = build_();
        return panel_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    // The panel when it was built already, else null.
    T* built() const { return panel_; }

private:
    std::function<T*()> build_;
    mutable T* panel_ = nullptr;
};

// The home screen: the program's hub, with its menu of labels, its work
// panels and a connection of its own. One per run.
class F1_TelaPrincipal : public QWidget, public core::Home {
    Q_OBJECT
public:
    // The home screen, created and loaded at the first call.
    static F1_TelaPrincipal* instance(core::Context& ctx);
    static F1_TelaPrincipal* existing();
    ~F1_TelaPrincipal() override;

    void Label12_Click(std::optional<core::CompanyCode> current = std::nullopt) override;
    void ativamenu() override;
    void desativamenu() override;
    // Whether Tab reaches the agency links: with the menu, not over a work panel.
    void linksTakeTab(bool take);
    QString* licenceNoteFlag() override { return &AvisoSD; }

    // The home screen's own connection, or error 91 when it is not open.
    platform::Database& principal();
    bool principalOpen() const { return dbPrincipal != nullptr; }

    // Hides the work panels named, before another one opens.

    // The manual's page F1 opens: the work panel's shown, else the home
    // screen's; and the part of the page, when it has one.
    QString helpTopic() const;
    QString helpPart() const;

    // How the program ends; tests put their own.
    static std::function<void()>& endProgram();

    core::Context& ctx;
    core::NamedOperation<ListMode> TipoLista;
    qint32 NseqncImpressao = 0;
    QString AvisoSD;

    // The work panels, each built as it is first asked for.
    DeclarationListPanel* declarationList() const { return Frame1; }
    ExportPanel* exportPanel() const { return Picture6; }
    SuggestionsPanel* suggestionsPanel() const { return suggestions; }
    OfficesPanel* officesPanel() const { return offices; }
    GuidancePanel* guidancePanel() const { return frmOG; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit F1_TelaPrincipal(core::Context& ctx);
    void buildMenu();
    void buildLinks();
    void Form_Load();

    void lblOrintGerais_Click();
    void Label3_Click();
    void Label16_Click();
    void lblImpressao_Click();
    void Label13_Click();
    void Label11_Click();
    void lblImprt_Click();
    void Label8_Click();
    void Label7_Click();
    void Label14_Click();
    void Label2_Click();
    void openAgencyPage(const QString& path);

    enum class Over { Background, Picture1, Picture7, Picture8 };
    void hoverMenu(LinkLabel* label);
    void hoverArea(Over area);
    void focusLink(LinkLabel* label);
    void hoverAgencyLink(LinkLabel* label);
    QList<LinkLabel*> menuLabels() const;
    // The entries that open something, the menu's and the agency's links.
    QList<LinkLabel*> entries() const;

    template <class T>
    void panel(HomePanel<T>& slot, int rank);
    bool guidanceShown() const;

    HomePanel<DeclarationListPanel> Frame1;
    HomePanel<ExportPanel> Picture6;
    HomePanel<SuggestionsPanel> suggestions;  // PnAviso(0)
    HomePanel<OfficesPanel> offices;          // PnAviso(1)
    HomePanel<GuidancePanel> frmOG;

    std::unique_ptr<platform::Database> dbPrincipal;
    // The panels built so far, in the order they stack in.
    QWidget* panels_[5] = {};
    QCursor linkCursor_;
    // The entry last chosen: a work panel closed gives it the keys back.
    LinkLabel* opener_ = nullptr;

    HoverPanel* Picture1;
    HoverPanel* Picture7;
    HoverPanel* Picture8;
    QWidget* Picture5;
    QLabel* Label20;
    LinkLabel* lblOrintGerais;
    LinkLabel* Label3;
    LinkLabel* Label16;
    LinkLabel* Label12;
    LinkLabel* Label11;
    LinkLabel* lblImpressao;
    LinkLabel* Label13;
    LinkLabel* lblImprt;
    LinkLabel* Label8;
    LinkLabel* Label5 = nullptr;
    QLabel* Label6;
    LinkLabel* Label7 = nullptr;
    LinkLabel* Label14 = nullptr;
    LinkLabel* Label2 = nullptr;
};

}  // namespace shell
