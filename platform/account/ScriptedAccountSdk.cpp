/*
 * Records the requests it gets, takes the next scripted answer and delivers it with that answer's
 * timing. The answer is picked during the call and captured by value, so scripting more afterwards
 * changes only later calls. Answers may run on other threads, so the callback lists are copied
 * under the mutex and called after it is released.
 */
#include "platform/account/ScriptedAccountSdk.h"

#include <stdexcept>

size_t ScriptedAccountSdk::CallCount(std::string_view prefix) const {
    size_t n = 0;
    // rfind with position 0 tests only the start: "Login" counts "Login public_profile" but not
    // "Logout", and an empty prefix counts every recorded call.
    for (const auto& c : mCalls)
        n += c.rfind(prefix, 0) == 0;
    return n;
}

void ScriptedAccountSdk::Initialize(const AccountOptions& options,
                                    const std::vector<ComplianceOptions>& modules) {
    mCalls.push_back("Initialize");
    mLastOptions = options;
    mLastModules = modules;
    const InitAnswer answer = Next(mInit, mInitDefault);
    // The throw comes after the call and its options are recorded and the answer is used up, so
    // the next Initialize gets the next one.
    if (answer.kind == InitAnswer::Kind::Throw) throw std::runtime_error(answer.message);
    mDelivery.Deliver(answer.timing, [this, answer] {
        std::vector<std::pair<int, AccountInitCallback>> callbacks;
        {
            // The lock covers only the copy: a callback that removes itself locks the same mutex,
            // which would deadlock if it were still held.
            std::lock_guard lock(mMutex);
            callbacks = mInitCallbacks;
        }
        for (const auto& [token, callback] : callbacks) {
            if (answer.kind == InitAnswer::Kind::Success && callback.onSuccess) callback.onSuccess();
            if (answer.kind == InitAnswer::Kind::Fail && callback.onFail)
                callback.onFail(answer.code, answer.message);
        }
    });
}

int ScriptedAccountSdk::AddInitCallback(AccountInitCallback callback) {
    mCalls.push_back("AddInitCallback");
    std::lock_guard lock(mMutex);
    mInitCallbacks.emplace_back(mNextToken, std::move(callback));
    return mNextToken++;
}

void ScriptedAccountSdk::RemoveInitCallback(int token) {
    mCalls.push_back("RemoveInitCallback");
    std::lock_guard lock(mMutex);
    std::erase_if(mInitCallbacks, [token](const auto& entry) { return entry.first == token; });
}

std::vector<std::string> ScriptedAccountSdk::moduleNames() const {
    return {"Scripted.Core", "Scripted.Login", "Scripted.Compliance"};
}

// The source and the returned task share one outcome; with a timing of Never the task stays
// pending until ReleaseHeld.
Task<std::optional<Account>> ScriptedAccountSdk::Answer(const AccountAnswer& answer) {
    TaskSource<std::optional<Account>> source;
    mDelivery.Deliver(answer.timing, [source, answer]() mutable {
        switch (answer.kind) {
        case AccountAnswer::Kind::Account:
            source.TrySetResult(answer.account);
            break;
        case AccountAnswer::Kind::NoAccount:
            source.TrySetResult(std::nullopt);
            break;
        case AccountAnswer::Kind::Fail:
            source.TrySetError(answer.error);
            break;
        case AccountAnswer::Kind::Cancel:
            source.TrySetCancelled();
            break;
        }
    });
    return source.task();
}

Task<std::optional<Account>> ScriptedAccountSdk::CurrentAccount() {
    mCalls.push_back("CurrentAccount");
    return Answer(Next(mCurrent, mCurrentDefault));
}

Task<std::optional<Account>> ScriptedAccountSdk::Login(const std::vector<std::string>& scopes) {
    // Scopes are joined by spaces in the order given, so scopes a and b are recorded as "Login a
    // b".
    std::string call = "Login";
    for (const auto& s : scopes)
        call += " " + s;
    mCalls.push_back(call);
    return Answer(Next(mLogin, mLoginDefault));
}

void ScriptedAccountSdk::Logout() {
    mCalls.push_back("Logout");
}

void ScriptedAccountSdk::RegisterComplianceCallback(ComplianceCallback callback) {
    mCalls.push_back("RegisterComplianceCallback");
    std::lock_guard lock(mMutex);
    // A null callback is recorded as a call but not kept, as calling an empty std::function would
    // throw.
    if (callback) mComplianceCallbacks.push_back(std::move(callback));
}

void ScriptedAccountSdk::RaiseCompliance(int code, const std::string& detail) {
    std::vector<ComplianceCallback> callbacks;
    {
        std::lock_guard lock(mMutex);
        callbacks = mComplianceCallbacks;
    }
    for (const auto& callback : callbacks)
        callback(code, detail);
}

void ScriptedAccountSdk::StartupCheck(const std::string& userId) {
    mCalls.push_back("StartupCheck " + userId);
    const ComplianceAnswer answer = Next(mCompliance, mComplianceDefault);
    // The scripted answer is used up even when it has no code.
    if (!answer.code) return;
    SendCompliance(*answer.code, answer.detail, answer.timing);
}

void ScriptedAccountSdk::SendCompliance(int code, std::string detail, AnswerTiming timing) {
    mDelivery.Deliver(timing, [this, code, detail = std::move(detail)] { RaiseCompliance(code, detail); });
}
