/*
 * Builds and runs the edits below a source: its materials, pollutants and control equipment.
 * buildItems() makes the controls of all three once and binds them in binder_; loadItems() and
 * prepareItems() fill and show only what the operation at hand needs. Picks and typing change the
 * bound fields, and saveItem() has them read into a draft, checked by the rules and written
 * through core::Salvar. An include then empties the fields for the next entry, while an alteration
 * leaves No in ctx.gResposta. The picks and saves dereference the step and the source in task_, so
 * both must be handed over first.
 */
#include "sections/air_sources/frmfontepolucatmsf.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/dictionary_search.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/search_frame.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/field_names.h"
#include "platform/form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace air_sources {

namespace form = platform::form;
namespace store = edit_store;
namespace rules = edit_rules;
using platform::Answer;
using platform::Icon;

namespace {

// The operations are told apart by comparing these names whole. With a name outside the six,
// prepareItems() returns true without showing anything and saveItem() returns false.
const QString kIncluirMaterial = QStringLiteral("Incluir_Material");
const QString kAlterarMaterial = QStringLiteral("Alterar_Material");
const QString kIncluirPolnt = QStringLiteral("Incluir_Polnt");
const QString kAlterarPolnt = QStringLiteral("Alterar_Polnt");
const QString kIncluirECP = QStringLiteral("Incluir_ECP");
const QString kAlterarECP = QStringLiteral("Alterar_ECP");
const QString kTipoPesquisa = QStringLiteral("MatriPrimaAr");

// Where the lower frames go for the operations that move them.
constexpr int kItemTop = 3165;
constexpr int kEquipmentIncludeTop = 2565;
// Each list goes 1225 below the top of its frame: 4390 - 3165 for the pollutants and 3790 - 2565
// for the equipment. The pollutant frame is 1170 high and so leaves a gap of 55, the equipment
// frame is 1110 high and leaves 115. Moving a frame means moving its list by the same amount.
constexpr int kPollutantListTop = 4390;
constexpr int kEquipmentListTop = 3790;

// The columns of the bound fields.
const QString kMaterialName = QStringLiteral("DMATRIPRIMA");
const QString kMaterialCode = QStringLiteral("CMATRIPRIMA");
const QString kMaterialQuantity = QStringLiteral("QMATRIPRIMA");
const QString kMaterialUnit = QStringLiteral("CSIGLAUNIDD");
const QString kPollutant = QStringLiteral("NPOLNT");
const QString kSymbol = QStringLiteral("DSIGLA");
const QString kConcentration = QStringLiteral("NCONCN");
const QString kMethod = QStringLiteral("IFORMAOBTNC");
const QString kRate = QStringLiteral("NEMISS");
// A key of its own for the rate's method: all the fields share one map of values, where a second
// IFORMAOBTNC would take the place of the concentration's method.
const QString kRateMethod = QStringLiteral("IFORMAOBTNC1");
const QString kEquipment = QStringLiteral("NECP");
const QString kEquipmentName = QStringLiteral("DECP");
const QString kSequence = QStringLiteral("NSEQNCECP");
const QString kRepetition = QStringLiteral("SRECPTECP");
const QString kEquipmentQuantity = QStringLiteral("QECP");

// The method a stored code chooses, as its item data; none for a code outside the list.
QVariant methodChosen(const QVariant& code)
{
    // The code is turned into its place in the list and back, so what returns is a code that the
    // list really holds, or 0.
    const qint32 c = rules::methodCode(rules::methodIndex(code));
    return c == 0 ? QVariant() : QVariant(c);
}

// Empties the fields of the columns.
QVariantMap emptied(const QStringList& columns)
{
    QVariantMap values;
    for (const QString& column : columns)
        values.insert(column, QVariant());
    return values;
}

void fill(QListWidget* list, const QList<store::Item>& items)
{
    // Cleared first, so that a second load does not double the rows. The first row is then made
    // current, which gives Enter in the search box something to choose at once.
    list->clear();
    for (const store::Item& i : items)
        core::AddItem(list, i.text, i.code);
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void selectFirst(QListWidget* list)
{
    if (list->count() > 0)
        list->setCurrentRow(0);
}

// The frames that an operation moves keep their left.
void moveTop(QWidget* w, int left, int top)
{
    form::move(w, left, top);
}

QLineEdit* lockedBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength = 0)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315, maxLength);
    // Disabled rather than read-only, so the box never takes the focus, while a pick or a stored
    // row can still fill it from code.
    box->setEnabled(false);
    return box;
}

}  // namespace

// Plain pointers to the controls, which belong to their Qt parents, the screen or one of its
// frames; deleting this struct deletes none of them. They are null until the build steps have run,
// so the connect and bind steps must come later.
struct frmfontepolucatmsf::Items {
    // Materials
    QGroupBox* fraMatriPrima = nullptr;
    QLineEdit* txtdMatriPrima = nullptr;
    QLineEdit* txtqMatriPrima = nullptr;
    QLineEdit* txtcSiglaUnidd = nullptr;
    qint32 unitTag = 0;  // txtcSiglaUnidd's unit code
    // The code of the material in the entry. It is kept in a box that is not shown, so that the
    // binder can load, empty and read it like the other fields; keywordSearch() also looks at it
    // to see whether a material has been set.
    QLineEdit* txtcmatriprima = nullptr;
    QLineEdit* txtcUnidd = nullptr;
    // Material and unit pick lists
    QLabel* lblMsgMatriPrima = nullptr;
    QLineEdit* txtPesquisa = nullptr;
    QListWidget* lstdMatriPrima = nullptr;
    QListWidget* lstdMatriPrima2 = nullptr;
    QGroupBox* fraPesquisa = nullptr;
    QList<QRadioButton*> OptPesquisa;
    QLabel* lblMsgUniddMedda = nullptr;
    QLineEdit* txtPesquisa_Medidas = nullptr;
    QListWidget* lstUniddMedda = nullptr;
    // Potential emissions
    QGroupBox* fraEmissPotnc = nullptr;
    QLineEdit* txtcPolnt = nullptr;
    QLineEdit* txtdsigla = nullptr;
    QLineEdit* txtnconcn = nullptr;
    QLabel* Label26 = nullptr;
    QLineEdit* txtnSiglaPolnt = nullptr;
    QComboBox* txtdFormaObtnc = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtnEmiss = nullptr;
    QLabel* Label24 = nullptr;
    QLineEdit* txtnSiglaEmiss = nullptr;
    QComboBox* txtdFormaObtncEmiss = nullptr;
    QGroupBox* fralstPolnt = nullptr;
    QLineEdit* txtdPolntConsl = nullptr;
    QListWidget* lstdPolnt = nullptr;
    // Control equipment
    QGroupBox* fraECP = nullptr;
    QLineEdit* txtnECP = nullptr;
    QLineEdit* txtdECP = nullptr;
    QLineEdit* txtnSeqncECP = nullptr;
    QLineEdit* txtsRecptECP = nullptr;
    QLineEdit* txtqECP = nullptr;
    QGroupBox* fralstECP = nullptr;
    QLineEdit* txtdECPConsl = nullptr;
    QListWidget* lstdECP = nullptr;

    // The control that has the focus when the screen opens.
    QWidget* entry = nullptr;
};

