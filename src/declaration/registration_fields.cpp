// What the registration's fields accept, check and do as the user moves
// between them; nothing here writes the store.
#include "declaration/frmQDXCadast.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/text_boxes.h"
#include "core/text_cleanup.h"
#include "declaration/frmPesqs.h"
#include "declaration/registration_store.h"
#include "platform/masked_edit.h"
#include "platform/events.h"
#include "platform/number_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace declaration {

namespace rules = registration_rules;
using platform::Buttons;

namespace {

constexpr qint16 kBackspace = 8;
const QChar kNoBreakSpace(0x00A0);

// Fourteen digits at most. A box still showing its punctuation counts
// its digits only.
void cnpjLength(QLineEdit* box, qint16& KeyAscii)
{
    // Runs before the key reaches the box, so more than 13 means that 14 are already there: the
    // 14th character is accepted and the 15th is refused by setting the key to 0. Backspace is let
    // through, or a full box could not be corrected.
    if (KeyAscii != kBackspace && core::trimBlanks(core::semLiterais(box)).size() > 13)
        KeyAscii = 0;
}

// A decimal box read with the regional comma; a text that is no number is a type mismatch.
double regionalValue(const QString& text)
{
    // The dereference below relies on typeMismatch() not returning.
    const auto value = platform::parseRegional(text);
    if (!value)
        core::typeMismatch();
    return *value;
}

}  // namespace

