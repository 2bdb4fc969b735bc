/*
 * Checks the real-name dialog in its two forms, the gift offer and the anti-addiction notice,
 * against a shell whose verification answers are scripted. A click on verify reaches the shell,
 * which answers at once, stores the callback for later or throws, and the tests then look at gems,
 * the saved reward key, the verification flag and the dialog's lifetime. The flag, gems and
 * current dialog are reached through static calls, so tests that loop reset them or measure
 * differences. A dialog's destruction shows after a frame step.
 */
#include "game/lobby/RealNameDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/data/GameManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/lobby/GiftPanelView.h"
#include "game/startup/AntiAddictionView.h"
#include "platform/device/ScriptedDeviceServices.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

using Result = QZApplication::RealNameVerifiedResult;
using Limit = QZApplication::AntiAddictionLimitType;

// The active shell with verification answered as a test says: at once, later, or by throwing.
class VerifyingShell : public QZApplicationImp {
public:
    void DealRealNameVerified(std::function<void(RealNameVerifiedResult)> callback) override {
        ++requests;
        // Thrown before the callback is used or stored, so the caller gets no answer and has to
        // clean up by itself.
        if (throws) throw std::runtime_error("verification failed to start");
        // Answering here runs the callback inside the caller's own click handler. The other branch
        // keeps a single callback, and a second request would replace it.
        if (answerAtOnce)
            callback(answer);
        else
            pending = std::move(callback);
    }
    // The defaults give an adult success at once, so a test that sets nothing takes the paying
    // path.
    Result answer = Result::SuccForAdult;
    bool answerAtOnce = true;
    bool throws = false;
    int requests = 0;
    std::function<void(Result)> pending;
};

class RealNameDialogTest : public ::testing::Test {
protected:
    // Prepares what the dialog reads: a reward of 100 gems, which later checks rely on, and a
    // player who still needs verification. It runs anew for each test, undoing a flag changed by
    // an earlier one.
    RealNameDialogTest() {
        shell = host.world.CreateObject("Shell")->AddComponent<VerifyingShell>();
        auto config = std::make_shared<MainTemplate>();
        config->constant = std::make_shared<ConstantTemplate>();
        config->constant->authenticationGem = 100;
        GameManager::setConfig(config);
        GameManager::setNeedRealNameVerified(true);
    }

    // Sets the limit type and leaves the rest of the model at its defaults.
    static QZApplication::AntiAddictionResultModel Notice(Limit limit) {
        QZApplication::AntiAddictionResultModel result;
        result.limitType = limit;
        return result;
    }

    GameTestWorld host;
    GameCanvas ui{host.world};
    VerifyingShell* shell = nullptr;
};

// Runs seven answers in both timings, 14 passes. Paying and closing are listed separately because
// an already verified player closes the dialog without earning gems.
TEST_F(RealNameDialogTest, EachVerificationAnswerAtOnceOrLater) {
    const struct {
        Result answer;
        bool paid;
        bool closes;
    } cases[] = {
        {Result::SuccForAdult, true, true},        {Result::SuccForMinorAdult, true, true},
        {Result::AlreadyVerified, false, true},    {Result::FailCommon, false, false},
        {Result::FailNet, false, false},           {Result::FailUserCancle, false, false},
        {Result::FailInvalidCardID, false, false},
    };
    for (bool atOnce : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(int(c.answer)) + (atOnce ? " at once" : " later"));
            // The saved key outlives a pass. Left in place after the first success, it would stop
            // the next one from paying.
            Prefs::DeleteKey(RealNameDialog::sRewardClaimedKey);
            GameManager::setNeedRealNameVerified(true);
            RealNameDialog::Show();
            Ref<RealNameDialog> dialog = RealNameDialog::instance();
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(dialog->giftView());
            // Gems add up across passes, so the payment is measured as a difference.
            const int gems = GameManager::gem();
            shell->answer = c.answer;
            shell->answerAtOnce = atOnce;
            dialog->OnClickVerify();
            if (!atOnce) {
                EXPECT_TRUE(dialog->verifying());
                dialog->OnClickClose();
                host.Frames(1);
                EXPECT_TRUE(dialog) << "no close while a request is out";
                // Empties the stored callback before running it, so no old request remains for the
                // next pass.
                std::exchange(shell->pending, nullptr)(c.answer);
            }
            EXPECT_EQ(GameManager::gem() - gems, c.paid ? 100 : 0);
            EXPECT_EQ(Prefs::GetInt(RealNameDialog::sRewardClaimedKey, 0), c.paid ? 1 : 0);
            EXPECT_EQ(GameManager::needRealNameVerified(), !c.closes);
            host.Frames(1);
            EXPECT_EQ(bool(dialog), !c.closes);
            // A closed dialog ends the pass. After a failure the dialog must still accept a second
            // try, and the answer used for that try closes it, so the next pass starts without
            // one.
            if (!dialog) continue;
            EXPECT_FALSE(dialog->verifying()) << "usable again";
            shell->answerAtOnce = true;
            shell->answer = Result::AlreadyVerified;
            dialog->OnClickVerify();
            host.Frames(1);
            EXPECT_FALSE(dialog);
        }
    }
}

TEST_F(RealNameDialogTest, TheRewardIsPaidOncePerInstallation) {
    RealNameDialog::Show();
    RealNameDialog::instance()->OnClickVerify();
    host.Frames(1);
    // Read after the first payment, so a second payment would show as a change. The verification
    // flag is already cleared here, yet Show must still open a dialog.
    const int gems = GameManager::gem();
    RealNameDialog::Show();
    RealNameDialog::instance()->OnClickVerify();
    host.Frames(1);
    EXPECT_EQ(GameManager::gem(), gems);
    EXPECT_FALSE(RealNameDialog::instance());
}

