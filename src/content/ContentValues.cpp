/*
 * Turns attribute texts of XML nodes into checked values and records a problem, with its line
 * number, where one is odd or refused. Number and name readers share one lookup, which caches the
 * attributes of the node last asked about. Const methods change that cache too, so an object
 * serves one thread at a time. Siblings have their own cache and problem list and share just the
 * line table, behind its mutex. The cache points into the document, which must stay alive and
 * unchanged meanwhile.
 */
#include "content/ContentValues.h"

#include "common/ResourceManager.h"
#include "common/XmlValues.h"
#include "engine/io/Paths.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

ContentValues::ContentValues(QString fileName, QByteArray source)
    : m_fileName(std::move(fileName)), m_lines(std::make_shared<SharedLines>(std::move(source))) {}

int ContentValues::SharedLines::lineOf(const pugi::xml_node& node) {
    const std::lock_guard lock(mutex);
    return lines.lineOf(node);
}

int ContentValues::SharedLines::lineAt(std::ptrdiff_t offset) {
    const std::lock_guard lock(mutex);
    return lines.lineAt(offset);
}

// A reader asks for a node's attributes one after another, mostly in the file's order
// and mostly for ones the node lacks (a section is asked for twenty): the node's
// attributes are listed once, and each search, which starts after the last one found
// and comes round to it, compares a first letter before a name. Of two attributes of
// one name the search finds the one pugixml's search from the same place finds.
pugi::xml_attribute ContentValues::attributeOf(const pugi::xml_node& node, const char* name) const {
    // A null node equals the initial m_node, so it finds an empty list and gives a null attribute.
    if (node != m_node) {
        m_node = node;
        m_attributes.clear();
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            m_attributes.push_back({attribute.name(), attribute});
        m_next = 0;
    }
    // A hit leaves m_next one past the match, which is why the caller reads m_next - 1; a miss
    // leaves it where it was.
    const auto search = [&](size_t from, size_t to) {
        for (size_t at = from; at < to; ++at) {
            const NamedAttribute& candidate = m_attributes[at];
            if (candidate.name[0] == name[0] && std::strcmp(candidate.name, name) == 0) {
                m_next = at + 1;
                return true;
            }
        }
        return false;
    };
    const size_t start = m_next;
    // With attributes id, src, cuePointsSrc and src found last, m_next is 2: asking for id tries
    // index 2, then wraps to 0 and finds it.
    if (search(start, m_attributes.size()) || search(0, start))
        return m_attributes[m_next - 1].attribute;
    return {};
}

// Most attributes a reader asks for are absent: their text, empty as the conversion of
// "" gives it, is copied without a conversion.
QString ContentValues::text(const pugi::xml_node& node, const char* attribute) const {
    static const QString EMPTY = XmlValues::text("");
    const char* value = attributeOf(node, attribute).value();
    // pugixml gives "" rather than null for the value of a null attribute, so reading its first
    // character is valid when the attribute is absent.
    return *value ? XmlValues::text(value) : EMPTY;
}

double ContentValues::seconds(const pugi::xml_node& node, const char* attribute) {
    const double value = finite(node, attribute, 0);
    // finite has already replaced NaN and infinities by 0, so just negative numbers fail here:
    // "-3" reads as 0 with a problem.
    if (value >= 0)
        return value;
    add(node, describe(node, attribute) + " is below 0: it is taken as absent");
    return 0;
}

double ContentValues::finite(const pugi::xml_node& node, const char* attribute, double absent) {
    const pugi::xml_attribute value = attributeOf(node, attribute);
    // Blank text is tested before the conversion so that it counts as absent without a problem
    // being recorded.
    if (!value || QByteArray(value.value()).trimmed().isEmpty())
        return absent;
    const double number = XmlValues::number(value.value());
    if (std::isfinite(number))
        return number;
    add(node, describe(node, attribute) + " is not a finite number: it is taken as absent");
    return absent;
}

QString ContentValues::fileName(const pugi::xml_node& node, const char* attribute) {
    const QString name = text(node, attribute);
    // The check is made on the localised name, or on the name itself when localisation gives none,
    // but the name as written is returned.
    if (name.isEmpty() || Paths::staysInside(ResourceManager::localize(name).value_or(name)))
        return name;
    add(node, describe(node, attribute) + " leaves its folder: the file name is refused");
    // The refused name is still returned unchanged, so a caller that builds a path from it must
    // check it again, as subtitlesOf does.
    return name;
}

QString ContentValues::assetPicture(const pugi::xml_node& node, const char* attribute) {
    const QString name = text(node, attribute);
    // Both tests are needed: the prefix turns down absolute paths, while a name such as
    // "assets/../../x" passes it and is left to staysInside.
    if (name.isEmpty() || (name.startsWith(QLatin1String("assets/")) &&
                           Paths::staysInside(ResourceManager::localize(name).value_or(name))))
        return name;
    add(node, describe(node, attribute) + " is not a picture of the assets folder: it is refused");
    return {};
}

QString ContentValues::pageAddress(const pugi::xml_node& element) {
    const QString address = XmlValues::text(element.child_value());
    // An address without a scheme gives an empty one here and is refused like any other scheme.
    const QString scheme = QUrl(address).scheme().toLower();
    if (address.isEmpty() || scheme == "http" || scheme == "https")
        return address;
    add(element, "<" + XmlValues::text(element.name()) + "> \"" + address +
                     "\" is not an http or https address: nothing is opened");
    return {};
}

void ContentValues::noteId(const pugi::xml_node& node, const QString& kind, QSet<QString>& seen) {
    noteId(node, text(node, "id"), kind, seen);
}

void ContentValues::noteId(const pugi::xml_node& node, const QString& id, const QString& kind,
                           QSet<QString>& seen) {
    if (id.isEmpty())
        return;
    // A repeated id is reported but not rejected, and a third use is reported again; which record
    // wins is up to the caller.
    if (seen.contains(id))
        add(node, kind + " id \"" + id + "\" comes twice");
    seen.insert(id);
}

void ContentValues::add(const pugi::xml_node& node, const QString& message) {
    m_problems.push_back({m_fileName, m_lines->lineOf(node), message});
}

void ContentValues::addAtOffset(std::ptrdiff_t offset, const QString& message) {
    m_problems.push_back({m_fileName, m_lines->lineAt(offset), message});
}

void ContentValues::addAll(const std::vector<ReadProblemVO>& problems, size_t at) {
    // The position is clamped before the cast, so the default SIZE_MAX appends, while 2 inserts
    // before the third problem. The list passed must not be this object's own, since a vector
    // cannot insert a range of itself.
    m_problems.insert(m_problems.begin() + qsizetype(std::min(at, m_problems.size())), problems.begin(),
                      problems.end());
}

void ContentValues::addInvalidUtf8(bool readAsUtf8) {
    // The line table is handed over directly here, so the lock is taken by hand. The mutex is not
    // recursive: calling lineOf, lineAt or add while holding it would deadlock.
    const std::lock_guard lock(m_lines->mutex);
    ReadProblemVO::addInvalidUtf8(&m_problems, m_fileName, m_lines->lines, readAsUtf8);
}

// Gives the start of a problem message, such as <video> src="a.mp4", with the attribute's text as
// written.
QString ContentValues::describe(const pugi::xml_node& node, const char* attribute) const {
    return "<" + XmlValues::text(node.name()) + "> " + QString::fromLatin1(attribute) + "=\"" +
           text(node, attribute) + "\"";
}
