/*
 * Replaces the phone in tests: requests are stored in lists and counters, and questions are
 * answered with values the test sets beforehand. The game calls the overridden methods, then the
 * test reads the record accessors. Queries such as deviceId and appVersion leave no trace. Lists
 * grow in call order for the object's whole life, except the notifications, which a clear empties,
 * and the share image, of which only the last is kept.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/common/AnswerDelivery.h"
#include "platform/device/DeviceServices.h"

/// The phone's services for tests: records every call, touches nothing outside.
class ScriptedDeviceServices final : public DeviceServices {
public:
    struct Notification {
        std::string text;
        float waitSeconds;
    };

    void Haptic(HapticStrength strength) override { mHaptics.push_back(strength); }
    void SetClipboardText(const std::string& text) override { mClipboard.push_back(text); }
    /// Same rule as the desktop: refused addresses are recorded apart.
    bool OpenUrl(const std::string& url) override;
    // Only counted; the run goes on, so a test can still check what happens afterwards.
    void Quit() override { ++mQuitCount; }
    std::string deviceId() override { return mDeviceId; }
    void AddLocalNotification(const std::string& text, float waitSeconds) override {
        mNotifications.push_back({text, waitSeconds});
    }
    // The count survives the emptying, so a test can tell a cleared list from one that was never
    // filled: after one add and one clear, notifications() is empty and clearCount() is 1.
    void ClearLocalNotifications() override {
        mNotifications.clear();
        ++mClearCount;
    }
    std::filesystem::path WriteShareImage(const std::vector<uint8_t>& png) override;
    void Share(const std::string& text, const std::string& imagePath) override {
        mShares.push_back({text, imagePath});
    }
    void RateInStore() override { ++mRateCount; }
    bool NeedsTrackingPermission() const override { return mNeedsTracking; }
    void RequestTrackingPermission(std::function<void()> answered) override;
    void OpenAppSettings() override { ++mSettingsCount; }
    std::string appVersion() const override { return mAppVersion; }
    std::string systemLanguage() const override { return mLanguage; }

    // Script
    void SetDeviceId(std::string id) { mDeviceId = std::move(id); }
    void SetAppVersion(std::string v) { mAppVersion = std::move(v); }
    void SetSystemLanguage(std::string l) { mLanguage = std::move(l); }
    void SetNeedsTrackingPermission(bool needs) { mNeedsTracking = needs; }
    // Read at each request, so a change affects later requests only.
    void SetTrackingTiming(AnswerTiming t) { mTrackingTiming = t; }

    // Records
    bool quitRequested() const { return mQuitCount > 0; }
    int quitCount() const { return mQuitCount; }
    const std::vector<HapticStrength>& haptics() const { return mHaptics; }
    const std::vector<std::string>& clipboard() const { return mClipboard; }
    const std::vector<std::string>& openedUrls() const { return mOpened; }
    const std::vector<std::string>& refusedUrls() const { return mRefused; }
    const std::vector<Notification>& notifications() const { return mNotifications; }
    const std::vector<std::pair<std::string, std::string>>& shares() const { return mShares; }
    const std::vector<uint8_t>& shareImage() const { return mShareImage; }
    int rateCount() const { return mRateCount; }
    int trackingRequests() const { return mTrackingRequests; }
    int settingsCount() const { return mSettingsCount; }
    int clearCount() const { return mClearCount; }

private:
    std::vector<HapticStrength> mHaptics;
    std::vector<std::string> mClipboard, mOpened, mRefused;
    std::vector<Notification> mNotifications;
    std::vector<std::pair<std::string, std::string>> mShares;
    std::vector<uint8_t> mShareImage;
    std::string mDeviceId = "scripted-device";
    std::string mAppVersion = "1.0.0";
    std::string mLanguage = "ChineseSimplified";
    // False, as on the desktop, until a test sets it; RequestTrackingPermission counts and answers
    // either way.
    bool mNeedsTracking = false;
    AnswerTiming mTrackingTiming = AnswerTiming::NextFrame();
    int mQuitCount = 0, mRateCount = 0, mTrackingRequests = 0, mSettingsCount = 0, mClearCount = 0;
    AnswerDelivery mDelivery;  // last: goes first
};
