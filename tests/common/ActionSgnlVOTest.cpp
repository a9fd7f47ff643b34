/*
 * Checks what an action record does when its payload does not match the type declared for its
 * name, first when the record is built and then when it is read. In these tests a mismatch throws
 * nothing: a wrongly typed payload stays in the record, a wrong read gives the default of the type
 * asked for, and a warning tells the two types apart. The expected warning is set up in a scope
 * around the statement that causes it.
 */
#include "common/ActionSgnlVO.h"
#include "content/DocumentSectionVO.h"
#include "support/ExpectedWarning.h"
#include "waveform_data/CuePointVO.h"

#include <gtest/gtest.h>

namespace {
TEST(ActionSgnlVOTest, AKnownNameDispatchedWithAnotherPayloadTypeWarnsNamingBoth) {
    struct Case {
        QString name;
        // Held as std::any beside a plain QString name, so the compiler cannot convert the payload
        // to the declared type: the int 5 stays an int and is reported where double is expected.
        std::any payload;
        QString warning;
    };
    const Case cases[] = {
        {ActionSgnlVO::SET_TOTAL_DURATION, 5,
         "action \"setTotalDuration\": dispatched with a payload of type int where double is expected"},
        {ActionSgnlVO::SHOW_VIDEO, 1.5,
         "action \"showVideo\": dispatched with a payload of type double where none"},
        {ActionSgnlVO::CUEPOINT_ATTAINED, std::shared_ptr<DocumentSectionVO>(),
         "action \"cuePointAttained\": dispatched with a payload of type std::shared_ptr<DocumentSectionVO> "
         "where "
         "std::shared_ptr<CuePointVO> is expected"},
    };
    for (const Case& c : cases) {
        // Must exist before the record is built, because building it is what warns.
        const ExpectedWarning warning(c.warning);
        const ActionSgnlVO record(c.name, c.payload);
        EXPECT_EQ(record.type, c.name);
        EXPECT_TRUE(record.data.has_value()) << "the payload is kept as it came";
    }
}

TEST(ActionSgnlVOTest, PayloadsOfTheirOwnTypeNoPayloadAndUnknownNamesPassSilently) {
    // The watch of the test entry fails this test on any warning.
    EXPECT_DOUBLE_EQ(ActionSgnlVO(ActionSgnlVO::SET_TOTAL_DURATION, 5).dataAs<double>(), 5)
        << "the typed form converts to the declared type";
    EXPECT_EQ(ActionSgnlVO(ActionSgnlVO::SWITCH_ACTIVE_VIDEO_FORWARD.name(), 2).dataAs<int>(), 2);
    // With no payload at all, the read gives the default value, here a null pointer, and no
    // warning.
    EXPECT_EQ(ActionSgnlVO(ActionSgnlVO::CUEPOINT_ATTAINED).dataAs<std::shared_ptr<CuePointVO>>(), nullptr);
    // Reading an entry is silent too when there is no payload, whereas a map that lacks the entry
    // warns, as the next test shows.
    EXPECT_EQ(ActionSgnlVO(ActionSgnlVO::SYNTHE_CLICKED).entryAs<int>("synthe"), 0);
    EXPECT_EQ(ActionSgnlVO("somethingElse", QString("x")).dataAs<QString>(), "x");
    EXPECT_EQ(ActionSgnlVO::SHOW_NEXT_SECTION, QString("showNextSection"));
}

TEST(ActionSgnlVOTest, ReadingAPayloadAsAnotherTypeWarnsAndGivesTheDefault) {
    {
        const ExpectedWarning warning(
            "action \"setTotalDuration\": payload read as int where the action carries double");
        // The double 7.0 is not converted to 7: a read as another type gives int's default, 0.
        EXPECT_EQ(ActionSgnlVO(ActionSgnlVO::SET_TOTAL_DURATION, 7.0).dataAs<int>(), 0);
    }
    {
        const ExpectedWarning warning("action \"somethingElse\": payload read as int but it holds double");
        // An unknown name has no declared type, so the warning names the type the payload holds.
        EXPECT_EQ(ActionSgnlVO("somethingElse", 7.0).dataAs<int>(), 0);
    }
    const ActionSgnlVO seek(ActionSgnlVO::SEEK_TO_WAVEFORM_PART,
                            ActionSgnlVO::PayloadMap{{"waveFormIndex", 3}});
    EXPECT_EQ(seek.entryAs<int>("waveFormIndex"), 3);
    {
        const ExpectedWarning warning(
            "action \"seekToWaveformPart\": entry \"waveFormIndex\" read as double but it holds int");
        EXPECT_DOUBLE_EQ(seek.entryAs<double>("waveFormIndex"), 0);
    }
    {
        const ExpectedWarning warning("action \"seekToWaveformPart\": payload has no entry \"part\"");
        EXPECT_EQ(seek.entryAs<int>("part"), 0);
    }
}
} // namespace
