#include "platform/regional.h"

#include <QDate>
#include <QMutex>
#include <QSettings>
#include <QTime>

#include <optional>

namespace platform::Regional {

namespace {

// The settings, each with its key in the file and its default.
enum Setting { ShortDate, TimeFormat, AmSymbol, PmSymbol, Decimal, Thousand, kSettings };
constexpr struct {
    const char* key;
    const char* fallback;
} kSetting[kSettings] = {{"sShortDate", "dd/MM/yyyy"}, {"sTimeFormat", "HH:mm:ss"}, {"s1159", ""},
                         {"s2359", ""},                {"sDecimal", ","},          {"sThousand", "."}};

// The values read so far. Lists and reports format thousands of values, and
// a settings object parses its file each time it is made.
struct Kept {
    QMutex lock;
    std::optional<QString> values[kSettings];
};

Kept& kept()
{
    static Kept k;
    return k;
}

QString name(Setting setting)
{
    return QStringLiteral("Regional/") + QLatin1String(kSetting[setting].key);
}

QString read(Setting setting)
{
    Kept& k = kept();
    const QMutexLocker locker(&k.lock);
    std::optional<QString>& value = k.values[setting];
    if (!value)
        value = QSettings().value(name(setting), QString::fromUtf8(kSetting[setting].fallback)).toString();
    return *value;
}

bool write(Setting setting, const QString& value)
{
    Kept& k = kept();
    const QMutexLocker locker(&k.lock);
    // Whatever the write leaves in the file is read again next time.
    k.values[setting].reset();
    QSettings s;
    // A value already stored is not written again: every write syncs the file
    // to disk, and the start sets the same formats each time.
    if (s.status() == QSettings::NoError && s.contains(name(setting)) && s.value(name(setting)).toString() == value) {
        k.values[setting] = value;
        return true;
    }
    s.setValue(name(setting), value);
    s.sync();
    if (s.status() != QSettings::NoError)
        return false;
    k.values[setting] = value;
    return true;
}

}  // namespace

QString shortDate() { return read(ShortDate); }
QString timeFormat() { return read(TimeFormat); }
QString amSymbol() { return read(AmSymbol); }
QString pmSymbol() { return read(PmSymbol); }
QString decimalSeparator() { return read(Decimal); }
QString thousandSeparator() { return read(Thousand); }

bool setShortDate(const QString& format) { return write(ShortDate, format); }
bool setTimeFormat(const QString& format) { return write(TimeFormat, format); }
bool setAmSymbol(const QString& symbol) { return write(AmSymbol, symbol); }
bool setPmSymbol(const QString& symbol) { return write(PmSymbol, symbol); }
bool setDecimalSeparator(const QString& separator) { return write(Decimal, separator); }
bool setThousandSeparator(const QString& separator) { return write(Thousand, separator); }

QString formatDate(const QDate& date)
{
    const QString format = shortDate();
    // The program's own format written by hand: lists show thousands of dates.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (format == QLatin1String("dd/MM/yyyy") && date.isValid() && year > 0 && year <= 9999) {
        char16_t text[10];
        const auto put = [&](int at, int value, int digits) {
            for (int i = digits - 1; i >= 0; --i, value /= 10)
                text[at + i] = char16_t(u'0' + value % 10);
        };
        put(0, day, 2);
        text[2] = u'/';
        put(3, month, 2);
        text[5] = u'/';
        put(6, year, 4);
        return QString(reinterpret_cast<const QChar*>(text), 10);
    }
    return date.toString(format);
}
QString formatTime(const QTime& time) { return time.toString(timeFormat()); }

}  // namespace platform::Regional
