/*
 * Records device requests in memory for a test to read back. Addresses pass the same IsOpenableUrl
 * check as on the desktop, and each goes to either the opened or the refused list. The tracking
 * answer comes with the timing the test chose.
 */
#include "platform/device/ScriptedDeviceServices.h"

#include "engine/core/Log.h"

bool ScriptedDeviceServices::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("[Device] refused to open \"{}\": only http and https addresses are opened", url);
        mRefused.push_back(url);
        return false;
    }
    mOpened.push_back(url);
    return true;
}

std::filesystem::path ScriptedDeviceServices::WriteShareImage(const std::vector<uint8_t>& png) {
    mShareImage = png;
    return "scripted/temp_share_image.png";
}

void ScriptedDeviceServices::RequestTrackingPermission(std::function<void()> answered) {
    ++mTrackingRequests;
    mDelivery.Deliver(mTrackingTiming, std::move(answered));
}
