#pragma once

#include <QString>

class QDate;
class QTime;

namespace platform {

// The program's own regional formats, kept in the settings file with
// Brazilian defaults; the operating system's settings are never touched.
// Each is read from the file once and kept; only the setters below change
// them, so every date and number shown costs no file read.
namespace Regional {

QString shortDate();         // "dd/MM/yyyy"
QString timeFormat();        // "HH:mm:ss"
QString amSymbol();          // empty
QString pmSymbol();          // empty
QString decimalSeparator();  // ","
QString thousandSeparator(); // "."

// Each returns false when the setting could not be written.
bool setShortDate(const QString& format);
bool setTimeFormat(const QString& format);
bool setAmSymbol(const QString& symbol);
bool setPmSymbol(const QString& symbol);
bool setDecimalSeparator(const QString& separator);
bool setThousandSeparator(const QString& separator);

QString formatDate(const QDate& date);
QString formatTime(const QTime& time);

}  // namespace Regional
}  // namespace platform
