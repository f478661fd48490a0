// The current phrase language, marked when the word-language popup opens.
#include "game/localization/PhraseLanguageMarks.h"

#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

void PhraseLanguageMarks::OnShow() {
    const std::string& current = engine::Phrases().CurrentLanguage();
    for (Mark& m : marks)
        if (m.mark) m.mark->SetActive(m.language == current);
}
