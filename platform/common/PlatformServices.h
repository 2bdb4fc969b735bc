/*
 * Holds the platform's services as one bundle with a single owner, so it can be moved but not
 * copied. Members are destroyed in reverse order, http first and account last.
 */
#pragma once
#include <memory>

#include "platform/account/AccountSdk.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/device/DeviceServices.h"
#include "platform/display/DisplayBridge.h"
#include "platform/events/EventLog.h"
#include "platform/net/HttpClient.h"

/// One implementation of each platform service; any may be empty.
struct PlatformServices {
    std::unique_ptr<AccountSdk> account;
    std::unique_ptr<EventLog> events;
    std::unique_ptr<AdMediationSdk> ads;
    std::unique_ptr<DisplayBridge> display;
    std::unique_ptr<DeviceServices> device;
    std::unique_ptr<HttpClient> http;
};
