// The manual covers the program: every topic a screen sets is a page of it,
// listed in its contents, and every caption a screen shows is explained on
// its topic's page.
#include "licence_form/frmSolctimp.h"
#include "platform/file_chooser.h"
#include "platform/grid.h"
#include "platform/help.h"
#include "platform/help_pages.h"
#include "platform/help_window.h"
#include "program_fixture.h"
#include "report/viewer/frmImpQdx.h"
#include "report/viewer/frmImpQdxGere.h"
#include "sections/air_sources/edit_task.h"
#include "sections/effluents/edit_task.h"
#include "sections/monitoring/edit_task.h"
#include "sections/waste/edit_task.h"
#include "sections/water_balance/edit_task.h"
#include "shell/agency.h"
#include "shell/export_panel.h"
#include "transfer/frmImportacao.h"
#include "transfer/frmImportacaoBar.h"
#include "transfer/frmImportacaoDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The contents, in the road's order: the home screen and the walk-through,
// the declaration's screens, what follows them, and the reference pages.
const QStringList kTopics = {
    "tela_inicial.htm",
    "roteiro_do_preenchimento.htm",
    "01_situacao_do_preenchimento_do_qdx.HTM",
    "00_solicitacao.HTM",
    "00_questionario.HTM",
    "03_informacoes_cadastrais.htm",
    "04_fontes_de_poluicao_do_ar.htm",
    "05_unidade_produtiva.htm",
    "06_materia_prima.HTM",
    "07_materia_prima_estocagem.HTM",
    "08_produtos.HTM",
    "09_produtos_estocagem.HTM",
    "10_etapas_do_processo.htm",
    "11_maquinas.htm",
    "12_combustivel.htm",
    "13_combustiveis_estocagem.htm",
    "14_fontes_de_poluição_do_ar.htm",
    "15_fontes_de_poluicao_do_ar_etapa_processo.htm",
    "16_fontes_de_poluicao_do_ar_fonte.htm",
    "17_fontes_de_poluicao_do_ar_material.htm",
    "18_fontes_de_poluição_do_ar_poluentes.htm",
    "19_fontes_de_poluição_do_ar_equipamentos.htm",
    "20_fontes_de_poluição_da_água.htm",
    "21_fontes_de_poluição_da_água_efluentes_processo.htm",
    "22_fontes_de_poluição_da_água_efluentes_despejo.htm",
    "23_fontes_de_poluição_da_água_efluentes_parametro.htm",
    "24_fontes_de_poluição_da_água_efluentes_tratamento.htm",
    "25_resíduos_sólidos.htm",
    "26_resíduos_sólidos_armazenamento_na_indsutria.htm",
    "27_resíduos_sólidos_armazenamento_fora_indsutria.htm",
    "28_resíduos_sólidos_tratamento_arm_na_industria.htm",
    "29_resíduos_sólidos_tratamento_arm_fora_industria.htm",
    "30_balanço_hídrico.htm",
    "31_captações_e_lançamentos.htm",
    "32_fontes_de_poluição_do_ar_poluentes_chamine.htm",
    "33_monitoramento.htm",
    "34_monitoramento_de_emissões_de_pol.htm",
    "35_entrega_do_plavendo.htm",
    "exportacao.htm",
    "impressao.htm",
    "importacao.htm",
    "sugestoes.htm",
    "agencias_ambientais.htm",
    "glossario.htm",
    "mensagens_gerais.htm",
};

// The pages no screen opens: they are read from the contents and from the
// links of the others.
const QStringList kReferencePages = {
    "roteiro_do_preenchimento.htm",
    "glossario.htm",
    "mensagens_gerais.htm",
};

// Gives a caption as the user reads it, ready to be looked up in a page's plain text: no access
// key mark, no markup, single spaces and no closing colon. "&Novo:" becomes "Novo".
QString shown(QString text)
{
    // A doubled "&&" stands for a real ampersand. It is parked as a control character while the
    // single marks are removed, then put back: "A && &B" becomes "A & B". Without this step both
    // signs would be lost.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // Line breaks and runs of spaces in a caption become single spaces, so that a wrapped label
    // still matches running text.
    text = text.simplified();
    // A caption's closing colon is punctuation, not part of its name.
    while (text.endsWith(u':'))
        text.chop(1);
    // Chopping the colon can leave a space before it: "Nome :" becomes "Nome " and then "Nome".
    return text.trimmed();
}

// A caption found on a screen. The control's name only serves the failure message, while shown
// decides which pages are searched for the text.
struct Caption {
    QString control;
    QString text;
    bool shown;  // as the screen stands; a hidden part shows in another of its states
};

