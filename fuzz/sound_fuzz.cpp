// libFuzzer target for the two sound decoding paths: the effect through
// libsndfile and the tune through libmpg123, both from memory and both
// converted to the mixer's format. Every input goes through both: each
// decoder turns the other's files away quickly.
#include "sound/EffectDecoder.h"
#include "sound/TuneStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int pullBytes = 4096;             // what the mixer asks for at a time: 1024 stereo frames
constexpr int maxPulls = 44100 * 2 / 1024;  // two seconds of output: a short input loops several times

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);

    std::vector<std::int16_t> pcm;
    EffectDecoder::decode(bytes, pcm);

    TuneStream tune(bytes);
    if (tune.open()) {
        std::vector<unsigned char> out(pullBytes, 0);
        for (int pull = 0; pull < maxPulls && !tune.finished(); ++pull) {
            tune.fill(out.data(), pullBytes);
        }
    }
    return 0;
}
