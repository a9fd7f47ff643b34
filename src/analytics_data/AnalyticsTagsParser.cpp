/*
 * Turns the bytes of an XML tag file into a site address, a site number, a settings path and a
 * list of pages. parse() loads the text, prepares a line finder over the bytes the parser counted,
 * and hands a report callback down to the helpers. Each value is checked on its own, so one
 * reading can show several problems; a bad value becomes empty or 0 and the rest is still read.
 * Only a failed XML load ends the parse early. Without a problem list the result is the same and
 * the messages are dropped.
 */
#include "analytics_data/AnalyticsTagsParser.h"

#include "common/XmlValues.h"
#include "engine/io/SourceLines.h"

#include <QHash>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <functional>
#include <pugixml.hpp>

namespace {
using Report = std::function<void(const pugi::xml_node&, const QString&)>;

// Ends the messages about values without which endpoint() is empty; problems of a single page do
// not use it.
const QString NOTHING_REPORTED = QStringLiteral(": nothing is reported");

// The text as the parser saw it: it turns a Latin-1 file into UTF-8 before reading,
// and the offsets of its nodes count the bytes of that, two for each accented letter.
QByteArray asParsed(const QByteArray& text, pugi::xml_encoding encoding) {
    // Counting in the Latin-1 bytes would place each node too far on, by one byte for each
    // accented letter before it, and could name a later line.
    return encoding == pugi::encoding_latin1 ? QString::fromLatin1(text).toUtf8() : text;
}

QString attributeOf(const pugi::xml_node& node, const char* name) {
    return XmlValues::text(node.attribute(name).value());
}

// Decimal digits only, no sign nor blank, and no more than an int holds; 0 otherwise.
int positiveInteger(const QString& text) {
    // toInt() alone would accept a sign, hence the test of each character. "12" gives 12;
    // "3000000000" is all digits but does not fit an int, so `fits` stays false and the result is
    // 0.
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                           [](QChar c) { return c >= '0' && c <= '9'; });
    bool fits = false;
    const int value = digitsOnly ? text.toInt(&fits) : 0;
    return fits && value > 0 ? value : 0;
}

// The first child named `name`; a missing one and every further one are said.
pugi::xml_node onlyChild(const pugi::xml_node& root, const char* name, const Report& report) {
    const pugi::xml_node first = root.child(name);
    const QString element = "<" + QString::fromLatin1(name) + ">";
    if (!first)
        report(root, "no " + element + NOTHING_REPORTED);
    // When the first is missing, its next sibling is a null node too, so the loop does not run and
    // a null node is returned.
    for (pugi::xml_node other = first.next_sibling(name); other; other = other.next_sibling(name))
        report(other, "a second " + element + " is left out");
    return first;
}

// The address normalised and ending with "/", or empty when it is not http or https. An
// empty one is no fault: analytics are off until a publisher names a collector.
QString siteUrlOf(const pugi::xml_node& site, const Report& report) {
    const QString written = attributeOf(site, "url");
    if (written.trimmed().isEmpty())
        return {};
    const QUrl url(written, QUrl::StrictMode);
    // A bare word is a valid relative address even in strict mode, so the scheme and the host are
    // tested as well. QUrl gives the scheme in lower case, so "HTTP" passes.
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty()) {
        report(site, "<site> url=\"" + written + "\" is not an http or https address" + NOTHING_REPORTED);
        return {};
    }
    const QString address = url.toString(QUrl::FullyEncoded);
    // endpoint() and pageAddress() rely on this slash: without it, resolving a path would replace
    // the last segment of the address, and a page key would run into it.
    return address.endsWith('/') ? address : address + '/';
}

int siteIdOf(const pugi::xml_node& site, const Report& report) {
    const QString written = attributeOf(site, "siteId");
    const int id = positiveInteger(written);
    if (id == 0)
        report(site, "<site> siteId=\"" + written + "\" is not a positive integer" + NOTHING_REPORTED);
    return id;
}

