// Seeded random generators.
#include "engine/core/Random.h"

#include <memory>

namespace engine {

namespace {
std::optional<uint64_t> g_seed;
std::unique_ptr<Rng> g_shared;

uint64_t Mix(uint64_t x) {  // splitmix64: spreads nearby seeds and streams apart
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

void SetGlobalSeed(std::optional<uint64_t> seed) {
    g_seed = seed;
    // Dropped so that the next SharedRng() call builds a generator under the new seed; references
    // handed out earlier must not be used after this.
    g_shared.reset();
}

std::optional<uint64_t> GlobalSeed() { return g_seed; }

Rng MakeRng(uint64_t stream) {
    // The stream is mixed before the XOR because plain seed ^ stream would collide: seed 1 with
    // stream 2 and seed 2 with stream 1 both give 3.
    if (g_seed) return Rng(Mix(*g_seed ^ Mix(stream)));
    std::random_device rd;
    return Rng((static_cast<uint64_t>(rd()) << 32) ^ rd());
}

Rng& SharedRng() {
    if (!g_shared) g_shared = std::make_unique<Rng>(MakeRng(0));
    return *g_shared;
}

int RandomRange(Rng& rng, int lo, int hi) {
    // An empty range answers `lo` without a draw, so the generator does not advance.
    if (hi < lo) return lo;
    // Widened to 64 bits first: the full int range spans 2^32 values, which would overflow int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(RandomBelow(rng, span)));
}

uint64_t RandomBelow(Rng& rng, uint64_t count) {
    static_assert(Rng::min() == 0 && Rng::max() == UINT64_MAX, "one draw gives 64 random bits");
    __extension__ using Wide = unsigned __int128;
    Wide product = Wide(rng()) * count;
    auto low = static_cast<uint64_t>(product);
    if (low < count) {
        // This is 2^64 mod count, got through unsigned wraparound. Redrawing below it leaves every
        // result equally many draws; for count 6 it is 4. It is always less than count, so the
        // outer test spares most draws the division.
        const uint64_t threshold = (0 - count) % count;
        while (low < threshold) {
            product = Wide(rng()) * count;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

}  // namespace engine
