/*
 * Lower-cases a name by skipping the prefix that needs no change, then rewriting the rest in a
 * copy.
 */
#include "waveform_data/CueNames.h"

namespace {
bool isAscii(char16_t c) {
    return c < 0x80;
}

bool isUpperAscii(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
} // namespace

QString CueNames::lowered(const QString& name) {
    const QChar* chars = name.constData();
    const qsizetype size = name.size();
    qsizetype first = 0;
    for (; first < size && isAscii(chars[first].unicode()) && !isUpperAscii(chars[first].unicode());
         ++first) {
    }
    // Nothing to change, so the returned string shares the original's data.
    if (first == size)
        return name;
    QString lowered = name;
    QChar* out = lowered.data();
    for (qsizetype at = first; at < size; ++at) {
        const char16_t c = out[at].unicode();
        // The partly rewritten copy is dropped and the conversion starts again from the untouched
        // name.
        if (!isAscii(c))
            return name.toLower();
        if (isUpperAscii(c))
            out[at] = QChar(c + (u'a' - u'A'));
    }
    return lowered;
}
