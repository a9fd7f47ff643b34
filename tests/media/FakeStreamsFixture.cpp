/*
 * Puts a dual video view on fake media players and lets tests start a player and read back what it
 * dispatched. Options are set before the view is built. The destructor body deletes the view while
 * the members it was given, such as the signal and the screen, still exist.
 */
#include "FakeStreamsFixture.h"

#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "engine/media/RenditionSwitcher.h"

FakeStreamsFixture::FakeStreamsFixture() {
    Options::resetToBuiltIn();
    Options::useRTMP = false;
    Options::useLocalMedia = true;
    DeviceUtils::setMobileOverride(false);
    RenditionSwitcher::resetMeasurements();
    ui = new StreamVideoUI(cmdActionSgnl, 1024, 768, [this] {
        auto fake = std::make_unique<FakeMediaPlayer>();
        // Ownership leaves with the return, so this pointer serves only while the player lives.
        // fakeOf() takes index 0 for the lower player.
        m_fakes.push_back(fake.get());
        return fake;
    });
    test.stage.root()->addChild(ui);
    ui->init();
    ui->setDocView(&screen);
}

FakeStreamsFixture::~FakeStreamsFixture() {
    delete ui;
}

QStringList FakeStreamsFixture::actionTypes() const {
    QStringList types;
    for (const auto& [action] : actions.calls())
        types << action->type;
    return types;
}

std::shared_ptr<CuePointVO> FakeStreamsFixture::lastActionCuePoint(const QString& type) const {
    // Searched from the newest back, so a repeated type gives its latest cue point.
    for (auto it = actions.calls().rbegin(); it != actions.calls().rend(); ++it) {
        const auto& action = std::get<0>(*it);
        if (action->type == type)
            return action->dataAs<std::shared_ptr<CuePointVO>>();
    }
    return nullptr;
}

void FakeStreamsFixture::startCurrent(const std::optional<QString>& cuePointName, double duration) {
    ui->play(cuePointName);
    fakeOf(ui->currentPlayer()).finishLoad(duration);
}
