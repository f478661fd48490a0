// The UI frame system: dispatch, animation, layout, and the draw list built on demand.
#include "engine/ui/UISystem.h"

#include <cmath>
#include <cstring>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
UISystem* g_current = nullptr;

Color Tinted(Color c, Color tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

/// The drawn rectangle of a node in screen pixels: unrotated box placed about the drawn pivot,
/// with the rotation to apply about that pivot. False when it has no area.
bool PixelBox(const UINode& n, Rect& out, Vec2& pivotPx, float& rotation) {
    Vec2 pivotCanvas = PivotPoint(n.box, n.pivot);
    pivotPx = n.toScreen.Apply(pivotCanvas);
    Vec2 s = n.toScreen.AxisScale();
    float w = n.box.w * s.x, h = n.box.h * s.y;
    if (!(w > 0.01f) || !(h > 0.01f)) return false;
    out = {pivotPx.x - w * n.pivot.x, pivotPx.y - h * (1 - n.pivot.y), w, h};
    rotation = n.toScreen.RotationDegrees();
    if (std::fabs(rotation) < 1e-4f) rotation = 0;
    return true;
}

/// Resets a reused command in place (its strings keep their buffers).
DrawCommand& Reset(DrawCommand& c, DrawCommand::Kind kind) {
    c.kind = kind;
    c.rect = {};
    c.pivot = {};
    c.rotation = 0;
    c.color = Color::White();
    c.sprite.clear();
    c.fill = FillMethod::NONE;
    c.fillAmount = 1;
    c.text.clear();
    c.font.clear();
    c.fontSize = 0;
    c.hAlign = HAlign::CENTER;
    c.vAlign = VAlign::MIDDLE;
    c.wrap = false;
    return c;
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine), previous_(g_current) {
    g_current = this;
    engine_.AddSystem(this);
}

UISystem::~UISystem() {
    engine_.RemoveSystem(this);
    if (g_current == this) g_current = previous_;
}

UISystem* UISystem::Current() { return g_current; }

void UISystem::OnInput(std::span<const PlatformEvent> events) {
    input_.Handle(events, engine_.Time().unscaledDeltaTime);
}

void UISystem::OnAnimate(float dt, float unscaledDt) {
    input_.StepScripted(unscaledDt);
    tweens_.Update(dt);
    // Index loops: a step may show or hide objects, which edits these lists.
    const auto& animators = Animator::Awake();
    for (size_t i = 0; i < animators.size(); ++i) animators[i]->Step(dt, unscaledDt);
    Animator::ForgetResting();
    const auto& scrolls = ScrollView::Active();
    for (size_t i = 0; i < scrolls.size(); ++i) scrolls[i]->Tick(unscaledDt);
    const auto& bursts = ParticleBurst::Active();
    for (size_t i = 0; i < bursts.size(); ++i) bursts[i]->Tick(dt);
}

UITree& UISystem::Snapshot() {
    RunLayout(engine_.GetScene());
    tree_.Build(engine_.GetScene());
    return tree_;
}

void UISystem::OnLayout() {
    Snapshot();
    // Take back the commands handed to the engine's list last time, so that building over them
    // reuses their strings' buffers (the engine empties its list before each draw).
    if (drawTarget_) {
        built_.commands.swap(drawTarget_->commands);
        drawTarget_->commands.clear();
        drawTarget_ = nullptr;
    }
    Emit(built_);
    if (CopyChanges(built_, lastBuilt_) || !hasLastBuilt_) {
        hasLastBuilt_ = true;
        ++changedBuilds_;
        engine_.RequestRedraw();
    }
}

void UISystem::OnDraw(DrawList& list) {
    list.clearColor = built_.clearColor;
    if (list.commands.empty() && !drawTarget_) {
        list.commands.swap(built_.commands);
        drawTarget_ = &list;
    } else {
        list.commands.insert(list.commands.end(), built_.commands.begin(), built_.commands.end());
    }
}

const DrawList& UISystem::Built() const { return lastBuilt_; }

bool UISystem::IsAnimating() const {
    if (input_.HasScriptedInput()) return true;
    for (const ScrollView* s : ScrollView::Active())
        if (s->IsMoving()) return true;
    // What runs on game time asks for frames only while game time moves (read now, so that a
    // time scale set back to 1 during this frame keeps the next one coming).
    bool gameTimeMoves = engine_.Time().timeScale > 0;
    if (tweens_.ActiveCount() > 0 && gameTimeMoves) return true;
    for (const Animator* a : Animator::Awake())
        if (a->IsAnimating() && (gameTimeMoves || a->unscaledTime)) return true;
    for (const ParticleBurst* p : ParticleBurst::Active())
        if (p->IsPlaying() && gameTimeMoves) return true;
    return false;
}

void UISystem::BuildDrawList(DrawList& out) {
    tree_.Build(engine_.GetScene());
    Emit(out);
}

void UISystem::Emit(DrawList& out) {
    size_t count = 0;
    auto next = [&](DrawCommand::Kind kind) -> DrawCommand& {
        if (count == out.commands.size()) out.commands.emplace_back();
        return Reset(out.commands[count++], kind);
    };
    const UITree& t = tree_;
    for (int b : t.order) {
        const UIBatch& batch = t.batches[b];
        int openClip = -1;
        int end = t.nodes[batch.root].end;
        for (int i = batch.root; i < end; ++i) {
            const UINode& n = t.nodes[i];
            if (n.batch != b || n.alpha <= 0.001f) continue;
            bool drawsImage = n.image && n.image->enabled;
            bool drawsText = n.text && n.text->enabled && !n.text->text.empty();
            bool drawsParticles = n.particles && n.particles->IsPlaying();
            if (!drawsImage && !drawsText && !drawsParticles) continue;
            Rect px;
            Vec2 pivot;
            float rot = 0;
            bool hasBox = PixelBox(n, px, pivot, rot);
            if (!hasBox && !drawsParticles) continue;
            if (n.clip != openClip) {
                if (openClip >= 0) next(DrawCommand::Kind::POP_CLIP);
                if (n.clip >= 0) next(DrawCommand::Kind::PUSH_CLIP).rect = t.clips[n.clip];
                openClip = n.clip;
            }
            // A button tints the graphic it targets: by default the image (else the text) on
            // its own object.
            Color imageTint = Color::White(), textTint = Color::White();
            if (n.button) {
                Component* target = n.button->targetGraphic.get();
                Color tint = n.button->TintUnder(n.interactable);
                if (target ? target == n.image : true) imageTint = tint;
                if (target ? target == n.text : !n.image) textTint = tint;
            }
            if (drawsImage && hasBox) {
                Color c = Tinted(n.image->color, imageTint, n.alpha);
                if (c.a > 0) {
                    DrawCommand& d =
                        next(n.image->sprite.empty() ? DrawCommand::Kind::RECT : DrawCommand::Kind::SPRITE);
                    d.rect = px;
                    d.pivot = pivot;
                    d.rotation = rot;
                    d.color = c;
                    d.sprite = n.image->sprite;
                    d.fill = n.image->fillMethod;
                    d.fillAmount = n.image->FillAmount();
                    if (d.kind == DrawCommand::Kind::RECT && d.fill == FillMethod::HORIZONTAL) {
                        // Platforms cut only sprites; a plain rectangle is cut here.
                        d.rect.w *= d.fillAmount;
                        d.fill = FillMethod::NONE;
                        d.fillAmount = 1;
                    }
                }
            }
            if (drawsText && hasBox) {
                Color c = Tinted(n.text->color, textTint, n.alpha);
                if (c.a > 0) {
                    DrawCommand& d = next(DrawCommand::Kind::TEXT);
                    d.rect = px;
                    d.pivot = pivot;
                    d.rotation = rot;
                    d.color = c;
                    d.text = n.text->text;
                    d.font = n.text->font;
                    d.fontSize = n.text->FittedFontSize({n.box.w, n.box.h}) * n.toScreen.AxisScale().y;
                    d.hAlign = n.text->hAlign;
                    d.vAlign = n.text->vAlign;
                    d.wrap = n.text->wrap;
                }
            }
            if (drawsParticles) {
                const ParticleBurst& p = *n.particles;
                float life = p.duration > 0 ? Clamp01(p.Age() / p.duration) : 1.f;
                float size = Lerp(p.startSize, p.endSize, life);
                Color c = p.color;
                c.a *= n.alpha * (1 - life);
                Vec2 origin = PivotPoint(n.box, n.pivot);
                float scale = n.toScreen.AxisScale().y;
                for (const ParticleBurst::Particle& q : p.Particles()) {
                    Vec2 at = n.toScreen.Apply(origin + q.offset);
                    float s = size * scale;
                    DrawCommand& d = next(p.sprite.empty() ? DrawCommand::Kind::RECT : DrawCommand::Kind::SPRITE);
                    d.rect = {at.x - s / 2, at.y - s / 2, s, s};
                    d.pivot = at;
                    d.rotation = q.rotation;
                    d.color = c;
                    d.sprite = p.sprite;
                }
            }
        }
        if (openClip >= 0) next(DrawCommand::Kind::POP_CLIP);
    }
    out.commands.resize(count);
}

bool UISystem::CopyChanges(const DrawList& from, DrawList& to) {
    // Only the commands that differ are copied: an animated frame moves a few of them.
    bool changed = from.commands.size() != to.commands.size();
    to.commands.resize(from.commands.size());
    for (size_t i = 0; i < from.commands.size(); ++i) {
        if (from.commands[i] == to.commands[i]) continue;
        to.commands[i] = from.commands[i];
        changed = true;
    }
    return changed;
}

}  // namespace engine