// The parts of a caption the page must hold: a caption that names the
// agency's site holds its host, which is a setting, and the page names the
// rest.
QStringList partsOf(const QString& caption)
{
    // With a host set, a caption such as "Visite HOST agora" is split into "Visite" and "agora",
    // and both must be on the page. Without a host, or when the caption does not name it, the
    // caption is looked up whole. A caption that is nothing but the host gives no parts and asks
    // nothing of the page.
    const QString host = shell::agency::host();
    if (host.isEmpty() || !caption.contains(host))
        return {caption};
    QStringList parts;
    for (const QString& part : caption.split(host))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

// Every caption of a screen for a field or a command, hidden parts alike.
QList<Caption> captionsOf(QWidget* screen)
{
    QList<Caption> found;
    // Captions that are empty once cleaned are dropped. isVisibleTo() tells whether the control
    // would show with the screen shown, so the answer does not depend on whether the screen's own
    // parents are visible at the moment.
    auto add = [&](QWidget* w, const QString& text, const QString& suffix = {}) {
        const QString t = shown(text);
        if (!t.isEmpty())
            found.append({w->objectName() + suffix, t, w->isVisibleTo(screen)});
    };
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // findChildren() also reaches into dialogs owned by the screen; these are windows of their
        // own and their captions are not the screen's.
        if (w->window() != screen->window())
            continue;
        // A folder's path is the user's, not the program's.
        if (qobject_cast<platform::PathLabel*>(w))
            continue;
        // A control gives at most one caption here, from the first type that fits. Other controls,
        // such as text boxes, add nothing, because their content is data.
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g, g->title());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b, b->text());
        if (auto* grid = qobject_cast<platform::Grid*>(w)) {
            // Headings are read from row 0 only when the grid has exactly one fixed row and shows
            // its header.
            if (grid->FixedRows() != 1 || grid->horizontalHeader()->isHidden())
                continue;
            for (int c = 0; c < grid->Cols(); ++c)
                if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
                    add(grid, grid->TextMatrix(0, c), QStringLiteral(" heading %1").arg(c));
        }
    }
    return found;
}

// The form a window stands for, and the topic F1 opens on it as it stands.
QString topicF1Opens(QWidget* window)
{
    // Each kind of window is asked for its topic in its own way. A window of another kind gives an
    // empty topic, which no page has, so the test reports it.
    if (auto* s = qobject_cast<core::Screen*>(window))
        return s->helpTopicInForce();
    if (auto* home = qobject_cast<shell::F1_TelaPrincipal*>(window))
        return home->helpTopic();
    if (qobject_cast<report::frmImpQdxGere*>(window))
        return report::frmImpQdxGere::helpTopic();
    return {};
}

QString pageText(const QString& topic)
{
    // An unknown topic gives an empty text, in which no caption is found, so a missing page shows
    // up as missing captions.
    const platform::help::Page* p = platform::help::pages().page(topic);
    return p ? p->text : QString();
}

// Walks the program's screens for both tests below. everyScreen() opens each screen, brings it
// into each state and calls the visitor while the window stands in that state; the visitor must
// take what it needs during the call, since most windows are closed right after it.
class HelpPages : public ProgramTest {
protected:
    ~HelpPages() override
    {
        if (auto* w = platform::HelpWindow::instance())
            w->close();
        testing_support::settle();
    }

    // The topic F1 opens on the screen as it stands; a list's level page
    // explains its own grid, the list's page (also) the rest of the screen.
    using Visit = std::function<void(QWidget* window, const QString& form, const QString& what,
                                     const QString& topic, const QString& alsoIn)>;

