// The addresses the game opens outside itself (configuration values).
#pragma once

namespace GameLinks {
inline constexpr const char* kPackageId = "com.spellframe.game";
inline constexpr const char* kPrivacyPolicyURL = "https://spellframe.example/privacy";
inline constexpr const char* kSupportURL = "https://spellframe.example/support";
/// The game's page in the store.
inline constexpr const char* kStorePageURL = "market://details?id=com.spellframe.game";
}  // namespace GameLinks
