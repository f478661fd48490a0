// The touch lock's usual question, for the handlers the scene binds itself.
#pragma once

namespace scenes {

/// The touch lock's usual question, for handlers the scene binds itself.
bool InputAllowed();

}  // namespace scenes
