/*
 * Keeps a table from action names to payload types and compares each dispatch or read with it. The
 * check functions only log: they neither stop the action nor change its payload. Names absent from
 * the table skip the comparison with a declared type.
 */
#include "common/ActionVocabulary.h"

#include "engine/Log.h"

#include <QHash>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace {
// Built on first use: the constants that fill it are statics of other files.
QHash<QString, const std::type_info*>& table() {
    static QHash<QString, const std::type_info*> payloads;
    return payloads;
}

void warn(const QString& name, const QString& what) {
    Log::warning("action \"" + name + "\": " + what);
}
} // namespace

void ActionVocabulary::define(const QString& name, const std::type_info& payload) {
    // Keeps the address only, which is sound because type_info objects live until the program
    // ends. A name defined twice keeps the later type.
    table().insert(name, &payload);
}

const std::type_info* ActionVocabulary::payloadOf(const QString& name) {
    return table().value(name, nullptr);
}

void ActionVocabulary::checkDispatch(const QString& name, const std::type_info& given) {
    const std::type_info* expected = payloadOf(name);
    // The types must be identical, with no conversion: an int given for an action declared as
    // double is reported.
    if (expected && *expected != given)
        warn(name, "dispatched with a payload of type " + typeName(given) + " where " + typeName(*expected) +
                       " is expected");
}

void ActionVocabulary::checkRead(const QString& name, const std::type_info& wanted,
                                 const std::type_info* held) {
    const std::type_info* expected = payloadOf(name);
    // Gives at most one warning per read. The declared type is compared first, and what is held
    // only if that agrees or the name is unknown; an empty payload read as the declared type stays
    // silent.
    if (expected && *expected != wanted)
        warn(name,
             "payload read as " + typeName(wanted) + " where the action carries " + typeName(*expected));
    else if (held && *held != wanted)
        warn(name, "payload read as " + typeName(wanted) + " but it holds " + typeName(*held));
}

void ActionVocabulary::checkEntryRead(const QString& name, const QString& key, const std::type_info& wanted,
                                      const std::type_info* held) {
    if (!held)
        warn(name, "payload has no entry \"" + key + "\"");
    else if (*held != wanted)
        warn(name, "entry \"" + key + "\" read as " + typeName(wanted) + " but it holds " + typeName(*held));
}

QString ActionVocabulary::typeName(const std::type_info& type) {
    if (type == typeid(void))
        return QStringLiteral("none");
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && readable ? readable.get() : type.name());
}
