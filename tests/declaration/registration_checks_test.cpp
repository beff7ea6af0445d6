/*
 * Checks the registration screen's validation of a declaration before it is saved, using a stored
 * sample that passes it. A table lists small changes to that sample, each with the message, icon
 * and focus its refusal must show. One test applies every entry to a freshly opened screen and
 * presses OK; the others call Consistir_Dados directly and read dataConsistent() and checked().
 * The last test holds the counterpart, values at the edge of the rules that must pass, so a limit
 * moved in the screen shows up in one list or the other.
 */
#include "registration_fixture.h"

#include <functional>

using declaration::frmQDXCadast;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::control;

namespace {

// One way to break the sample and the refusal it must cause. The sample breaks no other rule, so a
// single dialog is expected for each entry.
struct Case {
    // Used only in the failure trace. A number occurs twice where two inputs reach the same check,
    // as 12 does for "LO" and "RENOVAÇÃO".
    int check;
    // Receives the context as well as the screen, because some rules depend on the kind of request
    // or the activity code kept there and not in a box.
    std::function<void(frmQDXCadast*, core::Context&)> breakIt;
    const char* message;
    Icon icon;
    // Object name of the control that must have the focus after the refusal. It need not be the
    // box that was broken: check 16 spoils the built area and expects the land area. A member of
    // an indexed group carries its index, as in "chkSaznl(0)".
    const char* focus;  // empty: the focus stays where it was
};

// Leaves the sewage question without an answer. Qt ignores setChecked(false) on the checked button
// of an auto-exclusive group, so exclusivity is lifted for the change.
void noSewage(frmQDXCadast* f, core::Context&)
{
    control<QRadioButton>(f, "optEsgtoPublc")->setAutoExclusive(false);
    control<QRadioButton>(f, "optEsgtoPublc")->setChecked(false);
    // Restored so that the options exclude one another again while the check runs.
    control<QRadioButton>(f, "optEsgtoPublc")->setAutoExclusive(true);
}

const Icon stop = Icon::Critical;

// Each case breaks the sample declaration, which passes every check, in one way.
const Case cases[] = {
    {1, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtdRazaoSocil")->setText("   "); },
     "Preenchimento Obrigatório da Razão Social", stop, "txtdRazaoSocil"},
    {2, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtdLogrd")->setText(""); },
     "Preenchimento Obrigatório do Nome do Logradouro", stop, "txtdLogrd"},
    {3,
     [](frmQDXCadast* f, core::Context&) {
         // Number and complement are both emptied because either one satisfies the check. A lone
         // space counts as empty.
         control<QLineEdit>(f, "txtnlogrd")->setText(" ");
         control<QLineEdit>(f, "txtdlogrdcompm")->setText("");
     },
     "Preenchimento Obrigatório do Número do Logradouro ou do Complemento", stop, "txtnlogrd"},
    {4, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "txtccep")->setText("1305010"); },
     "Preenchimento Incorreto do CEP", stop, "txtccep"},
    {5, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "txtccep")->setText("01310100"); },
     "Preenchimento Incorreto do CEP para este Município", Icon::None, "txtccep"},
    {6,
     [](frmQDXCadast* f, core::Context&) {
         // A disabled group keeps its boxes from taking the focus, and this check must leave the
         // focus in one of them.
         control<QGroupBox>(f, "FraMunic")->setEnabled(true);
         control<QLineEdit>(f, "txtdmuncp")->setText("");
         control<QLineEdit>(f, "txtnmuncp")->setText("");
     },
     "Preenchimento Obrigatório do Município", stop, "txtdmuncp"},
    {7, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "txtntelfnemprs")->setText("12345"); },
     "Preenchimento Incorreto do Nº do Telefone", stop, "txtntelfnemprs"},
    {7, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "txtntelfnemprs")->setText(""); },
     "Preenchimento Incorreto do Nº do Telefone", stop, "txtntelfnemprs"},
    {8, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtndddemprs")->setText(""); },
     "Preenchimento Obrigatório do Nº de DDD", stop, "txtndddemprs"},
    {9, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "txtnfax")->setText("12345"); },
     "Preenchimento Incorreto do Nº do Fax", stop, "txtnfax"},
    {10, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtcCnpj")->setText("112.22.333/0001-81"); },
     "Preenchimento Incorreto do Código de CNPJ", stop, "txtcCnpj"},
    {11, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtcCnpj")->setText("11.222.333/0001-82"); },
     "Preenchimento Incorreto do Código de CNPJ", stop, "txtcCnpj"},
    {12,
     [](frmQDXCadast* f, core::Context& ctx) {
         // An empty CNPJ is accepted for "LP/LI", so the kind of request has to change too before
         // the check can refuse it.
         control<QLineEdit>(f, "txtcCnpj")->setText("");
         ctx.gObjeto = "LO";
     },
     "Preenchimento Obrigatório do Código de CNPJ", stop, "txtcCnpj"},
    {12,
     [](frmQDXCadast* f, core::Context& ctx) {
         control<QLineEdit>(f, "txtcCnpj")->setText(" ");
         ctx.gObjeto = "RENOVAÇÃO";
     },
     "Preenchimento Obrigatório do Código de CNPJ", stop, "txtcCnpj"},
    {13, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtdativd")->setText("  "); },
     "Preenchimento Obrigatório da Atividade Principal", stop, "txtdativd"},
    {14, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqareaterrn")->setText("0"); },
     "Preenchimento Obrigatório da Área do Terreno", stop, "txtqareaterrn"},
    {15, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqareaterrn")->setText("5.000,5"); },
     "Preenchimento Incorreto da Área do Terreno", stop, "txtqareaterrn"},
    {16, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqareaconst")->setText("2.500,5"); },
     "Preenchimento Incorreto da Área Construída", stop, "txtqareaterrn"},
    {17, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqareaarlivre")->setText("3.00,5"); },
     "Preenchimento Incorreto da Área Livre", stop, "txtqareaterrn"},
    {18, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqareaarlivre")->setText("5000,01"); },
     "Preenchimento Incorreto da Área Livre - Não pode ser maior que a Área do Terreno", stop, "txtqareaarlivre"},
    {19, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqareaequpm")->setText("1.000,5"); },
     "Preenchimento Incorreto da Área de Equipamentos", stop, "txtqareaterrn"},
    {20,
     [](frmQDXCadast* f, core::Context& ctx) {
         // The point in "1.000,5" is what makes the number wrong. The activity is set to a mining
         // code because check 21 refuses a mining area for other activities.
         control<QLineEdit>(f, "txtqarealavra")->setText("1.000,5");
         ctx.gCodAtividade = QStringLiteral("1000000");
     },
     "Preenchimento Incorreto da Área da Lavra", stop, "txtqareaterrn"},
    {21, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqarealavra")->setText("0"); },
     "Preenchimento Indevido da Área da Lavra Para Atividade Diferente de Minerária", stop, "txtqareaterrn"},
    {21,
     [](frmQDXCadast* f, core::Context& ctx) {
         // 1500000 is the first code past the mining activities: 1499999 passes with an area in
         // EdgesThatPass. The entry before this one shows that a typed "0" already counts as
         // filled in.
         control<QLineEdit>(f, "txtqarealavra")->setText("10");
         ctx.gCodAtividade = QStringLiteral("1500000");
     },
     "Preenchimento Indevido da Área da Lavra Para Atividade Diferente de Minerária", stop, "txtqareaterrn"},
    {22,
     [](frmQDXCadast* f, core::Context&) {
         // Empty and zero both count as no area, so one box gets each. The land area stays filled
         // in and does not satisfy the check.
         control<QLineEdit>(f, "txtqareaconst")->setText("");
         control<QLineEdit>(f, "txtqareaarlivre")->setText("0");
     },
     "Preenchimento Obrigatório de pelo menos uma das Áreas, além da Área do Terreno \r(Construída, Livre ou Lavra)",
     stop, "txtqareaconst"},
    {23,
     [](frmQDXCadast* f, core::Context&) {
         // With both times missing a message of its own appears; the next two entries empty one
         // time each and get the message for that one.
         control<platform::MaskedEdit>(f, "mskhInicProdc")->setText("");
         control<platform::MaskedEdit>(f, "mskhFimProdc")->setText("");
     },
     "Preenchimento Obrigatório dos Horários de Início e Término do Setor Produtivo", stop, "mskhInicProdc"},
    {24, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "mskhFimProdc")->setText(""); },
     "Preenchimento Obrigatório do Horário de Término do Setor Produtivo", stop, "mskhFimProdc"},
    {25, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "mskhInicProdc")->setText(""); },
     "Preenchimento Obrigatório do Horário de Início do Setor Produtivo", stop, "mskhInicProdc"},
    {26, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtnprodtmes")->setText(" "); },
     "Preenchimento Obrigatório da \rQtde. de Meses de Produção por Ano", stop, "txtnprodtmes"},
    {27, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtnprodtmes")->setText("13"); },
     "Preenchimento Incorreto da Quantidade de Meses Produtivos por Ano", stop, "txtnprodtmes"},
    {28, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtnprodtmes")->setText("0"); },
     "Preenchimento Obrigatório da Quantidade de Meses Produtivos por Ano", stop, "txtnprodtmes"},
    {29, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtnprodtdia")->setText(""); },
     "Preenchimento Obrigatório da \rQtde. de Dias de Produção por Mês", stop, "txtnprodtdia"},
    {30, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtnprodtdia")->setText("32"); },
     "Preenchimento Incorreto da Quantidade de Dias Produtivos por Mês", stop, "txtnprodtdia"},
    {31, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtnprodtdia")->setText("00"); },
     "Preenchimento Obrigatório da Quantidade de Dias Produtivos por Mês", stop, "txtnprodtdia"},
    {32, [](frmQDXCadast* f, core::Context&) { control<QCheckBox>(f, "chkSaznl", 1)->setChecked(false); },
     "Seleção Obrigatória da situação de sazonal", stop, "chkSaznl(0)"},
    {33, [](frmQDXCadast* f, core::Context&) { control<QCheckBox>(f, "chkSaznl", 0)->setChecked(true); },
     "Ao assinalar a opção de Período de Produção Sazonal, o preenchimento deste campo é obrigatório", stop,
     "txtProdcSznl"},
    {34, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqfuncnadmns")->setText(""); },
     "Preenchimento Obrigatório da \rQtde. de Funcionários do Setor Administrativo", stop, "txtqfuncnadmns"},
    {35, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqfuncnadmns")->setText("0"); },
     "Preenchimento Obrigatório da Quantidade de Funcionários do Setor Administrativo", stop, "txtqfuncnadmns"},
    {36, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqfuncnprodt")->setText(""); },
     "Preenchimento Obrigatório da \rQtde. de Funcionários do Setor Produtivo", stop, "txtqfuncnprodt"},
    {37, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqfuncnprodt")->setText("0"); },
     "Preenchimento Obrigatório da Quantidade de Funcionários do Setor Produtivo", stop, "txtqfuncnprodt"},
    {38, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtdrespn")->setText(" "); },
     "Preenchimento Obrigatório do Nome do Responsável", stop, "txtdrespn"},
    {39, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtnDDDResps")->setText(""); },
     "Preenchimento Obrigatório do Nº de DDD do Responsável", stop, "txtnDDDResps"},
    {40, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "txtntelfnResps")->setText("12345"); },
     "Preenchimento Incorreto do Nº do Telefone do Responsável", stop, "txtntelfnResps"},
    {41, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtdcontt")->setText(""); },
     "Preenchimento Obrigatório do Endereço do Responsável", stop, "txtdcontt"},
    {42, [](frmQDXCadast* f, core::Context&) { control<platform::MaskedEdit>(f, "txtnTelfnContt")->setText(""); },
     "Preenchimento Incorreto do Nº do Fax do Contato", stop, "txtnTelfnContt"},
    {43, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtnDDDContt")->setText(""); },
     "Preenchimento Obrigatório do Nº de DDD do Contato", stop, "txtnDDDContt"},
    {44, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "Txtqutmn")->setText("7189999"); },
     "Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000", stop, "Txtqutmn"},
    {45, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "Txtqutme")->setText("850001"); },
     "Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000", stop, "Txtqutme"},
    {46, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "Txtqutmn")->setText(""); },
     "Preenchimento Obrigatório da posição geográfica UTM-N", Icon::Exclamation, "Txtqutmn"},
    {47, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "Txtqutme")->setText(""); },
     "Preenchimento Obrigatório da posição geográfica UTM-E", Icon::Exclamation, "Txtqutme"},
    {48, [](frmQDXCadast* f, core::Context&) { control<QLineEdit>(f, "txtqalttd")->setText(""); },
     "Preenchimento Obrigatório da Altitude", Icon::Exclamation, "txtqalttd"},
    {49, [](frmQDXCadast* f, core::Context&) { control<QComboBox>(f, "cmbIFuso")->setCurrentIndex(-1); },
     "Preenchimento Obrigatório do Fuso Geográfico", Icon::Exclamation, "cmbIFuso"},
    {50,
     [](frmQDXCadast* f, core::Context&) {
         // The combo box must be enabled to take the focus the check gives it; index -1 leaves it
         // with nothing chosen.
         control<QComboBox>(f, "cmbDDatum")->setEnabled(true);
         control<QComboBox>(f, "cmbDDatum")->setCurrentIndex(-1);
     },
     "Preenchimento Incompleto dos campos de Posições Geográficas", Icon::Exclamation, "cmbDDatum"},
    {51, noSewage,
     "Se a região não é atendida por rede pública coletora de esgotos, selecione a forma de disposição utilizada", stop,
     ""},
    {52,
     [](frmQDXCadast* f, core::Context&) {
         control<QComboBox>(f, "cboOutraDisps")
             ->setCurrentIndex(control<QComboBox>(f, "cboOutraDisps")->findText("Outros"));
         // Choosing an entry from code does not emit activated, the signal Qt keeps for a user's
         // choice, so the handler is called here to make the screen react to "Outros".
         f->cboOutraDisps_Click();
     },
     "Preenchimento Obrigatório do Complemento de Outros", Icon::None, "txtcomplemento"},
    {53,
     [](frmQDXCadast* f, core::Context&) {
         // The group is shown first, as a hidden box cannot hold the focus expected below. The
         // points between thousands cause the refusal: 1500000,00 passes.
         control<QGroupBox>(f, "Frame1")->show();
         control<QLineEdit>(f, "txtvcusto")->setText("1.500.000,00");
     },
     "Preenchimento Incorreto do Custo do Empreendimento", stop, "txtvcusto"},
    {54,
     [](frmQDXCadast* f, core::Context&) {
         control<QGroupBox>(f, "Frame1")->show();
         control<QLineEdit>(f, "txtvcusto")->setText("");
     },
     "Preenchimento Obrigatório do Custo do Empreendimento", stop, "txtvcusto"},
};

