/*
 * Runs start-up as two routines, login and then compliance, with mBusy letting one run at a time
 * and mPhase telling Retry which one to repeat. LoginAttempt stores the account id and hands over
 * to ComplianceAttempt, which opens a result slot, starts the check and waits for the slot or a
 * timeout. The platform's callback reaches OnCompliance on the main thread, which shows a message
 * for codes other than 500 and then fills the slot. When the waiting attempt sees 500, it runs the
 * stored action once.
 */
#include "game/startup/ZelvoStartupGate.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Tasks.h"
#include "game/app/shell/QZApplication.h"
#include "game/startup/ZelvoStartupDialog.h"
#include "platform/common/Platform.h"

namespace {
/// Runs its action when the attempt ends in any way: finished, thrown, or stopped.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> action) : mAction(std::move(action)) {}
    // A routine's locals are destroyed with its frame, so this also covers one that is stopped at
    // a co_await.
    ~ScopeExit() {
        if (mAction) mAction();
    }
    // A copy would run the action a second time.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> mAction;
};

void QuitGame() {
    if (QZApplication* app = QZApplication::Current())
        app->QuitApp();
    else
        World::Current().RequestQuit();  // no shell (a bare test world): end the run all the same
}

const char* PhaseName(ZelvoStartupGate::Phase phase) {
    return phase == ZelvoStartupGate::Phase::Login ? "Login" : "Compliance";
}
}  // namespace

ZelvoStartupDialog* ZelvoStartupGate::errorDialog() const {
    return mErrorDialog.Get();
}

void ZelvoStartupGate::OnCreate() {
    // Register hands this id to the compliance callback, which compares it with the thread it is
    // called on, so OnCreate has to run on the main thread.
    mMainThread = std::this_thread::get_id();
}

bool ZelvoStartupGate::IsGone() const {
    return !IsAlive() || object().IsDestroying();
}

void ZelvoStartupGate::Begin(std::function<void()> onPlayable) {
    // If an attempt is already running, this replaces the stored action and RetryLogin starts
    // nothing new.
    mEnterGame = std::move(onPlayable);
    RetryLogin();
}

void ZelvoStartupGate::RetryLogin() {
    // Nothing in the gate clears mRestricted, so a restricted account gets no further attempts
    // from it.
    if (mBusy || mRestricted) return;
    HideError();
    mPhase = Phase::Login;
    mBusy = true;
    Log::Info("[ZelvoGate] Login attempt started");
    StartRoutine(LoginAttempt());
}

Routine ZelvoStartupGate::LoginAttempt() {
    const Ref<ZelvoStartupGate> self(this);
    // The compliance attempt owns `busy` once it has taken over the phase.
    const ScopeExit done([self] {
        ZelvoStartupGate* gate = self.Get();
        if (gate && !gate->IsGone() && gate->mPhase == Phase::Login) gate->mBusy = false;
    });
    ZelvoAccountGateway::LoginResult result;
    co_await mAccounts->LoginAsync(result);
    // `self` is tested first because the gate may have been destroyed during the wait, and
    // IsGone() is a call on `this`.
    if (!self || IsGone()) co_return;
    switch (result.outcome) {
    case ZelvoAccountGateway::LoginResult::Outcome::Account:
        mAccountId = result.account->openId;
        // Released before the call, since RetryCompliance returns at once while busy. Once it has
        // moved the phase to Compliance, the guard above leaves the new attempt's mBusy alone.
        mBusy = false;
        RetryCompliance();
        break;
    case ZelvoAccountGateway::LoginResult::Outcome::Cancelled:
        ShowError("登录未完成", "你已取消 Zelvo 登录。请重新登录后进入游戏。");
        break;
    case ZelvoAccountGateway::LoginResult::Outcome::Failed:
        Log::Warning("[ZelvoGate] Login failed: {}", result.error);
        ShowError("登录失败", "暂时无法登录 Zelvo，请检查网络后重试。");
        break;
    }
}

