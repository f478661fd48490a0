// Consent at start, then the game.
#include "game/ads/UMP.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Engine.h"

namespace ads = engine::ads;

namespace {
/// The consent SDK may call back on its own thread; the game is touched only on the main one.
void OnMainThread(std::function<void()> work) {
    if (engine::IsMainThread())
        work();
    else
        engine::RunOnMainThread(std::move(work));
}
}  // namespace

void UMP::OnStart() {
    ads::ConsentSdk* consent = ads::Consent();
    if (!consent) {
        LoadMain();
        return;
    }
    ads::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;  // debug settings stay at their defaults
    engine::Ref<UMP> self(this);
    consent->Update(request, [self](std::optional<ads::FormError> error) {
        OnMainThread([self, error] {
            if (UMP* ump = self.get()) ump->OnConsentInfoUpdated(error);
        });
    });
}

void UMP::OnConsentInfoUpdated(std::optional<ads::FormError> error) {
    ads::ConsentSdk* consent = ads::Consent();
    if (error || !consent) {
        LoadMain();
        return;
    }
    engine::Ref<UMP> self(this);
    consent->LoadAndShowConsentFormIfRequired([self](std::optional<ads::FormError> formError) {
        OnMainThread([self, formError] {
            if (UMP* ump = self.get()) ump->OnConsentFormDone(formError);
        });
    });
}

void UMP::OnConsentFormDone(std::optional<ads::FormError>) { LoadMain(); }

void UMP::LoadMain() { GetEngine().LoadScene(kMainScene); }
