/*
 * Reads and writes the page setup texts under kKey for the current user through Ler_ChaveReg and
 * Gravar_ChaveReg, so a failed read shows up here as an empty text.
 */
#include "report/engine/page_setup.h"

#include "report/engine/registry_access.h"

namespace report::page_setup {

QString read(const QString& name)
{
    const QVariant v = core::Ler_ChaveReg(core::HKEY_CURRENT_USER, kKey, name);
    // A value stored as a number (REG_DWORD) also gives the empty text.
    if (v.typeId() != QMetaType::QString)
        return QString();
    QString text = v.toString();
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

void write(const QString& name, const QString& text)
{
    core::Gravar_ChaveReg(core::HKEY_CURRENT_USER, kKey, name, text, core::REG_SZ);
}

Margins readMargins()
{
    return {read(kMarginLeft), read(kMarginRight), read(kMarginTop), read(kMarginBottom)};
}

}  // namespace report::page_setup
