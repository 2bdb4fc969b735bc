// Sound by key on the null audio device, over the shipped sound table and clips.
#include "game/app/kit/Sound2D.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsService.h"
#include "engine/resources/Resources.h"
#include "game/app/Sound2DKey2AudioProxy.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/SoundTemplate.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Seconds per frame: Frames(30) is half a second and Frames(75) is 1.25 s.
constexpr double sFrame = 1.0 / 60;

/// One host as the shell makes it: the player on "__qzapplication__", the table resolver
/// installed, the tables read from the resource store and prefs in `folder`.
class SoundHost {
public:
    // The prefs folder is set before the player is added, so that mute flags come from `folder`
    // and not from a default place. The two resolver hooks are static, not part of the host; with
    // installResolver false they are left as they stand rather than cleared.
    explicit SoundHost(const fs::path& folder, bool installResolver = true) {
        ConfigManager::SetTextSource(nullptr);
        world.Service<PrefsService>().SetDataFolder(folder);
        shell = world.CreateObject("__qzapplication__");
        shell->AddComponent<Sound2D>();
        if (installResolver) {
            SampleSound2D::OnKey2Audio = &Sound2DKey2AudioProxy::OnKey2Audio;
            SampleSound2D::OnKey2AudioNoParam = &Sound2DKey2AudioProxy::OnKey2AudioNoParam;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(sFrame);
    }
    // The player keeps its sources as components on the shell object, so this counts effect and
    // music sources alike, whether or not they sound.
    size_t SourceCount() const { return shell->GetComponents<AudioSource>().size(); }
    // Names of the clips heard right now. A source still waiting out its delay isn't among them.
    std::vector<std::string> Sounding() { return world.Service<Audio>().SoundingClips(); }

    // Declared ahead of world, which refers into it.
    GameTestWorld game;
    World& world = game.world;
    SceneObject* shell = nullptr;
};

class Sound2DTest : public ::testing::Test {
protected:
    // Belongs to the fixture and so outlives each host in a test; two hosts made one after the
    // other share the same saved prefs.
    TempFolder folder;
};

TEST_F(Sound2DTest, KeysResolveThroughTheTableAndBadKeysPlayNothing) {
    {
        LogCapture log;
        // The enclosing block destroys this host before the one with the resolver is built.
        // Without a resolver, each of the two calls logs an error and returns before a source is
        // added.
        SoundHost host(folder.path(), /*installResolver=*/false);
        SampleSound2D::PlayEffect("1001");
        SampleSound2D::PlayBackground("2001", 1.0f, 1.0f);
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
        EXPECT_TRUE(log.Contains("必须做一个Key转audio信息的代理！"));
        EXPECT_EQ(host.SourceCount(), 0u);
    }
    LogCapture log;
    SoundHost host(folder.path());
    SampleSound2D::PlayEffect("1001");
    const Ref<AudioSource> source = SampleSound2D::QueryEffect("1001");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip()->name(), "Sounds/hit_treasure");
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FALSE(source->loop());
    EXPECT_EQ(host.Sounding(), std::vector<std::string>{"Sounds/hit_treasure"});

