/*
 * Edits one chimney, either a new one or the position and geometry of an existing one, and returns
 * to the list. The list calls `prepare` and, for an alteration, `Exibir_Chamine`, before
 * `Form_Activate` takes the loaded boxes as the unchanged state. From there `binder_` carries text
 * between the boxes and a `Draft`, which `cmdOk_Click` hands to the checks and then to the store.
 * When including, an accepted number opens the geometry boxes and the commands; when altering, a
 * difference from the unchanged state opens the commands. Closing passes the operation and the
 * last included number back to the list.
 */
#include "sections/chimneys/frmChamn.h"
#include "sections/chimneys/frmChamnConsl.h"

#include "sections/chimneys/frmChamnConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "core/tables/chimneys.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using namespace core::tables;

namespace chimneys {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

const core::ColumnName kNumero = ARCHAMN::NCHAMNIDENT;
const core::ColumnName kUtmn = ARCHAMN::QUTMN;
const core::ColumnName kUtme = ARCHAMN::QUTME;
const core::ColumnName kAltitude = ARCHAMN::QALTTD;
const core::ColumnName kAltura = ARCHAMN::QALTRA;
const core::ColumnName kDiametro = ARCHAMN::QDIAMT;
const core::ColumnName kTemperatura = ARCHAMN::QTEMPR;
const core::ColumnName kVazao = ARCHAMN::QVAZAO;

// The diameter shown with the decimal comma it is typed with.
QString shownDiameter(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // Fifteen significant digits show a stored 1.25 as "1,25", without trailing zeros or binary
    // noise.
    return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
}

QString shownWhole(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

}  // namespace

frmChamn::frmChamn(core::Context& context) : core::Screen(context, core::ScreenId::frmChamn)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição do Ar"));
    // The list's topic stays in force.
    setHelpTopic(QStringLiteral("04_fontes_de_poluicao_do_ar.htm"));
    // The order matters: the rules attach to the boxes, and `Form_Load` disables boxes that must
    // already exist.
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmChamn::buildControls()
{
    form::size(this, 11400, 3300);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11400, false);

    fraChamn = form::frame(this, "fraChamn", QString(), 1500, 600, 8400, 1500);
    // Each heading is two lines, the name over its unit.
    const struct {
        const char* name;
        const char* heading;
        int left;
        int width;
        int maxLength;
    } boxes[] = {
        {"txtnChamnIdent", "Chaminé\nId.", 120, 900, 3},
        {"Txtqutmn", "UTM-N\n(m)", 1140, 1200, 7},
        {"Txtqutme", "UTM-E\n(m)", 2460, 1200, 6},
        {"txtqalttd", "Altitude Chaminé\n(m)", 3780, 1500, 4},
        {"txtqAltra", "Altura\n(m)", 5400, 1200, 3},
        {"txtqdiamt", "Diâmetro Interna\n(m)", 6720, 1500, 6},
        {"txtqTempr", "Temperatura (° C)", 6720, 1200, 3},
        {"txtqVazao", "Vazão (Nm³/h)", 6720, 1200, 6},
    };
    // Filled in table order; the member pointers are taken from it by index below, so a row moved
    // in the table would put a box in another member.
    QList<QLineEdit*> made;
    for (const auto& b : boxes) {
        const QByteArray label = QByteArray("lbl") + b.name;
        QLabel* heading =
            form::label(fraChamn, label.constData(), QString::fromUtf8(b.heading), b.left, 240, b.width, 480);
        heading->setAlignment(Qt::AlignCenter);
        QLineEdit* box = form::textBox(fraChamn, b.name, b.left, 840, b.width, 315, b.maxLength);
        box->setAlignment(Qt::AlignCenter);
        made << box;
        // The gas values travel through the screen but are never typed here.
        if (made.size() > 6) {
            // These two boxes sit at the diameter's left edge, 6720, and would cover it if shown.
            heading->hide();
            box->hide();
        }
    }
    txtnChamnIdent = made[0];
    Txtqutmn = made[1];
    Txtqutme = made[2];
    txtqalttd = made[3];
    txtqAltra = made[4];
    txtqdiamt = made[5];
    txtqTempr = made[6];
    txtqVazao = made[7];

    lblObsChamn = form::label(this, "lblObsChamn",
                              QStringLiteral("* Caso o empreendimento não possua chaminés, cadastre a chaminé 999"),
                              1500, 2220, 8400, 255);

