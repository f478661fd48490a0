// The installed SDKs, and the small value types' texts.
#include "engine/ads/AdsSdk.h"

#include <atomic>

#include "engine/ads/ConsentSdk.h"
#include "engine/core/Log.h"

namespace engine::ads {

namespace {
std::atomic<AdsSdk*> g_ads{nullptr};
std::atomic<ConsentSdk*> g_consent{nullptr};
}  // namespace

std::string AdError::ToString() const { return Format("Code: {}, Message: {}", code_, message_); }

void SetSdk(AdsSdk* sdk) { g_ads.store(sdk); }
AdsSdk* Sdk() { return g_ads.load(); }
void SetConsentSdk(ConsentSdk* sdk) { g_consent.store(sdk); }
ConsentSdk* Consent() { return g_consent.load(); }

}  // namespace engine::ads
