/*
 * Turns a text script of timed input events, one per line, into a list of ScriptEvents, or into a
 * single problem with its line number. Each line is cut into time, name and arguments, checked
 * against a table of forms, converted by the reader for its kind, and then held against the lines
 * before it by Order. The helpers report failure as a QString reason, where an empty string means
 * success, so a new helper must never fail with an empty reason. Reading stops at the first
 * problem and drops the events gathered so far.
 */
#include "engine/input/EventScript.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {
using Kind = ScriptEvent::Kind;

// What follows an event's name: how many words (-1: the rest of the line, not empty)
// and how the reason for a wrong count says it.
struct Form {
    Kind kind;
    int words;
    QString usage;
};

// Event names are matched exactly as written, so "Click" is unknown, while key names ignore case.
// A new kind needs an entry here and a case in readArguments().
const QHash<QString, Form>& forms() {
    static const QHash<QString, Form> table{
        {"key", {Kind::Key, 1, "NAME"}},
        {"move", {Kind::Move, 2, "X Y"}},
        {"press", {Kind::Press, 2, "X Y"}},
        {"release", {Kind::Release, 2, "X Y"}},
        {"click", {Kind::Click, 2, "X Y"}},
        {"drag", {Kind::Drag, 5, "X1 Y1 X2 Y2 DURATION"}},
        {"resize", {Kind::Resize, 2, "WIDTH HEIGHT"}},
        {"screenshot", {Kind::Screenshot, -1, "FILE"}},
        {"quit", {Kind::Quit, 0, "nothing"}},
    };
    return table;
}

struct KeyName {
    int key;
    // Empty for keys that type nothing, such as the arrows.
    QString text;
};

// Named keys type what a keyboard's would; a letter types itself as written.
std::optional<KeyName> keyNamed(const QString& name) {
    static const QHash<QString, KeyName> named{
        {"space", {Qt::Key_Space, " "}},      {"right", {Qt::Key_Right, {}}},
        {"left", {Qt::Key_Left, {}}},         {"up", {Qt::Key_Up, {}}},
        {"down", {Qt::Key_Down, {}}},         {"tab", {Qt::Key_Tab, "\t"}},
        {"escape", {Qt::Key_Escape, "\x1b"}}, {"enter", {Qt::Key_Return, "\r"}},
        {"pagedown", {Qt::Key_PageDown, {}}}, {"pageup", {Qt::Key_PageUp, {}}},
        {"home", {Qt::Key_Home, {}}},         {"end", {Qt::Key_End, {}}},
    };
    if (const auto it = named.find(name.toLower()); it != named.end())
        return *it;
    // A name that is not a single character becomes 0, which fails the range test below, as digits
    // and punctuation do.
    const char letter = name.size() == 1 ? name.front().toLower().toLatin1() : 0;
    if (letter >= 'a' && letter <= 'z')
        return KeyName{Qt::Key_A + (letter - 'a'), name};
    return std::nullopt;
}

