// The garage and the weapon shop over the lobby, headless on the real assets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/LoadingScene.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/race/GameScene.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/PreviewMotorcycle.h"
#include "game/shop/ShowcaseGroundShadow.h"
#include "game/shop/ShowcaseModelPass.h"
#include "game/shop/WeaponScene.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

// Opens the garage's internal state to the tests. It stands outside the unnamed namespace because
// a friend declaration in the scene's header could not name a class inside it.
class MotorcycleSceneTestAccess {
public:
    static PreviewMotorcycle* preview(const MotorcycleScene& s) { return s.mLastPreviewMotorcycle.Get(); }
    static bool selecting(const MotorcycleScene& s) { return s.SelectionRunning(); }
    static int count(const MotorcycleScene& s) { return s.mCount; }
    // Asks for any index directly, without the arrows, so tests can also try one outside the list.
    static void requestSelect(MotorcycleScene& s, int i) { s.RequestSelect(i); }
};

class WeaponSceneTestAccess {
public:
    static SceneObject* model(const WeaponScene& s) { return s.mLastWeaponObject.Get(); }
    static bool ready(const WeaponScene& s) { return s.mWeaponReady; }
    static bool equipping(const WeaponScene& s) { return s.mEquipBusy; }
};

namespace {

// Returns from the first pass of the loop, so it yields the first object found, or null when there
// is none. Callers assert on the result before using it.
template <class T> T* Find(RaceHost& race) {
    for (T* found : race.host.world.FindObjectsOfType<T>(true))
        return found;
    return nullptr;
}

/// The lobby with a shop opened over it through its button, its boot done.
struct Shop {
    // If the lobby fails to load, the constructor stops with lobby still null, because a
    // constructor cannot use a fatal gtest assertion. Each test therefore asserts on lobby first.
    // The 20 frames give the shop time to open over it.
    explicit Shop(bool garage, const RaceHost::Save& save = {}) : race(save) {
        lobby = race.Load();
        if (!lobby) return;
        if (garage)
            lobby->OnClickMotor();
        else
            lobby->OnClickWeapon();
        race.Frames(20);
    }
    RaceHost race;
    GameScene* lobby = nullptr;
};

// The height is fixed at 900, so two of these points differ horizontally only, which is the
// direction that browsing uses.
PointerEventData At(float x) {
    PointerEventData data;
    data.position = Vec2(x, 900.0f);
    return data;
}

}  // namespace