void frmfontepolucatmsf::ItemsDeleter::operator()(Items* items) const
{
    // The delete stands here because Items is complete only in this file; where it is merely
    // declared, deleting it would be undefined.
    delete items;
}

core::DeclarationKey frmfontepolucatmsf::itemKey() const
{
    // Asked of the context at each call and not kept, so every query and write uses the
    // declaration that is open at that moment.
    return core::openDeclarationKey(ctx);
}

qint32 frmfontepolucatmsf::itemUnit() const
{
    // toInt() gives 0 when no unit is set or its value is not a number.
    return ctx.gNUnidd.toInt();
}

// ---- Building -----------------------------------------------------------

void frmfontepolucatmsf::buildItems()
{
    // The struct comes first because each builder stores its pointers in it. The connect steps and
    // bindItems() come last: connectMaterials(), for one, uses the search boxes that
    // buildMaterialSearch() makes, and would meet null pointers if it ran before it.
    items_.reset(new Items);
    buildMaterials();
    buildPollutants();
    buildEquipment();
    buildMaterialSearch();
    connectMaterials();
    connectPollutants();
    connectEquipment();
    bindItems();
}

void frmfontepolucatmsf::bindItems()
{
    Items& i = *items_;
    // One binder serves the fifteen columns of all three levels, though an edit shows only one of
    // them. A load or a draft picks its columns by key, so every key must be different and a new
    // field has to be bound here before a draft can carry it.
    binder_.text(i.txtdMatriPrima, kMaterialName)
        .text(i.txtcmatriprima, kMaterialCode)
        .number(i.txtqMatriPrima, kMaterialQuantity)
        .text(i.txtcSiglaUnidd, kMaterialUnit)
        .text(i.txtcPolnt, kPollutant)
        .text(i.txtdsigla, kSymbol)
        .number(i.txtnconcn, kConcentration)
        .listed(i.txtdFormaObtnc, kMethod)
        .number(i.txtnEmiss, kRate)
        .listed(i.txtdFormaObtncEmiss, kRateMethod)
        .text(i.txtnECP, kEquipment)
        .text(i.txtdECP, kEquipmentName)
        .text(i.txtnSeqncECP, kSequence)
        .text(i.txtsRecptECP, kRepetition)
        .number(i.txtqECP, kEquipmentQuantity);
    // txtcUnidd stays by hand: the save takes the unit's code from its tag.
    // The description's lock comes and goes with the dictionary's
    // registration; only its text counts as a change.
    binder_.snapshot().setReader([this](const QWidget* w) {
        return w == items_->txtdMatriPrima ? items_->txtdMatriPrima->text() : core::fieldValue(w);
    });
}

void frmfontepolucatmsf::buildMaterials()
{
    Items& m = *items_;
    m.fraMatriPrima = form::frame(this, "fraMatriPrima", QString(), 405, 2565, 10920, 1110);
    m.fraMatriPrima->hide();
    // Closed until there is a material to enter a quantity for: chooseMaterial() opens the frame
    // on an include, and Exibir_Material() on an alteration.
    m.fraMatriPrima->setEnabled(false);
    form::label(m.fraMatriPrima, "lblIdentForm", QStringLiteral("MATERIAL PROCESSADO"), 120, 120, 3000, 255);
    form::label(m.fraMatriPrima, "Label1", QStringLiteral("Descrição"), 120, 420, 3000, 255);
    form::label(m.fraMatriPrima, "Label19", QStringLiteral("   Qtde Diária   "), 7900, 420, 1500, 255);
    form::label(m.fraMatriPrima, "Label3", QStringLiteral("Unidade"), 9500, 420, 1200, 255);
    m.txtdMatriPrima =
        form::textBox(m.fraMatriPrima, "txtdMatriPrima", 120, 690, 7700, 315, rules::kMaterialDescriptionLength);
    m.txtdMatriPrima->setReadOnly(true);
    m.txtqMatriPrima =
        form::textBox(m.fraMatriPrima, "txtqMatriPrima", 7900, 690, 1500, 315, rules::kMaterialQuantityLength);
    m.txtqMatriPrima->setAlignment(Qt::AlignRight);
    m.txtcSiglaUnidd = form::textBox(m.fraMatriPrima, "txtcSiglaUnidd", 9500, 690, 1200, 315);
    m.txtcSiglaUnidd->setReadOnly(true);
    m.txtcSiglaUnidd->setAlignment(Qt::AlignCenter);
    // This box and txtcUnidd are children of the screen and not of the frame, so opening or
    // closing the frame does not touch them. They share one place, which does not matter as both
    // are hidden.
    m.txtcmatriprima = form::textBox(this, "txtcmatriprima", 10800, 3700, 800, 315);
    m.txtcmatriprima->hide();
    m.txtcUnidd = form::textBox(this, "txtcUnidd", 10800, 3700, 800, 315);
    m.txtcUnidd->hide();
}

void frmfontepolucatmsf::buildPollutants()
{
    Items& p = *items_;
    p.fraEmissPotnc = form::frame(this, "fraEmissPotnc", QString(), 405, 3690, 8100, 1170);
    p.fraEmissPotnc->hide();
    QGroupBox* f = p.fraEmissPotnc;
    form::label(f, "Label2", QStringLiteral("EMISSÃO POTENCIAL"), 120, 120, 3000, 255);
    form::label(f, "Label30", QStringLiteral("Poluente"), 120, 450, 1500, 255);
    form::label(f, "Label5", QStringLiteral("Concentração"), 2500, 450, 1000, 255);
    p.Label26 = form::label(f, "Label26", QStringLiteral("Unidade"), 3515, 450, 950, 255);
    form::label(f, "Label6", QStringLiteral("Forma Obt."), 4515, 450, 1050, 255);
    p.Label7 = form::label(f, "Label7", QStringLiteral("Taxa Emissão"), 5625, 450, 1000, 255);
    p.Label24 = form::label(f, "Label24", QStringLiteral("Unidade"), 6685, 450, 800, 255);
    auto* rateCaption = form::label(f, "Label29", QStringLiteral("Forma Obt."), 7890, 450, 1050, 255);
    rateCaption->hide();
    p.txtcPolnt = lockedBox(f, "txtcPolnt", 120, 750, 450, 3);
    p.txtcPolnt->setAlignment(Qt::AlignCenter);
    p.txtdsigla = lockedBox(f, "txtdsigla", 600, 750, 1850);
    p.txtnconcn = form::textBox(f, "txtnconcn", 2500, 750, 1000, 315, rules::kPollutantValueLength);
    p.txtnconcn->setAlignment(Qt::AlignRight);
    p.txtnSiglaPolnt = lockedBox(f, "txtnSiglaPolnt", 3515, 750, 950);
    // The two units are fixed texts and are not bound, so no load changes them and no draft
    // carries them.
    p.txtnSiglaPolnt->setText(QStringLiteral("mg/Nm³"));
    p.txtnSiglaPolnt->setAlignment(Qt::AlignCenter);
    p.txtdFormaObtnc = form::make<QComboBox>(f, "txtdFormaObtnc", 4515, 750, 1050, 315);
    p.txtnEmiss = form::textBox(f, "txtnEmiss", 5625, 750, 1000, 315, rules::kPollutantValueLength);
    p.txtnEmiss->setAlignment(Qt::AlignRight);
    p.txtnSiglaEmiss = lockedBox(f, "txtnSiglaEmiss", 6685, 750, 800);
    p.txtnSiglaEmiss->setText(QStringLiteral("g/s"));
    p.txtnSiglaEmiss->setAlignment(Qt::AlignCenter);
    form::make<QWidget>(f, "pnlUnid", 7500, 750, 450, 315);
    p.txtdFormaObtncEmiss = form::make<QComboBox>(f, "txtdFormaObtncEmiss", 7890, 750, 1050, 315);
    // Hidden but still filled and bound: an alteration loads the stored method of the rate into it
    // and the draft reads it back, so the value makes the round trip although the user does not
    // see it.
    p.txtdFormaObtncEmiss->hide();
    // Both lists carry the method's code as item data, which is what the binder loads and reads.
    // They start at index -1, so a new entry has no method until the user chooses one.
    for (QComboBox* methods : {p.txtdFormaObtnc, p.txtdFormaObtncEmiss}) {
        const QStringList& names = rules::methods();
        for (int i = 0; i < names.size(); ++i)
            methods->addItem(names[i], rules::methodCode(i));
        methods->setCurrentIndex(-1);
    }

    p.fralstPolnt = form::frame(this, "fralstPolnt", QString(), 405, 5970, 4800, 2760);
    p.fralstPolnt->hide();
    form::label(p.fralstPolnt, "lblMsgPolnt", QStringLiteral("( Digite as iniciais ou selecione com duplo clique )"),
                120, 120, 4560, 255);
    p.txtdPolntConsl = form::textBox(p.fralstPolnt, "txtdPolntConsl", 120, 390, 4560, 315);
    p.lstdPolnt = core::pickList(p.fralstPolnt, "lstdPolnt", 120, 750, 4560, 1890);
    form::nameSearch(p.txtdPolntConsl, QStringLiteral("Poluentes"), {p.lstdPolnt});
    // The caption stands over the pollutant's code and its symbol.
    p.txtcPolnt->setAccessibleName(QStringLiteral("Poluente, código"));
}

