// The packed HUD's top row on screens of every shape: the safe-area fit, the compact stacking
// below the bar, the refit only on a change, and the hint font fitted to its box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/race/GameSceneLevelInfo.h"
#include "support/GameTestWorld.h"

class GameSceneLevelInfoTestAccess {
public:
    static void FitFont(GameSceneLevelInfo& hud, int authoredSize) {
        hud.attackHintFontSize = authoredSize;
        hud.FitAttackHintFont();
    }
    static bool compact(const GameSceneLevelInfo& hud) { return hud.packedHudCompact; }
};

namespace {
using Access = GameSceneLevelInfoTestAccess;

/// The shipped HUD under an overlay "Canvas" whose scaler follows the width at one canvas unit
/// per pixel and keeps the authored 1920 reference height, so the root is as large as the screen
/// and world corners read in screen pixels.
struct HudOnScreen {
    HudOnScreen(int width, int height, float insetLeft = 0, float insetBottom = 0, float insetRight = 0,
                float insetTop = 0) {
        SetScreen(width, height, insetLeft, insetBottom, insetRight, insetTop);
        SceneObject* root = game.world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
        scaler->setReferenceResolution(Vec2(float(width), 1920.0f));
        scaler->setMatchWidthOrHeight(0.0f);
        root->AddComponent<GraphicRaycaster>();
        SceneObject* layer = game.world.CreateObject("TopLayer", &root->transform());
        layer->UseTransform<RectTransform>().Stretch();
        Canvas::ForceUpdateCanvases(game.world);
        hud =
            GameSceneLevelInfo::Create(&layer->transform(), LevelType::normal, GameScene::SceneMode::normal);
        game.Frames(2);
    }
    void SetScreen(int width, int height, float insetLeft = 0, float insetBottom = 0, float insetRight = 0,
                   float insetTop = 0) {
        Screen& screen = game.world.Service<Screen>();
        screen.SetSize(width, height);
        screen.SetSafeAreaInsets(insetLeft, insetBottom, insetRight, insetTop);
    }
    RectTransform& Rect(const char* name) const {
        SceneObject* node = QZUtils::FindObjectByNameInAllChildren(&hud->object(), name);
        EXPECT_NE(node, nullptr) << name;
        return dynamic_cast<RectTransform&>(node->transform());
    }
    /// left, bottom, right, top in screen pixels.
    struct Edges {
        float left, bottom, right, top;
        float centreX() const { return (left + right) / 2; }
        float centreY() const { return (bottom + top) / 2; }
    };
    Edges EdgesOf(const char* name) const {
        Vec3 c[4];
        Rect(name).GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }

    GameTestWorld game;
    CanvasScaler* scaler = nullptr;
    GameSceneLevelInfo* hud = nullptr;
};
}  // namespace

