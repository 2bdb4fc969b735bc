#pragma once
#include "engine/core/WorldService.h"
#include "platform/common/PlatformServices.h"
#include "platform/device/ScreenSettings.h"
#include "platform/java/JavaClassRegistry.h"

class World;

/// The world's platform services: where the game finds the account SDK, the
/// event log, the ad SDKs and the phone's services. The application installs
/// the desktop simulation at start; tests install scripted doubles. A service
/// asked for before anything was installed is the desktop simulation with its
/// default choices, answering headless, with its state in memory only.
///
/// In the game, only the application object, the shell variants (the Java bridge variant among
/// them, and the shell seam's fallbacks in game/data/GameShell), the start-up gate, the ad layer,
/// the HTTP manager and the cross-promotion client and views call Of() directly; everything else
/// asks the shell (QZApplication::Current(), or GameShell below it), so a phone host has one place
/// to answer from.
class Platform final : public WorldService {
public:
    explicit Platform(World& world);
    ~Platform() override;

    static Platform& Of(World& world);

    /// Takes each service that is set; the others stay as they are.
    void Install(PlatformServices services);

    AccountSdk& account();
    EventLog& events();
    AdMediationSdk& ads();
    DisplayBridge& display();
    DeviceServices& device();
    HttpClient& http();
    /// For the dormant Android shell variant only; nothing on the desktop calls it.
    JavaClassRegistry& java() { return mJava; }
    ScreenSettings& screen() { return mScreen; }

private:
    void FillDefault(const char* service);

    World& mWorld;
    PlatformServices mServices;
    JavaClassRegistry mJava;
    ScreenSettings mScreen;
};
