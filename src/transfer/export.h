#pragma once

#include <QString>

#include <functional>

namespace core {
struct Context;
}

// The export of one declaration to a transfer file.
namespace transfer {

// The home screen's progress bar runs from 0 to this during an export.
inline constexpr int kExportSteps = 33;

// The transfer file's name: "TAVL_", the version with "_" for ".", "_", the
// company name with a blank for every character a file name cannot hold,
// "_", the two numbers of the company code run together, ".TXT".
QString transferFileName(const QString& version, const QString& companyName, const QString& nmuncp,
                         const QString& nseqnc);

// Exportar_Tabelas: writes the declaration chosen for export on the home
// screen (core::Home::chosenForExport) into
// folder as its transfer file and marks it exported, reporting the end or
// the failure to the user. progress gets the bar's value (0..kExportSteps)
// as the export goes. Nothing in the folder or the store changes unless the
// whole file was written; true then.
bool Exportar_Tabelas(core::Context& ctx, const QString& folder, const std::function<void(int)>& progress = {});

}  // namespace transfer
