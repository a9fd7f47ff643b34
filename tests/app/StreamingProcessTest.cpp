// The built player streaming the shipped documentary as a viewer would have it: its
// films over RTMP (or HLS) in the four shipped renditions, its sounds and photos over
// HTTP, from a private nginx that the tests slow down, stop and start again.
#include "TcpRelay.h"
#include "shared/PrivateNginx.h"
#include "shared/ShippedOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

namespace {
const QString BIN = QStringLiteral(QEL_BIN_DIR);
// The handovers' leeway: what a section plays may differ from its length in the
// cue-point files by this much.
constexpr double HANDOVER_SECONDS = 0.3;

// A line of the player's developer log, with when this test read it (seconds since the
// player started).
struct Line {
    double at;
    QString text;
};

// The sections' lengths as the content file gives them, which are their cue points'
// differences.
std::map<QString, double> sectionSeconds() {
    pugi::xml_document content;
    content.load_file(QFile::encodeName(BIN + "/data/en/content.xml").constData());
    std::map<QString, double> seconds;
    for (const auto& found : content.select_nodes("//section"))
        seconds[found.node().attribute("id").value()] = found.node().attribute("duration").as_double();
    return seconds;
}

// How the films come: from the RTMP server, or as the HLS renditions of the web server,
// each straight or through a relay that can slow them; or from a folder of the web
// server that gives a page of a missing file for every master playlist.
enum class Films { Rtmp, RtmpThroughRelay, Hls, HlsThroughRelay, NotHls };

// The player installed without media beside it, for a user of its own whose options
// point at the private nginx; run with its developer log, which the test reads as it
// comes. The network probe asks the films' server itself.
class StreamingPlayer {
public:
    StreamingPlayer() : m_nginx(BIN) {}
    ~StreamingPlayer() {
        if (m_player.state() != QProcess::NotRunning) {
            m_player.kill();
            m_player.waitForFinished(5000);
        }
    }

    // `first`: the chapter and section indexes to start at.
    bool setUp(std::pair<int, int> first, Films films = Films::Rtmp) {
        if ((films == Films::NotHls && !serveNotHls()) || !m_nginx.start())
            return false;
        const bool hls = films != Films::Rtmp && films != Films::RtmpThroughRelay;
        const bool relayed = films == Films::RtmpThroughRelay || films == Films::HlsThroughRelay;
        const quint16 server = QUrl(hls ? m_nginx.httpBase() : m_nginx.rtmpBase()).port();
        m_relay = std::make_unique<TcpRelay>(server);
        const quint16 filmsPort = relayed ? m_relay->port() : server;
        m_filmsBase = hls ? QString("http://127.0.0.1:%1/%2/")
                                .arg(filmsPort)
                                .arg(films == Films::NotHls ? "not-hls" : "hls")
                          : QString("rtmp://127.0.0.1:%1/vod/").arg(filmsPort);
        QDir().mkpath(m_folder.filePath("install"));
        const bool installed = QFile::copy(BIN + "/qel", m_folder.filePath("install/qel")) &&
                               QFile::link(BIN + "/data", m_folder.filePath("install/data")) &&
                               QFile::link(BIN + "/assets", m_folder.filePath("install/assets"));
        return m_relay->listening() && installed &&
               ShippedOptions::writeWith(BIN + "/data/qel-options.xml",
                                         {{"videosBaseURL", m_filmsBase},
                                          {"audiosBaseURL", m_nginx.httpBase() + "audio/"},
                                          {"photosBaseURL", m_nginx.httpBase() + "photo/"},
                                          {"probeURL", QString("127.0.0.1:%1").arg(server)},
                                          {"firstChapter", QString::number(first.first)},
                                          {"firstSection", QString::number(first.second)}},
                                         m_folder.filePath("home/Documents"));
    }

    // `events`: an event script for the player to play, if any.
    void start(const QString& events = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", m_folder.filePath("home"));
        environment.remove("XDG_DOCUMENTS_DIR");
        m_player.setProcessEnvironment(environment);
        m_player.setProcessChannelMode(QProcess::SeparateChannels);
        m_player.setStandardOutputFile(QProcess::nullDevice());
        QStringList arguments = {"--verbose", "--start", "window", "--language", "en"};
        if (!events.isEmpty()) {
            QFile script(m_folder.filePath("events.txt"));
            if (script.open(QIODevice::WriteOnly))
                script.write(events.toUtf8());
            arguments << "--events" << script.fileName();
        }
        m_player.start(m_folder.filePath("install/qel"), arguments);
        m_clock.start();
    }

