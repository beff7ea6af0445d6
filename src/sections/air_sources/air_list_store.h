#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>

// What the air-sources list reads of its five tables, and the deletions it
// makes of them.
namespace air_sources::list {

// The part of the unit every row of the five tables belongs to.
struct Unit {
    core::DeclarationKey key;
    qint32 number = 0;
};

struct Step {
    qint32 nprocsident = 0;
    qint64 nprocs = 0;
    QString name;  // EMPRSPROCS.DPROCS
};

struct Source {
    qint64 cfonte = 0;
    QString description;  // the machine's own, or the dictionary's
    qint32 nfonteident = 0;
    QVariant hours;
    QVariant days;
    QVariant chimney;
};

struct Material {
    qint64 code = 0;
    QString description;
    QVariant quantity;
    QString unitSymbol;
};

struct Pollutant {
    qint32 code = 0;
    QString name;
    QVariant concentration;
    QString concentrationUnit;
    QVariant concentrationUnitCode;
    QVariant method;
    QVariant rate;
    QString rateUnit;
    QVariant rateUnitCode;
};

struct Equipment {
    qint32 code = 0;
    QString name;
    qint32 sequence = 0;
    QString repetition;  // a null mark reads as empty
    QVariant quantity;
};

// The unit's steps in the air section, by number.
QList<Step> steps(platform::Database& db, const Unit& unit);
// The step's sources, by description in Portuguese order.
QList<Source> sources(platform::Database& db, const Unit& unit, const Step& step);
QList<Material> materials(platform::Database& db, const Unit& unit, const Step& step, const Source& source);
QList<Pollutant> pollutants(platform::Database& db, const Unit& unit, const Step& step, const Source& source);
QList<Equipment> equipment(platform::Database& db, const Unit& unit, const Step& step, const Source& source);

// Deletions; each statement fails loudly, the caller holds the transaction.
// A step and a source take every row below them.
void removeStep(platform::Database& db, const Unit& unit, const Step& step);
void removeSource(platform::Database& db, const Unit& unit, const Step& step, const Source& source);
void removeMaterial(platform::Database& db, const Unit& unit, const Step& step, const Source& source,
                    qint64 material);
void removePollutant(platform::Database& db, const Unit& unit, const Step& step, const Source& source,
                     qint32 pollutant);
void removeEquipment(platform::Database& db, const Unit& unit, const Step& step, const Source& source,
                     qint32 equipment, qint32 sequence);

}  // namespace air_sources::list
