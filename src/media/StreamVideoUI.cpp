/*
 * Assigns the films of a section to two stream players, starts, pauses and switches them, and
 * forwards what the current one reports. Work begins with init(), then setVideos() picks the
 * current player, and play() seeks it, starts it and readies the other stream. Switches go through
 * makeCurrent() and then start the new current player. All three players report to
 * onPlayerEvent(), which lets through only the current one. The players are swapped between
 * holders rather than rebuilt, so m_currentPlayer follows the player object and not the lower or
 * upper place.
 */
#include "media/StreamVideoUI.h"

#include "common/Connectivity.h"
#include "engine/Log.h"
#include "engine/display/HitArea.h"
#include "media/IBufferingListener.h"
#include "media/WarmPlayers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The answer of the time getters while no player is current. It compares unequal even to itself,
// so callers need std::isnan.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
}

StreamVideoUI::StreamVideoUI(CmdActionSgnl& cmdActionSgnl, double width, double height,
                             MediaPlayerFactory factory)
    : m_cmdActionSgnl(cmdActionSgnl), m_factory(std::move(factory)), m_width(width), m_height(height) {
    // init() calls the factory without a check, and calling an empty std::function throws, so it
    // is filled here.
    if (!m_factory)
        m_factory = [] {
            return WarmPlayers::take();
        };
}

StreamVideoUI::~StreamVideoUI() {
    // The display area must let go of the players' pictures before they go.
    if (m_displayArea)
        m_displayArea->detach();
}

void StreamVideoUI::init() {
    m_lowerPlayer = std::make_unique<StreamVideoPlayer>(this, m_factory());
    m_upperPlayer = std::make_unique<StreamVideoPlayer>(this, m_factory());
    m_nextPlayer = std::make_unique<StreamVideoPlayer>(this, m_factory());
    // Each handler captures the player's address, not its place, so it stays right after
    // takePreloaded() swaps the holders.
    for (StreamVideoPlayer* player : players())
        player->streamEventSgnl.add(
            [this, player](const StreamEvent& event) { onPlayerEvent(*player, event); });

    // The background draws nothing (white at opacity 0) but takes the clicks on the
    // whole video area.
    m_background = new Sprite;
    addChild(m_background);
    m_displayArea = new VideoSurface;
    addChild(m_displayArea);
    // Sizes given before init() were only stored; this applies them to the new background.
    onResize(m_width, m_height);
    eventSgnl.add([this](DisplayEvent& event) {
        if (event.type == DisplayEvent::CLICK)
            onClick();
    });
}

void StreamVideoUI::onResize(double width, double height) {
    m_width = width;
    m_height = height;
    if (m_background)
        m_background->setHitArea(HitArea::rectangle(width, height));
    placePicture();
}

void StreamVideoUI::placePicture() {
    if (!m_currentPlayer || !m_displayArea)
        return;
    const double w = m_currentPlayer->mediaWidth();
    const double h = m_currentPlayer->mediaHeight();
    // The larger ratio makes the picture cover both sides. A 1280x720 film in a 1600x1000 window
    // has ratios 1.25 and 1.39, so the width becomes 1777.8, the height 1000, and x is -88, which
    // crops both sides equally.
    const double scale = std::max(m_width / w, m_height / h);
    const double width = std::max(w * scale, m_width);
    const double height = std::max(width * 9 / 16, m_height);
    m_displayArea->setPos(std::trunc((m_width - width) / 2), std::trunc((m_height - height) / 2));
    m_displayArea->setSize(width, height);
}

void StreamVideoUI::attachPlayer(StreamVideoPlayer* player) {
    if (!player || !m_displayArea)
        return;
    // A player with nothing loaded gives null here. When the area already shows this element, it
    // is neither attached nor placed again.
    MediaPlayer* element = player->mediaElement();
    if (element == m_displayArea->attached())
        return;
    m_displayArea->attach(element);
    placePicture();
    Log::debug("Attached player: " + (player->getVideo() ? player->getVideo()->src() : QString()));
}

void StreamVideoUI::onClick() {
    if (!Connectivity::connected())
        return;
    if (!m_panning)
        dispatchAction(ActionSgnlVO::VIDEO_CLICKED);
}

void StreamVideoUI::onPlayerEvent(const StreamVideoPlayer& player, const StreamEvent& event) {
    // Only the stream on screen moves the section on; the other one plays unseen, is
    // preloaded, or its video could not be opened, which it has logged.
    if (&player != m_currentPlayer) {
        Log::debug("Other Stream still playing.");
        return;
    }
    dispatchAction(ActionSgnlVO::CUEPOINT_ATTAINED, event.cuePoint);
}

bool StreamVideoUI::playerFailed(StreamVideoPlayer* player, const QString& message) {
    // A film opened ahead is opened again when its section comes, and fails there.
    if (player == m_nextPlayer.get()) {
        closeNextPlayer(message);
        return false;
    }
    // The set is keyed by the record's address. insert() reports false for a film already in it,
    // so a repeated failure stays silent.
    if (!player->getVideo() || !m_unplayable.insert(player->getVideo().get()).second)
        return false;
    if (m_docView)
        m_docView->showMediaError(message);
    return true;
}