void frmfontepolucatmsf::buildEquipment()
{
    Items& e = *items_;
    // This top is only where the frame is made. An include moves it to 2565 with the pick list at
    // 3790, and an alteration, which has no list, to 3165.
    e.fraECP = form::frame(this, "fraECP", QString(), 405, 4830, 4875, 1110);
    e.fraECP->hide();
    QGroupBox* f = e.fraECP;
    form::label(f, "Label8", QStringLiteral("EQUIPAMENTO DE CONTROLE DE POLUIÇÃO"), 120, 120, 4600, 255);
    form::label(f, "Label11", QStringLiteral("Seq."), 120, 420, 450, 255);
    form::label(f, "Label12", QStringLiteral("Código"), 600, 420, 600, 255);
    form::label(f, "Label13", QStringLiteral("Descrição"), 1230, 420, 2300, 255);
    form::label(f, "Label14", QStringLiteral("R"), 3560, 420, 300, 255);
    form::label(f, "Label15", QStringLiteral("Qtde."), 3890, 420, 860, 255);
    e.txtnSeqncECP = form::textBox(f, "txtnSeqncECP", 120, 690, 450, 315, rules::kSequenceLength);
    e.txtnSeqncECP->setAlignment(Qt::AlignCenter);
    e.txtnECP = lockedBox(f, "txtnECP", 600, 690, 600, 3);
    e.txtnECP->setAlignment(Qt::AlignCenter);
    e.txtdECP = lockedBox(f, "txtdECP", 1230, 690, 2300, 30);
    e.txtsRecptECP = form::textBox(f, "txtsRecptECP", 3560, 690, 300, 315, rules::kRepetitionLength);
    e.txtsRecptECP->setAlignment(Qt::AlignCenter);
    e.txtqECP = form::textBox(f, "txtqECP", 3890, 690, 860, 315, rules::kEquipmentQuantityLength);
    e.txtqECP->setAlignment(Qt::AlignRight);

    e.fralstECP = form::frame(this, "fralstECP", QString(), 405, 5970, 4920, 3000);
    e.fralstECP->hide();
    form::label(e.fralstECP, "lblMsgECP", QStringLiteral("( Digite as iniciais ou selecione com duplo clique )"), 120,
                120, 4680, 255);
    e.txtdECPConsl = form::textBox(e.fralstECP, "txtdECPConsl", 120, 390, 4680, 315);
    e.lstdECP = core::pickList(e.fralstECP, "lstdECP", 120, 750, 4680, 2130, false);
    form::nameSearch(e.txtdECPConsl, QStringLiteral("Equipamentos de Controle de Poluição"), {e.lstdECP});
}

void frmfontepolucatmsf::buildMaterialSearch()
{
    Items& m = *items_;
    m.lblMsgMatriPrima = form::label(this, "lblMsgMatriPrima", core::kHintQuick, 480, 3720, 6510, 255);
    m.txtPesquisa = form::textBox(this, "txtPesquisa", 480, 3990, 6510, 315);
    m.lstdMatriPrima = core::pickList(this, "lstdMatriPrima", 480, 4350, 6510, 1215);
    // The two lists lie on the same rectangle and take turns: the first serves the quick search,
    // the second holds what a keyword finds. Code that shows one has to hide the other.
    m.lstdMatriPrima2 = core::pickList(this, "lstdMatriPrima2", 480, 4350, 6510, 1215);
    m.lblMsgUniddMedda =
        form::label(this, "lblMsgUniddMedda", QStringLiteral("( Selecione com duplo clique )"), 7100, 3720, 4200, 255);
    m.txtPesquisa_Medidas = form::textBox(this, "txtPesquisa_Medidas", 7100, 3990, 4200, 315);
    m.lstUniddMedda = core::pickList(this, "lstUniddMedda", 7100, 4350, 4200, 2160);
    form::nameSearch(m.txtPesquisa, QStringLiteral("Material Processado"), {m.lstdMatriPrima, m.lstdMatriPrima2});
    form::nameSearch(m.txtPesquisa_Medidas, QStringLiteral("Unidade de Medida"), {m.lstUniddMedda});

    const QString keyword = QStringLiteral("Por Palavra-Chave");
    const core::SearchFrame search =
        core::SearchFrame::build(this, 480, 5625, 1830, {"Frame2", "Label4"}, keyword, core::searchNote(keyword));
    // Narrowed so that it ends before the buttons.
    form::place(search.fraPesquisa, 480, 5625, 7680, 1830);
    // The frame ends at 480 + 7680 = 8160, which is 40 short of the commands at 8200. The inner
    // part is cut to suit, ending at 2250 + 5310 = 7560 inside it.
    form::place(search.inner, 2250, 300, 5310, 1440);
    form::place(search.note, 90, 120, 5130, 1260);
    form::fitLines(search.note);
    m.fraPesquisa = search.fraPesquisa;
    m.OptPesquisa = search.OptPesquisa;

    // All hidden at first. prepareItems() shows the search part for an include, and the unit list
    // with its box and hint waits until quantityLeaves() opens it.
    for (QWidget* w : std::initializer_list<QWidget*>{m.lblMsgMatriPrima, m.txtPesquisa, m.lstdMatriPrima,
                                                      m.lstdMatriPrima2, m.lblMsgUniddMedda, m.txtPesquisa_Medidas,
                                                      m.lstUniddMedda, m.fraPesquisa})
        w->hide();
}

