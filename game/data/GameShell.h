#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "platform/events/EventLog.h"

class Component;

/// What the game's data layer asks of the application shell, which sits above it:
/// remote parameters, the build's app tag, the A/B bucket, analytics and the two
/// shell notifications the hub listens to. The shell component registers itself
/// when made; with none registered (or once it is destroyed) callers fall back to
/// their defaults.
class GameShell {
public:
    virtual ~GameShell() = default;

    /// The registered shell; null when there is none.
    static GameShell* Current();
    /// The first shell of a host stays registered; `shell` must also derive from
    /// GameShell. Null forgets the registered one.
    static void Register(const Component* shell);

    /// Each gives the remote value only when it holds exactly that JSON type, else the default.
    virtual float GetRemoteFloat(const std::string& key, float defaultValue) = 0;
    virtual bool GetRemoteBool(const std::string& key, bool defaultValue) = 0;
    virtual int32_t GetRemoteInt(const std::string& key, int32_t defaultValue) = 0;
    virtual std::string GetRemoteString(const std::string& key, const std::string& defaultValue) = 0;

    /// The build's app tag ("android_share" in the active variant).
    virtual std::string appTag() = 0;
    /// No parameters (nullopt) is not the same as an empty map.
    virtual void AnalyticsCustom(const std::string& eventName,
                                 const std::optional<EventParameters>& parameters) = 0;
    /// Draws or restores this version's A/B bucket with the given weights.
    virtual void SetABTestWithWeights(const std::vector<int>& weights) = 0;

    /// Raised when remote parameters have arrived.
    virtual Event<>& remoteParamsCompleted() = 0;
    /// Raised when the player clicks an ad.
    virtual Event<>& adWasClicked() = 0;

private:
    static inline Ref<Component> sShell;
};