    // On the screen itself, under the fields.
    core::buildCommandFrame(*this,
                            {.first = {6000, 2700, 1170, 375},
                             .step = 1335,
                             .commands = {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                                          {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"),
                                           [this] { cmdfechar_Click(); }},
                                          {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"),
                                           [this] { cmdfechar_Click(); }}}});
    // Comes after the frame is built, which fills the three button pointers.
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    commands_.changed(false);
    form::fitCaptions(this);

    tabOrder({txtnChamnIdent, Txtqutmn, Txtqutme, txtqalttd, txtqAltra, txtqdiamt, txtqTempr, txtqVazao, cmdOk,
              cmdCancelar, cmdfechar});

    // "&Fechar" is the screen's cancel button while it is enabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (cmdfechar->isEnabled())
            cmdfechar->click();
    });
}

void frmChamn::connectRules()
{
    core::decimalEntry(ctx, txtqdiamt, {.check = core::DecimalCheck::OnEveryChange});

    using rules::Draft;
    const auto code = core::Typing::Code;
    // Each entry ties a box to its column, its `Draft` field and the way a stored value is shown,
    // so one binding serves both loading a row and reading the draft. The number comes last
    // because `notCompared` applies to the entry just before it.
    binder_.typed(Txtqutmn, kUtmn, code, &Draft::utmn, shownWhole)
        .typed(Txtqutme, kUtme, code, &Draft::utme, shownWhole)
        .typed(txtqalttd, kAltitude, code, &Draft::altitude, shownWhole)
        .typed(txtqAltra, kAltura, code, &Draft::height, shownWhole)
        .text(txtqdiamt, kDiametro, &Draft::diameter, shownDiameter)
        .text(txtqTempr, kTemperatura, &Draft::temperature, shownWhole)
        .text(txtqVazao, kVazao, &Draft::flow, shownWhole)
        .typed(txtnChamnIdent, kNumero, code, &Draft::number, shownWhole)
        // The number is no part of the unchanged state: it is locked in an alteration.
        .notCompared();
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });

    fields().rule(txtnChamnIdent,
                  {{}, [this](QWidget*) { return txtnChamnIdent_Validate(); }, [this] { txtnChamnIdent_LostFocus(); }});
    // Besides following the edits, the comparison runs again as a box is left. After a refused
    // save has switched the commands back, this is what offers "&Ok" again for text that still
    // differs.
    for (QLineEdit* box : {Txtqutmn, Txtqutme, txtqalttd, txtqAltra})
        fields().onLeave(box, [this] { Verificar_Alteracao(); });
    fields().rule(txtqdiamt, {{}, [this](QWidget*) { return txtqdiamt_Validate(); }, [this] {
                                  if (placeholder())
                                      return;
                                  // First the comparison, which may enable "&Ok", then the jump to
                                  // it. A click has already chosen where the focus goes, so only
                                  // leaving by other means jumps.
                                  Verificar_Alteracao();
                                  if (cmdOk->isEnabled() && !fields().leavingByClick())
                                      cmdOk->setFocus();
                              }});
}

void frmChamn::Form_Load()
{
    header.fill(ctx);
    // The hidden gas boxes are never edited, and the geometry waits for a number that passes, or
    // for `prepare` with an alteration.
    txtqTempr->setEnabled(false);
    txtqVazao->setEnabled(false);
    enableGeometry(false);
}

void frmChamn::prepare(core::Operation operation)
{
    // Including needs nothing more here: `Form_Load` left the number open and the geometry closed.
    operation_ = operation;
    // An alteration keeps the number, the chimney's key, and opens its geometry.
    if (operation_ == core::Operation::Alter) {
        fraChamn->setEnabled(true);
        txtnChamnIdent->setEnabled(false);
        enableGeometry(true);
    }
}

void frmChamn::Form_Activate()
{
    if (operation_ == core::Operation::Alter) {
        // Taken only now, when `Exibir_Chamine` has filled the boxes; taken earlier, the loaded
        // values themselves would count as changes.
        binder_.snapshot().take();
        Txtqutmn->setFocus();
    } else if (operation_ == core::Operation::Include) {
        txtnChamnIdent->setFocus();
    }
}

void frmChamn::Exibir_Chamine(const store::Chimney& c)
{
    txtnChamnIdent->setEnabled(false);
    // Fills the hidden gas boxes as well, although `updateGeometry` does not write them.
    binder_.loadColumns(store::byColumn(c));
}

bool frmChamn::placeholder() const
{
    return rules::wholeOf(txtnChamnIdent->text()) == rules::kSemChamine;
}

void frmChamn::enableGeometry(bool enabled)
{
    for (QLineEdit* box : {Txtqutmn, Txtqutme, txtqalttd, txtqAltra, txtqdiamt})
        box->setEnabled(enabled);
}

