/*
 * Tests a recorder that writes a line per frame with its start in seconds and its busy time in
 * milliseconds. A frame ends when the next one starts, so n calls to frameStarted() give n - 1
 * lines. The tests write to a temporary folder and parse the file back, which makes the two fields
 * and the space between them part of what is checked.
 */
#include "engine/time/FrameTimeRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
struct RecordedFrame {
    double startSeconds;
    double busyMilliseconds;
};

std::vector<RecordedFrame> framesIn(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<RecordedFrame> frames;
    // A final newline leaves an empty last piece, and an empty file splits into one empty piece;
    // neither is a frame.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        EXPECT_EQ(fields.size(), 2) << line.toStdString();
        // value() gives an empty field, read as 0, when a line is too short, so a bad line fails
        // the check above without an access out of range.
        frames.push_back({fields.value(0).toDouble(), fields.value(1).toDouble()});
    }
    return frames;
}

// Keeps the processor busy on this thread for a while.
volatile double s_sink = 0;
void work() {
    // The sink is volatile, so every store has to happen and the loop cannot be optimised away.
    for (int i = 0; i < 20000000; ++i)
        s_sink = s_sink + i * 0.5;
}
} // namespace

TEST(FrameTimeRecorderTest, WritesOneLinePerFrameWhoseEndIsKnown) {
    QTemporaryDir folder;
    FrameTimeRecorder recorder;
    for (int frame = 0; frame < 4; ++frame)
        recorder.frameStarted();
    const QString path = folder.filePath("frames.txt");
    ASSERT_TRUE(recorder.write(path));
    const auto frames = framesIn(path);
    ASSERT_EQ(frames.size(), 3u);
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_GE(frames[i].busyMilliseconds, 0);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i].startSeconds, frames[i - 1].startSeconds);
}

TEST(FrameTimeRecorderTest, AFrameStartedAloneWritesAnEmptyFile) {
    QTemporaryDir folder;
    FrameTimeRecorder recorder;
    recorder.frameStarted();
    const QString path = folder.filePath("frames.txt");
    ASSERT_TRUE(recorder.write(path));
    EXPECT_TRUE(framesIn(path).empty());
}

// The busy time is the thread's processor time: work counts, sleep does not, though
// both take time.
TEST(FrameTimeRecorderTest, CountsTheThreadsWorkAndNotItsSleep) {
    QTemporaryDir folder;
    FrameTimeRecorder recorder;
    // The first frame spans work() and the second the sleep; the third start serves only to end
    // the second frame.
    recorder.frameStarted();
    work();
    recorder.frameStarted();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    recorder.frameStarted();
    const QString path = folder.filePath("frames.txt");
    ASSERT_TRUE(recorder.write(path));
    const auto frames = framesIn(path);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_GT(frames[0].busyMilliseconds, 0);
    // Elapsed time would be at least 40 here, so a value under 20 can only come from processor
    // time.
    EXPECT_LT(frames[1].busyMilliseconds, 20) << "40 ms asleep";
}

TEST(FrameTimeRecorderTest, AFileThatCannotBeWrittenIsSaid) {
    QTemporaryDir folder;
    FrameTimeRecorder recorder;
    recorder.frameStarted();
    recorder.frameStarted();
    // write() does not create the missing folder, and returns false.
    EXPECT_FALSE(recorder.write(folder.filePath("no-such-folder/frames.txt")));
}
