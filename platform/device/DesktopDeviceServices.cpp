/*
 * Answers the game's device requests on a desktop, partly through SDL and partly by logging them.
 * The key-value store holds the device id, and both creating that id and quitting save it at once.
 * The data folder receives the share image and must be set before one is written. The tracking
 * answer goes through the delivery member instead of running inside the request.
 */
#include "platform/device/DesktopDeviceServices.h"

#include "engine/core/SystemLanguage.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

#ifndef MOTOBRAWL_APP_VERSION
#define MOTOBRAWL_APP_VERSION "0.0.0"
#endif

DesktopDeviceServices::DesktopDeviceServices(std::shared_ptr<KeyValueStore> store,
                                             std::filesystem::path dataFolder)
    : mStore(std::move(store)), mDataFolder(std::move(dataFolder)) {}

void DesktopDeviceServices::Haptic(HapticStrength) {
    // A desktop has no motor to drive.
}

void DesktopDeviceServices::SetClipboardText(const std::string& text) {
    // SDL's clipboard needs its video subsystem, which only a window host starts.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("[Device] clipboard unavailable ({}); text not copied",
                     SDL_WasInit(SDL_INIT_VIDEO) == 0 ? "no window" : SDL_GetError());
}

// True means that the system accepted the address for opening, not that a page has loaded.
bool DesktopDeviceServices::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("[Device] refused to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // SDL starts the desktop's URL handler directly, with the address as one argument: no shell parses it.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("[Device] could not open \"{}\": {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void DesktopDeviceServices::Quit() {
    Log::Info("[Device] quit requested");
    // Saved before the quit request, and also when no world is current, in which case nothing is
    // asked to stop.
    mStore->Save();
    if (World::HasCurrent()) World::Current().RequestQuit();
}

// Returns the stored id, or makes one of 32 random hex digits (4 bits each, 128 in all) on first
// use. An empty stored value counts as no id and is replaced.
std::string DesktopDeviceServices::deviceId() {
    std::string id = mStore->GetString(sDeviceIdKey);
    if (!id.empty()) return id;
    static constexpr char sHex[] = "0123456789abcdef";
    std::random_device device;
    for (int i = 0; i < 32; ++i)
        id += sHex[device() % 16];
    mStore->SetString(sDeviceIdKey, id);
    // Saved right away, so that the next run finds the same id even if this one ends without Quit.
    mStore->Save();
    return id;
}

void DesktopDeviceServices::AddLocalNotification(const std::string& text, float waitSeconds) {
    Log::Info("[Device] reminder in {0:F0} s: {1}", waitSeconds, text);
}

void DesktopDeviceServices::ClearLocalNotifications() {
    Log::Info("[Device] reminders cleared");
}

std::filesystem::path DesktopDeviceServices::WriteShareImage(const std::vector<uint8_t>& png) {
    if (mDataFolder.empty()) throw std::runtime_error("share: no data folder set");
    std::filesystem::create_directories(mDataFolder);
    const std::filesystem::path path = mDataFolder / sShareFileName;
    // Binary mode keeps the PNG bytes unchanged; trunc drops what is left of an earlier, longer
    // image.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // The write may only have filled the stream's buffer, so the flush brings out a late error
    // such as a full disk before the path is returned.
    if (!out.flush()) throw std::runtime_error("share: cannot write " + path.string());
    return path;
}

void DesktopDeviceServices::Share(const std::string& text, const std::string& imagePath) {
    Log::Info("[Device] share \"{}\" with image {}", text, imagePath);
}

void DesktopDeviceServices::RateInStore() {
    Log::Info("[Device] store rating asked for");
}

void DesktopDeviceServices::RequestTrackingPermission(std::function<void()> answered) {
    mDelivery.Deliver(AnswerTiming::NextFrame(), std::move(answered));
}

std::string DesktopDeviceServices::appVersion() const {
    return MOTOBRAWL_APP_VERSION;
}

std::string DesktopDeviceServices::systemLanguage() const {
    return SystemLanguage::Name();
}
