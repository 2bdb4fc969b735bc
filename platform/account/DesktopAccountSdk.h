#pragma once
#include <memory>
#include <vector>

#include "platform/account/AccountSdk.h"
#include "platform/common/AnswerDelivery.h"
#include "platform/common/KeyValueStore.h"
#include "platform/sim/SimulationOptions.h"

/// The account SDK a desktop player walks through: a local account kept in the
/// store, and the login and compliance outcomes chosen on the command line.
class DesktopAccountSdk final : public AccountSdk {
public:
    static constexpr const char* sAccountKey = "Platform.LocalAccountId";

    DesktopAccountSdk(const SimulationOptions& options, std::shared_ptr<KeyValueStore> store);

    void Initialize(const AccountOptions& options, const std::vector<ComplianceOptions>& modules) override;
    int AddInitCallback(AccountInitCallback callback) override;
    void RemoveInitCallback(int token) override;
    std::vector<std::string> moduleNames() const override;

    Task<std::optional<Account>> CurrentAccount() override;
    Task<std::optional<Account>> Login(const std::vector<std::string>& scopes) override;
    void Logout() override;

    void RegisterComplianceCallback(ComplianceCallback callback) override;
    void StartupCheck(const std::string& userId) override;

private:
    AnswerTiming Timing() const;
    std::optional<Account> StoredAccount() const;
    void RaiseInit(bool success, int code, const std::string& message);
    void RaiseCompliance(int code);

    SimulationOptions mOptions;
    bool mAfterEntrySent = false;  // the code that follows a pass comes once per run
    std::shared_ptr<KeyValueStore> mStore;
    std::vector<std::pair<int, AccountInitCallback>> mInitCallbacks;
    std::vector<ComplianceCallback> mComplianceCallbacks;
    int mNextToken = 1;
    AnswerDelivery mDelivery;  // last: goes first, dropping answers that would reach a dead object
};
