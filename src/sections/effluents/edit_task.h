#pragma once

#include "core/screen.h"
#include "sections/effluents/effluent_header.h"
#include "sections/effluents/effluent_keys.h"
#include "sections/effluents/effluent_operation.h"

#include <QString>

#include <optional>

// What the effluent list hands its three edit screens.
namespace effluents {

struct EffluentTask {
    EffluentTaskOperation operation;
    std::optional<qint32> step;            // the process grid's step, chosen and locked ("ID" by "&Incluir", "AD")
    std::optional<EffluentKey> effluent;   // "AD", "IP", "AP", "IT", "AT"
    qint32 pollutant = 0;                  // NPOLNT of "AP"
    std::optional<TreatmentKey> treatment; // "AT"
};

// The rows an edit screen included last, as numbers in text, handed back
// for the list to select; empty when none was.
struct IncludedRows {
    QString effluent;   // NPROCS of the effluent
    QString step;       // and its step's NPROCSIDENT
    QString pollutant;  // NPOLNT
    QString treatment;  // NTRATM
};

// An edit screen as the list sees it. prepare reads what it is handed from
// the store and fills the screen; false when a row is not there (the list
// then reports it and stays).
class EffluentEditScreen : public core::Screen {
    Q_OBJECT
public:
    using core::Screen::Screen;
    virtual bool prepare(const EffluentTask& task) = 0;

    const IncludedRows& included() const { return included_; }

protected:
    // Shows the list again, handing it what was included here.
    void showList();

    IncludedRows included_;
};

// Puts the header into the screen's boxes of those names; a box the screen
// lacks is passed over.
void fillHeader(QWidget* screen, const EffluentHeader& header);

}  // namespace effluents
