#pragma once

#include <QString>
#include <optional>

// Where a section sits in a content file, as the options' firstChapter and
// firstSection count: the chapter's index from 0, and the section's within it.
struct SectionPosition {
    int chapter = 0;
    int section = 0;

    static std::optional<SectionPosition> find(const QString& contentFile, const QString& sectionId);
};
