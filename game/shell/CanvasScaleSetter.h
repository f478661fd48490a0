// Makes very tall screens scale the interface by their width.
#pragma once

#include "engine/scene/Component.h"

class CanvasScaleSetter : public engine::ComponentOf<CanvasScaleSetter> {
public:
    /// Aspects (height / width) above this scale by width.
    static constexpr float kTallAspect = 1.86f;

protected:
    void OnStart() override;
};
