/*
 * Registers the popup on enable and unregisters it on disable and again on destroy, when nothing
 * may be left to erase.
 */
#include "game/app/shell/ZelvadPopupLease.h"

#include "game/app/shell/ZelvadDisplayAds.h"

void ZelvadPopupLease::OnEnable() {
    ZelvadDisplayAds::RegisterPopup(&object());
}

void ZelvadPopupLease::OnDisable() {
    ZelvadDisplayAds::UnregisterPopup(&object());
}

void ZelvadPopupLease::OnDestroy() {
    ZelvadDisplayAds::UnregisterPopup(&object());
}
