// One row of the language picker: flag, name and a check mark on the current language.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/localization/LocalizationInfo.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LanguageButton : public engine::ComponentOf<LanguageButton> {
public:
    /// The row's language code, filled by SetLangugaeDetail.
    std::string LanguageCode;
    /// Set in the scene: its object is shown only on the current language's row.
    engine::Ref<engine::Image> checkMarkImage;
    /// Set in the scene: shows the language's flag.
    engine::Ref<engine::Image> FlagImage;
    engine::Ref<engine::Text> txtLanguageName;

    void SetLangugaeDetail(Langauge lang);
    void OnLanguageChangedEvent(std::string langCode);
    /// The row's tap: touch lock, click sound, SetLanguage with the row's code.
    void OnLanguageButtonPressed();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;

private:
    void ShowCheckMark(bool shown);

    engine::Ref<engine::Button> btnLanguage;
    bool tapBound_ = false;
};
