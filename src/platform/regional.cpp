#include "platform/regional.h"

#include <QDate>
#include <QHash>
#include <QSettings>
#include <QTime>

namespace platform::Regional {

namespace {

// The values kept while a KeptSettings lives; null otherwise.
QHash<QByteArray, QString>* kept = nullptr;

QString read(const char* key, const char* fallback)
{
    if (kept) {
        const auto it = kept->constFind(key);
        if (it != kept->constEnd())
            return *it;
    }
    const QString value =
        QSettings().value(QStringLiteral("Regional/") + QLatin1String(key), QString::fromUtf8(fallback)).toString();
    if (kept)
        kept->insert(key, value);
    return value;
}

bool write(const char* key, const QString& value)
{
    if (kept)
        kept->remove(key);
    QSettings s;
    const QString name = QStringLiteral("Regional/") + QLatin1String(key);
    // A value already stored is not written again: every write syncs the file
    // to disk, and the start sets the same formats each time.
    if (s.status() == QSettings::NoError && s.contains(name) && s.value(name).toString() == value)
        return true;
    s.setValue(name, value);
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace

KeptSettings::KeptSettings()
{
    if (!kept) {
        kept = new QHash<QByteArray, QString>;
        owner_ = true;
    }
}

KeptSettings::~KeptSettings()
{
    if (owner_) {
        delete kept;
        kept = nullptr;
    }
}

QString shortDate() { return read("sShortDate", "dd/MM/yyyy"); }
QString timeFormat() { return read("sTimeFormat", "HH:mm:ss"); }
QString amSymbol() { return read("s1159", ""); }
QString pmSymbol() { return read("s2359", ""); }
QString decimalSeparator() { return read("sDecimal", ","); }
QString thousandSeparator() { return read("sThousand", "."); }

bool setShortDate(const QString& format) { return write("sShortDate", format); }
bool setTimeFormat(const QString& format) { return write("sTimeFormat", format); }
bool setAmSymbol(const QString& symbol) { return write("s1159", symbol); }
bool setPmSymbol(const QString& symbol) { return write("s2359", symbol); }
bool setDecimalSeparator(const QString& separator) { return write("sDecimal", separator); }
bool setThousandSeparator(const QString& separator) { return write("sThousand", separator); }

QString formatDate(const QDate& date) { return date.toString(shortDate()); }
QString formatTime(const QTime& time) { return time.toString(timeFormat()); }

}  // namespace platform::Regional
