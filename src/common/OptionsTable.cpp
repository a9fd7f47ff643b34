#include "common/OptionsTable.h"

#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/XmlValues.h"
#include "engine/io/Paths.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <type_traits>

namespace {
using Entry = OptionsTable::Entry;
using Rule = OptionsTable::Rule;
using Value = OptionsTable::Value;

// Seconds of waveform across the screen: the shipped documentary shows 45.
constexpr double MIN_VISIBLE_DURATION = 5;
constexpr double MAX_VISIBLE_DURATION = 600;

// Takes an entry's values as the type of its field, so that a built-in 45 for a number
// is held as the number 45.0 and not as an integer.
template <class T>
Entry option(const char* name, const char* element, T* field, std::type_identity_t<T> builtIn,
             Rule rule = Rule::None, bool (*device)() = nullptr, std::type_identity_t<T> onDevice = {}) {
    // T is deduced from `field` alone, as type_identity_t keeps the values out of deduction. The
    // two values are then converted to T, so the variant holds the alternative that set() asks
    // for.
    return {name, element, field, std::move(builtIn), rule, {device, std::move(onDevice)}};
}

// An option of numbers between `lowest` and `highest`.
Entry ranged(Entry entry, double lowest, double highest) {
    entry.rule = Rule::BuiltInOutsideRange;
    entry.range = {lowest, highest};
    return entry;
}

// One element's text as read for an option of some kind; none for an odd value, which
// then takes the built-in value. `say` tells what is odd.
using Say = std::function<void(const QString& what)>;

// The unnamed pointer only selects the overload by its type and is never followed. Text is taken
// as it stands, blanks included.
std::optional<QString> readAs(const QString*, const QString& text, const Say&) {
    return text;
}

// Only the exact text "true" is true. "True", "1" and an absent element read as false without a
// report, even where the built-in value is true.
std::optional<bool> readAs(const bool*, const QString& text, const Say&) {
    return text == QLatin1String("true");
}

// A whole number in the 32-bit range, a fraction cut off; blank reads as 0.
std::optional<int> wholeNumber(const QString& text) {
    const double value = XmlValues::number(text.toUtf8().constData());
    // The finite test and the range test come before the cast, because casting a double that int
    // cannot hold is undefined. The range is tested on the truncated value, so 2147483647.9 still
    // fits as 2147483647.
    if (!std::isfinite(value) || std::trunc(value) < double(std::numeric_limits<int>::min()) ||
        std::trunc(value) > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(std::trunc(value));
}

// Blank text is 0 here, a valid reading, so it is not reported and does not bring back the
// built-in value.
std::optional<int> readAs(const int*, const QString& text, const Say& say) {
    const std::optional<int> value = wholeNumber(text);
    if (!value)
        say("is not a whole number that fits: the built-in value is used");
    return value;
}

std::optional<double> readAs(const double*, const QString& text, const Say& say) {
    const double value = XmlValues::number(text.toUtf8().constData());
    if (std::isfinite(value))
        return value;
    say("is not a finite number: the built-in value is used");
    return std::nullopt;
}

std::optional<QList<int>> readAs(const QList<int>*, const QString& text, const Say& say) {
    QList<int> list;
    // "300, 1000,2.5,-4" gives 300 and 1000, with a report for each of the other two. Empty text
    // splits into one empty piece, which reads as 0 and is dropped without a report, so the list
    // is empty.
    for (const QString& piece : text.split(',')) {
        const std::optional<int> value = wholeNumber(piece.trimmed());
        // wholeNumber() cuts fractions off, so its result is compared with the full number: 2.5
        // gives 2, which differs, and the entry is refused instead of becoming 2.
        const bool whole = value && double(*value) == XmlValues::number(piece.trimmed().toUtf8().constData());
        if (whole && *value > 0)
            list.append(*value);
        else if (!text.isEmpty())
            say("has the entry \"" + piece.trimmed() + "\", not a positive whole number: it is skipped");
    }
    return list;
}

// The outer optional says whether the reading succeeded, the inner one is the option's value.
// Empty text is a successful reading of "no value", so the built-in value does not replace it.
std::optional<std::optional<QString>> readAs(const std::optional<QString>*, const QString& text, const Say&) {
    if (text.isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(text);
}

QString withTrailingSlash(const QString& address) {
    return address.endsWith('/') ? address : address + '/';
}

// An integer or a number as a number; nothing for the other kinds.
std::optional<double> numberIn(const Value& value) {
    if (const int* integer = std::get_if<int>(&value))
        return *integer;
    if (const double* number = std::get_if<double>(&value))
        return *number;
    return std::nullopt;
}

bool isPositive(const Value& value) {
    return numberIn(value).value_or(0) > 0;
}

// Text that is not a number has been said already, and reads as the built-in value.
Value withinRange(const Entry& entry, const QString& text, const Value& read, const Say& say) {
    const double number = numberIn(read).value_or(0);
    if (text.trimmed().isEmpty())
        return entry.builtIn;
    if (number >= entry.range.lowest && number <= entry.range.highest)
        return read;
    say(QStringLiteral("is outside %1 to %2: the built-in value is used")
            .arg(entry.range.lowest)
            .arg(entry.range.highest));
    return entry.builtIn;
}

// Media come from the web, a streaming server or the media folder beside the player. The
// media engine opens whatever it is given, with all the protocols of libmpv and FFmpeg:
// another scheme, an absolute path or a name leaving that folder would reach a file or a
// service of the machine.
bool isMediaAddress(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "rtmp")
        return url.isValid() && !url.host().isEmpty();
    return withTrailingSlash(address).startsWith(QLatin1String("media/")) && Paths::staysInside(address);
}

Value ruled(const Entry& entry, const QString& text, const Value& read, const Say& say) {
    switch (entry.rule) {
    case Rule::None:
        break;
    case Rule::Prefix:
        if (text.isEmpty())
            return entry.builtIn;
        if (isMediaAddress(text))
            return withTrailingSlash(text);
        say("is not an http, https or rtmp address nor a folder under media/: the built-in value is used");
        return entry.builtIn;
    case Rule::KeptWhenEmpty: {
        const auto* list = std::get_if<QList<int>>(&read);
        return text.isEmpty() || (list && list->isEmpty()) ? OptionsTable::valueOf(entry) : read;
    }
    case Rule::BuiltInWhenBlank:
        return text.trimmed().isEmpty() ? entry.builtIn : read;
    case Rule::BuiltInUnlessPositive:
        return isPositive(read) ? read : entry.builtIn;
    case Rule::BuiltInOutsideRange:
        return withinRange(entry, text, read, say);
    }
    return read;
}
} // namespace

// The base addresses are prefixes: built in with their final slash, as a file's value
// gets one, so an address built before (or without) the file is whole. Waveform times
// are divided by the visible duration and the points frequency, hence their fallbacks;
// the visible duration is the lanes' scale, from a few seconds across the screen to a
// few minutes: a tiny one would have them draw a screen's width every frame, far out
// of the window.
const std::vector<Entry>& OptionsTable::entries() {
    static const std::vector<Entry> ENTRIES = {
        option("photosBaseURL", "photosBaseURL", &Options::photosBaseURL, QStringLiteral("media/photo/"),
               Rule::Prefix, DeviceUtils::isRemoteLocation, QStringLiteral("photo/")),
        option("audiosBaseURL", "audiosBaseURL", &Options::audiosBaseURL, QStringLiteral("media/audio/"),
               Rule::Prefix),
        option("videosBaseURL", "videosBaseURL", &Options::videosBaseURL, QStringLiteral("media/video/"),
               Rule::Prefix),
        option("videosBitRates", "videosBitRates", &Options::videosBitRates, {300, 1000, 2000, 3000},
               Rule::KeptWhenEmpty, DeviceUtils::isMobile, {1000}),
        option("useRTMP", nullptr, &Options::useRTMP, true),
        option("useLocalMedia", nullptr, &Options::useLocalMedia, false),
        option("firstChapter", "firstChapter", &Options::firstChapter, 0),
        option("firstSection", "firstSection", &Options::firstSection, 0),
        option("pointsFrequency", "waveformPointsFrequency", &Options::pointsFrequency, 4,
               Rule::BuiltInUnlessPositive),
        ranged(option("waveformVisibleDuration", "waveformVisibleDuration", &Options::waveformVisibleDuration,
                      45),
               MIN_VISIBLE_DURATION, MAX_VISIBLE_DURATION),
        option("waveformPadding", "waveformPadding", &Options::waveformPadding, 50),
        option("amplitudeFactor", "amplitudeFactor", &Options::amplitudeFactor, 0.7, Rule::BuiltInWhenBlank),
        option("pauseWhenSwitching", "pauseWhenSwitching", &Options::pauseWhenSwitching, true),
        option("pauseWhenSwitchingDuration", "pauseWhenSwitchingDuration",
               &Options::pauseWhenSwitchingDuration, 3),
        option("panSpeed", "panSpeed", &Options::panSpeed, 1, Rule::None, DeviceUtils::isMobile, 3),
        option("panDeceleration", "panDeceleration", &Options::panDeceleration, 0.1),
        option("audio", "audio", &Options::audio, false),
        option("audioMin", "audioMin", &Options::audioMin, 0.2),
        option("audioMinLimit", "audioMinLimit", &Options::audioMinLimit, 0.1),
        option("audioMaxLimit", "audioMaxLimit", &Options::audioMaxLimit, 0.15),
        option("videoPreviewAlpha", "videoPreviewAlpha", &Options::videoPreviewAlpha, 0.7),
        option("hideCursor", "hideCursor", &Options::hideCursor, false),
        option("scaleWithWindow", "scaleWithWindow", &Options::scaleWithWindow, true, Rule::BuiltInWhenBlank),
        option("videoMinLimit", "videoMinLimit", &Options::videoMinLimit, 0.35),
        option("videoMaxLimit", "videoMaxLimit", &Options::videoMaxLimit, 0.8),
        option("language", "language", &Options::language, std::nullopt),
        option("beaconURL", "beaconURL", &Options::beaconURL, QString()),
        option("probeURL", "probeURL", &Options::probeURL, QString()),
    };
    return ENTRIES;
}

Value OptionsTable::read(const Entry& entry, const pugi::xml_node& root, const Report& report) {
    // Tested before the file is looked at, so on such a device an odd value in the element is
    // neither used nor reported.
    if (entry.device.applies && entry.device.applies())
        return entry.device.value;
    // A missing child is an empty node whose child_value() is "", which is how an absent element
    // comes to read as empty text.
    const pugi::xml_node element = root.child(entry.element);
    const QString text = XmlValues::text(element.child_value());
    // Captures by reference, so it must not outlive this call.
    const Say say = [&](const QString& what) {
        if (report)
            report(element, "<" + QString::fromLatin1(entry.element) + "> \"" + text + "\" " + what);
    };
    const Value read = std::visit(
        [&](const auto* field) -> Value {
            // The result has the type the field points to, so the variant takes the matching
            // alternative.
            if (auto value = readAs(field, text, say))
                return std::move(*value);
            // The reading failed and was reported. The built-in value still goes through ruled()
            // like any other.
            return entry.builtIn;
        },
        entry.field);
    return ruled(entry, text, read, say);
}

Value OptionsTable::valueOf(const Entry& entry) {
    return std::visit([](const auto* field) -> Value { return *field; }, entry.field);
}

// std::get throws bad_variant_access when `value` holds another alternative than the field's: an
// integer 45 does not go into a double field. Values from read(), valueOf() and `builtIn` match
// their own entry.
void OptionsTable::set(const Entry& entry, const Value& value) {
    std::visit([&value](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(value); },
               entry.field);
}
