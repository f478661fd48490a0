// A rectangle that takes another one's scale and position each time that one moves.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

/// Follows another rectangle's scale and anchored position: the card behind a picture grows and
/// moves with the picture. It listens to the target while shown (RectTransform::NotifyMoved) and
/// takes the target's state again each time it is shown.
class FollowTransform : public ComponentOf<FollowTransform> {
public:
    Ref<RectTransform> target;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    friend class RectTransform;
    void Follow();
    /// The target it listens to, while shown.
    Ref<RectTransform> listening_;
};

}  // namespace engine
