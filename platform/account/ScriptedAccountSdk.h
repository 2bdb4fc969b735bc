/*
 * Lets a test decide how the account platform behaves and then read back what it was asked. Each
 * scripted operation has a queue and a default; Next takes from the first and falls back on the
 * second, and the answer's timing decides when the delivery object runs it. Script an answer
 * before the call that should use it, since the choice is made during that call. With nothing
 * scripted the whole walk succeeds: initialisation passes, no stored account is found, login
 * returns an open id and the compliance check reports 500.
 */
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/account/AccountSdk.h"
#include "platform/common/AnswerDelivery.h"

/// The account SDK for tests: records every call and answers each as scripted.
/// Answers queued with Script* are used one per call, in order; once a queue is
/// empty the operation's default answer (set with Default*) is used.
class ScriptedAccountSdk final : public AccountSdk {
public:
    // The kind picks which fields count: code and message serve Fail, message alone serves Throw,
    // and Success uses neither.
    struct InitAnswer {
        enum class Kind { Success, Fail, Throw } kind = Kind::Success;
        int code = 0;
        std::string message;
        AnswerTiming timing = AnswerTiming::NextFrame();

        static InitAnswer Success(AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::Success, 0, {}, t};
        }
        static InitAnswer Fail(int code, std::string message, AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::Fail, code, std::move(message), t};
        }
        // The timing goes unused, because the exception leaves Initialize before anything is
        // delivered.
        static InitAnswer Throw(std::string message) { return {Kind::Throw, 0, std::move(message), {}}; }
        // A success that is held back: nothing arrives until ReleaseHeld, which then turns it into
        // a late success.
        static InitAnswer Silent() { return {Kind::Success, 0, {}, AnswerTiming::Never()}; }
    };

    /// For CurrentAccount and Login.
    struct AccountAnswer {
        // Account and NoAccount both complete the task, the second with nullopt; Fail ends it with
        // the error text and Cancel as cancelled.
        enum class Kind { Account, NoAccount, Fail, Cancel } kind = Kind::NoAccount;
        Account account;
        std::string error;
        AnswerTiming timing = AnswerTiming::NextFrame();

        static AccountAnswer With(Account a, AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::Account, std::move(a), {}, t};
        }
        // Fills in openId alone; an empty string makes a completed login whose account is not
        // valid.
        static AccountAnswer WithOpenId(std::string openId, AnswerTiming t = AnswerTiming::NextFrame()) {
            Account a;
            a.openId = std::move(openId);
            return With(std::move(a), t);
        }
        static AccountAnswer None(AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::NoAccount, {}, {}, t};
        }
        static AccountAnswer Fail(std::string error, AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::Fail, {}, std::move(error), t};
        }
        static AccountAnswer Cancel(AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::Cancel, {}, {}, t};
        }
    };

    /// For StartupCheck. No code: the check never answers.
    struct ComplianceAnswer {
        std::optional<int> code = 500;
        std::string detail;
        AnswerTiming timing = AnswerTiming::NextFrame();

        static ComplianceAnswer Code(int c, AnswerTiming t = AnswerTiming::NextFrame()) { return {c, {}, t}; }
        // Without a code nothing is handed to the delivery, so unlike InitAnswer::Silent there is
        // nothing for ReleaseHeld to let go.
        static ComplianceAnswer Silent() { return {std::nullopt, {}, {}}; }
    };

    void ScriptInit(InitAnswer a) { mInit.push_back(std::move(a)); }
    void ScriptCurrentAccount(AccountAnswer a) { mCurrent.push_back(std::move(a)); }
    void ScriptLogin(AccountAnswer a) { mLogin.push_back(std::move(a)); }
    void ScriptCompliance(ComplianceAnswer a) { mCompliance.push_back(std::move(a)); }
    // Defaults aren't used up: a new one replaces the old and stays in force until it is replaced
    // in turn.
    void DefaultInit(InitAnswer a) { mInitDefault = std::move(a); }
    void DefaultCurrentAccount(AccountAnswer a) { mCurrentDefault = std::move(a); }
    void DefaultLogin(AccountAnswer a) { mLoginDefault = std::move(a); }
    void DefaultCompliance(ComplianceAnswer a) { mComplianceDefault = std::move(a); }

    /// A compliance result nobody asked for (the platform changing its mind after entry).
    void SendCompliance(int code, std::string detail = {}, AnswerTiming timing = AnswerTiming::Inline());

    /// Every call so far, as "Initialize", "AddInitCallback", "CurrentAccount", "Login public_profile",
    /// "Logout", "RegisterComplianceCallback", "StartupCheck <userId>", "RemoveInitCallback".
    const std::vector<std::string>& calls() const { return mCalls; }
    size_t CallCount(std::string_view prefix) const;
    // Empty until Initialize is called, and set even when the scripted answer makes it throw; a
    // second call overwrites it.
    const std::optional<AccountOptions>& lastOptions() const { return mLastOptions; }
    const std::vector<ComplianceOptions>& lastModules() const { return mLastModules; }
    size_t initCallbackCount() const { return mInitCallbacks.size(); }
    /// Answers held back with AnswerTiming::Never, released now (late answers).
    size_t ReleaseHeld() { return mDelivery.ReleaseHeld(); }
    void JoinThreads() { mDelivery.JoinThreads(); }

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
    // The front is moved out before pop_front destroys it; the fallback is copied and stays
    // usable. With x and y queued, four calls give x, y, fallback, fallback.
    template <class A> static A Next(std::deque<A>& queue, const A& fallback) {
        if (queue.empty()) return fallback;
        A a = std::move(queue.front());
        queue.pop_front();
        return a;
    }
    Task<std::optional<Account>> Answer(const AccountAnswer& answer);
    void RaiseCompliance(int code, const std::string& detail);

    std::vector<std::string> mCalls;
    std::optional<AccountOptions> mLastOptions;
    std::vector<ComplianceOptions> mLastModules;
    std::deque<InitAnswer> mInit;
    std::deque<AccountAnswer> mCurrent, mLogin;
    std::deque<ComplianceAnswer> mCompliance;
    InitAnswer mInitDefault = InitAnswer::Success();
    AccountAnswer mCurrentDefault = AccountAnswer::None();
    AccountAnswer mLoginDefault = AccountAnswer::WithOpenId("scripted-open-id");
    ComplianceAnswer mComplianceDefault = ComplianceAnswer::Code(500);

    mutable std::mutex mMutex;  // the lists below are read from answering threads
    std::vector<std::pair<int, AccountInitCallback>> mInitCallbacks;
    std::vector<ComplianceCallback> mComplianceCallbacks;
    int mNextToken = 1;
    // Members are destroyed in reverse order, so this one goes while the mutex and callback lists,
    // which pending answers reach through their captured pointer, still exist. A member declared
    // below it would already be gone.
    AnswerDelivery mDelivery;  // last: goes first
};
