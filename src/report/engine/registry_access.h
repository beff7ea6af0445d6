#pragma once

#include "platform/registry.h"

#include <QString>
#include <QVariant>

namespace core {

inline constexpr qint32 HKEY_CURRENT_USER = platform::Registry::kCurrentUser;
inline constexpr qint32 HKEY_LOCAL_MACHINE = platform::Registry::kLocalMachine;
inline constexpr qint32 REG_SZ = platform::Registry::kString;
inline constexpr qint32 REG_DWORD = platform::Registry::kDword;

// Writes one value under an open key; returns the status code (0 success).
// REG_SZ writes the value's text, its size its length without a closing
// NUL; REG_DWORD a 32-bit integer. Any other type writes nothing and gives
// 0. A value that is no text (null) or no 32-bit number throws.
qint32 Gravar_ValorReg(qint32 hKey, const QString& sNomeValor, qint32 lTipo, const QVariant& vValor);

// Reads one value of an open key into vValor; returns the status code, -1
// for a type other than REG_SZ and REG_DWORD. A text comes back with all its
// stored characters, a closing NUL included, so that writing it back stores
// the same bytes. On a failure vValor is left as it was.
qint32 Ler_ValorReg(qint32 hKey, const QString& sNomeValor, QVariant& vValor);

// Opens the key, writes or reads the value, closes the key. A key that
// cannot be opened makes the write do nothing and the read give empty;
// neither tells anyone.
void Gravar_ChaveReg(qint32 lChavePredef, const QString& sChave, const QString& sNomeValor, const QVariant& vValor,
                     qint32 lTipo);
QVariant Ler_ChaveReg(qint32 lChavePredef, const QString& sChave, const QString& sNomeValor);

}  // namespace core
