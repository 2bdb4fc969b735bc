/*
 * Runs the identity dialog from opening to payout, with sInstance holding the one that is open.
 * Show and AntiAddictionNotified are the ways in: they create a host or reuse the open dialog.
 * OnCreate then picks the face from the view it finds under the host, falling back to a legacy
 * layout of named nodes that can show either state. Verification goes out through QZApplication
 * and comes back in OnVerified, which pays the gift and closes. mVerifying blocks a second request
 * and closing by button in the meantime.
 */
#include "game/lobby/RealNameDialog.h"

#include <memory>
#include <string>

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/lobby/GiftPanelView.h"
#include "game/startup/AntiAddictionView.h"

using LimitType = QZApplication::AntiAddictionLimitType;
using VerifiedResult = QZApplication::RealNameVerifiedResult;

// The flag exists for its initializer, which registers the reset during static initialization;
// sInstance is static, so the callback needs no capture.
const bool RealNameDialog::sResetRegistered = HostStatics::Add([] { sInstance = nullptr; });

namespace {

// Gives 0 while the config or its constant table is absent. The amount shown and the amount paid
// both come from here.
int AuthenticationGem() {
    const auto& config = GameManager::config();
    return config && config->constant ? config->constant->authenticationGem : 0;
}

Transform* RootCanvasTransform() {
    Canvas* root = QZUtils::RootCanvas();
    return root ? &root->transform() : nullptr;
}

}  // namespace

// Calling this twice leaves one dialog. An open gift view is left as it is, and the refresh
// changes only the legacy layout, since Reinitialize returns early for a notice.
void RealNameDialog::Show() {
    RealNameDialog* open = sInstance.Get();
    if (!open) {
        SceneObject* host = GiftPanelView::CreateHost(GiftPanelView::Kind::RealName, RootCanvasTransform());
        host->AddComponent<RealNameDialog>();
        return;
    }
    if (!open->giftView()) open->Reinitialize();
}

// An open notice is reused and gets the new text. An open gift is destroyed first: when TimeUsed
// arrives over it, the gift goes, a notice host is created and the result is rendered there.
void RealNameDialog::AntiAddictionNotified(const QZApplication::AntiAddictionResultModel& result) {
    if (result.limitType == LimitType::None || result.limitType == LimitType::PreReminder) return;
    RealNameDialog* open = sInstance.Get();
    if (open && open->giftView()) {
        open->world().Destroy(&open->object());
        sInstance = nullptr;
        // Cleared so that the next test creates a notice instead of rendering into the dialog just
        // destroyed.
        open = nullptr;
    }
    if (!open) open = AntiAddictionView::CreateHost()->AddComponent<RealNameDialog>();
    open->Reinitialize(result);
}

// The notice view is tested before the gift view, and the legacy layout is used when neither is
// found. Both Reinitialize overloads depend on the references set here.
void RealNameDialog::OnCreate() {
    sInstance = this;
    mAntiAddictionView = GetComponentInChildren<AntiAddictionView>(true);
    mGiftView = GetComponentInChildren<GiftPanelView>(true);
    if (AntiAddictionView* notice = mAntiAddictionView.Get()) {
        notice->Initialize([this] { OnClickVerify(); }, [this] { OnClickQuitApp(); });
    } else if (GiftPanelView* gift = mGiftView.Get()) {
        gift->Initialize(
            GameManager::GetText("@22001"), GameManager::GetText("@22002"), GameManager::GetText("@22003"),
            true, AuthenticationGem(), [this] { OnClickVerify(); }, [this] { OnClickClose(); }, 0.0f,
            eAdsTag::none);
    } else {
        InitializeLegacyLayout();
    }
}

void RealNameDialog::OnDestroy() {
    // A dialog destroyed late (at the end of the frame that replaced it) leaves its successor.
    if (sInstance.Get() == this) sInstance = nullptr;
}

// Returns the legacy layout to its gift state, undoing what the notice overload shows and hides.
void RealNameDialog::Reinitialize() {
    if (mAntiAddictionView) return;
    if (mGiftView) return;
    if (SceneObject* title = LegacyNode("title"))
        if (Text* text = title->GetComponent<Text>()) text->setText(GameManager::GetText("@22001"));
    ShowLegacy("close", true);
    ShowLegacy("rewardNode", true);
    ShowLegacy("verify", true);
    ShowLegacy("tips", false);
    ShowLegacy("quitApp", false);
}

// Builds the body from the limit's text, plus the verification hint when it is needed. For
// TimeUsed with verification needed, that is @22011 followed by @22014, with verify shown and quit
// hidden. A limit type without a case adds no text of its own.
void RealNameDialog::Reinitialize(const QZApplication::AntiAddictionResultModel& result) {
    std::string body;
    switch (result.limitType) {
    case LimitType::TimeUsed:
        body = GameManager::GetText("@22011");
        break;
    case LimitType::InLimitDuration:
        body = GameManager::GetText("@22009");
        break;
    case LimitType::GuestRecreate:
        body = GameManager::GetText("@22012");
        break;
    case LimitType::GuestExperenceTimeUsed:
        body = GameManager::GetText("@22013");
        break;
    default:
        break;
    }
    // Read once, so the hint and the buttons agree: exactly one of verify and quit is offered.
    const bool needVerify = GameManager::needRealNameVerified();
    if (needVerify) body += GameManager::GetText("@22014");
    if (AntiAddictionView* notice = mAntiAddictionView.Get()) {
        notice->Render(GameManager::GetText("@22006"), body, needVerify, !needVerify);
        return;
    }
    if (SceneObject* title = LegacyNode("title"))
        if (Text* text = title->GetComponent<Text>()) text->setText(GameManager::GetText("@22006"));
    // The legacy notice has no close button, which leaves verifying or quitting.
    ShowLegacy("close", false);
    ShowLegacy("rewardNode", false);
    ShowLegacy("tips", true);
    if (SceneObject* tips = LegacyNode("tips"))
        if (Text* text = tips->GetComponent<Text>()) text->setText(body);
    ShowLegacy("verify", needVerify);
    ShowLegacy("quitApp", !needVerify);
}

