#pragma once

#include "platform/database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

namespace platform {
class Dialogs;
class PrintChooser;
}

namespace core {

class Navigator;
class Home;

// Kinds of the shared variables: text is QString, integer qint16, long
// qint32, date QDate (null until set), untyped QVariant (empty until set,
// which is not the empty text), object a pointer or handle that starts unset.
using Untyped = QVariant;
using Recordset = std::shared_ptr<platform::Rows>;

inline const QString kInicioTransacao = QStringLiteral("inicio transacao");

// The state every screen shares for the whole run. Never written to disk;
// the app creates one, tests build their own.
struct Context {
    // Services the screens reach the user and each other through.
    platform::Dialogs* dialogs = nullptr;
    platform::PrintChooser* printChooser = nullptr;
    Navigator* navigator = nullptr;
    Home* home = nullptr;

    // The shared connection; unset until the frame opens the store.
    std::unique_ptr<platform::Database> gDb;

    // The open declaration.
    qint32 gNMUNCP = 0;
    qint32 gNSEQNC = 0;
    QDate gAINFRM;
    Untyped gRazaoSocial;
    Untyped gNUnidd;
    Untyped gDUnidd;
    Untyped gSimplificado;
    Untyped gObjeto;
    Untyped gDescAtividade;
    Untyped gMicroEPP;
    Untyped gCodAtividade;
    Untyped gFatorW;
    Untyped gOutorga;
    Untyped gOutorgaSup;
    Untyped gOutorgaSub;
    Untyped gOutorgaEfl;

    // Navigation and operation.
    Untyped gModo;
    QString gTipoMatriPrima;
    Untyped gTipoPesquisa;
    qint16 gNovoCodigo = 0;
    qint16 gDadosConsistentes = 0;
    Untyped gLocalDestnFora;
    // The manual's topic the last screen to set one chose: F1 on a screen
    // that sets none (an edit screen opened by its list) opens it.
    QString helpTopicInForce;

    // The save and error protocol.
    Untyped gErro;
    Untyped gRetomar;
    QString gTransacao;

    // The declaration chosen on the home screen for export or printing.
    Untyped gExpNMUNCP;
    Untyped gExpNSEQNC;
    Untyped gExpRazaoSocial;
    Untyped gExpSitca;
    qint32 gImpNMUNCP = 0;
    qint32 gImpNSEQNC = 0;
    Untyped gVersao;

    // Rows the list screens select again, and keys just included.
    qint16 gLinhaSelecionada = 0;
    QHash<QString, qint16> gLinhaGrade;  // one member per grid, by grid name
    QString gChaveSalva1;
    QString gChaveSalva2;
    QString gNchamnIncluida;
    QString gNpolntChamnIncluido;
    QString gNprocsidentIncluido;
    QString gEtapaIncluida;
    QString gCfonteIncluida;
    QString gCmatriprimaIncluida;
    QString gNpolntIncluido;
    QString gNecpIncluido;
    QString gNtratmIncluido;
    QString gCresduIncluido;
    QString gCdestnArmznIncluido;
    QString gCdestnArmznForaIncluido;
    QString gCdestnDispsIncluido;
    QString gCdestnDispsForaIncluido;

    // Scratch.
    QString gSQL;
    Untyped gResposta;
    Recordset gRsDicionario;
    Untyped gRsLista;
    Recordset gRsAuxiliar;
    QString gCNPJ;
    Untyped gQtdSeparador;

    // What the registration's checks hand to its record writers, and the
    // picker's mode.
    QString gHoraInicioProducao;
    QString gHoraFimProducao;
    Untyped gPesquisa;

    // The shared connection, or error 91 when no store is open.
    platform::Database& db();
};

// A yes/no value as the old runtime read it: any non-zero number or true.
bool truthy(const Untyped& value);

}  // namespace core