TEST(GameSceneLevelInfoLayout, TheTopRowFitsTheSafeAreaOfEveryScreenShape) {
    struct Case {
        const char* name;
        int width, height;
        float left, bottom, right, top;  // safe-area insets, pixels
        bool compact;
        float pauseLeft, hpRight;  // pixels from the screen's left
        float rowBelowTop;         // the bar's, pause button's and health node's centres below the safe top
    };
    // Authored: pause, health node and bar 150 below the top. Compact: 96 plus the tallest half
    // (the pause button's 60) = 156.
    const Case cases[] = {
        {"design size, whole screen", 1090, 1920, 0, 0, 0, 0, false, 0, 1070, 150},
        {"narrower portrait", 1088, 1920, 0, 0, 0, 0, true, 0, 1068, 156},
        {"landscape", 1920, 1088, 0, 0, 0, 0, true, 32, 1868, 156},
        {"shorter", 1090, 1918, 0, 0, 0, 0, true, 0, 1070, 156},
        {"notch", 1090, 1920, 0, 0, 0, 100, true, 0, 1070, 156},
        {"rounded sides", 1200, 2000, 40, 0, 60, 0, false, 40, 1120, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudOnScreen s(c.width, c.height, c.left, c.bottom, c.right, c.top);
        const float safeTop = float(c.height) - c.top;
        EXPECT_EQ(Access::compact(*s.hud), c.compact);
        const auto pause = s.EdgesOf("PauseButton");
        const auto hp = s.EdgesOf("PlayerHp");
        const auto bar = s.EdgesOf("gameProgressBg");
        EXPECT_NEAR(pause.left, c.pauseLeft, 0.01f);
        EXPECT_NEAR(hp.right, c.hpRight, 0.01f);
        EXPECT_NEAR(safeTop - pause.centreY(), c.rowBelowTop, 0.01f);
        EXPECT_NEAR(safeTop - hp.centreY(), c.rowBelowTop, 0.01f);
        EXPECT_NEAR(safeTop - bar.centreY(), c.rowBelowTop, 0.01f);
        EXPECT_NEAR(s.Rect("PlayerHp").anchorMin().x, 1.0f, 0.0f);
        EXPECT_NEAR(s.Rect("PlayerHp").anchorMax().y, 1.0f, 0.0f);
        // The bar stays between the side nodes, 16 from each, and the level number and fill keep
        // their places inside it.
        EXPECT_GE(bar.left, pause.right + 16 - 0.01f);
        EXPECT_LE(bar.right, hp.left - 16 + 0.01f);
        EXPECT_NEAR(s.EdgesOf("levelIndex").left, bar.left, 0.01f);
        EXPECT_NEAR(s.EdgesOf("gameProgress").left, bar.left + 64, 0.01f);
        EXPECT_NEAR(s.EdgesOf("gameProgress").right, bar.right - 6, 0.01f);
        EXPECT_NEAR(s.EdgesOf("gameProgress").centreY(), bar.centreY(), 0.01f);

        const auto rank = s.EdgesOf("description");
        const auto hint = s.EdgesOf("AttackHintBg");
        const auto urgent = s.EdgesOf("UrgentTaskBg");
        if (c.compact) {
            EXPECT_NEAR(rank.top, bar.bottom - 20, 0.01f);
            EXPECT_LE(hint.top, rank.bottom - 16 + 0.01f);
            EXPECT_LE(urgent.top, hint.bottom - 16 + 0.01f);
            // The enemy box keeps its authored gap below the rank text.
            EXPECT_LT(s.EdgesOf("aiInfoBox").top, rank.bottom);
        } else {
            EXPECT_EQ(s.Rect("description").anchoredPosition(), Vec2(0, 742));
            EXPECT_EQ(s.Rect("description").sizeDelta(), Vec2(300, 60));
        }
    }
}

TEST(GameSceneLevelInfoLayout, BannersGoBackToTheirAuthoredPlaceWhenTheScreenGrows) {
    HudOnScreen s(1090, 1920, 0, 0, 0, 300);  // a deep notch pushes the banners down
    ASSERT_TRUE(Access::compact(*s.hud));
    const float authoredHint = 550.0f;
    const float authoredUrgent = 460.0f;
    EXPECT_LT(s.Rect("AttackHintBg").anchoredPosition().y, authoredHint);
    EXPECT_LT(s.Rect("UrgentTaskBg").anchoredPosition().y, authoredUrgent);
    s.SetScreen(1090, 1920);
    s.game.Frames(1);
    EXPECT_FALSE(Access::compact(*s.hud));
    EXPECT_EQ(s.Rect("AttackHintBg").anchoredPosition().y, authoredHint);
    EXPECT_EQ(s.Rect("UrgentTaskBg").anchoredPosition().y, authoredUrgent);
}

TEST(GameSceneLevelInfoLayout, ABannerAlreadyLowEnoughStaysWhereItIs) {
    HudOnScreen s(1088, 1920);
    RectTransform& urgent = s.Rect("UrgentTaskBg");
    urgent.setAnchoredPosition(Vec2(0, -400));
    s.SetScreen(1088, 1920, 0, 0, 0, 10);
    s.game.Frames(1);
    EXPECT_EQ(urgent.anchoredPosition(), Vec2(0, -400));
}

TEST(GameSceneLevelInfoLayout, AVeryNarrowScreenShrinksTheBarToNothingAndKeepsItBetweenItsNeighbours) {
    HudOnScreen s(250, 1920);
    EXPECT_EQ(s.Rect("gameProgressBg").sizeDelta().x, 0.0f);
    EXPECT_EQ(s.Rect("gameProgress").sizeDelta().x, 0.0f);
    // Pulled right of the pause button (120) and its 16-unit gap, past the screen's middle.
    EXPECT_NEAR(s.EdgesOf("gameProgressBg").centreX(), 136.0f, 0.01f);
}

TEST(GameSceneLevelInfoLayout, TheRowIsRefittedOnlyWhenTheScreenOrSafeAreaChanges) {
    HudOnScreen s(1080, 1920);
    RectTransform& pause = s.Rect("PauseButton");
    const Vec2 fitted = pause.anchoredPosition();
    pause.setAnchoredPosition(Vec2(400, -400));
    s.game.Frames(2);
    EXPECT_EQ(pause.anchoredPosition(), Vec2(400, -400)) << "nothing changed: no refit";
    s.SetScreen(1080, 1920, 0, 0, 0, 50);
    s.game.Frames(1);
    EXPECT_EQ(pause.anchoredPosition(), fitted - Vec2(0, 50));
}

TEST(GameSceneLevelInfoLayout, ARefitDuringAPunchKeepsItsPlaceWhenThePunchEnds) {
    // The health node shakes on every HP change and the rank text on every rank change.
    for (const char* name : {"PlayerHp", "description"}) {
        SCOPED_TRACE(name);
        HudOnScreen s(1080, 1920);
        RectTransform& node = s.Rect(name);
        Tweens::PunchPosition(node, Vec3(12, 12, 0), 1.0f, 10, 1.0f).SetUnscaledTime();
        s.game.Frames(10);
        s.SetScreen(1080, 1920, 0, 0, 0, 100);  // a notch appears mid-punch (a rotation, say)
        s.game.Frames(1);
        const Vec2 fitted = s.Rect(name).anchoredPosition();
        s.game.Seconds(1.2);
        EXPECT_EQ(node.anchoredPosition(), fitted);
    }
}

TEST(GameSceneLevelInfoLayout, AFailedConversionStoresNothingAndTheNextFrameTriesAgain) {
    HudOnScreen s(1080, 1920);
    RectTransform& pause = s.Rect("PauseButton");
    const Vec2 fitted = pause.anchoredPosition();
    s.hud->transform().setLocalRotation(Quat::FromEuler(0, 90, 0));  // edge-on: no screen point meets it
    s.SetScreen(1080, 1920, 0, 0, 0, 50);
    pause.setAnchoredPosition(Vec2(400, -400));
    s.game.Frames(2);
    EXPECT_EQ(pause.anchoredPosition(), Vec2(400, -400));
    s.hud->transform().setLocalRotation(Quat::Identity());
    s.game.Frames(1);
    EXPECT_EQ(pause.anchoredPosition(), fitted - Vec2(0, 50));
}

TEST(GameSceneLevelInfoLayout, TheHintFontShrinksWithItsBoxAndNeverGrows) {
    struct Case {
        float boxWidth;
        int authored;
        int expected;
    };
    const Case cases[] = {{302.5f, 40, 20},
                          {302.5f, 41, 20} /* 20.5, half to even */,
                          {605, 40, 40},
                          {1, 40, 7},
                          {1000, 40, 40}};
    HudOnScreen s(1090, 1920);
    RectTransform& box = s.Rect("AttackHintBg");
    Text* text = s.Rect("AttackHintText").object().GetComponent<Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxWidth);
        // The text fills its background, which stretches with the root less 485 units.
        box.setSizeDelta(Vec2(c.boxWidth - 1090.0f, box.sizeDelta().y));
        text->setFontSize(7);
        Access::FitFont(*s.hud, c.authored);
        EXPECT_EQ(text->fontSize(), c.expected);
    }
}
