// The message popup: a title, a message, and three buttons that all close it.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class CommonPopup : public engine::ComponentOf<CommonPopup> {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtMessage;

    void SetText(std::string title, std::string message);
    void OnCloseButtonPressed();
    void OnYesButtonPressed();
    void OnNoButtonPressed();

private:
    void CloseIfAllowed();
};