// The legacy layout shows no busy state; there, mVerifying alone holds back further clicks.
void RealNameDialog::SetBusy(bool busy) {
    if (AntiAddictionView* notice = mAntiAddictionView.Get()) notice->SetBusy(busy);
    if (GiftPanelView* gift = mGiftView.Get()) gift->SetBusy(busy);
}

// Does nothing while a request is outstanding or when there is no shell. The busy state lasts
// until OnVerified runs or the request throws.
void RealNameDialog::OnClickVerify() {
    if (mVerifying) return;
    QZApplication* shell = QZApplication::Current();
    if (!shell) return;
    // Busy before the request: the shell may answer, and close this dialog, inside the call.
    mVerifying = true;
    SetBusy(true);
    // Shared by the callback and the catch block, so one request is settled once: a second answer,
    // or one arriving after a throw, is ignored.
    auto used = std::make_shared<bool>(false);
    // A Ref rather than a bare pointer, because AntiAddictionNotified can destroy the gift dialog
    // while the answer is pending.
    Ref<RealNameDialog> self = this;
    try {
        shell->DealRealNameVerified([self, used](VerifiedResult result) {
            if (*used) return;
            *used = true;
            if (RealNameDialog* dialog = self.Get()) dialog->OnVerified(result);
        });
    } catch (...) {
        *used = true;
        // Checked again, as the dialog may have gone during the call. Without this reset, verify
        // and close would stay blocked after a throw.
        if (RealNameDialog* dialog = self.Get()) {
            dialog->mVerifying = false;
            dialog->SetBusy(false);
        }
        throw;
    }
}

// The busy flag is cleared first because OnClickClose refuses while it is set. A result that
// matches no branch leaves the dialog open for another try.
void RealNameDialog::OnVerified(VerifiedResult result) {
    mVerifying = false;
    SetBusy(false);
    if (result == VerifiedResult::SuccForAdult || result == VerifiedResult::SuccForMinorAdult) {
        // A missing key reads as 0 and pays; a stored 1 skips the payment, but the dialog still
        // closes and the need for verification is still cleared.
        if (Prefs::GetInt(sRewardClaimedKey, 0) != 1) {
            // Stored before paying: a crash in between loses the gift rather than paying twice.
            Prefs::SetInt(sRewardClaimedKey, 1);
            Prefs::Save();
            GameManager::AddGem(AuthenticationGem(), "RealNameVerified");
            Transform* origin = mGiftView ? mGiftView->RewardOrigin() : nullptr;
            // The gems fly from the root canvas when there is no gift view or it has no reward
            // origin.
            GameManager::FlyGemFrom(origin ? origin : RootCanvasTransform());
        }
        GameManager::setNeedRealNameVerified(false);
        OnClickClose();
    } else if (result == VerifiedResult::AlreadyVerified) {
        // No gift is paid here, as this answer reports no new verification.
        GameManager::setNeedRealNameVerified(false);
        OnClickClose();
    }
}

void RealNameDialog::OnClickClose() {
    if (mVerifying) return;
    // Cleared before Destroy, so a Show that follows at once builds a new dialog instead of
    // refreshing the one on its way out.
    if (sInstance.Get() == this) sInstance = nullptr;
    world().Destroy(&object());
}

void RealNameDialog::OnClickQuitApp() {
    if (QZApplication* shell = QZApplication::Current()) shell->QuitApp();
}

SceneObject* RealNameDialog::LegacyNode(const char* name) {
    return mLegacyNodes.Find(object(), name);
}

void RealNameDialog::ShowLegacy(const char* name, bool shown) {
    if (SceneObject* node = LegacyNode(name)) node->SetActive(shown);
}

// Only this layout asks to be kept across scene loads here. Nodes that are not found are skipped,
// so a layout may lack some of the buttons.
void RealNameDialog::InitializeLegacyLayout() {
    world().KeepAcrossLoads(&object());
    if (SceneObject* count = LegacyNode("gemCount"))
        if (Text* text = count->GetComponent<Text>()) text->setText(std::to_string(AuthenticationGem()));
    auto bind = [this](const char* name, void (RealNameDialog::*handler)()) {
        if (SceneObject* node = LegacyNode(name))
            CustomButton::TakeOver(*node, [this, handler] { (this->*handler)(); });
    };
    bind("close", &RealNameDialog::OnClickClose);
    bind("verify", &RealNameDialog::OnClickVerify);
    bind("quitApp", &RealNameDialog::OnClickQuitApp);
    GameManager::ApplyTextKeys(object(), true);
    // The results are dropped; these calls only pass the two names through the node cache.
    LegacyNode("bg");
    LegacyNode("frame");
}
