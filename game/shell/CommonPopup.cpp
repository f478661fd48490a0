// The message popup.
#include "game/shell/CommonPopup.h"

#include "engine/ui/Text.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIExtentions.h"

// Fills in the popup's texts, skipping a text widget that is not set, and sends all three buttons
// through one guarded close.
void CommonPopup::SetText(std::string title, std::string message) {
    if (txtTitle) txtTitle->SetText(std::move(title));
    if (txtMessage) txtMessage->SetText(std::move(message));
}

void CommonPopup::CloseIfAllowed() {
    // A granted ask also shuts the lock for 0.25 seconds, so a second tap on any of the buttons is
    // ignored.
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}

// The three buttons close it alike; no answer goes anywhere.
void CommonPopup::OnCloseButtonPressed() { CloseIfAllowed(); }
void CommonPopup::OnYesButtonPressed() { CloseIfAllowed(); }
void CommonPopup::OnNoButtonPressed() { CloseIfAllowed(); }
