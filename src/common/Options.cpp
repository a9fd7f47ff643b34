#include "common/Options.h"

#include "common/DeviceUtils.h"
#include "common/ResourceManager.h"
#include "common/SourceLines.h"
#include "common/XmlValues.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"
#include "engine/net/ReachabilityProbe.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <tuple>

namespace {
const QString OPTIONS_FILE = QStringLiteral("qel-options.xml");
const QString SHIPPED_OPTIONS = QStringLiteral("data/qel-options.xml");
// The base addresses are prefixes: built in with their final slash, as a file's
// value gets one, so an address built before (or without) the file is whole.
const QString BUILT_IN_PHOTOS = QStringLiteral("media/photo/");
const QString BUILT_IN_AUDIOS = QStringLiteral("media/audio/");
const QString BUILT_IN_VIDEOS = QStringLiteral("media/video/");
constexpr int BUILT_IN_POINTS_FREQUENCY = 4;
constexpr double BUILT_IN_VISIBLE_DURATION = 45;
constexpr double BUILT_IN_AMPLITUDE_FACTOR = 0.7;
constexpr int MOBILE_BIT_RATE = 1000;
constexpr double MOBILE_PAN_SPEED = 3;
} // namespace

QString Options::photosBaseURL = BUILT_IN_PHOTOS;
QString Options::audiosBaseURL = BUILT_IN_AUDIOS;
QString Options::videosBaseURL = BUILT_IN_VIDEOS;
QList<int> Options::videosBitRates = {300, 1000, 2000, 3000};
bool Options::useRTMP = true;
bool Options::useLocalMedia = false;
int Options::firstChapter = 0;
int Options::firstSection = 0;
int Options::pointsFrequency = BUILT_IN_POINTS_FREQUENCY;
double Options::waveformVisibleDuration = BUILT_IN_VISIBLE_DURATION;
double Options::waveformPadding = 50;
double Options::amplitudeFactor = BUILT_IN_AMPLITUDE_FACTOR;
bool Options::pauseWhenSwitching = true;
double Options::pauseWhenSwitchingDuration = 3;
double Options::panSpeed = 1;
double Options::panDeceleration = 0.1;
bool Options::audio = false;
double Options::audioMin = 0.2;
double Options::audioMinLimit = 0.1;
double Options::audioMaxLimit = 0.15;
double Options::videoPreviewAlpha = 0.7;
bool Options::hideCursor = false;
double Options::videoMinLimit = 0.35;
double Options::videoMaxLimit = 0.8;
std::optional<QString> Options::language;
QString Options::beaconURL;
QString Options::probeURL;
Options::Callback Options::m_callback;

namespace {
auto everyOption() {
    return std::tie(Options::photosBaseURL, Options::audiosBaseURL, Options::videosBaseURL,
                    Options::videosBitRates, Options::useRTMP, Options::useLocalMedia, Options::firstChapter,
                    Options::firstSection, Options::pointsFrequency, Options::waveformVisibleDuration,
                    Options::waveformPadding, Options::amplitudeFactor, Options::pauseWhenSwitching,
                    Options::pauseWhenSwitchingDuration, Options::panSpeed, Options::panDeceleration,
                    Options::audio, Options::audioMin, Options::audioMinLimit, Options::audioMaxLimit,
                    Options::videoPreviewAlpha, Options::hideCursor, Options::videoMinLimit,
                    Options::videoMaxLimit, Options::language, Options::beaconURL, Options::probeURL);
}

template <class... T> std::tuple<T...> copyOf(const std::tuple<T&...>& fields) {
    return fields;
}

// Taken during start-up, after the definitions above and before anything runs.
const auto BUILT_IN_OPTIONS = copyOf(everyOption());

QString textOf(const pugi::xml_node& root, const char* name) {
    return XmlValues::text(root.child_value(name));
}

double numberOf(const pugi::xml_node& root, const char* name) {
    return XmlValues::number(root.child_value(name));
}

// A number cut to a 32-bit integer; not a number reads as 0.
int integerOf(const pugi::xml_node& root, const char* name) {
    const double value = numberOf(root, name);
    if (std::isnan(value))
        return 0;
    const double limited =
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return static_cast<int>(std::trunc(limited));
}

bool flagOf(const pugi::xml_node& root, const char* name) {
    return textOf(root, name) == QLatin1String("true");
}

QString withTrailingSlash(const QString& address) {
    return address.endsWith('/') ? address : address + '/';
}

QString baseAddressOf(const pugi::xml_node& root, const char* name, const QString& builtIn) {
    const QString text = textOf(root, name);
    return withTrailingSlash(text.isEmpty() ? builtIn : text);
}

QList<int> bitRatesOf(const pugi::xml_node& root, const QList<int>& current) {
    const QString text = textOf(root, "videosBitRates");
    if (text.isEmpty())
        return current;
    QList<int> rates;
    for (const QString& piece : text.split(','))
        rates.append(piece.trimmed().toInt());
    return rates;
}

// The readers divide by these two: zero, negative or NaN keep the built-in value.
double positiveOr(double value, double builtIn) {
    return value > 0 ? value : builtIn;
}

std::optional<QString> languageOf(const pugi::xml_node& root) {
    const QString text = textOf(root, "language");
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

void Options::init(Callback callback) {
    const QString path = ResourceManager::getDebugPath(OPTIONS_FILE).value_or(SHIPPED_OPTIONS);
    Log::debug("options " + path);
    m_callback = std::move(callback);
    ResourceManager::beginCountedLoad();
    Loader::loadBytes(path, [](const LoadResult& result) {
        QString error;
        if (!result.ok) {
            ResourceManager::countedLoadFailed(result.path, result.error);
            return;
        }
        if (!applyText(result.data, &error)) {
            ResourceManager::countedLoadFailed(result.path, error);
            return;
        }
        if (m_callback) {
            const Callback callback = std::move(m_callback);
            m_callback = nullptr;
            callback();
        }
        ResourceManager::endCountedLoad();
    });
}

bool Options::applyText(const QByteArray& text, QString* error, int* line) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.constData(), size_t(text.size()));
    if (!parsed) {
        if (error)
            *error = QString::fromUtf8(parsed.description());
        if (line)
            *line = SourceLines(text).lineAt(parsed.offset);
        return false;
    }
    apply(document.document_element());
    return true;
}

