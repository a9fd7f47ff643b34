#include "engine/media/HlsVariantChecks.h"

#include "engine/io/Loader.h"
#include "engine/media/HlsVariantCheck.h"

#include <QStringList>
#include <vector>

namespace {
// One film's check: under way with the listeners waiting for it, or its answer kept.
struct FilmCheck {
    std::shared_ptr<HlsVariantCheck> check;
    std::vector<std::weak_ptr<HlsVariantChecks::Listener>> waiting;
    std::optional<HlsVariantChecks::Missing> answer;
};

// Never destroyed: the requests of a check under way go with the application's network
// manager, and a check dropped after it, as the process ends, would abort them again.
std::map<QString, FilmCheck>& filmChecks() {
    static auto* checks = new std::map<QString, FilmCheck>;
    return *checks;
}

// A film is its master playlist with the bandwidth each rendition may have: the
// renditions a rate list makes of it.
QString filmOf(const MediaSource& source) {
    QStringList ceilings;
    for (int index = 0; index < int(source.renditions.size()); ++index)
        ceilings << QString::number(source.variantBandwidthCeilingOf(index));
    return source.url + ' ' + ceilings.join(',');
}

void tell(const std::weak_ptr<HlsVariantChecks::Listener>& listener,
          const HlsVariantChecks::Missing& missing) {
    if (missing.empty())
        return;
    if (const auto alive = listener.lock())
        (*alive)(missing);
}
} // namespace

std::shared_ptr<HlsVariantChecks::Listener> HlsVariantChecks::ask(const MediaSource& source,
                                                                  Listener listener) {
    auto held = std::make_shared<Listener>(std::move(listener));
    const QString film = filmOf(source);
    FilmCheck& filmCheck = filmChecks()[film];
    if (filmCheck.answer) {
        Loader::runOnMain(
            [weak = std::weak_ptr<Listener>(held), missing = *filmCheck.answer] { tell(weak, missing); });
        return held;
    }
    if (!filmCheck.check) {
        filmCheck.check = std::make_shared<HlsVariantCheck>(source);
        filmCheck.check->finishedSgnl.add([film] { onFinished(film); });
    }
    filmCheck.waiting.push_back(held);
    return held;
}

void HlsVariantChecks::onFinished(const QString& film) {
    const auto found = filmChecks().find(film);
    FilmCheck finished = std::move(found->second);
    if (finished.check->complete())
        found->second.answer = finished.check->missing();
    else
        filmChecks().erase(found);
    for (const auto& listener : finished.waiting)
        tell(listener, finished.check->missing());
    // The check is amid its own answer: it goes once the event loop is back.
    Loader::runOnMain([spent = finished.check] {});
}

void HlsVariantChecks::forget() {
    filmChecks().clear();
}