    // Each screen in each state that sets its own topic or shows other captions.
    void everyScreen(const Visit& visit)
    {
        // The first screens are visited with the fixture's own declaration. The rest need records
        // in every section, so a filled declaration replaces it afterwards.
        shell::MDIForm1::load(store.ctx);
        const struct {
            const char* form;
            const char* topic;
        } road[] = {{"frmQDX", "01_situacao_do_preenchimento_do_qdx.HTM"},
                    {"frmObjtv", "00_solicitacao.HTM"},
                    {"frmQuest", "00_questionario.HTM"},
                    {"frmQDXCadast", "03_informacoes_cadastrais.htm"},
                    {"frmEntrg", "35_entrega_do_plavendo.htm"}};
        for (const auto& r : road) {
            core::Screen* screen = showInFrame(r.form);
            ASSERT_TRUE(screen) << r.form;
            // The empty last argument says that no second page may explain the captions: they must
            // be on the screen's own topic.
            visit(screen, screen->formName(), QString::fromLatin1(r.form), QString::fromUtf8(r.topic), {});
        }

        testing_support::DeclarationData other;
        other.nseqnc = 7654320;
        // The fixture's key is replaced too, because showInFrame() and the licence form at the end
        // must work on this same declaration.
        key = testing_support::fullDeclarationWithEverySection(store.db(), other);
        testing_support::openDeclaration(store.ctx, key, other.name);
        store.ctx.gSimplificado = QString();
        shell::MDIForm1::load(store.ctx);

        // The screens, then each option that changes their topic, clicked in
        // turn (last first, so that each click changes the option).
        const QString airList = QStringLiteral("14_fontes_de_poluição_do_ar.htm");
        const QString effluentList = QStringLiteral("20_fontes_de_poluição_da_água.htm");
        const QString wasteList = QStringLiteral("25_resíduos_sólidos.htm");
        // One option button of a list: the number in its name "optOperacao(n)", and the topic that
        // must be in force after it is clicked.
        struct Option {
            int index;
            const char* topic;
        };
        // One row for each way of opening a screen. The same form can appear several times,
        // because the context or the operation changes its topic: "frmMateriaPrimaConsl" opens on
        // the materials page with kind "M" and on the products page with "P".
        const struct {
            const char* form;
            // Kept as text; an empty string becomes 0 through toInt().
            const char* unit;
            const char* kind;
            // Given to the screen through handOver(). "frmCombustivel" shows why it is here:
            // "Incluir_Combs" leads to the fuel page and "Incluir_CombsEstcg" to the storage page.
            const char* operation;
            const char* topic;
            QList<Option> options;
            QString listPage;  // the page of the whole list, beside its level's
        } screens[] = {
            {"frmChamnConsl", "", "M", "", "04_fontes_de_poluicao_do_ar.htm", {}, {}},
            {"frmChamn", "", "M", "", "04_fontes_de_poluicao_do_ar.htm", {}, {}},
            {"frmUniddProdtConsl", "", "M", "", "05_unidade_produtiva.htm", {}, {}},
            {"frmUniddProdt", "", "M", "", "05_unidade_produtiva.htm", {}, {}},
            // Choosing the items again keeps the storage's topic until the list is loaded again.
            {"frmMateriaPrimaConsl", "1", "M", "", "06_materia_prima.HTM",
             {{1, "07_materia_prima_estocagem.HTM"}, {0, "07_materia_prima_estocagem.HTM"}}, {}},
            {"frmMateriaPrimaConsl", "1", "P", "", "08_produtos.HTM",
             {{1, "09_produtos_estocagem.HTM"}, {0, "09_produtos_estocagem.HTM"}}, {}},
            {"frmProcsConsl", "1", "M", "", "10_etapas_do_processo.htm", {}, {}},
            {"frmMaqnsEqptosConsl", "1", "M", "", "11_maquinas.htm", {}, {}},
            {"frmMaqnsEqptos", "1", "M", "Incluir_MaqnsEqupm", "11_maquinas.htm", {}, {}},
            {"frmCombustivelConsl", "2", "M", "", "12_combustivel.htm",
             {{1, "13_combustiveis_estocagem.htm"}, {0, "12_combustivel.htm"}}, {}},
            {"frmCombustivel", "2", "M", "Incluir_Combs", "12_combustivel.htm", {}, {}},
            {"frmCombustivel", "2", "M", "Incluir_CombsEstcg", "13_combustiveis_estocagem.htm", {}, {}},
            {"frmFontesPolucArConsl", "1", "M", "", "14_fontes_de_poluição_do_ar.htm",
             {{4, "19_fontes_de_poluição_do_ar_equipamentos.htm"},
              {3, "18_fontes_de_poluição_do_ar_poluentes.htm"},
              {2, "17_fontes_de_poluicao_do_ar_material.htm"},
              {1, "16_fontes_de_poluicao_do_ar_fonte.htm"},
              {0, "15_fontes_de_poluicao_do_ar_etapa_processo.htm"}},
             airList},
            // The list opens on its steps, whose topic takes the place of the list's own at once.
            {"frminvntaguar", "1", "M", "", "21_fontes_de_poluição_da_água_efluentes_processo.htm",
             {{2, "24_fontes_de_poluição_da_água_efluentes_tratamento.htm"},
              {1, "23_fontes_de_poluição_da_água_efluentes_parametro.htm"},
              {0, "22_fontes_de_poluição_da_água_efluentes_despejo.htm"},
              {3, "21_fontes_de_poluição_da_água_efluentes_processo.htm"}},
             effluentList},
            {"frmResduConsl", "1", "M", "", "25_resíduos_sólidos.htm",
             {{4, "29_resíduos_sólidos_tratamento_arm_fora_industria.htm"},
              {3, "28_resíduos_sólidos_tratamento_arm_na_industria.htm"},
              {2, "27_resíduos_sólidos_armazenamento_fora_indsutria.htm"},
              {1, "26_resíduos_sólidos_armazenamento_na_indsutria.htm"},
              {0, "25_resíduos_sólidos.htm"}},
             wasteList},
            {"frmBalancHidrc", "", "M", "", "30_balanço_hídrico.htm", {}, {}},
            {"FrmOutrgConsl", "", "M", "", "31_captações_e_lançamentos.htm", {}, {}},
            {"frmChamnPolntConsl", "", "M", "", "32_fontes_de_poluição_do_ar_poluentes_chamine.htm", {}, {}},
            {"frmMontrConsl", "", "M", "", "33_monitoramento.htm", {}, {}},
            {"frmMontrEmissConsl", "", "M", "", "34_monitoramento_de_emissões_de_pol.htm", {}, {}},
        };
        for (const auto& s : screens) {
            // The context is filled before the screen is opened, because the screen takes its
            // unit, kind and mode from there while it loads.
            store.ctx.gNUnidd = QString::fromLatin1(s.unit).toInt();
            store.ctx.gTipoMatriPrima = QString::fromLatin1(s.kind);
            store.ctx.gModo = QStringLiteral("Incluir");
            core::Screen* screen = showInFrame(s.form, handOver(s.operation));
            ASSERT_TRUE(screen) << s.form;
            // Only a label for failure messages, telling apart the rows that share a form.
            const QString what = QStringLiteral("%1 %2 %3").arg(QLatin1String(s.form), QLatin1String(s.kind),
                                                                 QLatin1String(s.operation));
            visit(screen, screen->formName(), what, QString::fromUtf8(s.topic), s.listPage);
            // The clicks build on each other: each option is clicked on the screen as the one
            // before left it. "frmFontesPolucArConsl" is therefore visited six times, once as it
            // opens and once for each of its five options.
            for (const Option& o : s.options) {
                auto* option = testing_support::find<QRadioButton>(screen, QStringLiteral("optOperacao(%1)").arg(o.index));
                ASSERT_TRUE(option) << what.toStdString();
                testing_support::click(option);
                testing_support::settle();
                visit(screen, screen->formName(), what + QStringLiteral(" option %1").arg(o.index), QString::fromUtf8(o.topic),
                      s.listPage);
            }
            // This edit screen is reached through its list's button, not opened directly. From
            // here on screen points to the edit screen, so the close() below acts on that one.
            if (QString::fromLatin1(s.form) == QStringLiteral("frmChamnPolntConsl")) {
                testing_support::click(testing_support::find<QAbstractButton>(screen, "cmdIncluir"));
                testing_support::settle();
                screen = shell::MDIForm1::instance()->currentScreen();
                ASSERT_EQ(screen->formName(), QStringLiteral("frmChamnPolnt"));
                visit(screen, screen->formName(), QStringLiteral("frmChamnPolnt"), QString::fromUtf8(s.topic), {});
            }
            // Closed and settled before the next row, so that the next screen starts from its own
            // context and not from this one's state.
            screen->close();
            testing_support::settle();
        }

        // The edit screens as their lists hand them over, the list's topic in force.
        store.ctx.gNUnidd = 1;
        // The step and source that the edit tasks below refer to; they have to exist in the filled
        // declaration.
        const air_sources::StepKey paint{2, 1034};
        const air_sources::SourceKey booth{1030, 1};
        // Tasks carry the keys of the levels above the record they edit: a new step has none, a
        // new source has its step, and a material, pollutant or equipment has step and source. The
        // number after them is 0 for a new record and names the record for most of the changes.
        const struct {
            air_sources::EditTask task;
            const char* topic;
        } air[] = {
            {{"Incluir_Processo", std::nullopt, std::nullopt, 0, 0}, "15_fontes_de_poluicao_do_ar_etapa_processo.htm"},
            {{"Incluir_Fonte", paint, std::nullopt, 0, 0}, "16_fontes_de_poluicao_do_ar_fonte.htm"},
            {{"Alterar_Fonte", paint, booth, 0, 0}, "16_fontes_de_poluicao_do_ar_fonte.htm"},
            {{"Incluir_Material", paint, booth, 0, 0}, "17_fontes_de_poluicao_do_ar_material.htm"},
            {{"Alterar_Material", paint, booth, 13000001, 0}, "17_fontes_de_poluicao_do_ar_material.htm"},
            {{"Incluir_Polnt", paint, booth, 0, 0}, "18_fontes_de_poluição_do_ar_poluentes.htm"},
            {{"Alterar_Polnt", paint, booth, 506, 0}, "18_fontes_de_poluição_do_ar_poluentes.htm"},
            {{"Incluir_ECP", paint, booth, 0, 0}, "19_fontes_de_poluição_do_ar_equipamentos.htm"},
            {{"Alterar_ECP", paint, booth, 17, 1}, "19_fontes_de_poluição_do_ar_equipamentos.htm"},
        };
        // One form serves all of these tasks; the task given to prepare() decides what it shows,
        // and the operation tells the visits apart in messages.
        for (const auto& a : air)
            editScreen<air_sources::AirEditScreen>("frmfontepolucatmsf", a.task, a.task.operation, a.topic, visit);

        // The effluent that the tasks on an existing effluent, its parameters and its treatment
        // refer to.
        const effluents::EffluentKey cooling{100202, 1};
        // Unlike the air tasks, these are spread over three forms, so each row names its form as
        // well.
        const struct {
            const char* form;
            effluents::EffluentTask task;
            const char* topic;
        } water[] = {
            {"frminvntagua", {"IC", std::nullopt, std::nullopt, 0, std::nullopt}, "21_fontes_de_poluição_da_água_efluentes_processo.htm"},
            {"frminvntagua", {"ID", 1, std::nullopt, 0, std::nullopt}, "22_fontes_de_poluição_da_água_efluentes_despejo.htm"},
            {"frminvntagua", {"AD", 1, cooling, 0, std::nullopt}, "22_fontes_de_poluição_da_água_efluentes_despejo.htm"},
            {"frminvaguap", {"IP", std::nullopt, cooling, 0, std::nullopt}, "23_fontes_de_poluição_da_água_efluentes_parametro.htm"},
            {"frminvaguap", {"AP", std::nullopt, cooling, 106, std::nullopt}, "23_fontes_de_poluição_da_água_efluentes_parametro.htm"},
            {"frminvttrat", {"IT", std::nullopt, cooling, 0, std::nullopt}, "24_fontes_de_poluição_da_água_efluentes_tratamento.htm"},
            {"frminvttrat", {"AT", std::nullopt, cooling, 0, effluents::TreatmentKey{28, 2}},
             "24_fontes_de_poluição_da_água_efluentes_tratamento.htm"},
        };
        for (const auto& w : water)
            editScreen<effluents::EffluentEditScreen>(w.form, w.task, w.task.operation, w.topic, visit);

        // The page for each waste form; two of the forms share the page of the waste list. Keys
        // are matched by exact case, as in "FrmResduDispsFora". A form that is not listed gives a
        // null value and so an empty topic, which is not in kTopics and is reported.
        const QHash<QString, const char*> wasteTopics = {
            {"frmResdu", "25_resíduos_sólidos.htm"},
            {"frmResduCompl", "25_resíduos_sólidos.htm"},
            {"frmResduArmzn", "26_resíduos_sólidos_armazenamento_na_indsutria.htm"},
            {"frmResduArmznFora", "27_resíduos_sólidos_armazenamento_fora_indsutria.htm"},
            {"frmResduDisps", "28_resíduos_sólidos_tratamento_arm_na_industria.htm"},
            {"FrmResduDispsFora", "29_resíduos_sólidos_tratamento_arm_fora_industria.htm"},
        };
        // The label joins operation and place, because the same operation can occur for more than
        // one place.
        for (const auto& w : everyWasteEdit())
            editScreen<waste::WasteEditScreen>(w.form, w.task, w.task.operation + u' ' + w.task.local,
                                               wasteTopics.value(QString::fromLatin1(w.form)), visit);

        // One form edits both kinds of point, so each kind is visited once; the topic is the same
        // for both.
        const monitoring::MonitoringTask points[] = {{core::Operation::Alter, {1, "AG", 100202, 1}, 106},
                                                     {core::Operation::Alter, {0, "AR", 1, 0}, 503}};
        for (const auto& task : points)
            editScreen<monitoring::MonitoringEditScreen>("frmMontrEmiss", task, task.point.imontr,
                                                         "34_monitoramento_de_emissões_de_pol.htm", visit);

        const water_balance::GrantTask grants[] = {{"SUP_I", 0}, {"SUB_I", 0}, {"EFL_I", 0}, {"SUB_A", 1}};
        for (const auto& task : grants)
            editScreen<water_balance::GrantPointScreen>("FrmOutrgSuprf", task, task.operation,
                                                        "31_captações_e_lançamentos.htm", visit);

        for (const char* operation : {"Incluir_MP", "Incluir_Estcg"}) {
            store.ctx.gTipoMatriPrima = QStringLiteral("M");
            // The comparison goes through std::string because two plain character pointers would
            // be compared by address, not by text.
            store.ctx.helpTopicInForce = QString::fromUtf8(operation == std::string("Incluir_MP")
                                                               ? "06_materia_prima.HTM"
                                                               : "07_materia_prima_estocagem.HTM");
            // Copied before the screen opens, so the visit compares with what the list left in
            // force even if the screen were to change the context.
            const QString topic = store.ctx.helpTopicInForce;
            core::Screen* screen = showInFrame("frmMateriaPrima", handOver(operation));
            ASSERT_TRUE(screen);
            visit(screen, screen->formName(), QStringLiteral("frmMateriaPrima ") + QLatin1String(operation), topic, {});
            screen->close();
            testing_support::settle();
        }
        // Put in force by hand, as the list of steps would have left it, since the edit screen is
        // opened here without its list.
        store.ctx.helpTopicInForce = QStringLiteral("10_etapas_do_processo.htm");
        core::Screen* steps = showInFrame("frmProcs", handOver("Incluir_Procs"));
        ASSERT_TRUE(steps);
        visit(steps, steps->formName(), QStringLiteral("frmProcs"), QStringLiteral("10_etapas_do_processo.htm"), {});
        steps->close();
        testing_support::settle();

        // Comes last because it marks the declarations complete, and the screens above are visited
        // before that change.
        besideTheFrame(visit);
    }

