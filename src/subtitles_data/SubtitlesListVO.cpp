/*
 * Fetches a timed-text file once, turns it into subtitles and finds the one for a given time. init
 * gives the loader two steps: one parses and touches no list, the other stores the result if the
 * list still lives. A file that does not parse, nests too deeply or has no body yields no value at
 * all, while lesser problems are reported and reading goes on. Times that cannot be read become
 * NaN, which the comparisons in getSubtitleForTime never accept. Texts are cut to what a screen
 * shows before they are stored.
 */
#include "subtitles_data/SubtitlesListVO.h"

#include "common/XmlValues.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"
#include "engine/io/SourceLines.h"
#include "subtitles_data/SubtitleLines.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

namespace {
// The namespace URI of `element`, from the nearest xmlns declaration of its prefix.
QString namespaceOf(const pugi::xml_node& element) {
    const char* name = element.name();
    const char* colon = std::strchr(name, ':');
    // The length passed leaves the colon out: `tt:div` is looked up as `xmlns:tt`, while a name
    // without a prefix uses the default declaration `xmlns`.
    const std::string declaration =
        colon ? "xmlns:" + std::string(name, size_t(colon - name)) : std::string("xmlns");
    // The innermost declaration wins, as an inner one overrides those around it. Past the root
    // comes the document node, where the loop stops with an empty result.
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
        // Leaves finished branches until a node with a next sibling, or `top`, is reached. Without
        // the check for `top` the walk would go on into the nodes after it.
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
        // The cheap comparison of names comes first, so that namespaceOf climbs only for elements
        // whose name fits.
        if (node.type() == pugi::node_element && localNameOf(node) == localName && namespaceOf(node) == uri)
            found.push_back(node);
    };
    consider(root);
    forEachBelow(root, consider);
    return found;
}

QString markupOf(const pugi::xml_node& element) {
    std::ostringstream out;
    // Raw format adds no indents or line breaks, so the markup fits in a one-line message unless
    // its own text has breaks.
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

// The first element nested deeper than `limit` below the document, or none. Walks
// each node once, without recursion.
pugi::xml_node tooDeep(const pugi::xml_node& document, int limit) {
    // Counts the ancestors below the document, so the root element has depth 0 and level 1. With a
    // limit of 2, `<a><b><c/></b></a>` returns `c`: its depth is 2, and 2 + 1 > 2.
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && depth + 1 > limit)
            return node;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Each step up undoes one step down, so that the depth is right again for the next
        // sibling.
        while (node != document && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == document)
            break;
        node = node.next_sibling();
    }
    return {};
}

// A subtitle longer than a screen shows is cut to what it shows, and said.
QString shownText(const QString& text, const std::function<void(const QString&)>& say) {
    // Asking for the extent makes the cut read the whole text: six lines are reported as six,
    // though four are kept. The longest line is sought among the kept ones only, and both messages
    // can come from one subtitle.
    SubtitleLines::Extent extent;
    QString shown = SubtitleLines::shown(text, &extent);
    if (extent.lines > SubtitleLines::MAX_LINES)
        say(QStringLiteral("subtitle of %1 lines: only its first %2 are shown")
                .arg(extent.lines)
                .arg(SubtitleLines::MAX_LINES));
    if (extent.longestLine > SubtitleLines::MAX_LINE_LENGTH)
        say(QStringLiteral("subtitle line of %1 characters: only its first %2 are shown")
                .arg(extent.longestLine)
                .arg(SubtitleLines::MAX_LINE_LENGTH));
    return shown;
}

bool hasChildElements(const pugi::xml_node& element) {
    return bool(
        element.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; }));
}

} // namespace

void SubtitlesListVO::init() {
    if (m_subtitles)
        return;
    // An engaged but empty list marks the load as begun. Later calls return at once, and the
    // lookup may dereference it while the file is still on its way.
    m_subtitles.emplace();
    // The parsing step has its own copy of the path and does not refer to the list, so it does not
    // depend on the list's lifetime. A failed load gives no value, and the list then stays empty
    // without a report.
    Loader::loadParsed<std::optional<SubtitleList>>(
        m_src,
        [src = m_src](const LoadResult& result) {
            return result.ok ? parseTimedText(result.data, src) : std::nullopt;
        },
        [self = weak_from_this()](std::optional<SubtitleList> parsed) {
            const auto list = self.lock();
            if (list && parsed)
                list->m_subtitles = std::move(*parsed);
        });
}

std::shared_ptr<SubtitleVO> SubtitlesListVO::getSubtitleForTime(double time) {
    init();
    // The first match in file order wins where subtitles overlap: with 1 to 5 and 3 to 8, the time
    // 4 gives the former.
    for (const auto& subtitle : *m_subtitles) {
        if (subtitle->begin <= time && time <= subtitle->end)
            return subtitle;
    }
    return nullptr;
}

