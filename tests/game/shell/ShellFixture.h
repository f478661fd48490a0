// The shell's tests run on the game's "Main" scene, with a small phrase table of their own.
#pragma once

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/MainFixture.h"

namespace shelltest {

inline constexpr const char* kPhrases = R"({
  "languages": ["English", "French", "German"],
  "terms": { "UI/idioma": { "English": "en", "French": "fr" } }
})";

class ShellFixture : public maintest::MainFixture {
protected:
    InputManager* input = nullptr;

    void SetUp() override {
        MainFixture::SetUp();
        phrases = kPhrases;
    }

    void Load() {
        LoadMain();
        input = InputManager::Instance();
    }
};

}  // namespace shelltest