    // An unknown key warns once however often it is played; an empty key stays silent.
    SampleSound2D::PlayEffect("9999");
    SampleSound2D::PlayEffect("9999");
    SampleSound2D::PlayEffect("");
    // Only warnings that mention a sound key are counted, so a warning on another subject can't
    // upset the result. Three calls with bad keys leave one line.
    const auto aboutKeys =
        std::count_if(log.lines().begin(), log.lines().end(), [](const LogCapture::Line& l) {
            return l.level == LogLevel::Warning && l.text.find("sound key") != std::string::npos;
        });
    EXPECT_EQ(aboutKeys, 1);
    EXPECT_TRUE(log.Contains("\"9999\""));
    EXPECT_FALSE(SampleSound2D::IsEffectPlaying("9999"));
    EXPECT_FALSE(SampleSound2D::QueryEffect("9999"));
    SampleSound2D::StopEffect("never played");  // harmless
    EXPECT_EQ(SampleSound2D::GetEffectTime("never played"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Guards the shipped data rather than the player: a row whose path is wrong fails here with its
// key in the trace. The host comes first, because its constructor selects where the table text is
// read from.
TEST_F(Sound2DTest, EveryRowOfTheSoundTableNamesAClipThatLoads) {
    LogCapture log;
    SoundHost host(folder.path());
    const auto rows = SoundTemplate::Lis();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row->key);
        const auto asset = host.world.Service<Resources>().Load<AudioClipAsset>(row->ClipPath);
        ASSERT_TRUE(asset);
        EXPECT_GT(asset->clip()->length(), 0.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// A key remembers only the id of its latest effect. The first loop is still sounding when the
// second starts, so it keeps its own source, and after that the key no longer reaches it. Stopping
// the key silences the second and leaves the first looping.
TEST_F(Sound2DTest, OnlyTheLastEffectOfAKeyIsStoppedByKey) {
    SoundHost host(folder.path());
    SampleSound2D::PlayEffect("1027");  // the looping boost
    const Ref<AudioSource> first = SampleSound2D::QueryEffect("1027");
    SampleSound2D::PlayEffect("1027");
    const Ref<AudioSource> second = SampleSound2D::QueryEffect("1027");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    SampleSound2D::StopEffect("1027");
    EXPECT_FALSE(SampleSound2D::IsEffectPlaying("1027"));
    EXPECT_FALSE(SampleSound2D::QueryEffect("1027"));
    EXPECT_FALSE(second->isPlaying());
    // Two seconds. A looping source doesn't end by itself, so the sweep of finished effects must
    // leave it alone.
    host.Frames(120);  // past many loop ends
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->loop());
}

// The 0.3 s delay lasts 18 frames. After the first frame only the click sounds, yet the delayed id
// still counts as playing with its time at zero. After 21 frames, 0.35 s, the click is over and
// the delayed clip has begun.
TEST_F(Sound2DTest, ADelayedEffectCountsAsPlayingWhileItWaits) {
    SoundHost host(folder.path());
    const int delayed = Sound2D::PlayEffect("Sounds/level_complete", false, 0.3f, 1.0f);
    const int now = Sound2D::PlayEffect("Sounds/button_click");
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(now, 2);
    EXPECT_EQ(host.SourceCount(), 2u);  // the waiting source is not handed out again
    host.Frames(1);
    EXPECT_TRUE(Sound2D::IsEffectPlaying(delayed));
    EXPECT_TRUE(Sound2D::IsEffectPlaying(now));
    EXPECT_EQ(host.Sounding(), std::vector<std::string>{"Sounds/button_click"});
    EXPECT_EQ(Sound2D::GetEffectTime(delayed), 0.0f);

    // Audio time runs on the real clock: a stopped game clock does not hold the delay...
    host.world.clock().setTimeScale(0.0f);
    host.Frames(20);
    EXPECT_EQ(host.Sounding(), std::vector<std::string>{"Sounds/level_complete"});
    // ...but the global audio pause does.
    const float at = Sound2D::GetEffectTime(delayed);
    host.world.Service<Audio>().setPaused(true);
    host.Frames(10);
    EXPECT_FLOAT_EQ(Sound2D::GetEffectTime(delayed), at);
}

// No frame runs between the ten calls, so no source comes free and each call has to add one. Ids
// start at 1 and keep counting when sources are reused, so an old id can't come to mean a newer
// sound.
TEST_F(Sound2DTest, ThePoolGrowsToTheMostEffectsAtOnceAndIsReusedInOrder) {
    SoundHost host(folder.path());
    std::vector<Ref<AudioSource>> pool;
    for (int i = 0; i < 10; ++i) {
        const int id = Sound2D::PlayEffect("Sounds/button_click");
        EXPECT_EQ(id, i + 1);
        pool.push_back(Sound2D::QueryEffect(id));
    }
    EXPECT_EQ(host.SourceCount(), 10u);
    // Half a second. The ids are dropped while frames run, not at the moment a clip ends.
    host.Frames(30);  // the 0.06 s clicks are over and the sweep forgot their ids
    for (int id = 1; id <= 10; ++id)
        EXPECT_FALSE(Sound2D::QueryEffect(id));

    const int a = Sound2D::PlayEffect("Sounds/button_click");
    const int b = Sound2D::PlayEffect("Sounds/no_such_clip");  // no clip: nothing plays, id still given
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 12);
    // The first free source in creation order is taken: pool[0] for a, then pool[1] for b, since a
    // still holds the first.
    EXPECT_EQ(Sound2D::QueryEffect(a), pool[0]);
    EXPECT_EQ(Sound2D::QueryEffect(b), pool[1]);
    EXPECT_EQ(host.SourceCount(), 10u);
    host.Frames(1);
    // The source without a clip isn't playing, so a single frame is enough for its id to be
    // dropped and the source to come free.
    EXPECT_FALSE(Sound2D::QueryEffect(b));
}

// Mute is a flag on the sources and not a stop, so sounds go on in silence and could be heard
// again. Three effects are already running when it is set and a fourth starts later, which covers
// both ways a source can become muted.
TEST_F(Sound2DTest, MuteSilencesPlayingAndLaterEffectsAndSurvivesAFreshHost) {
    {
        SoundHost host(folder.path());
        EXPECT_FALSE(SampleSound2D::IsSoundEffectMute());
        std::vector<Ref<AudioSource>> playing;
        for (const char* key : {"1027", "1029", "1003"}) {
            SampleSound2D::PlayEffect(key);
            playing.push_back(SampleSound2D::QueryEffect(key));
        }
        SampleSound2D::setIsSoundEffectMute(true);
        for (const auto& s : playing) {
            EXPECT_TRUE(s->mute());
            EXPECT_TRUE(s->isPlaying());  // silent, not stopped
        }
        SampleSound2D::PlayEffect("1010");
        EXPECT_TRUE(SampleSound2D::QueryEffect("1010")->mute());
        SampleSound2D::setIsBackgroundMute(true);
    }
    // The first host is gone by now. Both flags can reach this one only through the prefs in the
    // shared folder.
    SoundHost fresh(folder.path());
    EXPECT_TRUE(SampleSound2D::IsSoundEffectMute());
    EXPECT_TRUE(SampleSound2D::IsBackgroundMute());
    SampleSound2D::PlayBackground("2001", 1.0f, 1.0f);
    SampleSound2D::setIsBackgroundMute(false);
    EXPECT_FALSE(SampleSound2D::IsBackgroundMute());
}

// Game time stands still for the whole test, so a fade driven by scaled time would never move and
// the volume checks would fail.
TEST_F(Sound2DTest, MusicLoopsCrossFadesOnUnscaledTimeAndIgnoresTheSameMusicAgain) {
    SoundHost host(folder.path());
    host.world.clock().setTimeScale(0.0f);  // fades must not care
    SampleSound2D::PlayBackground("2001", 1.0f, 1.0f);
    // The fresh source made first is faded out at once, so there are two for a second.
    EXPECT_EQ(host.SourceCount(), 2u);
    // 1.25 s, past the end of the one-second fades. The source that faded out has been removed
    // from the shell, and the remaining one has settled at its full volume of 0.6.
    host.Frames(75);
    ASSERT_EQ(host.SourceCount(), 1u);
    // A raw pointer to a component that the player removes once its fade-out ends. It may be read
    // during the cross-fade below but not after it.
    AudioSource* lobby = host.shell->GetComponent<AudioSource>();
    EXPECT_TRUE(lobby->loop());  // the row says no loop; music loops anyway
    EXPECT_NEAR(lobby->volume(), 0.6f, 1e-4f);
    EXPECT_EQ(host.Sounding(), std::vector<std::string>{"Sounds/music_lobby"});

    // Asking for the music already playing must neither add a source nor restart the fade; a
    // restart would show as a volume well below 0.6 after one frame.
    SampleSound2D::PlayBackground("2001", 1.0f, 1.0f);
    host.Frames(1);
    EXPECT_EQ(host.SourceCount(), 1u);
    EXPECT_NEAR(lobby->volume(), 0.6f, 1e-4f);

    SampleSound2D::PlayBackground("2002", 0.5f, 1.0f);
    host.Frames(30);  // half way: both sound, one rising, one falling
    EXPECT_EQ(host.Sounding(), (std::vector<std::string>{"Sounds/music_lobby", "Sounds/music_race"}));
    EXPECT_GT(lobby->volume(), 0.0f);
    EXPECT_LT(lobby->volume(), 0.6f);
    // Together with the 30 frames before, about 1.17 s, so both fades are over and the old source
    // is gone.
    host.Frames(40);
    EXPECT_EQ(host.Sounding(), std::vector<std::string>{"Sounds/music_race"});
    EXPECT_EQ(host.SourceCount(), 1u);

    // After a stop the same music starts again, with its fade.
    SampleSound2D::StopBackground();
    EXPECT_TRUE(host.Sounding().empty());
    SampleSound2D::PlayBackground("2002", 1.0f, 1.0f);
    host.Frames(1);
    // The newest source is the last in the list; the shell may hold others at this point, so
    // taking the first could pick the wrong one.
    AudioSource* race = host.shell->GetComponents<AudioSource>().back();
    EXPECT_TRUE(race->isPlaying());
    // One frame into a one-second fade the volume must still be below its final 0.6, which shows
    // that the stop made the player forget the current music.
    EXPECT_LT(race->volume(), 0.6f);
}

}  // namespace
