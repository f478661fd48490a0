// Content files that are known but not here yet. A browser page starts the game before its
// pictures and sounds have downloaded; until a file lands, the loaders treat it as present but
// not ready (drawn as nothing, played as silence, no error) and ask for it to come sooner.
// Nothing is ever expected on the desktop or headless, where every file is on disk at start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::arriving {

/// Adds files (absolute, normalised paths) that will appear on the file system later.
void Expect(const std::vector<std::string>& files);
/// True while `file` is expected and not on the file system yet; false once it has landed.
bool IsOnTheWay(const std::string& file);
/// Something needs `file` now: the listener (the page's downloader) may fetch it first.
void Want(const std::string& file);
void SetWantListener(std::function<void(const std::string&)> listener);
/// Forgets every expected file and the listener (tests).
void Reset();

}  // namespace engine::arriving
