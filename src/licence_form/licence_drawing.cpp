/*
 * Turns the constant layout and one company's stored data into the two pages of the form.
 * Solicitaçãode reads the data, walks the blocks in their order and hands each to drawBlock, which
 * tests an item's condition through holds, fetches a stored value through valueText and draws at
 * the origin it was given. Preview and printer share this path; only the way page 2 is begun
 * differs.
 */
#include "licence_form/licence_drawing.h"

#include "core/context.h"
#include "core/home.h"
#include "licence_form/licence_layout.h"
#include "licence_form/licence_store.h"
#include "licence_form/licence_values.h"
#include "platform/dialogs.h"
#include "platform/page_canvas.h"

namespace licence_form {

namespace {

const QString kNote = QStringLiteral(
    "O formulário SD está parcialmente preenchido, cabendo ao usuário o preenchimento de todos os demais campos que "
    "se apliquem ao empreendimento.");

QString stored(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// Decides at each drawing whether an item belongs on this company's form. The numeric columns hold
// for whatever leadingNumber gives other than 0, so 1 and -1 count alike; a condition outside the
// switch leaves the item out.
bool holds(When when, const LicenceData& d)
{
    switch (when) {
    case When::Always: return true;
    case When::Renewal: return isRenewal(d);
    case When::MicroCompany: return isMicroCompany(d);
    case When::NotMicroCompany: return !isMicroCompany(d);
    case When::NewEstablishment: return leadingNumber(d.NESTBLNOVO) != 0;
    case When::NewEquipment: return leadingNumber(d.NEQUPMNOVO) != 0;
    case When::Enlargement: return leadingNumber(d.NAMPLC) != 0;
    case When::ExistingBuilding: return leadingNumber(d.NEDIFCEXIST) != 0;
    case When::Reform: return leadingNumber(d.NREFRMMODFC) != 0;
    case When::AgencyNumber: return showsAgencyNumber(d);
    }
    return false;
}

QString valueText(Field field, const LicenceData& d)
{
    switch (field) {
    case Field::None: return {};
    case Field::LicenceType: return licenceType(d.DOBJTO);
    case Field::CompanyName: return stored(d.DRAZAOSOCIL);
    case Field::Cnpj: return cnpjText(d.CCGC);
    case Field::StateRegistration: return stateRegistrationText(d.NINSCRESTDL);
    case Field::AgencyNumber: return agencyNumberText(d);
    case Field::Street: return stored(d.DLOGRD);
    case Field::StreetNumber: return asPrinted(d.NLOGRD);
    case Field::Complement: return stored(d.DLOGRDCOMPM);
    case Field::District: return stored(d.DBAIRR);
    case Field::Cep: return withPattern(d.CCEP, QStringLiteral("00000-000"));
    case Field::Municipality: return stored(d.DMUNCP);
    case Field::CompanyPhone: return phoneText(d.NDDD, d.NTELFN);
    case Field::ResponsibleName: return stored(d.DRESPN);
    case Field::Correspondence: return stored(d.DCONTT);
    case Field::Email: return stored(d.DEMAILCONTT);
    case Field::ResponsiblePhone: return phoneText(d.NDDDRESPN, d.NTELFNRESPN);
    }
    return {};
}

void useFont(platform::PageCanvas& alvo, const ItemFont& font)
{
    alvo.setFontSize(font.size);
    alvo.setFontBold(font.bold);
    alvo.setFontItalic(font.italic);
}

}  // namespace

// Loaded from the resources on the first call and then kept, so that the redraw every second does
// not decode it again.
const QImage& logo()
{
    static const QImage picture(QStringLiteral(":/licence_form/logo.png"));
    return picture;
}

void drawBlock(platform::PageCanvas& alvo, const LayoutBlock& block, const LicenceData& d, double x0, double y0)
{
    for (const LayoutItem& item : block.items) {
        if (!holds(item.when, d))
            continue;
        // Layout positions are relative to the origin: with x0 at 15, an item at 6.5 is drawn at
        // 21.5.
        const double x = x0 + item.x;
        const double y = y0 + item.y;
        // Some texts are too long for their places in Arial's widths, and a
        // value may be of any length: whatever would run past the border is
        // set smaller, so that all of it is on the sheet.
        const double right = x0 + kRightBorder;
        switch (item.kind) {
        case ItemKind::Text:
        case ItemKind::Mark:
            useFont(alvo, item.font);
            alvo.printWithin(x, y, QString::fromUtf8(item.text), right);
            break;
        case ItemKind::Value:
            useFont(alvo, item.font);
            // The form has one line for each value, whatever was typed into it.
            alvo.printWithin(x, y, onOneLine(valueText(item.field, d)), right);
            break;
        case ItemKind::Rule:
        case ItemKind::Square:
        case ItemKind::Box:
            // The layout stores both ends as positions but line takes an extent, so the start is
            // taken off: a rule from 5 to 185 is 180 long wherever the origin lies.
            alvo.line(x, y, item.x2 - item.x, item.y2 - item.y);
            break;
        case ItemKind::DateBlank:
            useFont(alvo, item.font);
            // Three strokes of 8 with gaps of 2 that hold the slashes: from x = 8 they start at 8,
            // 18 and 28, and the last ends at 36.
            alvo.line(x, y, 8, 0);
            alvo.print(x + 9, y - 3, QStringLiteral("/"));
            alvo.line(x + 10, y, 8, 0);
            alvo.print(x + 19, y - 3, QStringLiteral("/"));
            alvo.line(x + 20, y, 8, 0);
            break;
        case ItemKind::Picture:
            // For a picture, x2 and y2 are its width and height, not a far corner, so nothing is
            // taken off.
            alvo.paintPicture(logo(), x, y, item.x2, item.y2);
            break;
        }
    }
}

bool Solicitaçãode(platform::PageCanvas& alvo, core::Context& ctx, const QString& gImprimindo, QString& AvisoSD)
{
    // Everything is read before anything is drawn: a missing row draws nothing.
    const core::ChosenDeclaration chosen = ctx.home ? ctx.home->chosenForExport() : core::ChosenDeclaration{};
    const auto data = readLicenceData(ctx.db(), chosen.nmuncp, chosen.nseqnc);
    // True, because false would make printCopy report a printer failure. AvisoSD stays empty, so
    // the note is still due at a later drawing.
    if (!data)
        return true;

    const double X0 = 15;
    double Y0 = 5;
    // useFont sets size, bold and italic but not the name, so this one call serves every item.
    alvo.setFontName(QStringLiteral("Arial"));
    alvo.setFontBold(false);
    alvo.setFontItalic(false);

    bool pageTwo = false;
    for (const LayoutBlock& block : layoutBlocks()) {
        // The first block of page 2 starts the page, once. This relies on the blocks of page 1 all
        // coming before it.
        if (block.page == 2 && !pageTwo) {
            pageTwo = true;
            if (gImprimindo == QStringLiteral("sim"))
                alvo.newPage();
            // Only the preview moves the origin; on paper the new sheet keeps 5. An item at 12
            // thus lies at 17 on the second sheet and at 312 in the preview.
            if (gImprimindo.isEmpty())
                Y0 = 300;
        }
        drawBlock(alvo, block, *data, X0, Y0);
    }

    // The document is ended before the note opens, so that it does not wait for the user's answer.
    const bool ended = alvo.endDoc();
    if (AvisoSD.isEmpty()) {
        // Marked first, so that a redraw while the box is open shows no second one.
        AvisoSD = QStringLiteral("sim");
        ctx.dialogs->msgBox(kNote, platform::Buttons::Ok, platform::Icon::None);
    }
    return ended;
}

}  // namespace licence_form