    // The windows beside the frame: the home screen with each of its work
    // panels, the import, the report viewer, the print manager and the
    // licence form; the declarations complete, so that every panel opens.
    void besideTheFrame(const Visit& visit)
    {
        store.db().execute("UPDATE EMPRS SET CSITCA = 1");
        shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
        ASSERT_TRUE(home);
        testing_support::showActive(home);
        const QString homeForm = QStringLiteral("F1_TelaPrincipal");
        const QString homePage = QStringLiteral("tela_inicial.htm");
        visit(home, homeForm, QStringLiteral("home"), homePage, {});
        // Leaves a panel by its visible "Tela inicial" button, compared through shown() so that
        // access key marks do not matter. It stops at the first match, since the click changes
        // what is visible. Finding no button is recorded as a failure, but the walk goes on.
        const auto backHome = [&] {
            for (QPushButton* b : home->findChildren<QPushButton*>())
                if (b->isVisible() && shown(b->text()).compare(QStringLiteral("Tela inicial"), Qt::CaseInsensitive) == 0) {
                    testing_support::click(b);
                    testing_support::settle();
                    return;
                }
            ADD_FAILURE() << "no way back to the menu";
        };
        // "lblImpressao" has no afterOk because its OK opens the report viewer, which is a
        // separate window and is visited further down.
        const struct {
            const char* entry;
            const char* page;
            const char* afterOk;  // the panel the list's OK opens, when it opens one
        } panels[] = {{"lblOrintGerais", "tela_inicial.htm", nullptr},
                      {"Label12", "exportacao.htm", "exportacao.htm"},
                      {"lblImpressao", "impressao.htm", nullptr},
                      {"Label13", "sugestoes.htm", "sugestoes.htm"},
                      {"Label11", "agencias_ambientais.htm", nullptr}};
        for (const auto& p : panels) {
            testing_support::click(testing_support::find<QWidget>(home, p.entry));
            testing_support::settle();
            const QString what = homeForm + u' ' + QLatin1String(p.entry);
            // The home screen's own captions stay around the open panel, so its page is allowed as
            // a second place to explain them.
            visit(home, homeForm, what, QString::fromUtf8(p.page), homePage);
            if (p.afterOk) {
                testing_support::find<platform::Grid>(home, "fgrQDX")->setRow(1);
                testing_support::click(testing_support::find<QPushButton>(home, "Command2"));
                testing_support::settle();
                visit(home, homeForm, what + QStringLiteral(" OK"), QString::fromUtf8(p.afterOk), homePage);
            }
            backHome();
        }

        const QString importPage = QStringLiteral("importacao.htm");
        // The cast gives null both when nothing was shown and when another type of window came up,
        // so the one ASSERT covers both.
        auto* import = qobject_cast<transfer::frmImportacao*>(store.navigator.show(QStringLiteral("frmImportacao")));
        ASSERT_TRUE(import);
        testing_support::settle();
        visit(import, import->formName(), import->formName(), importPage, {});
        testing_support::click(testing_support::find<QPushButton>(import, "cmdProcr"));
        testing_support::settle();
        ASSERT_TRUE(import->chooser());
        visit(import->chooser(), import->chooser()->formName(), import->chooser()->formName(), importPage, {});
        import->chooser()->close();
        {
            // Built directly, as no import is run here to bring it up. The scope ends its life
            // before the import window it was given is closed.
            transfer::frmImportacaoBar bar(store.ctx, import);
            bar.show();
            testing_support::settle();
            visit(&bar, bar.formName(), bar.formName(), importPage, {});
        }
        import->close();
        testing_support::settle();

        const QString printPage = QStringLiteral("impressao.htm");
        // The viewer is reached as a user reaches it: the print entry opens the list, a row is
        // chosen, and OK opens the window.
        testing_support::click(testing_support::find<QWidget>(home, "lblImpressao"));
        testing_support::find<platform::Grid>(home, "fgrQDX")->setRow(1);
        testing_support::click(testing_support::find<QPushButton>(home, "Command2"));
        testing_support::settle();
        report::frmImpQdx* viewer = nullptr;
        // The click returns nothing, so the viewer is looked up by type among the visible
        // top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::frmImpQdx*>(w); v && v->isVisible())
                viewer = v;
        ASSERT_TRUE(viewer);
        visit(viewer, viewer->formName(), viewer->formName(), printPage, {});
        viewer->close();
        testing_support::settle();

        {
            report::frmImpQdxGere manager(store.ctx);
            manager.show();
            testing_support::settle();
            // Its object name serves both as form and as label; topicF1Opens() has a branch of its
            // own for this window.
            visit(&manager, manager.objectName(), manager.objectName(), printPage, {});
        }

        // The licence form takes the declaration chosen on the home screen, so this must come
        // before create().
        home->chooseForExport({QString::number(key.code.nmuncp), QString::number(key.code.nseqnc), {}, 0});
        // create() gives the form without showing it, which leaves room to stop its timer before
        // show().
        core::Screen* form = store.navigator.create(QStringLiteral("frmSolctimp"));
        ASSERT_TRUE(form);
        // Its first drawing tells the user the form is partly filled: not here.
        testing_support::find<QTimer>(form, "Timer1")->stop();
        form->show();
        testing_support::settle();
        visit(form, form->formName(), form->formName(), printPage, {});
        form->close();
        testing_support::settle();
    }