TEST_F(RegistrationTest, TheSampleDeclarationPassesEveryCheck)
{
    openExisting();
    auto* f = open();
    ASSERT_TRUE(f);
    f->Consistir_Dados();
    EXPECT_TRUE(f->dataConsistent());
    // checked() gives the CNPJ as its fourteen digits, without the points, slash and dash.
    EXPECT_EQ(f->checked().gCNPJ, "11222333000181");
    EXPECT_EQ(f->checked().gHoraInicioProducao, "07:00");
    EXPECT_EQ(f->checked().gHoraFimProducao, "17:00");
    EXPECT_EQ(store.ctx.gRazaoSocial, "INDÚSTRIA EXEMPLO LTDA");
    EXPECT_EQ(store.ctx.gNMUNCP, 258);
}

TEST_F(RegistrationTest, EachCheckStopsTheSaveWithItsMessageAndFocus)
{
    const testing_support::DeclarationKey key = openExisting();
    int next = key.code.nseqnc;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "check " << c.check << ": " << c.message);
        // Each entry gets a declaration with the next sequence number and a new screen, so no
        // broken value reaches the following entry.
        openExisting({key.code.nmuncp, ++next});
        auto* f = open();
        ASSERT_TRUE(f);
        // No entry expects the focus on the e-mail box. Starting there means a check that fails to
        // move the focus cannot pass by chance.
        control<QLineEdit>(f, "txtdemail")->setFocus();
        c.breakIt(f, store.ctx);
        // Runs after the change and before the click, because click() does nothing on a disabled
        // button and the expected message would never come.
        f->Verificar_Alteracao();
        // Read only now, since the change itself may move the focus; an entry with an empty focus
        // is compared with this widget.
        QWidget* before = testing_support::focused();
        // Has to be queued before the click, because the refusal is shown and answered while
        // click() is still running.
        store.dialogs.expect(QString::fromUtf8(c.message), Answer::Ok, Buttons::Ok, c.icon, QStringLiteral("QDX"));
        control<QPushButton>(f, "cmkOk")->click();
        store.dialogs.verifyDone();
        EXPECT_FALSE(f->dataConsistent());
        const QString wanted = QString::fromLatin1(c.focus);
        QWidget* now = testing_support::focused();
        if (wanted.isEmpty())
            EXPECT_EQ(now, before);
        else
            EXPECT_EQ(now ? now->objectName().toStdString() : "none", wanted.toStdString());
        EXPECT_EQ(host.currentScreen(), f);  // nothing written, the screen stays
    }
}

