// The marks on the word-language popup's buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

/// Marks the phrase table's current language among the word-language popup's buttons.
class PhraseLanguageMarks : public engine::ComponentOf<PhraseLanguageMarks> {
public:
    struct Mark {
        std::string language;
        engine::Ref<engine::SceneObject> mark;
    };
    std::vector<Mark> marks;

protected:
    void OnShow() override;
};