// ---- Materials and their pick lists -----------------------------------

void frmfontepolucatmsf::connectMaterials()
{
    Items& m = *items_;
    for (QLineEdit* box : {m.txtPesquisa, m.txtdMatriPrima})
        core::onKeyPress(box, [](qint16& key) { core::Troca_Apostrofo(key); });
    fields().onLeave(m.txtdMatriPrima, [this] { fAlterou(); });
    fields().onLeave(m.txtcSiglaUnidd, [this] { fAlterou(); });

    // Option 0 is the quick search, which follows the typing; option 1 is the keyword search,
    // which runs as the box is left. The handlers below ask these two buttons which mode is on.
    // The index is captured by value because the handler outlives the loop.
    for (int i = 0; i < 2; ++i)
        onSelected(m.OptPesquisa[i], [this, i] { OptPesquisa_Click(i); });
    // Entering the box empties it, so each search starts afresh; leaving it runs the dictionary
    // search in keyword mode only. Every way out of the box counts, be it Tab, a click or the
    // focus change that Enter makes.
    fields().rule(m.txtPesquisa, {[this] { items_->txtPesquisa->clear(); }, {}, [this] {
                                      if (items_->OptPesquisa[1]->isChecked())
                                          core::handled(ctx, [this] { keywordSearch(); });
                                  }});
    connect(m.txtPesquisa, &QLineEdit::textChanged, this, [this] {
        Items& i = *items_;
        // In keyword mode the typed text is not looked up letter by letter: the second list shows
        // results, and they change only when the box is left.
        if (i.OptPesquisa[0]->isChecked() && !i.lstdMatriPrima2->isVisible())
            core::Localizar_Lista(i.txtPesquisa, i.lstdMatriPrima);
    });
    platform::onKeyDown(m.txtPesquisa, [this](QKeyEvent* key) {
        Items& i = *items_;
        const bool quick = i.OptPesquisa[0]->isChecked();
        if (key->key() == Qt::Key_Down) {
            (quick ? i.lstdMatriPrima : i.lstdMatriPrima2)->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        if (quick)
            core::handled(ctx, [this] { chooseMaterial(items_->lstdMatriPrima); });
        else
            i.lstdMatriPrima2->setFocus();  // leaving the box runs the keyword search
        return true;
    });
    // Reached by Down, Tab or Enter in keyword mode, a list chooses by Enter
    // as by a double click.
    for (QListWidget* list : {m.lstdMatriPrima, m.lstdMatriPrima2})
        core::onChoose(list, [this, list] { core::handled(ctx, [this, list] { chooseMaterial(list); }); });

    core::onKeyPress(m.txtqMatriPrima,
                     [this](qint16& key) { rules::decimalKey(key, items_->txtqMatriPrima->text()); });
    // Text that is loaded or pasted does not pass the key filter above, so the number of decimals
    // is limited again at each change of the text.
    connect(m.txtqMatriPrima, &QLineEdit::textChanged, this, [this] {
        core::handled(ctx, [this] {
            core::Limitar_CasasDecimais(ctx, items_->txtqMatriPrima, rules::kMaterialDecimals);
        });
    });
    fields().add(m.txtqMatriPrima, [this](QWidget* next) { return quantityLeaves(next); });

    connect(m.txtPesquisa_Medidas, &QLineEdit::textChanged, this,
            [this] { core::Localizar_Lista(items_->txtPesquisa_Medidas, items_->lstUniddMedda); });
    platform::onKeyDown(m.txtPesquisa_Medidas, [this](QKeyEvent* key) {
        if (key->key() == Qt::Key_Down) {
            items_->lstUniddMedda->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { chooseUnit(); });
        return true;
    });
    // A unit can be chosen by Enter in the search box, by a double click and by Enter in the list;
    // all three end in chooseUnit(), so a rule on choosing belongs there.
    connect(m.lstUniddMedda, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { chooseUnit(); }); });
    platform::onKeyDown(m.lstUniddMedda, [this](QKeyEvent* key) {
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { chooseUnit(); });
        return true;
    });
}

void frmfontepolucatmsf::Carrega_Material()
{
    // One query serves both lists. The second keeps the full set only until keyword mode is
    // switched on, which empties it for the results.
    const QList<store::Item> choices = store::materialChoices(ctx.db());
    fill(items_->lstdMatriPrima, choices);
    fill(items_->lstdMatriPrima2, choices);
}

void frmfontepolucatmsf::Carrega_Unidade()
{
    fill(items_->lstUniddMedda, store::materialUnits(ctx.db()));
}

void frmfontepolucatmsf::OptPesquisa_Click(int index)
{
    Items& m = *items_;
    ctx.gTipoPesquisa = kTipoPesquisa;
    if (index == 1) {
        m.lblMsgMatriPrima->setText(core::kHintKeyword);
        m.lstdMatriPrima->hide();
        // Emptied before it is shown, so that it holds nothing but what keywordSearch() finds.
        m.lstdMatriPrima2->clear();
        m.lstdMatriPrima2->show();
    } else {
        m.lblMsgMatriPrima->setText(core::kHintQuick);
        m.lstdMatriPrima2->hide();
        m.lstdMatriPrima->show();
        m.fraPesquisa->show();
    }
    // A change of mode drops the description and the search text, since both came from a search
    // made in the other mode.
    m.txtdMatriPrima->clear();
    m.txtPesquisa->clear();
    // On a box that is not showing, for instance before the include has opened the search, the
    // focus is left where it is.
    if (m.txtPesquisa->isVisible())
        m.txtPesquisa->setFocus();
}

void frmfontepolucatmsf::keywordSearch()
{
    Items& m = *items_;
    // Read before the dictionary call, which is handed the box itself and may change it.
    const QString keyword = m.txtPesquisa->text();
    // A keyword of blanks counts as none, while any other is kept as typed: "  " gives an empty
    // description, but " cal " stays " cal " with its blanks.
    const QString kept = keyword.trimmed().isEmpty() ? QString() : keyword;
    ctx.gTipoPesquisa = kTipoPesquisa;
    // isHidden() tells only of a hide() on the box itself. isVisible() would also be false while
    // the screen is not showing, which could be taken for a registration.
    const bool searching = !m.txtPesquisa->isHidden();
    core::Pesquisar_Dicionario(ctx, m.txtPesquisa, m.lstdMatriPrima2);
    // Only a registration hides the search box; the new material's
    // description starts as the word searched, a picked one keeps its name.
    if (searching && m.txtPesquisa->isHidden() && !m.txtcmatriprima->text().isEmpty())
        m.txtdMatriPrima->setText(kept);
    // With no result the hint stays as it was, and goes on asking for a keyword.
    if (m.lstdMatriPrima2->count() > 0)
        m.lblMsgMatriPrima->setText(core::kHintKeywordFound);
}

