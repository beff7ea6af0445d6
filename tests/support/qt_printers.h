#pragma once

// How GoogleTest prints Qt's values in a failure: a text as its characters,
// not as the bytes of its QChars. Every test program has this header
// through the tests' precompiled headers (tests/CMakeLists.txt), so that
// every comparison of a QString, and of a list of them, prints alike.
// GoogleTest finds these by the value's namespace: Qt's is the global one.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <ostream>

// "Ação", as UTF-8 in quotes; a quote, a backslash and a control character
// escaped as in C ("\"", "\\", "\n", "\x1F").
void PrintTo(const QString& text, std::ostream* os);
// The bytes in quotes, those outside printable ASCII as "\xAC".
void PrintTo(const QByteArray& bytes, std::ostream* os);
// The type and the value: QVariant(QString, "x"), QVariant(int, 3),
// QVariant(double, null), QVariant() for none.
void PrintTo(const QVariant& value, std::ostream* os);
// ISO 8601: 2024-03-15, 08:30:00.000, 2024-03-15T08:30:00.000; "invalid"
// for none.
void PrintTo(const QDate& date, std::ostream* os);
void PrintTo(const QTime& time, std::ostream* os);
void PrintTo(const QDateTime& moment, std::ostream* os);
