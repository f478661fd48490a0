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
    g_shared.reset();
}

std::optional<uint64_t> GlobalSeed() { return g_seed; }

Rng MakeRng(uint64_t stream) {
    if (g_seed) return Rng(Mix(*g_seed ^ Mix(stream)));
    std::random_device rd;
    return Rng((static_cast<uint64_t>(rd()) << 32) ^ rd());
}

Rng& SharedRng() {
    if (!g_shared) g_shared = std::make_unique<Rng>(MakeRng(0));
    return *g_shared;
}

int RandomRange(Rng& rng, int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

}  // namespace engine
