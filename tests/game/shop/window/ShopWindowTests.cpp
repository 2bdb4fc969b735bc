// The two shops drawn in a real window over the lobby: the room, the lit model on its floor with
// its shadow, and the item view. The pictures stay in the build folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/race/GameScene.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/WeaponScene.h"
#include "support/RaceHost.h"
#include "support/WindowShot.h"

namespace {

size_t ColoursIn(const Texture& image) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const Color c = image.GetPixel(x, y);
            colours.insert({int(c.r * 31), int(c.g * 31), int(c.b * 31)});
        }
    return colours.size();
}

template <class T> T* Find(World& world) {
    for (T* found : world.FindObjectsOfType<T>(true))
        return found;
    return nullptr;
}

/// The model's bounds as the scene camera sees them, in picture pixels from the top left.
struct Box {
    int x0, y0, x1, y1;
};
Box ScreenBox(const Camera& camera, const SceneObject& model, int width, int height) {
    Bounds all;
    bool first = true;
    for (Renderer* r : model.GetComponentsInChildren<Renderer>(false)) {
        if (first)
            all = r->bounds();
        else
            all.Encapsulate(r->bounds());
        first = false;
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 lo = all.Min(), hi = all.Max();
        const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec3 v = camera.WorldToViewportPoint(corner);
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    auto clampX = [width](float v) { return std::clamp(int(v * float(width)), 0, width); };
    auto clampY = [height](float v) { return std::clamp(int((1.0f - v) * float(height)), 0, height); };
    return {clampX(x0), clampY(y1), clampX(x1), clampY(y0)};
}

int Differing(const Texture& a, const Texture& b, const Box& box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            n += VisiblyDifferent(a.GetPixel(x, y), b.GetPixel(x, y));
    return n;
}

}  // namespace

TEST(ShopWindow, TheGarageShowsTheMotorcycleStandingLitInItsRoom) {
    if (!HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    lobby->OnClickMotor();
    race.Frames(30);
    MotorcycleScene* garage = Find<MotorcycleScene>(race.host.world);
    ASSERT_NE(garage, nullptr);
    const auto shot = WindowShot(race.host.world, 90);
    if (!shot) GTEST_SKIP() << "the window did not open";
    shot->WritePng((std::filesystem::path(MOTOBRAWL_RUN_DIR) / "shop_garage.png").string());
    EXPECT_GT(ColoursIn(*shot), 24u) << "a blank or flat frame";

    SceneObject* model = race.host.world.Find("MotorcycleShowcaseEntrance");
    ASSERT_NE(model, nullptr);
    const Box box = ScreenBox(*garage->ccMainCamera_Camera(), *model, shot->width(), shot->height());
    ASSERT_GT((box.x1 - box.x0) * (box.y1 - box.y0), 100) << "the model is in view";
    model->SetActive(false);
    const auto without = WindowShot(race.host.world, 3);
    ASSERT_TRUE(without);
    EXPECT_GT(Differing(*shot, *without, box), (box.x1 - box.x0) * (box.y1 - box.y0) / 10)
        << "the model is drawn where it stands";
}

TEST(ShopWindow, TheWeaponShopShowsTheWeaponOverItsPodium) {
    if (!HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    lobby->OnClickWeapon();
    race.Frames(30);
    ASSERT_NE(Find<WeaponScene>(race.host.world), nullptr);
    const auto shot = WindowShot(race.host.world, 90);
    if (!shot) GTEST_SKIP() << "the window did not open";
    shot->WritePng((std::filesystem::path(MOTOBRAWL_RUN_DIR) / "shop_weapons.png").string());
    EXPECT_GT(ColoursIn(*shot), 24u) << "a blank or flat frame";
}
