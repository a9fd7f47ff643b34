/*
 * Loads a timed-text file on the first request and answers which subtitle covers a time. init
 * makes the list present but empty, then starts the load; its callback replaces the list with what
 * parseTimedText made of the bytes. The parser finds the containers by local name and namespace,
 * and turns their child elements into subtitles with the helpers above it. Lookups made before the
 * callback see the empty list and find nothing.
 */
#include "media/data/SubtitlesListVO.h"

#include "common/XmlValues.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"

#include <cstring>
#include <pugixml.hpp>
#include <sstream>

namespace {
// The namespace URI of `element`, from the nearest xmlns declaration of its prefix.
QString namespaceOf(const pugi::xml_node& element) {
    const char* name = element.name();
    const char* colon = std::strchr(name, ':');
    // For `tt:p` the attribute looked for is `xmlns:tt`, for a plain `p` it is `xmlns`.
    const std::string declaration =
        colon ? "xmlns:" + std::string(name, size_t(colon - name)) : std::string("xmlns");
    // The climb ends at the document node, which is no element; a prefix declared nowhere gives an
    // empty string.
    for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) {
        if (const pugi::xml_attribute uri = node.attribute(declaration.c_str()))
            return QString::fromUtf8(uri.value());
    }
    return {};
}

QString localNameOf(const pugi::xml_node& element) {
    const char* name = element.name();
    const char* colon = std::strchr(name, ':');
    return QString::fromUtf8(colon ? colon + 1 : name);
}

// Calls `visit` for every node below `top` in document order. A loop, not recursion:
// a deeply nested file must not exhaust the stack.
template <class Visit> void forEachBelow(const pugi::xml_node& top, Visit visit) {
    pugi::xml_node node = top.first_child();
    while (node) {
        visit(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // From a last child, climbs to the nearest ancestor with a next sibling. The test against
        // `top` comes first, so that the walk never leaves for the siblings of `top` itself.
        while (node != top && !node.next_sibling())
            node = node.parent();
        if (node == top)
            return;
        node = node.next_sibling();
    }
}

std::vector<pugi::xml_node> elementsNamed(const pugi::xml_node& root, const QString& localName,
                                          const QString& uri) {
    std::vector<pugi::xml_node> found;
    const auto consider = [&](const pugi::xml_node& node) {
        // The name is compared before the namespace, since the latter may climb through all the
        // ancestors.
        if (node.type() == pugi::node_element && localNameOf(node) == localName && namespaceOf(node) == uri)
            found.push_back(node);
    };
    // forEachBelow leaves out its starting node, so the root is tested on its own.
    consider(root);
    forEachBelow(root, consider);
    return found;
}

QString markupOf(const pugi::xml_node& element) {
    std::ostringstream out;
    element.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

QString fullTextOf(const pugi::xml_node& element) {
    QString text;
    forEachBelow(element, [&](const pugi::xml_node& node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += QString::fromUtf8(node.value());
    });
    return text;
}

// Only the element's direct children are told apart: a `br` becomes a line break, another element
// gives all the text inside it. `one<br/><span>two</span>` gives "one", a line break and "two".
QString textOf(const pugi::xml_node& element) {
    QString text;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += QString::fromUtf8(child.value());
        else if (child.type() == pugi::node_element)
            text += localNameOf(child) == "br" ? QStringLiteral("\n") : fullTextOf(child);
    }
    return text;
}

bool hasChildElements(const pugi::xml_node& element) {
    return bool(
        element.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; }));
}

} // namespace

void SubtitlesListVO::init() {
    if (m_subtitles)
        return;
    // Made present before the load starts: this stops a second load, and getSubtitleForTime can
    // read the list at once. It stays so after a failed load, which is therefore not tried again.
    m_subtitles.emplace();
    // The callback holds the list weakly, so a load that ends after the list is gone is dropped.
    // This needs the list to be owned by a shared_ptr.
    Loader::loadBytes(m_src, [self = weak_from_this()](const LoadResult& result) {
        const auto list = self.lock();
        if (list && result.ok)
            list->m_subtitles = parseTimedText(result.data);
    });
}

std::shared_ptr<SubtitleVO> SubtitlesListVO::getSubtitleForTime(double time) {
    init();
    for (const auto& subtitle : *m_subtitles) {
        // Both ends count, so with subtitles at 2 to 4 and 4 to 6 the time 4 gives the first. A
        // NaN time fails either comparison, so its subtitle is never found.
        if (subtitle->begin <= time && time <= subtitle->end)
            return subtitle;
    }
    return nullptr;
}

SubtitlesListVO::SubtitleList SubtitlesListVO::parseTimedText(const QByteArray& text,
                                                              std::vector<ReadProblemVO>* problems) {
    const auto report = [problems](const QString& line, int at = 0) {
        Log::debug(line);
        if (problems)
            problems->push_back({{}, at, line});
    };
    // Runs of blanks between two tags do not count, blanks inside text do: that is
    // the reader's default, and it keeps the file's own lines for the problems.
    const QByteArray& source = text;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(source.constData(), size_t(source.size()));
    if (!parsed) {
        report("Unhandled exception : " + QString::fromUtf8(parsed.description()),
               XmlValues::lineAt(source, parsed.offset));
        return {};
    }
    const pugi::xml_node root = document.document_element();
    const QString uri = namespaceOf(root);
    const std::vector<pugi::xml_node> bodies = elementsNamed(root, "body", uri);
    if (bodies.empty()) {
        report("Invalid DFXP document: <body> tag is required.");
        return {};
    }
    const std::vector<pugi::xml_node> divs = elementsNamed(root, "div", uri);
    SubtitleList subtitles;
    // The bodies serve as containers only when the file has no div at all.
    for (const pugi::xml_node& parent : divs.empty() ? bodies : divs) {
        for (const pugi::xml_node candidate : parent.children()) {
            if (candidate.type() != pugi::node_element)
                continue;
            if (namespaceOf(candidate) != uri) {
                // An element with children is quoted with its tags, one without by its text alone.
                const QString shown =
                    hasChildElements(candidate) ? markupOf(candidate) : fullTextOf(candidate);
                report("Ignoring this tag, foreign namespaces not supported: \"" + shown + "\"",
                       XmlValues::lineOf(source, candidate));
                continue;
            }
            subtitles.push_back(std::make_shared<SubtitleVO>(SubtitleVO{
                readTime(QString::fromUtf8(candidate.attribute("begin").value())),
                readTime(QString::fromUtf8(candidate.attribute("end").value())), textOf(candidate)}));
        }
    }
    return subtitles;
}

// Each field multiplies what came before by 60: "01:02:03,5" goes 1, then 62, then 62 * 60 + 3.5 =
// 3723.5. Only the first comma is taken as a decimal point.
double SubtitlesListVO::readTime(const QString& text) {
    if (text.isEmpty())
        return 0;
    QString decimal = text;
    const auto comma = decimal.indexOf(',');
    if (comma >= 0)
        decimal[comma] = '.';
    double seconds = 0;
    for (const QString& field : decimal.split(':'))
        seconds = seconds * 60 + XmlValues::leadingNumber(field);
    return seconds;
}