    // Reads the log while the relay forwards, until `done` holds or `seconds` pass.
    bool waitFor(const std::function<bool()>& done, double seconds) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > seconds * 1000 || m_player.state() == QProcess::NotRunning)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_player.waitForReadyRead(10);
            readLog();
        }
        return true;
    }
    void runFor(double seconds) {
        waitFor([] { return false; }, seconds);
    }
    bool waitForLine(const QString& text, double seconds) {
        return waitFor([&] { return lineAt(text) >= 0; }, seconds);
    }
    // Waits for the player to quit by itself, its last lines read; true when it did so
    // within `seconds`, with exit code 0.
    bool waitForExit(double seconds) {
        waitFor([] { return false; }, seconds);
        m_player.waitForFinished(1000);
        readLog();
        return m_player.state() == QProcess::NotRunning && m_player.exitStatus() == QProcess::NormalExit &&
               m_player.exitCode() == 0;
    }

    // When the first line from `from` on that begins with `text` was read; -1 without one.
    double lineAt(const QString& text, double from = 0) const {
        for (const Line& line : m_lines)
            if (line.at >= from && line.text.startsWith(text))
                return line.at;
        return -1;
    }
    // Whether lines beginning with each text came one after another, in this order.
    bool saidInOrder(const QStringList& texts) const {
        auto from = m_lines.begin();
        for (const QString& text : texts) {
            from = std::find_if(from, m_lines.end(),
                                [&](const Line& line) { return line.text.startsWith(text); });
            if (from == m_lines.end())
                return false;
            ++from;
        }
        return true;
    }
    QStringList linesWith(const QString& text) const {
        QStringList found;
        for (const Line& line : m_lines)
            if (line.text.contains(text))
                found << line.text;
        return found;
    }
    // The sections shown, in order, with when.
    std::vector<std::pair<QString, double>> sectionsShown() const {
        std::vector<std::pair<QString, double>> shown;
        for (const Line& line : m_lines)
            if (line.text.startsWith("Showing section "))
                shown.emplace_back(line.text.mid(16), line.at);
        return shown;
    }
    // Seconds between `from` and `to` while the screen showed buffering.
    double bufferingBetween(double from, double to) const {
        double total = 0;
        double since = -1;
        for (const Line& line : m_lines) {
            if (line.text == "Buffering: true" && since < 0)
                since = line.at;
            else if (line.text == "Buffering: false" && since >= 0) {
                total += std::max(0.0, std::min(line.at, to) - std::max(since, from));
                since = -1;
            }
        }
        if (since >= 0)
            total += std::max(0.0, to - std::max(since, from));
        return total;
    }
    double now() const { return m_clock.elapsed() / 1000.0; }
    QString log() const {
        QStringList all;
        for (const Line& line : m_lines)
            all << QString::number(line.at, 'f', 3) + " " + line.text;
        return all.join('\n');
    }

    PrivateNginx& nginx() { return m_nginx; }
    // Where the player's options say the films are.
    QString filmsBase() const { return m_filmsBase; }
    TcpRelay& relay() { return *m_relay; }

private:
    // The folder not-hls/ of the web server: for each master playlist of the films, a
    // web page. nginx's worker runs as nobody when started by root: the folders on the
    // way let everyone through.
    bool serveNotHls() {
        const QString folder = m_folder.filePath("not-hls");
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (!QDir().mkpath(folder) || !QFile::setPermissions(m_folder.path(), open) ||
            !QFile::setPermissions(folder, open))
            return false;
        for (const QString& name : QDir(BIN + "/media/hls").entryList({"*.m3u8"}, QDir::Files)) {
            if (name.contains(QRegularExpression("_\\d+\\.m3u8$")))
                continue;
            QFile page(folder + "/" + name);
            if (!page.open(QIODevice::WriteOnly) ||
                page.write("<!DOCTYPE html>\n<html><body><h1>Not here</h1></body></html>\n") < 0 ||
                !page.setPermissions(page.permissions() | QFile::ReadOther))
                return false;
        }
        m_nginx.serve("not-hls", folder);
        return true;
    }

    void readLog() {
        m_pending += QString::fromUtf8(m_player.readAllStandardError());
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            if (line.startsWith("qel: "))
                m_lines.push_back({now(), line.mid(5)});
        }
    }

    PrivateNginx m_nginx;
    QTemporaryDir m_folder;
    std::unique_ptr<TcpRelay> m_relay;
    QString m_filmsBase;
    QProcess m_player;
    QElapsedTimer m_clock;
    QString m_pending;
    std::vector<Line> m_lines;
};

