/*
 * Fills a list from a dictionary keyword search and, when nothing matches, can turn the calling
 * screen over to entering a new item. Pesquisar_Dicionario takes the kind from gTipoPesquisa, so
 * that must be set before the call. An empty result goes to offerNewItem, which asks the user,
 * gets a code from nextUserCode and has prepareForNewItem change the screen. What differs between
 * screens is held in one Preparation per kind; its strings are control names looked up at run
 * time, so a control renamed on a screen must be renamed here too. The new code is only written
 * into a field, not reserved.
 */
#include "core/dictionary_search.h"

#include "core/context.h"
#include "core/dictionary_store.h"
#include "core/errors.h"
#include "core/list_search.h"
#include "core/row_values.h"
#include "core/screen.h"
#include "platform/dialogs.h"

#include <QLineEdit>
#include <QListWidget>

namespace core {

using dictionary::Kind;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// What the calling screen does with a new item of each kind.
struct Preparation {
    QString codeField;
    QString identField;  // set to "1" when named
    bool lockIdent = false;
    QString nameField;
    bool unlockName = false;
    bool nameGetsKeyword = false;
    QStringList enabled;
    QStringList hidden;
    QString focusOnNo;  // empty: the focus stays
};

const Preparation& preparationOf(Kind kind)
{
    // Built once and kept for the life of the program, so callers may hold the reference. The
    // values go by member order: the flag before the name field is lockIdent, the two after it are
    // unlockName and nameGetsKeyword.
    static const Preparation materiaPrima{
        "txtcmatriprima", {}, false, "txtdMatriPrima", true, false, {"fraMatriPrima", "fraMatriPrima1"},
        {"txtPesquisa", "lblMsgMatriPrima", "lstdMatriPrima", "lstdMatriPrima2", "fraPesquisa"}, "txtPesquisa"};
    // Differs from materiaPrima only in the frames it enables: there is no fraMatriPrima1 here.
    static const Preparation materiaPrimaAr{
        "txtcmatriprima", {}, false, "txtdMatriPrima", true, false, {"fraMatriPrima"},
        {"txtPesquisa", "lblMsgMatriPrima", "lstdMatriPrima", "lstdMatriPrima2", "fraPesquisa"}, "txtPesquisa"};
    static const Preparation combustivel{
        "txtnCombs", "txtnCombsIdent", true, "txtdCombs", true, false, {"fraCombs", "fraCombs1"},
        {"txtPesquisa", "lblMsgCombs", "lstdCombs", "lstdcombs2", "fraPesquisa"}, "txtPesquisa"};
    // The name field's read-only state is left alone, and with no focusOnNo a refusal leaves the
    // focus where it is.
    static const Preparation equipamento{
        "txtcFonte", "txtnFonteIdent", false, "txtdFonte", false, false, {"FrameIdDescr"},
        {"lblMsgMaqnaEqupm", "txtdMaqEquConsl", "lstdMaqEqu", "fraPesquisa"}, {}};
    // The one kind that starts the name off with the keyword the user searched for.
    static const Preparation processo{
        "txtnprocs", {}, false, "txtdProcs", true, true, {"fraProces1"},
        {"txtdProces", "lblMsgGeral", "lstdProces", "lstdProces2", "lblProcs", "fraPesquisa"}, "txtdProces"};
    switch (kind) {
    case Kind::MatriPrima: return materiaPrima;
    case Kind::MatriPrimaAr: return materiaPrimaAr;
    case Kind::Combs: return combustivel;
    case Kind::MaqnsEqupm: return equipamento;
    // Leaves the switch for the return below it. Without a default, a compiler that checks enum
    // switches can point out a kind added later.
    case Kind::Fontes: break;
    }
    return processo;
}

QString questionOf(const Context& ctx, Kind kind)
{
    switch (kind) {
    case Kind::MatriPrima:
        return ctx.gTipoMatriPrima == QLatin1String("M")
                   ? QStringLiteral("Matéria Prima Inexistente Para Esta Procura. Cadastrar Matéria Prima?")
                   : QStringLiteral("Produto Inexistente Para Esta Procura. Cadastrar Produto?");
    case Kind::MatriPrimaAr: return QStringLiteral("Material Inexistente Para Esta Procura. Cadastrar Material?");
    case Kind::Combs: return QStringLiteral("Combustível Inexistente Para Esta Procura. Cadastrar Combustível?");
    case Kind::MaqnsEqupm: return QStringLiteral("Equipamento Inexistente para esta procura. Cadastrar Equipamento?");
    case Kind::Fontes: break;
    }
    return QStringLiteral("Processo Inexistente Para Esta Procura. Cadastrar Processo?");
}

// Told instead of handing out a code beyond the end of its range.
QString rangeUsedUp(const Context& ctx, Kind kind)
{
    QString items;
    QString range;
    switch (kind) {
    case Kind::MatriPrima:
        items = ctx.gTipoMatriPrima == QLatin1String("M") ? QStringLiteral("Matérias Primas")
                                                           : QStringLiteral("Produtos");
        range = QStringLiteral("99990001 a 99999999");
        break;
    case Kind::MatriPrimaAr:
        items = QStringLiteral("Materiais");
        range = QStringLiteral("99990001 a 99999999");
        break;
    case Kind::Combs:
        items = QStringLiteral("Combustíveis");
        range = QStringLiteral("901 a 999");
        break;
    case Kind::MaqnsEqupm:
        items = QStringLiteral("Equipamentos");
        range = QStringLiteral("999001 a 999999");
        break;
    case Kind::Fontes:
        items = QStringLiteral("Processos");
        range = QStringLiteral("999001 a 999999");
        break;
    }
    return QStringLiteral("Não é possível cadastrar mais %1: todos os códigos de %2 já foram usados.")
        .arg(items, range);
}

// Fills with zeros up to the width, so 7 at width 4 is "0007". A longer number is not cut, which
// is why callers check the upper limit first.
QString padded(qint64 n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QChar(u'0'));
}

