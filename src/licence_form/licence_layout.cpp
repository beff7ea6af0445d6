/*
 * Holds the whole form as constant data: fixed texts, rules, squares, date blanks and the places
 * of stored values. Small constexpr functions each build one kind of item, the arrays group the
 * items by band of the form, and kBlocks gives the arrays their page and their order. The drawing
 * code walks that list through layoutBlocks, adds the origin of the page and tests each item's
 * condition. Positions are in millimetres, x to the right and y downwards, and page 2 counts
 * afresh from its own origin. Bands share their coordinates by agreement only, so moving a square
 * or a field means moving the mark or value that belongs to it in another array.
 */
#include "licence_form/licence_layout.h"

namespace licence_form {

namespace {

// Each font is size, bold, italic. On page 1 the captions of the fields are set in f8i and the
// values under them in f9bi, which tells the filled-in text from the printed form.
constexpr ItemFont f8i{8, false, true};
constexpr ItemFont f8bi{8, true, true};
constexpr ItemFont f9i{9, false, true};
constexpr ItemFont f9bi{9, true, true};
constexpr ItemFont f10{10, false, false};
constexpr ItemFont f10i{10, false, true};
constexpr ItemFont f10bi{10, true, true};
constexpr ItemFont f12b{12, true, false};
constexpr ItemFont f16b{16, true, false};
// Fills the font place of items without text; drawBlock sets no font for them.
constexpr ItemFont kNoFont{};

// The item refers to the text and does not own it, so the text must last as long as the layout, as
// string literals do. No width is given: drawBlock sets a text smaller when it would run past the
// right border.
constexpr LayoutItem T(double x, double y, ItemFont font, const char* text, When when = When::Always)
{
    return {ItemKind::Text, x, y, 0, 0, font, text, when, Field::None};
}
// Carries a field in place of a text, since the words are known only at drawing time, when
// valueText looks them up.
constexpr LayoutItem V(double x, double y, ItemFont font, Field field, When when = When::Always)
{
    return {ItemKind::Value, x, y, 0, 0, font, nullptr, when, field};
}
// The condition has no default here, unlike in the other functions: a mark that held for every
// company would be a tick nobody had chosen. It takes the same position as its square, as M(135,
// 121.5) does with S(135, 121.5).
constexpr LayoutItem M(double x, double y, When when)
{
    return {ItemKind::Mark, x, y, 0, 0, f10bi, "X", when, Field::None};
}
// Both ends are positions, not lengths: R(5, 83, 185, 83) runs 180 across and R(5, 48, 5, 83) runs
// 35 down.
constexpr LayoutItem R(double x, double y, double x2, double y2)
{
    return {ItemKind::Rule, x, y, x2, y2, kNoFont, nullptr, When::Always, Field::None};
}
// The far corner is kept 3 to the right and 3 below, so S(6.5, 49) reaches 9.5 and 52. A caption
// at 11 then starts 1.5 clear of it, and squares set 5 apart leave 2 between them.
constexpr LayoutItem S(double x, double y, When when = When::Always)
{
    return {ItemKind::Square, x, y, x + 3, y + 3, kNoFont, nullptr, when, Field::None};
}
constexpr LayoutItem B(double x, double y, double x2, double y2)
{
    return {ItemKind::Box, x, y, x2, y2, kNoFont, nullptr, When::Always, Field::None};
}
// Here y is the height of the line to write on. drawBlock takes only x, y and the font from this
// item and has the strokes and slashes fixed in its own code, so x + 28 merely records how far the
// blank reaches; changing it here would not change the drawing.
constexpr LayoutItem D(double x, double y, ItemFont slashes)
{
    return {ItemKind::DateBlank, x, y, x + 28, y, slashes, "/", When::Always, Field::None};
}
// Width and height go into x2 and y2, where the other kinds keep an end point. P(5, 10, 20, 20)
// therefore covers 5 to 25 across and 10 to 30 down.
constexpr LayoutItem P(double x, double y, double width, double height)
{
    return {ItemKind::Picture, x, y, width, height, kNoFont, nullptr, When::Always, Field::None};
}

// Page 1.

constexpr LayoutItem kHeader[] = {
    P(5, 10, 20, 20),
    R(140, 2, 140, 10),
    R(150, 2, 150, 36),
    R(140, 10, 185, 10),
    R(150, 18, 185, 18),
    R(150, 26, 185, 26),
    R(20, 36, 185, 36),
    T(142, 4, f16b, "08"),
    T(60, 10, f16b, "Solicitação de"),
    T(151, 2.5, f8i, "Processo nº"),
    T(151, 10.5, f8i, "Número SD"),
    T(151, 18.5, f8i, "Número VORTA"),
    T(151, 26.5, f8i, "Data de Entrada"),
    T(45, 18.4, f10, "Objeto :"),
    V(60, 18, f12b, Field::LicenceType),
};

constexpr LayoutItem kPurposeBand[] = {
    R(5, 48, 5, 83),
    R(45, 48, 45, 83),
    R(105, 48, 105, 83),
    R(150, 48, 150, 83),
    R(5, 83, 185, 83),
    S(6.5, 49), S(6.5, 54), S(6.5, 59), S(6.5, 64), S(6.5, 69), S(6.5, 74),
    T(6.5, 44, f10bi, "FINALIDADE"),
    T(11, 49, f8i, "Novo Estabelecimento"),
    T(11, 54, f8i, "Novos Equipamentos"),
    T(11, 59, f8i, "Ampliação"),
    T(11, 64, f8i, "Edifício Existente"),
    T(11, 69, f8i, "Reforma ou Modificação"),
    T(11, 74, f8i, "Transporte de Lodo"),
    T(11, 79, f8i, "Renovação", When::Renewal),
    S(6.5, 79, When::Renewal),
    S(46.5, 49), S(46.5, 54), S(46.5, 59), S(46.5, 64), S(46.5, 69), S(46.5, 74), S(46.5, 79),
    T(46.5, 44, f10bi, "INTERVENÇÃO"),
    T(51, 49, f8i, "Supressão de Vegetação"),
    T(51, 54, f8i, "Corte de Árvores Isoladas"),
    T(51, 59, f8i, "Intervenção em APP"),
    T(51, 64, f8i, "Plano de Manejo"),
    T(51, 69, f8i, "Exploração de Várzea para fins Agrícolas"),
    T(51, 74, f8i, "Movimentação de Terra em APA"),
    T(51, 79, f8i, "Queima Controlada"),
    S(106.5, 59), S(106.5, 64),
    S(151.5, 59), S(151.5, 64),
    T(106.5, 44, f8bi, "LOCALIZAÇÃO (somente para"),
    T(106.5, 49, f8bi, "Região Metropolitana de São"),
    T(106.5, 54, f8bi, "Paulo)"),
    T(111, 59, f8i, "Dentro de APM"),
    T(111, 64, f8i, "Fora de APM"),
    T(151.5, 44, f8bi, "A ÁREA foi objeto"),
    T(151.5, 49, f8bi, "de Auto de Infração"),
    T(151.5, 54, f8bi, "da Polícia Ambiental?"),
    T(156, 59, f8i, "Sim"),
    T(156, 64, f8i, "Não"),
};

constexpr LayoutItem kEstablishment[] = {
    T(5, 87, f10bi, "IDENTIFICAÇÃO DO EMPREENDIMENTO"),
    R(5, 92, 5, 127),
    T(6.5, 92.2, f8i, "Nome"),
    R(5, 99, 185, 99), R(5, 106, 185, 106), R(5, 113, 185, 113), R(5, 120, 185, 120), R(5, 127, 185, 127),
    T(6.5, 99.2, f8i, "CNPJ"),
    R(69, 99, 69, 106),
    T(70.5, 99.2, f8i, "Insc. Estadual"),
    R(133, 99, 133, 113),
    T(134.5, 99.2, f8i, "Cadastro na ORVALE"),
    T(6.5, 106.2, f8i, "Logradouro"),
    T(134.5, 106.2, f8i, "Número"),
    T(156.5, 106.2, f8i, "Complemento"),
    T(6.5, 113.2, f8i, "Bairro"),
    R(69, 113, 69, 120),
    T(70.5, 113.2, f8i, "CEP"),
    R(91, 113, 91, 120),
    T(92.5, 113.2, f8i, "Município"),
    T(156.5, 113.2, f8i, "Fone"),
    R(155, 106, 155, 120),
    T(6.5, 121.5, f8i, "O Empreendimento é classificado como Micro Empresa ou Empresa de Pequeno Porte - EPP?"),
    S(135, 121.5),
    M(135, 121.5, When::MicroCompany),
    M(155, 121.5, When::NotMicroCompany),
    T(139, 121.5, f8i, "Sim"),
    S(155, 121.5),
    T(159, 121.5, f8i, "Não"),
};

// Four rows of 7 from 135 to 163. kValues fills only the name, the correspondence line, the e-mail
// and the telephone; the other captions stand over places that stay blank for the user.
constexpr LayoutItem kResponsible[] = {
    T(5, 130, f10bi, "IDENTIFICAÇÃO DO RESPONSÁVEL PELO EMPREENDIMENTO"),
    R(5, 135, 5, 163),
    T(6.5, 135.2, f8i, "Nome"),
    R(91, 135, 91, 142),
    T(92.5, 135.2, f8i, "RG"),
    R(133, 135, 133, 149),
    T(134.5, 135.2, f8i, "CPF/CNPJ"),
    R(5, 142, 185, 142), R(5, 149, 185, 149), R(5, 156, 185, 156), R(5, 163, 185, 163),
    T(6.5, 142.2, f8i, "Endereço de correspondência"),
    T(134.5, 142.2, f8i, "Número"),
    T(156.5, 142.2, f8i, "Complemento"),
    T(6.5, 149.2, f8i, "Bairro"),
    T(70.5, 149.2, f8i, "CEP"),
    T(92.5, 149.2, f8i, "Município"),
    T(156.5, 149.2, f8i, "UF"),
    T(6.5, 156.2, f8i, "E-mail"),
    T(156.5, 156.2, f8i, "Fone"),
    R(69, 149, 69, 156),
    R(91, 149, 91, 156),
    R(155, 142, 155, 163),
};

// No item here takes stored data, so the band prints the same for every company. Both signature
// lines are 60 long, 17 to 77 and 115 to 175, and their captions start 10 further in.
constexpr LayoutItem kAuthorisation[] = {
    T(5, 167, f10bi, "AUTORIZAÇÃO"),
    T(35, 167, f8i, "(Funcionário do Empreendimento ou procurador)"),
    R(5, 172, 5, 193),
    T(6.5, 172.2, f8i, "Nome"),
    T(156.5, 172.2, f8i, "RG"),
    R(5, 179, 185, 179), R(5, 186, 185, 186), R(5, 193, 185, 193),
    T(6.5, 179.2, f8i, "Endereço"),
    T(134.5, 179.2, f8i, "Número"),
    T(156.5, 179.2, f8i, "Complemento"),
    T(6.5, 186.2, f8i, "Cargo"),
    T(54.5, 186.2, f8i, "E-mail"),
    T(156.5, 186.2, f8i, "Fone"),
    R(53, 186, 53, 193),
    R(133, 179, 133, 186),
    R(155, 172, 155, 193),
    T(5, 194, f8i, "Autorizo a pessoa acima a representar-me perante a ORVALE, para fins de obtenção do solicitado."),
    R(5, 198, 5, 219),
    R(5, 219, 185, 219),
    R(17, 213, 77, 213),
    R(115, 213, 175, 213),
    T(27, 213.2, f8i, "Assinatura do Representante"),
    T(125, 213.2, f8i, "Assinatura do Responsável"),
};

// The declaration is split by hand into three items 4 apart. A longer wording has to be split
// again, since a line that runs past the border is set smaller and would no longer match its
// neighbours. The rule at 267 is the lowest of page 1; with the origin at 5 it lies at 272, clear
// of the 300 where the preview starts page 2.
constexpr LayoutItem kReceiptAndDeclaration[] = {
    T(5, 222, f10bi, "RECEBIMENTO"),
    R(5, 227, 5, 267),
    R(63, 227, 63, 267),
    T(64.5, 222, f10bi, "DECLARAÇÃO"),
    T(64.5, 228, f10bi, "Declaramos, sob as penas da lei, que todas as informações aqui contidas e"),
    T(64.5, 232, f10bi, "todos os documentos que acompanham a presente solicitação são a"),
    T(64.5, 236, f10bi, "expressão da verdade"),
    R(5, 267, 185, 267),
    R(7, 261, 59, 261),
    T(17, 261.2, f8i, "Rubrica do Funcionário"),
    D(77, 261, f8i),
    R(115, 261, 175, 261),
    T(125, 261.2, f8i, "Assinatura do Responsável"),
};

// Drawn after the whole layout of page 1, into its squares and fields.
constexpr LayoutItem kValues[] = {
    M(6.5, 49, When::NewEstablishment),
    M(6.5, 54, When::NewEquipment),
    M(6.5, 59, When::Enlargement),
    M(6.5, 64, When::ExistingBuilding),
    M(6.5, 69, When::Reform),
    M(6.5, 79, When::Renewal),
    V(6.5, 95, f9bi, Field::CompanyName),
    V(6.5, 102.2, f9bi, Field::Cnpj),
    V(70.5, 102.2, f9bi, Field::StateRegistration),
    V(134.5, 102.2, f9bi, Field::AgencyNumber, When::AgencyNumber),
    V(6.5, 109.2, f9bi, Field::Street),
    V(134.5, 109.2, f9bi, Field::StreetNumber),
    V(156.5, 109.2, f9bi, Field::Complement),
    V(6.5, 116.2, f9bi, Field::District),
    V(70.5, 116.2, f9bi, Field::Cep),
    V(92.5, 116.2, f9bi, Field::Municipality),
    V(156.5, 116.2, f9bi, Field::CompanyPhone),
    V(6.5, 138.2, f9bi, Field::ResponsibleName),
    V(6.5, 145.2, f9bi, Field::Correspondence),
    V(6.5, 159.2, f9bi, Field::Email),
    V(156.5, 159.2, f9bi, Field::ResponsiblePhone),
};

// Page 2.

constexpr LayoutItem kProperty[] = {
    T(5, 12, f9bi, "IDENTIFICAÇÃO DA PROPRIEDADE"),
    T(70, 12, f8i,
      "(preencher se houver qualquer tipo de intervenção, se a propriedade foi objeto de AIA, se a propriedade"),
    T(75, 15, f8i, "for localizada em APM ou se o imóvel for rural)"),
    R(5, 20, 5, 60),
    T(6.5, 20.1, f8i, "Nome do proprietário do imóvel"),
    R(5, 27, 185, 27),
    T(6.5, 27.1, f8i, "Denominação da propriedade (conforme matrícula do imóvel)"),
    T(92.5, 27.1, f8i, "Número da matrícula do imóvel"),
    T(137.5, 27.1, f8i, "Cartório de Registro de Imóveis"),
    R(5, 34, 185, 34),
    T(6.5, 34.1, f8i, "Endereço"),
    T(137.5, 34.1, f8i, "Número"),
    T(155.5, 34.1, f8i, "Complemento"),
    R(5, 41, 185, 41),
    T(6.5, 41.1, f8i, "Bairro"),
    T(70.5, 41.1, f8i, "CEP"),
    T(92.5, 41.1, f8i, "Município"),
    T(155.5, 41.1, f8i, "Imóvel(rural ou urbano)"),
    R(5, 48, 185, 48),
    T(6.5, 48.1, f8i, "Coordenadas Geográficas ou UTM"),
    T(6.5, 52.1, f8i, "Geo - Long:               Lat:"),
    T(6.5, 56.1, f8i, "UTM - X:                    Y:"),
    T(70.5, 48.1, f8i, "Área da"),
    T(70.5, 51.1, f8i, "Propriedade"),
    R(5, 60, 185, 60),
    R(69, 41, 69, 60),
    R(91, 27, 91, 34),
    R(91, 41, 91, 60),
    R(136, 27, 136, 41),
    R(154, 34, 154, 60),
};

// Rows of 7 again, but page 2 has its right-hand columns at 136 and 154, where page 1 has 133 and
// 155, so positions cannot be carried over from kResponsible. Nothing here is filled from the
// stored data.
constexpr LayoutItem kOwner[] = {
    T(5, 65, f9bi, "IDENTIFICAÇÃO DO PROPRIETÁRIO DO IMÓVEL OU SEU REPRESENTANTE LEGAL"),
    R(5, 70, 5, 98),
    T(6.5, 70.1, f8i, "Nome"),
    T(92.5, 70.1, f8i, "RG"),
    T(137.5, 70.1, f8i, "CPF/CNPJ"),
    R(5, 77, 185, 77),
    T(6.5, 77.1, f8i, "Endereço de correspondência"),
    T(137.5, 77.1, f8i, "Número"),
    T(155.5, 77.1, f8i, "Complemento"),
    R(5, 84, 185, 84),
    T(6.5, 84.1, f8i, "Bairro"),
    T(70.5, 84.1, f8i, "CEP"),
    T(92.5, 84.1, f8i, "Município"),
    T(155.5, 84.1, f8i, "UF"),
    R(5, 91, 185, 91),
    T(6.5, 91.1, f8i, "E-mail"),
    T(155.5, 91.1, f8i, "Fone"),
    R(5, 98, 185, 98),
    R(69, 84, 69, 91),
    R(91, 70, 91, 77),
    R(91, 84, 91, 91),
    R(136, 70, 136, 84),
    R(154, 77, 154, 98),
};

// Two panels parted by the rule at 63. The request on the left is one sentence written around a
// date blank: the blank runs from 8 to 36 at height 114, its slashes stand at 111, and the
// sentence goes on at 41.5 on that same height. The runs of spaces spread the words over the line;
// fixed texts, unlike values, do not pass through onOneLine, so the spaces are kept.
constexpr LayoutItem kInspection[] = {
    T(5, 100, f9bi, "VISTORIA"),
    T(6.5, 107, f9i, "Solicito  a  realização  a partir  de"),
    T(41.5, 111, f9i, "quando  o"),
    T(6.5, 115, f9i, "empreendimento  estará  em"),
    T(6.5, 119, f9i, "condições de ser vistoriado."),
    R(5, 105, 5, 136),
    T(63, 100, f9bi, "DECLARAÇÃO"),
    T(64.5, 107, f9i, "Declaramos,  sob  as  penas  da  lei,  que  todas  as  informações  aqui  contidas  e"),
    T(64.5, 111, f9i, "todos    os    documentos    que    acompanham    a    presente   solicitação   são   a"),
    T(64.5, 115, f9i, "expressão da verdade."),
    R(63, 105, 63, 136),
    R(5, 136, 185, 136),
    D(8, 114, f9i),
    D(77, 130, f9i),
    R(115, 130, 175, 130),
    T(125, 130.2, f8i, "Assinatura do Responsável"),
};

constexpr LayoutItem kAgencyBand[] = {
    B(5, 143, 185, 148),
    T(55, 143.2, f10bi, "OS CAMPOS ABAIXO SÃO DE USO DA ORVALE"),
};

// The sentence on the right has a gap for the number of days: its first line is at 166, the rule
// from 38 to 86 takes the number, and the text goes on at 88.5. That text starts at 171, 3 above
// its rule at 174, the same step as between the slashes and strokes of a date blank. The blank on
// the left ends at 36, just short of the rule at 37.
constexpr LayoutItem kVerification[] = {
    T(5, 150, f9bi, "VERIFICAÇÃO DA DOCUMENTAÇÃO E PRAZO PARA DECISÃO"),
    S(6.5, 156),
    S(6.5, 160),
    T(11, 156, f8i, "Completa"),
    T(11, 160, f8i, "Sujeito a Complementação"),
    S(63, 156),
    R(5, 155, 5, 181),
    R(68, 159, 182, 159),
    R(5, 164, 185, 164),
    T(6.5, 164.2, f8i, "Decisão até"),
    D(8, 177, f8i),
    R(38, 174, 86, 174),
    R(37, 164, 37, 181),
    R(5, 181, 185, 181),
    T(38.5, 166, f9i,
      "No    caso    da     ORVALE     necessitar    de    dados    complementares,   a   decisão   ocorrerá   até"),
    T(88.5, 171, f9i, "dias após o recebimento do solicitado. A não apresentação dos"),
    T(38.5, 176, f9i, "dados no prazo estipulado implicará no arquivamento do processo."),
};

// The right-hand panel has five rows 6 apart. A row has its square and texts at one height, 195
// for the first, and its lines and date blank 3 lower, at 198; a row that moves must take all of
// them along. The date blank runs from 122 to 150, ahead of the signature caption at 152. The last
// row has no caption but a second line, from 69 to 89, to write one on.
constexpr LayoutItem kPickUp[] = {
    T(5, 185, f9bi, "RECEBIMENTO"),
    R(5, 190, 5, 230),
    T(63, 185, f9bi, "RETIRADA DA DOCUMENTAÇÃO"),
    T(116, 185, f8i, "(Apresentar 2ª via desta Solicitação)"),
    R(63, 190, 63, 230),
    R(7, 225, 60, 225),
    T(20, 225.1, f8i, "Rubrica do Funcionário"),
    R(95, 198, 120, 198),
    R(104, 204, 120, 204),
    R(96, 210, 121, 210),
    R(96, 216, 121, 216),
    R(96, 222, 121, 222),
    R(69, 222, 89, 222),
    R(159, 198, 184, 198), R(159, 204, 184, 204), R(159, 210, 184, 210), R(159, 216, 184, 216),
    R(159, 222, 184, 222),
    R(5, 230, 185, 230),
    D(122, 198, f8i), D(122, 204, f8i), D(122, 210, f8i), D(122, 216, f8i), D(122, 222, f8i),
    S(64.5, 195), S(64.5, 201), S(64.5, 207), S(64.5, 213), S(64.5, 219),
    T(69, 195, f8i, "Parecer Técnico Nº"),
    T(69, 201, f8i, "Termo de Compromisso Nº"),
    T(69, 207, f8i, "Plantas"),
    T(69, 213, f8i, "Outros (descrever)"),
    T(152, 195, f8i, "Ass."), T(152, 201, f8i, "Ass."), T(152, 207, f8i, "Ass."), T(152, 213, f8i, "Ass."),
    T(152, 219, f8i, "Ass."),
};

// The two literals side by side join into a single text on one line; the end of the sentence is an
// item of its own, 4 lower.
constexpr LayoutItem kClosingNote[] = {
    T(5, 240, f10i,
      "A  presente  solicitação  deverá  ser  entregue  em  02  (vias),  sendo  que  a  2ª  via  do  interessado,  "
      "deverá  ser"),
    T(5, 244, f10i, "apresentada na retirada do documento."),
};

// The order is the drawing order. Blocks of page 2 must follow all those of page 1, because the
// drawing changes page once and does not go back: a block of page 1 listed later would land on
// page 2. An array takes part in the form only once it is listed here.
constexpr LayoutBlock kBlocks[] = {
    {"header", 1, kHeader},
    {"purpose band", 1, kPurposeBand},
    {"establishment", 1, kEstablishment},
    {"responsible", 1, kResponsible},
    {"authorisation", 1, kAuthorisation},
    {"receipt and declaration", 1, kReceiptAndDeclaration},
    {"values", 1, kValues},
    {"property", 2, kProperty},
    {"owner", 2, kOwner},
    {"inspection", 2, kInspection},
    {"agency band", 2, kAgencyBand},
    {"verification", 2, kVerification},
    {"pick-up", 2, kPickUp},
    {"closing note", 2, kClosingNote},
};

}  // namespace

// The span looks at kBlocks itself, which lasts as long as the program, so a caller may keep it.
std::span<const LayoutBlock> layoutBlocks()
{
    return kBlocks;
}

}  // namespace licence_form
