// What the registration's fields accept, check and do as the user moves
// between them; nothing here writes the store.
#include "declaration/frmQDXCadast.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/text_cleanup.h"
#include "declaration/frmPesqs.h"
#include "declaration/registration_store.h"
#include "platform/masked_edit.h"
#include "platform/number_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace declaration {

namespace rules = registration_rules;
using platform::Buttons;

namespace {

constexpr qint16 kBackspace = 8;
constexpr qint16 kPoint = 46;
constexpr qint16 kComma = 44;
const QChar kNoBreakSpace(0x00A0);

// K3: the regional decimal comma, one separator at most.
void decimalKey(QLineEdit* box, qint16& KeyAscii)
{
    if (KeyAscii == kPoint)
        KeyAscii = kComma;
    if (KeyAscii == kComma && core::Contar_Separadores(box->text()) == 1) {
        KeyAscii = 0;
        return;
    }
    core::Somente_Numeros_Virgula(KeyAscii);
}

// K4: digits, fourteen at most. A box still showing its punctuation counts
// its digits only.
void cnpjKey(QLineEdit* box, qint16& KeyAscii)
{
    core::Somente_Numeros(KeyAscii);
    if (KeyAscii != kBackspace && core::trimBlanks(core::semLiterais(box)).size() > 13)
        KeyAscii = 0;
}

// K5: digits only.
void utmKey(qint16& KeyAscii)
{
    if (KeyAscii != kBackspace && !(KeyAscii >= '0' && KeyAscii <= '9'))
        KeyAscii = 0;
    core::Somente_Numeros_Virgula(KeyAscii);
}

// A decimal box read with the regional comma; a text that is no number is a type mismatch.
double regionalValue(const QString& text)
{
    const auto value = platform::parseRegional(text);
    if (!value)
        throw core::ProgramError(core::kErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
    return *value;
}

}  // namespace

void frmQDXCadast::wireFields()
{
    auto keys = [this](QWidget* box, core::KeyPress filter) {
        core::onKeyPress(box, [this, filter](qint16& KeyAscii) { core::handled(ctx, [&] { filter(KeyAscii); }); });
    };
    const core::KeyPress apostrophe = [](qint16& k) { core::Troca_Apostrofo(k); };
    const core::KeyPress digits = [](qint16& k) { core::Somente_Numeros(k); };
    for (QWidget* box : std::initializer_list<QWidget*>{txtdRazaoSocil, txtdLogrd, txtdlogrdcompm, txtdbairr,
                                                        txtdemail, txtdativd, txtProdcSznl, txtdrespn, txtdcontt,
                                                        txtdemailcontt, txtcomplemento})
        keys(box, apostrophe);
    for (QWidget* box : std::initializer_list<QWidget*>{txtnlogrd, txtndddemprs, txtqfuncnprodt, txtqfuncnadmns,
                                                        txtnprodtmes, txtnprodtdia, txtnDDDResps, txtnDDDContt,
                                                        txtqalttd})
        keys(box, digits);
    keys(txtcCnpj, [this](qint16& k) { cnpjKey(txtcCnpj, k); });
    keys(Txtqutme, utmKey);
    keys(Txtqutmn, utmKey);

    const auto L0 = [this] { Verificar_Alteracao(); };
    const auto L1 = [this](QLineEdit* box) { return [this, box] { Converter_Maiusculo(box); Verificar_Alteracao(); }; };
    const auto G1 = [](QLineEdit* box) {
        return [box] {
            // A company just created holds a no-break space as its name and street.
            if (box->text().contains(kNoBreakSpace))
                box->clear();
        };
    };
    const auto L3 = [this](platform::MaskedEdit* box) {
        return [this, box] {
            box->setText(rules::telephoneLayout(box->clipText()));
            Verificar_Alteracao();
        };
    };
    const auto V1 = [this](QLineEdit* box, rules::AreaCode which, QWidget* telephone) {
        return [this, box, which, telephone] {
            if (box->text().isEmpty()) {
                telephone->setFocus();
                return true;
            }
            return refuse(rules::areaCodeCheck(which, box->text()));
        };
    };
    const auto V2 = [this](platform::MaskedEdit* box, bool fax, QWidget* next) {
        return [this, box, fax, next] {
            if (!refuse(rules::telephoneCheck(box->clipText(), fax)))
                return false;
            box->setText(rules::telephoneLayout(box->clipText()));
            if (next)
                next->setFocus();
            return true;
        };
    };
    const auto V3 = [this](platform::MaskedEdit* box, bool end) {
        return [this, box, end] { return refuse(rules::hourCheck(box->text(), box->clipText(), end)); };
    };
    const auto V4 = [this](QLineEdit* box, rules::Limit which) {
        return [this, box, which] {
            return box->text().isEmpty() || refuse(rules::limitCheck(which, regionalValue(box->text())));
        };
    };
    const auto V5 = [this](QLineEdit* box, bool productive) {
        return [this, box, productive] {
            return refuse(rules::staffCheck(productive, box->text(), txtdRazaoSocil->text()));
        };
    };

    rule(txtdRazaoSocil, {G1(txtdRazaoSocil), {}, L1(txtdRazaoSocil)});
    rule(txtdLogrd, {G1(txtdLogrd), {}, L1(txtdLogrd)});
    rule(txtnlogrd, {{}, {}, L0});
    rule(txtdlogrdcompm, {{}, {}, L1(txtdlogrdcompm)});
    rule(txtdbairr, {{}, {}, L1(txtdbairr)});
    rule(txtccep, {{}, {}, [this] {
                       // A postal code is complete once a company name is typed.
                       if (!core::trimBlanks(txtdRazaoSocil->text()).isEmpty() && txtccep->clipText().size() != 8) {
                           ctx.dialogs->msgBox(QStringLiteral("Preenchimento Incorreto do CEP"), Buttons::Ok,
                                               platform::Icon::Critical, platform::kProgramTitle);
                           txtccep->setFocus();
                           return;
                       }
                       Verificar_Alteracao();
                   }});
    rule(txtdmuncp, {{}, {}, [this] {
                         if (txtndddemprs->isEnabled())
                             txtndddemprs->setFocus();
                     }});
    rule(txtndddemprs, {{}, V1(txtndddemprs, rules::AreaCode::Empresa, txtntelfnemprs), L0});
    rule(txtntelfnemprs, {{}, V2(txtntelfnemprs, false, txtnfax), L3(txtntelfnemprs)});
    rule(txtnfax, {{}, V2(txtnfax, true, txtcCnpj), L3(txtnfax)});
    rule(txtcCnpj, {[this] { core::Analisar_Mascara(txtcCnpj); }, {}, [this] {
                        QString text = txtcCnpj->text();
                        txtcCnpj->setText(core::Retirar_Espacos(text));
                        // An empty box stays empty: its punctuation alone would read as a wrong CNPJ.
                        if (!txtcCnpj->text().isEmpty())
                            core::Formatar_Mascara(txtcCnpj);
                        Verificar_Alteracao();
                    }});
    rule(txtdemail, {{}, {}, L0});
    rule(txtdativd, {{}, {}, L0});
    const QPair<QLineEdit*, rules::Limit> decimals[] = {
        {txtqareaterrn, rules::Limit::TerrenoArea},     {txtqareaconst, rules::Limit::ConstruidaArea},
        {txtqareaarlivre, rules::Limit::LivreArea},     {txtqareaequpm, rules::Limit::EquipamentoArea},
        {txtqarealavra, rules::Limit::LavraArea},       {txtvcusto, rules::Limit::Custo},
    };
    for (const auto& [box, limit] : decimals) {
        keys(box, [box](qint16& k) { decimalKey(box, k); });
        rule(box, {{}, V4(box, limit), L0});
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            core::handled(ctx, [&] {
                const QString text = box->text();
                const bool tooMany = text.contains(u',') && text.size() - text.indexOf(u',') - 1 > 2;
                core::Limitar_CasasDecimais(ctx, box, 2);
                if (tooMany && box == txtvcusto)
                    txtvcusto->setFocus();
            });
        });
    }
    rule(txtqfuncnprodt, {{}, V5(txtqfuncnprodt, true), L0});
    rule(txtqfuncnadmns, {{}, V5(txtqfuncnadmns, false), L0});
    rule(txtnprodtmes, {{}, {}, L0});
    rule(txtnprodtdia, {{}, {}, L0});
    rule(mskhInicProdc, {{}, V3(mskhInicProdc, false), L0});
    rule(mskhFimProdc, {{}, V3(mskhFimProdc, true), L0});
    rule(txtProdcSznl, {{}, {}, L0});
    rule(txtdrespn, {{}, {}, L1(txtdrespn)});
    rule(txtnDDDResps, {{}, V1(txtnDDDResps, rules::AreaCode::Responsavel, txtntelfnResps), L0});
    rule(txtntelfnResps, {{}, V2(txtntelfnResps, false, txtdcontt), L3(txtntelfnResps)});
    rule(txtdcontt, {{}, {}, L1(txtdcontt)});
    rule(txtnDDDContt, {{}, V1(txtnDDDContt, rules::AreaCode::Contato, txtnTelfnContt), L0});
    rule(txtnTelfnContt, {{}, V2(txtnTelfnContt, true, nullptr), L3(txtnTelfnContt)});
    for (QWidget* w : std::initializer_list<QWidget*>{txtdemailcontt, Txtqutme, Txtqutmn, txtqalttd, txtcomplemento,
                                                      chkSaznl[0], chkSaznl[1], cmbDDatum, cmbIFuso, cboOutraDisps,
                                                      optEsgtoPublc, optEsgtoOutro, cmdCancelar})
        rule(w, {{}, {}, L0});
}