TEST_F(RealNameDialogTest, AThrowingRequestUndoesBusyAndPassesTheErrorOn) {
    RealNameDialog::Show();
    RealNameDialog* dialog = RealNameDialog::instance();
    shell->throws = true;
    // No answer will follow a throw, so the click handler itself has to clear the busy state, both
    // on the dialog and on its view, before the error leaves it.
    EXPECT_THROW(dialog->OnClickVerify(), std::runtime_error);
    EXPECT_FALSE(dialog->verifying());
    EXPECT_FALSE(dialog->giftView()->busy);
}

TEST_F(RealNameDialogTest, TheNoticeShowsEachLimitsBody) {
    const struct {
        Limit limit;
        const char* body;  // null: no notice
    } cases[] = {
        {Limit::None, nullptr},           {Limit::PreReminder, nullptr},
        {Limit::TimeUsed, "@22011"},      {Limit::InLimitDuration, "@22009"},
        {Limit::GuestRecreate, "@22012"}, {Limit::GuestExperenceTimeUsed, "@22013"},
    };
    // The flag changes both text and buttons. For a used-up time limit, an unverified player sees
    // the text of @22011 followed by @22014 with the confirm button, while a verified one sees
    // @22011 alone with the quit button.
    for (bool needVerify : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(int(c.limit)) + (needVerify ? " unverified" : " verified"));
            GameManager::setNeedRealNameVerified(needVerify);
            RealNameDialog::AntiAddictionNotified(Notice(c.limit));
            RealNameDialog* dialog = RealNameDialog::instance();
            // Relies on no dialog being left from an earlier pass, which the destruction at the
            // end of the loop ensures.
            if (!c.body) {
                EXPECT_FALSE(dialog);
                continue;
            }
            ASSERT_TRUE(dialog);
            AntiAddictionView* notice = dialog->antiAddictionView();
            ASSERT_TRUE(notice);
            EXPECT_EQ(notice->title()->text(), GameManager::GetText("@22006"));
            EXPECT_EQ(notice->message()->text(),
                      GameManager::GetText(c.body) + (needVerify ? GameManager::GetText("@22014") : ""));
            EXPECT_EQ(notice->confirm()->object().activeSelf(), needVerify);
            EXPECT_EQ(notice->quit()->object().activeSelf(), !needVerify);
            host.world.Destroy(&dialog->object());
            host.Frames(1);
            EXPECT_FALSE(RealNameDialog::instance());
        }
    }
}

TEST_F(RealNameDialogTest, ALimitReplacesTheGiftAndTheNoticeOutlivesASceneLoad) {
    RealNameDialog::Show();
    Ref<RealNameDialog> gift = RealNameDialog::instance();
    RealNameDialog::AntiAddictionNotified(Notice(Limit::TimeUsed));
    Ref<RealNameDialog> notice = RealNameDialog::instance();
    ASSERT_TRUE(notice);
    // Both dialogs can exist until the frame ends, but the notice is already the current one. When
    // the gift goes, it must not clear an instance that is no longer itself.
    EXPECT_NE(notice.Get(), gift.Get());
    host.Frames(1);
    EXPECT_FALSE(gift);
    EXPECT_EQ(RealNameDialog::instance(), notice.Get()) << "the gift's late destruction leaves the notice";
    EXPECT_EQ(notice->object().name(), "AntiAddictionPanelHost");

    RealNameDialog::Show();
    EXPECT_EQ(RealNameDialog::instance(), notice.Get()) << "Show leaves an open notice as it is";

    EXPECT_FALSE(notice->antiAddictionView()->quit()->object().activeSelf())
        << "no quit button while verification is needed";
    // Calls the handler directly, since the button is hidden in this state. The quit request must
    // still reach the device once.
    notice->OnClickQuitApp();
    EXPECT_EQ(host.device->quitCount(), 1);
}

TEST_F(RealNameDialogTest, TheLegacyLayoutShowsTheGemsAndSwitchesItsNodesByState) {
    SceneObject* root = host.world.CreateObject("RealName");  // a root: it is kept across loads
    root->UseTransform<RectTransform>();
    std::map<std::string, SceneObject*> nodes;
    for (const char* name : {"title", "close", "tips", "rewardNode", "gemCount", "verify", "quitApp"}) {
        SceneObject* node = host.world.CreateObject(name, &root->transform());
        node->UseTransform<RectTransform>();
        node->AddComponent<Text>();
        nodes[name] = node;
    }
    // Added once the named nodes exist, because the gem count is expected straight away, without a
    // frame step.
    RealNameDialog* dialog = root->AddComponent<RealNameDialog>();
    EXPECT_EQ(nodes["gemCount"]->GetComponent<Text>()->text(), "100");
    // The loop above gives this node a text but no button, so the dialog has to supply one.
    ASSERT_TRUE(nodes["verify"]->GetComponent<CustomButton>());

    const struct {
        const char* state;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"gift", {"close", "rewardNode", "verify"}, {"tips", "quitApp"}},
        {"notice", {"tips", "verify"}, {"close", "rewardNode", "quitApp"}},
    };
    // The same dialog goes from gift to notice, so the close and reward nodes, shown in the first
    // case, must be hidden again in the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        if (std::string(c.state) == "gift")
            dialog->Reinitialize();
        else
            dialog->Reinitialize(Notice(Limit::TimeUsed));
        for (const char* name : c.shown)
            EXPECT_TRUE(nodes[name]->activeSelf()) << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(nodes[name]->activeSelf()) << name;
    }
    // Read after the loop, so it is the title of the notice, the last state applied.
    EXPECT_EQ(nodes["title"]->GetComponent<Text>()->text(), GameManager::GetText("@22006"));
}

}  // namespace
