// A short burst of sprites flying out from the object's pivot and fading. It hides nothing
// itself: whatever put it on screen takes it away (a despawn component, for instance).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class ParticleBurst : public UIComponentOf<ParticleBurst, UIKind::PARTICLE_BURST> {
public:
    /// Resource path of each particle's sprite; empty: small squares of `color`.
    std::string sprite;
    Color color = Color::White();
    int count = 16;
    /// Seconds each particle lives.
    float duration = 0.8f;
    /// Launch speed range in canvas units per second.
    float minSpeed = 250, maxSpeed = 600;
    /// Downward pull in canvas units per second squared.
    float gravity = 900;
    float startSize = 36, endSize = 12;
    /// Plays every time the object is shown.
    bool playOnShow = true;
    uint32_t seed = 1;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// Advances the burst (game time); called by the UI system.
    void Tick(float dt);

    struct Particle {
        Vec2 offset;    ///< from the pivot, canvas space (y down)
        Vec2 velocity;  ///< canvas units per second, y down
        float rotation = 0, spin = 0;
    };
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Seconds since the burst started.
    float Age() const { return age_; }

    static const std::vector<ParticleBurst*>& Active();

    ~ParticleBurst() override;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    std::vector<Particle> particles_;
    float age_ = 0;
    bool playing_ = false;
    uint32_t plays_ = 0;
};

}  // namespace engine