void ZelvoStartupGate::RetryCompliance() {
    // Codes 1000 and 1001 clear the account id, so no check can start again before a new login.
    if (mBusy || mRestricted || !mAccountId || mAccountId->empty()) return;
    HideError();
    mBusy = true;
    // Marks the newest attempt. If attempt 2 has begun when attempt 1's guard runs, the guard sees
    // 1 against 2 and leaves the slot and mBusy as they are.
    ++mAttempt;
    mComplianceCode = 0;
    mPhase = Phase::Compliance;
    StartRoutine(ComplianceAttempt());
}

Routine ZelvoStartupGate::ComplianceAttempt() {
    const Ref<ZelvoStartupGate> self(this);
    const int attempt = mAttempt;
    // A finished attempt never clears the state of a newer one.
    const ScopeExit done([self, attempt] {
        ZelvoStartupGate* gate = self.Get();
        if (!gate || gate->IsGone() || gate->mAttempt != attempt) return;
        gate->mPendingCompliance.reset();
        gate->mBusy = false;
    });
    std::string failure;
    bool failed = false;
    try {
        // Opened before StartupCheck, so a result delivered from inside that call still finds a
        // slot.
        mPendingCompliance.emplace();
        const Task<int> slot = mPendingCompliance->task();
        // Registered once per gate and before the check starts. The flag is set after Register
        // returns, so a throw there leaves it false and the next attempt registers again.
        if (!mRegistered) {
            Register();
            mRegistered = true;
        }
        Log::Info("[ZelvoGate] Compliance attempt {} started", attempt);
        Platform::Of(world()).account().StartupCheck(*mAccountId);
        const Task<> timeout = Tasks::Delay(sComplianceTimeoutSeconds);
        co_await WaitUntil([&slot, &timeout] { return slot.IsDone() || timeout.IsDone(); });
        if (!self || IsGone() || mAttempt != attempt) co_return;
        // The slot is looked at before the timeout, so a result that arrives together with the
        // timeout still counts.
        if (!slot.IsDone()) {
            ShowError("连接超时", "暂时未能完成实名认证和防沉迷检查，请检查网络后重试。");
            Log::Warning("[ZelvoGate] Compliance timeout, attempt {}", attempt);
        } else if (slot.IsSucceeded() && slot.Result() == 500) {
            world().clock().setTimeScale(1.0f);
            // Set before the action runs, so that any later result other than 500 takes the
            // quitting path in OnCompliance.
            mEntered = true;
            HideError();
            if (mEnterGame) {
                // Moved out and cleared before the call, so the action cannot run twice even if it
                // calls back into the gate. A moved-from std::function need not be empty, hence
                // the explicit null.
                std::function<void()> enter = std::move(mEnterGame);
                mEnterGame = nullptr;
                enter();
            }
        }
        // Any other code: the compliance callback has shown its message already.
    } catch (const std::exception& ex) {
        failed = true;
        // Only the text is kept, as the exception does not outlive its handler.
        failure = ex.what();
    }
    if (failed) {
        // The log needs no gate and is written in any case; the dialog is shown only while the
        // gate still lives.
        Log::Warning("[ZelvoGate] Compliance failed: {}", failure);
        if (self && !IsGone())
            ShowError("认证未完成", "暂时无法完成实名认证和防沉迷检查，请检查网络后重试。");
    }
}

void ZelvoStartupGate::Register() {
    const Ref<ZelvoStartupGate> self(this);
    // Held weakly because the callback can outlast the world; a result from another thread is then
    // dropped.
    const std::weak_ptr<MainThreadQueue> queue = world().mainQueueShared();
    const std::thread::id mainThread = mMainThread;
    // Holds a Ref, never `this`: a result after the gate is gone is dropped.
    Platform::Of(world()).account().RegisterComplianceCallback(
        [self, queue, mainThread](int code, const std::string& detail) {
            // Captures copies, since `detail` is a reference that may be gone by the time the
            // queue runs this.
            auto deliver = [self, code, detail] {
                if (ZelvoStartupGate* gate = self.Get()) gate->OnCompliance(code, detail);
            };
            if (std::this_thread::get_id() == mainThread) {
                deliver();
            } else if (auto q = queue.lock()) {
                q->Post(std::move(deliver));  // the result touches the interface: main thread only
            }
        });
}

