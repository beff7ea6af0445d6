/*
 * Holds the strings under which list grids keep their remembered rows. A ListKit built with one of
 * them reads and writes its row in the context's map at that key, so two grids given the same key
 * would share one row. The stored number is a grid row, where 0 is the heading, and
 * ListKit::restore turns 0 into row 1. kUnitDependent gathers the keys that are reset together; a
 * new key is not part of that reset until it is listed there too.
 */
#pragma once

#include <QString>
#include <QStringList>

// The remembered rows of the list grids (Context::gLinhaGrade), one key per
// grid, named as the shared members they stand for.
namespace core::grid_keys {

// The keys stand above kUnitDependent because that list copies them while it is initialized; below
// it, they would be read before being constructed.
inline const QString gLinhaGradeChamn = QStringLiteral("gLinhaGradeChamn");
inline const QString gLinhaGradeChamnPolnt = QStringLiteral("gLinhaGradeChamnPolnt");
// Neither this key nor the next is in kUnitDependent, so a reset through that list leaves their
// rows.
inline const QString gLinhaGradeUniddProdt = QStringLiteral("gLinhaGradeUniddProdt");
inline const QString gLinhaGradeProcs = QStringLiteral("gLinhaGradeProcs");
inline const QString gLinhaGradeMaqnaEqupm = QStringLiteral("gLinhaGradeMaqnaEqupm");
inline const QString gLinhaGradeMatriPrima = QStringLiteral("gLinhaGradeMatriPrima");
inline const QString gLinhaGradeEstcgMatriPrima = QStringLiteral("gLinhaGradeEstcgMatriPrima");
inline const QString gLinhaGradeProdt = QStringLiteral("gLinhaGradeProdt");
inline const QString gLinhaGradeEstcgProdt = QStringLiteral("gLinhaGradeEstcgProdt");
inline const QString gLinhaGradeCombs = QStringLiteral("gLinhaGradeCombs");
inline const QString gLinhaGradeEstcgCombs = QStringLiteral("gLinhaGradeEstcgCombs");
inline const QString gLinhaGradeResdu = QStringLiteral("gLinhaGradeResdu");
inline const QString gLinhaGradeResduArmzn = QStringLiteral("gLinhaGradeResduArmzn");
inline const QString gLinhaGradeResduDisps = QStringLiteral("gLinhaGradeResduDisps");
// The two keys ending in Fora are outside kUnitDependent, unlike gLinhaGradeResduArmzn and
// gLinhaGradeResduDisps.
inline const QString gLinhaGradeResduArmznFora = QStringLiteral("gLinhaGradeResduArmznFora");
inline const QString gLinhaGradeResduDispsFora = QStringLiteral("gLinhaGradeResduDispsFora");
inline const QString gLinhaGradeProces = QStringLiteral("gLinhaGradeProces");
inline const QString gLinhaGradeProcesPolnt = QStringLiteral("gLinhaGradeProcesPolnt");
inline const QString gLinhaGradeProcesECP = QStringLiteral("gLinhaGradeProcesECP");
inline const QString gLinhaGradeFonte = QStringLiteral("gLinhaGradeFonte");
inline const QString gLinhaGradeMatrl = QStringLiteral("gLinhaGradeMatrl");
inline const QString gLinhaGradeDespj = QStringLiteral("gLinhaGradeDespj");
inline const QString gLinhaGradePolnt = QStringLiteral("gLinhaGradePolnt");
inline const QString gLinhaGradeTratm = QStringLiteral("gLinhaGradeTratm");
// This key and the next are also outside kUnitDependent.
inline const QString gLinhaGradeMontrEmiss = QStringLiteral("gLinhaGradeMontrEmiss");
inline const QString gLinhaGradeEmissParmt = QStringLiteral("gLinhaGradeEmissParmt");

// The eighteen rows that choosing a unit, and loading the declaration list,
// set back to 0: the lists of another unit start on their first row.
inline const QStringList kUnitDependent = {
    gLinhaGradeMatriPrima, gLinhaGradeEstcgMatriPrima, gLinhaGradeProdt,      gLinhaGradeEstcgProdt,
    gLinhaGradeCombs,      gLinhaGradeEstcgCombs,      gLinhaGradeResdu,      gLinhaGradeResduArmzn,
    gLinhaGradeResduDisps, gLinhaGradeChamn,           gLinhaGradeChamnPolnt, gLinhaGradeProces,
    gLinhaGradeProcesPolnt, gLinhaGradeProcesECP,      gLinhaGradeMaqnaEqupm, gLinhaGradeDespj,
    gLinhaGradePolnt,      gLinhaGradeTratm,
};

}  // namespace core::grid_keys