TEST(MotorcycleScene, RestingPlacesFollowTheModelPath) {
    // The model path decides the place, not the item's number: moto_13 rests at z 0.2 although it
    // is motorcycle 7, while the path with moto_7 gives 0.21. The last row sits in a different
    // folder and gets z 0.
    const struct {
        const char* path;
        Vec3 rest;
    } cases[] = {
        {"Entities/Motocycle_1/moto_1/motor_01", {0, -0.3f, 0.2f}},
        {"Entities/Motocycle_1/moto_13/motor_13", {0, -0.3f, 0.2f}},  // released motorcycle 7
        {"Entities/Motocycle_1/moto_7/motor_07", {0, -0.3f, 0.21f}},
        {"Entities/Motocycle_1/moto_14/motor_14", {0, -0.3f, 0.397f}},
        {"Entities/Motocycle_1/moto_19/motor_19", {0, 0.31f, 0.19f}},
        {"Entities/Motocycle/moto_16/motor_16", {0, -0.3f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Vec3 rest = MotorcycleScene::PreviewPlace(c.path);
        EXPECT_FLOAT_EQ(rest.x, c.rest.x);
        EXPECT_FLOAT_EQ(rest.y, c.rest.y);
        EXPECT_FLOAT_EQ(rest.z, c.rest.z);
    }
    EXPECT_THROW(PreviewMotorcycle::ResourcePath(nullptr), std::invalid_argument);
}

TEST(MotorcycleScene, TheEquippedMotorcycleDropsInAndOneSelectionRunsAtATime) {
    // Created before the shop so that errors logged while it opens are counted too.
    LogCapture log;
    Shop shop(true);
    ASSERT_NE(shop.lobby, nullptr);
    MotorcycleScene* garage = Find<MotorcycleScene>(shop.race);
    ASSERT_NE(garage, nullptr);
    ShopManager& items = ShopManager::Instance();
    EXPECT_EQ(garage->selectIndex(), items.selectedMotorcycle()->index());
    PreviewMotorcycle* preview = MotorcycleSceneTestAccess::preview(*garage);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->object().name(), PreviewMotorcycle::sEntranceName) << "a showcase model";
    EXPECT_TRUE(garage->equipmentView);
    EXPECT_EQ(
        garage->equipmentView->title->text(),
        GameManager::GetText(items.motorcycles()[size_t(garage->selectIndex())]->shopDataTemplate()->name));

    // The next one drops from above its rest onto it.
    const int start = garage->selectIndex();
    // Two clicks without a frame between them: the first starts a selection, and the second must
    // be dropped, not queued. If it were queued, the index would end at start + 2. The test relies
    // on the equipped motorcycle having a successor.
    garage->OnClickRight();
    garage->OnClickRight();  // dropped while the first runs
    EXPECT_TRUE(MotorcycleSceneTestAccess::selecting(*garage));
    shop.race.Frames(2);
    EXPECT_EQ(garage->selectIndex(), start + 1);
    // Fetched again because the selection has put another model in place, and the earlier pointer
    // belongs to the previous one.
    preview = MotorcycleSceneTestAccess::preview(*garage);
    ASSERT_NE(preview, nullptr);
    const std::string path = items.motorcycles()[size_t(start + 1)]->shopDataTemplate()->prefabPath;
    const Vec3 rest = MotorcycleScene::PreviewPlace(path);
    // Two frames into the drop the model must still be clearly above its rest. After a further
    // second it has to be on it, within a thousandth.
    EXPECT_GT(preview->transform().localPosition().y, rest.y + 0.1f);
    shop.race.Seconds(1.0);
    EXPECT_NEAR(preview->transform().localPosition().y, rest.y, 1e-3f);
    EXPECT_TRUE(garage->ccleftArrow()->activeSelf());

    MotorcycleSceneTestAccess::requestSelect(*garage, 0);
    shop.race.Frames(2);
    EXPECT_FALSE(garage->ccleftArrow()->activeSelf()) << "nothing before the first";
    // The list runs from 0 to count - 1, so the count itself is the first index past the end. The
    // request must be refused at once, without starting a selection.
    MotorcycleSceneTestAccess::requestSelect(*garage, MotorcycleSceneTestAccess::count(*garage));
    EXPECT_FALSE(MotorcycleSceneTestAccess::selecting(*garage)) << "outside the list";
    EXPECT_EQ(MotorcycleScene::lastEnterDays(), GameManager::nowDay());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(MotorcycleScene, ADragSoftensAndOnePressStepsOneItem) {
    Shop shop(true);
    ASSERT_NE(shop.lobby, nullptr);
    MotorcycleScene* garage = Find<MotorcycleScene>(shop.race);
    ASSERT_NE(garage, nullptr);
    // Canvas units are screen pixels on this 1080-wide screen: d = pixels x 0.003.
    const struct {
        float d;
        // Up to 0.15 the offset equals the drag. Beyond that the expected values follow 0.3 - 0.15
        // / (0.85 + d), which approaches 0.3 without reaching it: 0.65 gives 0.3 - 0.15 / 1.5 =
        // 0.2, and 5.0 gives about 0.274. A drag to the left mirrors this with the sign turned.
        float offset;
    } cases[] = {{0.1f, 0.1f}, {0.15f, 0.15f}, {0.65f, 0.2f}, {5.0f, 0.3f - 0.15f / 5.85f}, {-0.65f, -0.2f}};
    for (const auto& c : cases) {
        // Each row starts a new press at x = 100, since the offset is measured from where the
        // press began. For d = 0.1 the pointer then lies 33.3 pixels further right.
        garage->OnTouchScreenBegin(At(100.0f));
        EXPECT_NEAR(garage->GetOffset(At(100.0f + c.d / 0.003f)), c.offset, 1e-4f) << c.d;
    }
    // Starts from the second item, so that there is a neighbour on the left as well and a step in
    // the wrong direction would show up as a different index.
    MotorcycleSceneTestAccess::requestSelect(*garage, 1);
    shop.race.Frames(3);
    const int start = garage->selectIndex();
    garage->OnTouchScreenBegin(At(800.0f));
    // 0.7 / 0.003 is about 233 pixels, so the pointer moves from 800 to about 567. The next call
    // goes on to 100, a drag of 2.1 in the same press, and must not step again.
    garage->OnDragScreen(At(800.0f - 0.7f / 0.003f));  // far enough to the left: the next one
    garage->OnDragScreen(At(100.0f));                  // the same press: no second step
    shop.race.Frames(3);
    EXPECT_EQ(garage->selectIndex(), start + 1);
}

TEST(WeaponScene, TheShopLabelsItsTextsAndShowsTheEquippedWeapon) {
    LogCapture log;
    Shop shop(false);
    ASSERT_NE(shop.lobby, nullptr);
    WeaponScene* weapons = Find<WeaponScene>(shop.race);
    ASSERT_NE(weapons, nullptr);
    EXPECT_TRUE(WeaponSceneTestAccess::ready(*weapons));
    // Text objects whose name starts with '@' carry their text key as the name, so each can be
    // checked against the table without a list of labels.
    for (Text* text : weapons->object().GetComponentsInChildren<Text>(true))
        if (text->object().name().front() == '@') {
            EXPECT_EQ(text->text(), GameManager::GetText(text->object().name()));
        }
    const auto& equipped = ShopManager::Instance().selectedWeapon();
    EXPECT_EQ(weapons->selectIndex(), equipped->index());
    SceneObject* model = WeaponSceneTestAccess::model(*weapons);
    ASSERT_NE(model, nullptr);
    // Weapons of type stick hang under the weapon root and the other types under the gun root, so
    // the expected parent depends on what is equipped.
    const bool stick = equipped->shopDataTemplate()->type == WeaponType::stick;
    EXPECT_EQ(model->transform().parent(),
              stick ? weapons->ccWeaponRootTransform() : weapons->ccGunRootTransform());
    EXPECT_EQ(WeaponScene::lastEnterDays(), GameManager::nowDay());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(WeaponScene, OnceEquippingBeganPlayBackAndEscAreIgnored) {
    Shop shop(false);
    ASSERT_NE(shop.lobby, nullptr);
    WeaponScene* weapons = Find<WeaponScene>(shop.race);
    ASSERT_NE(weapons, nullptr);
    weapons->OnClickPlay();
    // Checked without running a frame: the flag must be set within the click itself, or the second
    // click and the way back that follow could still get through.
    EXPECT_TRUE(WeaponSceneTestAccess::equipping(*weapons));
    weapons->OnClickPlay();
    weapons->OnClickGoback();
    shop.race.Frames(6);
    // The first click still has to finish its work: the shop is unloaded and the lobby runs again,
    // despite the ignored calls.
    EXPECT_FALSE(shop.race.host.world.Service<SceneManager>().IsSceneLoaded("WeaponScene"));
    EXPECT_FALSE(LobbyShopTransition::LobbyPaused());
}

TEST(ShopScenes, EscIsIgnoredWhileTheLoadingSceneRuns) {
    Shop shop(true);
    ASSERT_NE(shop.lobby, nullptr);
    LoadingScene::Loading = true;
    shop.race.Back();
    shop.race.Frames(3);
    EXPECT_TRUE(shop.race.host.world.Service<SceneManager>().IsSceneLoaded("MotorcycleScene"));
    // The flag is static and outlives this test, so it has to be put back or later tests in the
    // process would find it set.
    LoadingScene::Loading = false;
}

TEST(Showcase, TheGarageDrawsItsModelWithItsOwnCameraLightsAndShadow) {
    Shop shop(true);
    ASSERT_NE(shop.lobby, nullptr);
    World& world = shop.race.host.world;
    MotorcycleScene* garage = Find<MotorcycleScene>(shop.race);
    ASSERT_NE(garage, nullptr);
    Camera* sceneCamera = garage->ccMainCamera_Camera();
    Canvas* canvas = garage->ccCanvas()->GetComponent<Canvas>();
    // The canvas hands out its camera as a more general type, so the cast is needed to read the
    // depth below.
    auto* ui = dynamic_cast<Camera*>(canvas->worldCamera());
    ASSERT_NE(ui, nullptr) << "the canvas names its camera";
    ShowcaseModelPass::Install(canvas, sceneCamera);  // a second time changes nothing
    // Counts cameras and lights alike by object name, so one helper serves all four names. A
    // second Install that added objects again would give 2.
    auto count = [&world](const char* name) {
        int n = 0;
        for (Camera* c : world.FindObjectsOfType<Camera>(true))
            n += c->object().name() == name;
        for (Light* l : world.FindObjectsOfType<Light>(true))
            n += l->object().name() == name;
        return n;
    };
    EXPECT_EQ(count(ShowcaseModelPass::sModelCameraName), 1);
    EXPECT_EQ(count(ShowcaseModelPass::sBackgroundCameraName), 1);
    EXPECT_EQ(count(ShowcaseModelPass::sKeyLightName), 1);
    EXPECT_EQ(count(ShowcaseModelPass::sSpotLightName), 1);
    ShowcaseModelPass* pass = ShowcaseModelPass::Find(sceneCamera);
    ASSERT_NE(pass, nullptr);
    const int layer = pass->layer;
    EXPECT_EQ(layer, ShowcaseModelPass::ShowcaseLayer());
    Camera* model = pass->object().GetComponent<Camera>();
    // The model camera sees the showcase layer and nothing else, while the scene camera leaves
    // that layer out. Together this keeps the model from being drawn twice.
    EXPECT_EQ(model->cullingMask(), 1u << layer);
    EXPECT_FALSE(sceneCamera->Sees(layer));
    // The interface camera sits one step above the model camera, so the panel is drawn over the
    // model.
    EXPECT_FLOAT_EQ(ui->depth(), model->depth() + 1.0f);

    PreviewMotorcycle* preview = MotorcycleSceneTestAccess::preview(*garage);
    ASSERT_NE(preview, nullptr);
    // A renderer left on another layer would be missed by the model camera, so every one under the
    // preview has to be on it.
    for (Renderer* r : preview->object().GetComponentsInChildren<Renderer>(true))
        EXPECT_EQ(r->object().layer(), layer);
    ShowcaseGroundShadow* shadow = preview->object().GetComponent<ShowcaseGroundShadow>();
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(shadow->quad(), nullptr);
    EXPECT_EQ(shadow->quad()->layer(), layer);
    // The shadow has a least size, whatever the model's extent: 0.35 x 0.86 = 0.301 wide and 0.25
    // x 0.58 = 0.145 deep. The small margin allows for float rounding.
    EXPECT_GE(shadow->quad()->transform().localScale().x, 0.35f * 0.86f - 1e-4f);
    EXPECT_GE(shadow->quad()->transform().localScale().y, 0.25f * 0.58f - 1e-4f);

    // Fog stays as it was for the rest of the scene.
    world.Service<Graphics>().settings().fog = true;
    shop.race.Frames(2);
    EXPECT_TRUE(world.Service<Graphics>().settings().fog);

    // A point above the plane lands on it, pulled 82 % towards the point under the centre.
    const Vec3 p = ShowcaseGroundShadow::Project({1, 2, 0}, {0.5f, -1, 0}, 0, {0, 5, 0});
    // From height 2 the light direction carries the point 0.5 x 2 = 1 sideways, so it meets the
    // plane at x = 2. It keeps 0.82 of its distance from the centre's x of 0, which gives 1.64.
    EXPECT_NEAR(p.x, (1 + 0.5f * 2) * 0.82f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
}

// The browse arrows must read as "previous" and "next", not as the upgrade arrow they once
// borrowed: an arrow's head is its tallest part, and it lies on the side the arrow points to.
TEST(ShopScenes, TheBrowseArrowsPointTheWayTheyStep) {
    Shop shop(false);
    ASSERT_NE(shop.lobby, nullptr);
    auto* view = Find<EquipmentUpgradeView>(shop.race);
    ASSERT_NE(view, nullptr);
    // +1 when the arrow as drawn on screen points right, -1 left, 0 neither way.
    auto pointing = [](const CustomButton& button) {
        const Image* image = button.object().GetComponent<Image>();
        if (!image || !image->sprite()) return 0;
        const Sprite& sprite = *image->sprite();
        const auto atlas = Texture::LoadFile(
            (GameTestWorld::RepoAssets() / "Resources" / (sprite.texture + ".png")).string());
        if (!atlas) return 0;
        const Rect& r = sprite.rect;
        // The alpha sum of a column stands for its height. ink and moment together give the
        // arrow's centre of mass, and headX is the position of the tallest column, both measured
        // from the middle of the sprite.
        float ink = 0, moment = 0, tallest = 0, headX = 0;
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            float column = 0;
            for (int y = int(r.y); y < int(r.y + r.height); ++y)
                column += atlas->GetPixel(x, y).a;
            const float fromCentre = float(x) + 0.5f - (r.x + r.width / 2);
            ink += column;
            moment += column * fromCentre;
            // The strict comparison keeps the leftmost of several equally tall columns.
            if (column > tallest) tallest = column, headX = fromCentre;
        }
        // A fully transparent sprite has no centre of mass, and the division below would be by
        // zero.
        if (ink <= 0) return 0;
        // The head's distance from the centre of mass, turned round by a negative x scale. With
        // the head at 10 and the centre of mass at 2, the lean is 8 (right) at scale 1 and -8
        // (left) at scale -1. Less than 1 counts as no direction.
        const float lean = (headX - moment / ink) * button.transform().lossyScale().x;
        if (std::fabs(lean) < 1.0f) return 0;
        return lean > 0 ? 1 : -1;
    };
    ASSERT_TRUE(view->next && view->previous);
    EXPECT_EQ(pointing(*view->next), 1);
    EXPECT_EQ(pointing(*view->previous), -1);
}
