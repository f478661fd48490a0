// Hides a particle effect after its delay.
#include "game/shell/DespawnParticle.h"

#include "engine/scene/SceneObject.h"

ENGINE_INVOCABLE(DespawnParticle, DesapwnParticle);

void DespawnParticle::OnShow() {
    // A re-show while the hide is pending does not restart the timer.
    if (!IsInvoking("DesapwnParticle")) Invoke("DesapwnParticle", despawnDelay);
}

void DespawnParticle::DesapwnParticle() { Owner().SetActive(false); }
