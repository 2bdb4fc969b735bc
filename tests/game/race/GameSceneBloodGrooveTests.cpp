// The player's health bar on the packed HUD: its number and fill, its shake on a change only,
// the HUD it hides until the race starts, and the HUDs it refuses.
#include "game/race/GameSceneBloodGroove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/MotorcycleHost.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

// Picks the HUD by object name because the type alone does not settle it: the last test adds a
// second GameSceneLevelInfo on an object called OldHud. Gives null when no object has the name,
// and the callers use the result without checking it.
GameSceneLevelInfo* HudOf(RaceHost& race) {
    for (GameSceneLevelInfo* hud : race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true))
        if (hud->object().name() == "InGameHud") return hud;
    return nullptr;
}

// Null covers two cases, no child of that name and a child without a T, so one assertion on the
// result checks both the node and its component.
template <class T> T* Node(GameSceneLevelInfo& hud, const char* name) {
    SceneObject* node = QZUtils::FindObjectByNameInAllChildren(&hud.object(), name);
    return node ? node->GetComponent<T>() : nullptr;
}
}  // namespace

TEST(GameSceneBloodGroove, ShowsTheVehiclesHealthAsAShortNumberAndAFill) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    GameSceneBloodGroove* bar = Access::bloodGroove(*scene);
    MotorcycleHost* host = Access::host(*scene);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(bar->player.Get(), host);
    GameSceneLevelInfo* hud = HudOf(race);
    Text* number = Node<Text>(*hud, "HpText");
    Image* fill = Node<Image>(*hud, "HpFill");
    ASSERT_TRUE(number && fill);
    EXPECT_EQ(fill->fillMethod(), FillMethod::Vertical);

    // 1500 of 3000 fills half and reads 1.5k; 999 of 3000 stays below a thousand, so it is written
    // in full and fills 0.333.
    struct Case {
        int32_t hp, maxHP;
        const char* text;
        float fill;
    };
    // A broken row without a maximum divides by 1 rather than by nothing.
    const Case cases[] = {{1500, 3000, "1.5k", 0.5f}, {999, 3000, "999", 0.333f}, {1, 0, "1", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The row is copied before its maximum changes, so the vehicle gets its own row and the
        // one it was loaded with keeps its value.
        auto row = std::make_shared<MotorcycleAttributeTemplate>(*host->attribute);
        row->maxHP = c.maxHP;
        host->attribute = row;
        host->HP = c.hp;
        // The bar picks up the new health and maximum during a frame, so nothing can be read from
        // it before one has run.
        race.Frames(1);
        EXPECT_EQ(number->text(), c.text);
        EXPECT_NEAR(fill->fillAmount(), c.fill, 0.001f);
        EXPECT_FALSE(std::isnan(fill->fillAmount()));
    }
}

TEST(GameSceneBloodGroove, AnUnchangedHealthNeitherRedrawsNorShakes) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    GameSceneLevelInfo* hud = HudOf(race);
    Text* number = Node<Text>(*hud, "HpText");
    // The shake moves the PlayerHp node, not the number's own, so the tween is looked for on this
    // transform.
    Transform& shaking = QZUtils::FindObjectByNameInAllChildren(&hud->object(), "PlayerHp")->transform();
    MotorcycleHost* host = Access::host(*scene);
    host->HP -= 10;
    race.Frames(1);
    EXPECT_TRUE(Tweens::IsTweeningTarget(shaking)) << "a change punches the node";
    // Long enough for the punch to end; a tween still running here would be mistaken below for a
    // new shake.
    race.Seconds(1.2);
    EXPECT_FALSE(Tweens::IsTweeningTarget(shaking));
    // A marker the bar itself would not write: any redraw in the next three frames would replace
    // it with the health.
    number->setText("kept");
    race.Frames(3);
    EXPECT_EQ(number->text(), "kept");
    EXPECT_FALSE(Tweens::IsTweeningTarget(shaking));
}

TEST(GameSceneBloodGroove, TheHudWaitsTransparentUntilTheBarShowsItEvenWhenTheRaceIsFrozen) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    CanvasGroup* group = HudOf(race)->object().GetComponent<CanvasGroup>();
    race.Frames(5);
    EXPECT_EQ(group->alpha(), 0.0f) << "the pre-race strip stays hidden over the lobby";
    // Stopped before Show, so the fade can only advance on time that ignores the scale.
    race.host.world.clock().setTimeScale(0.0f);
    GameSceneBloodGroove* bar = Access::bloodGroove(*scene);
    bar->Show();
    // The two steps bracket the fade: partly visible after 0.1 s, fully opaque by 0.2 s.
    race.Seconds(0.1);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    race.Seconds(0.1);
    EXPECT_EQ(group->alpha(), 1.0f);
    bar->Hide();
    race.Seconds(0.2);
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST(GameSceneBloodGroove, OnlyAPackedHudTakesAHealthBar) {
    RaceHost race;
    ASSERT_NE(race.Load(), nullptr);
    SceneObject* root = race.host.world.CreateObject("OldHud");
    root->UseTransform<RectTransform>();
    root->AddComponent<GameSceneLevelInfo>();
    // The cast gives both list entries one type, which the loop needs to deduce the list. The
    // first parent has the HUD component but no packed nodes, the second is no parent at all, and
    // both must be refused with the same message.
    for (Transform* parent : {&root->transform(), static_cast<Transform*>(nullptr)}) {
        try {
            GameSceneBloodGroove::Create(parent);
            FAIL() << "no packed HUD";
        } catch (const InvalidOperation& e) {
            EXPECT_STREQ(e.what(), "InGameHud is required for GameSceneBloodGroove.");
        }
    }
    GameSceneLevelInfo* shipped = HudOf(race);
    EXPECT_EQ(GameSceneBloodGroove::Create(&shipped->transform()),
              shipped->object().GetComponent<GameSceneBloodGroove>())
        << "the existing bar, not a second one";
}
