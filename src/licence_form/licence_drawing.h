#pragma once

#include <QImage>
#include <QString>

namespace core {
struct Context;
}
namespace platform {
class PageCanvas;
}

namespace licence_form {

struct LayoutBlock;
struct LicenceData;

// The picture at the top left of page 1.
const QImage& logo();

// Draws one block of the layout at the origin (x0, y0).
void drawBlock(platform::PageCanvas& alvo, const LayoutBlock& block, const LicenceData& d, double x0, double y0);

// Draws both pages of the form for the company chosen for export on the home
// screen (core::Home::chosenForExport). gImprimindo "sim" starts page 2 on a new
// sheet, the empty text draws it 295 mm below page 1. A missing row draws
// nothing. The first drawing that completes while AvisoSD is empty ends
// with the note that the form is only partly filled in. Returns false when
// the printer did not take the document; other failures are thrown.
bool Solicitaçãode(platform::PageCanvas& alvo, core::Context& ctx, const QString& gImprimindo, QString& AvisoSD);

}  // namespace licence_form
