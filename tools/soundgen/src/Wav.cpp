/*
 * Serialises a float buffer as a complete WAV file, a 44-byte header followed by 16-bit samples.
 * WriteWav sends every number through Put16 or Put32, which shift out the low byte first, so the
 * file is little-endian whatever the machine's own byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace soundgen {
namespace {

void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(bytes, 4);
}

}  // namespace

bool WriteWav(const std::string& path, const Buffer& buffer) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const auto& samples = buffer.Samples();
    const uint32_t rate = uint32_t(buffer.SampleRate());
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 36 more header bytes plus the samples, so 100 samples give
    // 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);  // size of the format block
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, rate);
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        const double clamped = std::clamp(double(s), -1.0, 1.0);
        // Clamping first keeps the rounded value within int16_t: 1.0 gives 32767, -1.0 gives
        // -32767.
        Put16(out, uint16_t(int16_t(std::lround(clamped * 32767.0))));
    }
    out.flush();
    // Stream errors stick, so this one check after the flush covers every write above.
    if (!out) {
        std::fprintf(stderr, "failed while writing %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace soundgen
