// The analytics tag file reader with the hits its entries give, and the reader of the
// queue of hits on the same bytes. A queue written back reads as the same hits.
#include "FuzzSupport.h"

#include "analytics_data/AnalyticsQueue.h"
#include "analytics_data/AnalyticsTagsParser.h"
#include "engine/io/Paths.h"

#include <QSet>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

namespace {
// Whatever the parser accepts has to satisfy the checks below; a failed one traps, which ends the
// process so that the fuzzer keeps the input.
void readTags(const QByteArray& bytes) {
    std::vector<ReadProblemVO> problems;
    const auto tags = AnalyticsTagsParser::parse(bytes, "fuzz.xml", &problems);
    if (!tags)
        return;
    const QString endpoint = tags->endpoint();
    if (!endpoint.isEmpty() && !Paths::isWebAddress(endpoint))
        __builtin_trap();
    QSet<QString> keys;
    for (const AnalyticsPageVO& page : tags->pages) {
        // A key has to name one entry only, as a page view is looked up by its key: an empty key
        // or a second use of one traps.
        if (page.key.isEmpty() || keys.contains(page.key))
            __builtin_trap();
        keys.insert(page.key);
        const AnalyticsHitVO hit{endpoint, tags->siteId, page.actionName(), tags->pageAddress(page),
                                 QDateTime::fromSecsSinceEpoch(0, Qt::UTC)};
        // The address is thrown away: the call runs the encoding of whatever strings the file
        // gave.
        hit.address("0123456789abcdef", 42);
    }
}

void readQueue(const QByteArray& bytes) {
    std::vector<ReadProblemVO> problems;
    const auto hits = AnalyticsQueue::read(bytes, "fuzz.json", &problems);
    if (hits.size() > AnalyticsQueue::MAX_HITS)
        __builtin_trap();
    // The sizes are compared before the loop because it indexes both lists with the same i.
    const auto again = AnalyticsQueue::read(AnalyticsQueue::write(hits), "again.json");
    if (again.size() != hits.size())
        __builtin_trap();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // Times are compared as their cdt text, the form in whole seconds that a hit sends.
        if (again[i].cdt() != hits[i].cdt() || again[i].actionName != hits[i].actionName)
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    readTags(bytes);
    readQueue(bytes);
    return 0;
}
