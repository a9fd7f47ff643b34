// The reader of HLS master playlists, and the variant a player would take from what it reads.
#include "FuzzSupport.h"

#include "engine/media/HlsMasterPlaylist.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto variants =
        HlsMasterPlaylist::variantsOf(FuzzSupport::bytes(data, size), QUrl("http://127.0.0.1/hls/FILM.m3u8"));
    for (const long long ceiling : {0LL, 400400LL, 1LL << 40})
        HlsMasterPlaylist::variantPlayedAt(variants, ceiling);
    return 0;
}