// The next user code of the kind, or nothing when its range is used up.
std::optional<QString> nextUserCode(platform::Database& db, Kind kind)
{
    const std::optional<qint64> highest = dictionary::highestUserCode(db, kind);
    switch (kind) {
    case Kind::MatriPrima:
    case Kind::MatriPrimaAr: {
        if (!highest)
            return QStringLiteral("99990001");
        // Only the last four digits count up, and the prefix is put back as text: 99990012 gives
        // 13 and so "99990013". After 99999999 the tail would be 10000, which ends the range.
        const qint64 tail = *highest % 10000 + 1;
        if (tail > 9999)
            return std::nullopt;
        return QStringLiteral("9999") + padded(tail, 4);
    }
    case Kind::Combs:
        if (!highest)
            return QStringLiteral("901");
        // Counts on the whole number: 950 gives "951", while 999 would give 1000 and is refused.
        if (*highest + 1 > 999)
            return std::nullopt;
        return QString::number(*highest + 1);
    case Kind::MaqnsEqupm: {
        if (!highest)
            return QStringLiteral("999001");
        // The same scheme with three digits: 999041 gives "999042", and 999999 has no successor.
        const qint64 tail = *highest % 1000 + 1;
        if (tail > 999)
            return std::nullopt;
        return QStringLiteral("999") + padded(tail, 3);
    }
    case Kind::Fontes:
        break;
    }
    if (!highest)
        return QStringLiteral("999001");
    if (*highest + 1 > 999999)
        return std::nullopt;
    return QString::number(*highest + 1);
}

// Starts at the box itself and climbs to the nearest Screen, so a screen embedded in another
// window is found before that window. Without one, the window stands in.
QWidget* callingScreen(QWidget* box)
{
    for (QWidget* w = box; w; w = w->parentWidget())
        if (qobject_cast<Screen*>(w))
            return w;
    return box->window();
}

