// Writes a mono 16-bit PCM WAV file.
#pragma once

#include <string>

#include "Synth.h"

namespace soundgen {

// Returns false (and says why on stderr) when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& buffer);

}  // namespace soundgen
