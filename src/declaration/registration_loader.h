#pragma once

namespace core {
struct Context;
}

namespace declaration {

class frmQDXCadast;

// Fills the registration screen from the open declaration's company and
// inventory rows (gNMUNCP, gNSEQNC), with the request's activity, factor W
// and ME/EPP answer; restores the sewage choice; sets gCodAtividade to the
// seven-digit activity code and shows the cost frame for the activities
// that declare a cost. A missing company row is the engine's "no current
// record"; failures reach the caller.
void Carregar_Cadastro(core::Context& ctx, frmQDXCadast& f);

}  // namespace declaration