// Each section shown once, in content order from the first.
void expectShownInOrder(const StreamingPlayer& player, const QStringList& order) {
    const auto shown = player.sectionsShown();
    ASSERT_GE(shown.size(), size_t(order.size())) << player.log().toStdString();
    for (qsizetype i = 0; i < order.size(); ++i)
        ASSERT_EQ(shown[size_t(i)].first, order[i]) << "none skipped, none twice\n"
                                                    << player.log().toStdString();
}

// The film sections `ids` (shown one after another) handed over once each had played
// its length, the time the screen showed buffering set aside.
void expectHandoversAtTheirCueTimes(const StreamingPlayer& player, const QStringList& ids) {
    const auto shown = player.sectionsShown();
    const auto seconds = sectionSeconds();
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        if (!ids.contains(shown[i].first))
            continue;
        const double from = shown[i].second;
        const double to = shown[i + 1].second;
        const double waited = player.bufferingBetween(from, to);
        std::printf("%s played %.3f s of its %.3f s (waited %.3f s)\n", qPrintable(shown[i].first),
                    to - from - waited, seconds.at(shown[i].first), waited);
        EXPECT_NEAR(to - from - waited, seconds.at(shown[i].first), HANDOVER_SECONDS)
            << shown[i].first.toStdString() << " waited " << waited << " s";
    }
}

// The renditions the log says were switched to, in order.
std::vector<int> bitratesSwitchedTo(const StreamingPlayer& player) {
    std::vector<int> rates;
    for (const QString& line : player.linesWith("Bitrate: "))
        rates.push_back(line.section(' ', 1, 1).toInt());
    return rates;
}
} // namespace

TEST(StreamingProcess, SectionsHandOverAtTheirCueTimesWhileTheRenditionChangesUpAndDown) {
    StreamingPlayer player;
    ASSERT_TRUE(player.setUp({1, 1}, Films::RtmpThroughRelay))
        << "the private nginx and the player's install";
    player.start();
    ASSERT_TRUE(player.waitForLine("Showing section 4-1", 30)) << player.log().toStdString();
    // Up every ten steady seconds, then a link too slow for the renditions above 300 kb/s
    // from 4-2 on, until the player has stepped down, then a fast one again.
    ASSERT_TRUE(player.waitForLine("Showing section 4-2", 40)) << player.log().toStdString();
    player.relay().limitTo(100'000);
    const double slowed = player.now();
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto rates = bitratesSwitchedTo(player);
            return rates.size() >= 2 && rates.back() < rates[rates.size() - 2];
        },
        40))
        << player.log().toStdString();
    player.relay().limitTo(0);
    ASSERT_TRUE(player.waitForLine("Showing section 6-2", 90)) << player.log().toStdString();

    const auto rates = bitratesSwitchedTo(player);
    QStringList said;
    for (const int rate : rates)
        said << QString::number(rate);
    std::printf("renditions switched to: %s\n", qPrintable(said.join(", ")));
    EXPECT_GE(rates.front(), 1000) << "stepped up first";
    EXPECT_GE(player.lineAt("Buffering: true", slowed), 0) << "the slow link stalled playback";
    expectShownInOrder(player, {"4-1", "4-2", "5", "6-1", "6-2"});
    expectHandoversAtTheirCueTimes(player, {"4-1", "4-2", "5", "6-1"});
    EXPECT_TRUE(player.linesWith(" broke off ").isEmpty()) << player.log().toStdString();
    EXPECT_TRUE(player.linesWith("Error: ").isEmpty()) << player.log().toStdString();
}

