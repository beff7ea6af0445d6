#pragma once

#include <QLatin1String>
#include <QString>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

// One row of a section's table of its operations' names.
template <typename E>
struct OperationName {
    E operation;
    std::string_view name;
};

// An operation a list hands its edit screen, as a value of its section's
// enum E, which has a None. Beside E the section gives its one table of
// names, found by the enum,
//     constexpr const auto& operationNames(E);  // an array of OperationName<E>
// holding the texts the screens have always been handed ("ID",
// "Incluir_Resdu", "SUP_A"). A name written in the code is looked up there
// as the program builds, so a misspelt one does not build; a name that comes
// as text at run time and is not in the table stands for None. Where text
// is wanted the operation reads as its name (None as an empty text).
template <typename E>
class NamedOperation {
    template <typename S>
    static constexpr bool isText =
        !std::is_same_v<S, NamedOperation> && !std::is_same_v<S, E> && std::is_convertible_v<const S&, QString>;

public:
    constexpr NamedOperation() = default;
    constexpr NamedOperation(E operation) : operation_(operation) {}
    template <std::size_t N>
    consteval NamedOperation(const char (&name)[N]) : operation_(known(std::string_view(name, N - 1)))
    {
    }
    NamedOperation(const QString& name) : operation_(parsed(name)) {}

    // Text held in a variable (a const char* as well as a QString); a literal
    // goes through the checked constructor instead.
    template <typename S>
        requires(isText<S> && !std::is_array_v<S>)
    NamedOperation& operator=(const S& name)
    {
        operation_ = parsed(QString(name));
        return *this;
    }

    constexpr E value() const { return operation_; }
    constexpr bool isEmpty() const { return operation_ == E::None; }

    QString name() const
    {
        const std::string_view n = nameOf(operation_);
        return n.empty() ? QString() : QString::fromLatin1(n.data(), qsizetype(n.size()));
    }
    operator QString() const { return name(); }
    std::string toStdString() const { return std::string(nameOf(operation_)); }

    friend constexpr bool operator==(const NamedOperation&, const NamedOperation&) = default;
    friend constexpr bool operator==(const NamedOperation& a, E b) { return a.operation_ == b; }
    // Against text, by the name: an unknown text matches no operation.
    template <typename S>
        requires isText<S>
    friend bool operator==(const NamedOperation& a, const S& b)
    {
        return a.name() == QString(b);
    }
    friend std::ostream& operator<<(std::ostream& os, const NamedOperation& o) { return os << o.toStdString(); }

    // The table's name of an operation; empty for None.
    static constexpr std::string_view nameOf(E operation)
    {
        for (const OperationName<E>& n : operationNames(E{}))
            if (n.operation == operation)
                return n.name;
        return {};
    }
    // The operation a text names; None for one the table lacks.
    static E parsed(const QString& name)
    {
        for (const OperationName<E>& n : operationNames(E{}))
            if (QLatin1String(n.name.data(), qsizetype(n.name.size())) == name)
                return n.operation;
        return E::None;
    }

private:
    static consteval E known(std::string_view name)
    {
        for (const OperationName<E>& n : operationNames(E{}))
            if (n.name == name)
                return n.operation;
        throw "no operation has this name";  // not a constant: the build stops here
    }

    E operation_ = E::None;
};

// True when a table names each operation once, by a name of its own, and
// leaves None unnamed; each section asserts it of its table.
template <typename E, std::size_t N>
constexpr bool namesEachOnce(const OperationName<E> (&names)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].operation == E::None || names[i].name.empty())
            return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (names[i].operation == names[j].operation || names[i].name == names[j].name)
                return false;
    }
    return true;
}

}  // namespace core
