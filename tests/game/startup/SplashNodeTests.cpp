/*
 * Checks the opening sequence: health notice, logos, patents, tracking request and privacy
 * consent, each switched on or off by remote values, ending in a single callback. The splash is
 * built from the shipped boot scene, so layout and code are tested together. A test sets the
 * remote values on the shell first, then opens the splash, calls Show and moves time forward.
 * TrackingShell stands in for the phone side and counts permission requests.
 */
#include "game/startup/SplashNode.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/startup/PrivacyPolicyView.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// A phone shell that must ask for tracking permission and answers each request at once.
class TrackingShell final : public QZApplicationImp {
public:
    bool needsTracking = false;
    int requests = 0;
    bool NeedRequestAppTrackingTransparencyAuthorization(bool) override { return needsTracking; }
    // The callback runs inside the request, so the splash can finish in the same call, with no
    // frame between. Tests that check completion right after a tap depend on this.
    void RequestAppTrackingTransparencyAuthorization(Callback callback) override {
        ++requests;
        if (callback) callback();
    }
};

// The boot scene's splash alone, without the application object that starts the usual path.
SplashNode* ShippedSplash(World& world) {
    // Cuts the splash root out of the scene's JSON and instantiates it as a template. The result
    // is null when the root is absent or its template does not parse, so callers assert on it
    // first.
    std::ifstream in(GameTestWorld::RepoAssets() / "Scenes/Boot.json");
    const nlohmann::json boot = nlohmann::json::parse(in);
    for (const nlohmann::json& root : boot["roots"]) {
        if (root["name"] != "SplashNode") continue;
        const auto layout = ObjectTemplate::Parse(root.dump(), "Scenes/Boot/SplashNode");
        SceneObject* splash = layout ? Templates::Instantiate(*layout) : nullptr;
        if (!splash) return nullptr;
        splash->setName("SplashNode");
        return splash->GetComponent<SplashNode>();
    }
    (void)world;
    return nullptr;
}

// Inactive objects are found as well, which the checks for hidden logos and notices need.
SceneObject* Named(SplashNode* splash, const char* name) {
    return QZUtils::FindObjectByNameInAllChildren(&splash->object(), name);
}

class SplashNodeTest : public ::testing::Test {
protected:
    // The shell exists before a splash is opened, and Remote writes its switches there.
    SplashNodeTest() { shell = t.world.CreateObject("Shell")->AddComponent<TrackingShell>(); }

    SplashNode* OpenBootScene() { return splash = ShippedSplash(t.world); }
    void Remote(nlohmann::json values) { shell->SetRemoteJsonDataForTests(std::move(values)); }
    CanvasGroup* Group(const char* name) { return Named(splash, name)->GetComponent<CanvasGroup>(); }

    // Declared before the world, so it is already listening while the world is built and outlives
    // it; the last test counts warnings and errors from it.
    LogCapture log;
    GameTestWorld t;
    TrackingShell* shell = nullptr;
    SplashNode* splash = nullptr;
    int completed = 0;
};

