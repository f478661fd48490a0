// Particle bursts and drawing layers.
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/DrawingLayer.h"

namespace engine {

namespace {
std::vector<ParticleBurst*>& Registry() {
    static std::vector<ParticleBurst*> r;
    return r;
}

/// A small deterministic generator, so a burst looks the same in every run with the same seed.
struct XorShift {
    uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / float(0x1000000);
    }
};
}  // namespace

const std::vector<ParticleBurst*>& ParticleBurst::Active() { return Registry(); }

ParticleBurst::~ParticleBurst() { std::erase(Registry(), this); }

void ParticleBurst::OnShow() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
    if (playOnShow) Play();
}

void ParticleBurst::OnHide() {
    std::erase(Registry(), this);
    Stop();
}

void ParticleBurst::OnDestroy() { std::erase(Registry(), this); }

void ParticleBurst::Play() {
    XorShift rng{seed * 2654435761u + (++plays_) * 40503u + 1u};
    particles_.resize(static_cast<size_t>(std::max(0, count)));
    constexpr float pi = std::numbers::pi_v<float>;
    for (size_t i = 0; i < particles_.size(); ++i) {
        // Even spread round the circle with some jitter, upward-biased speeds.
        float angle = (i + rng.Next() * 0.8f) / particles_.size() * 2 * pi;
        float speed = Lerp(minSpeed, maxSpeed, rng.Next());
        Particle& p = particles_[i];
        p.offset = {};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed - speed * 0.3f};
        p.rotation = rng.Next() * 360;
        p.spin = (rng.Next() - 0.5f) * 720;
    }
    age_ = 0;
    playing_ = !particles_.empty() && duration > 0;
    RequestUIRedraw();
}

void ParticleBurst::Stop() {
    if (playing_) RequestUIRedraw();
    playing_ = false;
}

void ParticleBurst::Tick(float dt) {
    if (!playing_ || dt <= 0) return;
    age_ += dt;
    for (Particle& p : particles_) {
        p.velocity.y += gravity * dt;
        p.offset = p.offset + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    if (age_ >= duration) playing_ = false;
}

void DrawingLayer::SetOverrideSorting(bool on) {
    overrideSorting = on;
    RequestUIRedraw();
}

void DrawingLayer::SetSortingOrder(int order) {
    sortingOrder = order;
    RequestUIRedraw();
}

}  // namespace engine
