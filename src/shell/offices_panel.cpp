/*
 * Shows the agency offices in a grid laid over the home screen: titles in row 0, the head office
 * in row 1, the regional agencies below. Opening it hides the other home panels, reads the offices
 * afresh and switches the home menu off; its button hides it and switches the menu on again.
 * Column titles, widths and formats come from one table that runs parallel to the store's list of
 * column names.
 */
#include "shell/offices_panel.h"

#include "core/context.h"
#include "core/errors.h"
#include "platform/grid.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/home_rules.h"
#include "shell/home_store.h"
#include "shell/declaration_list_panel.h"
#include "shell/export_panel.h"
#include "platform/form.h"
#include "shell/home_widgets.h"
#include "shell/suggestions_panel.h"

#include <QLabel>
#include <QPushButton>

namespace shell {

namespace {

using home_rules::CellFormat;

// What the grid needs for one column; header is UTF-8, so it must go through QString::fromUtf8 to
// keep its accents.
struct OfficeColumn {
    const char* header;
    int width;
    CellFormat format;
};

// Entry n describes kOfficeColumns[n]: CEP is entry 4 in both. Reordering one list alone would put
// values under the wrong title and through the wrong format. The loops here also count on ten
// entries.
const OfficeColumn kColumns[] = {
    {"Agência", 1305, CellFormat::None},    {"Endereço", 2670, CellFormat::None},
    {"Número", 780, CellFormat::None},      {"Bairro", 1440, CellFormat::None},
    {"CEP", 1065, CellFormat::Cep},         {"DDD", 1005, CellFormat::Ddd},
    {"Telefone", 1005, CellFormat::Phone},  {"DDD do Fax", 1005, CellFormat::Ddd},
    {"Fax", 1005, CellFormat::Phone},       {"E-mail", 2380, CellFormat::None},
};

// Fetches each value by column name, formats it and writes it to the given row, which must already
// exist in the grid.
void writeOffice(platform::Grid* grid, int row, const platform::Row& office)
{
    for (int c = 0; c < 10; ++c)
        grid->setTextMatrix(row, c,
                            home_rules::officeCell(office[home_store::kOfficeColumns[c]], kColumns[c].format));
}

}  // namespace

OfficesPanel::OfficesPanel(F1_TelaPrincipal& h) : QFrame(&h), home(h)
{
    setObjectName(QStringLiteral("PnAviso(1)"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    platform::form::place(this, 3160, 1680, 7665, 4305);

    Label4 = new QLabel(QStringLiteral("Agências Ambientais da Orvale :"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont f = Label4->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    Label4->setFont(f);
    Label4->setAutoFillBackground(true);
    QPalette pal = Label4->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    pal.setColor(QPalette::Window, Qt::white);
    Label4->setPalette(pal);
    platform::form::place(Label4, 60, 0, 6735, 375);

    fgr1 = new platform::Grid(this);
    fgr1->setObjectName(QStringLiteral("fgr1"));
    // Its caption over it is written only as an office is chosen.
    fgr1->setAccessibleName(QStringLiteral("Agências Ambientais"));
    fgr1->setCols(10);
    platform::form::place(fgr1, 105, 375, 7500, 3405);
    // A change of the current cell writes the titles and widths again, besides the call at the end
    // of fill.
    connect(fgr1, &platform::Grid::RowColChange, this, &OfficesPanel::header);

    Command1_3 = platform::form::button(this, "Command1(3)", QStringLiteral("Tela inicial"), 6108, 3840, 1452, 360);
    connect(Command1_3, &QPushButton::clicked, this, [this] { core::handled(home.ctx, [&] { Command1_Click(); }); });
    // Stays hidden until fill shows it.
    hide();
}

void OfficesPanel::open()
{
    core::handled(home.ctx, [&] { fill(); });
}

void OfficesPanel::fill()
{
    // The home panels share the same area, so the others go before this one is shown and raised.
    home.suggestionsPanel()->hide();
    home.declarationList()->hide();
    home.exportPanel()->hide();
    platform::form::move(this, 3160, 1680);
    show();
    raise();
    fgr1->clearCells();
    // A failure from here on leaves the rows written so far, no header, and the menu enabled.
    platform::Database& db = home.principal();
    // Two more than the regional count, for the titles and the head office: 5 agencies need 7
    // rows, 0 to 6.
    fgr1->setRows(home_store::countRegionalOffices(db) + 2);
    // Raises an error when there is no head office, which ends fill before any office is written.
    const platform::Row head = home_store::headOffice(db);
    fgr1->setCols(10);
    writeOffice(fgr1, 1, head);
    // Rows 0 and 1 are taken; with 5 agencies this runs from 2 to 6, the last row made above.
    int row = 2;
    for (const platform::Row& office : home_store::regionalOffices(db))
        writeOffice(fgr1, row++, office);
    header();
    // The keys go to the list, before the menu entry that opened it goes off.
    fgr1->setFocus(Qt::OtherFocusReason);
    // Command1_Click undoes this; another way of closing the panel would have to call ativamenu
    // too.
    home.desativamenu();
}

void OfficesPanel::header()
{
    // Width and text are set before widenColToText, which needs both: a width set after it would
    // cut long values again.
    for (int c = 0; c < 10; ++c) {
        fgr1->setColWidth(c, kColumns[c].width);
        fgr1->setTextMatrix(0, c, QString::fromUtf8(kColumns[c].header));
        fgr1->setCellAlignment(0, c, Qt::AlignCenter);
        // The list scrolls sideways: an office's name or address is shown whole.
        fgr1->widenColToText(c);
    }
}

void OfficesPanel::Command1_Click()
{
    hide();
    home.ativamenu();
}

}  // namespace shell