bool frmQDXCadast::refuse(const std::optional<rules::Refusal>& refusal)
{
    if (!refusal)
        return true;
    ctx.dialogs->msgBox(refusal->message, Buttons::Ok, refusal->icon, platform::kProgramTitle);
    return false;
}

void frmQDXCadast::Converter_Maiusculo(QLineEdit* ctl)
{
    if (!core::trimBlanks(ctl->text()).isEmpty())
        ctl->setText(ctl->text().toUpper());
}

void frmQDXCadast::txtdmuncp_KeyDown(int key, Qt::KeyboardModifiers shift)
{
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
    if (held == Qt::ShiftModifier || held == Qt::ControlModifier || held == Qt::AltModifier)
        return;
    txtdmuncp_Click();
}

void frmQDXCadast::txtdmuncp_Click()
{
    ctx.gPesquisa = QStringLiteral("Carregando MUNCP");
    {
        frmPesqs picker(ctx, txtdmuncp, txtnmuncp);
        picker.showModal();
    }
    const QString cep = txtccep->text();
    if (ctx.gNMUNCP == registration_store::kTemporary.nmuncp)
        nMuncpInicial = 100;
    ctx.gNMUNCP = qint32(rules::leadingNumber(txtnmuncp->text()));
    qint32 nregnl = 0;
    if (!consscep(cep, ctx.gNMUNCP, nregnl).isEmpty()) {
        ctx.dialogs->msgBox(QStringLiteral("Preenchimento Incorreto do CEP para este Município"), Buttons::Ok,
                            platform::Icon::None);
        txtccep->setFocus();
    }
}

QString frmQDXCadast::consscep(const QString& cep, qint32 nmuncp, qint32& nregnl)
{
    const auto office = registration_store::postalOffice(ctx.db(), nmuncp, rules::postalPatterns(cep));
    if (!office)
        return QStringLiteral("Cep Inválido");
    nregnl = *office;
    return QString();
}

}  // namespace declaration
