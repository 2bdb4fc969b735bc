// The HUD's combat widgets in the race scene: the enemy info box after a hit on a rival, on real
// time whatever the time scale, the gun's reload ring and the aim button over the treasure box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/race/AttackCooldownTips.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Treasure.h"
#include "game/world/CurvedWorldVisual.h"
#include "game/world/GameWorldMap.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

/// The presented race with its HUD and enemy box, on real time at `timeScale`.
struct Race {
    // The time scale is set last, so the load and the two layout frames do not run at the test's
    // scale; at 0 they could stall. The checks are EXPECT because gtest's fatal assertions return
    // from the function, which a constructor does not allow.
    explicit Race(float timeScale = 1.0f) {
        scene = race.Load();
        EXPECT_NE(scene, nullptr);
        race.Frames(2);  // the first fit may see the canvas before its layout
        // The world may hold more than one GameSceneLevelInfo, so the HUD is picked by its object
        // name. If none matches, hud stays null and the helpers below cannot be used.
        for (GameSceneLevelInfo* found : race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true))
            if (found->object().name() == "InGameHud") hud = found;
        for (const Ref<Motorcycle>& rider : scene->ccMapRoot_GameWorldMap()->players())
            if (auto* rival = dynamic_cast<MotorcycleAI*>(rider.Get())) rivals.push_back(rival);
        EXPECT_GE(rivals.size(), 2u);
        race.host.world.clock().setTimeScale(timeScale);
    }
    SceneObject* Find(const char* name) const {
        return QZUtils::FindObjectByNameInAllChildren(&hud->object(), name);
    }
    // These accessors look the node up on each call and dereference it at once, so they need both
    // the HUD and the named node to exist. Nothing is cached that could go stale after a node is
    // destroyed.
    CanvasGroup& boxGroup() const { return *Find("aiInfoBox")->GetComponent<CanvasGroup>(); }
    Image& fill() const { return *Find("aiHp")->GetComponent<Image>(); }
    RectTransform& box() const { return dynamic_cast<RectTransform&>(Find("aiInfoBox")->transform()); }
    // The damage of one hit. The HUD adds it back to the rival's remaining health to find where
    // the health bar starts.
    int attack() const { return Access::host(*scene)->player->weaponAttribute()->ATK; }
    /// A rival with `maxHP` and `hp` after the hit.
    MotorcycleAI& Rival(size_t index, int32_t maxHP, int32_t hp) const {
        MotorcycleAI& rival = *rivals.at(index);
        // The attribute row is copied before maxHP changes, since riders may share one row.
        // Writing into the shared row would change the other rivals of the test too.
        auto row = std::make_shared<MotorcycleAttributeTemplate>(*rival.attribute);
        row->maxHP = maxHP;
        rival.attribute = row;
        rival.HP = hp;
        return rival;
    }
    int DamageNumbers() const {
        // The numbers rise under the root canvas.
        int count = 0;
        // A missing root canvas counts as zero numbers. The search covers direct children only,
        // which is where the numbers are placed.
        Canvas* root = QZUtils::RootCanvas();
        for (size_t i = 0; root && i < root->transform().childCount(); ++i)
            if (root->transform().GetChild(i)->object().name() == "DamageFlyNumber") ++count;
        return count;
    }

    // Declared first and so destroyed last: the raw pointers below refer to objects in this host's
    // world and do not own them.
    RaceHost race;
    GameScene* scene = nullptr;
    GameSceneLevelInfo* hud = nullptr;
    std::vector<MotorcycleAI*> rivals;
};
}  // namespace

