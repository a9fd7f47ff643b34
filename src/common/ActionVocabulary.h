#pragma once

#include <QString>
#include <typeinfo>

// The payload type of every action name, filled in by the ActionName constants of
// ActionSgnlVO as they are constructed. Dispatches and reads of a known name are
// checked against it; a mismatch is a warning naming the action and both types.
// Main thread once the program runs; the constants fill it during static start-up.
class ActionVocabulary {
public:
    // Records `name` with its payload type (typeid(void) for none).
    static void define(const QString& name, const std::type_info& payload);
    // The payload type of `name`, or null for a name outside the vocabulary.
    static const std::type_info* payloadOf(const QString& name);

    // A dispatch of `name` with a payload of type `given`: warns when the vocabulary
    // expects another type (or none).
    static void checkDispatch(const QString& name, const std::type_info& given);
    // A read of `name`'s payload as `wanted` while it holds `held` (null for nothing):
    // warns when either differs from what the vocabulary says or from each other.
    static void checkRead(const QString& name, const std::type_info& wanted, const std::type_info* held);
    // A read of entry `key` of `name`'s payload map as `wanted` while it holds `held`
    // (null for a missing entry): warns on a missing entry or another type.
    static void checkEntryRead(const QString& name, const QString& key, const std::type_info& wanted,
                               const std::type_info* held);

    // A readable C++ name of a type ("none" for void).
    static QString typeName(const std::type_info& type);
};
