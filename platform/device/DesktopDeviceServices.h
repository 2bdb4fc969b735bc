#pragma once
#include <memory>

#include "platform/common/AnswerDelivery.h"
#include "platform/common/KeyValueStore.h"
#include "platform/device/DeviceServices.h"

/// The phone's services on a Linux desktop: clipboard and web pages through SDL,
/// quitting ends the main loop, and what a desktop has no use for (haptics,
/// reminders, sharing, rating, the settings page) is logged or does nothing.
class DesktopDeviceServices final : public DeviceServices {
public:
    static constexpr const char* sDeviceIdKey = "Platform.DeviceId";
    static constexpr const char* sShareFileName = "temp_share_image.png";

    DesktopDeviceServices(std::shared_ptr<KeyValueStore> store, std::filesystem::path dataFolder);

    void SetDataFolder(std::filesystem::path dataFolder) { mDataFolder = std::move(dataFolder); }

    void Haptic(HapticStrength strength) override;
    void SetClipboardText(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override;
    std::string deviceId() override;
    void AddLocalNotification(const std::string& text, float waitSeconds) override;
    void ClearLocalNotifications() override;
    std::filesystem::path WriteShareImage(const std::vector<uint8_t>& png) override;
    void Share(const std::string& text, const std::string& imagePath) override;
    void RateInStore() override;
    bool NeedsTrackingPermission() const override { return false; }
    void RequestTrackingPermission(std::function<void()> answered) override;
    void OpenAppSettings() override {}
    std::string appVersion() const override;
    std::string systemLanguage() const override;

private:
    std::shared_ptr<KeyValueStore> mStore;
    std::filesystem::path mDataFolder;
    AnswerDelivery mDelivery;  // last: goes first
};