TEST(GameSceneLevelInfoCombat, TheEnemyBoxComesFromItsTemplateUnderTheRaceContainer) {
    Race r;
    SceneObject* box = r.Find("aiInfoBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent()->object().name(), "LegacyEnemyInfo");
    EXPECT_EQ(box->transform().parent()->parent()->object().name(), "inGameNode");
    // The idle box is hidden by alpha and not by deactivation, and it blocks no raycasts, so the
    // invisible box does not swallow touches meant for what lies under it.
    EXPECT_EQ(r.boxGroup().alpha(), 0.0f);
    EXPECT_FALSE(r.boxGroup().blocksRaycasts());
    EXPECT_EQ(r.fill().fillMethod(), FillMethod::Horizontal);
}

TEST(GameSceneLevelInfoCombat, AHitShowsTheRivalsNameAndSlidesItsHealthDownOnRealTime) {
    // At scale 0 game time stands still, so an animation that ran on it would never move. At 0.25
    // it would run four times too slowly and miss the times checked below.
    for (const float timeScale : {0.25f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Race r(timeScale);
        ASSERT_GT(r.attack(), 0);
        MotorcycleAI& rival = r.Rival(0, 1000, 500);
        // The resting place has to be read before the hit, because ShowAttackAI moves the box 200
        // to the side at once.
        const Vec2 home = r.box().anchoredPosition();
        r.hud->ShowAttackAI(&rival);
        EXPECT_EQ(r.DamageNumbers(), 1);
        // With an ATK of 120, for example, the bar starts at (500 + 120) / 1000 = 0.62 and slides
        // to 0.5. From an ATK of 500 upwards the start is capped at a full bar.
        EXPECT_NEAR(r.fill().fillAmount(), std::min(1.0f, (500.0f + float(r.attack())) / 1000.0f), 1e-4f)
            << "a new rival starts from its health before the hit";
        EXPECT_EQ(r.box().anchoredPosition(), home + Vec2(200, 0)) << "a hidden box slides in";
        const std::string expectedName =
            rival.aiTemplate ? GameManager::GetText(rival.aiTemplate->name) : std::string("对手");
        EXPECT_EQ(r.Find("aiName")->GetComponent<Text>()->text(), expectedName);
        // The line stays transparent because the rival still has 500 health; it belongs to a rival
        // at 0.
        EXPECT_EQ(r.Find("aiDeathLine")->GetComponent<Image>()->color().a, 0.0f);
        // By 0.65 s both slides are over. The box then stands for a while, is still partly visible
        // at 1.65 s, and the last wait ends at 1.8 s, just past the end of the fade.
        r.race.Seconds(0.65);
        EXPECT_NEAR(r.fill().fillAmount(), 0.5f, 1e-3f);
        EXPECT_EQ(r.box().anchoredPosition(), home);
        EXPECT_EQ(r.boxGroup().alpha(), 1.0f);
        r.race.Seconds(1.0);  // 1.65 s: fading
        EXPECT_GT(r.boxGroup().alpha(), 0.0f);
        r.race.Seconds(0.15);
        EXPECT_NEAR(r.boxGroup().alpha(), 0.0f, 1e-5f) << "hidden again at 1.75 s";
    }
}

TEST(GameSceneLevelInfoCombat, ASecondHitOnTheShownRivalSlidesOnFromWhereTheFillIs) {
    Race r;
    MotorcycleAI& rival = r.Rival(0, 1000, 800);
    r.hud->ShowAttackAI(&rival);
    // Long enough for the bar to settle at 0.8, short enough that the box is still shown. That
    // makes the next call a follow-up hit and not a new display.
    r.race.Seconds(0.7);
    rival.HP = 600;
    r.hud->ShowAttackAI(&rival);
    // The follow-up starts from the current fill, not from health plus damage. With an ATK of 120
    // the latter would make the bar jump to (600 + 120) / 1000 = 0.72 before sliding to 0.6.
    EXPECT_NEAR(r.fill().fillAmount(), 0.8f, 1e-3f);
    r.race.Seconds(0.7);
    EXPECT_NEAR(r.fill().fillAmount(), 0.6f, 1e-3f);

    // Another rival starts from its own health before the hit, and a maximum of 0 divides by 1.
    MotorcycleAI& other = r.Rival(1, 0, 0);
    r.hud->ShowAttackAI(&other);
    EXPECT_EQ(r.fill().fillAmount(), 1.0f);
    r.race.Seconds(0.7);
    EXPECT_EQ(r.fill().fillAmount(), 0.0f);
}

TEST(GameSceneLevelInfoCombat, AKnockedOutRivalBlinksSevenTimesAndEndsHidden) {
    Race r(0.0f);
    MotorcycleAI& rival = r.Rival(0, 1000, 0);
    r.hud->ShowAttackAI(&rival);
    EXPECT_EQ(r.Find("aiDeathLine")->GetComponent<Image>()->color(), Color(1, 1, 1, 1));
    // Blinking starts at 0.6 s and has seven legs of 1/7 s, alternately out and in. The odd number
    // makes the last leg an "out", so the box ends hidden without a separate fade. The loose alpha
    // limits allow for frame steps that do not land exactly on a turn.
    r.race.Seconds(0.6 + 1.0 / 7);  // first blink: out
    EXPECT_LT(r.boxGroup().alpha(), 0.15f);
    r.race.Seconds(1.0 / 7);  // back in
    EXPECT_GT(r.boxGroup().alpha(), 0.85f);
    r.race.Seconds(5.0 / 7 + 0.05);
    EXPECT_EQ(r.boxGroup().alpha(), 0.0f);
}

TEST(GameSceneLevelInfoCombat, ARiderWithoutAttackShowsNeitherNumberNorBox) {
    Race r;
    Player& rider = *Access::host(*r.scene)->player;
    // Works on a copy for the same reason as Rival: the rider's weapon row may be shared.
    // SetWeapon then keeps the weapon and swaps just its attributes.
    auto harmless = std::make_shared<WeaponAttributeTemplate>(*rider.weaponAttribute());
    harmless->ATK = 0;
    rider.SetWeapon(rider.weapon(), harmless);
    r.hud->ShowAttackAI(&r.Rival(0, 1000, 500));
    r.race.Frames(2);
    EXPECT_EQ(r.DamageNumbers(), 0);
    EXPECT_EQ(r.boxGroup().alpha(), 0.0f);
    // A null target must be accepted quietly; the call has no check after it because returning
    // normally is the whole requirement.
    r.hud->ShowAttackAI(nullptr);
}

TEST(GameSceneLevelInfoCombat, ClearingStopsTheBoxAtOnceAtItsRestingPlace) {
    Race r;
    const Vec2 home = r.box().anchoredPosition();
    r.hud->ShowAttackAI(&r.Rival(0, 1000, 500));
    // Stops in the middle of the slide, when the box is away from its resting place and partly
    // shown. Clearing must undo both at once, with no frame in between.
    r.race.Seconds(0.1);
    r.hud->ClearAIInfo();
    EXPECT_EQ(r.boxGroup().alpha(), 0.0f);
    EXPECT_EQ(r.box().anchoredPosition(), home);
    // An animation that was left running would raise the alpha again during this half second.
    r.race.Seconds(0.5);
    EXPECT_EQ(r.boxGroup().alpha(), 0.0f) << "nothing of the display runs on";
}

TEST(GameSceneLevelInfoCombat, TheReloadRingFillsOverTheCooldownInRealTimeThenGoes) {
    Race r(0.25f);
    SceneObject* bar = r.Find("GunBar");
    Image* ring = bar->GetComponent<Image>();
    EXPECT_EQ(ring->fillMethod(), FillMethod::Radial360);
    ASSERT_TRUE(r.hud->ShowGunReload(2.0f));
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_EQ(ring->fillAmount(), 0.0f);
    // One real second of a two-second reload is half the ring. Had it followed game time at 0.25,
    // it would show just 0.125.
    r.race.Seconds(1.0);
    EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.02f);
    r.race.Seconds(1.05);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(ring->fillAmount(), 1.0f);

    // Without its bar the HUD leaves the ring to the scene.
    r.race.host.world.DestroyImmediate(bar);
    // A HUD built by hand without a GunBar. The false result tells the caller that nothing was
    // shown, so the scene has to draw a ring of its own.
    SceneObject* root = r.race.host.world.CreateObject("NoRingHud");
    root->UseTransform<RectTransform>();
    SceneObject* pause = r.race.host.world.CreateObject("PauseButton", &root->transform());
    pause->UseTransform<RectTransform>();
    auto* bare = root->AddComponent<GameSceneLevelInfo>();
    EXPECT_FALSE(bare->ShowGunReload(2.0f));
}

namespace {
/// Where the aim button belongs over `treasure`'s sight: the bent point seen by the race camera,
/// in the root canvas's units.
Vec2 AimPlace(World& world, const Treasure& treasure) {
    // Works out the expected place separately from the HUD. The bend must come before the
    // projection: the raw position would give the spot where the sight would be on a straight
    // road. The final conversion turns pixels into canvas units, which differ when the canvas is
    // scaled.
    Camera* camera = Camera::Main(world);
    const Vec3 bent = CurvedWorldVisual::ToCurvedWorld(treasure.gunSight()->transform().position(),
                                                       camera->transform().position());
    const Vec3 screen = camera->WorldToScreenPoint(bent);
    Vec2 local;
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        QZUtils::RootCanvas()->rectTransform(), Vec2(screen.x, screen.y), std::nullopt, local));
    return local;
}

