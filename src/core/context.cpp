/*
 * Hands out the shared connection, throwing while none is open, and reads untyped values as a
 * yes/no or an optional number.
 */
#include "core/context.h"

#include "core/errors.h"

namespace core {

platform::Database& Context::db()
{
    if (!gDb)
        throw ProgramError(kErrObjectNotSet, QStringLiteral("Variável de objeto ou variável do bloco With não definida"));
    return *gDb;
}

bool truthy(const Untyped& value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString)
        return false;  // a text is never a yes
    return value.toDouble() != 0;
}

std::optional<double> numberOrNone(const Untyped& value)
{
    if (value.isNull())
        return std::nullopt;
    // A text that isn't a number gives 0 here, not none.
    return value.toDouble();
}

}  // namespace core
