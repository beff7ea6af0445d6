#pragma once

#include "core/field_columns.h"
#include "declaration/registration_rules.h"

#include <QVariant>

// The company header and inventory header as the registration writes them:
// one bound value per column, null where the column is left empty.
namespace declaration::registration_records {

using registration_rules::Boxes;

// A header row as the registration writes it, by column: each column of
// the table that the registration writes, the key left out.
using Written = core::FieldValues;
// EMPRS and EMPRSINVNT.
using Empresa = Written;
using Inventario = Written;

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
// are no number throw a type mismatch. fields: the screen's fields bound to
// the table's columns; a column bound there that has no conversion of its
// own here is stored as its kind stores a draft (a text as typed, a number
// read with the regional separator, a yes/no as -1 or 0).
Empresa empresa(const Boxes& b, const Checked& checked, bool insert, const core::FieldValues& fields = {});
Inventario inventario(const Boxes& b, const Checked& checked, bool insert, const core::FieldValues& fields = {});

}  // namespace declaration::registration_records
