#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <type_traits>

namespace core {

// How a member's value is written to its column when the plain conversion
// is not the store's own.
enum class Stored {
    AsIs,
    YesNo,  // true -1, false 0; any number but 0 reads back as true
};

// A column's value as a member of a row or draft struct holds it: a null
// reads as the type's empty value, or as no value for an optional member.
template <class T>
void assignFrom(const QVariant& v, T& out)
{
    if constexpr (std::is_same_v<T, QVariant>)
        out = v;
    else if constexpr (std::is_same_v<T, QString>)
        out = v.isNull() ? QString() : v.toString();
    else if constexpr (std::is_same_v<T, bool>)
        out = !v.isNull() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toLongLong() != 0);
    else if constexpr (std::is_same_v<T, QDate>)
        out = v.toDate();
    else if constexpr (std::is_floating_point_v<T>)
        out = static_cast<T>(v.toDouble());
    else if constexpr (std::is_integral_v<T>)
        out = static_cast<T>(v.toLongLong());
    else {
        // std::optional<U>
        if (v.isNull()) {
            out.reset();
        } else {
            typename T::value_type inner{};
            assignFrom(v, inner);
            out = inner;
        }
    }
}

// A member's value as its column stores it; an empty optional is a null.
template <class T>
QVariant storedOf(const T& value, Stored how = Stored::AsIs)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return how == Stored::YesNo ? QVariant(value ? -1 : 0) : QVariant(value);
    else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QDate> || std::is_arithmetic_v<T>)
        return QVariant::fromValue(value);
    else
        return value ? storedOf(*value, how) : QVariant();
}

}  // namespace core
