#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Task.h"
#include "game/startup/ZelvoAccountGateway.h"

class ZelvoStartupDialog;

/// Stands between the healthy-gaming notice and the first scene: nobody enters
/// without a platform account and a compliance pass (code 500) for it. Other
/// outcomes show the start-up dialog with retry and quit (quit alone for a
/// restricted account). It keeps listening for the whole run; a result other than
/// 500 after entry stops time and quits. Lives on its own persistent object.
class ZelvoStartupGate : public Component {
public:
    enum class Phase { Login = 0, Compliance = 1 };

    static constexpr double sComplianceTimeoutSeconds = 30.0;  // real time

    /// Stores `onPlayable` (called once, on the main thread, at the first pass) and starts logging in.
    void Begin(std::function<void()> onPlayable);
    void RetryLogin();
    void RetryCompliance();
    /// The compliance callback; call on the main thread.
    void OnCompliance(int code, const std::string& detail);
    /// Throws InvalidOperation when the dialog's template or one of its nodes is missing.
    void ShowError(const std::string& title, const std::string& message);
    void HideError();
    /// The dialog's retry button.
    void Retry();

    // Read-only views for the application and tests.
    Phase phase() const { return mPhase; }
    bool busy() const { return mBusy; }
    bool entered() const { return mEntered; }
    bool restricted() const { return mRestricted; }
    int attempt() const { return mAttempt; }
    int complianceCode() const { return mComplianceCode; }
    const std::optional<std::string>& accountId() const { return mAccountId; }
    ZelvoStartupDialog* errorDialog() const;
    ZelvoAccountGateway& accounts() { return *mAccounts; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine LoginAttempt();
    Routine ComplianceAttempt();
    void Register();
    /// Shows the dialog from inside the compliance result; a broken template is logged, not thrown.
    void ShowErrorLogged(const std::string& title, const std::string& message);
    bool IsGone() const;

    std::unique_ptr<ZelvoAccountGateway> mAccounts = std::make_unique<ZelvoAccountGateway>();
    std::function<void()> mEnterGame;
    std::optional<TaskSource<int>> mPendingCompliance;  // the waiting attempt's result slot
    Ref<ZelvoStartupDialog> mErrorDialog;
    std::optional<std::string> mAccountId;
    bool mBusy = false;
    bool mEntered = false;
    bool mRegistered = false;
    bool mRestricted = false;
    int mAttempt = 0;
    int mComplianceCode = 0;
    Phase mPhase = Phase::Login;
    std::thread::id mMainThread;
};