// No value means the file as a whole cannot be used; an empty list means it was read but holds no
// subtitle. Problems go to the caller's list when there is one, otherwise to the log, and in both
// cases to the debug log.
std::optional<SubtitlesListVO::SubtitleList>
SubtitlesListVO::parseTimedText(const QByteArray& text, const QString& fileName,
                                std::vector<ReadProblemVO>* problems) {
    const SourceLines lines(text);
    // The player asks for no list: its maker then reads the problem with its file and line.
    const auto report = [&](const QString& line, int at = 0) {
        if (problems)
            problems->push_back({fileName, at, line});
        else
            Log::problem(ReadProblemVO{fileName, at, line}.describe());
        Log::debug(line);
    };
    // Runs of blanks between two tags do not count, blanks inside text do: that is
    // the reader's default, and it keeps the file's own lines for the problems.
    pugi::xml_document document;
    // The parser works on its own copy, so `text` stays as it was, and the offset of an error can
    // be turned into a line of the source.
    const pugi::xml_parse_result parsed = document.load_buffer(text.constData(), size_t(text.size()));
    if (!parsed) {
        report("Unhandled exception : " + QString::fromUtf8(parsed.description()),
               lines.lineAt(parsed.offset));
        return std::nullopt;
    }
    // Reported without stopping: the subtitles are still read from such a file.
    if (const auto invalid =
            ReadProblemVO::ofInvalidUtf8(fileName, lines, parsed.encoding == pugi::encoding_utf8))
        report(invalid->message, invalid->line);
    // Comes before the searches below, since namespaceOf climbs the ancestors of each element it
    // is asked about; the limit bounds that climb.
    if (const pugi::xml_node deep = tooDeep(document, MAX_NESTING)) {
        report(
            QStringLiteral("elements nest deeper than %1 levels: the file cannot be read").arg(MAX_NESTING),
            lines.lineOf(deep));
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    const QString uri = namespaceOf(root);
    const std::vector<pugi::xml_node> bodies = elementsNamed(root, "body", uri);
    if (bodies.empty()) {
        report("Invalid DFXP document: <body> tag is required.");
        return std::nullopt;
    }
    const std::vector<pugi::xml_node> divs = elementsNamed(root, "div", uri);
    SubtitleList subtitles;
    // Without a div the subtitles are taken directly from the body; otherwise just the children of
    // the divs are read.
    for (const pugi::xml_node& parent : divs.empty() ? bodies : divs) {
        for (const pugi::xml_node candidate : parent.children()) {
            if (candidate.type() != pugi::node_element)
                continue;
            // An element from another namespace is reported with its line and skipped; its
            // neighbours are still read.
            if (namespaceOf(candidate) != uri) {
                const QString shown =
                    hasChildElements(candidate) ? markupOf(candidate) : fullTextOf(candidate);
                report("Ignoring this tag, foreign namespaces not supported: \"" + shown + "\"",
                       lines.lineOf(candidate));
                continue;
            }
            auto subtitle = std::make_shared<SubtitleVO>();
            // Pairs each attribute's name with the field it fills, so that both times are read and
            // reported in the same way. An absent attribute reads as empty text, which is 0.
            for (auto [name, field] :
                 {std::pair{"begin", &subtitle->begin}, std::pair{"end", &subtitle->end}}) {
                const QString written = QString::fromUtf8(candidate.attribute(name).value());
                *field = readTime(written);
                // The subtitle stays in the list with its NaN, but since no time compares with NaN
                // it can never be chosen.
                if (std::isnan(*field))
                    report("subtitle " + QString::fromLatin1(name) + " \"" + written +
                               "\" is not a time: the subtitle is never shown",
                           lines.lineOf(candidate));
            }
            subtitle->text = shownText(textOf(candidate),
                                       [&](const QString& line) { report(line, lines.lineOf(candidate)); });
            subtitles.push_back(std::move(subtitle));
        }
    }
    return subtitles;
}

double SubtitlesListVO::readTime(const QString& text) {
    if (text.isEmpty())
        return 0;
    // The comma becomes a point before the split, so that "10:04,25" reads as 10 * 60 + 4.25 =
    // 604.25.
    QString decimal = text;
    const auto comma = decimal.indexOf(',');
    if (comma >= 0)
        decimal[comma] = '.';
    double seconds = 0;
    for (const QString& field : decimal.split(':')) {
        const double value = XmlValues::leadingNumber(field);
        // A sign would apply to its own field only: "-00:00:05" would read as +5 s.
        if (std::signbit(value))
            return std::numeric_limits<double>::quiet_NaN();
        seconds = seconds * 60 + value;
    }
    // Digits enough to overflow give infinity; as NaN they are reported by the caller, where an
    // infinite end would keep a subtitle on screen for good.
    return std::isfinite(seconds) ? seconds : std::numeric_limits<double>::quiet_NaN();
}
