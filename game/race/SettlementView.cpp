#include "game/race/SettlementView.h"

#include <algorithm>

void SettlementView::ReserveNativeAdSpace(float pixels) {
    mNativeAdSpace = std::max(pixels, 0.0f);
    if (mInitialised) RefitLayout();
}

void SettlementView::RefitLayout() {
    // TODO: fit the result and revive layouts above mNativeAdSpace once the end-of-run view builds
    // them (it sets mInitialised then); until that layout exists there is nothing to fit.
}