    // An edit screen handed its task as its list hands it, the list's topic in force.
    template <class S, class Task>
    void editScreen(const char* form, const Task& task, const QString& what, const QString& topic, const Visit& visit)
    {
        // Set before the screen is built, because an edit screen keeps the topic its list left in
        // force. Without this line it would be checked against the topic of whatever was visited
        // last.
        store.ctx.helpTopicInForce = topic;
        core::Screen* screen = store.navigator.showIfPrepared(QString::fromLatin1(form), [&](core::Screen* s) {
            // S has to be the class the navigator builds for this form, as the result of the cast
            // is used at once. The answer of prepare() goes back to showIfPrepared(), and a task
            // that cannot be prepared ends at the ASSERT below with the form and label in the
            // message.
            return qobject_cast<S*>(s)->prepare(task);
        });
        testing_support::settle();
        ASSERT_TRUE(screen) << form << ' ' << what.toStdString();
        visit(screen, screen->formName(), QString::fromLatin1(form) + u' ' + what, topic, {});
        screen->close();
        testing_support::settle();
    }
};

// Compares three views of the manual with kTopics: the contents as data, the window with its tree,
// and the topics the screens really set. A page added, removed or moved in just one of them makes
// the test fail.
TEST_F(HelpPages, EveryTopicIsAPageListedInTheContentsAndOpensInTheWindow)
{
    // The contents page and its tree list the road's topics in order, each by its page's title.
    QStringList linked, titled;
    for (const platform::help::ContentsLine& l : platform::help::pages().contents())
        if (!l.file.isEmpty()) {
            linked << l.file;
            const platform::help::Page* p = platform::help::pages().page(l.file);
            EXPECT_TRUE(p) << "no page " << l.file.toStdString();
            if (p) {
                EXPECT_EQ(l.title.toStdString(), p->title.toStdString()) << l.file.toStdString();
            }
        }
    // Lists are compared with their order, so a missing, extra, repeated or misplaced page fails
    // here.
    EXPECT_EQ(linked, kTopics);

    for (const QString& topic : kTopics) {
        SCOPED_TRACE(topic.toStdString());
        // Built into the program, not read from the source tree.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + topic));
        // The window is left open from one topic to the next, so each pass also checks that an
        // open manual changes to the new page. instance() is only asked for when show() succeeded.
        platform::HelpWindow* window = platform::Help::show(topic) ? platform::HelpWindow::instance() : nullptr;
        if (!window) {
            ADD_FAILURE() << "the manual does not open at " << topic.toStdString();
            // Goes on with the next topic, so that a single run names all pages that do not open.
            continue;
        }
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->webPagina->file().toStdString(), topic.toStdString());
        EXPECT_FALSE(window->webPagina->documentTitle().isEmpty());
        EXPECT_EQ(window->webPagina->documentTitle().toStdString(), platform::help::pages().page(topic)->title.toStdString());
        ASSERT_TRUE(window->trvSumario->currentItem());
        // The tree's selection must follow the page even though the page was not chosen in the
        // tree.
        EXPECT_EQ(window->trvSumario->currentItem()->text(0).toStdString(), window->webPagina->documentTitle().toStdString());
    }
    platform::HelpWindow* window = platform::HelpWindow::instance();
    ASSERT_TRUE(window);
    QStringList tree;
    // The tree keeps each page's file name in the item's user data. Items without one are passed
    // over, like the contents lines without a file above.
    for (QTreeWidgetItemIterator it(window->trvSumario); *it; ++it)
        if (!(*it)->data(0, Qt::UserRole).toString().isEmpty())
            tree << (*it)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(tree, kTopics);

    // Every link between pages leads to a page of the manual.
    const QRegularExpression href(QStringLiteral(R"(href\s*=\s*"([^"#:]+)(#[^"]*)?")"));
    // The contents page is not one of the topics, but its links have to lead somewhere too.
    const QStringList linking = QStringList(kTopics) << QStringLiteral("index.htm");
    for (const QString& topic : linking) {
        QFile f(QStringLiteral(":/help/") + topic);
        // A topic that is not built in was already reported by the exists() check above.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = href.globalMatch(html); it.hasNext();) {
            // The first capture is the file without its part: "08_produtos.HTM#a" gives
            // "08_produtos.HTM". Links within the same page, such as "#a", and links with a scheme
            // do not match the pattern at all, because it allows neither "#" nor ":" in the file
            // name.
            const QString target = it.next().captured(1);
            EXPECT_TRUE(platform::help::pages().has(target)) << topic.toStdString() << " links to " << target.toStdString();
        }
    }

    // Every screen's topic, in each state, is one of them, and each of them
    // is the page of some screen: F1 opens it, or it explains a whole list.
    QStringList seen;
    everyScreen([&](QWidget* window, const QString&, const QString& what, const QString& topic, const QString& alsoIn) {
        SCOPED_TRACE(what.toStdString());
        EXPECT_EQ(topicF1Opens(window).toStdString(), topic.toStdString());
        EXPECT_TRUE(kTopics.contains(topicF1Opens(window))) << topicF1Opens(window).toStdString();
        // The second page counts as seen as well. "20_fontes_de_poluição_da_água.htm" depends on
        // it: its list opens with the topic of its steps already in force, so that page is never
        // the one F1 opens. An empty second page does no harm here.
        seen << topic << alsoIn;
    });
    for (const QString& topic : kTopics) {
        if (!kReferencePages.contains(topic)) {
            EXPECT_TRUE(seen.contains(topic)) << "no screen's page " << topic.toStdString();
        }
    }
}