// Over HLS, the films of the sections from 4-2 on are read through a link too slow for
// the renditions above 300 kb/s until the player has stepped down, then a fast one
// again: it steps up after a steady while. Each change is said with its rates.
TEST(StreamingProcess, OverHlsASlowLinkStepsTheRenditionDownAndAFastOneUpAgain) {
    StreamingPlayer player;
    ASSERT_TRUE(player.setUp({1, 1}, Films::HlsThroughRelay)) << "the private nginx and the player's install";
    player.start();
    ASSERT_TRUE(player.waitForLine("Showing section 4-2", 40)) << player.log().toStdString();
    player.relay().limitTo(100'000);
    const QRegularExpression change(
        "^media: \\S+: rendition (\\d+) -> (\\d+) kbit/s, throughput [\\d.]+ kbit/s$");
    const auto changes = [&] {
        std::vector<std::pair<int, int>> found;
        for (const QString& line : player.linesWith(": rendition ")) {
            const auto match = change.match(line);
            if (match.hasMatch())
                found.emplace_back(match.captured(1).toInt(), match.captured(2).toInt());
        }
        return found;
    };
    const auto steppedDown = [&] {
        const auto found = changes();
        return !found.empty() && found.back().second < found.back().first;
    };
    ASSERT_TRUE(player.waitFor(steppedDown, 90)) << player.log().toStdString();
    const double lifted = player.now();
    const size_t changesBefore = changes().size();
    player.relay().limitTo(0);
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto found = changes();
            return found.size() > changesBefore && found.back().second > found.back().first;
        },
        60))
        << player.log().toStdString();
    QStringList said;
    for (const auto& [from, to] : changes())
        said << QString("%1 -> %2").arg(from).arg(to);
    std::printf("rendition changes: %s; stepped up again %.1f s after the link was fast\n",
                qPrintable(said.join(", ")), player.now() - lifted);
    EXPECT_TRUE(player.linesWith("Error: ").isEmpty()) << player.log().toStdString();
    EXPECT_TRUE(player.linesWith(" broke off ").isEmpty()) << player.log().toStdString();
}

// Section 4-1 over HLS, its two films' master playlists each a web page: each is said
// in the log and on screen (the notice's dark band across the top, its line in white),
// and the section goes on without them to the next after its length.
TEST(StreamingProcess, OverHlsAMasterPlaylistThatIsNotOneIsSaidInTheLogAndOnScreenAndTheSectionGoesOn) {
    StreamingPlayer player;
    ASSERT_TRUE(player.setUp({1, 1}, Films::NotHls)) << "the private nginx and the player's install";
    const QTemporaryDir shots;
    const QString shot = shots.filePath("at-4-s.png");
    player.start("4 screenshot " + shot + "\n");
    ASSERT_TRUE(player.waitForLine("Showing section 4-1", 30)) << player.log().toStdString();
    ASSERT_TRUE(player.waitForLine("Showing section 4-2", sectionSeconds().at("4-1") + 15))
        << "no crash, and the section is not stuck\n"
        << player.log().toStdString();
    // 04H_FOUR, the programme's first film, is opened on the players warmed up behind
    // the poster too, each of which says it.
    for (const auto& [film, said] : {std::pair{"04B_FOUR", 1}, std::pair{"04H_FOUR", 1 + 3}})
        EXPECT_EQ(player
                      .linesWith("Error: " + player.filmsBase() + film +
                                 ".m3u8: not an HLS playlist (unrecognized file format)")
                      .size(),
                  size_t(said))
            << film << "\n"
            << player.log().toStdString();
    EXPECT_TRUE(player.linesWith(" cannot be opened: waiting for its server").isEmpty())
        << "no wait for the server";

    const QImage screen(shot);
    ASSERT_FALSE(screen.isNull()) << "the screenshot at 4 s";
    const auto greyOfRow = [&](int y, int from, int to) {
        double total = 0;
        for (int x = from; x < to; ++x)
            total += qGray(screen.pixel(x, y));
        return total / (to - from);
    };
    EXPECT_LT(greyOfRow(3, 0, screen.width()), 90) << "the notice's band";
    int white = 0;
    int dark = 0;
    for (int y = 12; y < 30; ++y) {
        for (int x = 0; x < screen.width() / 2; ++x) {
            white += qGray(screen.pixel(x, y)) > 200;
            dark += qGray(screen.pixel(x, y)) < 90;
        }
    }
    EXPECT_GT(white, 50) << "its line";
    EXPECT_GT(dark, 18 * screen.width() / 4) << "on the band";
}

namespace {
class ServerDownAtAFilmChange : public ::testing::TestWithParam<int> {};
} // namespace