void frmfontepolucatmsf::chooseMaterial(QListWidget* list)
{
    Items& m = *items_;
    QListWidgetItem* item = list->currentItem();
    // An empty list or one without a current row makes Enter and the double click do nothing.
    if (list->count() == 0 || !item)
        return;
    const qint64 code = item->data(core::kItemData).toLongLong();
    // A material the source already has is refused at the pick, before a quantity is typed for it.
    // Incluir_Material() looks for duplicates again when it saves.
    const core::CheckResult duplicate = rules::materialPickDuplicate(
        ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, code, ctx.gTipoMatriPrima);
    if (duplicate) {
        refuse(*duplicate);
        selectFirst(list);
    } else {
        // Code and name are loaded together, so the hidden code always belongs to the description
        // on show; the draft takes both from these fields.
        binder_.loadColumns({{kMaterialCode, code}, {kMaterialName, item->text()}});
        m.fraPesquisa->hide();
        // Opened before the focus moves: a box in a disabled frame cannot take it.
        m.fraMatriPrima->setEnabled(true);
        m.txtqMatriPrima->setFocus();
    }
    if (ctx.gOperacao == kIncluirMaterial) {
        m.fraMatriPrima->setEnabled(true);
        changedByHandOver();
    }
}

// Runs as the focus leaves the quantity for next; false refuses the leave. The first valid leave
// opens the unit list and goes to its search box, and later ones find the list open and only go
// there. After a click the focus stays with what the user clicked, though the list opens all the
// same.
bool frmfontepolucatmsf::quantityLeaves(QWidget* next)
{
    Items& m = *items_;
    if (!passes(rules::materialQuantityLeave(m.txtqMatriPrima->text())))
        return false;
    const bool byClick = fields().leavingByClick();
    if (m.txtPesquisa_Medidas->isVisible() && !byClick)
        m.txtPesquisa_Medidas->setFocus();
    fAlterou();
    // On the way to cmdfechar or cmdCancelar the user is giving up the entry, so no unit is asked
    // for.
    if (m.lstUniddMedda->isHidden() && next != cmdfechar && next != cmdCancelar) {
        m.lstUniddMedda->show();
        // Cleared before the unit is selected: the change of text starts a search in the list,
        // which could move the current row away from the material's own unit.
        m.txtPesquisa_Medidas->clear();
        // On the material's unit when it has one, so that Enter keeps it.
        core::selectCodeOrFirst(m.lstUniddMedda, m.txtcSiglaUnidd->text().isEmpty() ? QVariant() : m.unitTag);
        m.txtPesquisa_Medidas->show();
        m.lblMsgUniddMedda->show();
        if (!byClick)
            m.txtPesquisa_Medidas->setFocus();
    }
    return true;
}

// Sets the chosen unit in three places: its code in the hidden box, its symbol in the bound field
// and its code again in unitTag. The symbol and unitTag must change together, since the draft
// takes the one from the field and the other from the tag; with only one set, the unit saved would
// not be the unit shown.
void frmfontepolucatmsf::chooseUnit()
{
    Items& m = *items_;
    QListWidgetItem* item = m.lstUniddMedda->currentItem();
    if (!item)
        return;
    const qint64 code = item->data(core::kItemData).toLongLong();
    m.txtcUnidd->setText(QString::number(code));
    // A code without a symbol in the database leaves the field empty instead of keeping the symbol
    // of the unit chosen before.
    binder_.loadColumns({{kMaterialUnit, store::unitSymbol(ctx.db(), code).value_or(QString())}});
    m.unitTag = qint32(code);
}

// Gathers what the rules need from three sources: the bound values, the unit's code, which the
// binder does not know, and whether the unit search is open. Everything is copied, so the draft
// stays as it is when the fields are emptied later.
static rules::MaterialDraft materialDraftOf(const QVariantMap& v, qint32 unitTag, const QLineEdit* unitSearch)
{
    rules::MaterialDraft d;
    d.code = v.value(kMaterialCode).toString();
    d.description = v.value(kMaterialName).toString();
    d.quantity = v.value(kMaterialQuantity).toString();
    d.unitSymbol = v.value(kMaterialUnit).toString();
    d.unitCode = unitTag;
    d.unitSearchVisible = unitSearch->isVisible();
    return d;
}

void frmfontepolucatmsf::Incluir_Material()
{
    Items& m = *items_;
    const rules::MaterialDraft d = materialDraftOf(binder_.draft(), m.unitTag, m.txtPesquisa_Medidas);
    // The checks go from the fields to the database, and each refusal returns with the entry
    // untouched. materialValues() converts the texts only after they have passed, so it does not
    // meet a draft that the check refuses.
    if (!passes(rules::materialCheck(d, true)))
        return;
    const store::MaterialValues v = rules::materialValues(d);
    if (!passes(rules::materialDuplicate(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, v.code)))
        return;
    const bool saved = core::Salvar(
        ctx, [&] { store::insertMaterial(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, v); },
        core::Success::Incluido);
    // A failed insert keeps the entry to be put right.
    if (!saved)
        return;
    // Set only once the row is in, so a refused or failed insert leaves the earlier value. The
    // draft has its own copy of the code, which the reset below does not reach.
    ctx.gCmatriprimaIncluida = d.code;
    resetMaterial();
}

void frmfontepolucatmsf::resetMaterial()
{
    Items& m = *items_;
    // unitTag keeps the code of the last unit, but quantityLeaves() ignores it while the symbol is
    // empty, so the unit list opens on its first row for the next material.
    binder_.loadColumns(emptied({kMaterialCode, kMaterialQuantity, kMaterialUnit}));
    m.lblMsgMatriPrima->setText(core::kHintQuick);
    m.lblMsgMatriPrima->show();
    m.lstdMatriPrima2->hide();
    m.lstdMatriPrima->show();
    selectFirst(m.lstdMatriPrima);
    m.fraPesquisa->show();
    m.txtPesquisa->show();
    // Back to the quick search, to agree with the list and the hint shown above; in keyword mode
    // typing would not search the first list.
    m.OptPesquisa[0]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m.lstUniddMedda, m.lblMsgUniddMedda, m.txtPesquisa_Medidas})
        w->hide();
    m.txtdMatriPrima->clear();
    m.txtdMatriPrima->setReadOnly(true);
    m.fraMatriPrima->setEnabled(false);
    m.txtPesquisa->clear();
    m.txtPesquisa->setFocus();
    // Comes last so that no handler started by the clearing or by the change of focus has the
    // final word on the commands.
    unchanged();
}

void frmfontepolucatmsf::Alterar_Material()
{
    Items& m = *items_;
    const rules::MaterialDraft d = materialDraftOf(binder_.draft(), m.unitTag, m.txtPesquisa_Medidas);
    // The false marks an alteration. No duplicate is looked for, as an alteration shows no
    // material list and the code stays that of the row handed over.
    if (!passes(rules::materialCheck(d, false)))
        return;
    const store::MaterialValues v = rules::materialValues(d);
    // No is given only when the update was made. A refused or failed one leaves the Yes that
    // saveItem() set, and the screen stays open with the entry as typed.
    if (core::Salvar(
            ctx, [&] { store::updateMaterial(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, v); },
            core::Success::Alterado))
        ctx.gResposta = QVariant::fromValue(Answer::No);
}

