#include "core/section_header.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "platform/form.h"
#include "platform/regional.h"

#include <QGroupBox>
#include <QLineEdit>

namespace core {

namespace form = platform::form;

SectionHeader SectionHeader::build(QWidget* screen, int screenWidth, bool withUnit)
{
    // The frame ends above the captions of the frames the screens place
    // right under it (at 450 twips), so that its border does not cross them.
    constexpr int kTop = 60, kHeight = 285, kGap = 105, kMargin = 135;
    const int inner = screenWidth - 240;
    SectionHeader h;
    h.fraCbclh = form::frame(screen, "fraCbclh", QString(), 120, 45, inner, 390);
    h.txtQDX = form::displayBox(h.fraCbclh, "txtQDX", 120, kTop, 1455, kHeight);
    int right = inner - kMargin;
    if (withUnit) {
        h.txtdUniddProdt = form::displayBox(h.fraCbclh, "txtdUniddProdt", right - 3195, kTop, 3195, kHeight);
        right -= 3195 + kGap;
    }
    const int dateWidth = withUnit ? 1215 : 1515;
    h.txtAinfrm = form::displayBox(h.fraCbclh, "txtAinfrm", right - dateWidth, kTop, dateWidth, kHeight);
    const int nameLeft = 1680;
    h.txtRazaoSocil =
        form::displayBox(h.fraCbclh, "txtRazaoSocil", nameLeft, kTop, right - dateWidth - kGap - nameLeft, kHeight);
    // The strip shows no captions: its boxes go by what a user calls them.
    h.txtQDX->setAccessibleName(QStringLiteral("Código da empresa"));
    h.txtRazaoSocil->setAccessibleName(QStringLiteral("Razão Social"));
    h.txtAinfrm->setAccessibleName(QStringLiteral("Data da declaração"));
    if (h.txtdUniddProdt)
        h.txtdUniddProdt->setAccessibleName(QStringLiteral("Unidade produtiva"));
    return h;
}

void SectionHeader::fill(const Context& ctx) const
{
    txtQDX->setText(headerCode({ctx.gNMUNCP, ctx.gNSEQNC}));
    txtRazaoSocil->setText(ctx.gRazaoSocial);
    txtAinfrm->setText(platform::Regional::formatDate(ctx.gAINFRM));
    if (txtdUniddProdt)
        txtdUniddProdt->setText(ctx.gDUnidd);
}

}  // namespace core