// Section 3 plays a sound; section 4-1 opens a film, while the server is down.
TEST_P(ServerDownAtAFilmChange, NoSectionIsSkippedAndTheFilmGoesOnWhenTheServerIsBack) {
    const int outageSeconds = GetParam();
    StreamingPlayer player;
    ASSERT_TRUE(player.setUp({1, 0}));
    player.start();
    ASSERT_TRUE(player.waitForLine("Showing section 3", 30)) << player.log().toStdString();
    player.runFor(sectionSeconds().at("3") - 2);
    ASSERT_TRUE(player.nginx().pause());
    const double down = player.now();
    ASSERT_TRUE(player.waitForLine("Showing section 4-1", 10)) << player.log().toStdString();
    player.runFor(outageSeconds);

    EXPECT_EQ(player.sectionsShown().back().first, "4-1") << "nothing moves on while the server is down";
    EXPECT_GE(player.lineAt("Buffering: true", down), 0) << "the loader shows";
    EXPECT_GE(player.lineAt("background sound: playing its copy", down), 0)
        << "the loop plays from the assets\n"
        << player.log().toStdString();

    ASSERT_TRUE(player.nginx().resume());
    const double back = player.now();
    ASSERT_TRUE(player.waitFor([&] { return player.lineAt("Buffering: false", back) >= 0; }, 10))
        << player.log().toStdString();
    const double goesOn = player.lineAt("Buffering: false", back) - back;
    EXPECT_LT(goesOn, 1) << "the film goes on within a second of the server's return";
    std::printf("server down %d s: the film went on %.2f s after the server was back\n", outageSeconds,
                goesOn);
    ASSERT_TRUE(player.waitForLine("Showing section 4-2", sectionSeconds().at("4-1") + 10))
        << player.log().toStdString();
    expectShownInOrder(player, {"3", "4-1", "4-2"});
    expectHandoversAtTheirCueTimes(player, {"4-1"});
    EXPECT_EQ(player.linesWith("Page opened: 07_FOUR_duo").size(), 1) << "one page view for 4-1";
}

INSTANTIATE_TEST_SUITE_P(Outages, ServerDownAtAFilmChange, ::testing::Values(5, 60),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "For" + std::to_string(info.param) + "Seconds";
                         });

namespace {
// The seconds a line beginning with `text` and then a number says: -1 without one.
double secondsSaid(const StreamingPlayer& player, const QString& text) {
    for (const QString& line : player.linesWith(text))
        if (line.startsWith(text))
            return line.mid(text.size()).section(' ', 0, 0).toDouble();
    return -1;
}
} // namespace

