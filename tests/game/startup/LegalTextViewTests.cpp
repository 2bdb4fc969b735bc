#include "game/startup/PrivacyPolicyView.h"
#include "game/startup/UserAgreementView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/data/GameManager.h"
#include "platform/device/ScriptedDeviceServices.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class LegalTextViewTest : public ::testing::Test {
protected:
    LegalTextViewTest() { host.world.CreateObject("Shell")->AddComponent<QZApplicationImp>(); }

    static Text* TextAt(const LegalTextView& view, const std::string& path) {
        Transform* found = view.frame()->Find(path);
        return found ? found->object().GetComponent<Text>() : nullptr;
    }
    static SceneObject* NodeAt(const LegalTextView& view, const std::string& path) {
        Transform* found = view.frame()->Find(path);
        return found ? &found->object() : nullptr;
    }
    void Tap(SceneObject& node) {
        auto& rect = *dynamic_cast<RectTransform*>(&node.transform());
        const Vec3 centre = rect.TransformPoint(Vec3(rect.rect().Center().x, rect.rect().Center().y, 0));
        ui.events->PointerDown(Vec2(centre.x, centre.y));
        ui.events->PointerUp(Vec2(centre.x, centre.y));
    }
    std::string LongText() const {
        std::string text = "Title\n";
        for (int i = 0; i < 80; ++i)
            text += "A long line of the policy that wraps across the width of the reading view.\n";
        return text;
    }

    GameTestWorld host;
    GameCanvas ui{host.world};
};

TEST(UserAgreementTitle, TrimsTheFirstLineThenStripsItsTags) {
    const struct {
        const char* description;
        const char* title;
    } cases[] = {
        {"<b>Title</b>\nbody", "Title"},
        {"  <b>T</b> \nbody", "T"},
        {"<b>T </b>\nbody", "T "},  // the space inside the tag survives the trim
        {"\xE3\x80\x80\xC2\xA0Title\xE3\x80\x80\nbody", "Title"},
        {"no line feed <i>at all</i>", "no line feed at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(UserAgreementView::TitleOf(c.description), c.title);
    }
}

TEST_F(LegalTextViewTest, TheAgreementShowsItsTitleAndClosesWithEitherButton) {
    for (const char* button : {"ActionButtons/AgreeButton", "ActionButtons/SecondaryAgreeButton"}) {
        SCOPED_TRACE(button);
        UserAgreementView* view = UserAgreementView::Create("<b>Rules</b>\n<i>Play</i> fair.", &ui.rect());
        Ref<SceneObject> hostObject = view->host();
        EXPECT_EQ(hostObject->name(), "UserAgreementPanelHost");
        EXPECT_EQ(TextAt(*view, "TitleText")->text(), "Rules");
        EXPECT_EQ(TextAt(*view, "AgreementViewport/AgreementContentText")->text(),
                  "<b>Rules</b>\n<i>Play</i> fair.")
            << "the body keeps its markup";
        EXPECT_EQ(TextAt(*view, "ActionButtons/SecondaryAgreeButton/LabelText")->text(),
                  GameManager::GetText("@3012"));
        EXPECT_FALSE(NodeAt(*view, "DeclineAndExitText")->activeSelf());
        Tap(*NodeAt(*view, button));
        EXPECT_TRUE(view->resolved());
        host.Frames(1);
        EXPECT_FALSE(hostObject);
    }
}

TEST_F(LegalTextViewTest, PrivacyConsentAgreesOnceAndDeclineQuitsAndStays) {
    int agreed = 0;
    PrivacyPolicyView* view = PrivacyPolicyView::Create("policy", &ui.rect(), true, [&agreed] { ++agreed; });
    Ref<SceneObject> hostObject = view->host();
    EXPECT_EQ(TextAt(*view, "AgreeButton/LabelText")->text(), GameManager::GetText("@3023"));
    EXPECT_TRUE(NodeAt(*view, "DeclineAndExitText")->activeSelf());
    view->OnClickAgree();
    view->OnClickAgree();
    EXPECT_EQ(agreed, 1);
    host.Frames(1);
    EXPECT_FALSE(hostObject);

    view = PrivacyPolicyView::Create("policy", &ui.rect(), true, [&agreed] { ++agreed; });
    hostObject = view->host();
    Tap(*NodeAt(*view, "DeclineAndExitText"));
    view->OnClickAgree();
    host.Frames(1);
    EXPECT_EQ(host.device->quitCount(), 1);
    EXPECT_EQ(agreed, 1);
    EXPECT_TRUE(hostObject) << "the view stays until the run ends";
}

TEST_F(LegalTextViewTest, PrivacyWithoutConsentOnlyCloses) {
    int agreed = 0;
    PrivacyPolicyView* view = PrivacyPolicyView::Create("policy", &ui.rect(), false, [&agreed] { ++agreed; });
    Ref<SceneObject> hostObject = view->host();
    EXPECT_FALSE(NodeAt(*view, "DeclineAndExitText")->activeSelf());
    EXPECT_EQ(TextAt(*view, "AgreeButton/LabelText")->text(), GameManager::GetText("@3008"));
    Tap(*NodeAt(*view, "AgreeButton"));
    host.Frames(1);
    EXPECT_FALSE(hostObject);
    EXPECT_EQ(agreed, 0);
}

TEST_F(LegalTextViewTest, ContentFillsTheViewportAndALongTextScrollsBetweenItsEnds) {
    PrivacyPolicyView* shortView = PrivacyPolicyView::Create("short", &ui.rect(), false, nullptr);
    auto* viewport = dynamic_cast<RectTransform*>(shortView->frame()->Find("PolicyViewport"));
    auto* content = dynamic_cast<RectTransform*>(viewport->Find("PolicyContentText"));
    EXPECT_FLOAT_EQ(content->rect().height, viewport->rect().height);
    EXPECT_FLOAT_EQ(content->rect().width, viewport->rect().width - 20);

    PrivacyPolicyView* view = PrivacyPolicyView::Create(LongText(), &ui.rect(), false, nullptr);
    viewport = dynamic_cast<RectTransform*>(view->frame()->Find("PolicyViewport"));
    content = dynamic_cast<RectTransform*>(viewport->Find("PolicyContentText"));
    Text* text = content->object().GetComponent<Text>();
    EXPECT_NEAR(content->rect().height, text->preferredHeight() + 30, 1e-3f);
    EXPECT_GT(content->rect().height, viewport->rect().height * 2);
    ScrollRect* scroll = viewport->object().GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll->verticalScrollbar());
    host.Frames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";

    const Vec3 middle =
        viewport->TransformPoint(Vec3(viewport->rect().Center().x, viewport->rect().Center().y, 0));
    auto drag = [&](float dy) {
        ui.events->PointerDown(Vec2(middle.x, middle.y));
        for (int i = 1; i <= 10; ++i) {
            ui.events->PointerMove(Vec2(middle.x, middle.y + dy * i / 10));
            host.Frames(1);
        }
        ui.events->PointerUp(Vec2(middle.x, middle.y + dy));
        host.Seconds(1.0);
    };
    drag(300);
    const float partway = scroll->verticalNormalizedPosition();
    EXPECT_LT(partway, 1.0f);
    EXPECT_GT(partway, 0.0f);
    drag(-5000);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "clamped at the top";
    for (int i = 0; i < 10; ++i)
        drag(5000);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f) << "clamped at the bottom";
}

