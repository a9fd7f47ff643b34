#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace pugi {
class xml_node;
}

// Every option once: the field of Options it sets, the element of the options file
// that sets it, its built-in value and the rules it is read by. Options takes its
// built-in values and its reader from here, qel-inspect its answer, and docs/options.md
// is tested against it. Main thread only, like Options.
class OptionsTable {
public:
    // An option's kind is the type of its field: text, flag, integer, number, integer
    // list or optional text. An entry's values hold the alternative of its field.
    using Value = std::variant<QString, bool, int, double, QList<int>, std::optional<QString>>;
    using Field = std::variant<QString*, bool*, int*, double*, QList<int>*, std::optional<QString>*>;

    // What an option takes instead of what its element reads by its kind. An absent
    // element reads as empty text.
    enum class Rule {
        None,
        // A base address: an http, https or rtmp address or a folder under media/, to
        // which a final slash is added; empty text, and any other, take the built-in value.
        Prefix,
        // Empty text, or a list without a usable entry, keeps the value already in force.
        KeptWhenEmpty,
        // Empty or blank text takes the built-in value.
        BuiltInWhenBlank,
        // Zero, a negative number and not a number take the built-in value.
        BuiltInUnlessPositive,
        // A number outside the entry's range, and not a number, take the built-in value;
        // an absent or empty element too.
        BuiltInOutsideRange,
    };

    // The values an option of the rule BuiltInOutsideRange takes, both ends included.
    struct Range {
        double lowest = 0;
        double highest = 0;
    };

    // A value the option takes on some devices whatever the file says.
    struct DeviceValue {
        bool (*applies)() = nullptr;
        Value value;
    };

    struct Entry {
        // The field's name, which qel-inspect answers with.
        const char* name;
        // Null for an option the player sets itself, never read from the file.
        const char* element;
        Field field;
        Value builtIn;
        Rule rule;
        DeviceValue device;
        Range range = {};
    };

    static const std::vector<Entry>& entries();

    // Told of each odd value, with the element that holds it.
    using Report = std::function<void(const pugi::xml_node& element, const QString& message)>;

    // What `root`, the options document's root element, gives the entry's option. A
    // number that is not finite, or an integer that does not fit, takes the built-in
    // value, as does a number outside its option's range; an entry of a list that is not
    // a positive integer is skipped; a base address that is not an http, https or rtmp
    // address nor a folder under media/ takes the built-in value. Each is told to `report`.
    static Value read(const Entry& entry, const pugi::xml_node& root, const Report& report = {});
    static Value valueOf(const Entry& entry);
    static void set(const Entry& entry, const Value& value);
};