// Counts lines, not occurrences: a line that contains the fragment twice still adds one.
size_t LinesWith(const LogCapture& log, std::string_view fragment) {
    size_t n = 0;
    for (const auto& line : log.lines())
        n += line.text.find(fragment) != std::string::npos;
    return n;
}
}  // namespace

TEST(GameSceneLevelInfoCombat, TheAimButtonShowsOverTheBentSightWhileTheHudIsHiddenAndGoesBackHome) {
    Race r(0.0f);
    RectTransform& aim = *r.hud->TreasureAimRect();
    // Parent, sibling index, position, size and scale are all recorded up front, since showing the
    // button changes its parent and its layout. The hide has to put back every one of them.
    Transform* home = aim.parent();
    const int homeIndex = aim.GetSiblingIndex();
    const Vec2 homePlace = aim.anchoredPosition();
    const Vec2 homeSize = aim.sizeDelta();
    const Vec3 homeScale = aim.localScale();
    Treasure* treasure = Treasure::Create(Access::host(*r.scene)->player.Get());
    r.race.Seconds(0.7);  // dropped in
    r.hud->Hide();

    ASSERT_TRUE(r.hud->ShowTreasureAim(true, treasure));
    Transform& canvas = QZUtils::RootCanvas()->transform();
    EXPECT_EQ(aim.parent(), &canvas);
    // The last child is drawn on top, so no other direct child of the canvas covers the button.
    EXPECT_EQ(aim.GetSiblingIndex(), int(canvas.childCount()) - 1);
    EXPECT_EQ(aim.sizeDelta(), Vec2(160, 160));
    EXPECT_EQ(aim.localScale(), Vec3::One());
    const Vec2 expected = AimPlace(r.race.host.world, *treasure);
    EXPECT_NEAR(aim.anchoredPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(aim.anchoredPosition().y, expected.y, 0.01f);
    // Guards the two checks above: if the sight happened to lie at the home position, a button
    // that never moved would pass them.
    EXPECT_NE(expected, homePlace);
    CanvasGroup& group = *aim.object().GetComponent<CanvasGroup>();
    r.race.Seconds(0.35);
    EXPECT_TRUE(aim.object().activeInHierarchy());
    EXPECT_EQ(group.alpha(), 1.0f) << "faded in on real time";
    EXPECT_TRUE(group.ignoreParentGroups()) << "seen while the HUD is at alpha 0";
    EXPECT_FALSE(group.blocksRaycasts());

    // Unlike the show, the hide does not fade: alpha, active state and layout are checked with no
    // frame in between.
    ASSERT_TRUE(r.hud->ShowTreasureAim(false, nullptr));
    EXPECT_FALSE(aim.object().activeSelf());
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(aim.parent(), home);
    EXPECT_EQ(aim.GetSiblingIndex(), homeIndex);
    EXPECT_EQ(aim.anchoredPosition(), homePlace);
    EXPECT_EQ(aim.sizeDelta(), homeSize);
    EXPECT_EQ(aim.localScale(), homeScale);

    // Showing without a target is a hide.
    EXPECT_TRUE(r.hud->ShowTreasureAim(true, nullptr));
    EXPECT_FALSE(aim.object().activeSelf());
    EXPECT_EQ(aim.parent(), home);
}

TEST(GameSceneLevelInfoCombat, TheAimButtonNeedsTheRootCanvasAndAButton) {
    Race r(0.0f);
    Treasure* treasure = Treasure::Create(Access::host(*r.scene)->player.Get());
    RectTransform& aim = *r.hud->TreasureAimRect();
    Transform* home = aim.parent();
    // The reference is taken before the rename, because RootCanvas finds the canvas by its name
    // and could not return it afterwards to have the name restored.
    SceneObject& canvas = QZUtils::RootCanvas()->object();
    canvas.setName("NotTheRoot");
    {
        LogCapture log;
        EXPECT_FALSE(r.hud->ShowTreasureAim(true, treasure));
        EXPECT_TRUE(log.Contains("[TreasureAim] abort: RootCanvas null"));
        EXPECT_FALSE(aim.object().activeSelf()) << "nothing was switched on";
        EXPECT_EQ(aim.parent(), home);
    }
    // With the name back, the next refusal can come only from the missing button, as its different
    // message confirms.
    canvas.setName("Canvas");

    r.race.host.world.DestroyImmediate(&aim.object());
    LogCapture log;
    EXPECT_FALSE(r.hud->ShowTreasureAim(true, treasure));
    EXPECT_TRUE(log.Contains("[TreasureAim] abort: missing AimButton"));
}

TEST(GameSceneLevelInfoCombat, FollowingTheAimWritesAFewLinesPerShowNotOneEveryFrame) {
    Race r(0.0f);
    Treasure* treasure = Treasure::Create(Access::host(*r.scene)->player.Get());
    r.race.Seconds(0.7);
    {
        LogCapture log;
        ASSERT_TRUE(r.hud->ShowTreasureAim(true, treasure));
        // Ten frames give five position lines, so the log is capped per show and does not grow
        // with the time the button stays up.
        r.race.Frames(10);
        EXPECT_EQ(LinesWith(log, "[TreasureAim] follow pos="), 5u);
        EXPECT_EQ(LinesWith(log, "[TreasureAim] AimButton shown"), 1u);
    }
    // A box without its sight: the problem three times, then quiet until the next show or hide.
    r.race.host.world.DestroyImmediate(treasure->gunSight());
    LogCapture log;
    // A box without a sight is still accepted, and the failure shows up later while following. The
    // fresh capture keeps the lines of the first show out of these counts.
    ASSERT_TRUE(r.hud->ShowTreasureAim(true, treasure));
    r.race.Frames(10);
    EXPECT_EQ(LinesWith(log, "[TreasureAim] follow skip"), 3u);
    EXPECT_EQ(LinesWith(log, "[TreasureAim] follow pos="), 0u);
    EXPECT_TRUE(log.Contains("gunSight=null"));
}

TEST(GameSceneLevelInfoCombat, WithoutTheReloadRingTheSceneFillsItsOwnRingOverTheVehicleOnGameTime) {
    Race r(0.25f);
    r.race.host.world.DestroyImmediate(r.Find("GunBar"));
    MotorcycleHost* host = Access::host(*r.scene);
    // Enough health that hits during the two seconds below do not bring the rider to 0, which
    // would hide the ring early.
    host->HP = 100000;
    r.scene->OnGunAttackOver(1.0f);
    r.scene->OnGunAttackOver(1.0f);  // the ring is made once and reused
    Canvas* canvas = QZUtils::RootCanvas();
    int rings = 0;
    AttackCooldownTips* ring = nullptr;
    for (size_t i = 0; i < canvas->transform().childCount(); ++i)
        if (auto* found = canvas->transform().GetChild(i)->object().GetComponent<AttackCooldownTips>()) {
            ring = found;
            ++rings;
        }
    ASSERT_EQ(rings, 1);
    EXPECT_EQ(ring->transform().GetSiblingIndex(), 0) << "drawn under the rest of the interface";
    Image& value = *QZUtils::FindComponent<Image>(&ring->object(), "value");
    CanvasGroup& group = *ring->object().GetComponent<CanvasGroup>();

    // The reload lasts 1 game second, so 2.0 × 0.25 = 0.5 fills half the ring. The HUD's own ring
    // runs on real time and would already be full.
    r.race.Seconds(2.0);  // half a game second at a quarter of the pace
    EXPECT_NEAR(value.fillAmount(), 0.5f, 0.03f);
    EXPECT_EQ(group.alpha(), 1.0f);
    // Over the vehicle, 2.3 above it, on the interface camera's canvas.
    const Vec3 screen = Camera::Main(r.race.host.world)
                            ->WorldToScreenPoint(host->transform().position() + Vec3(0.0f, 2.3f, 0.0f));
    const Vec3 at = ring->transform().position();
    EXPECT_NEAR(at.x, screen.x, 2.0f);
    EXPECT_NEAR(at.y, screen.y, 2.0f);

    // Death hides the ring by alpha within one frame, although half of the reload is still to run.
    host->HP = 0;  // dies mid-fill
    r.race.Frames(1);
    EXPECT_EQ(group.alpha(), 0.0f);
}
