/*
 * Plays voices on SDL_mixer channels. Start decodes a clip on first use, caches the chunk by clip
 * id and records which channel the mixer chose; later calls look that record up by voice id. Each
 * record also keeps the voice's own volume and pause flag, so that changes to the master volume or
 * the global pause can be combined with them.
 */
#include "engine/audio/SdlMixerDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AlsaErrorSilencer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {
// Also the limit on sounds at one time: Start drops a sound when all channels are busy.
constexpr int sChannels = 32;  // plenty for pooled effects plus music
}

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::TryOpen(std::string& error) {
    // Without a sound card ALSA would print its search to stderr; the caller logs one line.
    const AlsaErrorSilencer quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undoes the successful init above, as the destructor will not run for a device that was
        // never made.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(sChannels);
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice());
}

// Order matters: channels halt before their chunks are freed, and chunks are freed while the mixer
// is still open.
SdlMixerDevice::~SdlMixerDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : mChunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerDevice::ChannelOf(int voice) const {
    const auto it = mVoices.find(voice);
    if (it == mVoices.end()) return -1;
    // A channel whose sound ended may already carry another voice's sound.
    const int ch = it->second.channel;
    return Mix_GetChunk(ch) == it->second.chunk ? ch : -1;
}

void SdlMixerDevice::ApplyVolume(int channel, float volume) const {
    // With MIX_MAX_VOLUME at 128, voice volume 0.5 under master 0.5 gives 32.
    Mix_Volume(channel, int(std::lround(std::clamp(volume * mMaster, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerDevice::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    Stop(voice);
    // A reference into the map, so assigning the decoded chunk below also fills the cache.
    Mix_Chunk*& chunk = mChunks[clip.id()];
    if (!chunk) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded().data(), int(clip.encoded().size()));
        // The 1 makes the mixer close rw, whether or not decoding works.
        chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) {
            Log::Warning("[Audio] cannot decode {}: {}", clip.name(), Mix_GetError());
            // Removes the empty entry, which leaves chunk dangling, so the method must return
            // here. A later start tries to decode again.
            mChunks.erase(clip.id());
            return;
        }
    }
    // The first -1 asks for any free channel; the loop count is -1 for endless and 0 for a single
    // pass.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped, its time still tracked
    ApplyVolume(channel, volume);
    // A sound started during the global pause waits for it to lift. Its own pause flag stays
    // false, so SetPausedAll will resume it.
    if (mPausedAll) Mix_Pause(channel);
    mVoices[voice] = {channel, chunk, volume, false};
}

void SdlMixerDevice::Stop(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    mVoices.erase(voice);
}

// The flag is kept apart from the channel's state so that lifting the global pause does not wake
// this voice.
void SdlMixerDevice::Pause(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.paused = true;
}

// Under the global pause only the flag is cleared; the channel resumes when SetPausedAll(false)
// runs.
void SdlMixerDevice::Resume(int voice) {
    auto it = mVoices.find(voice);
    if (it == mVoices.end()) return;
    it->second.paused = false;
    if (const int ch = ChannelOf(voice); ch >= 0 && !mPausedAll) Mix_Resume(ch);
}

void SdlMixerDevice::SetVolume(int voice, float volume) {
    auto it = mVoices.find(voice);
    if (it == mVoices.end()) return;
    // Stored without the master volume, so SetMasterVolume can work out the product afresh.
    it->second.volume = volume;
    if (const int ch = ChannelOf(voice); ch >= 0) ApplyVolume(ch, volume);
}

void SdlMixerDevice::SetMasterVolume(float volume) {
    mMaster = volume;
    for (const auto& [voice, p] : mVoices)
        if (const int ch = ChannelOf(voice); ch >= 0) ApplyVolume(ch, p.volume);
}

// Pausing halts every voice's channel, but resuming skips voices paused on their own: with one of
// two voices paused by Pause, only the other sounds again.
void SdlMixerDevice::SetPausedAll(bool paused) {
    mPausedAll = paused;
    for (const auto& [voice, p] : mVoices)
        if (const int ch = ChannelOf(voice); ch >= 0) {
            if (paused)
                Mix_Pause(ch);
            else if (!p.paused)
                Mix_Resume(ch);
        }
}
