#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

namespace core {

struct Context;

// A declaration's company code.
struct CompanyCode {
    qint32 nmuncp = 0;
    qint32 nseqnc = 0;
    bool operator==(const CompanyCode&) const = default;
};

// The code of a declaration created without its registration number, until
// the registration gives it its own.
inline constexpr CompanyCode kTemporaryCode{100, 0};

// A declaration: its company code and its date (EMPRS.ACADST, the AINFRM of
// every row it has).
struct DeclarationKey {
    CompanyCode code;
    QDate ainfrm;
    bool operator==(const DeclarationKey&) const = default;
};

// The bound parameters of a key, in the order the tables' keys have them:
// NMUNCP, NSEQNC (and AINFRM).
inline QVariantList keyParams(CompanyCode code)
{
    return {code.nmuncp, code.nseqnc};
}
inline QVariantList keyParams(const DeclarationKey& key)
{
    return {key.code.nmuncp, key.code.nseqnc, key.ainfrm};
}

// The code as every section's header shows it: "001 000001-0".
QString headerCode(CompanyCode code);

// The open declaration (gNMUNCP, gNSEQNC, gAINFRM).
DeclarationKey openDeclarationKey(const Context& ctx);
// Makes a declaration the open one.
void setOpenDeclarationKey(Context& ctx, const DeclarationKey& key);

}  // namespace core
