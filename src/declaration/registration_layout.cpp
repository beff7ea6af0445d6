// The registration screen's controls at the places they were drawn at.
#include "declaration/frmQDXCadast.h"

#include "core/command_frame.h"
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

namespace declaration {

namespace form = platform::form;

namespace {

constexpr int kBoxHeight = 285;
constexpr int kLabelHeight = 195;
constexpr int kComboHeight = 315;
// The rows of areas and positions: a caption 165 twips over its box would
// touch it, so it stands 30 higher.
constexpr int kRowCaptionTop = 195;

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength = 0)
{
    return form::textBox(parent, name, left, top, width, kBoxHeight, maxLength);
}

platform::MaskedEdit* maskedBox(QWidget* parent, const char* name, const char* mask, int left, int top, int width)
{
    return form::maskedBox(parent, name, QLatin1String(mask), left, top, width, kBoxHeight);
}

// Eight digits or, for a mobile, nine.
platform::MaskedEdit* telephoneBox(QWidget* parent, const char* name, int left, int top, int width)
{
    platform::MaskedEdit* box = form::maskedBox(parent, name, telephone_rules::kMask, left, top, width, kBoxHeight);
    box->setEditMask(telephone_rules::kMask, telephone_rules::kNineDigitMask);
    return box;
}

QLabel* caption(QWidget* parent, const char* name, const char* text, int left, int top, int width)
{
    return form::label(parent, name, QString::fromUtf8(text), left, top, width, kLabelHeight);
}

QComboBox* combo(QWidget* parent, const char* name, int left, int top, int width, const QStringList& items)
{
    auto* c = form::make<QComboBox>(parent, name, left, top, width, kComboHeight);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    return form::make<QCheckBox>(parent, name, left, top, width, 255, text);
}

QRadioButton* option(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    return form::make<QRadioButton>(parent, name, left, top, 615, 255, text);
}

QGroupBox* frame(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height)
{
    QGroupBox* f = form::frame(parent, name, QString::fromUtf8(text), left, top, width, height);
    form::captionStyle(f, QColor(0x00, 0x00, 0x80));
    return f;
}

QLineEdit* hidden(QWidget* parent, const char* name)
{
    QLineEdit* t = textBox(parent, name, 0, 0, 600);
    t->hide();
    return t;
}

}  // namespace

