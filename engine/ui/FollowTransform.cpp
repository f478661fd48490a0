// FollowTransform: the target tells its followers when it moves.
#include "engine/ui/FollowTransform.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void FollowTransform::OnShow() {
    if (RectTransform* from = target.get()) {
        from->AddFollower(this);
        // Kept apart from target, which is public and may be changed while shown; OnHide must
        // unregister from the rectangle that was actually joined.
        listening_ = from;
    }
    // Catches up with moves made while hidden, when this follower was not registered.
    Follow();
}

void FollowTransform::OnHide() {
    if (RectTransform* from = listening_.get()) from->RemoveFollower(this);
    listening_.Reset();
}

void FollowTransform::Follow() {
    RectTransform* from = target.get();
    auto* rt = GetComponent<RectTransform>();
    if (!from || !rt) return;
    if (!(rt->localScale == from->localScale)) rt->SetLocalScale(from->localScale);
    if (!(rt->anchoredPosition == from->anchoredPosition)) rt->SetAnchoredPosition(from->anchoredPosition);
}

}  // namespace engine
