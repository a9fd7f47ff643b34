/*
 * Checks how a replay script, written one event to a line, is turned into a list of timed events
 * or into one problem with its line number. Small builders make the expected events, and tables of
 * script text are compared with what EventScript::read returns for them. The outcome is one or the
 * other: where a problem is expected, the event list must be empty. The last test goes through
 * readFile with a real file and with a missing one.
 */
#include "engine/input/EventScript.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using Kind = ScriptEvent::Kind;

// The other builders start from this one. Fields that are not set here keep the defaults of
// ScriptEvent, so an expected event differs from a default one only by what its case names.
ScriptEvent timed(double at, Kind kind) {
    ScriptEvent event;
    event.at = at;
    event.kind = kind;
    return event;
}

// An event at a single position keeps it in `from`; only the drag in the first test fills in `to`
// as well.
ScriptEvent pointer(double at, Kind kind, QPointF from) {
    ScriptEvent event = timed(at, kind);
    event.from = from;
    return event;
}

// The text is what the key types, and it is separate from the key code: the arrows expect an empty
// text, while enter expects "\r".
ScriptEvent key(double at, int code, QString text) {
    ScriptEvent event = timed(at, Kind::Key);
    event.key = code;
    event.text = std::move(text);
    return event;
}

// Works without a problem too, so it can be streamed into any failure message, and the test of
// refused lines can compare two results as text without first checking that a problem is there.
std::string show(const std::optional<EventScript::Problem>& problem) {
    if (!problem)
        return "no problem";
    return QString("line %1: %2").arg(problem->line).arg(problem->reason).toStdString();
}
} // namespace

TEST(EventScript, ReadsEachKindOfLine) {
    // Built by hand, as a drag is the one kind with two points and a duration. Its line "1.5 drag
    // 10 20 300.5 40 0.75" gives the time, then the start, then the end, then the seconds it
    // lasts.
    ScriptEvent drag = timed(1.5, Kind::Drag);
    drag.from = {10, 20};
    drag.to = {300.5, 40};
    drag.duration = 0.75;
    ScriptEvent resize = timed(2, Kind::Resize);
    resize.size = {1280, 720};
    ScriptEvent screenshot = timed(3, Kind::Screenshot);
    screenshot.file = "/tmp/a shot.png";
    struct Case {
        QString line;
        ScriptEvent expected;
    };
    // Names of keys are read whatever their case, so "escape" and "Escape" give the same event,
    // but a letter keeps its case in the text: "f" gives Key_F with "f", "M" gives Key_M with "M".
    // Tabs and runs of spaces between the fields, and spaces at the end, do not count. A file name
    // may hold spaces, since it runs to the comment or the end of the line, and the spaces before
    // the '#' are not part of it.
    const std::vector<Case> cases{
        {"0 key space", key(0, Qt::Key_Space, " ")},
        {"0.25 key right", key(0.25, Qt::Key_Right, {})},
        {"1 key left", key(1, Qt::Key_Left, {})},
        {"1 key up", key(1, Qt::Key_Up, {})},
        {"1 key down", key(1, Qt::Key_Down, {})},
        {"1 key escape", key(1, Qt::Key_Escape, "\x1b")},
        {"1 key enter", key(1, Qt::Key_Return, "\r")},
        {"1 key tab", key(1, Qt::Key_Tab, "\t")},
        {"1 key Escape", key(1, Qt::Key_Escape, "\x1b")},
        {"1 key f", key(1, Qt::Key_F, "f")},
        {"1 key M", key(1, Qt::Key_M, "M")},
        {"2 move 12 34", pointer(2, Kind::Move, {12, 34})},
        {"2 press 0 0", pointer(2, Kind::Press, {0, 0})},
        {"2 release -5 7.5", pointer(2, Kind::Release, {-5, 7.5})},
        {"\t2   click   512 384   ", pointer(2, Kind::Click, {512, 384})},
        {"1.5 drag 10 20 300.5 40 0.75", drag},
        {"2 resize 1280 720", resize},
        {"3 screenshot /tmp/a shot.png # the rest of the line, less its comment", screenshot},
        {"4 quit", timed(4, Kind::Quit)},
    };
    for (const Case& c : cases) {
        const EventScript script = EventScript::read(c.line);
        // These two are assertions that end the test, because front() on an empty list would be
        // undefined behaviour.
        ASSERT_EQ(script.problem(), std::nullopt) << c.line.toStdString() << ": " << show(script.problem());
        ASSERT_EQ(script.events().size(), 1u) << c.line.toStdString();
        EXPECT_EQ(script.events().front(), c.expected) << c.line.toStdString();
    }
}

