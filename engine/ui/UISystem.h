// The UI layer's part of the frame: input dispatch, tweens and animators, layout and drawing.
//
// Make one per engine after the engine (`engine::UISystem ui(engine);`); it registers itself
// as a frame system and is reachable through UISystem::Current().
//
// Render on demand: in the layout step of every frame the UI builds its draw list and compares
// it with the one it built before (command by command); only a difference — or a running tween,
// animator, coasting scroll view or particle burst — asks the engine for a drawn frame. So an
// idle screen draws nothing, whichever way a widget was changed during the frame. Changes made
// after the layout step (end-of-frame routines) are seen when the next frame runs; the setters
// (SetText, SetColor, ...) also ask for that frame, so use them from such code.
#pragma once

#include <cstdint>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/scene/Engine.h"
#include "engine/time/Tween.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/UITree.h"

namespace engine {

class UISystem : public FrameSystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();

    InputDispatcher& Input() { return input_; }
    TweenRunner& Tweens() { return tweens_; }
    Engine& GetEngine() { return engine_; }
    Scene& GetScene() { return engine_.GetScene(); }

    void OnInput(std::span<const PlatformEvent> events) override;
    void OnAnimate(float dt, float unscaledDt) override;
    void OnLayout() override;
    void OnDraw(DrawList& list) override;
    bool IsAnimating() const override;

    /// A fresh snapshot of the active UI (lays out first); valid until the scene changes.
    UITree& Snapshot();
    /// The commands of the last build, as they will be (or were) drawn.
    const DrawList& Built() const;
    /// Builds the draw list of the current scene into `out` (no layout pass).
    void BuildDrawList(DrawList& out);
    /// Draw lists built that differed from the one before.
    int64_t ChangedBuilds() const { return changedBuilds_; }

private:
    void Emit(DrawList& out);
    /// Makes `to` equal to `from`, copying only the commands that differ; true if any did.
    static bool CopyChanges(const DrawList& from, DrawList& to);

    Engine& engine_;
    UISystem* previous_;
    TweenRunner tweens_;
    InputDispatcher input_{*this};
    UITree tree_;
    DrawList built_;
    DrawList lastBuilt_;
    /// The engine's list that holds our commands since the last draw (given, not copied).
    DrawList* drawTarget_ = nullptr;
    bool hasLastBuilt_ = false;
    int64_t changedBuilds_ = 0;
};

}  // namespace engine
