#pragma once

#include <QString>

class QDate;
class QTime;

namespace platform {

// The program's own regional formats, kept in the settings file with
// Brazilian defaults; the operating system's settings are never touched.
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

// While one lives, each setting is read from the file once and kept: for a
// run that turns many numbers into text. Writing a setting still takes effect.
class KeptSettings {
public:
    KeptSettings();
    ~KeptSettings();
    KeptSettings(const KeptSettings&) = delete;
    KeptSettings& operator=(const KeptSettings&) = delete;

private:
    bool owner_ = false;
};

QString formatDate(const QDate& date);
QString formatTime(const QTime& time);

}  // namespace Regional
}  // namespace platform
