#include "media/StreamVideoPlayer.h"

#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "engine/Log.h"
#include "engine/io/Paths.h"
#include "media/StreamVideoUI.h"
#include "waveform_data/WaveFormVO.h"

#include <cmath>
#include <limits>

namespace {
// A length not known. It carries through arithmetic and fails every ordered comparison, so a
// section that depends on it has no known duration either.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
// In lower case, because getCuePointWithName lowers the name asked for before comparing.
const QString END = QStringLiteral("end");
const QString HLS_MASTER_PLAYLIST = QStringLiteral(".m3u8");

// The upper stream of a pair is named like 04H_RH: its third character is h.
bool isUpperStream(const QString& src) {
    return src.size() >= 3 && src[2].toLower() == QChar('h');
}
} // namespace

// Owns the media player, which must not be null; ui is not owned and may be null. The listeners
// keep `this`, so the object must stay where it was built.
StreamVideoPlayer::StreamVideoPlayer(StreamVideoUI* ui, std::unique_ptr<MediaPlayer> mediaPlayer)
    : m_ui(ui), m_mediaPlayer(std::move(mediaPlayer)), m_duration(NOT_A_NUMBER),
      m_sectionDuration(NOT_A_NUMBER) {
    m_mediaPlayer->setBufferTime(BUFFER_TIME);
    m_mediaPlayer->timeSgnl.add([this](double time) { onTime(time); });
    m_mediaPlayer->canSeekSgnl.add([this](bool canSeek) { onCanSeek(canSeek); });
    m_mediaPlayer->bufferingSgnl.add([this](bool buffering) { onBuffering(buffering); });
    m_mediaPlayer->switchSgnl.add([this](int index) { onSwitch(index); });
    m_mediaPlayer->completeSgnl.add([this] { onComplete(); });
    m_mediaPlayer->failedSgnl.add([this] { onLoadFailed(); });
    m_standIn.tickSgnl.add([this](double) { onStandInFrame(); });
}

void StreamVideoPlayer::setVideo(const std::shared_ptr<VideoVO>& video) {
    // Giving the same film again neither stops nor reloads it.
    if (video == m_video)
        return;
    // Drops the old cue points, so it has to come before the new ones are taken.
    close();
    m_video = video;
    if (m_video && m_video->waveForm && m_video->waveForm->cuePointsMap)
        m_cuePoints = m_video->waveForm->cuePoints;
}

void StreamVideoPlayer::play() {
    if (!m_started)
        load(true);
    else
        resume();
}

bool StreamVideoPlayer::prepare(const std::optional<QString>& startCuePointName,
                                const std::optional<QString>& endCuePointName) {
    if (!m_video)
        return false;
    if (m_started)
        return true;
    if (const QString why = cannotOpen(); !why.isEmpty() || (m_ui && !m_ui->isPlayable(m_video))) {
        Log::debug("Not opening " + m_video->src() + " ahead: " + (why.isEmpty() ? "it failed before" : why));
        return false;
    }
    m_startCuePointName = startCuePointName;
    m_endCuePointName = endCuePointName;
    load(false);
    return true;
}

// A film shown plays at once; one opened ahead waits paused, unseen, where its start
// cue point puts it.
void StreamVideoPlayer::load(bool shown) {
    if (!m_video)
        return;
    m_started = true;
    if (m_ui && !m_ui->isPlayable(m_video)) {
        standIn(startTime(), true);
        if (const QString why = cannotOpen(); !why.isEmpty() && m_ui->playerFailed(this, "Error: " + why))
            Log::problem("Error: " + why);
        return;
    }
    const QString src = m_video->src();
    Log::debug((shown ? "loading " : "opening ahead ") + src);
    m_reportedUpTo = 0;
    // Set before loading, because it decides whether the film starts by itself once open.
    m_mediaPlayer->setAutoPlay(shown);
    m_mediaPlayer->load(chooseSource(src));
    m_loaded = true;
    // A film opened ahead is attached later, by resume.
    if (m_ui && shown)
        m_ui->attachPlayer(this);
}

// Asked at every pointer move over the other stream's curve: the file is looked at once.
QString StreamVideoPlayer::cannotOpen() const {
    // Unset means not asked yet, empty means that nothing stands in the way, and any other text is
    // the reason.
    if (!m_cannotOpen)
        m_cannotOpen = m_video ? m_mediaPlayer->whyUnplayable(chooseSource(m_video->src())) : QString();
    return *m_cannotOpen;
}

MediaSource StreamVideoPlayer::chooseSource(const QString& src) {
    // Without streaming, the film is one file under the install paths. With it, each bit rate
    // gives a rendition named after it: 04H_RH at a rate of 500 is 04H_RH_500.
    if (!Options::useRTMP)
        return MediaSource::progressive(Paths::resolve(src));
    std::vector<MediaRendition> renditions;
    for (int rate : Options::videosBitRates) {
        // Applies when there is a single rate to choose from. `rate` is the loop's own copy, so
        // the options keep theirs.
        if (DeviceUtils::isMobile() && isUpperStream(src) && Options::videosBitRates.size() == 1) {
            rate = MOBILE_UPPER_STREAM_RATE;
            Log::debug("changed rate for " + src);
        }
        renditions.push_back({src + "_" + QString::number(rate), rate});
    }
    if (Paths::isWebAddress(Options::videosBaseURL))
        return MediaSource::hls(Options::videosBaseURL + src + HLS_MASTER_PLAYLIST, std::move(renditions));
    return MediaSource::dynamicStreaming(Options::videosBaseURL, std::move(renditions));
}

