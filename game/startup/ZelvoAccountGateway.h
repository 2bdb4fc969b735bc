#pragma once
#include <optional>
#include <string>

#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "platform/account/AccountSdk.h"

/// The game's one door to the distribution platform's accounts: initialises the
/// SDK once per run (credentials, compliance module on) and produces a logged-in
/// account, the one the SDK already holds or one the player logs in with. Owned by
/// the start-up gate; it has no object of its own, so its waits run inside the
/// gate's routines (co_await gateway.LoginAsync(result)). Main thread only.
class ZelvoAccountGateway {
public:
    /// How a login ended. `account` is set only on success.
    struct LoginResult {
        enum class Outcome { Account, Cancelled, Failed } outcome = Outcome::Failed;
        std::optional<Account> account;
        std::string error;  // Failed: the text the gate logs
    };

    ZelvoAccountGateway() = default;
    /// Takes the init callback off the SDK, so it never calls into a gone gateway.
    ~ZelvoAccountGateway();
    ZelvoAccountGateway(const ZelvoAccountGateway&) = delete;
    ZelvoAccountGateway& operator=(const ZelvoAccountGateway&) = delete;

    /// Initialises when needed, then takes the cached account or asks the player.
    Routine LoginAsync(LoginResult& result);
    /// `initializedOut` true once the SDK is ready; `errorOut` is set only when the SDK's own calls threw.
    Routine InitializeAsync(bool& initializedOut, std::string& errorOut);

    void OnInitSuccess();
    void OnInitFail(int code, const std::string& message);

    /// Logs the names of the SDK's mobile modules, which keeps them part of the build.
    static void EnsureMobileImplementations();

    bool initialized() const { return mInitialized; }
    const std::string& initializationError() const { return mInitializationError; }
    bool InitializationConfigurationError() const { return mInitializationConfigurationError; }

    static constexpr double sInitTimeoutSeconds = 20.0;  // real time

private:
    static AccountSdk& Sdk();
    void RemoveInitCallback();

    std::optional<TaskSource<bool>> mPendingInitialization;  // the running initialisation's slot
    bool mInitialized = false;
    std::string mInitializationError;
    bool mInitializationConfigurationError = false;
    int mInitCallbackToken = 0;  // 0: not registered with the SDK
};
