#pragma once

#include "core/table_def.h"
#include "report/engine/formatting.h"

#include <QString>
#include <QVariant>

namespace report {

struct ReportBuild;

// carrega_imp_r: one production unit's pages, its eight sections in order,
// and the unit's entries of the section tables.
void carrega_imp_r(ReportBuild& b, qint32 nunidd, const QVariant& dunidd);

// What every unit section gets: the report's build and the unit.
struct UnitBuild {
    ReportBuild& b;
    qint32 nunidd;
    QVariant dunidd;

    // The five head fields: the report's four and "dunid".
    void cabecalho();
    // Writes the page from "\cab.html" and the body, then lists it.
    void grava(const QString& corpo);
    // Bound parameters: NMUNCP, NSEQNC, AINFRM, NUNIDD.
    QVariantList chave() const;
    // Section s (0 raw materials .. 7 solid waste) has data.
    void temDados(int s);
};

// The unit sections, in the order the unit's pages run.
void secao_materias_primas(UnitBuild& u);  // 0
void secao_produtos(UnitBuild& u);         // 1
void secao_etapas(UnitBuild& u);           // 2
void secao_maquinas(UnitBuild& u);         // 3
void secao_combustiveis(UnitBuild& u);     // 4
void secao_fontes_ar(UnitBuild& u);        // 5
void secao_fontes_agua(UnitBuild& u);      // 6
void secao_residuos(UnitBuild& u);         // 7

// "DATAS_<tabela>(AINFRM) AS (...)", for a WITH RECURSIVE: the dates the
// declaration's rows of the table carry, in order, each found by a seek in
// the table's key. A read of a unit's rows of every date restricted to
// "AINFRM IN (SELECT AINFRM FROM DATAS_<tabela>)" seeks each date in the key
// instead of passing over the whole declaration's rows, and reads the same
// rows in the same order. nmuncp and nseqnc number the statement's
// parameters holding the declaration's key.
QString datasDaDeclaracao(const core::TableDef& tabela, int nmuncp, int nseqnc);

// A tank position code's name: "Aérea", ..., "&nbsp;" for an empty code,
// the empty text for any other code or null.
Html DicPosicao(const QVariant& codigo);
// The symbol of a unit of measure; the empty text for null, and for a code
// the dictionary lacks, after its box.
QString procura_unid(ReportBuild& b, const QVariant& codigo);
// The position of the line break mark after mark number max(1, ceil(n)),
// or of the last mark, as digits; "0" without a mark.
QString cont_br(const QString& texto, double n);
// The lines a text takes in a column of that width when more than one, else 0.
qint16 calq_quebra(const QVariant& texto, int largura);

}  // namespace report
