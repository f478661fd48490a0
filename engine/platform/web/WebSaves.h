// The saves in the browser: the data folder lives on IndexedDB (mounted by the page before the
// game starts) and is written out after each committed write of the store and on `pagehide`.
#pragma once

namespace engine::web {

/// Writes the data folder to IndexedDB: its files at once (the browser stores them even if the
/// tab closes next), and then the folder as a whole in the background.
void FlushSaves();
/// A scripted run ended: writes the saves out, then sets window.spellframeExitCode.
void FinishScript(int exitCode);

}  // namespace engine::web
