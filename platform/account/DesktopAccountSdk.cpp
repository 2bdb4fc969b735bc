/*
 * Plays the account platform on a desktop by turning the simulation options into timed answers.
 * Initialisation, account and compliance requests read their outcome from the options and hand a
 * closure to the delivery object, which later completes a task or walks a callback list. What
 * outlives a run is the local account id in the key-value store: a successful login writes it,
 * later sessions read it back and logging out deletes it. Callbacks must be registered before an
 * answer falls due, since the list is read at that moment and nothing is replayed to latecomers.
 */
#include "platform/account/DesktopAccountSdk.h"

#include <random>

#include "engine/core/Log.h"

namespace {
// Each draw keeps one of 16 digits, so the 24 asked for by Login carry up to 96 bits and a clash
// between ids is very unlikely.
std::string RandomHex(size_t digits) {
    static constexpr char sHex[] = "0123456789abcdef";
    std::random_device device;
    std::string out;
    for (size_t i = 0; i < digits; ++i)
        out += sHex[device() % 16];
    return out;
}

Account LocalAccount(const std::string& openId) {
    Account account;
    account.openId = openId;
    account.accessToken = "local";
    account.name = "Local Player";
    return account;
}
}  // namespace

DesktopAccountSdk::DesktopAccountSdk(const SimulationOptions& options, std::shared_ptr<KeyValueStore> store)
    : mOptions(options), mStore(std::move(store)) {}

AnswerTiming DesktopAccountSdk::Timing() const {
    // Headless runs skip the simulated delay and answer on the next frame.
    return mOptions.headless ? AnswerTiming::NextFrame()
                             : AnswerTiming::AfterRealSeconds(mOptions.AnswerDelaySeconds());
}

void DesktopAccountSdk::Initialize(const AccountOptions& options,
                                   const std::vector<ComplianceOptions>& modules) {
    // The credentials are checked for presence only: their values never leave this call.
    const bool credentials = !options.clientId.empty() && !options.clientToken.empty();
    Log::Info("[DesktopAccount] initialise: {} module option(s), credentials {}", modules.size(),
              credentials ? "present" : "missing");
    // Returning without a delivery is the simulation: neither init callback is called, so the
    // caller has to rely on its own time limit.
    if (mOptions.login == LoginChoice::Timeout) {
        Log::Info("[DesktopAccount] simulating an SDK that never finishes initialising");
        return;
    }
    // The chosen failure wins over the credentials: InitFail reports 1001 even when both are
    // present.
    const bool configurationError = mOptions.login == LoginChoice::InitFail;
    mDelivery.Deliver(Timing(), [this, credentials, configurationError] {
        if (configurationError)
            RaiseInit(false, 1001, "configuration error (desktop simulation)");
        else if (credentials)
            RaiseInit(true, 0, {});
        else
            RaiseInit(false, 1001, "client id or client token not configured");
    });
}

void DesktopAccountSdk::RaiseInit(bool success, int code, const std::string& message) {
    // A copy: a callback may remove itself while we walk the list.
    const auto callbacks = mInitCallbacks;
    for (const auto& [token, callback] : callbacks) {
        if (success && callback.onSuccess) callback.onSuccess();
        if (!success && callback.onFail) callback.onFail(code, message);
    }
}

int DesktopAccountSdk::AddInitCallback(AccountInitCallback callback) {
    // Tokens count up from 1 and are not reused, so an old token can't remove a later
    // registration.
    mInitCallbacks.emplace_back(mNextToken, std::move(callback));
    return mNextToken++;
}

void DesktopAccountSdk::RemoveInitCallback(int token) {
    std::erase_if(mInitCallbacks, [token](const auto& entry) { return entry.first == token; });
}

std::vector<std::string> DesktopAccountSdk::moduleNames() const {
    return {"Platform.Account.Core.Desktop", "Platform.Account.Login.Desktop",
            "Platform.Account.Compliance.Desktop"};
}

