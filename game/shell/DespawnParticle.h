// Hides a particle effect a while after it is shown.
#pragma once

#include "engine/scene/Component.h"

class DespawnParticle : public engine::ComponentOf<DespawnParticle> {
public:
    /// Seconds from show to hide.
    float despawnDelay = 1.0f;

    void DesapwnParticle();

protected:
    void OnShow() override;
};
