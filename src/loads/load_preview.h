#pragma once

#include <QString>

#include <optional>

namespace core {
struct Context;
}

namespace loads {

// The pollutant editor's boxes the preview reads, as typed.
struct CaixasPoluente {
    QString txtqconcnbruta;
    QString TXTISINALCONCNBRUTA;
    QString TXTQEXPNTCONCNBRUTA;
    QString txtcuniddmedda;
    QString TXTQCONCNFINAL;
    QString TXTISINALCONCNFINAL;
    QString TXTQEXPNTCONCNFINAL;
    QString txtcuniddmedda1;
    QString txtnPolnt;
    QString txtqVazao;
    QString txtqdesct;
    QString txtnperdclancmdia;
    QString txtqvazaolancm;
};

// What the editor does with the preview: the new texts of its load and
// efficiency boxes (a box without one keeps its text), and the exponent
// handler to run so the user can pick a missing unit.
struct PreviaCarga {
    std::optional<QString> TXTQCARGABRUTA;
    std::optional<QString> TXTQCARGAFINAL;
    std::optional<QString> txttotalefici;
    enum class Seguir { Nada, TXTQEXPNTCONCNBRUTA_LostFocus, TXTQEXPNTCONCNFINAL_LostFocus };
    Seguir seguir = Seguir::Nada;
};

// The editor's load preview: the loads and the efficiency of the typed
// pollutant, as regional number text; stores nothing. A raw unit missing
// from the dictionary is told as "Unidade não Cadastrada", a final
// concentration against a raw one of 0 as "Verifique se as unidades de
// medida utilizadas estão coerentes". A failure goes to the error routine
// and keeps the texts given before it.
PreviaCarga calclcarg1(core::Context& ctx, const CaixasPoluente& caixas);

}  // namespace loads