bool StreamVideoUI::isPlayable(const std::shared_ptr<VideoVO>& video) const {
    if (!video || m_unplayable.contains(video.get()))
        return false;
    // Only the lower and upper players are asked about the film they hold. A film held by neither
    // counts as playable until it has failed.
    for (const StreamVideoPlayer* player : {m_lowerPlayer.get(), m_upperPlayer.get()})
        if (player && player->getVideo() == video)
            return player->cannotOpen().isEmpty();
    return true;
}

void StreamVideoUI::setBuffering(bool buffering, const std::shared_ptr<VideoVO>& video,
                                 StreamVideoPlayer* player) {
    Log::debug(QString("buffering ") + (buffering ? "true" : "false") + " " +
               (video ? video->src() : QString()));
    // Buffering of a paused or preloading stream is logged but must not reach the screen.
    if (player && player == m_currentPlayer && m_docView)
        m_docView->setBuffering(buffering);
}

std::shared_ptr<VideoVO> StreamVideoUI::setVideos(const std::shared_ptr<VideoVO>& firstVideo,
                                                  const std::shared_ptr<VideoVO>& secondVideo,
                                                  const std::shared_ptr<VideoVO>& defaultVideo) {
    // Pointers to the holders allow their roles to be exchanged. With film B in the upper player,
    // setVideos(B, C, B) keeps B there and gives C to the lower one, so B stays where it is held.
    std::unique_ptr<StreamVideoPlayer>* firstHolder = &m_lowerPlayer;
    std::unique_ptr<StreamVideoPlayer>* secondHolder = &m_upperPlayer;
    if (m_upperPlayer->getVideo() == firstVideo)
        std::swap(firstHolder, secondHolder);
    takePreloaded(*firstHolder, firstVideo);
    takePreloaded(*secondHolder, secondVideo);
    (*firstHolder)->setVideo(firstVideo);
    (*secondHolder)->setVideo(secondVideo);
    // Chosen after the swaps, because the former current player may have just become the next
    // player. The second film wins only if it is the default; otherwise the first is current, even
    // when the default is neither.
    m_currentPlayer = secondVideo && secondVideo == defaultVideo ? secondHolder->get() : firstHolder->get();
    return m_currentPlayer->getVideo();
}

// The holder gives its place, and whatever it held, to the player that opened the film.
void StreamVideoUI::takePreloaded(std::unique_ptr<StreamVideoPlayer>& holder,
                                  const std::shared_ptr<VideoVO>& video) {
    // The null check matters: an idle next player also holds null and would otherwise match.
    if (!video || holder->getVideo() == video || m_nextPlayer->getVideo() != video)
        return;
    Log::debug("Taking the film opened ahead: " + video->src());
    std::swap(holder, m_nextPlayer);
    // The displaced player is now the next player, so it gives up its old film.
    m_nextPlayer->setVideo(nullptr);
}

void StreamVideoUI::closeNextPlayer(const QString& why) {
    if (const auto video = m_nextPlayer->getVideo())
        Log::debug("Closing the film opened ahead: " + video->src() + ": " + why);
    m_nextPlayer->setVideo(nullptr);
}

void StreamVideoUI::preloadSection(const std::shared_ptr<VideoVO>& video,
                                   const std::optional<QString>& startCuePoint,
                                   const std::optional<QString>& endCuePoint) {
    if (video && m_nextPlayer->getVideo() == video)
        return;
    closeNextPlayer(video ? "the section after this one plays another film" : "no film comes next");
    // A film already in the lower or upper player is not opened a second time. The previous film
    // opened ahead has been closed by then.
    if (!video || m_lowerPlayer->getVideo() == video || m_upperPlayer->getVideo() == video)
        return;
    m_nextPlayer->setVideo(video);
    Log::debug("Opening ahead: " + video->src() + " at " + startCuePoint.value_or("its start"));
    // A film that could not be prepared is dropped, so setVideos() does not take this player for
    // it.
    if (!m_nextPlayer->prepare(startCuePoint, endCuePoint))
        m_nextPlayer->setVideo(nullptr);
}

// The other stream waits open, so that the first switch to it only resumes it.
void StreamVideoUI::prepareOtherStream() {
    // A stream that has started is left alone, which keeps its position for switchVideoBack().
    if (StreamVideoPlayer* other = otherPlayer(); other && other->getVideo() && !other->started())
        other->prepare(std::nullopt, m_endCuePoint);
}

void StreamVideoUI::play(const std::optional<QString>& cuePointName,
                         const std::optional<QString>& endCuePoint) {
    // Stored first, because prepareOtherStream() and later playPart() calls read it.
    m_endCuePoint = endCuePoint;
    if (m_currentPlayer) {
        m_currentPlayer->seekToCuePoint(cuePointName, endCuePoint);
        m_currentPlayer->play();
    }
    prepareOtherStream();
    const auto cuePoint = m_currentPlayer ? m_currentPlayer->getCuePointWithName(cuePointName) : nullptr;
    // The start notice goes out before the cue point it starts at. Without a current player it
    // still goes out, with a null film.
    dispatchStart(cuePoint);
    if (cuePoint)
        dispatchAction(ActionSgnlVO::CUEPOINT_ATTAINED, cuePoint);
}

