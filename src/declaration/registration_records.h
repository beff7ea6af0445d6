#pragma once

#include "declaration/registration_rules.h"

#include <QVariant>

// The company header and inventory header as the registration writes them:
// one bound value per column, null where the column is left empty.
namespace declaration::registration_records {

using registration_rules::Boxes;

// EMPRS, the columns the registration writes besides the key.
struct Empresa {
    QVariant DRAZAOSOCIL, DLOGRD, NLOGRD, DLOGRDCOMPM, DBAIRR, CCEP, NDDD, NTELFN, NTELEX, CCGC, NBACIA, NUGRHI,
        CIBGE, DATIVD, QUTMN, QUTME, QALTTD, IFUSO, DDATUM, DEMAIL;
};

// EMPRSINVNT, the columns the registration writes besides the key.
struct Inventario {
    QVariant QAREATERRN, QAREACONST, QAREAARLIVRE, QAREAEQUPMNOVO, QAREALAVRA, QFUNCNADMNS, QFUNCNPRODT,
        HINICIPRODT, HTERMNPRODT, NPRODTMES, NPRODTDIA, DPRODCSAZNL, DRESPN, NDDDRESPN, NTELFNRESPN, DCONTT,
        NDDDCONTT, NTELFNCONTT, DEMAILCONTT, VCUSTO;
};

// What the checks handed over: the company name, the CNPJ digits (the text
// "null" for none) and the two production hours as shown ("hh:mm").
struct Checked {
    QString gRazaoSocial;
    QString gCNPJ;
    QString gHoraInicioProducao;
    QString gHoraFimProducao;
};

// insert: the row is new (the declaration receives its code), else the
// existing row is rewritten; a few empty boxes are stored differently.
// Areas and the cost are read with the regional decimal comma; texts that
// are no number throw a type mismatch.
Empresa empresa(const Boxes& b, const Checked& checked, bool insert);
Inventario inventario(const Boxes& b, const Checked& checked, bool insert);

}  // namespace declaration::registration_records
