#pragma once

#include "common/ActionSgnlVO.h"
#include "content/VideoVO.h"
#include "engine/display/Sprite.h"
#include "engine/media/MediaPlayer.h"
#include "engine/media/VideoSurface.h"
#include "engine/signal.h"
#include "media/StreamEvent.h"
#include "media/StreamVideoPlayer.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class IBufferingListener;

// The video layer of the documentary screen: two stream players, the lower and the
// upper, of which one is current (seen and heard) while the other, opened when the
// section starts, waits paused at its next part; and a third that opens the film of the
// section to come, paused at its start, so that the section's change only shows it:
// setVideos() takes it in the place of the player that would have opened that film.
// One display area shows the media of the player last
// attached, scaled to cover the window (16:9 height for the covering width, centred,
// cropped). Relays the current stream's cue points as "cuePointAttained" actions and
// its buffering to the screen, sends "streamStrat" at every (re)start of the current
// stream, and turns a click on the picture into "videoClicked".
//
// Ownership: owns the three players (created by init() from the media player factory)
// and its display children; the action signal and the buffering listener belong to
// the screen and outlive this view. Clicks are ignored while the application model
// says the application is not connected. Main thread only;
// every dispatch is handled completely before the call that made it returns.
class StreamVideoUI : public Sprite {
    Q_OBJECT
public:
    using MediaPlayerFactory = std::function<std::unique_ptr<MediaPlayer>()>;
    // The screen's action signal; its records go on to the application's unchanged.
    using CmdActionSgnl = Signal<std::shared_ptr<ActionSgnlVO>>;

    // Without a factory, the players play on libmpv, warmed ones first (WarmPlayers).
    StreamVideoUI(CmdActionSgnl& cmdActionSgnl, double width, double height, MediaPlayerFactory factory = {});
    ~StreamVideoUI() override;

    void init();
    void onResize(double width, double height);

    std::shared_ptr<VideoVO> setVideos(const std::shared_ptr<VideoVO>& firstVideo,
                                       const std::shared_ptr<VideoVO>& secondVideo,
                                       const std::shared_ptr<VideoVO>& defaultVideo);
    void play(const std::optional<QString>& cuePointName = std::nullopt,
              const std::optional<QString>& endCuePoint = std::nullopt);
    void playWithIndex(int cuePointIndex = 0, const std::optional<QString>& endCuePoint = std::nullopt);
    void pause();
    void resume();
    void switchVideoForward(const std::shared_ptr<VideoVO>& video, int cuePointIndex);
    void switchVideoBack(const std::shared_ptr<VideoVO>& video);
    void seekVideo(int cuePointIndex);
    void preloadNextPart(const std::shared_ptr<VideoVO>& video, int cuePointIndex);
    // Opens the film of the section to come, paused at its start cue point, unless a
    // player already holds it; any other film opened ahead is closed.
    void preloadSection(const std::shared_ptr<VideoVO>& video, const std::optional<QString>& startCuePoint,
                        const std::optional<QString>& endCuePoint);
    void showInactiveVideo();
    void showActiveVideo();
    void dispose() {}

    // From the players.
    void setBuffering(bool buffering, const std::shared_ptr<VideoVO>& video, StreamVideoPlayer* player);
    void attachPlayer(StreamVideoPlayer* player);
    // The player's film cannot be played: `message` is its "Error: " line, shown the
    // first time only; true then.
    bool playerFailed(StreamVideoPlayer* player, const QString& message);
    // Whether a film may be played: not one that failed in this run, nor a local file
    // that is missing or empty. A switch to a film that may not is not made.
    bool isPlayable(const std::shared_ptr<VideoVO>& video) const;

    double currentTime() const;
    double streamTime() const;
    double sequenceDuration() const;
    bool isLowerPlayer() const { return m_currentPlayer && m_currentPlayer == m_lowerPlayer.get(); }

    bool panning() const { return m_panning; }
    void setPanning(bool panning) { m_panning = panning; }
    const std::optional<QString>& endCuePoint() const { return m_endCuePoint; }

    // The screen that shows buffering (DocView); none until linked.
    void setDocView(IBufferingListener* docView) { m_docView = docView; }

    StreamVideoPlayer* lowerPlayer() const { return m_lowerPlayer.get(); }
    StreamVideoPlayer* upperPlayer() const { return m_upperPlayer.get(); }
    StreamVideoPlayer* currentPlayer() const { return m_currentPlayer; }
    // The player of the section to come; it changes places with the lower or upper one
    // when its film is taken.
    StreamVideoPlayer* nextPlayer() const { return m_nextPlayer.get(); }
    std::array<StreamVideoPlayer*, 3> players() const {
        return {m_lowerPlayer.get(), m_upperPlayer.get(), m_nextPlayer.get()};
    }
    VideoSurface* displayArea() const { return m_displayArea; }

    // "streamStrat" notices of this view.
    Signal<const StreamEvent&> streamEventSgnl;

private:
    StreamVideoPlayer* otherPlayer() const;
    bool otherHolds(const std::shared_ptr<VideoVO>& video) const;
    void takePreloaded(std::unique_ptr<StreamVideoPlayer>& holder, const std::shared_ptr<VideoVO>& video);
    void closeNextPlayer(const QString& why);
    void prepareOtherStream();
    void makeCurrent(StreamVideoPlayer* player);
    void playPart(int cuePointIndex);
    void placePicture();
    template <class Name, class... Payload> void dispatchAction(const Name& name, Payload&&... payload) {
        m_cmdActionSgnl.dispatch(std::make_shared<ActionSgnlVO>(name, std::forward<Payload>(payload)...));
    }
    void dispatchStart(const std::shared_ptr<CuePointVO>& cuePoint);
    void onPlayerEvent(const StreamVideoPlayer& player, const StreamEvent& event);
    void onClick();

    CmdActionSgnl& m_cmdActionSgnl;
    MediaPlayerFactory m_factory;
    IBufferingListener* m_docView = nullptr;
    double m_width;
    double m_height;
    bool m_panning = false;
    std::optional<QString> m_endCuePoint;
    std::unique_ptr<StreamVideoPlayer> m_lowerPlayer;
    std::unique_ptr<StreamVideoPlayer> m_upperPlayer;
    std::unique_ptr<StreamVideoPlayer> m_nextPlayer;
    StreamVideoPlayer* m_currentPlayer = nullptr;
    // The films that could not be played in this run, each told once.
    std::set<const VideoVO*> m_unplayable;
    Sprite* m_background = nullptr;
    VideoSurface* m_displayArea = nullptr;
};