TEST_F(LegalTextViewTest, EveryShippedLegalTextIsLongerThanItsViewAndScrolls) {
    const struct {
        const char* key;
        bool privacy;
    } cases[] = {{"@3017", true},  {"@3026", true},  {"@3027", true},
                 {"@3018", false}, {"@3025", false}, {"@3028", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string text = GameManager::GetText(c.key);
        LegalTextView* view =
            c.privacy
                ? static_cast<LegalTextView*>(PrivacyPolicyView::Create(text, &ui.rect(), false, nullptr))
                : UserAgreementView::Create(text, &ui.rect());
        auto* viewport = dynamic_cast<RectTransform*>(
            view->frame()->Find(c.privacy ? "PolicyViewport" : "AgreementViewport"));
        ASSERT_NE(viewport, nullptr);
        auto* content = dynamic_cast<RectTransform*>(viewport->GetChild(0));
        ASSERT_NE(content, nullptr);
        EXPECT_GT(content->rect().height, viewport->rect().height * 1.2f) << "more than a screenful";
        EXPECT_EQ(TextAt(*view, "TitleText")->text().find('<'), std::string::npos)
            << "no markup in the title";
        host.world.DestroyImmediate(view->host());
    }
}

TEST_F(LegalTextViewTest, AnEmptyDescriptionKeepsTheAuthoredTexts) {
    PrivacyPolicyView* view = PrivacyPolicyView::Create("", &ui.rect(), true, nullptr);
    EXPECT_EQ(TextAt(*view, "TitleText")->text(), "Privacy Policy");
    EXPECT_EQ(TextAt(*view, "AgreeButton/LabelText")->text(), "Agree");
    EXPECT_EQ(TextAt(*view, "PolicyViewport/PolicyContentText")->text(), "The full text is shown here.");
}

TEST_F(LegalTextViewTest, ANotchedScreenKeepsThePanelInsideTheSafeArea) {
    host.world.Service<Screen>().SetSafeAreaInsets(0, 0, 0, 300);
    UserAgreementView* view = UserAgreementView::Create("Rules\nbody", &ui.rect());
    RectTransform* panel = view->frame();
    const float scale = std::min(1080 * 0.9f / 960, 1620 * 0.92f / 1600);
    EXPECT_NEAR(panel->localScale().x, scale, 1e-4f);
    EXPECT_NEAR(panel->localScale().y, scale, 1e-4f);
    EXPECT_NEAR(panel->anchoredPosition().y, -150.0f, 1e-3f);
}

TEST(LegalTextViewErrors, MissingPartsAreReportedByName) {
    GameTestWorld host(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "popups");
    GameCanvas ui{host.world};
    try {
        PrivacyPolicyView::Create("x", &ui.rect(), false, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "PrivacyPolicyResources prefab missing.");
    }
    try {
        UserAgreementView::Create("x", &ui.rect());
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "UserAgreementResources prefab missing.");
    }
    EXPECT_EQ(ui.rect().childCount(), 0u);
}

}  // namespace
