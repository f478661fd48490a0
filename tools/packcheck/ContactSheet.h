// Contact sheets: one PNG per episode with each level's pictures and its six answers, to review by eye.
#pragma once

#include <filesystem>
#include <string>

#include "tools/packcheck/PackCheck.h"

namespace packcheck {

/// Writes `outDir/Episode-<n>.png` for every episode; false with `error` on the first failure.
bool WriteContactSheets(const std::filesystem::path& root, const PackRules& rules,
                        const std::filesystem::path& outDir, std::string& error);

}  // namespace packcheck
