#pragma once

#include "platform/database.h"
#include "platform/dialogs.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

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

    // The open declaration, and the production unit chosen in it (0: none).
    qint32 gNMUNCP = 0;
    qint32 gNSEQNC = 0;
    QDate gAINFRM;
    QString gRazaoSocial;
    qint32 gNUnidd = 0;
    QString gDUnidd;
    QString gSimplificado;  // "sim" for a simplified declaration
    QString gObjeto;
    QString gDescAtividade;
    std::optional<bool> gMicroEPP;  // unset until a declaration or request is read
    QString gCodAtividade;
    std::optional<double> gFatorW;  // none: the activity has no factor
    // "sim" or "nao" for each kind of water grant, and for any of them.
    QString gOutorga;
    QString gOutorgaSup;
    QString gOutorgaSub;
    QString gOutorgaEfl;

    // Navigation and operation.
    QString gModo;  // how the open declaration was opened: "Incluir" or "Alterar"
    QString gTipoMatriPrima;
    QString gTipoPesquisa;  // the dictionary the keyword search reads
    qint16 gNovoCodigo = 0;
    // The manual's topic the last screen to set one chose: F1 on a screen
    // that sets none (an edit screen opened by its list) opens it.
    QString helpTopicInForce;

    // The save and error protocol.
    bool gErro = false;     // a failure reached the error routine during the save
    bool gRetomar = false;  // the user chose to go on after the failure
    QString gTransacao;


    // The rows the list screens come back to: a list screen is built anew
    // each time it is shown, so its remembered row outlives it here.
    qint16 gLinhaSelecionada = 0;
    QHash<QString, qint16> gLinhaGrade;  // one member per grid, by grid name

    // The answer to the last "Deseja incluir mais?" of a save; Ok until one.
    platform::Answer gResposta = platform::Answer::Ok;


    // The shared connection, or error 91 when no store is open.
    platform::Database& db();
};

// A yes/no value as the old runtime read it: any non-zero number or true.
bool truthy(const Untyped& value);
// A number read from the store or a screen as a kept value: none when null.
std::optional<double> numberOrNone(const Untyped& value);

}  // namespace core