// Ties the fields to their rules. A rule holds three handlers: on entry, a check that answers
// whether the field may be left, and on leaving; {} stands for none. The lambdas below build these
// handlers per box. It uses the control pointers that buildControls() sets, cmdCancelar included,
// so it must run after that method.
void frmQDXCadast::wireFields()
{
    // In layout(), txtcomplemento has no binding and txtcCnpj is bound as typed, so their key
    // filters are set here.
    core::typing(txtcomplemento, core::Typing::Text);
    core::typing(txtcCnpj, core::Typing::Code,
                 [this](qint16& k) { core::handled(ctx, [&] { cnpjLength(txtcCnpj, k); }); });

    const auto changeCheck = [this] { Verificar_Alteracao(); };
    const auto upperCaseThenCheck = [this](QLineEdit* box) {
        // The returned handler copies the box pointer, because it runs long after this function
        // has ended. The change check comes second, so that it sees the upper-case text.
        return [this, box] {
            Converter_Maiusculo(box);
            Verificar_Alteracao();
        };
    };
    const auto clearPlaceholder = [](QLineEdit* box) {
        return [box] {
            // A company just created holds a no-break space as its name and street.
            if (box->text().contains(kNoBreakSpace))
                box->clear();
        };
    };
    const auto relayTelephoneThenCheck = [this](platform::MaskedEdit* box) {
        return [this, box] {
            box->setText(rules::telephoneLayout(box->clipText()));
            Verificar_Alteracao();
        };
    };
    // Sends the focus on to the next field of the block, unless the user
    // clicked where it must go.
    const auto sendOn = [this](QWidget* next) {
        // A null next means that the field has no fixed successor, as for the two fax numbers.
        if (next && !fields().leavingByClick())
            next->setFocus();
    };
    const auto areaCodeCheck = [this, sendOn](QLineEdit* box, rules::AreaCode which, QWidget* telephone) {
        return [this, box, which, telephone, sendOn](QWidget*) {
            // An empty area code is accepted without a check and sends the focus on to the
            // telephone; a filled one has to pass its rule.
            if (box->text().isEmpty()) {
                sendOn(telephone);
                return true;
            }
            return passes(rules::areaCodeCheck(which, box->text()));
        };
    };
    const auto telephoneCheck = [this, sendOn](platform::MaskedEdit* box, bool fax, QWidget* next) {
        return [this, box, fax, next, sendOn](QWidget*) {
            // The rule gets the characters without the mask's punctuation. On a refusal the box
            // keeps its text as typed and the focus is not sent on.
            if (!passes(rules::telephoneCheck(box->clipText(), fax)))
                return false;
            box->setText(rules::telephoneLayout(box->clipText()));
            sendOn(next);
            return true;
        };
    };
    const auto hourCheck = [this](platform::MaskedEdit* box, bool end) {
        // The rule receives the hour both as shown and without punctuation; end tells the closing
        // hour from the opening one.
        return [this, box, end](QWidget*) { return passes(rules::hourCheck(box->text(), box->clipText(), end)); };
    };
    const auto limitCheck = [this](QLineEdit* box, rules::Limit which) {
        return [this, box, which](QWidget*) {
            // An empty box passes at once, which keeps empty text away from regionalValue() and
            // its type mismatch.
            return box->text().isEmpty() || passes(rules::limitCheck(which, regionalValue(box->text())));
        };
    };
    const auto staffCheck = [this](QLineEdit* box, bool productive) {
        return [this, box, productive](QWidget*) {
            // The company name goes along because the staff rule takes it into account, just as
            // the postal code below is held to its length once a name is typed.
            return passes(rules::staffCheck(productive, box->text(), txtdRazaoSocil->text()));
        };
    };
    auto& f = fields();

    f.rule(txtdRazaoSocil, {clearPlaceholder(txtdRazaoSocil), {}, upperCaseThenCheck(txtdRazaoSocil)});
    f.rule(txtdLogrd, {clearPlaceholder(txtdLogrd), {}, upperCaseThenCheck(txtdLogrd)});
    f.onLeave(txtnlogrd, changeCheck);
    f.onLeave(txtdlogrdcompm, upperCaseThenCheck(txtdlogrdcompm));
    f.onLeave(txtdbairr, upperCaseThenCheck(txtdbairr));
    f.onLeave(txtccep, [this] {
        // A postal code is complete once a company name is typed.
        if (!core::trimBlanks(txtdRazaoSocil->text()).isEmpty() && txtccep->clipText().size() != 8) {
            // The early return also skips the change check for a refused postal code.
            refuse(core::CheckFailure{QStringLiteral("txtccep"), QStringLiteral("Preenchimento Incorreto do CEP")});
            return;
        }
        Verificar_Alteracao();
    });
    // A disabled box cannot take the focus, so the jump depends on the area code being enabled.
    f.onLeave(txtdmuncp, [this, sendOn] {
        if (txtndddemprs->isEnabled())
            sendOn(txtndddemprs);
    });
    f.rule(txtndddemprs, {{}, areaCodeCheck(txtndddemprs, rules::AreaCode::Empresa, txtntelfnemprs), changeCheck});
    f.rule(txtntelfnemprs, {{}, telephoneCheck(txtntelfnemprs, false, txtnfax), relayTelephoneThenCheck(txtntelfnemprs)});
    // The e-mail follows the fax, as on the screen.
    f.rule(txtnfax, {{}, telephoneCheck(txtnfax, true, nullptr), relayTelephoneThenCheck(txtnfax)});
    // On leaving, the order matters: clean the text, punctuate it, then look for changes.
    f.rule(txtcCnpj, {[this] { core::Analisar_Mascara(txtcCnpj); }, {}, [this] {
                          QString text = txtcCnpj->text();
                          // The emptiness test below reads the box after this cleaning, not the
                          // text as it was typed.
                          txtcCnpj->setText(core::Retirar_Espacos(text));
                          // An empty box stays empty: its punctuation alone would read as a wrong CNPJ.
                          if (!txtcCnpj->text().isEmpty())
                              core::Formatar_Mascara(txtcCnpj);
                          Verificar_Alteracao();
                      }});
    f.onLeave(txtdemail, changeCheck);
    f.onLeave(txtdativd, changeCheck);
    const QPair<QLineEdit*, rules::Limit> decimals[] = {
        {txtqareaterrn, rules::Limit::TerrenoArea},     {txtqareaconst, rules::Limit::ConstruidaArea},
        {txtqareaarlivre, rules::Limit::LivreArea},     {txtqareaequpm, rules::Limit::EquipamentoArea},
        {txtqarealavra, rules::Limit::LavraArea},       {txtvcusto, rules::Limit::Custo},
    };
    // These are the same six boxes that have decimals in layout(). A new decimal field needs an
    // entry here to have its limit checked.
    for (const auto& decimal : decimals) {
        QLineEdit* const box = decimal.first;
        const rules::Limit limit = decimal.second;
        f.rule(box, {{}, limitCheck(box, limit), changeCheck});
    }
    f.rule(txtqfuncnprodt, {{}, staffCheck(txtqfuncnprodt, true), changeCheck});
    f.rule(txtqfuncnadmns, {{}, staffCheck(txtqfuncnadmns, false), changeCheck});
    f.rule(mskhInicProdc, {{}, hourCheck(mskhInicProdc, false), changeCheck});
    f.rule(mskhFimProdc, {{}, hourCheck(mskhFimProdc, true), changeCheck});
    f.onLeave(txtdrespn, upperCaseThenCheck(txtdrespn));
    f.rule(txtnDDDResps, {{}, areaCodeCheck(txtnDDDResps, rules::AreaCode::Responsavel, txtntelfnResps), changeCheck});
    f.rule(txtntelfnResps, {{}, telephoneCheck(txtntelfnResps, false, txtdcontt), relayTelephoneThenCheck(txtntelfnResps)});
    f.onLeave(txtdcontt, upperCaseThenCheck(txtdcontt));
    f.rule(txtnDDDContt, {{}, areaCodeCheck(txtnDDDContt, rules::AreaCode::Contato, txtnTelfnContt), changeCheck});
    // Checked as a fax, which is what its caption in layout() says, despite the field's name.
    f.rule(txtnTelfnContt, {{}, telephoneCheck(txtnTelfnContt, true, nullptr), relayTelephoneThenCheck(txtnTelfnContt)});
    // These fields have no check of their own: leaving them just looks for changes. The element
    // type is spelled out because the controls are of different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{txtnprodtmes, txtnprodtdia, txtProdcSznl, txtdemailcontt,
                                                      Txtqutme, Txtqutmn, txtqalttd, txtcomplemento, chkSaznl[0],
                                                      chkSaznl[1], cmbDDatum, cmbIFuso, cboOutraDisps, optEsgtoPublc,
                                                      optEsgtoOutro, cmdCancelar})
        f.onLeave(w, changeCheck);
    f.onEnter(cboOutraDisps, [this] { cboOutraDisps_GotFocus(); });

    // The municipality is chosen in the picker, never typed.
    platform::onKeyDown(txtdmuncp, [this](QKeyEvent* key) {
        // Tab and Shift+Tab are left to the normal handling so that the focus can move; other keys
        // are consumed once handled.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        core::handled(ctx, [&] { txtdmuncp_KeyDown(key->key(), key->modifiers()); });
        return true;
    });
    platform::onEvent(txtdmuncp, {QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}, [this](QEvent*) {
        // Disabling the frame locks the municipality, so the mouse must not open the picker then.
        if (!FraMunic->isEnabled())
            return false;
        core::handled(ctx, [&] { txtdmuncp_Click(); });
        return true;
    });
    platform::onEvent(txtqfuncnadmns, {QEvent::MouseButtonPress}, [this](QEvent*) {
        core::handled(ctx, [&] { Verificar_Alteracao(); });
        // Returning false lets the press go on to the box, which still places the cursor.
        return false;
    });
}

