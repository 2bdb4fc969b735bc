/*
 * Checks how a controller on the camera turns the camera's z into a place on a bend texture and
 * writes red and green, each less 0.5, to the global x and z bend when a frame runs. The tests
 * place the camera, run a frame and read the shader globals of the same world. Textures are made
 * in memory where exact numbers matter, or loaded through Append() for the shipped curves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldBend.h"
#include "game/world/CurvedMapController.h"
#include "support/GameTestWorld.h"

namespace {

class CurvedMapControllerTest : public ::testing::Test {
protected:
    ShaderGlobals& globals() { return mWorld.Service<Graphics>().globals(); }
    GameTestWorld mHost;
    // Bound to the world inside mHost, so it has to stay declared after it.
    World& mWorld = mHost.world;
};

}  // namespace

TEST_F(CurvedMapControllerTest, SamplesAlongTheMapAndLeavesTheDownwardBend) {
    // Two rows: pixel centres at v = 0.25 and 0.75, so v = 0.5 reads their average.
    auto texture = std::make_shared<Texture>(1, 2);
    texture->SetPixel(0, 0, Color(0.5f, 0.5f, 0, 1));
    texture->SetPixel(0, 1, Color(0.7f, 0.3f, 0, 1));
    struct Case {
        const char* why;
        float mapLength;  // metres
        float z;          // metres
    };
    const Case cases[] = {
        {"half way along a 100 m map", 100, 50},
        {"map length 0 samples at z x 1", 0, 0.5f},
        {"a map shorter than 1 m counts as 1 m", 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        globals().SetFloat(WorldBend::sGlobalY, -0.3f);
        SceneObject* camera = mWorld.CreateObject("MainCamera");
        camera->transform().setPosition(Vec3(0, 5, c.z));
        camera->AddComponent<CurvedMapController>()->Init(texture, c.mapLength);
        mWorld.RunFrame(1.0f / 60);
        // Red averages (0.5 + 0.7) / 2 = 0.6 and green (0.5 + 0.3) / 2 = 0.4; less 0.5 that is 0.1
        // and -0.1. All three cases reach v = 0.5: 50 / 100, 0.5 x 1, and 0.5 / 1, where the
        // length as given would lead to 0.5 / 0.5 = 1.
        EXPECT_NEAR(globals().GetFloat(WorldBend::sGlobalX), 0.1f, 0.005f);
        EXPECT_NEAR(globals().GetFloat(WorldBend::sGlobalZ), -0.1f, 0.005f);
        EXPECT_FLOAT_EQ(globals().GetFloat(WorldBend::sGlobalY), -0.3f);
        // Removed at once, or this controller would still write the globals in the next case's
        // frame.
        mWorld.DestroyImmediate(camera);
    }
}

TEST_F(CurvedMapControllerTest, AppendLoadsTheLevelsBendOrDoesNothing) {
    globals().SetFloat(WorldBend::sGlobalX, 0.25f);
    SceneObject* camera = mWorld.CreateObject("MainCamera");
    CurvedMapController::Append(camera, "Textures/CurvedWorld/no_such_bend", 100);
    EXPECT_EQ(camera->GetComponent<CurvedMapController>(), nullptr);
    mWorld.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(globals().GetFloat(WorldBend::sGlobalX), 0.25f) << "the scene's bend stays";

    // The shipped straight bend: 8-bit colour puts 0.5 within half a step.
    CurvedMapController::Append(camera, "Textures/CurvedWorld/bend_01", 100);
    ASSERT_NE(camera->GetComponent<CurvedMapController>(), nullptr);
    mWorld.RunFrame(1.0f / 60);
    // 128 / 255 is about 0.502, so a straight bend may read 0.002 off zero; one colour step
    // further, 129 / 255, would already fail.
    EXPECT_NEAR(globals().GetFloat(WorldBend::sGlobalX), 0.0f, 0.003f);
    EXPECT_NEAR(globals().GetFloat(WorldBend::sGlobalZ), 0.0f, 0.003f);
}

TEST_F(CurvedMapControllerTest, ShippedCurvesBendBothWaysAndEndStraight) {
    SceneObject* camera = mWorld.CreateObject("MainCamera");
    CurvedMapController::Append(camera, "Textures/CurvedWorld/bend_02", 100);
    ASSERT_NE(camera->GetComponent<CurvedMapController>(), nullptr);
    // Colour less 0.5 lies between -0.5 and 0.5, so the first sample replaces both starting
    // values.
    float lowest = 1, highest = -1;
    for (float z : {0.0f, 25.0f, 50.0f, 75.0f, 100.0f, 150.0f}) {
        camera->transform().setPosition(Vec3(0, 0, z));
        mWorld.RunFrame(1.0f / 60);
        const float x = mWorld.Service<Graphics>().globals().GetFloat(WorldBend::sGlobalX);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // 150 m is v = 1.5 on a 100 m map; a texture that repeated would read its middle again and
        // bend the world there.
        if (z >= 100) {
            EXPECT_NEAR(x, 0.0f, 0.01f) << "past the end at z " << z;
        }
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 0.05f);
}
