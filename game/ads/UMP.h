// The start scene's one job: settle the player's consent to advertising, then load "Main"
// whatever the outcome.
#pragma once

#include <optional>

#include "engine/ads/ConsentSdk.h"
#include "engine/scene/Component.h"

class UMP : public engine::ComponentOf<UMP> {
public:
    static constexpr const char* kMainScene = "Main";

protected:
    void OnStart() override;

private:
    void OnConsentInfoUpdated(std::optional<engine::ads::FormError> error);
    void OnConsentFormDone(std::optional<engine::ads::FormError> error);
    void LoadMain();
};
