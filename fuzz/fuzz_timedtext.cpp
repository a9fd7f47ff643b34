// The timed-text reader and its times.
#include "FuzzSupport.h"

#include "subtitles_data/SubtitlesListVO.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    std::vector<ReadProblemVO> problems;
    SubtitlesListVO::parseTimedText(bytes, "fuzz.xml", &problems);
    // The time reader gets the raw bytes too, so it runs even when they are no document. Cutting
    // at 40 may split a character, which fromUtf8 replaces.
    SubtitlesListVO::readTime(QString::fromUtf8(bytes.left(40)));
    return 0;
}
