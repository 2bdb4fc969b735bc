#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "support/WindowShot.h"
#include "support/WindowWorld.h"

namespace {

/// A long straight road of alternating asphalt and stripe slabs over one flat collider.
void StraightRoad(World& world) {
    SceneObject* road = world.CreateObject("road");
    road->setLayer(GameWorldUtils::Layer_Road);
    road->transform().setPosition(Vec3(0, -0.5f, 150));
    road->AddComponent<BoxCollider>()->setSize(Vec3(12, 1, 400));
    Graphics& g = world.Service<Graphics>();
    auto asphalt = std::make_shared<Material>(g.FindShader("Standard"), "Asphalt");
    asphalt->setColor({0.3f, 0.3f, 0.35f, 1});
    auto stripe = std::make_shared<Material>(g.FindShader("Standard"), "Stripe");
    stripe->setColor({0.85f, 0.85f, 0.8f, 1});
    for (int i = 0; i < 60; ++i) {
        SceneObject* seg = MeshPrimitives::CreateObject(world, PrimitiveType::Cube, "Segment");
        seg->transform().setPosition({0, -0.1f, -10.0f + 4.0f * float(i)});
        seg->transform().setLocalScale({10, 0.2f, 3.9f});
        seg->GetComponent<MeshRenderer>()->setSharedMaterial(i % 2 ? asphalt : stripe);
    }
}

/// Stops the clock a moment after it is armed, so a photograph taken later still holds that moment.
class StopClockSoonAfter final : public Component {
public:
    void Arm() { mArmed = true; }
    void Update(float dt) override {
        if (!mArmed || (mWaited += dt) < sDelay) return;
        world().clock().setTimeScale(0.0f);
        mArmed = false;
    }

private:
    static constexpr float sDelay = 0.12f;  // seconds: the hit flash has burst by then
    bool mArmed = false;
    float mWaited = 0.0f;
};

}  // namespace

// A shipped motorcycle with its rider, weapon and hat riding a straight road, photographed from
// behind and to the side while it weaves, so the lean, the grips and the gear show.
TEST(RiderWindow, ARiderRidesItsMotorcycle) {
    World world;
    PrepareWindowWorld(world);
    StraightRoad(world);

    Motorcycle* bike =
        Motorcycle::Create<Motorcycle>(MotorcycleTemplate::Tem("1001"), 1, nullptr, Vec3(0, 0.1f, 0));
    Player* rider = bike->player.Get();
    ASSERT_NE(rider, nullptr);
    rider->SetWeapon(WeaponTemplate::Tem("1002"), 1);
    rider->setHat(HatTemplate::Tem("1002"));
    bike->drive = true;
    bike->targetX = 2.5f;
    bike->Play();
    AddWindowCamera(world, {2.2f, 2.0f, -3.2f}, {22, -32, 0}, &bike->transform());

    const auto shot = WindowShot(world, 45);
    ASSERT_TRUE(shot);
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10)
        << "road, bike and rider fill part of the frame";
}

// The player's motorcycle, built as the race builds it, rides beside a rival and swings at it by
// itself; just after the blow lands the clock stops, so the frame holds the swing with the rival's
// hat and helmet flying off.
TEST(RiderWindow, ThePlayersRiderStrikesARivalAlongside) {
    World world;
    PrepareWindowWorld(world);
    ConfigManager::Initialize();
    StraightRoad(world);
    GameWorldMap* map = world.CreateObject("MapRoot")->AddComponent<GameWorldMap>();

    // The cactus stick, whose own slash shows beside the swing.
    MotorcycleHost* host =
        MotorcycleHost::Create(MotorcycleTemplate::Tem("1001"), 1, map, "", false, Vec3(0, 0.1f, 0));
    ASSERT_NE(host->player.Get(), nullptr);
    host->player->SetWeapon(WeaponTemplate::Tem("1010"), 1);
    // A rival that survives the blow, so it is still there to be seen taking it.
    auto rivalRow = std::make_shared<MotorcycleTemplate>(*MotorcycleTemplate::Tem("1001"));
    auto tough = std::make_shared<MotorcycleAttributeTemplate>(*rivalRow->attributeList[0]);
    tough->maxHP = 100000;
    rivalRow->attributeList = {tough};
    MotorcycleAI* rival = Motorcycle::Create<MotorcycleAI>(rivalRow, 1, map, Vec3(-1.4f, 0.1f, 0));
    map->AddPlayer(rival);
    ASSERT_NE(rival->player.Get(), nullptr);
    rival->player->setHat(HatTemplate::Tem("1002"));
    auto* stop = world.CreateObject("StopClock")->AddComponent<StopClockSoonAfter>();
    int strikes = 0;
    rival->onBeAttacked.Add([&](Motorcycle*, Motorcycle*, int32_t) {
        if (strikes++ == 0) stop->Arm();
    });
    for (Motorcycle* bike : {static_cast<Motorcycle*>(host), static_cast<Motorcycle*>(rival)}) {
        bike->drive = true;
        bike->Play();
    }
    host->targetX = 0.0f;
    rival->targetX = -1.4f;
    AddWindowCamera(world, {-0.7f, 3.2f, -6.0f}, {18, 0, 0}, &host->transform());

    const auto shot = WindowShot(world, 240);
    ASSERT_TRUE(shot);
    EXPECT_EQ(strikes, 1) << "the rider struck the rival, and the frame stopped there";
    ASSERT_TRUE(rival->player);
    EXPECT_EQ(rival->player->hatObject(), nullptr) << "the blow knocked the rival's hat off";
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10)
        << "road, both bikes and their riders fill part of the frame";
}