TEST(EventScript, SkipsCommentsAndBlankLinesAndKeepsTheOrderOfTheLines) {
    // Two events share the time 0.5: equal times are accepted, and the events then stay in the
    // order of their lines.
    const EventScript script = EventScript::read("# a replay\n"
                                                 "\n"
                                                 "0.5 move 1 2   # over the title\n"
                                                 "   \n"
                                                 "0.5 click 3 4\n"
                                                 "2 quit\n");
    ASSERT_EQ(script.problem(), std::nullopt) << show(script.problem());
    EXPECT_EQ(script.events(),
              (std::vector<ScriptEvent>{pointer(0.5, Kind::Move, {1, 2}), pointer(0.5, Kind::Click, {3, 4}),
                                        timed(2, Kind::Quit)}));
}

TEST(EventScript, StopsAtTheFirstLineItCannotReadAndSaysWhy) {
    struct Case {
        QString text;
        EventScript::Problem expected;
    };
    const std::vector<Case> cases{
        {"1 jump", {1, "unknown event 'jump'"}},
        {"1 quit\n\n# fine so far\n2 jump 3 4\n5 jump", {4, "unknown event 'jump'"}},
        {"soon click 1 2", {1, "'soon' is not a time in seconds, 0 or more"}},
        {"-1 quit", {1, "'-1' is not a time in seconds, 0 or more"}},
        {"inf quit", {1, "'inf' is not a time in seconds, 0 or more"}},
        {"1,5 quit", {1, "'1,5' is not a time in seconds, 0 or more"}},
        {"3", {1, "a time with no event after it"}},
        {"1 key", {1, "key takes NAME"}},
        {"1 key f1",
         {1, "unknown key 'f1' (space, right, left, up, down, escape, enter, tab, pagedown, pageup, home, "
             "end or a letter)"}},
        {"1 key é",
         {1, "unknown key 'é' (space, right, left, up, down, escape, enter, tab, pagedown, pageup, home, end "
             "or a letter)"}},
        {"1 key a b", {1, "key takes NAME"}},
        {"1 move 10", {1, "move takes X Y"}},
        {"1 press 1 2 3", {1, "press takes X Y"}},
        {"1 click 1 y", {1, "'y' is not a number"}},
        {"1 release nan 2", {1, "'nan' is not a number"}},
        {"1 drag 0 0 10 10", {1, "drag takes X1 Y1 X2 Y2 DURATION"}},
        {"1 drag 0 0 10 10 -1", {1, "a drag lasts 0 seconds or more, not -1"}},
        {"1 resize 800", {1, "resize takes WIDTH HEIGHT"}},
        {"1 resize 800 0", {1, "a size is two whole numbers of pixels, more than 0, not 800 0"}},
        {"1 resize 800.5 600", {1, "a size is two whole numbers of pixels, more than 0, not 800.5 600"}},
        {"1 screenshot", {1, "screenshot takes FILE"}},
        {"1 screenshot # no file", {1, "screenshot takes FILE"}},
        {"1 quit now", {1, "quit takes nothing"}},
        {"2 quit\n1 quit", {2, "time 1 is before the time of the event above, 2"}},
        {"1 drag 0 0 10 10 2\n2 key space\n2.5 click 5 5",
         {3, "the pointer is still in the drag of line 1 until 3 s"}},
        {"1 drag 0 0 10 10 2\n2 drag 0 0 1 1 1", {2, "the pointer is still in the drag of line 1 until 3 s"}},
    };
    for (const Case& c : cases) {
        const EventScript script = EventScript::read(c.text);
        EXPECT_EQ(show(script.problem()), show(c.expected)) << c.text.toStdString();
        // Good lines above the bad one are dropped too: "2 quit" is fine by itself, yet the line
        // "1 quit" below it leaves no events at all.
        EXPECT_TRUE(script.events().empty()) << c.text.toStdString();
    }
}

TEST(EventScript, APointerEventMayFollowADragFromTheMomentItEnds) {
    // The drag ends at 1 + 2 = 3 and the click comes at exactly 3, so the end of a drag no longer
    // belongs to it.
    const EventScript script = EventScript::read("1 drag 0 0 10 10 2\n3 click 5 5\n");
    EXPECT_EQ(script.problem(), std::nullopt) << show(script.problem());
    EXPECT_EQ(script.events().size(), 2u);
}

TEST(EventScript, ReadsAFileOrSaysItCannotBeOpened) {
    QTemporaryDir folder;
    const QString path = folder.filePath("events.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0 key space\n1 quit\n");
    // Closing writes out what QFile still buffers; without it, readFile could find the file empty.
    file.close();
    EXPECT_EQ(EventScript::readFile(path).events().size(), 2u);

    const EventScript missing = EventScript::readFile(folder.filePath("missing.txt"));
    // Must hold before the lines below look inside the problem.
    ASSERT_TRUE(missing.problem());
    EXPECT_EQ(missing.problem()->line, 0);
    EXPECT_TRUE(missing.problem()->reason.startsWith("cannot be read: ")) << show(missing.problem());
    EXPECT_TRUE(missing.events().empty());
}
