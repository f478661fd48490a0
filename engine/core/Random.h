// Seeded random generators: one seed (the --seed option) makes every run repeatable.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

using Rng = std::mt19937_64;

/// Sets the seed of every generator made afterwards; nothing: random seeds.
void SetGlobalSeed(std::optional<uint64_t> seed);
std::optional<uint64_t> GlobalSeed();
/// A generator for one purpose (`stream` tells purposes apart, so adding one does not shift
/// another's numbers); seeded from the global seed when set, else from the random device.
Rng MakeRng(uint64_t stream = 0);
/// A process-wide generator made with MakeRng(0) on first use (reset by SetGlobalSeed).
Rng& SharedRng();
/// Uniform integer in [lo, hi].
int RandomRange(Rng& rng, int lo, int hi);
/// Uniform integer in [0, count), count > 0, drawn the same way by every standard library (so a
/// seeded run deals the same letters on the desktop and in a browser): Lemire's multiply-and-
/// reject on one 64-bit draw, which is also what GCC's std::uniform_int_distribution does.
uint64_t RandomBelow(Rng& rng, uint64_t count);

}  // namespace engine