TEST_F(RegistrationTest, ARefusedActivityIsEmptiedAndARefusedCnpjIsNoneForTheWriters)
{
    openExisting();
    auto* f = open();
    control<QLineEdit>(f, "txtdativd")->setText("   ");
    store.dialogs.expect("Preenchimento Obrigatório da Atividade Principal");
    f->Consistir_Dados();
    EXPECT_EQ(control<QLineEdit>(f, "txtdativd")->text(), "");

    // The last two digits of a CNPJ are check digits, modulo 11. For 112223330001 the weighted sum
    // is 102, remainder 3, giving 8; with that 8 appended it is 120, remainder 10, giving 1. So 81
    // is right and 82 is refused. The activity is still empty from the step above, yet only the
    // CNPJ message is expected: checking stops at the first failure, and the CNPJ comes before the
    // activity.
    control<QLineEdit>(f, "txtcCnpj")->setText("11.222.333/0001-82");
    store.dialogs.expect("Preenchimento Incorreto do Código de CNPJ");
    f->Consistir_Dados();
    // A refused CNPJ is handed on as the text "null", not as an empty string or the digits typed.
    EXPECT_EQ(f->checked().gCNPJ, "null");
}

TEST_F(RegistrationTest, EdgesThatPass)
{
    openExisting();
    auto* f = open();
    // The lambdas capture f by reference, so they act on the screen the loop has just opened.
    // Captured by value they would change the one opened above.
    const std::function<void()> passing[] = {
        [&] { control<QLineEdit>(f, "txtnlogrd")->setText(""); },  // the complement suffices
        [&] {
            // Six digits are enough for both numbers; the five of "12345" are refused by checks 7
            // and 9.
            control<platform::MaskedEdit>(f, "txtnfax")->setText("123456");
            control<platform::MaskedEdit>(f, "txtntelfnemprs")->setText("123456");
        },
        [&] {
            // Telephone and area code may be missing together. Either one alone is refused, by
            // check 7 or check 8.
            control<QLineEdit>(f, "txtndddemprs")->setText("");
            control<platform::MaskedEdit>(f, "txtntelfnemprs")->setText("");
        },
        [&] { control<QLineEdit>(f, "txtcCnpj")->setText(""); },  // not obliged for "LP/LI"
        [&] { control<QLineEdit>(f, "txtqareaarlivre")->setText("5000"); },  // equal to the land
        [&] {
            // An equipment area alone also satisfies check 22, although its message does not name
            // it.
            control<QLineEdit>(f, "txtqareaconst")->setText("");
            control<QLineEdit>(f, "txtqareaarlivre")->setText("");
            control<QLineEdit>(f, "txtqareaequpm")->setText("1");
        },
        [&] {
            // The highest mining code, with a decimal comma in the area.
            store.ctx.gCodAtividade = QStringLiteral("1499999");
            control<QLineEdit>(f, "txtqarealavra")->setText("2,5");
        },
        [&] {
            // The upper limits themselves pass; 13 months and 32 days are refused.
            control<QLineEdit>(f, "txtnprodtmes")->setText("12");
            control<QLineEdit>(f, "txtnprodtdia")->setText("31");
        },
        [&] {
            // The UTM limits are inclusive: 7190000 passes and 7189999 does not, 850000 passes and
            // 850001 does not. This round pairs the lowest north with the highest east, and the
            // next one the reverse, so two rounds cover all four limits.
            control<QLineEdit>(f, "Txtqutmn")->setText("7190000");
            control<QLineEdit>(f, "Txtqutme")->setText("850000");
        },
        [&] {
            control<QLineEdit>(f, "Txtqutmn")->setText("7850000");
            control<QLineEdit>(f, "Txtqutme")->setText("50000");
        },
        [&] {
            control<QGroupBox>(f, "Frame1")->show();
            control<QLineEdit>(f, "txtvcusto")->setText("1500000,00");
        },
    };
    for (int i = 0; i < int(std::size(passing)); ++i) {
        // Round i uses sequence number 1234561 + i, so the eleven rounds run from 1234561 to
        // 1234571 and none sees what another changed.
        openExisting({258, 1234561 + i});
        f = open();
        passing[i]();
        // No dialog is queued here, since these values must pass without a message.
        f->Consistir_Dados();
        EXPECT_TRUE(f->dataConsistent()) << "case " << i;
    }
}

}  // namespace