// Over HLS a film is read ahead as fast as the link allows, so that an outage shows only
// once playback reaches what could not be read: through a link three times as fast as
// the film's lowest rendition, the server stops as the film starts to move, and starts
// again 5 s later, the link fast.
TEST(StreamingProcess, OverHlsTheServerStoppedMidFilmAndStartedAgainGoesOnAtThePlaceKept) {
    StreamingPlayer player;
    ASSERT_TRUE(player.setUp({1, 1}, Films::HlsThroughRelay));
    player.relay().limitTo(150'000);
    player.start();
    ASSERT_TRUE(player.waitForLine("Showing section 4-1", 30)) << player.log().toStdString();
    ASSERT_TRUE(player.waitFor(
        [&] { return !player.linesWith("04B_FOUR.m3u8: first moving picture").isEmpty(); }, 20))
        << player.log().toStdString();
    ASSERT_TRUE(player.nginx().pause());
    const double down = player.now();
    player.runFor(5);

    EXPECT_EQ(player.sectionsShown().back().first, "4-1") << "nothing moves on while the server is down";
    EXPECT_GT(player.bufferingBetween(down, player.now()), 0) << "the loader shows\n"
                                                              << player.log().toStdString();
    EXPECT_GE(player.lineAt("background sound: playing its copy", down), 0)
        << "the loop plays from the assets\n"
        << player.log().toStdString();

    ASSERT_TRUE(player.nginx().resume());
    player.relay().limitTo(0);
    const double back = player.now();
    // The film breaks off where what was read runs out: during the outage, or after it.
    const QString film = "media: " + player.filmsBase() + "04B_FOUR.m3u8";
    ASSERT_TRUE(player.waitFor([&] { return !player.linesWith(film + " goes on at ").isEmpty(); }, 15))
        << player.log().toStdString();
    const double brokeOff = player.lineAt(film + " broke off at ", down);
    const double from = std::max(back, brokeOff);
    const double goesOn = player.lineAt("Buffering: false", from) - from;
    const double brokeOffAt = secondsSaid(player, film + " broke off at ");
    const double goesOnAt = secondsSaid(player, film + " goes on at ");
    std::printf(
        "over HLS, server down 5 s: the film broke off at %.2f s %.2f s after the server stopped, went "
        "on at %.2f s %.2f s after the server was back or the film broke off\n",
        brokeOffAt, brokeOff - down, goesOnAt, goesOn);
    EXPECT_GE(brokeOff, down) << player.log().toStdString();
    EXPECT_GE(goesOn, 0);
    EXPECT_LT(goesOn, 1) << "the film goes on within a second of the server's return";
    EXPECT_NEAR(goesOnAt, brokeOffAt, 0.1) << "at the place kept";
    ASSERT_TRUE(player.waitForLine("Showing section 4-2", sectionSeconds().at("4-1") + 15))
        << player.log().toStdString();
    expectShownInOrder(player, {"4-1", "4-2"});
}

TEST(StreamingProcess, WithTheServerDownAtStartThePlayerWaitsAndStartsWhenItIsBack) {
    StreamingPlayer player;
    ASSERT_TRUE(player.setUp({1, 1}));
    ASSERT_TRUE(player.nginx().pause());
    player.start();
    ASSERT_TRUE(player.waitForLine(">>>>>>>> NO NETWORK ! ", 20)) << player.log().toStdString();
    player.runFor(3);
    EXPECT_TRUE(player.sectionsShown().empty()) << "no start while the server is down";

    ASSERT_TRUE(player.nginx().resume());
    ASSERT_TRUE(player.waitForLine("Showing section 4-1", 15)) << player.log().toStdString();
    ASSERT_TRUE(player.waitForLine("Showing section 4-2", sectionSeconds().at("4-1") + 10))
        << player.log().toStdString();
    expectShownInOrder(player, {"4-1", "4-2"});
    expectHandoversAtTheirCueTimes(player, {"4-1"});
}

namespace {
// The paths the web server was asked for, as its log has them.
QStringList pathsAsked(const QString& accessLog) {
    QFile log(accessLog);
    QStringList paths;
    if (log.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QString& line : QString::fromUtf8(log.readAll()).split('\n'))
            paths << line.section(' ', 6, 6);
    return paths;
}
} // namespace

// Section 4-1 over HLS: 04B_FOUR heard in the lower lane, 04H_FOUR in the upper one. Tab
// goes through the footer's seven buttons and then to the first label of the curves,
// Enter seeks to its part; the up arrow switches to the upper stream.
TEST(StreamingProcess, OverHlsATwoStreamSectionSeeksByALabelAndSwitchesStreams) {
    StreamingPlayer player;
    ASSERT_TRUE(player.setUp({1, 1}, Films::Hls)) << "the private nginx and the player's install";
    QString script;
    for (int i = 0; i < 8; ++i)
        script += QString("%1 key tab\n").arg(5 + i * 0.1);
    script += "6 key enter\n8 key up\n11 quit\n";
    player.start(script);
    ASSERT_TRUE(player.waitForExit(40)) << player.log().toStdString();

    EXPECT_TRUE(player.saidInOrder({"Showing section 4-1", "Attached player: 04B_FOUR", ">>> synthe clicked",
                                    "seek to waveform part", "Buffering: false", "inactive waveform clicked",
                                    "switch active video forward", "Attached player: 04H_FOUR"}))
        << player.log().toStdString();
    EXPECT_TRUE(player.linesWith("Error: ").isEmpty()) << player.log().toStdString();
    EXPECT_TRUE(player.linesWith(" broke off ").isEmpty()) << player.log().toStdString();
    const QStringList asked = pathsAsked(player.nginx().accessLog());
    for (const QString& film : {"04B_FOUR", "04H_FOUR"}) {
        EXPECT_TRUE(asked.contains("/hls/" + film + ".m3u8"))
            << film.toStdString() << " from its master playlist";
        EXPECT_FALSE(asked.filter(QRegularExpression("^/hls/" + film + "_300_\\d+\\.ts$")).isEmpty())
            << film.toStdString() << " from its segments, at the first rendition";
    }
}