// Unlike play(), this reports no cue point, does not ready the other stream, and sends nothing
// when no player is current.
void StreamVideoUI::playWithIndex(int cuePointIndex, const std::optional<QString>& endCuePoint) {
    m_endCuePoint = endCuePoint;
    if (!m_currentPlayer)
        return;
    m_currentPlayer->seekToCuePointIndex(cuePointIndex, endCuePoint);
    m_currentPlayer->play();
    dispatchStart(nullptr);
}

void StreamVideoUI::resume() {
    if (!m_currentPlayer)
        return;
    m_currentPlayer->play();
    dispatchStart(nullptr);
}

void StreamVideoUI::pause() {
    // init() creates the players together, so the lower one stands for both. The next player is
    // not touched here.
    if (!m_lowerPlayer)
        return;
    m_lowerPlayer->pause();
    m_upperPlayer->pause();
}

void StreamVideoUI::switchVideoForward(const std::shared_ptr<VideoVO>& video, int cuePointIndex) {
    if (!otherHolds(video) || !isPlayable(video))
        return;
    // Must come before playPart(), which acts on the current player. A refused switch returns
    // earlier and leaves the current stream running.
    makeCurrent(otherPlayer());
    playPart(cuePointIndex);
}

void StreamVideoUI::switchVideoBack(const std::shared_ptr<VideoVO>& video) {
    if (!otherHolds(video) || !isPlayable(video))
        return;
    makeCurrent(otherPlayer());
    // Goes on from where that stream was left, without a seek.
    resume();
}

void StreamVideoUI::seekVideo(int cuePointIndex) {
    if (m_currentPlayer)
        playPart(cuePointIndex);
}

void StreamVideoUI::preloadNextPart(const std::shared_ptr<VideoVO>& video, int cuePointIndex) {
    if (otherHolds(video))
        otherPlayer()->preloadNextPart(cuePointIndex);
}

void StreamVideoUI::showInactiveVideo() {
    StreamVideoPlayer* other = otherPlayer();
    if (!other || !other->getVideo())
        return;
    // Muted before it starts, so the preview is not heard over the current stream. The current
    // player does not change, so the preview's cue points are dropped.
    other->setVolume(0);
    other->play();
}

void StreamVideoUI::showActiveVideo() {
    StreamVideoPlayer* other = otherPlayer();
    if (!other)
        return;
    // Paused before its volume is restored, so it is not heard in between.
    other->pause();
    other->setVolume(1);
    // The other stream's preview is over: the current stream is the one seen again.
    attachPlayer(m_currentPlayer);
}

double StreamVideoUI::currentTime() const {
    if (!m_currentPlayer)
        return NOT_A_NUMBER;
    // Time within the section. With a section start of 120, a time of 125 gives 5, and 119.6 gives
    // 0 instead of a negative value.
    return std::max(0.0, m_currentPlayer->time() - m_currentPlayer->sectionStartTime());
}

double StreamVideoUI::streamTime() const {
    return m_currentPlayer ? m_currentPlayer->time() : NOT_A_NUMBER;
}

double StreamVideoUI::sequenceDuration() const {
    return m_currentPlayer ? m_currentPlayer->sectionDuration() : NOT_A_NUMBER;
}

StreamVideoPlayer* StreamVideoUI::otherPlayer() const {
    if (!m_currentPlayer)
        return nullptr;
    return m_currentPlayer == m_lowerPlayer.get() ? m_upperPlayer.get() : m_lowerPlayer.get();
}

bool StreamVideoUI::otherHolds(const std::shared_ptr<VideoVO>& video) const {
    const StreamVideoPlayer* other = otherPlayer();
    // A null film never matches, even if the other player is empty.
    return video && other && other->getVideo() == video;
}

// Needs a current player and a non-null argument, which the callers ensure through otherHolds().
// The volume is set because showInactiveVideo() may have muted this player.
void StreamVideoUI::makeCurrent(StreamVideoPlayer* player) {
    m_currentPlayer->pause();
    m_currentPlayer = player;
    m_currentPlayer->setVolume(1);
}

// An index with a cue point is played by name, so that the cue point is also reported; otherwise
// the index itself is used. The section's end cue point stays the same.
void StreamVideoUI::playPart(int cuePointIndex) {
    if (const auto cuePoint = m_currentPlayer->getCuePointAt(cuePointIndex))
        play(cuePoint->name, m_endCuePoint);
    else
        playWithIndex(cuePointIndex, m_endCuePoint);
}

void StreamVideoUI::dispatchStart(const std::shared_ptr<CuePointVO>& cuePoint) {
    streamEventSgnl.dispatch(
        StreamEvent{StreamEvent::START, m_currentPlayer ? m_currentPlayer->getVideo() : nullptr, cuePoint});
}
