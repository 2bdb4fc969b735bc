/*
 * Runs VideoPlayer against a scripted source and checks when pictures arrive, how they land in the
 * target texture and when the source is told to stop. InstallSource sets the picture size and
 * registers a factory for FakeSource, which notes each call in the shared Calls record. Play
 * reaches the source at once, but a picture shows only after the world has run a frame, so the
 * tests call Frame between Play and their picture checks.
 */
#include "engine/render/VideoPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoSources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"

namespace {

// Every Play brings one picture of the scripted size, a 2 × 1 checker of red and green.
struct Calls {
    // A width of zero scripts a source that plays but never delivers a picture.
    int width = 0;
    int height = 0;
    std::vector<std::string> plays;  // "url loop requestedW×H"
    int stops = 0;
};

// Writes to a shared record instead of its own fields, so the counts can still be read after the
// player has destroyed its source.
class FakeSource final : public VideoSource {
public:
    explicit FakeSource(std::shared_ptr<Calls> calls) : mCalls(std::move(calls)) {}
    void Play(const std::string& url, bool loop, int width, int height) override {
        mCalls->plays.push_back(url + (loop ? " loop " : " once ") + std::to_string(width) + "x" +
                                std::to_string(height));
        mPending = true;
    }
    void Stop() override { ++mCalls->stops; }
    bool NextFrame(VideoFrame& frame) override {
        // One Play gives one picture: after delivery this returns false until Play is called
        // again.
        if (!mPending || mCalls->width == 0) return false;
        mPending = false;
        frame.width = mCalls->width;
        frame.height = mCalls->height;
        // Four bytes per pixel, all set to 255. The loop then writes the three colour bytes and
        // leaves alpha opaque.
        frame.pixels.assign(size_t(frame.width * frame.height) * 4, 255);
        for (int i = 0; i < frame.width * frame.height; ++i) {
            // The remainder is the column, so at width 4 columns 0 and 1 are red and 2 and 3 are
            // green in every row.
            const bool red = (i % frame.width) < frame.width / 2;
            frame.pixels[size_t(i) * 4 + 0] = red ? 255 : 0;
            frame.pixels[size_t(i) * 4 + 1] = red ? 0 : 255;
            frame.pixels[size_t(i) * 4 + 2] = 0;
        }
        return true;
    }

private:
    std::shared_ptr<Calls> mCalls;
    bool mPending = false;
};

struct VideoPlayerTest : ::testing::Test {
    World world;
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();

    VideoPlayer& MakePlayer() { return *world.CreateObject("Video")->AddComponent<VideoPlayer>(); }
    void InstallSource(int width, int height) {
        calls->width = width;
        calls->height = height;
        // The factory holds its own reference to the record; each source it makes is new, but all
        // of them report into the same Calls.
        world.Service<VideoSources>().Install([c = calls] { return std::make_unique<FakeSource>(c); });
    }
    void Frame() { world.RunFrame(1.0 / 60); }
};

TEST_F(VideoPlayerTest, APictureArrivesTheFrameAfterPlayAndFillsTheTargetLetterboxed) {
    InstallSource(4, 2);
    VideoPlayer& player = MakePlayer();
    auto target = world.Service<Graphics>().GetTemporary(8, 8);
    // Blue occurs neither in the picture nor in the bars, so the black found later must have been
    // drawn.
    target->Fill(Color(0, 0, 1));
    player.setUrl("https://example.invalid/clip.mp4");
    player.setLooping(true);
    player.setTargetTexture(target);
    Frame();
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.texture()) << "nothing before a frame has run";
    // The requested size is that of the target texture, 8 × 8, not that of the picture.
    ASSERT_EQ(calls->plays, std::vector<std::string>{"https://example.invalid/clip.mp4 loop 8x8"});

    Frame();
    ASSERT_TRUE(player.texture());
    EXPECT_EQ(player.width(), 4);
    EXPECT_EQ(player.height(), 2);
    EXPECT_EQ(player.texture()->width(), 4);
    EXPECT_EQ(player.texture()->GetPixel(0, 0).ToRgba32(), (Rgba32{255, 0, 0, 255}));
    // 4 × 2 fits 8 × 8 at twice its size: rows 2..5 hold it, the bars above and below are black.
    EXPECT_EQ(target->GetPixel(1, 3).ToRgba32(), (Rgba32{255, 0, 0, 255}));
    // At twice its size the picture fills all 8 columns, with red in 0 to 3 and green in 4 to 7.
    EXPECT_EQ(target->GetPixel(6, 4).ToRgba32(), (Rgba32{0, 255, 0, 255}));
    EXPECT_EQ(target->GetPixel(4, 0).ToRgba32(), (Rgba32{0, 0, 0, 255}));
    EXPECT_EQ(target->GetPixel(4, 7).ToRgba32(), (Rgba32{0, 0, 0, 255}));

    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.texture());
    EXPECT_EQ(player.width(), 0);
    EXPECT_EQ(calls->stops, 1);
    // Stop has dropped the texture, so this picture has to come from the source again.
    player.Play();
    Frame();
    EXPECT_TRUE(player.texture()) << "a second Play brings a picture again";
}

TEST_F(VideoPlayerTest, PlaysWithoutPicturesWhenTheSourceGivesNoneOrNoneIsInstalled) {
    VideoPlayer& bare = MakePlayer();
    bare.Play();
    for (int i = 0; i < 3; ++i)
        Frame();
    // Playing is a state of the player and does not depend on a source being there.
    EXPECT_TRUE(bare.isPlaying());
    EXPECT_FALSE(bare.texture());

    // Installed after the first player has started; the single entry in plays below shows that the
    // first player never reached this source.
    InstallSource(0, 0);
    VideoPlayer& silent = MakePlayer();
    silent.setUrl("a");
    silent.Play();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(silent.texture());
    EXPECT_EQ(calls->plays, std::vector<std::string>{"a once 1280x720"})
        << "no target: a default size is asked";

    // Stop is not called on the player here, so the one recorded stop comes from the destruction.
    world.DestroyImmediate(&silent.object());
    EXPECT_EQ(calls->stops, 1) << "a destroyed player stops its source";
}

TEST_F(VideoPlayerTest, TemplatesSetTheUrlAndLooping) {
    // The template names its component by type, so the type has to be registered before the object
    // is made.
    RegisterRenderComponents(world);
    auto parsed = ObjectTemplate::Parse(
        R"({"name": "VideoPlayer", "components": [{"type": "VideoPlayer", "fields": {"url": "clip.mp4", "isLooping": true}}]})",
        "Test/Video");
    ASSERT_TRUE(parsed);
    SceneObject* made = Templates::Instantiate(*parsed, nullptr);
    ASSERT_TRUE(made);
    VideoPlayer* player = made->GetComponent<VideoPlayer>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->url(), "clip.mp4");
    EXPECT_TRUE(player->isLooping());
}

}  // namespace
