#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

/// Sound through SDL_mixer: one mixer channel per voice, clips decoded once and kept.
class SdlMixerDevice final : public AudioDevice {
public:
    /// Null, with error filled, when no audio device opens (no sound card, no server).
    static std::unique_ptr<SdlMixerDevice> TryOpen(std::string& error);
    ~SdlMixerDevice() override;

    void Start(int voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPausedAll(bool paused) override;

private:
    SdlMixerDevice() = default;
    /// The voice's channel while that channel still plays the voice's chunk; else -1.
    int ChannelOf(int voice) const;
    void ApplyVolume(int channel, float volume) const;

    struct Playing {
        int channel;
        Mix_Chunk* chunk;
        float volume;
        bool paused;
    };
    std::map<uint64_t, Mix_Chunk*> mChunks;  // by clip id; freed when the device closes
    std::map<int, Playing> mVoices;
    float mMaster = 1.0f;
    bool mPausedAll = false;
};
