#pragma once

namespace core {
class Navigator;
}

namespace report {

class frmImpQdx;
struct PageOutput;

// The declaration's report, built into the viewer for the key it holds
// (gNMUNCP, gNSEQNC): the build every viewer starts with once registered.
bool buildDeclarationReport(frmImpQdx& viewer, PageOutput& output);

void registerScreens(core::Navigator& navigator);

}  // namespace report
