/*
 * Loads a fixture documentary into a DocModel and records, in order, the actions it dispatches
 * through the injector's DirectChangeDataSgnl. SetUp sets the static path and language before it
 * makes the model, then hooks the recording listener. A test that needs content calls loadContent,
 * drives the model and reads `emitted`, often through types(). TearDown puts the static settings
 * back, since they outlive a test.
 */
#pragma once

#include "common/ActionSgnlVO.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "core/DirectChangeDataSgnl.h"
#include "doc/DocModel.h"
#include "engine/context/Injector.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "engine/time/ManualFrameDriver.h"
#include "waveform_data/IWaveFormRenderer.h"
#include "waveform_data/WaveFormVO.h"

#include <QStringList>
#include <gtest/gtest.h>

// A waveform lane as the model sees it.
struct FakeRenderer : IWaveFormRenderer {
    std::shared_ptr<WaveFormVO> shown;
    WaveFormPartVO* playing = nullptr;
    std::shared_ptr<WaveFormVO> waveForm() const override { return shown; }
    WaveFormPartVO* currentPart() const override { return playing; }
};

// A model that has loaded the fixture documentary, and the actions it emits, in order.
class DocModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::setInstallDir(QStringLiteral(QEL_TEST_DIR "/fixtures"));
        ResourceManager::setLocalisation("fr");
        model = std::make_unique<DocModel>(injector);
        // any_cast matches the exact type held, so a value sent as a shared_ptr of a derived class
        // gives a null record and fails here.
        listener = injector.getOrCreate<DirectChangeDataSgnl>()->add([this](std::any value) {
            const auto* record = std::any_cast<std::shared_ptr<AbstractSgnlVO>>(&value);
            ASSERT_TRUE(record);
            emitted.push_back(std::dynamic_pointer_cast<ActionSgnlVO>(*record));
            ASSERT_TRUE(emitted.back());
        });
    }
    void TearDown() override {
        // Loads are waited for first, while the model and its listener still exist to receive what
        // they bring.
        EXPECT_TRUE(Loader::waitForAll());
        injector.get<DirectChangeDataSgnl>()->remove(listener);
        model.reset();
        Paths::setInstallDir({});
        ResourceManager::setLocalisation("");
        ResourceManager::getDebugPathFunction = nullptr;
        ResourceManager::loadingAssets = 0;
        Options::resetToBuiltIn();
    }

    void loadContent() {
        model->initData();
        ASSERT_TRUE(Loader::waitForAll());
        ASSERT_FALSE(model->chapters().empty());
        // Anything emitted during loading is dropped, so a test compares just the actions it
        // causes itself.
        emitted.clear();
    }

    QStringList types() const {
        QStringList names;
        for (const auto& action : emitted)
            names << action->type;
        return names;
    }

    std::shared_ptr<DocumentSectionVO> section(const QString& id) const {
        for (const auto& chapter : model->chapters()) {
            for (const auto& candidate : chapter->sections) {
                if (candidate->id == id)
                    return candidate;
            }
        }
        ADD_FAILURE() << "no section " << id.toStdString();
        return nullptr;
    }

    // Moves to section `id` by ends of sections from the configured first one.
    void endSectionsUntil(const QString& id) {
        // The bound ends the search for an id that is not reached: after the last section the
        // model starts over at the configured one.
        for (int guard = 0; guard < 10 && (!model->currentSection() || model->currentSection()->id != id);
             ++guard)
            model->loadNextSection(nullptr);
        ASSERT_EQ(model->currentSection()->id, id);
        emitted.clear();
    }

    // Declared before the injector and the model, so it is destroyed after them and outlives the
    // model's timer.
    ManualFrameDriver driver;
    Injector injector;
    std::unique_ptr<DocModel> model;
    Signal<std::any>::ListenerId listener = 0;
    std::vector<std::shared_ptr<ActionSgnlVO>> emitted;
};