bool frmfontepolucatmsf::Exibir_Material(const EditTask& task)
{
    Items& m = *items_;
    const std::optional<store::MaterialRow> row =
        store::materialRow(ctx.db(), itemKey(), itemUnit(), *task.step, *task.source, task.item);
    // Returns before a field or frame is touched, so a row that is gone leaves the screen as it
    // was.
    if (!row)
        return false;
    binder_.loadColumns({{kMaterialName, row->description},
                         {kMaterialCode, row->code},
                         {kMaterialQuantity, row->quantity},
                         {kMaterialUnit, row->unitSymbol}});
    // Set along with the symbol loaded above: it lets quantityLeaves() open the list on this unit,
    // and gives the draft the right code when the user keeps it.
    m.unitTag = row->unitCode;
    m.txtcSiglaUnidd->setEnabled(false);
    // Only a user material's description is the user's to change.
    m.txtdMatriPrima->setEnabled(row->own());
    m.txtdMatriPrima->setReadOnly(!row->own());
    m.fraMatriPrima->show();
    m.fraMatriPrima->setEnabled(true);
    m.txtqMatriPrima->setEnabled(true);
    // The focus starts on the first box the user may change: the description of an own material,
    // otherwise the quantity.
    m.entry = row->own() ? m.txtdMatriPrima : m.txtqMatriPrima;
    return true;
}

// ---- Potential emissions ----------------------------------------------

void frmfontepolucatmsf::connectPollutants()
{
    Items& p = *items_;
    connect(p.txtdPolntConsl, &QLineEdit::textChanged, this,
            [this] { core::Localizar_Lista(items_->txtdPolntConsl, items_->lstdPolnt); });
    core::onKeyPress(p.txtdPolntConsl, [](qint16& key) { core::Troca_Apostrofo(key); });
    platform::onKeyDown(p.txtdPolntConsl, [this](QKeyEvent* key) {
        if (key->key() == Qt::Key_Down) {
            items_->lstdPolnt->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { choosePollutant(); });
        return true;
    });
    connect(p.lstdPolnt, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { choosePollutant(); }); });
    // The list answers Enter itself, because the search box's handler hears nothing once Down has
    // moved the focus here.
    platform::onKeyDown(p.lstdPolnt, [this](QKeyEvent* key) {
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { choosePollutant(); });
        return true;
    });

    // Both values get the same two filters, each with its own number of decimals. The box and the
    // number are copied into the handlers, because this table is gone when they run.
    const struct {
        QLineEdit* box;
        qint16 decimals;
    } values[] = {{p.txtnconcn, rules::kConcentrationDecimals}, {p.txtnEmiss, rules::kRateDecimals}};
    for (const auto& v : values) {
        QLineEdit* box = v.box;
        const qint16 decimals = v.decimals;
        core::onKeyPress(box, [box](qint16& key) { rules::decimalKey(key, box->text()); });
        connect(box, &QLineEdit::textChanged, this,
                [this, box, decimals] { core::handled(ctx, [&] { core::Limitar_CasasDecimais(ctx, box, decimals); }); });
    }
    for (QLineEdit* box : {p.txtcPolnt, p.txtdsigla, p.txtnconcn, p.txtnEmiss})
        fields().onLeave(box, [this] { fAlterou(); });
    // The list is narrowed again before the change check, so the boxes it covered are in view
    // whatever the check does.
    fields().rule(p.txtdFormaObtnc, {[this] { widenMethods(true); }, {}, [this] {
                                         widenMethods(false);
                                         fAlterou();
                                     }});
}

// The method names are far wider than the list at rest: it covers the
// boxes to its right while it has the focus.
void frmfontepolucatmsf::widenMethods(bool wide)
{
    Items& p = *items_;
    // Only widening is refused for a disabled list. Narrowing goes ahead in any case, so a list
    // disabled while it is wide still returns to its place.
    if (wide && !p.txtdFormaObtnc->isEnabled())
        return;
    // Wide, the list runs from 3515 to 3515 + 4250 = 7765. It starts over the concentration's unit
    // and goes past the rate at 5625 and the rate's unit, which ends at 7485. The captions of
    // these three are blanked meanwhile, as they would stand over the list and seem to name it.
    form::place(p.txtdFormaObtnc, wide ? 3515 : 4515, 750, wide ? 4250 : 1050, 315);
    // The rate's boxes were made after this list and would be drawn over it; raising it puts it on
    // top.
    p.txtdFormaObtnc->raise();
    p.Label26->setText(wide ? QString() : QStringLiteral("Unidade"));
    p.Label7->setText(wide ? QString() : QStringLiteral("Taxa Emissão"));
    p.Label24->setText(wide ? QString() : QStringLiteral("Unidade"));
}

void frmfontepolucatmsf::Carrega_Polnt()
{
    // The rows are added to whatever the list holds, so this is meant for a list still empty.
    // Unlike fill(), it makes no row current.
    for (const store::Item& i : store::pollutants(ctx.db()))
        core::AddItem(items_->lstdPolnt, i.text, i.code);
}

void frmfontepolucatmsf::choosePollutant()
{
    Items& p = *items_;
    QListWidgetItem* item = p.lstdPolnt->currentItem();
    // Outside an include the pick is ignored, which keeps the pollutant of a row being altered:
    // its code is what the row is found by.
    if (!item || ctx.gOperacao != kIncluirPolnt)
        return;
    const qint32 code = item->data(core::kItemData).toInt();
    if (const core::CheckResult duplicate =
            rules::pollutantPickDuplicate(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, code)) {
        // No name is left showing without its pollutant.
        binder_.loadColumns(emptied({kPollutant, kSymbol}));
        // A refused pick goes back to the top of the list and leaves quantity and method fields
        // alone, so the user can pick another pollutant for them.
        selectFirst(p.lstdPolnt);
        refuse(*duplicate);
        return;
    }
    binder_.loadColumns({{kPollutant, code}, {kSymbol, item->text()}});
    p.txtnconcn->setFocus();
    fAlterou();
}

static rules::PollutantDraft pollutantDraftOf(const QVariantMap& v)
{
    rules::PollutantDraft d;
    d.code = v.value(kPollutant).toString();
    d.concentration = v.value(kConcentration).toString();
    // The bound value of a method is its code, while the draft holds its place in the list, so the
    // code is translated here for both methods.
    d.methodIndex = rules::methodIndex(v.value(kMethod));
    d.rate = v.value(kRate).toString();
    d.rateMethodIndex = rules::methodIndex(v.value(kRateMethod));
    return d;
}

void frmfontepolucatmsf::Incluir_Polnt()
{
    const rules::PollutantDraft d = pollutantDraftOf(binder_.draft());
    if (!passes(rules::pollutantCheck(d, true)))
        return;
    const store::PollutantValues v = rules::pollutantValues(d);
    // The pick has checked this already, but here the check is made on the very code to be
    // written, just before the insert.
    if (!passes(rules::pollutantDuplicate(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, v.code)))
        return;
    const bool saved = core::Salvar(
        ctx, [&] { store::insertPollutant(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, v); },
        core::Success::Incluido);
    if (!saved)
        return;
    ctx.gNpolntIncluido = d.code;
    resetPollutant();
}

