/*
 * Writes the content file in pieces: a fixed head, one block of text per chapter and a fixed tail,
 * giving up at the first short write. Only one chapter's text is held at a time, so the writer's
 * own memory does not grow with the number of sections.
 */
#include "LongContent.h"

#include <QFile>
#include <algorithm>

namespace {
constexpr int SECTIONS_PER_CHAPTER = 1000;

const QByteArray HEAD = R"(<?xml version="1.0" encoding="UTF-8"?>
<project>
  <tutorials>
    <tutorial id="panHeader" desktop="Drag sideways to browse" mobile="Swipe to browse"/>
  </tutorials>
  <texts><skip>Skip</skip></texts>
  <waveforms/>
  <elements>
    <video id="film.flv" src="film.flv"/>
    <photo id="place" src="place.jpg"/>
    <text id="caption" value="Caption"/>
    <title id="heading" value="Heading"/>
  </elements>
  <chapters>
)";
const QByteArray TAIL = "  </chapters>\n</project>\n";

// The element child of section `index` of `count`.
QByteArray elementOf(int index, int count) {
    // These ids have to match the elements declared in HEAD, and MISSING_ELEMENT has to stay out
    // of it.
    static const QByteArray shared[] = {R"(<video id="film.flv"/>)", R"(<photo id="place"/>)",
                                        R"(<text id="caption"/>)", R"(<title id="heading"/>)"};
    // Tested before the shared elements take their turn, so even a file of one section names the
    // missing element.
    if (index == count - 1)
        return R"(<video id=")" + LongContent::MISSING_ELEMENT.toUtf8() + R"("/>)";
    return shared[index % 4];
}

// With 2500 sections, c0 and c1000 hold 1000 each and c2000 the last 500, named Chapter 1 to 3.
QByteArray chapter(int first, int count) {
    const int last = std::min(count, first + SECTIONS_PER_CHAPTER);
    QByteArray text = "    <chapter id=\"c" + QByteArray::number(first) + "\" name=\"Chapter " +
                      QByteArray::number(first / SECTIONS_PER_CHAPTER + 1) + "\">\n";
    for (int index = first; index < last; ++index)
        text += "      <section id=\"s" + QByteArray::number(index) + "\">" + elementOf(index, count) +
                "</section>\n";
    return text + "    </chapter>\n";
}
} // namespace

bool LongContent::write(const QString& path, int sections) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(HEAD) != HEAD.size())
        return false;
    for (int first = 0; first < sections; first += SECTIONS_PER_CHAPTER) {
        const QByteArray text = chapter(first, sections);
        if (file.write(text) != text.size())
            return false;
    }
    return file.write(TAIL) == TAIL.size();
}
