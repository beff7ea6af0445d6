#pragma once

namespace core {

struct Context;

// The program's own date and time formats, set at every start: short dates
// day/month/year, 24-hour times without AM/PM symbols. Only the program's
// settings change; a setting that cannot be written is reported and ends
// the routine.
void Corrigir_Data(Context& ctx);
void Corrigir_Hora(Context& ctx);

}  // namespace core
