#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class HapticStrength { Light, Medium, Heavy };

/// The phone's own services the shell reaches. Main thread.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual void Haptic(HapticStrength strength) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    /// Opens a web page with the system. Only http and https addresses; false (and a
    /// warning) for anything else, a file:// or javascript: address among them.
    virtual bool OpenUrl(const std::string& url) = 0;
    /// Saves the preference store first, then ends the run.
    virtual void Quit() = 0;
    /// Made once per installation, then kept.
    virtual std::string deviceId() = 0;

    /// A local reminder `waitSeconds` from now.
    virtual void AddLocalNotification(const std::string& text, float waitSeconds) = 0;
    virtual void ClearLocalNotifications() = 0;
    /// Writes PNG bytes to the data folder as temp_share_image.png (overwriting) and returns its path.
    virtual std::filesystem::path WriteShareImage(const std::vector<uint8_t>& png) = 0;
    virtual void Share(const std::string& text, const std::string& imagePath) = 0;
    virtual void RateInStore() = 0;

    virtual bool NeedsTrackingPermission() const = 0;
    /// `answered` runs on the main thread once the prompt is answered, never inside this call.
    virtual void RequestTrackingPermission(std::function<void()> answered) = 0;
    virtual void OpenAppSettings() = 0;

    virtual std::string appVersion() const = 0;
    /// The system language's name as the engine reports it ("ChineseSimplified", "English", ...).
    virtual std::string systemLanguage() const = 0;

    /// http:// or https:// with a host, and no blanks or control characters.
    static bool IsOpenableUrl(std::string_view url);
    /// Maps a POSIX locale ("zh_CN.UTF-8", "en_US", "C") to a system language name; "Unknown" when unmapped.
    static std::string LanguageFromLocale(std::string_view locale);
};
