// The registration screen's controls at the places they were drawn at,
// each field declared once: its box, caption, column, tab place and
// decimals in one row.
#include "declaration/frmQDXCadast.h"

#include "core/command_frame.h"
#include "core/field_layout.h"
#include "core/text_boxes.h"
#include "core/tables/declaration.h"
#include "core/tables/reference.h"
#include "declaration/telephone_rules.h"
#include "platform/form.h"
#include "platform/masked_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace core::tables;

namespace declaration {

namespace form = platform::form;

namespace {

using Layout = core::FieldLayout<frmQDXCadast, registration_rules::Boxes>;
using Row = Layout::Row;
using B = registration_rules::Boxes;
using core::Binding;
using core::Control;
// Typing filter for short codes and counts, such as area codes, altitude, staff, months and days.
constexpr auto kCode = core::Typing::Code;
// Typing filter of the two UTM boxes, which hold at most 7 and 6 characters.
constexpr auto kDigits = core::Typing::Digits;
// For boxes whose keys are not filtered through their row: txtcCnpj gets its filter in
// wireFields(), and the others bound this way are disabled or hidden.
constexpr auto kAsTyped = core::Typing::AsTyped;

// The rows of areas and positions: a caption 165 twips over its box would
// touch it, so it stands 30 higher.
constexpr int kRowCaptionTop = 195;

// Places are measured from the parent's corner, or from the screen's when parent is null. The
// outer frames fill the width in bands: each band starts at 60 and ends at 11655, with 60 between
// neighbours and 30 between bands. For example, 60 + 7215 = 7275, and the next frame starts at
// 7335. Widening one frame therefore means narrowing or moving its neighbours.
Row frame(const char* name, const char* title, core::Twips at, const char* parent = nullptr)
{
    return Row(Control::Frame, name, at).text(title).in(parent);
}

// Takes left, top and width; the height comes from the layout's own .box value. The rows that
// leave maxLength out are read-only or hidden boxes, which the user does not type in. A null
// parent puts the box on the screen itself, as the hidden fields do.
Row box(const char* name, core::Twips at, const char* parent, int maxLength = 0)
{
    return Row(Control::Text, name, at).in(parent).maxLength(maxLength);
}

// The mask fixes how many digits fit: "#####-###" shows nine characters but holds eight digits,
// the number that wireFields() asks of a postal code. A change of mask has to be matched by the
// rule that reads the box.
Row masked(const char* name, const char* mask, core::Twips at, const char* parent)
{
    return Row(Control::Masked, name, at).in(parent).mask(QLatin1String(mask));
}

// Eight digits or, for a mobile, nine.
Row telephone(const char* name, core::Twips at, const char* parent)
{
    // Gives the box both lengths of number; wireFields() lays the digits out again through the
    // telephone rules after the check and on leaving. The four telephone and fax numbers share
    // this helper, so a change here reaches all of them.
    return Row(Control::Masked, name, at).in(parent).mask(telephone_rules::kMask, telephone_rules::kNineDigitMask);
}

// The items stand in the order in which they are shown. An empty list is allowed: cboOutraDisps
// starts that way. For cmbIFuso the same values are given again to .choice(), so the two lists
// have to be changed together.
Row list(const char* name, core::Twips at, const char* parent, const QStringList& items)
{
    return Row(Control::List, name, at).in(parent).items(items);
}

// The name may carry an index, as in "chkSaznl(0)". Such rows go into an array member through
// keepIn() instead of keep(), and wireFields() then addresses them as chkSaznl[0] and chkSaznl[1].
Row check(const char* name, const char* text, core::Twips at, const char* parent)
{
    return Row(Control::Check, name, at).in(parent).text(text);
}

// The two options of the sewage question share one frame and are spread over its width in
// buildControls(), so the places given in their rows are not their last word.
Row option(const char* name, const char* text, core::Twips at, const char* parent)
{
    return Row(Control::Option, name, at).in(parent).text(text);
}

}  // namespace

// Describes the visible controls as data that buildControls() turns into widgets. In a row, bind()
// names the column and, where a rule reads the field, its member in Boxes; keep() names the
// screen's pointer that receives the control. A field without a binding can still count as a
// change through compared(), and one that is merely shown is left out through notCompared().
// Frames are named as parents by string, which the compiler does not check: a misspelt name shows
// up only at run time. Each frame stands above the rows that name it.
const core::FieldLayout<frmQDXCadast, registration_rules::Boxes>& frmQDXCadast::layout()
{
    using S = frmQDXCadast;
    // Built once, on the first call, and shared by all screens of this class, so the rows hold
    // pointers to members and never to widgets. The first values are heights. A caption of 195
    // above a box starts 195 higher: 225 for a box at 420. A caption beside a box of 285 starts
    // (285 - 195) / 2 = 45 lower, as with 300 against 255. The tab numbers, not the order of the
    // rows, say how the user moves: txtcCnpj stands after the fax but has 20, right after the
    // company name. Steps of ten leave room for a new field.
    static const Layout rows{
        {.box = 285, .caption = 195, .list = 315, .check = 255},
        QColor(0x00, 0x00, 0x80),
        {
            frame("fraIdentificacao", "Identificação", {60, 0, 11595, 1860}).keep(&S::fraIdentificacao),
            box("txtdRazaoSocil", {120, 420, 6255}, "fraIdentificacao", 70)
                .caption("lblRazaoSocial", "Razão Social", {120, 225, 1500})
                .bind(Binding::WholeText, EMPRS::DRAZAOSOCIL, &B::txtdRazaoSocil)
                .tab(10)
                .keep(&S::txtdRazaoSocil),
            box("txtdLogrd", {120, 945, 4275}, "fraIdentificacao", 45)
                .caption("lblLogradouro", "Logradouro", {120, 750, 1500})
                .bind(Binding::WholeText, EMPRS::DLOGRD, &B::txtdLogrd)
                .tab(40)
                .keep(&S::txtdLogrd),
            box("txtnlogrd", {4515, 945, 735}, "fraIdentificacao", 5)
                .caption("lblNumero", "Número", {4515, 750, 735})
                .bind(Binding::WholeText, EMPRS::NLOGRD, &B::txtnlogrd, kCode)
                .tab(50)
                .keep(&S::txtnlogrd),
            box("txtdlogrdcompm", {5370, 945, 1755}, "fraIdentificacao", 17)
                .caption("lblComplemento", "Complemento", {5370, 750, 1755})
                .bind(Binding::WholeText, EMPRS::DLOGRDCOMPM, &B::txtdlogrdcompm)
                .tab(60)
                .keep(&S::txtdlogrdcompm),
            box("txtdbairr", {7245, 945, 1755}, "fraIdentificacao", 17)
                .caption("lblBairro", "Bairro", {7245, 750, 1755})
                .bind(Binding::WholeText, EMPRS::DBAIRR, &B::txtdbairr)
                .tab(70)
                .keep(&S::txtdbairr),
            masked("txtccep", "#####-###", {9120, 945, 1095}, "fraIdentificacao")
                .caption("lblCep", "CEP", {9120, 750, 1095})
                .bind(Binding::Digits, EMPRS::CCEP, &B::txtccepDigits)
                .tab(80)
                .keep(&S::txtccep),
            // A frame without border or caption: disabling it locks the municipality.
            Row(Control::FlatFrame, "FraMunic", {120, 1470, 4275, 315}).in("fraIdentificacao").keep(&S::FraMunic),
            // The caption stays outside the lock, so it reads the same either way.
            box("txtdmuncp", {0, 0, 4275}, "FraMunic")
                .caption("lblMunicipio", "Município", {120, 1275, 1500}, "fraIdentificacao")
                .readOnly()
                .bind(Binding::Text, MUNCP::DMUNCP, &B::txtdmuncp)
                .notCompared()
                .tab(90)
                .keep(&S::txtdmuncp),
            // One caption stands over a number's area code and the number itself.
            box("txtndddemprs", {4515, 1470, 420}, "fraIdentificacao", 2)
                .caption("lblTelefone", "Tel.", {4515, 1275, 900})
                .named("Tel., DDD")
                .bind(Binding::Typed, EMPRS::NDDD, &B::txtndddemprs, kCode)
                .tab(100)
                .keep(&S::txtndddemprs),
            telephone("txtntelfnemprs", {4995, 1470, 1095}, "fraIdentificacao")
                .named("Tel., número")
                .bind(Binding::Digits, EMPRS::NTELFN, &B::txtntelfnemprsDigits)
                .tab(110)
                .keep(&S::txtntelfnemprs),
            telephone("txtnfax", {6210, 1470, 1095}, "fraIdentificacao")
                .caption("lblFax", "Fax", {6210, 1275, 1095})
                .bind(Binding::Digits, EMPRS::NTELEX, &B::txtnfaxDigits)
                .tab(120)
                .keep(&S::txtnfax),
            box("txtcCnpj", {6495, 420, 2115}, "fraIdentificacao", 14)
                .caption("lblCnpj", "CNPJ", {6495, 225, 900})
                .bind(Binding::Typed, EMPRS::CCGC, &B::txtcCnpj, kAsTyped)
                .tab(20)
                .keep(&S::txtcCnpj),
            box("txtdemail", {7425, 1470, 4050}, "fraIdentificacao", 50)
                .caption("lblEmail", "E-mail", {7425, 1275, 900})
                .bind(Binding::WholeText, EMPRS::DEMAIL, &B::txtdemail)
                .tab(130)
                .keep(&S::txtdemail),
            // The answer is the request screen's: shown, no change of the user's.
            check("chkMEEPP", "ME/EPP", {8775, 435, 1000}, "fraIdentificacao")
                .bind(Binding::YesNo, EMPRSQUEST::SMICROEPP)
                .notCompared()
                .tab(30)
                .keep(&S::chkMEEPP),

            frame("fraAtividade", "Atividade", {60, 1890, 7215, 660}).keep(&S::fraAtividade),
            box("txtdativd", {900, 255, 5235}, "fraAtividade")
                .caption("lblPrincipal", "Principal", {120, 300, 780})
                .readOnly()
                .bind(Binding::Text, EMPRS::DATIVD, &B::txtdativd)
                .tab(140)
                .keep(&S::txtdativd),
            // The factor comes with the activity: shown, never typed. Its
            // caption is the letter alone.
            box("txtnw", {6480, 255, 615}, "fraAtividade")
                .caption("lblW", "W", {6255, 300, 210})
                .readOnly()
                .described("Fator W da atividade")
                .bind(Binding::Text, core::named(QStringLiteral("FATORW")))
                .notCompared()
                .tab(150)
                .keep(&S::txtnw),

            frame("fraLocalizacao", "Localização Hidrográfica", {7335, 1890, 4320, 660}).keep(&S::fraLocalizacao),
            // The frames' titles are the boxes' only captions.
            frame("fraBacia", "Bacia", {90, 165, 2040, 465}, "fraLocalizacao").plain().keep(&S::fraBacia),
            box("txtdBacia", {75, 180, 1890}, "fraBacia")
                .readOnly()
                .disabled()
                .named("Bacia hidrográfica")
                .bind(Binding::Typed, BACIA::DBACIA, nullptr, kAsTyped)
                .notCompared()
                .keep(&S::txtdBacia),
            frame("fraUGRHI", "UGRHI", {2190, 165, 2040, 465}, "fraLocalizacao").plain().keep(&S::fraUGRHI),
            box("txtdUGRHI", {75, 180, 1890}, "fraUGRHI")
                .readOnly()
                .disabled()
                .named("Unidade de gerenciamento (UGRHI)")
                .bind(Binding::Typed, UGRHI::DUGRHI, nullptr, kAsTyped)
                .notCompared()
                .keep(&S::txtdUGRHI),

            frame("fraArea", "Área", {60, 2580, 11595, 720}).keep(&S::fraArea),
            box("txtqareaterrn", {120, 390, 1500}, "fraArea", 11)
                .caption("lblTerreno", "Terreno", {120, kRowCaptionTop, 1500})
                .unit("m²")
                .bind(Binding::Text, EMPRSINVNT::QAREATERRN, &B::txtqareaterrn)
                .decimals(2)
                .tab(160)
                .keep(&S::txtqareaterrn),
            box("txtqareaconst", {1740, 390, 1500}, "fraArea", 11)
                .caption("lblConstruida", "Construída", {1740, kRowCaptionTop, 1500})
                .unit("m²")
                .bind(Binding::Text, EMPRSINVNT::QAREACONST, &B::txtqareaconst)
                .decimals(2)
                .tab(170)
                .keep(&S::txtqareaconst),
            box("txtqareaarlivre", {3360, 390, 1500}, "fraArea", 11)
                .caption("lblArLivre", "Atividade ao Ar Livre", {3360, kRowCaptionTop, 2400})
                .unit("m²")
                .bind(Binding::Text, EMPRSINVNT::QAREAARLIVRE, &B::txtqareaarlivre)
                .decimals(2)
                .tab(180)
                .keep(&S::txtqareaarlivre),
            box("txtqareaequpm", {5880, 390, 1500}, "fraArea", 11)
                .caption("lblEquipamentos", "Equipamentos", {5880, kRowCaptionTop, 1800})
                .unit("m²")
                .bind(Binding::Text, EMPRSINVNT::QAREAEQUPMNOVO, &B::txtqareaequpm)
                .decimals(2)
                .tab(190)
                .keep(&S::txtqareaequpm),
            box("txtqarealavra", {7800, 390, 1500}, "fraArea", 11)
                .caption("lblLavra", "Lavra", {7800, kRowCaptionTop, 1500})
                .unit("ha")
                .bind(Binding::Text, EMPRSINVNT::QAREALAVRA, &B::txtqarealavra)
                .decimals(2)
                .tab(200)
                .keep(&S::txtqarealavra),

            frame("fraPosicoes", "Posições Geográficas", {60, 3330, 5745, 720}).keep(&S::fraPosicoes),
            // The datum loads through its own rule and is compared as it stands.
            list("cmbDDatum", {120, 390, 1455}, "fraPosicoes",
                 {QStringLiteral("Córrego Alegre"), QStringLiteral("SAD69"), QStringLiteral("WGS84")})
                .caption("lblDatum", "Datum", {120, kRowCaptionTop, 1455})
                .compared()
                .tab(210)
                .keep(&S::cmbDDatum),
            list("cmbIFuso", {1665, 390, 735}, "fraPosicoes", {QStringLiteral("22"), QStringLiteral("23")})
                .caption("lblFuso", "Fuso", {1665, kRowCaptionTop, 735})
                .choice(EMPRS::IFUSO, {QStringLiteral("22"), QStringLiteral("23")}, &B::cmbIFuso)
                .tab(220)
                .keep(&S::cmbIFuso),
            box("Txtqutmn", {2490, 390, 1050}, "fraPosicoes", 7)
                .caption("lblUtmN", "UTM-N", {2490, kRowCaptionTop, 1050})
                .unit("m")
                .bind(Binding::Typed, EMPRS::QUTMN, &B::Txtqutmn, kDigits)
                .tab(230)
                .keep(&S::Txtqutmn),
            box("Txtqutme", {3630, 390, 975}, "fraPosicoes", 6)
                .caption("lblUtmE", "UTM-E", {3630, kRowCaptionTop, 975})
                .unit("m")
                .bind(Binding::Typed, EMPRS::QUTME, &B::Txtqutme, kDigits)
                .tab(240)
                .keep(&S::Txtqutme),
            box("txtqalttd", {4695, 390, 930}, "fraPosicoes", 4)
                .caption("lblAltitude", "Altitude", {4695, kRowCaptionTop, 1020})
                .unit("m")
                .bind(Binding::Typed, EMPRS::QALTTD, &B::txtqalttd, kCode)
                .tab(250)
                .keep(&S::txtqalttd),

            frame("fraFuncionarios", "Número de Funcionários / Setor", {5865, 3330, 3180, 720})
                .keep(&S::fraFuncionarios),
            box("txtqfuncnprodt", {120, 390, 1365}, "fraFuncionarios", 9)
                .caption("lblProdutivo", "Produtivo", {120, 225, 1365})
                .bind(Binding::Typed, EMPRSINVNT::QFUNCNPRODT, &B::txtqfuncnprodt, kCode)
                .tab(260)
                .keep(&S::txtqfuncnprodt),
            box("txtqfuncnadmns", {1605, 390, 1365}, "fraFuncionarios", 9)
                .caption("lblAdministrativo", "Administrativo", {1605, 225, 1455})
                .bind(Binding::Typed, EMPRSINVNT::QFUNCNADMNS, &B::txtqfuncnadmns, kCode)
                .tab(270)
                .keep(&S::txtqfuncnadmns),

            // The checks read the hours as shown.
            frame("fraHorario", "Horário do Setor Produtivo", {9105, 3330, 2550, 720}).keep(&S::fraHorario),
            masked("mskhInicProdc", "##:##", {120, 390, 900}, "fraHorario")
                .caption("lblInicio", "Início", {120, 225, 900})
                .bind(Binding::Digits, EMPRSINVNT::HINICIPRODT)
                .tab(280)
                .keep(&S::mskhInicProdc),
            masked("mskhFimProdc", "##:##", {1140, 390, 900}, "fraHorario")
                .caption("lblFim", "Fim", {1140, 225, 900})
                .bind(Binding::Digits, EMPRSINVNT::HTERMNPRODT)
                .tab(290)
                .keep(&S::mskhFimProdc),

            frame("fraMeses", "Meses Prod. / Ano", {60, 4080, 1875, 660}).keep(&S::fraMeses),
            box("txtnprodtmes", {1170, 255, 585}, "fraMeses", 2)
                .caption("lblMeses", "Qtde. Meses", {120, 300, 1050})
                .bind(Binding::Typed, EMPRSINVNT::NPRODTMES, &B::txtnprodtmes, kCode)
                .tab(300)
                .keep(&S::txtnprodtmes),
            frame("fraDias", "Dias Prod. / Mês", {1995, 4080, 1875, 660}).keep(&S::fraDias),
            box("txtnprodtdia", {1170, 255, 585}, "fraDias", 2)
                .caption("lblDias", "Qtde. Dias", {120, 300, 1050})
                .bind(Binding::Typed, EMPRSINVNT::NPRODTDIA, &B::txtnprodtdia, kCode)
                .tab(310)
                .keep(&S::txtnprodtdia),
            frame("fraPeriodo", "Período de Produção", {3930, 4080, 7725, 660}).keep(&S::fraPeriodo),
            check("chkSaznl(0)", "Sim", {840, 270, 600}, "fraPeriodo")
                .caption("lblSazonal", "Sazonal", {120, 300, 700})
                .tab(320)
                .keepIn(&S::chkSaznl),
            // Neither, one or the other: the checks take each box's own tick.
            check("chkSaznl(1)", "Não", {1530, 270, 660}, "fraPeriodo")
                .noOf("chkSaznl(0)", kSeasonal)
                .tab(330)
                .keepIn(&S::chkSaznl),
            box("txtProdcSznl", {2940, 255, 4665}, "fraPeriodo", 50)
                .caption("lblPeriodo", "Período", {2220, 300, 700})
                .bind(Binding::WholeText, EMPRSINVNT::DPRODCSAZNL, &B::txtProdcSznl)
                .tab(340)
                .keep(&S::txtProdcSznl),

            frame("fraNome", "Nome", {60, 4770, 11595, 1050}).keep(&S::fraNome),
            box("txtdrespn", {1290, 270, 3105}, "fraNome", 30)
                .caption("lblResponsavel", "Responsável", {120, 315, 1155})
                .bind(Binding::WholeText, EMPRSINVNT::DRESPN, &B::txtdrespn)
                .tab(350)
                .keep(&S::txtdrespn),
            box("txtnDDDResps", {5400, 270, 420}, "fraNome", 2)
                .caption("lblTelefoneResponsavel", "Telefone", {4515, 315, 870})
                .named("Telefone, DDD")
                .bind(Binding::Typed, EMPRSINVNT::NDDDRESPN, &B::txtnDDDResps, kCode)
                .tab(360)
                .keep(&S::txtnDDDResps),
            telephone("txtntelfnResps", {5880, 270, 1095}, "fraNome")
                .named("Telefone, número")
                .bind(Binding::Digits, EMPRSINVNT::NTELFNRESPN, &B::txtntelfnRespsDigits)
                .tab(370)
                .keep(&S::txtntelfnResps),
            box("txtdcontt", {7980, 270, 3495}, "fraNome", 70)
                .caption("lblEndereco", "Endereço", {7095, 315, 870})
                .bind(Binding::WholeText, EMPRSINVNT::DCONTT, &B::txtdcontt)
                .tab(380)
                .keep(&S::txtdcontt),
            box("txtnDDDContt", {5400, 645, 420}, "fraNome", 2)
                .caption("lblFaxContato", "Fax", {4515, 690, 870})
                .named("Fax, DDD")
                .bind(Binding::Typed, EMPRSINVNT::NDDDCONTT, &B::txtnDDDContt, kCode)
                .tab(390)
                .keep(&S::txtnDDDContt),
            telephone("txtnTelfnContt", {5880, 645, 1095}, "fraNome")
                .named("Fax, número")
                .bind(Binding::Digits, EMPRSINVNT::NTELFNCONTT, &B::txtnTelfnConttDigits)
                .tab(400)
                .keep(&S::txtnTelfnContt),
            box("txtdemailcontt", {7980, 645, 3495}, "fraNome", 50)
                .caption("lblEmailContato", "E-mail", {7095, 690, 870})
                .bind(Binding::WholeText, EMPRSINVNT::DEMAILCONTT, &B::txtdemailcontt)
                .tab(410)
                .keep(&S::txtdemailcontt),

            frame("Frame1", "Sistema Tratamento/Disposição", {60, 5850, 3255, 1080}).keep(&S::Frame1),
            box("txtvcusto", {120, 525, 1950}, "Frame1", 13)
                .caption("lblCusto", "Custo do Empreendimento", {120, 300, 2900})
                .bind(Binding::Text, EMPRSINVNT::VCUSTO, &B::txtvcusto)
                .decimals(2)
                .tab(420)
                .keep(&S::txtvcusto),

            // The sewage choice loads through its own rules and is compared as it stands.
            frame("fraEsgotos", "Disposição dos Esgotos Sanitários", {3375, 5850, 8280, 1080}).keep(&S::fraEsgotos),
            option("optEsgtoPublc", "sim", {2250, 270, 615}, "fraEsgotos")
                .caption("lblRedePublica", "Rede Pública de Coleta", {120, 300, 2100})
                .compared()
                .tab(430)
                .keep(&S::optEsgtoPublc),
            option("optEsgtoOutro", "não", {2925, 270, 615}, "fraEsgotos").compared().tab(440).keep(&S::optEsgtoOutro),
            list("cboOutraDisps", {2250, 645, 3300}, "fraEsgotos", {})
                .caption("lblOutros", "Outros (especificar)", {120, 690, 2100})
                .editable()
                .compared()
                .tab(450)
                .keep(&S::cboOutraDisps),
            box("txtcomplemento", {5560, 645, 1800}, "fraEsgotos", 15)
                .hidden()
                .compared()
                .tab(460)
                .keep(&S::txtcomplemento),
            box("tmpDisps", {0, 0, 600}, "fraEsgotos").hidden().keep(&S::tmpDisps),
        }};
    // The table outlives the call because it is static, so handing out a reference is valid for as
    // long as the program runs.
    return rows;
}

// Kept out of sight: the company code, the basin and UGRHI codes, the activity code.
const core::FieldLayout<frmQDXCadast, registration_rules::Boxes>& frmQDXCadast::hiddenLayout()
{
    using S = frmQDXCadast;
    // Text boxes used as storage: they take part in the binding like visible fields but have no
    // caption, no tab place and no parent frame. That is why one height is enough and no colour is
    // given. txtnmuncp is the code box that the municipality picker is handed and that
    // txtdmuncp_KeyDown() clears together with the name. Their common place at 0, 0 does no harm
    // while they stay hidden; a row that loses .hidden() would appear in the top left corner, over
    // the first frame.
    static const Layout rows{
        {.box = 285},
        std::nullopt,
        {
            box("txtnmuncp", {0, 0, 600}, nullptr)
                .hidden()
                .bind(Binding::Typed, EMPRSINVNT::NMUNCP, &B::txtnmuncp, kAsTyped)
                .keep(&S::txtnmuncp),
            box("txtnseqnc", {0, 0, 600}, nullptr)
                .hidden()
                .bind(Binding::Typed, EMPRSINVNT::NSEQNC, nullptr, kAsTyped)
                .keep(&S::txtnseqnc),
            box("txtnBacia", {0, 0, 600}, nullptr)
                .hidden()
                .bind(Binding::Text, EMPRS::NBACIA, &B::txtnBacia)
                .keep(&S::txtnBacia),
            box("txtnUGRHI", {0, 0, 600}, nullptr)
                .hidden()
                .bind(Binding::Text, EMPRS::NUGRHI, &B::txtnUGRHI)
                .keep(&S::txtnUGRHI),
            box("txtcibge", {0, 0, 600}, nullptr)
                .hidden()
                .bind(Binding::Text, EMPRS::CIBGE, &B::txtcibge)
                .notCompared()
                .keep(&S::txtcibge),
        }};
    return rows;
}

// Creates the controls and leaves the pointers that the rest of the class works with, so it has to
// run once, before wireFields() or anything else that touches a field. Its own steps depend on one
// another too: the layout comes first because the following lines use txtcCnpj and fraEsgotos, the
// buttons come before EditCommands and the tab order, and the captions are fitted when all of them
// exist.
void frmQDXCadast::buildControls()
{
    // In twips, like the rows: the outer frames end at 60 + 11595 = 11655, which leaves a margin
    // of 60 on the right. At 96 dots per inch, with 15 twips to a pixel, the screen measures 781
    // by 508 pixels.
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    // Decimals typed with the regional comma, held to their places as the
    // program sets them too; a refused cost keeps the focus.
    const auto decimal = [](frmQDXCadast& s, QLineEdit* box, qint16 places) {
        // The number of places comes from the row's decimals(), which is 2 for the five areas and
        // the cost. The keys follow the regional comma because regionalValue() later reads the
        // text in the same way.
        core::DecimalOptions options{
            .places = places, .keys = core::DecimalKeys::DecimalComma, .check = core::DecimalCheck::OnEveryChange};
        // The cost is recognised by its pointer, so this relies on txtvcusto being set by the time
        // the layout reaches its decimals. The screen arrives as a parameter because the shared
        // table knows no particular one.
        if (box == s.txtvcusto)
            options.after = [box](bool refused) {
                // Captures the box by value: this runs while the user types, when the enclosing
                // lambda has long returned.
                if (refused)
                    box->setFocus();
            };
        core::decimalEntry(s.ctx, box, options);
    };
    // Fills binder_ with the bindings and returns the controls that the tab order below is made
    // from.
    QList<QWidget*> order = layout().build(*this, binder_, decimal);
    // The mask travels with the box as a property, since the helpers called in wireFields() are
    // given the box and nothing else. It has 2 + 3 + 3 + 4 + 2 = 14 places, the same 14 as the
    // row's maximum length and cnpjLength(). Fourteen characters ABCDEFGHIJKLMN would stand as
    // AB.CDE.FGH/IJKL-MN, which makes 18 with the punctuation.
    txtcCnpj->setProperty("Tag", QStringLiteral("@@.@@@.@@@/@@@@-@@"));
    // Needs the frame at its final width, so it follows the build. Width() is in pixels here, not
    // in twips like the rows.
    form::spreadOptions({optEsgtoPublc, optEsgtoOutro}, fraEsgotos->width() - 8);

    // On the screen itself, in the bottom right corner; the way on is the
    // close command of the other edit screens.
    core::buildCommandFrame(
        *this, {.first = {8775, 7095, 900, 345},
                .step = 960,
                .commands = {{&cmkOk, "cmkOk", QStringLiteral("&Ok"), [this] { cmkOk_Click(); }},
                             {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"),
                              [this] { cmdCancelar_Click(); }},
                             {&cmdfechar, "cmdfechar", QStringLiteral("Continua&r"), [this] { cmdfechar_Click(); }}}});
    // Takes the button pointers by value, so it must follow buildCommandFrame(), which receives
    // their addresses and fills them in. With a step of 960 for buttons 900 wide, they start at
    // 8775, 9735 and 10695, and the last one ends at 11595.
    commands_ = core::EditCommands(cmkOk, cmdCancelar, cmdfechar);
    // The screen starts out as unchanged.
    commands_.changed(false);

    // Shares binder_ with the visible fields, so both sets are bound together. The returned list
    // is dropped on purpose: hidden boxes must not enter the tab order.
    hiddenLayout().build(*this, binder_);

    // A child of the screen, so Qt deletes it along with the screen. Here it is only prepared,
    // with an interval of half a second; this method neither starts it nor connects it.
    timerFAlterou = new QTimer(this);
    timerFAlterou->setObjectName(QStringLiteral("timerFAlterou"));
    timerFAlterou->setInterval(500);

    // The order in which the fields are filled in.
    order << cmkOk << cmdCancelar << cmdfechar;
    // Links neighbours in pairs, first to last, which is how Qt expects a chain to be built. It
    // starts at 1 because each step looks back at the control before it. The buttons were appended
    // just above, so they follow the last field.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Comes last, when the captions of the fields, frames and buttons are all in place.
    form::fitCaptions(this);
}

}  // namespace declaration