void frmQDXCadast::Converter_Maiusculo(QLineEdit* ctl)
{
    if (!core::trimBlanks(ctl->text()).isEmpty())
        ctl->setText(ctl->text().toUpper());
}

void frmQDXCadast::txtdmuncp_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Name and code are cleared together, so that no code stays behind an empty name.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        txtdmuncp->clear();
        txtnmuncp->clear();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return;
    // A modifier held alone opens nothing; the modifier key just pressed counts as held.
    Qt::KeyboardModifiers held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Shift)
        held |= Qt::ShiftModifier;
    else if (key == Qt::Key_Control)
        held |= Qt::ControlModifier;
    else if (key == Qt::Key_Alt)
        held |= Qt::AltModifier;
    // Compares the whole set: Shift+A leaves just Shift and stops here too, while Ctrl+Shift
    // matches none of the three and opens the picker.
    if (held == Qt::ShiftModifier || held == Qt::ControlModifier || held == Qt::AltModifier)
        return;
    txtdmuncp_Click();
}

void frmQDXCadast::txtdmuncp_Click()
{
    {
        // The picker is handed the name box and the code box; the choice is read back from the
        // latter. The inner braces destroy the picker before the postal code is looked at.
        frmPesqs picker(ctx, txtdmuncp, txtnmuncp, kCarregandoMuncp);
        picker.showModal();
    }
    const QString cep = txtccep->text();
    // Must come before the next assignment, which overwrites the temporary code that this test
    // looks for.
    if (ctx.gNMUNCP == core::kTemporaryCode.nmuncp)
        nMuncpInicial = core::kTemporaryCode.nmuncp;
    ctx.gNMUNCP = qint32(rules::leadingNumber(txtnmuncp->text()));
    qint32 nregnl = 0;
    // An empty result means that the postal code fits the municipality. Otherwise the user is told
    // and sent to the postal code, but the municipality just chosen stays in force.
    if (!consscep(cep, ctx.gNMUNCP, nregnl).isEmpty()) {
        inform(QStringLiteral("Preenchimento Incorreto do CEP para este Município"), platform::Icon::None, QString());
        txtccep->setFocus();
    }
}

// Returns an empty string on success and a message on failure; nregnl is written on success only,
// so callers must test the string before using it.
QString frmQDXCadast::consscep(const QString& cep, qint32 nmuncp, qint32& nregnl)
{
    const auto office = registration_store::postalOffice(ctx.db(), nmuncp, rules::postalPatterns(cep));
    if (!office)
        return QStringLiteral("Cep Inválido");
    nregnl = *office;
    return QString();
}

}  // namespace declaration
