#include "game/app/shell/ZelvadDisplayAds.h"

#include <algorithm>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "game/app/shell/ZelvadPopupLease.h"

const bool ZelvadDisplayAds::sResetRegistered = HostStatics::Add([] {
    sInstance.Reset();
    sRoundCount = 0;
    sBannerForbidders.clear();
});

void ZelvadDisplayAds::OnCreate() {
    if (!sInstance) sInstance = this;
}

void ZelvadDisplayAds::ObservePopup(SceneObject* popup) {
    if (!Instance() || !popup) return;
    if (popup->GetComponent<ZelvadPopupLease>())
        RegisterPopup(popup);
    else
        popup->AddComponent<ZelvadPopupLease>();
}

void ZelvadDisplayAds::RegisterPopup(SceneObject* popup) {
    ZelvadDisplayAds* self = Instance();
    if (!self || !popup) return;
    if (std::find(self->mPopups.begin(), self->mPopups.end(), Ref<SceneObject>(popup)) != self->mPopups.end())
        return;
    self->mPopups.emplace_back(popup);
    // TODO(ads): hide the banner and the native surface now and decide the surface next frame.
}

void ZelvadDisplayAds::UnregisterPopup(SceneObject* popup) {
    ZelvadDisplayAds* self = Instance();
    if (!self || !popup) return;
    std::erase(self->mPopups, Ref<SceneObject>(popup));
}

SceneObject* ZelvadDisplayAds::TopPopup() {
    ZelvadDisplayAds* self = Instance();
    if (!self) return nullptr;
    // Gone or hidden entries at the end are dropped; those further down wait until they get there.
    while (!self->mPopups.empty()) {
        SceneObject* last = self->mPopups.back().Get();
        if (last && !last->IsDestroying() && last->activeInHierarchy()) return last;
        self->mPopups.pop_back();
    }
    return nullptr;
}

void ZelvadDisplayAds::BeginRound() {
    ++sRoundCount;
    // TODO(ads): the interstitial and banner cycle of a round.
}

void ZelvadDisplayAds::SetBannerAllowed(bool allowed, SceneObject* owner) {
    if (!owner) return;
    std::erase(sBannerForbidders, Ref<SceneObject>(owner));
    if (!allowed) sBannerForbidders.emplace_back(owner);
    // TODO(ads): hide or show the banner through the display bridge.
}

bool ZelvadDisplayAds::IsBannerAllowed() {
    // An owner that went away without lifting its ban no longer holds the banner back.
    std::erase_if(sBannerForbidders, [](const Ref<SceneObject>& owner) { return !owner; });
    return sBannerForbidders.empty();
}