bool frmChamn::txtnChamnIdent_Validate()
{
    // An empty number may be left, so the user is not held in the box, but it opens nothing.
    if (txtnChamnIdent->text().isEmpty())
        return true;
    if (!passes(rules::numberLeft(txtnChamnIdent->text())))
        return false;
    // Also reached for 999, whose geometry may then be filled or left blank.
    enableGeometry(true);
    commands_.changed(true);
    return true;
}

void frmChamn::txtnChamnIdent_LostFocus()
{
    // A closed geometry box means no number has been accepted yet.
    if (txtnChamnIdent->text().isEmpty() || !Txtqutmn->isEnabled())
        return;
    const qint32 number = rules::wholeOf(txtnChamnIdent->text());
    // A warning, not a refusal: the table's key has the last word on the save.
    if (store::exists(ctx.db(), core::openDeclarationKey(ctx), number))
        refuse(rules::duplicate());
    else if (!fields().leavingByClick())
        Txtqutmn->setFocus();
}

bool frmChamn::txtqdiamt_Validate()
{
    const QString text = txtqdiamt->text();
    if (placeholder() || text.isEmpty())
        return true;
    // Counted before the whole part is judged, because `diameterLeft` reads no further than the
    // first separator: "1,2,3" would pass as 1.
    if (core::Verificar_Separador(ctx, text) > 1) {
        txtqdiamt->selectAll();
        return false;
    }
    return passes(rules::diameterLeft(text));
}

// Only ever enables: a field typed back to its old value keeps "&Ok".
void frmChamn::Verificar_Alteracao()
{
    // An inclusion is left out: its commands are opened by the number's validation.
    if (operation_ == core::Operation::Alter && binder_.snapshot().changed())
        commands_.changed(true);
}

void frmChamn::cmdOk_Click()
{
    // Works on the screen's boxes, so it has to run before the draft is read from them.
    core::Retirar_Caracter(this);
    // Set to Yes beforehand so that a No left from an earlier question does not close the screen
    // when `Incluir_Chamine` does not reach its own.
    ctx.gResposta = Answer::Yes;
    const rules::Draft d = binder_.draft();
    if (operation_ == core::Operation::Include)
        Incluir_Chamine(d);
    else if (operation_ == core::Operation::Alter)
        Alterar_Chamine(d);
}

void frmChamn::Incluir_Chamine(const rules::Draft& d)
{
    if (!passes(rules::check(d, true)))
        return;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const store::Chimney chimney = rules::chimneyOf(d);
    const bool saved = core::Salvar(ctx, [&] { store::insert(ctx.db(), key, chimney); });
    // A database failure keeps what was typed; after another the user chose to go on.
    if (!saved && !ctx.gRetomar)
        return;
    // The list selects the new chimney when it comes back.
    included_ = d.number;
    if (saved) {
        const bool more = ask(QStringLiteral("Incluído com Sucesso. Deseja incluir mais?"), Icon::Information);
        ctx.gResposta = more ? Answer::Yes : Answer::No;
    }
    // Back to the state `Form_Load` left: the next chimney has to start with its number, which
    // opens the geometry again.
    commands_.changed(false);
    core::Limpar_Textos(this);
    enableGeometry(false);
    if (ctx.gResposta == Answer::No) {
        cmdfechar_Click();
        return;
    }
    txtnChamnIdent->setFocus();
}

void frmChamn::Alterar_Chamine(const rules::Draft& d)
{
    // `&&` stops at a failed check, so nothing is written unless the draft passes. The number is
    // not checked for blank here, but 999 still skips the geometry checks.
    const bool ok = passes(rules::check(d, false)) &&
                    core::Salvar(
                        ctx, [&] { store::updateGeometry(ctx.db(), core::openDeclarationKey(ctx), rules::chimneyOf(d)); },
                        core::Success::Alterado);
    // A refused or failed save stays open with what was typed, until a
    // field is left changed again.
    commands_.changed(false);
    if (ok)
        cmdfechar_Click();
}

void frmChamn::cmdfechar_Click()
{
    platform::WaitCursor wait;
    // Stops the field rules first: otherwise leaving a box while the screens change could still
    // validate it and show a message.
    fields().suspend(true);
    const core::Operation done = operation_;
    ctx.navigator->showPrepared(core::ScreenId::frmChamnConsl, [&, done](core::Screen* s) {
        // The list uses the number only if the operation was an inclusion; an empty one selects
        // nothing.
        if (auto* list = qobject_cast<frmChamnConsl*>(s)) {
            list->cameBackFrom(done);
            list->selectIncluded(included_);
        }
    });
}

}  // namespace chimneys