// A caption shown is explained on the page F1 opens there (or, in a list, on
// the list's page); a caption of a part hidden now, on a page of the same
// screen in any of its states.
TEST_F(HelpPages, EveryCaptionOfAScreenIsExplainedOnItsTopicsPage)
{
    // A caption with the state it was found in. Everything is copied, because the window is gone
    // by the time the captions are checked.
    struct Seen {
        QString form, what, topic, alsoIn;
        Caption caption;
    };
    // Captions are gathered over the whole walk before any is checked: a hidden part may be
    // explained on the page of a state that is visited later.
    QList<Seen> seen;
    QHash<QString, QStringList> pagesOf;
    everyScreen([&](QWidget* window, const QString& form, const QString& what, const QString& topic,
                    const QString& alsoIn) {
        EXPECT_TRUE(platform::help::pages().has(topic)) << "no page " << topic.toStdString() << " for " << what.toStdString();
        // Collected by form name and not by state, so all states of a screen add to one list. The
        // home screen, for example, collects the pages of all its panels.
        pagesOf[form] << topic << alsoIn;
        for (const Caption& c : captionsOf(window))
            seen.append({form, what, topic, alsoIn, c});
    });
    // The same caption is met again in state after state; this keeps one lack from being reported
    // many times.
    QSet<QString> reported;
    for (const Seen& s : seen) {
        // A visible caption must be on the page F1 opens there or on the list's page. A hidden
        // one, such as a field that only appears under another option, may be on any page
        // collected for its form.
        const QStringList pages = s.caption.shown ? QStringList{s.topic, s.alsoIn} : pagesOf.value(s.form);
        bool found = false;
        for (const QString& page : pages) {
            // Many screens have no second page, which leaves an empty entry in the list.
            if (page.isEmpty())
                continue;
            const QString text = pageText(page);
            // All parts of a caption must be on the same page; parts spread over two pages do not
            // count. The search is for the exact text, so case and accents matter.
            bool all = true;
            for (const QString& part : partsOf(s.caption.text))
                all = all && text.contains(part);
            found = found || all;
        }
        // Form, pages and text make up the identity of a lack. Two states that search the same
        // pages for the same caption give one report, while a state with other pages gives its
        // own.
        const QString key = s.form + u'|' + pages.join(u' ') + u'|' + s.caption.text;
        if (found || reported.contains(key))
            continue;
        reported.insert(key);
        // Tidied for the message only: pagesOf can hold the same page many times, and empty
        // entries too.
        QStringList named = pages;
        named.removeAll(QString());
        named.removeDuplicates();
        // Records the failure and carries on, so that one run lists all the captions that lack an
        // explanation.
        ADD_FAILURE() << named.join(u' ').toStdString() << " lack \"" << s.caption.text.toStdString() << "\" ("
                      << s.what.toStdString() << ' ' << s.caption.control.toStdString()
                      << (s.caption.shown ? ")" : ", hidden)");
    }
}

}  // namespace
