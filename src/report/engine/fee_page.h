#pragma once

#include "core/fee.h"

#include <QString>

#include <optional>

namespace core {
struct Context;
}

// The fee for the agency's analysis as the printed delivery page states it:
// the shared routine with the page's rules, in the unit and with the note
// the delivery screen shows, and the page's closing paragraph.
namespace report {

// The two fields of the delivery page, as HTML.
struct FeeTexts {
    QString preco;  // "100,00 <b>UFESP</b>"
    QString texto;  // how the price is paid
};

struct FeePage {
    std::optional<FeeTexts> texts;
    QString refusal;       // why there is no price
    QString codAtividade;  // the activity code, once the company row is read
};

FeePage feePage(const core::fee::Inputs& inputs);

// The viewer's procedure: the price and its text for the company code. A
// refusal is shown (OK, no icon, no title of its own) and leaves preco and
// texto as they were; the activity code goes into gCodAtividade. Failures
// of the store reach the caller.
void CalcularReceita(core::Context& ctx, platform::Database& banco, QString& preco, QString& texto, qint32 nmuncp,
                     qint32 nseqnc);

}  // namespace report
