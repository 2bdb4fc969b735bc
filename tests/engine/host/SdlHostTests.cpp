/*
 * Runs the windowed host in two situations: with no display to reach, where Run must return 1 and
 * log the reason, and with a window whose captured picture is compared with screen positions the
 * camera gave beforehand. Colours are compared by their largest channel difference, so each
 * threshold bounds red, green and blue alike.
 */
#include "engine/host/SdlHost.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"
#include "support/WindowShot.h"

namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // The value is copied into a std::string before unsetenv, because the pointer from getenv may
    // not stay valid once the environment changes. A variable that was absent leaves mValue empty,
    // and the destructor then sets nothing.
    explicit EnvGuard(const char* name) : mName(name) {
        if (const char* v = std::getenv(name)) mValue = v;
        unsetenv(name);
    }
    ~EnvGuard() {
        if (mValue) setenv(mName, mValue->c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* mName;
    std::optional<std::string> mValue;
};

float Distance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// Closest match to want within radius pixels of (x, y).
float BestMatch(const Texture& shot, Vec3 at, Color want, int radius) {
    // 1 is the largest difference two colours with channels in 0 to 1 can have, so any sampled
    // pixel can only lower it.
    float best = 1.0f;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            best = std::min(best, Distance(shot.GetPixel(int(at.x) + dx, int(at.y) + dy), want));
    return best;
}

TEST(SdlHost, WithoutADisplayItSaysSoAndReturnsAnError) {
    // All three are cleared, since any one of them could still lead SDL to a video driver.
    // Declared before the host, the guards are destroyed after it, so the environment stays
    // cleared for the host's whole life.
    EnvGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    LogCapture log;
    World world;
    SdlHost host;
    EXPECT_EQ(host.Run(world, 5), 1);
    EXPECT_TRUE(log.Contains("no display")) << "the player is told why no window opened";
}

TEST(SdlHost, TheWindowShowsTheTestSceneWhereTheEngineSaysItIs) {
    World world;
    const auto scene = RenderTestScene::Build(world);
    // Where the null backend's maths put the cubes, before any window exists.
    const Vec3 nearAt = scene.camera->WorldToScreenPoint(scene.nearCube->transform().position());
    const Vec3 farAt = scene.camera->WorldToScreenPoint(scene.farCube->transform().position());

    const auto shot = WindowShot(world, 30);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), Graphics::sDefaultWidth);
    EXPECT_EQ(shot->height(), Graphics::sDefaultHeight);

    EXPECT_LT(BestMatch(*shot, nearAt, RenderTestScene::sKnownColor, 2), 0.03f)
        << "near cube colour at " << nearAt.x << "," << nearAt.y;
    // The far cube is the same colour, but fog pulls it towards the fog colour.
    const Color far = shot->GetPixel(int(farAt.x), int(farAt.y));
    // Fog has to change the colour visibly, and the next check makes sure the change goes towards
    // the fog colour rather than just anywhere.
    EXPECT_GT(Distance(far, RenderTestScene::sKnownColor), 0.2f);
    EXPECT_LT(Distance(far, RenderTestScene::sFogColor),
              Distance(RenderTestScene::sKnownColor, RenderTestScene::sFogColor));

    // Not blank: many colours, none covering most of the picture.
    std::map<uint32_t, int> counts;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const Rgba32 c = shot->GetPixel(x, y).ToRgba32();
            // Red, green and blue are packed into 24 bits as the map key; alpha is left out, so it
            // cannot make equal colours count as different.
            ++counts[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b];
        }
    int most = 0;
    for (const auto& [colour, n] : counts)
        most = std::max(most, n);
    EXPECT_GT(counts.size(), 200u);
    // A window that was merely cleared would give one colour covering every pixel and fail both
    // checks.
    EXPECT_LT(most, shot->width() * shot->height() / 2);
}

}  // namespace