std::optional<double> numberOf(const QString& word) {
    bool ok = false;
    // The C locale makes "1.5" read the same whatever the system's decimal sign.
    const double value = QLocale::c().toDouble(word, &ok);
    // The conversion accepts "inf" and "nan". A NaN would slip through the later range and order
    // checks, as every comparison with it is false.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads the first `count` of `words` as numbers.
QString readNumbers(const QStringList& words, int count, std::vector<double>& numbers) {
    // Indexes without a bounds check: readLine() has already matched the number of words to the
    // event's form.
    for (int i = 0; i < count; ++i) {
        const auto number = numberOf(words[i]);
        if (!number)
            return QString("'%1' is not a number").arg(words[i]);
        numbers.push_back(*number);
    }
    return {};
}

QString readKey(ScriptEvent& event, const QString& name) {
    const auto key = keyNamed(name);
    if (!key)
        return QString("unknown key '%1' (space, right, left, up, down, escape, enter, tab, pagedown, "
                       "pageup, home, end or a letter)")
            .arg(name);
    event.key = key->key;
    event.text = key->text;
    return {};
}

QString readDrag(ScriptEvent& event, const QStringList& words) {
    std::vector<double> numbers;
    if (QString why = readNumbers(words, 5, numbers); !why.isEmpty())
        return why;
    // A duration of 0 is accepted.
    if (numbers[4] < 0)
        return QString("a drag lasts 0 seconds or more, not %1").arg(words[4]);
    event.from = {numbers[0], numbers[1]};
    event.to = {numbers[2], numbers[3]};
    event.duration = numbers[4];
    return {};
}

QString readSize(ScriptEvent& event, const QStringList& words) {
    bool widthOk = false;
    bool heightOk = false;
    // toInt() refuses fractions and values beyond an int, so "640.5" ends in the reason below.
    const int width = words[0].toInt(&widthOk);
    const int height = words[1].toInt(&heightOk);
    if (!widthOk || !heightOk || width <= 0 || height <= 0)
        return QString("a size is two whole numbers of pixels, more than 0, not %1 %2")
            .arg(words[0], words[1]);
    event.size = {width, height};
    return {};
}

// Reads what follows the event's name (`rest`, cut into `words`) into `event`; the
// reason when it does not fit.
QString readArguments(ScriptEvent& event, const QString& rest, const QStringList& words) {
    std::vector<double> numbers;
    switch (event.kind) {
    case Kind::Key:
        return readKey(event, words[0]);
    case Kind::Move:
    case Kind::Press:
    case Kind::Release:
    case Kind::Click:
        if (QString why = readNumbers(words, 2, numbers); !why.isEmpty())
            return why;
        event.from = {numbers[0], numbers[1]};
        return {};
    case Kind::Drag:
        return readDrag(event, words);
    case Kind::Resize:
        return readSize(event, words);
    case Kind::Screenshot:
        // Takes the uncut rest rather than the words, so a file name may hold spaces: "3
        // screenshot my shot.png" gives "my shot.png".
        event.file = rest;
        return {};
    case Kind::Quit:
        return {};
    }
    return {};
}

// One line without its comment: "SECONDS NAME REST".
QString readLine(const QString& line, ScriptEvent& event) {
    // "1.5 drag 0 0 10 0 2" splits into "1.5", "drag" and "0 0 10 0 2". The later groups are
    // optional, so a lone time still matches and gets its own reason below.
    static const QRegularExpression shape("^(\\S+)(?:\\s+(\\S+)(?:\\s+(.*))?)?$");
    const QRegularExpressionMatch parts = shape.match(line);
    const auto at = numberOf(parts.captured(1));
    if (!at || *at < 0)
        return QString("'%1' is not a time in seconds, 0 or more").arg(parts.captured(1));
    event.at = *at;
    const QString name = parts.captured(2);
    if (name.isEmpty())
        return "a time with no event after it";
    const auto form = forms().find(name);
    if (form == forms().end())
        return QString("unknown event '%1'").arg(name);
    event.kind = form->kind;
    const QString rest = parts.captured(3).trimmed();
    static const QRegularExpression spaces("\\s+");
    const QStringList words = rest.split(spaces, Qt::SkipEmptyParts);
    // This count is what lets the readers index words freely. "4 click 10" has one word instead of
    // two and gives "click takes X Y"; a form with -1 just needs a rest that is not empty.
    if (form->words >= 0 ? words.size() != form->words : rest.isEmpty())
        return QString("%1 takes %2").arg(name, form->usage);
    return readArguments(event, rest, words);
}

// The rules between lines: times never go back, and no pointer event falls inside a
// drag.
struct Order {
    // Starting at 0 lets any first event in, since readLine() refuses negative times.
    double previousAt = 0;
    double dragEnd = 0;
    int dragLine = 0;

    // The reason `event`, read at `line`, breaks a rule; else it joins the order.
    QString admit(const ScriptEvent& event, int line) {
        // Equal times pass, so several events may share one moment and keep the order of their
        // lines.
        if (event.at < previousAt)
            return QString("time %1 is before the time of the event above, %2").arg(event.at).arg(previousAt);
        const bool pointer = event.kind == Kind::Move || event.kind == Kind::Press ||
                             event.kind == Kind::Release || event.kind == Kind::Click ||
                             event.kind == Kind::Drag;
        // A drag at 2 lasting 3 ends at 5: a click at 4.5 is refused, one at exactly 5 is
        // admitted, and a key at 3 is no pointer event and passes.
        if (pointer && event.at < dragEnd)
            return QString("the pointer is still in the drag of line %1 until %2 s")
                .arg(dragLine)
                .arg(dragEnd);
        if (event.kind == Kind::Drag) {
            // One end time is enough, because the check above keeps a new drag from starting
            // before the last one is over.
            dragEnd = event.at + event.duration;
            dragLine = line;
        }
        previousAt = event.at;
        return {};
    }
};
} // namespace

EventScript EventScript::read(const QString& text) {
    EventScript script;
    Order order;
    const QStringList lines = text.split('\n');
    for (int index = 0; index < lines.size(); ++index) {
        // Everything from the first '#' on is dropped, and there is no way to escape it, so a file
        // name cannot contain one. Trimming also removes the '\r' of Windows line ends.
        const QString line = lines[index].section('#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        // Blank and comment lines are skipped but still counted, so the number matches what an
        // editor shows.
        const int number = index + 1;
        ScriptEvent event;
        QString why = readLine(line, event);
        // The order is checked once the line has been read without a problem, since it relies on
        // the event's time, kind and duration.
        if (why.isEmpty())
            why = order.admit(event, number);
        if (!why.isEmpty()) {
            script.fail(number, why);
            return script;
        }
        script.m_events.push_back(event);
    }
    // Text with no events in it gives an empty script and no problem.
    return script;
}

EventScript EventScript::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        EventScript script;
        script.fail(0, "cannot be read: " + file.errorString());
        return script;
    }
    return read(QString::fromUtf8(file.readAll()));
}

void EventScript::fail(int line, const QString& reason) {
    // A failed script holds no events, so a caller cannot play the part before the bad line.
    m_events.clear();
    m_problem = Problem{line, reason};
}
