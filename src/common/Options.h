#pragma once

#include "common/ReadProblemVO.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <future>
#include <optional>
#include <vector>

// The tunable settings of the documentary: class-wide values that every other
// component reads directly. Each holds its built-in value until an options file has
// been applied; OptionsTable gives each its built-in value, the element that sets it
// and the rules it is read by (docs/options.md for makers). Main thread only; no
// guarding.
//
// Failure behaviour: an options file that cannot be read or is not well-formed XML
// changes nothing and never calls the stored callback; the load still lowers the
// loading counter and is logged with its path (see ResourceManager).
//
// The file is read and parsed on a worker and applied on the main thread; the worker
// tells the waveforms' sampling step at once (pointsFrequencyAhead), so that a worker
// cutting waveforms meanwhile need not wait for the main thread.
class Options {
public:
    static QString photosBaseURL;
    static QString audiosBaseURL;
    static QString videosBaseURL;
    static QList<int> videosBitRates;
    // Set by the player, never read from a file: films are streamed (on unless a media
    // folder sits beside the player, QELMainApp), over HLS when `videosBaseURL` is an
    // http or https address and over RTMP when it is an rtmp one
    // (StreamVideoPlayer::chooseSource); off, a film is the file or address
    // `videosBaseURL` + its file name.
    static bool useRTMP;
    static bool useLocalMedia;
    static int firstChapter;
    static int firstSection;
    static int pointsFrequency;
    static double waveformVisibleDuration;
    static double waveformPadding;
    static double amplitudeFactor;
    static bool pauseWhenSwitching;
    static bool scaleWithWindow;
    static double pauseWhenSwitchingDuration;
    static double panSpeed;
    static double panDeceleration;
    static bool audio;
    static double audioMin;
    static double audioMinLimit;
    static double audioMaxLimit;
    static double videoPreviewAlpha;
    static bool hideCursor;
    static double videoMinLimit;
    static double videoMaxLimit;
    static std::optional<QString> language;
    // The mobile start beacon, sent once by a GET; off while empty.
    static QString beaconURL;
    // The reachability probe; empty means the media server itself (see probeAddress()).
    static QString probeURL;

    using Callback = std::function<void()>;

    // Starts one counted load of the options file (a same-named file in the documents
    // folder wins) and keeps `callback` in a single slot, replacing the one kept
    // before. A call while a load is in flight starts none: that load serves it, so the
    // file is read, and its problems said, once. The load that applies calls the kept
    // callback once and clears it.
    static void init(Callback callback);

    // The sampling step `pointsFrequency` will hold once the load in flight has been
    // applied, ready as soon as a worker has read the file (the step in force when no
    // load is in flight, or when the file cannot be applied). Asked on the main thread;
    // the answer may be waited for on any thread but the main one.
    static std::shared_future<int> pointsFrequencyAhead();

    // Applies an options document (the load's completion does this). Returns false,
    // applying nothing, when `text` is not well-formed XML. What is wrong or odd (the
    // parse error, a root other than <options>, odd values) goes to `problems` with
    // `fileName` and its line.
    static bool applyText(const QByteArray& text, const QString& fileName = {},
                          std::vector<ReadProblemVO>* problems = nullptr);

    // What the network probe checks: `probeURL`, or else "host:port" of
    // `videosBaseURL`; empty when neither names a server.
    static QString probeAddress();

    // Puts every option back to its built-in value (tests and tools).
    static void resetToBuiltIn();

private:
    struct Reading;
    static void complete(const Reading& reading);

    static Callback m_callback;
    // The step of the load in flight; not valid while none is.
    static std::shared_future<int> m_stepAhead;
};
