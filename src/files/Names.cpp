/*
 * Turns file names between the raw bytes the system uses and QString, and makes text fit for
 * messages and for new file names. NameFromBytes walks the bytes with SequenceAt and stores
 * whatever that rejects as lone low surrogates; BytesOfName finds these again and restores the
 * bytes. Both directions and Printable share kKeptByte and KeptByte, so the mapping must change in
 * all of them together. SafeFileName stands apart and only filters text.
 */
#include "files/Names.h"

namespace files {

namespace {

constexpr char16_t kKeptByte = 0xDC00;

bool Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at a place, or 0.
int SequenceAt(const QByteArray& bytes, qsizetype at, char32_t& code)
{
    // The cast matters where char is signed: a byte such as 0xC3 would otherwise be negative and
    // fail the comparisons below.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end when a name stops in the
    // middle of a sequence.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!Continuation(byte(at + i)))
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms are refused because they would not encode back to the same bytes: C0 AF
    // decodes to 0x2F, below 0x80. Encoded surrogates are refused too, so ED B2 80 cannot turn
    // into U+DC80 and pass for a kept byte.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool KeptByte(QChar c)
{
    return c.unicode() >= kKeptByte + 0x80 && c.unicode() <= kKeptByte + 0xFF;
}

} // namespace

QString NameFromBytes(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        const int length = SequenceAt(bytes, at, code);
        if (length == 0) {
            // Only bytes from 0x80 up get here, since SequenceAt accepts all lower ones. Just one
            // byte is consumed, so E2 82 41 becomes U+DCE2, U+DC82 and "A".
            name += QChar(static_cast<char16_t>(kKeptByte + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        name += QString::fromUcs4(&code, 1);
        at += length;
    }
    return name;
}

QByteArray BytesOfName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A low surrogate after a high one is half of a character, not a
        // kept byte.
        if (!KeptByte(c) || (i > 0 && name[i - 1].isHighSurrogate()))
            continue;
        // The ordinary text before the kept byte is encoded as one run, which is empty when two
        // kept bytes are adjacent. The kept byte stays out of it, as toUtf8 would replace a lone
        // surrogate.
        bytes += QStringView(name).mid(from, i - from).toUtf8();
        bytes += static_cast<char>(c.unicode() - kKeptByte);
        from = i + 1;
    }
    bytes += QStringView(name).mid(from).toUtf8();
    return bytes;
}

QString Printable(const QString& text)
{
    QString shown;
    // Only a first guess at the size; escapes make the text longer.
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == '\n')
            shown += QLatin1String("\\n");
        else if (u == '\r')
            shown += QLatin1String("\\r");
        else if (u == '\t')
            shown += QLatin1String("\\t");
        else if (KeptByte(c) && !(i > 0 && text[i - 1].isHighSurrogate()))
            shown += QStringLiteral("\\x%1").arg(u - kKeptByte, 2, 16, QLatin1Char('0'));
        else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString SafeFileName(const QString& text, const QString& fallback, int longest)
{
    QString name;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() && !c.isSurrogate())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
        // Stops at one character over the limit, so a long text is not read to its end; truncate
        // then removes the surplus.
        if (name.size() > longest)
            break;
    }
    name.truncate(longest);
    // Runs after the cut, which can itself expose a "-": "a b" with a limit of 2 goes from "a-b"
    // to "a-" to "a".
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    return name.isEmpty() ? fallback : name;
}

} // namespace files
