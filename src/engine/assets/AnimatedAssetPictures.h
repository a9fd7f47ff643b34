#pragma once

#include "engine/io/SourceLines.h"

#include <QString>
#include <vector>

namespace pugi {
class xml_node;
}

// The pictures the <image> elements of an animated asset name: files of the asset's own
// folder, named from it as a browser reads them from the drawing. Qt SVG opens the file an
// <image> names (before Qt 6.7, only by xlink:href) from the working folder when it is
// relative, and from anywhere when it is not; so each name is made the picture's full path
// in the folder, and any other name (absolute, with a scheme, leaving the folder with "..",
// percent-encoded, with a backslash) is refused with the element's line. Any thread.
class AnimatedAssetPictures {
public:
    // A picture an <image> names, as its full path in the folder.
    struct Picture {
        int line = 0;
        QString path;
        bool operator==(const Picture&) const = default;
    };

    // `folder` is the asset's folder, ending with "/" (empty: the names are kept as they
    // are given); `lines` are those of the text the elements were read from.
    AnimatedAssetPictures(const SourceLines& lines, QString folder);

    // Makes each name `image` gives its picture's full path; when one is refused, the
    // element becomes an empty group without any of its names, which keeps its id and
    // place and draws nothing.
    void check(pugi::xml_node image);

    // The pictures kept, in the order checked.
    const std::vector<Picture>& pictures() const { return m_pictures; }
    // The names refused, at their elements' lines.
    const std::vector<SourceLines::Problem>& problems() const { return m_problems; }

private:
    const SourceLines& m_lines;
    QString m_folder;
    std::vector<Picture> m_pictures;
    std::vector<SourceLines::Problem> m_problems;
};
