#pragma once

#include <QString>

class AudioVO;
class ITimedElement;
class TitleVO;
class VideoVO;

// Base of every element a section lists. One record per definition in the content
// file, shared by every section that names it; lives for the whole run.
class ElementVO {
public:
    explicit ElementVO(QString id) : id(std::move(id)) {}
    virtual ~ElementVO() = default;

    // The element as one of the kinds the content's reader and the sections sort their
    // elements by, or null: a call each, where a cast would search the class tree for
    // every element of every section.
    virtual VideoVO* asVideo() { return nullptr; }
    virtual AudioVO* asAudio() { return nullptr; }
    virtual TitleVO* asTitle() { return nullptr; }
    virtual ITimedElement* asTimed() { return nullptr; }

    QString id;
};
