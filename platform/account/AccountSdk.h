#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Task.h"
#include "platform/common/Secret.h"

/// The platform account the login module hands out. Only a non-empty openId makes it valid.
struct Account {
    std::string accessToken;
    std::string openId;
    std::string unionId;
    std::string name;
    std::string avatar;
    std::string email;
};

enum class AccountRegion { CN, Overseas };
enum class AccountLanguage { zh_Hans, zh_Hant, en };

/// What the core module is initialised with. clientId and clientToken are credentials.
struct AccountOptions {
    Secret clientId;
    Secret clientToken;
    AccountRegion region = AccountRegion::CN;
    AccountLanguage preferredLanguage = AccountLanguage::zh_Hans;
    bool enableLog = false;
    int screenOrientation = 0;
    std::optional<std::string> publicKey;    // unset by the game
    std::optional<std::string> gameVersion;  // unset by the game
};

/// The compliance module's options, passed as a module option at initialisation.
struct ComplianceOptions {
    bool useAgeRange = false;
    bool showSwitchAccount = true;
};

/// The answer to an initialisation. Code 1001 means a configuration error.
struct AccountInitCallback {
    std::function<void()> onSuccess;
    std::function<void(int code, const std::string& message)> onFail;
};

/// Compliance result: 500 is the pass; 1000 and 1001 logged out; 1030, 1050 and
/// 1100 restricted; 9002 real-name verification missing.
using ComplianceCallback = std::function<void(int code, const std::string& detail)>;

/// The distribution platform's account SDK: core, login and compliance modules.
/// Call it on the main thread. Task continuations run on the main thread; the init
/// callbacks arrive there too. The compliance callback may come from any thread:
/// a receiver that touches game state hands it to the main queue first.
class AccountSdk {
public:
    virtual ~AccountSdk() = default;

    // Core
    /// Answers later through the init callbacks, never inside this call; may throw.
    virtual void Initialize(const AccountOptions& options, const std::vector<ComplianceOptions>& modules) = 0;
    /// Returns a token for RemoveInitCallback.
    virtual int AddInitCallback(AccountInitCallback callback) = 0;
    virtual void RemoveInitCallback(int token) = 0;
    /// Names of the mobile implementation modules (core, login, compliance).
    virtual std::vector<std::string> moduleNames() const = 0;

    // Login
    /// The account kept from an earlier login on this device, or none; may fail.
    virtual Task<std::optional<Account>> CurrentAccount() = 0;
    /// Asks the player to log in. A cancellation by the player ends the task Cancelled.
    virtual Task<std::optional<Account>> Login(const std::vector<std::string>& scopes) = 0;
    virtual void Logout() = 0;

    // Compliance
    /// Called with every compliance result for the rest of the run.
    virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
    /// Starts the real-name and anti-addiction check; the result comes through the callback.
    virtual void StartupCheck(const std::string& userId) = 0;
};
