/*
 * Checks audio playback without a sound card: clips are built in memory as silent WAV bytes, a
 * source in a World plays them, and time moves only when the fixture runs frames. Position and end
 * of clip are therefore functions of the frames run, and the tolerances cover about a frame or two
 * of drift. What would be audible is read from Audio::SoundingClips, or from a recording device
 * that writes down each call it receives. The last test instead loads the sound files committed
 * with the game.
 */
#include "engine/audio/Audio.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace {

// A 16-bit mono PCM WAV of the given length at 8 kHz.
std::vector<uint8_t> Wav(double seconds) {
    // Two bytes per sample: 0.5 s gives 4000 samples and 8000 data bytes.
    const uint32_t rate = 8000, samples = uint32_t(seconds * rate), data = samples * 2;
    std::vector<uint8_t> b;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and size field: a 44-byte header less 8 is 36, plus the
    // samples.
    u32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Format chunk of 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per sample
    // frame, bits per sample. The reported length can only be right if these agree with the data
    // size.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(data);
    b.resize(b.size() + data, 0);
    return b;
}

std::shared_ptr<AudioClip> Clip(double seconds, const char* name) {
    return AudioClip::FromBytes(Wav(seconds), name);
}

// The world must stay the first member, because the other two are initialised from it.
struct AudioFixture : ::testing::Test {
    World world;
    Audio& audio = world.Service<Audio>();
    AudioSource* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    // Adding 0.5 rounds to the nearest frame count, so a product that lands just under a whole
    // number, such as 20.999, still runs 21 frames.
    void Seconds(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i)
            world.RunFrame(1.0 / 60);
    }
};

TEST(AudioClip, WavLengthComesFromTheDataAndBadBytesAreRefused) {
    auto clip = Clip(0.5, "Beep");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->channels(), 1);

    struct Case {
        std::vector<uint8_t> bytes;
        const char* fragment;
    };
    std::vector<uint8_t> noData = Wav(0.1);
    // 12 bytes of RIFF header plus 24 of format chunk make 36, so the cut falls exactly where the
    // data chunk would begin.
    noData.resize(36);  // header and format, data chunk cut off
    const Case cases[] = {{{1, 2, 3}, "RIFF"}, {{'O', 'g', 'g', 'S', 0, 0, 0}, "Vorbis"}, {noData, "data"}};
    // Each refusal must also say why: the error text has to contain the fragment paired with the
    // bytes.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes(c.bytes, "bad", &error), nullptr);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    EXPECT_EQ(AudioClip::LoadFile("/no/such/clip.wav"), nullptr);
}

TEST_F(AudioFixture, ASourcePlaysForItsClipLengthOrLoops) {
    source->setClip(Clip(0.5, "Beep"));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.25);
    EXPECT_NEAR(source->time(), 0.25f, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    // 0.55 s in total, just past the end of the 0.5 s clip.
    Seconds(0.3);
    EXPECT_FALSE(source->isPlaying());

    source->setLoop(true);
    source->Play();
    // 1.2 s is two full passes of 0.5 s plus 0.2 s into the third.
    Seconds(1.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.03f);
    // Audio runs on unscaled time: a paused game keeps its music.
    world.clock().setTimeScale(0);
    Seconds(0.1);
    EXPECT_NEAR(source->time(), 0.3f, 0.03f);
}

TEST_F(AudioFixture, ADelayedSourceCountsAsPlayingBeforeItSounds) {
    source->setClip(Clip(0.5, "Late"));
    source->PlayDelayed(1.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(audio.SoundingClips().empty());
    Seconds(0.9);
    EXPECT_TRUE(audio.SoundingClips().empty());
    EXPECT_EQ(source->time(), 0.0f);
    // 1.1 s is past the 1 s delay, so the clip is now sounding; another 0.5 s reaches 1.6 s,
    // beyond its end at 1.5 s.
    Seconds(0.2);
    EXPECT_EQ(audio.SoundingClips(), std::vector<std::string>{"Late"});
    Seconds(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, GlobalPauseHaltsEverySourceWhereItIs) {
    source->setClip(Clip(0.5, "Beep"));
    source->Play();
    Seconds(0.2);
    audio.setPaused(true);
    Seconds(2);
    // A global pause leaves isPlaying true, unlike Pause on the source itself, which turns it
    // false.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    EXPECT_TRUE(audio.SoundingClips().empty());
    audio.setPaused(false);
    // 0.2 s before the pause plus 0.35 s after it exceeds 0.5 s; the two paused seconds do not
    // count.
    Seconds(0.35);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PauseMuteOneShotsAndStop) {
    source->setClip(Clip(1, "Music"));
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Seconds(0.5);
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.0f, 0.02f);
    source->setMute(true);
    Seconds(0.5);
    EXPECT_TRUE(source->isPlaying());  // muted sources still play

    source->PlayOneShot(Clip(2, "Shot"));
    Seconds(0.6);  // the main clip has ended; the shot has not
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio.SoundingClips(), std::vector<std::string>{"Shot"});
    // Stop ends the one-shot as well, although it was started apart from the source's own clip.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio.SoundingClips().empty());

    source->Play();
    // Deactivating the object silences a source that was just started again.
    source->object().SetActive(false);
    EXPECT_TRUE(audio.SoundingClips().empty());
}

// The device hears what the engine decides, with the volumes multiplied through.
class RecordingDevice final : public AudioDevice {
public:
    // Points at the test's own vector, because the device itself is handed over to Audio and the
    // test keeps no pointer to it.
    std::vector<std::string>* log;
    explicit RecordingDevice(std::vector<std::string>* l) : log(l) {}
    // Volumes are logged as whole percent, cut not rounded, so 0.5 becomes 50. The number
    // identifying the sound is ignored.
    void Start(int, const AudioClip& clip, float volume, bool loop) override {
        log->push_back("start " + clip.name() + " " + std::to_string(int(volume * 100)) +
                       (loop ? " loop" : ""));
    }
    void Stop(int) override { log->push_back("stop"); }
    void Pause(int) override { log->push_back("pause"); }
    void Resume(int) override { log->push_back("resume"); }
    void SetVolume(int, float volume) override {
        log->push_back("volume " + std::to_string(int(volume * 100)));
    }
    void SetMasterVolume(float volume) override {
        log->push_back("master " + std::to_string(int(volume * 100)));
    }
    void SetPausedAll(bool paused) override { log->push_back(paused ? "pause all" : "resume all"); }
};

TEST_F(AudioFixture, TheDeviceMirrorsStartsStopsAndVolumes) {
    std::vector<std::string> log;
    audio.SetDevice(std::make_unique<RecordingDevice>(&log));
    source->setClip(Clip(0.1, "Blip"));
    source->setVolume(0.5f);
    source->PlayDelayed(0.05f);
    // A new device is told the master volume and pause state at once. The delayed play has sent
    // nothing yet.
    EXPECT_EQ(log, (std::vector<std::string>{"master 100", "resume all"}));
    Seconds(0.1);
    // The blip started at about 0.05 s and lasts 0.1 s, so at 0.1 s it is still sounding and the
    // mute reaches the device as volume 0. The natural end then arrives as a stop.
    source->setMute(true);
    Seconds(0.2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"master 100", "resume all", "start Blip 50", "volume 0", "stop"}));
}

}  // namespace

namespace {

// The generated sounds are committed; every one must load so the game never starts silent.
TEST(AudioClip, EveryCommittedSoundLoads) {
    const std::filesystem::path dir = std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets/Resources/Sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".wav" && entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        auto clip = AudioClip::LoadFile(entry.path().string());
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.0f);
        ++count;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
}

}  // namespace
