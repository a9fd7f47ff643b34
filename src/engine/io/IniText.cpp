/*
 * Turns a map of strings into INI lines and back. Keys become plain ASCII through percent codes,
 * while values stay UTF-8 with backslash escapes and quotes. read() can split the text at line
 * feeds before it decodes anything, because write() never leaves a raw one inside a key or value.
 * Each escaping helper has its reverse here, so a change to one side needs the same change in the
 * other.
 */
#include "engine/io/IniText.h"

#include <QList>
#include <utility>

namespace {
const QByteArray GENERAL = QByteArrayLiteral("[General]");

bool isHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool staysAsItIsInAKey(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '-' || c == '.';
}

// A space becomes %20 and U+20AC becomes %U20AC. '%' and '=' are escaped too (%25, %3D), so
// neither can be taken for a code or for the end of the key.
QByteArray escapedKey(const QString& key) {
    QByteArray escaped;
    for (const QChar c : key) {
        const char16_t code = c.unicode();
        if (staysAsItIsInAKey(code))
            escaped += char(code);
        else if (code <= 0xFF)
            escaped += '%' + QByteArray::number(code, 16).toUpper().rightJustified(2, '0');
        else
            escaped += "%U" + QByteArray::number(code, 16).toUpper().rightJustified(4, '0');
    }
    return escaped;
}

QString unescapedKey(const QString& key) {
    QString plain;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const bool wide = key.mid(i, 2) == QLatin1String("%U");
        const QString digits = key.mid(i + (wide ? 2 : 1), wide ? 4 : 2);
        bool ok = false;
        const ushort code = key[i] == '%' ? digits.toUShort(&ok, 16) : 0;
        // A code must have all its digits: in "a%4" one is lacking, so the '%' stays as it is.
        if (ok && digits.size() == (wide ? 4 : 2)) {
            plain += QChar(code);
            // The loop's ++i accounts for one more character: %20 adds 2 here and %U20AC adds 5.
            i += digits.size() + (wide ? 1 : 0);
        } else {
            plain += key[i];
        }
    }
    return plain;
}

// The characters written as a backslash and a letter, with their letters.
constexpr std::pair<char16_t, char> NAMED_ESCAPES[] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'},
                                                       {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}};

// The escape of a character that cannot be written as it is, or none.
QByteArray escapeOf(char16_t c) {
    for (const auto& [character, letter] : NAMED_ESCAPES)
        if (c == character)
            return QByteArray("\\") + letter;
    if (c == '\0')
        return "\\0";
    if (c == '"' || c == '\\')
        return QByteArray("\\") + char(c);
    // An empty result means the character needs no escape.
    return c <= 0x1F ? "\\x" + QByteArray::number(c, 16) : QByteArray();
}

// A hex escape ("\x1f") reads on over the hex digits that follow it: those are
// escaped too, as QSettings does.
QByteArray escapedValue(const QString& value) {
    // QSettings takes a leading '@' as the mark of a typed value, so "@home" is written "@@home".
    const QString text = value.startsWith('@') ? '@' + value : value;
    QByteArray escaped;
    QString plain;
    bool afterNumericEscape = false;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // U+0001 followed by 'b' is written \x1\x62, since \x1b would read back as one character.
        // The digit's own escape is numeric as well, so the rule holds on until a character that
        // is no hex digit.
        const QByteArray escape =
            afterNumericEscape && isHexDigit(code) ? "\\x" + QByteArray::number(code, 16) : escapeOf(code);
        if (escape.isEmpty()) {
            // Gathered into a run because the two halves of a surrogate pair convert to UTF-8 only
            // together.
            plain += c;
            afterNumericEscape = false;
            continue;
        }
        escaped += plain.toUtf8() + escape;
        plain.clear();
        afterNumericEscape = escape.startsWith("\\x") || escape == "\\0";
    }
    escaped += plain.toUtf8();
    // Spaces at the ends need quotes because read() trims the line and unescapedValue() skips
    // leading spaces.
    const bool quoted = text.contains(';') || text.contains(',') || text.contains('=') ||
                        escaped.startsWith(' ') || escaped.endsWith(' ');
    return quoted ? '"' + escaped + '"' : escaped;
}

// What a backslash and `letter` stand for: a named escape's character, else the letter.
char16_t namedEscape(char16_t letter) {
    for (const auto& [character, name] : NAMED_ESCAPES)
        if (letter == char16_t(name))
            return character;
    return letter;
}

// The character the escape at `text[at]` (just after its backslash) stands for; `at`
// moves past it.
char16_t unescaped(const QString& text, qsizetype& at) {
    const char16_t first = text[at].unicode();
    const bool hex = first == 'x';
    const bool octal = first >= '0' && first <= '7';
    if (!hex && !octal) {
        ++at;
        return namedEscape(first);
    }
    // An 'x' is stepped over, while an octal escape starts at its first digit. "x1fg" gives U+001F
    // and leaves `at` on the 'g'.
    const qsizetype from = hex ? at + 1 : at;
    qsizetype end = from;
    while (end < text.size() &&
           (hex ? isHexDigit(text[end].unicode()) : text[end] >= '0' && text[end] <= '7'))
        ++end;
    at = end;
    return char16_t(text.mid(from, end - from).toUInt(nullptr, hex ? 16 : 8));
}

// Spaces outside quotes before the value are not the value's (nor are those after it,
// which go with the line's end).
QString unescapedValue(const QString& text) {
    QString value;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i++];
        if (c == '"') {
            // Quotes only switch the state and are dropped: a"b c"d reads as ab cd. An escaped
            // quote is consumed with its backslash below and switches nothing.
            quoted = !quoted;
        } else if (c == '\\' && i < text.size()) {
            value += QChar(unescaped(text, i));
        } else if (quoted || !c.isSpace() || !value.isEmpty()) {
            value += c;
        }
    }
    return value.startsWith(QLatin1String("@@")) ? value.mid(1) : value;
}
} // namespace

QByteArray IniText::write(const Values& values) {
    QByteArray text = GENERAL + '\n';
    // The map is sorted, so equal values give equal text. Key "a b" with value "x;y" becomes
    // a%20b="x;y".
    for (const auto& [key, value] : values)
        text += escapedKey(key) + '=' + escapedValue(value) + '\n';
    return text;
}

IniText::Values IniText::read(const QByteArray& text, const QString& fileName, QStringList* problems) {
    Values values;
    // Lines before any group header count as the record's.
    bool inGeneral = true;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes the '\r' of a file with CRLF line ends.
        const QByteArray line = lines[i].trimmed();
        const auto say = [&](const QString& message) {
            *problems << fileName + ":" + QString::number(i + 1) + ": " + message;
        };
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inGeneral = line == GENERAL;
            if (!inGeneral)
                say("the group " + QString::fromUtf8(line) + " is not the record's: its lines are left out");
            continue;
        }
        if (!inGeneral)
            continue;
        const qsizetype equals = line.indexOf('=');
        // Catches both a missing '=' (-1) and an empty key (0).
        if (equals <= 0) {
            say("not a key=value line: it is left out");
            continue;
        }
        // The first '=' ends the key, so a=b=c gives "b=c". Of lines with the same key, the last
        // one wins.
        values[unescapedKey(QString::fromUtf8(line.left(equals).trimmed()))] =
            unescapedValue(QString::fromUtf8(line.mid(equals + 1)));
    }
    return values;
}