void Options::apply(const pugi::xml_node& root) {
    photosBaseURL = DeviceUtils::isRemoteLocation() ? QStringLiteral("photo/")
                                                    : baseAddressOf(root, "photosBaseURL", BUILT_IN_PHOTOS);
    audiosBaseURL = baseAddressOf(root, "audiosBaseURL", BUILT_IN_AUDIOS);
    videosBaseURL = baseAddressOf(root, "videosBaseURL", BUILT_IN_VIDEOS);
    videosBitRates = bitRatesOf(root, videosBitRates);
    if (DeviceUtils::isMobile())
        videosBitRates = {MOBILE_BIT_RATE};
    hideCursor = flagOf(root, "hideCursor");
    pauseWhenSwitching = flagOf(root, "pauseWhenSwitching");
    pauseWhenSwitchingDuration = numberOf(root, "pauseWhenSwitchingDuration");
    panSpeed = DeviceUtils::isMobile() ? MOBILE_PAN_SPEED : numberOf(root, "panSpeed");
    panDeceleration = numberOf(root, "panDeceleration");
    audio = flagOf(root, "audio");
    audioMin = numberOf(root, "audioMin");
    audioMinLimit = numberOf(root, "audioMinLimit");
    audioMaxLimit = numberOf(root, "audioMaxLimit");
    videoMinLimit = numberOf(root, "videoMinLimit");
    videoMaxLimit = numberOf(root, "videoMaxLimit");
    videoPreviewAlpha = numberOf(root, "videoPreviewAlpha");
    language = languageOf(root);
    firstChapter = integerOf(root, "firstChapter");
    firstSection = integerOf(root, "firstSection");
    amplitudeFactor = textOf(root, "amplitudeFactor").trimmed().isEmpty() ? BUILT_IN_AMPLITUDE_FACTOR
                                                                          : numberOf(root, "amplitudeFactor");
    waveformVisibleDuration =
        positiveOr(numberOf(root, "waveformVisibleDuration"), BUILT_IN_VISIBLE_DURATION);
    pointsFrequency = int(positiveOr(integerOf(root, "waveformPointsFrequency"), BUILT_IN_POINTS_FREQUENCY));
    waveformPadding = numberOf(root, "waveformPadding");
    beaconURL = textOf(root, "beaconURL");
    probeURL = textOf(root, "probeURL");
}

QString Options::probeAddress() {
    if (!probeURL.isEmpty())
        return probeURL;
    const QUrl server(videosBaseURL);
    if (server.host().isEmpty())
        return {};
    return server.host() + ':' +
           QString::number(server.port(ReachabilityProbe::defaultPort(server.scheme())));
}

void Options::resetToBuiltIn() {
    everyOption() = BUILT_IN_OPTIONS;
    m_callback = nullptr;
}
