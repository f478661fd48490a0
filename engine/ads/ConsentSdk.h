// What the game asks of a user-consent SDK: refresh the player's consent information, then load
// and show the consent form when one is required. The offline simulator (ConsentSimulator.h)
// implements it. Completions may arrive on any thread; their receiver hands the work over to the
// main thread (engine::RunOnMainThread) before touching the game.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine::ads {

struct FormError {
    int errorCode = 0;
    std::string message;
};

/// Settings meant for testing the form; left at their defaults by the game.
struct ConsentDebugSettings {
    std::string testDeviceHashedId;
    bool forceEeaGeography = false;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

/// Receives none on success.
using ConsentCallback = std::function<void(std::optional<FormError>)>;

class ConsentSdk {
public:
    virtual ~ConsentSdk() = default;
    /// Refreshes the consent information for these parameters.
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onComplete) = 0;
    /// Loads the consent form and shows it if consent is required; completes when the form was
    /// dismissed, when none was needed, or when loading or showing it failed (with the error).
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onComplete) = 0;
};

/// The consent SDK the program installed (null: none; the game goes on without consent). Not owned.
void SetConsentSdk(ConsentSdk* sdk);
ConsentSdk* Consent();

}  // namespace engine::ads
