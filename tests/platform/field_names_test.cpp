// Each field of a form is named by the caption that stands for it, as a
// screen reader reads it.
#include "platform/field_names.h"
#include "platform/form.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

namespace form = platform::form;

QString read(QWidget* w, QAccessible::Text what = QAccessible::Name)
{
    return QAccessible::queryAccessibleInterface(w)->text(what);
}

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width = 900)
{
    return form::textBox(parent, name, left, top, width, 285);
}

// Captions beside and over their boxes become their buddies; a note over a
// box names nothing; a name the screen gave stays; captions alike on a row
// are told apart.
TEST(NameFields, EachBoxTakesTheCaptionBesideItOrOverIt)
{
    QWidget screen;
    form::size(&screen, 9000, 3000);
    QGroupBox* frame = form::frame(&screen, "fra", QStringLiteral("Identificação"), 0, 0, 9000, 3000);
    QLabel* name = form::label(frame, "lblNome", QStringLiteral("&Nome"), 120, 300, 900, 255);
    QLineEdit* txtNome = box(frame, "txtNome", 1080, 285, 3000);
    form::label(frame, "lblCep", QStringLiteral("CEP"), 4200, 60, 900, 255);
    QLineEdit* txtCep = box(frame, "txtCep", 4200, 285);
    form::label(frame, "lblNota", QStringLiteral("( Digite as iniciais e tecle ENTER )"), 120, 900, 5000, 255);
    QLineEdit* txtBusca = box(frame, "txtBusca", 120, 1185, 5000);
    QLabel* phone = form::label(frame, "lblDdd", QStringLiteral("Telefone"), 120, 1800, 900, 255);
    QLineEdit* txtDdd = box(frame, "txtDdd", 1080, 1785, 400);
    txtDdd->setAccessibleName(QStringLiteral("Telefone, DDD"));
    auto* cmbUf = form::make<QComboBox>(frame, "cmbUf", 5400, 285, 900, 315);
    cmbUf->addItems({QStringLiteral("SP"), QStringLiteral("RJ")});
    form::label(frame, "lblUf", QStringLiteral("UF"), 5400, 60, 900, 255);
    auto* cmbOutros = form::make<QComboBox>(frame, "cmbOutros", 6600, 285, 1500, 315);
    cmbOutros->setEditable(true);
    form::label(frame, "lblOutros", QStringLiteral("Outros (especificar)"), 6600, 60, 1500, 255);
    // Two captions alike on one row go with the caption before each.
    const char* row[] = {"Potência", "Unidade", "Capacid.", "Unidade"};
    QLineEdit* units[4];
    for (int i = 0; i < 4; ++i) {
        form::label(frame, "", QString::fromUtf8(row[i]), 5400 + i * 900, 1800, 850, 255);
        units[i] = box(frame, "", 5400 + i * 900, 2085, 850);
    }

    form::nameFields(&screen);

    EXPECT_EQ(name->buddy(), txtNome);
    EXPECT_EQ(read(txtNome), "Nome");
    EXPECT_EQ(read(txtCep), "CEP");
    // A note over a box is no caption of it.
    EXPECT_TRUE(txtBusca->accessibleName().isEmpty());
    EXPECT_FALSE(read(txtBusca).contains("Digite"));
    // The caption's key goes to the box; the name the screen gave it stays.
    EXPECT_EQ(phone->buddy(), txtDdd);
    EXPECT_EQ(read(txtDdd), "Telefone, DDD");
    // A pick list reads its caption as its name and its entry as its value.
    EXPECT_EQ(read(cmbUf), "UF");
    EXPECT_EQ(read(cmbUf, QAccessible::Value), "SP");
    // An editable list's own box goes by the list's name.
    EXPECT_EQ(read(cmbOutros), "Outros (especificar)");
    EXPECT_EQ(read(cmbOutros->lineEdit()), "Outros (especificar)");
    EXPECT_EQ(read(units[0]), "Potência");
    EXPECT_EQ(read(units[1]), "Potência, Unidade");
    EXPECT_EQ(read(units[3]), "Capacid., Unidade");
}

// A table of captions: "row, column"; a row caption the table repeats goes
// with the heading over it, a repeated column with the column before it.
TEST(NameFields, ATableNamesEachBoxByItsRowAndColumn)
{
    QWidget screen;
    form::size(&screen, 9000, 3000);
    const char* columns[] = {"Vazão", "Época", "Mínima", "Época"};
    for (int c = 0; c < 4; ++c)
        form::label(&screen, "", QString::fromUtf8(columns[c]), 3000 + c * 1200, 120, 1100, 255);
    form::label(&screen, "", QStringLiteral("CAPTAÇÃO"), 120, 450, 2000, 255);
    form::label(&screen, "", QStringLiteral("Rio"), 240, 780, 1500, 255);
    form::label(&screen, "", QStringLiteral("Outros"), 240, 1110, 1500, 255);
    form::label(&screen, "", QStringLiteral("USO"), 120, 1440, 2000, 255);
    form::label(&screen, "", QStringLiteral("Outros"), 240, 1770, 1500, 255);
    QLineEdit* cells[3][4];
    const int tops[3] = {765, 1095, 1755};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            cells[r][c] = box(&screen, "", 3000 + c * 1200, tops[r], 1100);

    form::nameFields(&screen);

    const struct {
        int row, column;
        const char* name;
    } expected[] = {{0, 0, "Rio, Vazão"},
                    {0, 1, "Rio, Vazão, Época"},
                    {0, 3, "Rio, Mínima, Época"},
                    {1, 0, "CAPTAÇÃO, Outros, Vazão"},
                    {2, 2, "USO, Outros, Mínima"},
                    {2, 3, "USO, Outros, Mínima, Época"}};
    for (const auto& e : expected)
        EXPECT_EQ(read(cells[e.row][e.column]), QString::fromUtf8(e.name)) << e.row << "," << e.column;
}

// A "Sim"/"Não" pair carries the question before it, or its frame's title.
TEST(NameFields, AYesNoPairCarriesItsQuestion)
{
    QWidget screen;
    form::size(&screen, 9000, 2000);
    form::label(&screen, "", QStringLiteral("É monitorado?"), 120, 120, 2000, 255);
    auto* yes = form::make<QRadioButton>(&screen, "optS", 2200, 120, 700, 255, QStringLiteral("Sim"));
    auto* no = form::make<QRadioButton>(&screen, "optN", 3000, 120, 700, 255, QStringLiteral("Não"));
    QGroupBox* frame = form::frame(&screen, "fra", QStringLiteral("É Micro Empresa?"), 0, 600, 9000, 900);
    auto* frameYes = form::make<QRadioButton>(frame, "optMES", 240, 300, 900, 255, QStringLiteral("Sim"));
    auto* frameNo = form::make<QRadioButton>(frame, "optMEN", 1260, 300, 900, 255, QStringLiteral("Não"));

    form::nameFields(&screen);

    EXPECT_EQ(read(yes, QAccessible::Description), "É monitorado?");
    EXPECT_EQ(read(no, QAccessible::Description), "É monitorado?");
    EXPECT_EQ(read(frameYes, QAccessible::Description), "É Micro Empresa?");
    EXPECT_EQ(read(frameNo, QAccessible::Description), "É Micro Empresa?");
    EXPECT_EQ(read(yes), "Sim");
}

}  // namespace