void StreamVideoPlayer::pause() {
    // A film still opening cannot be paused; clearing auto-play keeps it from starting when it is
    // ready.
    if (m_mediaPlayer->canPause())
        m_mediaPlayer->pause();
    m_mediaPlayer->setAutoPlay(false);
    m_standIn.setPlaying(false);
}

void StreamVideoPlayer::resume() {
    if (m_mediaPlayer->canPlay())
        m_mediaPlayer->play();
    m_mediaPlayer->setAutoPlay(true);
    m_standIn.setPlaying(true);
    // Brings a film opened ahead onto the screen.
    if (m_ui)
        m_ui->attachPlayer(this);
}

void StreamVideoPlayer::close() {
    // A load still under way is stopped too, so that a closed stream never starts
    // playing unseen.
    if (m_loaded || m_mediaPlayer->canPlay())
        m_mediaPlayer->stop();
    m_mediaPlayer->setAutoPlay(false);
    // The next play loads again, even the same film. The film and the names of its section's cue
    // points are kept.
    m_started = false;
    m_loaded = false;
    m_pendingPart = -1;
    m_cuePoints.reset();
    m_duration = NOT_A_NUMBER;
    m_reportedUpTo = 0;
    m_standIn.stop();
    m_cannotOpen.reset();
}

double StreamVideoPlayer::time() const {
    if (m_standIn.running())
        return m_standIn.time();
    return m_loaded ? m_mediaPlayer->currentTime() : 0;
}

void StreamVideoPlayer::seek(double offset) {
    // A seek this short is dropped whole: the mark stays too.
    if (std::abs(offset - time()) <= SEEK_DEAD_ZONE) {
        Log::debug("Did not seek");
        return;
    }
    if (m_standIn.running()) {
        m_standIn.setTime(offset);
        m_reportedUpTo = offset;
        return;
    }
    // The mark moves with the film. From 50 back to 20, a cue point at 30 will be told again, but
    // not those at 10 or 20.
    if (m_mediaPlayer->canSeek()) {
        m_mediaPlayer->seek(offset);
        m_reportedUpTo = offset;
    } else {
        Log::debug("Could not seek");
    }
    if (Options::useRTMP) {
        Log::debug("Forcing buffering");
        if (m_ui)
            m_ui->setBuffering(true, m_video, this);
    }
}

// The names are kept even if the film cannot seek yet: onCanSeek comes back here with them.
// Without a start cue point, the section starts at 0.
void StreamVideoPlayer::seekToCuePoint(const std::optional<QString>& startCuePointName,
                                       const std::optional<QString>& endCuePointName) {
    m_startCuePointName = startCuePointName;
    m_endCuePointName = endCuePointName;
    const auto cuePoint = getCuePointWithName(startCuePointName);
    seek(cuePoint ? cuePoint->time : 0);
    computeSectionBounds();
}

void StreamVideoPlayer::seekToCuePointIndex(int, const std::optional<QString>& endCuePointName) {
    m_startCuePointName.reset();
    m_endCuePointName = endCuePointName;
    seek(0);
    computeSectionBounds();
}

// From 30 to an end cue point at 75, the section lasts 45; without one, in a film of 200, it lasts
// 170. It has to be computed again once the length is known.
void StreamVideoPlayer::computeSectionBounds() {
    m_sectionStartTime = startTime();
    const auto end = getCuePointWithName(m_endCuePointName);
    m_sectionDuration = (end ? end->time : m_duration) - m_sectionStartTime;
}

void StreamVideoPlayer::preloadNextPart(int cuePointIndex) {
    const auto cuePoint = getCuePointAt(cuePointIndex);
    if (!cuePoint)
        return;
    Log::debug("Preloading to: " + cuePoint->name + ", " + QString::number(cuePoint->time));
    if (!m_mediaPlayer->canSeek()) {
        // A film still opening goes there once it can seek.
        if (m_loaded && !m_standIn.running())
            m_pendingPart = cuePointIndex;
        else
            Log::debug("Could not preload");
        return;
    }
    m_pendingPart = -1;
    // However it was before, the film ends up paused at the cue point.
    m_mediaPlayer->play();
    seek(cuePoint->time);
    m_mediaPlayer->pause();
}

std::shared_ptr<CuePointVO> StreamVideoPlayer::getCuePointAt(int index) const {
    if (!m_cuePoints || index < 0 || index >= int(m_cuePoints->size()))
        return nullptr;
    return (*m_cuePoints)[index];
}