void frmQDXCadast::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    fraIdentificacao = frame(this, "fraIdentificacao", "Identificação", 60, 0, 11595, 1860);
    QWidget* f = fraIdentificacao;
    caption(f, "lblRazaoSocial", "Razão Social", 120, 225, 1500);
    txtdRazaoSocil = textBox(f, "txtdRazaoSocil", 120, 420, 6255, 70);
    caption(f, "lblLogradouro", "Logradouro", 120, 750, 1500);
    txtdLogrd = textBox(f, "txtdLogrd", 120, 945, 4275, 45);
    caption(f, "lblNumero", "Número", 4515, 750, 735);
    txtnlogrd = textBox(f, "txtnlogrd", 4515, 945, 735, 5);
    caption(f, "lblComplemento", "Complemento", 5370, 750, 1755);
    txtdlogrdcompm = textBox(f, "txtdlogrdcompm", 5370, 945, 1755, 17);
    caption(f, "lblBairro", "Bairro", 7245, 750, 1755);
    txtdbairr = textBox(f, "txtdbairr", 7245, 945, 1755, 17);
    caption(f, "lblCep", "CEP", 9120, 750, 1095);
    txtccep = maskedBox(f, "txtccep", "#####-###", 9120, 945, 1095);
    // A frame without border or caption: disabling it locks the municipality.
    FraMunic = new QGroupBox(f);
    FraMunic->setObjectName(QStringLiteral("FraMunic"));
    FraMunic->setFlat(true);
    FraMunic->setStyleSheet(QStringLiteral("QGroupBox#FraMunic { border: none; }"));
    form::place(FraMunic, 120, 1470, 4275, 315);
    // The caption stays outside the lock, so it reads the same either way.
    caption(f, "lblMunicipio", "Município", 120, 1275, 1500);
    txtdmuncp = textBox(FraMunic, "txtdmuncp", 0, 0, 4275);
    txtdmuncp->setReadOnly(true);
    caption(f, "lblTelefone", "Tel.", 4515, 1275, 900);
    txtndddemprs = textBox(f, "txtndddemprs", 4515, 1470, 420, 2);
    txtntelfnemprs = telephoneBox(f, "txtntelfnemprs", 4995, 1470, 1095);
    caption(f, "lblFax", "Fax", 6210, 1275, 1095);
    txtnfax = telephoneBox(f, "txtnfax", 6210, 1470, 1095);
    caption(f, "lblCnpj", "CNPJ", 6495, 225, 900);
    txtcCnpj = textBox(f, "txtcCnpj", 6495, 420, 2115, 14);
    txtcCnpj->setProperty("Tag", QStringLiteral("@@.@@@.@@@/@@@@-@@"));
    caption(f, "lblEmail", "E-mail", 7425, 1275, 900);
    txtdemail = textBox(f, "txtdemail", 7425, 1470, 4050, 50);
    chkMEEPP = checkBox(f, "chkMEEPP", QStringLiteral("ME/EPP"), 8775, 435, 1000);

    fraAtividade = frame(this, "fraAtividade", "Atividade", 60, 1890, 7215, 660);
    caption(fraAtividade, "lblPrincipal", "Principal", 120, 300, 780);
    txtdativd = textBox(fraAtividade, "txtdativd", 900, 255, 5235);
    txtdativd->setReadOnly(true);
    caption(fraAtividade, "lblW", "W", 6255, 300, 210);
    txtnw = textBox(fraAtividade, "txtnw", 6480, 255, 615);
    // The factor comes with the activity: shown, never typed.
    txtnw->setReadOnly(true);
    // Its caption is the letter alone.
    txtnw->setAccessibleDescription(QStringLiteral("Fator W da atividade"));

    fraLocalizacao = frame(this, "fraLocalizacao", "Localização Hidrográfica", 7335, 1890, 4320, 660);
    fraBacia = form::frame(fraLocalizacao, "fraBacia", QStringLiteral("Bacia"), 90, 165, 2040, 465);
    txtdBacia = textBox(fraBacia, "txtdBacia", 75, 180, 1890);
    fraUGRHI = form::frame(fraLocalizacao, "fraUGRHI", QStringLiteral("UGRHI"), 2190, 165, 2040, 465);
    txtdUGRHI = textBox(fraUGRHI, "txtdUGRHI", 75, 180, 1890);
    for (QLineEdit* t : {txtdBacia, txtdUGRHI}) {
        t->setReadOnly(true);
        t->setEnabled(false);
    }

    fraArea = frame(this, "fraArea", "Área", 60, 2580, 11595, 720);
    caption(fraArea, "lblTerreno", "Terreno (m²)", 120, kRowCaptionTop, 1500);
    txtqareaterrn = textBox(fraArea, "txtqareaterrn", 120, 390, 1500, 11);
    caption(fraArea, "lblConstruida", "Construída (m²)", 1740, kRowCaptionTop, 1500);
    txtqareaconst = textBox(fraArea, "txtqareaconst", 1740, 390, 1500, 11);
    caption(fraArea, "lblArLivre", "Atividade ao Ar Livre (m²)", 3360, kRowCaptionTop, 2400);
    txtqareaarlivre = textBox(fraArea, "txtqareaarlivre", 3360, 390, 1500, 11);
    caption(fraArea, "lblEquipamentos", "Equipamentos (m²)", 5880, kRowCaptionTop, 1800);
    txtqareaequpm = textBox(fraArea, "txtqareaequpm", 5880, 390, 1500, 11);
    caption(fraArea, "lblLavra", "Lavra (ha)", 7800, kRowCaptionTop, 1500);
    txtqarealavra = textBox(fraArea, "txtqarealavra", 7800, 390, 1500, 11);

    fraPosicoes = frame(this, "fraPosicoes", "Posições Geográficas", 60, 3330, 5745, 720);
    caption(fraPosicoes, "lblDatum", "Datum", 120, kRowCaptionTop, 1455);
    cmbDDatum = combo(fraPosicoes, "cmbDDatum", 120, 390, 1455,
                      {QStringLiteral("Córrego Alegre"), QStringLiteral("SAD69"), QStringLiteral("WGS84")});
    caption(fraPosicoes, "lblFuso", "Fuso", 1665, kRowCaptionTop, 735);
    cmbIFuso = combo(fraPosicoes, "cmbIFuso", 1665, 390, 735, {QStringLiteral("22"), QStringLiteral("23")});
    caption(fraPosicoes, "lblUtmN", "UTM-N (m)", 2490, kRowCaptionTop, 1050);
    Txtqutmn = textBox(fraPosicoes, "Txtqutmn", 2490, 390, 1050, 7);
    caption(fraPosicoes, "lblUtmE", "UTM-E (m)", 3630, kRowCaptionTop, 975);
    Txtqutme = textBox(fraPosicoes, "Txtqutme", 3630, 390, 975, 6);
    caption(fraPosicoes, "lblAltitude", "Altitude (m)", 4695, kRowCaptionTop, 1020);
    txtqalttd = textBox(fraPosicoes, "txtqalttd", 4695, 390, 930, 4);

    fraFuncionarios = frame(this, "fraFuncionarios", "Número de Funcionários / Setor", 5865, 3330, 3180, 720);
    caption(fraFuncionarios, "lblProdutivo", "Produtivo", 120, 225, 1365);
    txtqfuncnprodt = textBox(fraFuncionarios, "txtqfuncnprodt", 120, 390, 1365, 9);
    caption(fraFuncionarios, "lblAdministrativo", "Administrativo", 1605, 225, 1455);
    txtqfuncnadmns = textBox(fraFuncionarios, "txtqfuncnadmns", 1605, 390, 1365, 9);

    fraHorario = frame(this, "fraHorario", "Horário do Setor Produtivo", 9105, 3330, 2550, 720);
    caption(fraHorario, "lblInicio", "Início", 120, 225, 900);
    mskhInicProdc = maskedBox(fraHorario, "mskhInicProdc", "##:##", 120, 390, 900);
    caption(fraHorario, "lblFim", "Fim", 1140, 225, 900);
    mskhFimProdc = maskedBox(fraHorario, "mskhFimProdc", "##:##", 1140, 390, 900);

    fraMeses = frame(this, "fraMeses", "Meses Prod. / Ano", 60, 4080, 1875, 660);
    caption(fraMeses, "lblMeses", "Qtde. Meses", 120, 300, 1050);
    txtnprodtmes = textBox(fraMeses, "txtnprodtmes", 1170, 255, 585, 2);
    fraDias = frame(this, "fraDias", "Dias Prod. / Mês", 1995, 4080, 1875, 660);
    caption(fraDias, "lblDias", "Qtde. Dias", 120, 300, 1050);
    txtnprodtdia = textBox(fraDias, "txtnprodtdia", 1170, 255, 585, 2);
    fraPeriodo = frame(this, "fraPeriodo", "Período de Produção", 3930, 4080, 7725, 660);
    caption(fraPeriodo, "lblSazonal", "Sazonal", 120, 300, 700);
    chkSaznl << checkBox(fraPeriodo, "chkSaznl(0)", QStringLiteral("Sim"), 840, 270, 600)
             << checkBox(fraPeriodo, "chkSaznl(1)", QStringLiteral("Não"), 1530, 270, 660);
    caption(fraPeriodo, "lblPeriodo", "Período", 2220, 300, 700);
    txtProdcSznl = textBox(fraPeriodo, "txtProdcSznl", 2940, 255, 4665, 50);

    fraNome = frame(this, "fraNome", "Nome", 60, 4770, 11595, 1050);
    caption(fraNome, "lblResponsavel", "Responsável", 120, 315, 1155);
    txtdrespn = textBox(fraNome, "txtdrespn", 1290, 270, 3105, 30);
    caption(fraNome, "lblTelefoneResponsavel", "Telefone", 4515, 315, 870);
    txtnDDDResps = textBox(fraNome, "txtnDDDResps", 5400, 270, 420, 2);
    txtntelfnResps = telephoneBox(fraNome, "txtntelfnResps", 5880, 270, 1095);
    caption(fraNome, "lblEndereco", "Endereço", 7095, 315, 870);
    txtdcontt = textBox(fraNome, "txtdcontt", 7980, 270, 3495, 70);
    caption(fraNome, "lblFaxContato", "Fax", 4515, 690, 870);
    txtnDDDContt = textBox(fraNome, "txtnDDDContt", 5400, 645, 420, 2);
    txtnTelfnContt = telephoneBox(fraNome, "txtnTelfnContt", 5880, 645, 1095);
    caption(fraNome, "lblEmailContato", "E-mail", 7095, 690, 870);
    txtdemailcontt = textBox(fraNome, "txtdemailcontt", 7980, 645, 3495, 50);

    Frame1 = frame(this, "Frame1", "Sistema Tratamento/Disposição", 60, 5850, 3255, 1080);
    caption(Frame1, "lblCusto", "Custo do Empreendimento", 120, 300, 2900);
    txtvcusto = textBox(Frame1, "txtvcusto", 120, 525, 1950, 13);

    fraEsgotos = frame(this, "fraEsgotos", "Disposição dos Esgotos Sanitários", 3375, 5850, 8280, 1080);
    caption(fraEsgotos, "lblRedePublica", "Rede Pública de Coleta", 120, 300, 2100);
    optEsgtoPublc = option(fraEsgotos, "optEsgtoPublc", QStringLiteral("sim"), 2250, 270);
    optEsgtoOutro = option(fraEsgotos, "optEsgtoOutro", QStringLiteral("não"), 2925, 270);
    form::spreadOptions({optEsgtoPublc, optEsgtoOutro}, fraEsgotos->width() - 8);
    caption(fraEsgotos, "lblOutros", "Outros (especificar)", 120, 690, 2100);
    cboOutraDisps = combo(fraEsgotos, "cboOutraDisps", 2250, 645, 3300, {});
    cboOutraDisps->setEditable(true);
    cboOutraDisps->setInsertPolicy(QComboBox::NoInsert);
    cboOutraDisps->setCompleter(nullptr);
    txtcomplemento = textBox(fraEsgotos, "txtcomplemento", 5560, 645, 1800, 15);
    txtcomplemento->hide();
    tmpDisps = hidden(fraEsgotos, "tmpDisps");

    // On the screen itself, in the bottom right corner; the way on is the
    // close command of the other edit screens.
    core::buildCommandFrame(
        *this, {.first = {8775, 7095, 900, 345},
                .step = 960,
                .commands = {{&cmkOk, "cmkOk", QStringLiteral("&Ok"), [this] { cmkOk_Click(); }},
                             {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"),
                              [this] { cmdCancelar_Click(); }},
                             {&cmdfechar, "cmdfechar", QStringLiteral("Continua&r"), [this] { cmdfechar_Click(); }}}});
    commands_ = core::EditCommands(cmkOk, cmdCancelar, cmdfechar);
    commands_.changed(false);

    txtnmuncp = hidden(this, "txtnmuncp");
    txtnseqnc = hidden(this, "txtnseqnc");
    txtnBacia = hidden(this, "txtnBacia");
    txtnUGRHI = hidden(this, "txtnUGRHI");
    txtcibge = hidden(this, "txtcibge");

    timerFAlterou = new QTimer(this);
    timerFAlterou->setObjectName(QStringLiteral("timerFAlterou"));
    timerFAlterou->setInterval(500);

    // The order in which the fields are filled in.
    const QList<QWidget*> order = {
        txtdRazaoSocil, txtcCnpj,       chkMEEPP,       txtdLogrd,      txtnlogrd,      txtdlogrdcompm,
        txtdbairr,      txtccep,        txtdmuncp,      txtndddemprs,   txtntelfnemprs, txtnfax,
        txtdemail,      txtdativd,      txtnw,          txtqareaterrn,  txtqareaconst,  txtqareaarlivre,
        txtqareaequpm,  txtqarealavra,  cmbDDatum,      cmbIFuso,       Txtqutmn,       Txtqutme,
        txtqalttd,      txtqfuncnprodt, txtqfuncnadmns, mskhInicProdc,  mskhFimProdc,   txtnprodtmes,
        txtnprodtdia,   chkSaznl[0],    chkSaznl[1],    txtProdcSznl,   txtdrespn,      txtnDDDResps,
        txtntelfnResps, txtdcontt,      txtnDDDContt,   txtnTelfnContt, txtdemailcontt, txtvcusto,
        optEsgtoPublc,  optEsgtoOutro,  cboOutraDisps,  txtcomplemento, cmkOk,          cmdCancelar,
        cmdfechar,
    };
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    form::fitCaptions(this);
    nameSplitFields();
}

void frmQDXCadast::nameSplitFields()
{
    // One caption stands over a number's area code and the number itself.
    const struct {
        QLineEdit* areaCode;
        QLineEdit* number;
        const char* caption;
    } numbers[] = {{txtndddemprs, txtntelfnemprs, "Tel."},
                   {txtnDDDResps, txtntelfnResps, "Telefone"},
                   {txtnDDDContt, txtnTelfnContt, "Fax"}};
    for (const auto& n : numbers) {
        n.areaCode->setAccessibleName(QString::fromUtf8(n.caption) + QStringLiteral(", DDD"));
        n.number->setAccessibleName(QString::fromUtf8(n.caption) + QStringLiteral(", número"));
    }
    // The frames' titles are the boxes' only captions.
    txtdBacia->setAccessibleName(QStringLiteral("Bacia hidrográfica"));
    txtdUGRHI->setAccessibleName(QStringLiteral("Unidade de gerenciamento (UGRHI)"));
}

}  // namespace declaration
