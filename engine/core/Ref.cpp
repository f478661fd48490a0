// The clone context that points Refs inside a copied subtree into the copy.
#include "engine/core/Ref.h"

namespace engine {

namespace {
thread_local CloneContext* t_current = nullptr;
}

CloneContext::CloneContext() : previous_(t_current) { t_current = this; }

CloneContext::~CloneContext() { t_current = previous_; }

CloneContext* CloneContext::Current() { return t_current; }

void CloneContext::Remap() {
    recording_ = false;
    for (RefBase* r : refs_) {
        auto it = map_.find(r->target_);
        // Only refs that still name a live object inside the source subtree move.
        if (it == map_.end() || !r->token_ || !r->token_->alive) continue;
        r->target_ = it->second;
        r->token_ = it->second->LivenessToken();
    }
    refs_.clear();
}

}  // namespace engine