TEST(SplashNode, EachStepWaitsItsTurnAndTheSequenceCallsBackOnce) {
    struct Case {
        const char* what;
        bool notice, patents, tracking;
        double callsBackAfter;  // seconds of frames after Show
    };
    // Each time is the sum of the steps that are on: the logos take 3.0 s, the notice adds 3.3 s
    // before them, the patents add 2.0 s after them and the tracking wait adds 3.0 s. Consent is
    // off in all four, since it would hold the callback until someone agrees.
    const Case cases[] = {
        {"logos only", false, false, false, 3.0},
        {"notice first, then the logos", true, false, false, 3.3 + 3.0},
        {"patents after the logos", false, true, false, 3.0 + 2.0},
        {"the tracking request after its wait", false, false, true, 3.0 + 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameTestWorld host;
        auto* phone = host.world.CreateObject("Shell")->AddComponent<TrackingShell>();
        phone->needsTracking = c.tracking;
        phone->SetRemoteJsonDataForTests(nlohmann::json{{"difference_showhealthtips", c.notice},
                                                        {"difference_showpatents", c.patents},
                                                        {"difference_showprivacyagree", false}});
        SplashNode* splash = ShippedSplash(host.world);
        ASSERT_TRUE(splash);
        int calls = 0;
        splash->Show([&calls] { ++calls; });
        // Checks a window of 0.15 s on either side of the expected time. For the logos alone there
        // is no call at 2.85 s and one at 3.15 s; the four seconds further on would reveal a
        // second call.
        host.Seconds(c.callsBackAfter - 0.15);
        EXPECT_EQ(calls, 0);
        host.Seconds(0.3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(phone->requests, c.tracking ? 1 : 0);
        host.Seconds(4);
        EXPECT_EQ(calls, 1);
        // The last page stays up after the callback: finishing the sequence does not fade or hide
        // the patents.
        if (c.patents) {
            EXPECT_TRUE(Named(splash, "patents")->activeSelf());
            EXPECT_NEAR(Named(splash, "tipsNode")->GetComponent<CanvasGroup>()->alpha(), 1.0f, 1e-4f);
        }
        EXPECT_FALSE(Named(splash, "healthTips")->activeSelf());
    }
}

TEST_F(SplashNodeTest, LogosFollowTheChannelsSwitchesAndAPausedWorldHoldsThem) {
    Remote({{"difference_showzelvologo", true},
            {"difference_showfennothlogo", true},
            {"difference_showmiddleeastlogo", false},
            {"difference_showzarviklogo", false},
            {"difference_showhealthtips", false},
            {"difference_showpatents", false},
            {"difference_showprivacyagree", false}});
    ASSERT_TRUE(OpenBootScene());
    // Paused before Show, so no part of the fade can run first.
    t.world.clock().setTimeScale(0.0f);
    splash->Show([this] { ++completed; });
    // No time has passed yet, so the choice of logos is made inside Show itself and not as the
    // fade begins.
    EXPECT_TRUE(Named(splash, "zelvoLogo")->activeSelf());
    EXPECT_TRUE(Named(splash, "fennothLogo")->activeSelf());
    EXPECT_FALSE(Named(splash, "brontavixLogo")->activeSelf())
        << "the maker's logo gives way to the publisher's";
    EXPECT_FALSE(Named(splash, "quorvelLogo")->activeSelf());
    EXPECT_FALSE(Named(splash, "zarvikLogo")->activeSelf());
    // Longer than the three seconds the logos need, yet nothing moves: the sequence runs on scaled
    // time, unlike the promotion splash's close button.
    t.Seconds(5);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(Group("logoNode")->alpha(), 0.0f);
    t.world.clock().setTimeScale(1.0f);
    t.Seconds(3.2);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(Group("logoNode")->alpha(), 1.0f, 1e-4f);
}

TEST_F(SplashNodeTest, ATapAndTheTimerMakeOneTrackingRequest) {
    shell->needsTracking = true;
    Remote({{"attInduce", true},
            {"difference_showhealthtips", false},
            {"difference_showpatents", false},
            {"difference_showprivacyagree", true}});
    ASSERT_TRUE(OpenBootScene());
    splash->Show([this] { ++completed; });
    // The logos end at 3.0 s, so this is half a second into the tracking page, well before its
    // timer.
    t.Seconds(3.5);
    EXPECT_NEAR(Group("ATT")->alpha(), 1.0f, 1e-4f) << "the explanation page fades in";
    PointerEventData tap;
    Named(splash, "ATT")->GetComponent<UiPointerEvents>()->onClick.Raise(tap);
    EXPECT_EQ(shell->requests, 1);
    EXPECT_EQ(completed, 1);
    // Brings the total to 6.5 s, past the 6.0 s at which an untapped page makes its request. The
    // timer must notice that the tap came first, or there would be two requests and two callbacks.
    t.Seconds(3);
    EXPECT_EQ(shell->requests, 1) << "the timer finds the request made";
    EXPECT_EQ(completed, 1);
    // Consent is switched on in the remote values, so its absence is due to the tracking step. The
    // argument true includes inactive objects in the search.
    EXPECT_FALSE(splash->object().GetComponentInChildren<PrivacyPolicyView>(true))
        << "the tracking prompt takes the consent's place";
}

TEST_F(SplashNodeTest, TheConsentOpensUnderTheSplashCanvasAndCallsBackOnAgree) {
    Remote({{"difference_showhealthtips", false},
            {"difference_showpatents", false},
            {"difference_showprivacyagree", true}});
    ASSERT_TRUE(OpenBootScene());
    splash->Show([this] { ++completed; });
    t.Seconds(3.2);
    // Searches from the Canvas node and not the splash root, so a consent page opened elsewhere
    // would not be found.
    auto* view = Named(splash, "Canvas")->GetComponentInChildren<PrivacyPolicyView>(true);
    ASSERT_TRUE(view);
    EXPECT_EQ(completed, 0);
    // Completion follows within this call; until then the sequence waits, however long the player
    // takes.
    view->OnClickAgree();
    EXPECT_EQ(completed, 1);
}

TEST_F(SplashNodeTest, TheShippedBootSceneHoldsAnIdleSplash) {
    ASSERT_NE(t.world.Service<SceneManager>().LoadScene("Boot"), nullptr);
    splash = t.world.Find("SplashNode")->GetComponent<SplashNode>();
    ASSERT_TRUE(splash);
    t.Frames(3);
    // Invisible groups must also let taps through, or a page with zero alpha would still swallow
    // input meant for what lies below.
    for (const char* group : {"logoNode", "tipsNode", "ATT"}) {
        EXPECT_FLOAT_EQ(Group(group)->alpha(), 0.0f) << group;
        EXPECT_FALSE(Group(group)->blocksRaycasts()) << group;
    }
    EXPECT_FALSE(splash->hasTriggerATTRequest());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    ASSERT_NE(t.world.Service<SceneManager>().LoadScene("Empty"), nullptr);
    t.Frames(1);
    EXPECT_EQ(t.world.Find("SplashNode"), nullptr) << "gone with the boot scene";
}

}  // namespace