// A path below the site's address: no scheme, server, query nor fragment of its own.
QString settingsPathOf(const pugi::xml_node& settings, const Report& report) {
    // onlyChild() has already reported the missing element.
    if (!settings)
        return {};
    const QString written = attributeOf(settings, "path");
    const QUrl path(written, QUrl::StrictMode);
    // A text such as "//server/x" has no scheme and so counts as relative; the host test refuses
    // it. "?" and "#" are sought in the written text, which also catches an empty query or
    // fragment.
    if (written.isEmpty() || !path.isValid() || !path.isRelative() || !path.host().isEmpty() ||
        written.contains('?') || written.contains('#')) {
        report(settings, "<settings> path=\"" + written + "\" is not a path relative to the site address" +
                             NOTHING_REPORTED);
        return {};
    }
    return written;
}

AnalyticsPageVO pageOf(const pugi::xml_node& page, const QString& key, const Report& report) {
    AnalyticsPageVO entry{key, attributeOf(page, "name"), positiveInteger(attributeOf(page, "level2"))};
    if (entry.name.isEmpty()) {
        report(page, "<page> key=\"" + key + "\" has no name: its key is reported");
        entry.name = key;
    }
    // A missing level2 reads as an empty text and is reported here too. With 0 kept, actionName()
    // gives the name alone.
    if (entry.level2 == 0)
        report(page, "<page> key=\"" + key + "\" level2=\"" + attributeOf(page, "level2") +
                         "\" is not a positive integer: the page is reported without its group");
    return entry;
}

std::vector<AnalyticsPageVO> pagesOf(const pugi::xml_node& site, const SourceLines& lines,
                                     const Report& report) {
    std::vector<AnalyticsPageVO> pages;
    QHash<QString, int> lineOfKey;
    for (const pugi::xml_node page : site.children("page")) {
        const QString key = attributeOf(page, "key");
        if (key.isEmpty()) {
            report(page, "a <page> without key is left out");
            continue;
        }
        // The map holds the line of the kept entry and is not touched by a repeat, so a third
        // entry of the same key still names the first one's line.
        if (lineOfKey.contains(key)) {
            report(page, "page key \"" + key + "\" comes twice: the entry of line " +
                             QString::number(lineOfKey.value(key)) + " is kept");
            continue;
        }
        lineOfKey.insert(key, lines.lineOf(page));
        pages.push_back(pageOf(page, key, report));
    }
    return pages;
}
} // namespace

std::optional<AnalyticsTagsVO> AnalyticsTagsParser::parse(const QByteArray& text, const QString& fileName,
                                                          std::vector<ReadProblemVO>* problems) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.constData(), size_t(text.size()));
    // Built after the load, which tells the encoding, and before the failure is handled, which
    // needs it to turn the parser's offset into a line.
    const SourceLines lines(asParsed(text, parsed.encoding));
    if (!parsed) {
        if (problems)
            problems->push_back(
                {fileName, lines.lineAt(parsed.offset), QString::fromUtf8(parsed.description())});
        return std::nullopt;
    }
    const Report report = [&](const pugi::xml_node& node, const QString& message) {
        if (problems)
            problems->push_back({fileName, lines.lineOf(node), message});
    };
    ReadProblemVO::addInvalidUtf8(problems, fileName, lines, parsed.encoding == pugi::encoding_utf8);
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "analytics") != 0)
        report(root, "the root element is <" + QString::fromUtf8(root.name()) + ">, not <analytics>");
    AnalyticsTagsVO tags;
    // Without <site> the address, number and pages keep their empty defaults, yet <settings> is
    // still read, so that its problems appear in the same reading.
    if (const pugi::xml_node site = onlyChild(root, "site", report)) {
        tags.siteUrl = siteUrlOf(site, report);
        tags.siteId = siteIdOf(site, report);
        tags.pages = pagesOf(site, lines, report);
    }
    tags.settingsPath = settingsPathOf(onlyChild(root, "settings", report), report);
    return tags;
}
