// `spellframe store`: reads and writes a settings store without starting the game.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace spellframe {

/// Runs `list`, `get KEY`, `set KEY int|float|string VALUE` or `delete KEY` on the store of
/// `dataDir`. `list` and `get` only read; `set` and `delete` refuse while a game holds the
/// folder. Returns the exit status: 0 done, 1 a key that is absent (get) or the folder in use
/// (set, delete), 2 bad usage or a store that cannot be read.
int RunStoreTool(const std::string& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);

}  // namespace spellframe