// The first match wins, and names in the list must be in lower case to be found. If the list has
// no "end", one is made at each call, at the film's length and with index -1, so compare it by
// name and not by pointer.
std::shared_ptr<CuePointVO> StreamVideoPlayer::getCuePointWithName(const std::optional<QString>& name) const {
    if (!name || name->isEmpty())
        return nullptr;
    const QString lowered = name->toLower();
    if (m_cuePoints)
        for (const auto& cuePoint : *m_cuePoints)
            if (cuePoint->name == lowered)
                return cuePoint;
    if (lowered == END)
        return std::make_shared<CuePointVO>(m_video.get(), m_duration, END, -1);
    return nullptr;
}

double StreamVideoPlayer::mediaWidth() const {
    const double width = m_mediaPlayer->mediaWidth();
    return width > 0 ? width : UNKNOWN_WIDTH;
}

double StreamVideoPlayer::mediaHeight() const {
    const double height = m_mediaPlayer->mediaHeight();
    return height > 0 ? height : UNKNOWN_HEIGHT;
}

void StreamVideoPlayer::emitCuePoint(const std::shared_ptr<CuePointVO>& cuePoint) {
    streamEventSgnl.dispatch(StreamEvent{StreamEvent::CUEPOINT_ATTAINED, m_video, cuePoint});
}

void StreamVideoPlayer::onTime(double time) {
    // A cue point is reached when playback moves forward past its time; a seek moves
    // the mark, so the cue point a seek lands on is not reported again.
    if (!m_cuePoints || time <= m_reportedUpTo) {
        // The mark never goes back here: with the mark at 12, a time of 11.8 leaves it there, and
        // a cue point at 11.9 is not told twice.
        m_reportedUpTo = std::max(m_reportedUpTo, time);
        return;
    }
    const double from = m_reportedUpTo;
    m_reportedUpTo = time;
    // A copy, because a listener that closes the player drops the list during the loop.
    const CuePointList passed = *m_cuePoints;
    for (const auto& cuePoint : passed) {
        // The start is left out and the end included: from 10 to 12.5, cue points at 11 and 12.5
        // are told, but not one at 10.
        if (cuePoint->time > from && cuePoint->time <= time) {
            // Names, times and indexes come from the file: the first cue point of that name.
            if (const auto found = getCuePointWithName(cuePoint->name))
                emitCuePoint(found);
            // A listener that seeks or closes this player moves the mark: stop here.
            if (m_reportedUpTo != time)
                return;
        }
    }
}

void StreamVideoPlayer::onCanSeek(bool canSeek) {
    if (!canSeek)
        return;
    // Read first, since "end" and the section's duration depend on it. The pending part goes last,
    // or the section's start would undo it.
    m_duration = m_mediaPlayer->duration();
    seekToCuePoint(m_startCuePointName, m_endCuePointName);
    seekToPendingPart();
}

void StreamVideoPlayer::seekToPendingPart() {
    if (m_pendingPart < 0)
        return;
    const int part = m_pendingPart;
    // Cleared first, as preloadNextPart may set it again. The part is dropped if the film is
    // playing by now, so that a film being watched does not jump.
    m_pendingPart = -1;
    if (m_mediaPlayer->paused())
        preloadNextPart(part);
}

void StreamVideoPlayer::onBuffering(bool buffering) {
    if (m_ui)
        m_ui->setBuffering(buffering, m_video, this);
}

void StreamVideoPlayer::onSwitch(int index) {
    Log::debug("Bitrate: " + QString::number(m_mediaPlayer->bitrateForIndex(index)) + " " +
               (m_video ? m_video->src() : QString()));
}

void StreamVideoPlayer::onComplete() {
    emitCuePoint(getCuePointWithName(END));
}

void StreamVideoPlayer::onLoadFailed() {
    Log::debug("Could not load " + (m_video ? m_video->src() : QString()));
    // A film cut off stops where its data ends; one that never opened, at the start of
    // its section.
    const bool opened = m_mediaPlayer->canPlay();
    m_loaded = opened;
    standIn(opened ? m_mediaPlayer->currentTime() : startTime(), m_mediaPlayer->autoPlay());
    if (m_ui)
        m_ui->playerFailed(this, "Error: " + m_mediaPlayer->failure());
}

// Cue points up to `from` have been told already (the start cue point by the owner).
// What follows the film's time goes on with it, waiting for nothing.
void StreamVideoPlayer::standIn(double from, bool playing) {
    m_standIn.start(from, playing);
    m_reportedUpTo = from;
    computeSectionBounds();
    onBuffering(false);
}

double StreamVideoPlayer::startTime() const {
    const auto start = getCuePointWithName(m_startCuePointName);
    return start ? start->time : 0;
}

// Cue points are passed as playing would pass them, the end of a film whose length is
// known included.
void StreamVideoPlayer::onStandInFrame() {
    const double time = m_standIn.time();
    onTime(time);
    if (m_standIn.running() && m_reportedUpTo == time && std::isfinite(m_duration) && time >= m_duration) {
        // Stopped before the end is told, so that a listener which starts it again is not undone.
        m_standIn.setPlaying(false);
        onComplete();
    }
}
