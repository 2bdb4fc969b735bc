/*
 * Turns the account SDK's callbacks and tasks into one login routine. LoginAsync first awaits
 * InitializeAsync, then takes the cached account if it has an open id, and otherwise starts a
 * login; the outcome goes into a LoginResult. InitializeAsync waits until the SDK's callbacks fill
 * mPendingInitialization or the timeout passes. Success is kept in mInitialized, so later logins
 * skip that step, while a failed attempt is made anew.
 */
#include "game/startup/ZelvoAccountGateway.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/time/Tasks.h"
#include "platform/account/AccountCredentials.h"
#include "platform/common/Platform.h"

namespace {
// The game's credentials at the platform are a setting shipped beside the build, never text in the code.
constexpr const char* sCredentialsPath = "Config/ZelvoAccount";

AccountCredentials LoadCredentials() {
    auto asset = World::Current().Service<Resources>().Load<TextAsset>(sCredentialsPath);
    if (!asset) return {};  // the store has warned; empty credentials make initialisation fail (1001)
    std::string error;
    if (auto credentials = AccountCredentials::Parse(asset->text(), &error)) return std::move(*credentials);
    Log::Warning("[Zelvo] {} unusable: {}", sCredentialsPath, error);
    return {};
}

template <class T> bool Finished(const Task<T>& task) {
    return task.IsDone();
}
}  // namespace

// The registered callbacks capture this, so they must be removed before the object goes.
ZelvoAccountGateway::~ZelvoAccountGateway() {
    RemoveInitCallback();
}

AccountSdk& ZelvoAccountGateway::Sdk() {
    return Platform::Of(World::Current()).account();
}

void ZelvoAccountGateway::RemoveInitCallback() {
    // Zero stands for no registered callback. The token is cleared before the removal, so a
    // repeated call, such as the destructor's after a finished initialisation, returns here.
    if (mInitCallbackToken == 0) return;
    const int token = mInitCallbackToken;
    mInitCallbackToken = 0;
    if (!World::HasCurrent()) return;
    // During teardown the platform may be gone already; never make a new one for this.
    if (Platform* platform = World::Current().FindService<Platform>())
        platform->account().RemoveInitCallback(token);
}

void ZelvoAccountGateway::EnsureMobileImplementations() {
    const std::vector<std::string> names = Sdk().moduleNames();
    Log::Info("[Zelvo] Mobile assemblies: {}", Strings::Join(", ", std::span<const std::string>(names)));
}

void ZelvoAccountGateway::OnInitSuccess() {
    if (mPendingInitialization) mPendingInitialization->TrySetResult(true);
}

void ZelvoAccountGateway::OnInitFail(int code, const std::string& message) {
    // 1001 is the code that empty credentials lead to, so it is recorded as a configuration error,
    // apart from other failures.
    mInitializationConfigurationError = code == 1001;
    mInitializationError = "错误码 " + std::to_string(code) + ": " + message;
    Log::Warning("[Zelvo] SDK initialization failed: {}", mInitializationError);
    if (mPendingInitialization) mPendingInitialization->TrySetResult(false);
}

// initializedOut is left untouched when the setup throws, and errorOut is written only then, so
// the caller passes false and an empty string, as LoginAsync does. Both references must outlive
// the routine.
Routine ZelvoAccountGateway::InitializeAsync(bool& initializedOut, std::string& errorOut) {
    if (mInitialized) {
        initializedOut = true;
        co_return;
    }
    EnsureMobileImplementations();
    mInitializationError.clear();
    mInitializationConfigurationError = false;
    // Made before the callbacks are added, so an answer that arrives during registration finds it
    // and is not dropped.
    mPendingInitialization.emplace();
    Task<bool> slot = mPendingInitialization->task();

    bool threw = false;
    try {
        AccountOptions options;
        AccountCredentials credentials = LoadCredentials();
        options.clientId = std::move(credentials.clientId);
        options.clientToken = std::move(credentials.clientToken);
        options.region = AccountRegion::CN;
        options.preferredLanguage = AccountLanguage::zh_Hans;
        options.enableLog = false;
        options.screenOrientation = 0;
        ComplianceOptions compliance;
        compliance.useAgeRange = false;
        compliance.showSwitchAccount = true;
        AccountSdk& sdk = Sdk();
        sdk.Initialize(options, {compliance});
        mInitCallbackToken = sdk.AddInitCallback(
            {[this] { OnInitSuccess(); },
             [this](int code, const std::string& message) { OnInitFail(code, message); }});
    } catch (const std::exception& ex) {
        threw = true;
        errorOut = ex.what();
    }

    if (!threw) {
        const Task<> timeout = Tasks::Delay(sInitTimeoutSeconds);
        co_await WaitUntil([&slot, &timeout] { return Finished(slot) || Finished(timeout); });
        // A refusal also completes the task, with the result false. This separates it from
        // silence: after a refusal the text stored by OnInitFail is kept, and only a missing
        // answer gets the timeout text.
        const bool answered = slot.IsSucceeded();
        mInitialized = answered && slot.Result();
        if (!answered) mInitializationError = "20 秒超时";
        initializedOut = mInitialized;
    }
    // Reached after an answer, a timeout and a caught exception alike, so the next attempt starts
    // without an old callback or pending result.
    RemoveInitCallback();
    mPendingInitialization.reset();
}

Routine ZelvoAccountGateway::LoginAsync(LoginResult& result) {
    result = LoginResult{};
    bool ready = false;
    std::string thrown;
    co_await InitializeAsync(ready, thrown);
    if (!thrown.empty()) {
        result.error = thrown;
        co_return;
    }
    if (!ready) {
        result.error = mInitializationError.empty() ? "Zelvo 初始化失败（20 秒超时或未取得结果）"
                                                    : "Zelvo 初始化失败（" + mInitializationError + "）";
        co_return;
    }

    std::optional<Account> account;
    // Trouble with the cached account is only logged and does not end the routine, since the login
    // below can still bring an account.
    std::string cachedError;
    try {
        const Task<std::optional<Account>> cached = Sdk().CurrentAccount();
        co_await WaitFor(cached);
        if (cached.IsSucceeded())
            account = cached.Result();
        else
            cachedError = cached.IsCancelled() ? "cancelled" : cached.Error();
    } catch (const std::exception& ex) {
        cachedError = ex.what();
    }
    if (!cachedError.empty()) Log::Warning("[Zelvo] Cached account unavailable: {}", cachedError);

    // An account with an empty open id counts as none and is dropped before the login.
    if (!account || account->openId.empty()) {
        account.reset();
        try {
            const Task<std::optional<Account>> login = Sdk().Login({"public_profile"});
            co_await WaitFor(login);
            // A cancelled login returns its own outcome and leaves the error text unset, unlike a
            // failed one.
            if (login.IsCancelled()) {
                result.outcome = LoginResult::Outcome::Cancelled;
                co_return;
            }
            if (login.IsFailed()) {
                result.error = login.Error();
                co_return;
            }
            account = login.Result();
        } catch (const std::exception& ex) {
            result.error = ex.what();
            co_return;
        }
    }
    // Catches a login that succeeded but brought no account, or one without an open id.
    if (!account || account->openId.empty()) {
        result.error = "Zelvo 未返回有效的玩家账号。";
        co_return;
    }
    result.outcome = LoginResult::Outcome::Account;
    result.account = std::move(account);
}