template <class W = QWidget>
W* control(QWidget* screen, const QString& name)
{
    return requiredControl<W>(screen, name);
}

// Changes the screen step by step and undoes nothing, so a failure on the way leaves the earlier
// changes in place.
void prepareForNewItem(QWidget* screen, const Preparation& p, const QString& code)
{
    control<QLineEdit>(screen, p.codeField)->setText(code);
    if (!p.identField.isEmpty()) {
        auto* ident = control<QLineEdit>(screen, p.identField);
        ident->setText(QStringLiteral("1"));
        if (p.lockIdent)
            ident->setReadOnly(true);
    }
    for (const QString& name : p.enabled)
        control(screen, name)->setEnabled(true);
    for (const QString& name : p.hidden)
        control(screen, name)->setVisible(false);
    // With closing disabled, the entry is to be ended through OK or cancel.
    control(screen, QStringLiteral("cmdOk"))->setEnabled(true);
    control(screen, QStringLiteral("cmdCancelar"))->setEnabled(true);
    control(screen, QStringLiteral("cmdfechar"))->setEnabled(false);
    auto* name = control<QLineEdit>(screen, p.nameField);
    if (p.unlockName)
        name->setReadOnly(false);
    // If the screen has not set the property, this empties the name.
    if (p.nameGetsKeyword)
        name->setText(screen->property("PalavraChave").toString());
    // Focus comes last because Qt gives none to a disabled widget, and the field may sit in a
    // frame enabled above.
    name->setFocus();
}

void keepSearching(QWidget* screen, const Preparation& p)
{
    control<QLineEdit>(screen, p.nameField)->clear();
    if (p.focusOnNo.isEmpty())
        return;
    QWidget* box = control(screen, p.focusOnNo);
    if (box->isEnabled())
        box->setFocus();
}

void offerNewItem(Context& ctx, Kind kind, QLineEdit* txtPesquisa)
{
    // Emptied before the question, so the searched text is gone whatever the answer.
    txtPesquisa->clear();
    QWidget* screen = callingScreen(txtPesquisa);
    const Preparation& p = preparationOf(kind);
    if (ctx.dialogs->msgBox(questionOf(ctx, kind), Buttons::YesNo, Icon::Question, platform::kProgramTitle) !=
        Answer::Yes) {
        keepSearching(screen, p);
        return;
    }
    const std::optional<QString> code = nextUserCode(ctx.db(), kind);
    if (!code) {
        ctx.dialogs->msgBox(rangeUsedUp(ctx, kind), Buttons::Ok, Icon::Exclamation, platform::kProgramTitle);
        keepSearching(screen, p);
        return;
    }
    prepareForNewItem(screen, p, *code);
    // Set only once the screen is ready; a refusal, a used-up range or an exception leaves the old
    // value.
    ctx.gNovoCodigo = -1;
}

}  // namespace

void Pesquisar_Dicionario(Context& ctx, QLineEdit* txtPesquisa, QListWidget* lstPesquisa)
{
    const std::optional<Kind> kind = dictionary::kindOf(ctx.gTipoPesquisa);
    if (!kind)
        return;
    // Only an empty box stops here; blanks are searched for as they are.
    const QString text = txtPesquisa->text();
    if (text.isEmpty())
        return;
    try {
        // Runs before the list is cleared, so a query that throws leaves the old entries standing.
        const platform::Rows rows = dictionary::search(ctx.db(), *kind, text);
        lstPesquisa->clear();
        for (const platform::Row& row : rows)
            AddItem(lstPesquisa, at(row, dictionary::kName).toString(),
                    qint32(at(row, dictionary::kCode).toLongLong()));
    } catch (const std::exception&) {
        // The list keeps what it has; a failed search is no sign that nothing exists.
        return;
    }
    if (lstPesquisa->count() > 0) {
        lstPesquisa->setCurrentRow(0);
        return;
    }
    // Outside the try block, so a failure while offering the item reaches the caller.
    offerNewItem(ctx, *kind, txtPesquisa);
}

}  // namespace core
