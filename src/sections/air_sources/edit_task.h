#pragma once

#include "core/screen.h"
#include "sections/air_sources/air_keys.h"

#include <QString>

#include <optional>

// What the air-sources list hands its edit screen: the operation, the step
// and the source selected in its grids, and the key of the row to alter.
namespace air_sources {

struct EditTask {
    QString operation;               // "Incluir_Processo" ... "Alterar_ECP"
    std::optional<StepKey> step;     // every operation below "Incluir_Processo"
    std::optional<SourceKey> source; // the levels below the source, and "Alterar_Fonte"
    qint64 item = 0;                 // CMATRIPRIMA, NPOLNT or NECP of the row altered
    qint32 itemSequence = 0;         // NSEQNCECP of the equipment altered
};

// The levels of the tree, from the top.
enum class Level { Step, Source, Material, Pollutant, Equipment };

// What an operation edits: its level, and whether it includes a row there
// or alters the one handed over.
struct Operation {
    Level level = Level::Step;
    bool include = true;
};
// The operation a task's name stands for; none for a name the editor does
// not take.
std::optional<Operation> operationOf(const QString& name);

// The edit screen as the list sees it. prepare reads what it is handed from
// the store and fills the screen; false when a row is not there (the list
// then reports it and stays).
class AirEditScreen : public core::Screen {
    Q_OBJECT
public:
    using core::Screen::Screen;
    virtual bool prepare(const EditTask& task) = 0;
};

}  // namespace air_sources