void ZelvoStartupGate::OnCompliance(int code, const std::string& detail) {
    if (IsGone()) return;
    mComplianceCode = code;
    Log::Info("[ZelvoGate] Compliance result={} detail={}", code, detail);
    if (code == 500) {
        // A pass that comes after its attempt timed out finds no slot and is dropped.
        if (mPendingCompliance) mPendingCompliance->TrySetResult(500);
        return;
    }
    const char* title = "认证未完成";
    const char* message = "暂时无法完成防沉迷检查，请检查网络后重试。";
    if (code == 1000 || code == 1001) {
        // With the id gone and the phase back at Login, the retry button starts a fresh login
        // instead of repeating the check.
        mAccountId.reset();
        Platform::Of(world()).account().Logout();
        mPhase = Phase::Login;
        title = "请重新登录";
        message = "登录状态已更新，请重新登录 Zelvo 后进入游戏。";
    } else if (code == 1030 || code == 1050 || code == 1100) {
        // Set before the dialog is shown, because ShowError hides the retry button according to
        // it.
        mRestricted = true;
        title = "暂时无法进入游戏";
        message = "当前账号暂时无法游玩，请按照防沉迷提示合理安排游戏时间。";
    } else if (code == 9002) {
        title = "实名认证未完成";
        message = "请完成实名认证后进入游戏。点击重试可重新认证。";
    }
    // The message comes before the slot is filled, as the waiting attempt shows nothing for these
    // codes. With 9002 the dialog appears, the attempt wakes and ends without entering, and its
    // guard clears mBusy. The phase is still Compliance, so a retry runs the check again.
    ShowErrorLogged(title, message);
    if (mPendingCompliance) mPendingCompliance->TrySetResult(code);
    if (mEntered) {
        world().clock().setTimeScale(0.0f);
        QuitGame();
    }
}

void ZelvoStartupGate::ShowErrorLogged(const std::string& title, const std::string& message) {
    // A broken dialog template must not keep the slot unfilled or the game from quitting.
    try {
        ShowError(title, message);
    } catch (const std::exception& ex) {
        Log::Warning("[ZelvoGate] Dialog unavailable: {}", ex.what());
    }
}

void ZelvoStartupGate::ShowError(const std::string& title, const std::string& message) {
    // Built at the first error and reused. If Create throws, the Ref stays empty and the next
    // error builds it again.
    if (!mErrorDialog) {
        const Ref<ZelvoStartupGate> self(this);
        mErrorDialog = ZelvoStartupDialog::Create(
            [self] {
                if (ZelvoStartupGate* gate = self.Get()) gate->Retry();
            },
            QuitGame);
    }
    mErrorDialog->Show(title, message, !mRestricted);
}

void ZelvoStartupGate::HideError() {
    if (ZelvoStartupDialog* dialog = mErrorDialog.Get()) dialog->Hide();
}

void ZelvoStartupGate::Retry() {
    if (mBusy || mRestricted) return;
    Log::Info("[ZelvoGate] Retry tapped: {}, last code={}", PhaseName(mPhase), mComplianceCode);
    if (mPhase == Phase::Compliance)
        RetryCompliance();
    else
        RetryLogin();
}

void ZelvoStartupGate::OnDestroy() {
    // The dialog sits on its own persistent canvas, not below the gate, so it would outlive the
    // gate if not closed here.
    if (ZelvoStartupDialog* dialog = mErrorDialog.Get()) dialog->Close();
    mEnterGame = nullptr;
}
