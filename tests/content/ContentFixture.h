/*
 * Sets up content tests so that a fixture can be parsed and its sections looked up by id. SetUp
 * chooses the folder and the language before anything is read, since the paths built from them are
 * needed by the loads that parsing starts. The parser stays in a member, so a test can still ask
 * it for problems, texts and the total duration after read has returned.
 */
#pragma once

#include "ClassWideSettingsGuard.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "content/ContentParser.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"

#include <QFile>
#include <gtest/gtest.h>

// Reads a content fixture with its data folder as the install directory, so the
// cue-point and waveform loads it starts find their files; waits for them at the end.
class ContentFixture : public ::testing::Test {
protected:
    static inline const QString ROOT = QStringLiteral(QEL_TEST_DIR "/fixtures");

    void SetUp() override {
        Paths::setInstallDir(ROOT);
        ResourceManager::setLocalisation("fr");
    }
    void TearDown() override {
        // Must come before the reset, or loads still in flight would finish under other settings.
        EXPECT_TRUE(Loader::waitForAll());
        ClassWideSettingsGuard::reset();
    }

    static QByteArray bytesOf(const QString& relative) {
        QFile file(ROOT + '/' + relative);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        return file.readAll();
    }

    // Each call replaces the parser, so its problems are those of the last file read.
    std::optional<ContentParser::ChapterList> read(const QString& relative = "data/fr/content.xml") {
        parser = std::make_unique<ContentParser>(relative, bytesOf(relative));
        return parser->parseText();
    }

    // Every section of the list, in reading order.
    static std::vector<std::shared_ptr<DocumentSectionVO>>
    sectionsOf(const ContentParser::ChapterList& chapters) {
        std::vector<std::shared_ptr<DocumentSectionVO>> all;
        for (const auto& chapter : chapters)
            all.insert(all.end(), chapter->sections.begin(), chapter->sections.end());
        return all;
    }

    // An unknown id fails the test and gives null, which callers dereference at once: the id must
    // exist.
    static std::shared_ptr<DocumentSectionVO> sectionById(const ContentParser::ChapterList& chapters,
                                                          const QString& id) {
        for (const auto& section : sectionsOf(chapters)) {
            if (section->id == id)
                return section;
        }
        ADD_FAILURE() << "no section " << id.toStdString();
        return nullptr;
    }

    std::unique_ptr<ContentParser> parser;
};
