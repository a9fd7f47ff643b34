/*
 * Checks how ResourceManager works out paths: the language placeholder, the optional debug lookup
 * and the background audio address. The answers depend on static state set beforehand, including
 * fields of Options, so TearDown clears it for the next test.
 */
#include "common/ResourceManager.h"
#include "common/Options.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
class ResourceManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        ResourceManager::setLocalisation("");
        ResourceManager::getDebugPathFunction = nullptr;
        Options::resetToBuiltIn();
    }
};

TEST_F(ResourceManagerTest, LocalizeReplacesTheFirstPlaceholderOnly) {
    ResourceManager::setLocalisation("fr");
    struct Case {
        QString path;
        std::optional<QString> expected;
    };
    // In the second case the folder is replaced and the file name l10n.png survives. An empty path
    // gives nullopt, not an empty string.
    const Case cases[] = {
        {"data/l10n/content.xml", "data/fr/content.xml"},
        {"assets/l10n/l10n.png", "assets/fr/l10n.png"},
        {"assets/logo.png", "assets/logo.png"},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceManager::localize(c.path), c.expected) << c.path.toStdString();
}

TEST_F(ResourceManagerTest, DebugPathIsNoneWithoutAFunctionOrWhenItFails) {
    EXPECT_FALSE(ResourceManager::getDebugPath("qel-options.xml").has_value());
    ResourceManager::getDebugPathFunction = [](const QString& name) -> std::optional<QString> {
        // An exception from the installed function must stop inside getDebugPath and come out as
        // nullopt, the same answer as having no function.
        if (name == "bad")
            throw std::runtime_error("unreadable folder");
        return "file:///docs/" + name;
    };
    EXPECT_EQ(ResourceManager::getDebugPath("content_fr.xml"), "file:///docs/content_fr.xml");
    EXPECT_FALSE(ResourceManager::getDebugPath("bad").has_value());
}

TEST_F(ResourceManagerTest, BackgroundAudioFollowsTheMediaMode) {
    Options::audiosBaseURL = "http://127.0.0.1/audio/";
    EXPECT_EQ(ResourceManager::getBackgroundAudio(), "http://127.0.0.1/audio/timeline.mp3");
    // Local mode ignores the audiosBaseURL set above and goes back to the media/audio/ folder.
    Options::useLocalMedia = true;
    EXPECT_EQ(ResourceManager::getBackgroundAudio(), "media/audio/timeline.mp3");
}
} // namespace