std::optional<Account> DesktopAccountSdk::StoredAccount() const {
    const std::string id = mStore->GetString(sAccountKey);
    if (id.empty()) return std::nullopt;
    return LocalAccount(id);
}

Task<std::optional<Account>> DesktopAccountSdk::CurrentAccount() {
    TaskSource<std::optional<Account>> source;
    // Only the ok choice remembers the player; the others must reach the login to show its outcome.
    std::optional<Account> account = mOptions.login == LoginChoice::Ok ? StoredAccount() : std::nullopt;
    // The account was read during the call and not at delivery, so a Logout in between doesn't
    // change this answer.
    mDelivery.Deliver(Timing(), [source, account]() mutable { source.TrySetResult(account); });
    return source.task();
}

Task<std::optional<Account>> DesktopAccountSdk::Login(const std::vector<std::string>& scopes) {
    TaskSource<std::optional<Account>> source;
    Log::Info("[DesktopAccount] login asked with {} scope(s)", scopes.size());
    const LoginChoice choice = mOptions.login;
    mDelivery.Deliver(Timing(), [this, source, choice]() mutable {
        switch (choice) {
        case LoginChoice::Ok: {
            // Looked up at delivery, so a second login asked before the first was answered finds
            // the id the first one stored.
            std::optional<Account> account = StoredAccount();
            if (!account) {
                account = LocalAccount("local_" + RandomHex(24));
                mStore->SetString(sAccountKey, account->openId);
                mStore->Save();
            }
            source.TrySetResult(account);
            break;
        }
        case LoginChoice::Cancel:
            source.TrySetCancelled();
            break;
        // This ends as a success: the caller gets an account whose empty openId it has to reject
        // itself.
        case LoginChoice::NoOpenId: {
            Account account = LocalAccount("");
            source.TrySetResult(account);
            break;
        }
        // Timeout and InitFail matter here only if a login is asked although initialisation did
        // not succeed; it then fails instead of hanging.
        case LoginChoice::Error:
        case LoginChoice::Timeout:
        case LoginChoice::InitFail:
            source.TrySetError("login failed (desktop simulation)");
            break;
        }
    });
    return source.task();
}

void DesktopAccountSdk::Logout() {
    Log::Info("[DesktopAccount] logged out; the next login makes a new local account");
    mStore->DeleteKey(sAccountKey);
    mStore->Save();
}

void DesktopAccountSdk::RegisterComplianceCallback(ComplianceCallback callback) {
    if (callback) mComplianceCallbacks.push_back(std::move(callback));
}

void DesktopAccountSdk::StartupCheck(const std::string& userId) {
    if (!mOptions.complianceCode) {
        Log::Info("[DesktopAccount] compliance check for {} will never answer", userId);
        return;
    }
    const int code = *mOptions.complianceCode;
    const AnswerTiming timing =
        mOptions.complianceLate ? AnswerTiming::AfterRealSeconds(SimulationOptions::sLateComplianceSeconds)
                                : Timing();
    if (mOptions.complianceLate)
        Log::Info("[DesktopAccount] compliance check for {} answers only after {} s", userId,
                  SimulationOptions::sLateComplianceSeconds);
    mDelivery.Deliver(timing, [this, code] { RaiseCompliance(code); });
    // The flag is set when the second code is scheduled, not when it arrives, so repeated checks
    // each get their first code but share one follow-up.
    if (mOptions.complianceAfterEntry && !mAfterEntrySent) {
        mAfterEntrySent = true;
        const int later = *mOptions.complianceAfterEntry;
        mDelivery.Deliver(AnswerTiming::AfterRealSeconds(SimulationOptions::sAfterEntrySeconds),
                          [this, later] { RaiseCompliance(later); });
    }
}

void DesktopAccountSdk::RaiseCompliance(int code) {
    // A copy, so that a callback may register another during the walk; the new one first hears the
    // next result.
    const auto callbacks = mComplianceCallbacks;
    for (const auto& callback : callbacks)
        callback(code, "desktop simulation");
}
