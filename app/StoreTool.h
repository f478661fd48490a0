// `spellframe store`: reads and writes a settings store without starting the game.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace spellframe {

/// Runs `list`, `get KEY`, `set KEY int|float|string VALUE` or `delete KEY` on the store of
/// `dataDir`. Returns the exit status: 0 done, 1 a key that is absent (get), 2 bad usage.
int RunStoreTool(const std::string& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);

}  // namespace spellframe