void frmfontepolucatmsf::resetPollutant()
{
    Items& p = *items_;
    // Cleared before the first row is selected, because the change of text starts a search that
    // may move the current row.
    p.txtdPolntConsl->clear();
    selectFirst(p.lstdPolnt);
    // All six columns are named, the hidden method of the rate among them, so nothing of the saved
    // pollutant passes into the next one.
    binder_.loadColumns(emptied({kPollutant, kSymbol, kConcentration, kMethod, kRate, kRateMethod}));
    unchanged();
    if (p.txtdPolntConsl->isEnabled())
        p.txtdPolntConsl->setFocus();
}

void frmfontepolucatmsf::Alterar_Polnt()
{
    const rules::PollutantDraft d = pollutantDraftOf(binder_.draft());
    // The pollutant's box is locked and choosePollutant() does nothing here, so the code cannot
    // have changed and only the values are checked.
    if (!passes(rules::pollutantCheck(d, false)))
        return;
    const store::PollutantValues v = rules::pollutantValues(d);
    if (core::Salvar(
            ctx, [&] { store::updatePollutant(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, v); },
            core::Success::Alterado))
        ctx.gResposta = QVariant::fromValue(Answer::No);
}

bool frmfontepolucatmsf::Exibir_Polnt(const EditTask& task)
{
    Items& p = *items_;
    const std::optional<store::PollutantRow> row =
        store::pollutantRow(ctx.db(), itemKey(), itemUnit(), *task.step, *task.source, qint32(task.item));
    if (!row)
        return false;
    // An alteration has no pick list, so only the frame moves up. This waits until the row is
    // found, and a missing row leaves the frame hidden.
    moveTop(p.fraEmissPotnc, 405, kItemTop);
    p.fraEmissPotnc->setEnabled(true);
    p.fraEmissPotnc->show();
    binder_.loadColumns({{kPollutant, row->code},
                         {kSymbol, row->symbol},
                         {kConcentration, row->concentration},
                         {kMethod, methodChosen(row->method)},
                         {kRate, row->rate},
                         {kRateMethod, methodChosen(row->rateMethod)}});
    p.entry = p.txtnconcn;
    // cmdOk and cmdCancelar are switched on as the row is shown, before any field is touched.
    changedByHandOver();
    return true;
}

// ---- Control equipment ------------------------------------------------

void frmfontepolucatmsf::connectEquipment()
{
    Items& e = *items_;
    connect(e.txtdECPConsl, &QLineEdit::textChanged, this,
            [this] { core::Localizar_Lista(items_->txtdECPConsl, items_->lstdECP); });
    platform::onKeyDown(e.txtdECPConsl, [this](QKeyEvent* key) {
        if (key->key() != Qt::Key_Down)
            return false;
        items_->lstdECP->setFocus();
        return true;
    });
    core::onKeyPress(e.txtdECPConsl, [this](qint16& key) {
        core::Troca_Apostrofo(key);
        // 13 is the carriage return that Enter sends. Enter chooses only when something has been
        // typed, so with an empty search box it does not take the row that happens to be current.
        // It is handled here and not in the key-down handler above, which lets every key but Down
        // through.
        if (key == 13 && !items_->txtdECPConsl->text().isEmpty())
            core::handled(ctx, [this] { chooseEquipment(); });
    });
    connect(e.lstdECP, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { chooseEquipment(); }); });
    platform::onKeyDown(e.lstdECP, [this](QKeyEvent* key) {
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { chooseEquipment(); });
        return true;
    });
    core::onKeyPress(e.txtqECP, [this](qint16& key) { rules::decimalKey(key, items_->txtqECP->text()); });
    connect(e.txtqECP, &QLineEdit::textChanged, this, [this] {
        core::handled(ctx, [this] { core::Limitar_CasasDecimais(ctx, items_->txtqECP, rules::kEquipmentDecimals); });
    });
    connect(e.txtsRecptECP, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString upper = rules::repetitionShown(text);
        // Setting the text fires this handler again, and the comparison ends it. If "s" is shown
        // as "S", the second round gets "S", finds it unchanged and stops; without the test the
        // box would be set once more for nothing.
        if (upper != text)
            items_->txtsRecptECP->setText(upper);
    });
    for (QLineEdit* box : {e.txtnECP, e.txtdECP, e.txtnSeqncECP, e.txtqECP, e.txtsRecptECP})
        fields().onLeave(box, [this] { fAlterou(); });
}

void frmfontepolucatmsf::Carrega_ECP()
{
    for (const store::Item& i : store::equipmentChoices(ctx.db()))
        core::AddItem(items_->lstdECP, i.text, i.code);
}

void frmfontepolucatmsf::chooseEquipment()
{
    Items& e = *items_;
    QListWidgetItem* item = e.lstdECP->currentItem();
    if (!item)
        return;
    // No duplicate is looked for at the pick, as the code alone does not settle it: Incluir_ECP()
    // hands over the whole draft, with the sequence and the repetition, and these are typed only
    // after this.
    binder_.loadColumns({{kEquipment, item->data(core::kItemData).toLongLong()}, {kEquipmentName, item->text()}});
    e.txtnSeqncECP->setFocus();
    fAlterou();
}

static rules::EquipmentDraft equipmentDraftOf(const QVariantMap& v)
{
    // Filled by position from four texts: code, sequence, quantity, repetition. The compiler
    // cannot tell them apart, so a swap here would go unnoticed until the wrong value is checked
    // or saved.
    return {v.value(kEquipment).toString(), v.value(kSequence).toString(), v.value(kEquipmentQuantity).toString(),
            v.value(kRepetition).toString()};
}

void frmfontepolucatmsf::Incluir_ECP()
{
    const rules::EquipmentDraft d = equipmentDraftOf(binder_.draft());
    if (!passes(rules::equipmentCheck(d)))
        return;
    // The whole draft is compared and not just the code, and it is still the text as typed; the
    // values are converted only after this has passed.
    if (!passes(rules::equipmentDuplicates(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, d)))
        return;
    const store::EquipmentValues v = rules::equipmentValues(d);
    const bool saved = core::Salvar(
        ctx, [&] { store::insertEquipment(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, v); },
        core::Success::Incluido);
    if (!saved)
        return;
    ctx.gNecpIncluido = d.code;
    resetEquipment();
}

void frmfontepolucatmsf::resetEquipment()
{
    Items& e = *items_;
    e.txtdECPConsl->clear();
    selectFirst(e.lstdECP);
    // The sequence and the repetition are emptied too, so the next equipment has to be given its
    // own.
    binder_.loadColumns(emptied({kEquipment, kEquipmentName, kEquipmentQuantity, kSequence, kRepetition}));
    unchanged();
    if (e.txtdECPConsl->isEnabled())
        e.txtdECPConsl->setFocus();
}

void frmfontepolucatmsf::Alterar_ECP()
{
    const rules::EquipmentDraft d = equipmentDraftOf(binder_.draft());
    if (!passes(rules::equipmentCheck(d)))
        return;
    // Takes the place of the duplicate check of an include: here the row is expected to exist, and
    // when this check refuses, no update is tried.
    if (!passes(rules::equipmentPresent(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, d)))
        return;
    const store::EquipmentValues v = rules::equipmentValues(d);
    if (core::Salvar(
            ctx, [&] { store::updateEquipment(ctx.db(), itemKey(), itemUnit(), *task_.step, *task_.source, v); },
            core::Success::Alterado))
        ctx.gResposta = QVariant::fromValue(Answer::No);
}

