#pragma once

#include <QVariant>

#include <optional>

namespace platform {
class Database;
}

namespace licence_form {

// The columns the licence form prints or tests, as stored (null stays null).
struct LicenceData {
    // EMPRS
    QVariant NMUNCP, NSEQNC, DRAZAOSOCIL, CCGC, NINSCRESTDL, DLOGRD, NLOGRD, DLOGRDCOMPM, DBAIRR, CCEP, NDDD,
        NTELFN, SMICROEMPRS;
    // MUNCP
    QVariant DMUNCP;
    // EMPRSQUEST
    QVariant DOBJTO, NESTBLNOVO, NEDIFCEXIST, NAMPLC, NREFRMMODFC, NEQUPMNOVO;
    // EMPRSINVNT
    QVariant DRESPN, DCONTT, NDDDRESPN, NTELFNRESPN, DEMAILCONTT;
};

// The four rows of the company chosen for export; none when any of them is
// missing, since then nothing of the form may be drawn.
std::optional<LicenceData> readLicenceData(platform::Database& db, const QVariant& nmuncp, const QVariant& nseqnc);

}  // namespace licence_form
