// The office list as a new store ships it: the agency's offices with their
// addresses and telephones, each shown whole.

#include "platform/grid.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/home_widgets.h"
#include "shell_fixture.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// Opens the home screen over a store that already exists and clicks Label11, after which fgr1 is
// read as the list of offices. Row 0 is the header, so searches and checks start at row 1.
class ShippedOffices : public ShellTest {
protected:
    ShippedOffices() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        shell::MDIForm1::load(store.ctx);
        // Loading the frame is what makes the home screen, so existing() is asked only afterwards.
        home = shell::F1_TelaPrincipal::existing();
        testing_support::showActive(home);
        testing_support::click(testing_support::find<shell::LinkLabel>(home, "Label11"));
        grid = testing_support::find<platform::Grid>(home, "fgr1");
    }

    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(r, c);
        return cells;
    }

    // Compares the whole name, case included, and gives the first match. The -1 for no match is
    // what the withdrawn offices are checked against.
    int rowOf(const QString& name)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == name)
                return r;
        return -1;
    }

    shell::F1_TelaPrincipal* home = nullptr;
    platform::Grid* grid = nullptr;
};

TEST_F(ShippedOffices, ListTheHeadOfficeThenTheAgencysRegionalOfficesByName)
{
    // The header counts as a row: 47 is the header, Sede in row 1 and 45 more offices down to row
    // 46. It is an ASSERT because the lines below read fixed rows up to 46.
    ASSERT_EQ(grid->Rows(), 47);
    EXPECT_EQ(row(1), QStringList({"Sede", "Avenida Prof Frederico Hermann Jr", "345", "Alto de Pinheiros", "05459-900",
                                   "011", "3030-6000", "", "", ""}));
    EXPECT_EQ(grid->TextMatrix(2, 0), "Agência Ambiental de Americana");
    EXPECT_EQ(grid->TextMatrix(44, 0), "Agência Ambiental do ABC I");
    EXPECT_EQ(grid->TextMatrix(46, 0), "Agência Ambiental do Tatuapé");

    const QStringList rows[] = {
        // The complement goes with the number.
        {"Agência Ambiental de Bauru", "Avenida Cruzeiro do Sul", "15 - Quadra 13", "Jardim Carvalho", "17030-743",
         "014", "3878-4099", "", "", ""},
        // No number, and the longest neighbourhood.
        {"Agência Ambiental de São José do Rio Preto", "Avenida Floriano André Cabrera", "",
         "Residencial Cidade Jardim - Jardim São Marcos", "15081-490", "017", "3218-4300", "017", "3218-4300", ""},
        {"Agência Ambiental de Guarulhos", "Avenida Papa João XXIII", "219", "Parque Renato Maia", "07114-100", "011",
         "2087-2010", "", "", ""},
        {"Agência Ambiental de Jundiaí", "Rua João Ferrara", "555", "Jardim Pitangueiras II", "13206-714", "011",
         "4817-1898", "011", "4587-3597", ""},
    };
    for (const QStringList& expected : rows) {
        const int r = rowOf(expected[0]);
        // Above 1 means found and not in Sede's row; stopping here keeps row() from being asked
        // for row -1.
        ASSERT_GT(r, 1) << expected[0].toStdString();
        EXPECT_EQ(row(r), expected);
    }
    for (const char* withdrawn : {"Agência Ambiental de Santo André", "Agência Ambiental de São Bernardo do Campo",
                                  "Agência Ambiental de Ourinhos", "Agência Ambiental de Jaú",
                                  "Agência Ambiental de Caraguatatuba", "Setor de Licenciamento (uso interno)"})
        EXPECT_EQ(rowOf(withdrawn), -1) << withdrawn;
}

TEST_F(ShippedOffices, ShowEveryCellWhole)
{
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < grid->Cols(); ++c)
        for (int r = 1; r < grid->Rows(); ++r) {
            const QString text = grid->TextMatrix(r, c);
            // The comparison is strict, so a column exactly as wide as its text fails, and so does
            // a column of width 0 even where its cells are empty.
            EXPECT_GT(grid->columnWidth(c), metrics.horizontalAdvance(text)) << r << " " << text.toStdString();
        }
}

}  // namespace
