#pragma once

#include "content/DocumentSectionVO.h"
#include "doc/DocParts.h"

#include <memory>

class StreamOnScreen;

// Has the film of the section that follows the one on screen opened ahead: the stream
// that the section will play when the one on screen hands over at its end (its default
// one, or the one heard now when it is one of its own), paused at its start cue point. A
// section that goes on with the film on screen (inherited media), a sound section and the
// programme's end open nothing. It reads the screen's parts at each call; main thread.
class NextSectionFilm {
public:
    NextSectionFilm(const DocParts& parts, const StreamOnScreen& streams)
        : m_parts(parts), m_streams(streams) {}

    void openAhead();

private:
    std::shared_ptr<VideoVO> filmOf(const DocumentSectionVO& next) const;

    const DocParts& m_parts;
    const StreamOnScreen& m_streams;
};