bool frmfontepolucatmsf::Exibir_ECP(const EditTask& task)
{
    Items& e = *items_;
    const std::optional<store::EquipmentRow> row =
        store::equipmentRow(ctx.db(), itemKey(), itemUnit(), *task.step, *task.source, qint32(task.item));
    if (!row)
        return false;
    moveTop(e.fraECP, 405, kItemTop);
    e.fraECP->setEnabled(true);
    e.fraECP->show();
    binder_.loadColumns({{kEquipment, row->code},
                         {kEquipmentName, row->name},
                         {kSequence, row->sequence},
                         {kRepetition, row->repetition},
                         {kEquipmentQuantity, row->quantity}});
    // The sequence is the row's; only quantity and mark change.
    e.txtnSeqncECP->setEnabled(false);
    // The quantity gets the focus because the sequence, which comes first in the frame, has just
    // been disabled.
    e.entry = e.txtqECP;
    changedByHandOver();
    return true;
}

// ---- The screen's plug-in points --------------------------------------

void frmfontepolucatmsf::unchanged()
{
    // The commands have two states and this is the resting one: cmdfechar is on exactly when the
    // other two are off. changedByHandOver() sets the opposite, so a command added here needs its
    // line in both.
    cmdOk->setEnabled(false);
    cmdCancelar->setEnabled(false);
    cmdfechar->setEnabled(true);
}

void frmfontepolucatmsf::changedByHandOver()
{
    cmdOk->setEnabled(true);
    cmdCancelar->setEnabled(true);
    cmdfechar->setEnabled(false);
}

// Loads the pick lists by what the user may still choose. Altering a material needs the units, as
// the unit can change but the material cannot; altering a pollutant or equipment needs no list, so
// those two names load nothing.
void frmfontepolucatmsf::loadItems()
{
    const QString& op = ctx.gOperacao;
    if (op == kIncluirMaterial) {
        Carrega_Material();
        Carrega_Unidade();
    } else if (op == kAlterarMaterial) {
        Carrega_Unidade();
    } else if (op == kIncluirPolnt) {
        Carrega_Polnt();
    } else if (op == kIncluirECP) {
        Carrega_ECP();
    }
}

bool frmfontepolucatmsf::prepareItems(const EditTask& task)
{
    Items& i = *items_;
    const QString& op = task.operation;
    const bool item = op == kIncluirMaterial || op == kAlterarMaterial || op == kIncluirPolnt || op == kAlterarPolnt ||
                      op == kIncluirECP || op == kAlterarECP;
    // An operation of another level is no failure: there is nothing to show here, and the caller
    // can go on. False is kept for a missing step or source and for a row that is not found.
    if (!item)
        return true;
    // Tested before any branch, because the Exibir_ methods dereference both without looking.
    if (!task.step || !task.source)
        return false;
    if (op == kIncluirMaterial) {
        // Set here because the first search can be made without a click on an option, which is the
        // other place that sets it.
        ctx.gTipoPesquisa = kTipoPesquisa;
        i.fraMatriPrima->show();
        for (QWidget* w :
             std::initializer_list<QWidget*>{i.fraPesquisa, i.txtPesquisa, i.lstdMatriPrima, i.lblMsgMatriPrima})
            w->show();
        i.entry = i.txtPesquisa;
    } else if (op == kAlterarMaterial) {
        if (!Exibir_Material(task))
            return false;
    } else if (op == kIncluirPolnt) {
        moveTop(i.fraEmissPotnc, 405, kItemTop);
        i.fraEmissPotnc->setEnabled(true);
        i.fraEmissPotnc->show();
        moveTop(i.fralstPolnt, 405, kPollutantListTop);
        i.fralstPolnt->show();
        i.entry = i.txtdPolntConsl;
    } else if (op == kAlterarPolnt) {
        if (!Exibir_Polnt(task))
            return false;
    } else if (op == kIncluirECP) {
        moveTop(i.fraECP, 405, kEquipmentIncludeTop);
        i.fraECP->setEnabled(true);
        i.fraECP->show();
        moveTop(i.fralstECP, 405, kEquipmentListTop);
        i.fralstECP->show();
        i.entry = i.txtdECPConsl;
    } else if (!Exibir_ECP(task)) {
        // Only kAlterarECP gets this far, as the other five names are taken by the branches above.
        return false;
    }
    // Each branch has named its first control by now. It stays in entry, so that activateItems()
    // can give it the focus again when the screen is activated.
    if (i.entry)
        i.entry->setFocus();
    return true;
}

void frmfontepolucatmsf::activateItems()
{
    Items& i = *items_;
    // isEnabled() also looks at the frame. Before a material is picked the frame is disabled and
    // the search box gets the focus; once it is open, the description does.
    if (ctx.gOperacao == kIncluirMaterial)
        (i.txtdMatriPrima->isEnabled() ? i.txtdMatriPrima : i.txtPesquisa)->setFocus();
    else if (i.entry && i.entry->isEnabled())
        i.entry->setFocus();
}

QList<const QWidget*> frmfontepolucatmsf::itemFields() const
{
    const Items& i = *items_;
    // These are the fields of bindItems() without the hidden material code: fourteen of the
    // fifteen. Fields of the levels not being edited are in the list too.
    return {i.txtdMatriPrima, i.txtqMatriPrima, i.txtcSiglaUnidd, i.txtcPolnt,    i.txtdsigla,
            i.txtnconcn,      i.txtdFormaObtnc, i.txtnEmiss,      i.txtdFormaObtncEmiss,
            i.txtnECP,        i.txtdECP,        i.txtnSeqncECP,   i.txtsRecptECP, i.txtqECP};
}

// First finds the method for the operation, then runs it. False says only that the operation is
// not one of the six, and ctx.gResposta is then left untouched.
bool frmfontepolucatmsf::saveItem()
{
    const QString& op = ctx.gOperacao;
    void (frmfontepolucatmsf::*save)() = nullptr;
    if (op == kIncluirMaterial)
        save = &frmfontepolucatmsf::Incluir_Material;
    else if (op == kAlterarMaterial)
        save = &frmfontepolucatmsf::Alterar_Material;
    else if (op == kIncluirPolnt)
        save = &frmfontepolucatmsf::Incluir_Polnt;
    else if (op == kAlterarPolnt)
        save = &frmfontepolucatmsf::Alterar_Polnt;
    else if (op == kIncluirECP)
        save = &frmfontepolucatmsf::Incluir_ECP;
    else if (op == kAlterarECP)
        save = &frmfontepolucatmsf::Alterar_ECP;
    if (!save)
        return false;
    // Set before the save, so that a No found afterwards can only come from an alteration that was
    // written.
    ctx.gResposta = QVariant::fromValue(Answer::Yes);
    // A save refused or failed while the steps are not handed over writes nothing.
    if (task_.step && task_.source)
        (this->*save)();
    // True even when the save was refused or failed: it says that the operation belongs here, and
    // how it went is told by ctx.gResposta.
    return true;
}

}  // namespace air_sources
