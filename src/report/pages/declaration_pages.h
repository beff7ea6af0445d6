#pragma once

namespace report {

struct ReportBuild;

// The declaration-level sections, in the order the report runs them. Each
// writes its pages into the build's output and its entries of the section
// tables; a section without data writes nothing.
void secao_empresa(ReportBuild& b);            // company page; sets b.data and b.rs
void secao_capa(ReportBuild& b);               // cover, entry 0 of the page list
void secao_chamines(ReportBuild& b);           // chimney list
void secao_unidades(ReportBuild& b);           // unit list, then every unit's pages
void secao_balanco(ReportBuild& b);            // water balance
void secao_captacoes(ReportBuild& b);          // water intakes and discharges
void secao_poluentes_chamine(ReportBuild& b);  // chimney pollutants
void secao_monitoramento(ReportBuild& b);      // monitoring
void secao_monit_emissoes(ReportBuild& b);     // emission monitoring
void secao_entrega(ReportBuild& b);            // delivery

}  // namespace report
