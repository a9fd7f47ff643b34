/*
 * Runs the whole check of a folder and gathers the results in one CheckProblems. The options are
 * read first, then the analytics, the editions, the assets, and last come the comparisons that
 * need every edition loaded. Each edition also yields the files it names; their union decides
 * which files on disk are left over. The folder object is shared by the checks, so what one has
 * read is kept for the next.
 */
#include "DocumentaryCheck.h"

#include "AnimatedAssetCheck.h"
#include "AssetFileCheck.h"
#include "EditionCheck.h"

#include "analytics_data/AnalyticsTagsParser.h"
#include "common/Options.h"

#include <QDir>
#include <memory>
#include <vector>

namespace {
const QString OPTIONS_FILE = QStringLiteral("data/qel-options.xml");
const QString ANALYTICS_FILE = QStringLiteral("data/qel-analytics.xml");
// What plays while the documentary is paused, from the media folder when there is one.
const QString PAUSED_LOOP = QStringLiteral("media/audio/timeline.mp3");
} // namespace

DocumentaryCheck::DocumentaryCheck(const QString& root) : m_folder(QDir(root).absolutePath()) {}

const CheckProblems& DocumentaryCheck::run() {
    readOptions();
    readAnalytics();
    if (m_folder.hasMedia() && !m_folder.exists(PAUSED_LOOP))
        m_problems.add(PAUSED_LOOP, 0, "missing: the sound that plays while the documentary is paused");
    // The editions are kept after their run, since their sections are compared once all are read.
    std::vector<std::unique_ptr<EditionCheck>> editions;
    QSet<QString> named;
    for (const QString& language : languages()) {
        editions.push_back(std::make_unique<EditionCheck>(m_folder, m_problems, language));
        editions.back()->run();
        named.unite(editions.back()->namedFiles());
    }
    if (editions.empty())
        m_problems.add("data", 0, "no edition: the folder has no data/<language>/content.xml");
    // One object of each serves all languages, because its record of files seen must last across
    // them.
    AnimatedAssetCheck assets(m_folder, m_problems);
    AssetFileCheck files(m_folder, m_problems);
    for (const QString& language : languages()) {
        assets.run(language);
        files.run(language);
    }
    // The first language by name is the reference, and each other edition is compared with it.
    // With fewer than two editions the loop does not run.
    for (size_t i = 1; i < editions.size(); ++i)
        compareSections(*editions.front(), *editions[i]);
    // Done after every edition has run: with a partial set, files named only by a later edition
    // would be warned about.
    warnAboutUnnamedFiles("data/cuepoints", named);
    warnAboutUnnamedFiles("data/waveforms", named);
    for (const QString& language : languages())
        warnAboutUnnamedFiles("data/" + language + "/subtitles", named);
    return m_problems;
}

void DocumentaryCheck::readOptions() {
    const auto text = m_folder.read(OPTIONS_FILE, m_problems);
    std::vector<ReadProblemVO> read;
    if (text)
        Options::applyText(*text, OPTIONS_FILE, &read);
    // When the file could not be opened this list is empty, and the folder has already added the
    // problem.
    m_problems.addRead(read);
    // The check looks for the films in the folder, whatever server the options name.
    Options::useRTMP = false;
    // Set after the options are applied, so that the file cannot override them, and before the
    // editions run.
    Options::useLocalMedia = true;
}

void DocumentaryCheck::readAnalytics() {
    const auto text = m_folder.read(ANALYTICS_FILE, m_problems);
    std::vector<ReadProblemVO> read;
    if (text)
        AnalyticsTagsParser::parse(*text, ANALYTICS_FILE, &read);
    m_problems.addRead(read);
}

QStringList DocumentaryCheck::languages() const {
    QStringList found;
    const QDir data(QDir(m_folder.root()).filePath("data"));
    // Sorting by name keeps the order of reports, and the choice of reference, the same from run
    // to run.
    for (const QString& folder : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (data.exists(folder + "/content.xml"))
            found << folder;
    return found;
}

// Both editions tell the same programme: the first section where they part is named in
// the edition that is not the reference.
void DocumentaryCheck::compareSections(const EditionCheck& reference, const EditionCheck& other) {
    const auto& expected = reference.sections();
    const auto& found = other.sections();
    // An edition without sections has nothing to align, and found.back() below needs at least one.
    if (expected.empty() || found.empty())
        return;
    const auto has = [](const auto& sections, const QString& id) {
        return std::any_of(sections.begin(), sections.end(),
                           [&](const auto& place) { return place.id == id; });
    };
    // Stops at the first difference, since one missing section would shift all that follow. With A
    // B C expected, finding A C reports B as missing, A X B C reports X as extra, and A C B
    // reports C where B should be.
    for (size_t i = 0; i < std::max(expected.size(), found.size()); ++i) {
        // Past the end of the shorter edition, its last section gives the line.
        const int line = i < found.size() ? found[i].line : found.back().line;
        // When found has run out, the loop bound ensures that expected still has an entry at i.
        if (i >= found.size() || (i < expected.size() && !has(found, expected[i].id))) {
            m_problems.add(
                other.contentFile(), line,
                QString("section %1 of %2 is missing here").arg(expected[i].id, reference.contentFile()));
            return;
        }
        if (i >= expected.size() || !has(expected, found[i].id)) {
            m_problems.add(other.contentFile(), line,
                           QString("section %1 is not in %2").arg(found[i].id, reference.contentFile()));
            return;
        }
        // Both sections exist in both editions here, so only their order differs.
        if (expected[i].id != found[i].id) {
            m_problems.add(other.contentFile(), line,
                           QString("section %1 comes where %2 has section %3")
                               .arg(found[i].id, reference.contentFile(), expected[i].id));
            return;
        }
    }
}

void DocumentaryCheck::warnAboutUnnamedFiles(const QString& folder, const QSet<QString>& named) {
    const QDir files(QDir(m_folder.root()).filePath(folder));
    // A folder that does not exist lists no files and gives no warnings. Subfolders are not
    // entered.
    for (const QString& name : files.entryList(QDir::Files, QDir::Name)) {
        const QString file = folder + "/" + name;
        if (!named.contains(file))
            m_problems.add(file, 0, "no edition names this file", CheckProblems::Severity::Warning);
    }
}
