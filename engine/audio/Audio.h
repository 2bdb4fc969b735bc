#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldService.h"

class AudioClip;
class AudioDevice;
class World;

/// The world's sound: the one listener (global volume and global pause) and every playing
/// voice. Voices advance on unscaled time by their clip's length, stop when it ends unless
/// looping, and halt while the global pause is on, with or without a device.
class Audio final : public WorldService {
public:
    explicit Audio(World& world);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Null: no output (the default; headless runs and tests never open one).
    void SetDevice(std::unique_ptr<AudioDevice> device);
    bool hasDevice() const { return mDevice != nullptr; }

    float volume() const { return mVolume; }  // the listener's, 0..1
    void setVolume(float volume);
    bool paused() const { return mPaused; }
    void setPaused(bool paused);

    // Voices, for AudioSource. Ids are never reused.
    /// Starts after delaySeconds (seconds of unscaled time); counts as playing meanwhile.
    int StartVoice(std::shared_ptr<AudioClip> clip, float volume, bool loop, double delaySeconds = 0.0);
    void StopVoice(int voice);
    void PauseVoice(int voice, bool paused);
    void SetVoiceVolume(int voice, float volume);
    void SetVoiceLoop(int voice, bool loop);
    /// Started or waiting to start, not finished, not stopped (paused voices count).
    bool IsVoiceAlive(int voice) const;
    bool IsVoicePaused(int voice) const;
    /// Seconds into the clip; 0 while waiting to start.
    double VoiceTime(int voice) const;
    void SetVoiceTime(int voice, double seconds);

    /// Names of the clips whose voices are sounding now (not paused, not waiting, not
    /// under the global pause), in start order.
    std::vector<std::string> SoundingClips() const;

    /// Moves every voice on by seconds of unscaled time; the frame loop calls it each frame.
    void Advance(double seconds);

private:
    struct Voice {
        int id;
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool loop;
        double delay;     // seconds until it starts
        double position;  // seconds into the clip
        bool paused = false;
        bool started = false;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void StartOnDevice(Voice& v);

    World& mWorld;
    int mHook = 0;
    std::unique_ptr<AudioDevice> mDevice;
    std::vector<Voice> mVoices;
    int mNextVoice = 1;
    float mVolume = 1.0f;
    bool mPaused = false;
};
