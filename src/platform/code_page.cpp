/*
 * Converts between Windows-1252 bytes and UTF-16 through one two-way table, built on first use and
 * only read afterwards. Encoding and decoding give up at the first misfit, while cp1252Only drops
 * it and goes on.
 */
#include "platform/code_page.h"

#include <QHash>

#include <array>
#include <iconv.h>

namespace platform {

namespace {

// The code page's 256 bytes as characters, read once from iconv; 0 marks a
// byte the code page leaves undefined.
struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    CodePage()
    {
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            char16_t out = 0;
            char* inp = &in;
            size_t inLeft = 1;
            char* outp = reinterpret_cast<char*>(&out);
            size_t outLeft = sizeof out;
            if (cd != iconv_t(-1)) {
                // Returns the converter to its initial state, so a byte that failed cannot affect
                // the next.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || outLeft != 0)
                    out = 0;
            } else if (b < 0x80 || b >= 0xA0) {
                // Bytes 0x80 to 0x9F stay undefined here, so "€" cannot be encoded without a
                // converter.
                out = char16_t(b);  // no converter: the Latin-1 half is the same
            }
            toUnicode[b] = out;
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
        // glibc maps the five undefined bytes to the C1 controls; the code page has none.
        for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            toUnicode[b] = 0;
        // Zero doubles as the mark for undefined, so a NUL byte is refused by decodeCp1252 as
        // well.
        toUnicode[0] = 0;
        for (int b = 1; b < 256; ++b)
            if (toUnicode[b])
                fromUnicode.insert(toUnicode[b], char(b));
    }
};

const CodePage& codePage()
{
    static const CodePage page;
    return page;
}

}  // namespace

bool inCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u != 0;
    // A character beyond 16 bits arrives as two surrogates; neither is in the table, so both are
    // refused.
    return codePage().fromUnicode.contains(u);
}

QString cp1252Only(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (inCp1252(c))
            kept += c;
    return kept;
}

std::optional<QByteArray> encodeCp1252(QStringView text)
{
    const CodePage& page = codePage();
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0)
            return std::nullopt;
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        const auto it = page.fromUnicode.constFind(u);
        if (it == page.fromUnicode.constEnd())
            return std::nullopt;
        out.append(*it);
    }
    return out;
}

std::optional<QString> decodeCp1252(QByteArrayView bytes)
{
    const CodePage& page = codePage();
    // Each byte gives exactly one character, so the size is known beforehand.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes) {
        // Where char is signed, byte 0xE9 would index at -23 without the cast.
        const char16_t u = page.toUnicode[uchar(b)];
        if (!u)
            return std::nullopt;
        *p++ = QChar(u);
    }
    return out;
}

}  // namespace platform
