// An image widget that follows the string table's language.
#include "game/localization/LocalizedImage.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Image.h"
#include "game/localization/LocalizationExtention.h"
#include "game/localization/LocalizationManager.h"

// Puts a tag's localized sprite on the image widget of the same object. While the component is
// shown, the delayed call and the language event both end in SetLocalizedImage, which uses the
// widget taken in OnCreate.
ENGINE_INVOCABLE(LocalizedImage, SetLocalizedImage);

namespace {
bool IsBlank(const std::string& s) {
    // An empty tag counts as blank too, since all_of holds for an empty range. The unsigned char
    // parameter keeps bytes above 127 from reaching isspace as negative values.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void LocalizedImage::OnCreate() { thisImage = GetComponent<engine::Image>(); }

void LocalizedImage::OnShow() {
    LocalizationManager::OnLanguageChangedEvent.Subscribe(this, &LocalizedImage::OnLanguageChangedEvent);
    Invoke("SetLocalizedImage", 0.01f);
}

void LocalizedImage::OnHide() {
    LocalizationManager::OnLanguageChangedEvent.Unsubscribe(this, &LocalizedImage::OnLanguageChangedEvent);
}

void LocalizedImage::OnLanguageChangedEvent(std::string) { SetLocalizedImage(); }

void LocalizedImage::SetLocalizedImage() {
    if (IsBlank(txtTag)) return;
    LocalizationExtention::SetLocalizedImageForTag(thisImage.get(), txtTag);
}
