#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

namespace core {
struct Context;
}

namespace testing_support {

using core::DeclarationKey;

// What tells one built declaration from another. The default code is a
// valid registration number in the sample municipality of Campinas.
struct DeclarationData {
    qint32 nmuncp = 258;
    qint32 nseqnc = 1234560;
    QDate date = QDate(2024, 3, 15);
    QString name = QStringLiteral("INDÚSTRIA EXEMPLO LTDA");
};

// Declarations written straight into the store as the screens leave them,
// every row with its AINFRM and yes/no as -1/0.

// Company, inventory, request with a company situation, delivery, and the
// sanitary effluent parked on unit 999.
DeclarationKey simplifiedDeclaration(platform::Database& db, const DeclarationData& data = {});

// A full declaration with unit 1 ("P") and its step 1, on which the sanitary
// effluent hangs; no other section filled.
DeclarationKey fullDeclarationWithOneUnit(platform::Database& db, const DeclarationData& data = {});

// A complete full declaration: units 1 ("P", steps 1 and 2) and 2 ("U",
// step 1, with the sanitary effluent), materials, products, machines, fuels,
// a chimney with its pollutant, air sources, an effluent with pollutant and
// treatment, wastes with inside and outside destinations, the water balance,
// grant points of the three kinds, monitoring of both kinds, delivery and a
// suggestion.
DeclarationKey fullDeclarationWithEverySection(platform::Database& db, const DeclarationData& data = {});

// Makes the declaration the open one, as the declaration list does.
void openDeclaration(core::Context& ctx, const DeclarationKey& key, const QString& name = {});

}  // namespace testing_support
