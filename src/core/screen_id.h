#pragma once

#include <QString>

#include <optional>
#include <span>

namespace core {

// Every screen of the program, each written once with its form name: the
// enumerator is the name, so a misspelt screen does not build, and the name
// stays what the screen's object name and its help anchor have always been.
#define TAV_SCREENS(X)                                                                                       \
    X(frmQDX) X(frmObjtv) X(frmQuest) X(frmEntrg) X(frmQDXCadast) X(frmPesqs)                                \
    X(frmChamnConsl) X(frmChamn) X(frmChamnPolntConsl) X(frmChamnPolnt)                                      \
    X(frmUniddProdtConsl) X(frmUniddProdt) X(frmProcsConsl) X(frmProcs)                                      \
    X(frmMaqnsEqptosConsl) X(frmMaqnsEqptos)                                                                 \
    X(frmMateriaPrimaConsl) X(frmMateriaPrima) X(frmCombustivelConsl) X(frmCombustivel)                      \
    X(frmFontesPolucArConsl) X(frmfontepolucatmsf)                                                           \
    X(frminvntaguar) X(frminvntagua) X(frminvaguap) X(frminvttrat)                                           \
    X(frmResduConsl) X(frmResdu) X(frmResduCompl) X(frmResduArmzn) X(frmResduDisps) X(frmResduArmznFora)     \
    X(FrmResduDispsFora)                                                                                     \
    X(frmBalancHidrc) X(FrmOutrgConsl) X(FrmOutrgSuprf)                                                      \
    X(frmMontrConsl) X(frmMontrEmissConsl) X(frmMontrEmiss)                                                  \
    X(frmImportacao) X(frmImportacaoBar) X(frmImportacaoDir) X(frmSolctimp) X(frmImpQdx)

enum class ScreenId {
#define TAV_SCREEN_ENUMERATOR(name) name,
    TAV_SCREENS(TAV_SCREEN_ENUMERATOR)
#undef TAV_SCREEN_ENUMERATOR
};

// The screen's form name, byte for byte as the program has always used it.
QString formName(ScreenId id);
// The screen of that form name; none for a name that is no screen of the program.
std::optional<ScreenId> screenIdOf(const QString& formName);
// Every screen, in the order above.
std::span<const ScreenId> allScreens();

}  // namespace core
