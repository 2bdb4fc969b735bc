/*
 * Keeps the list of playing voices and their timing, and mirrors it to an output device when there
 * is one. The voice list is the authority: Advance moves delays and positions from the frame time,
 * so voices start, loop and end even with no device. Calls reach the device only for voices that
 * have started, and a voice is gone once it is stopped or has played out.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

Audio::Audio(World& world) : mWorld(world) {
    // The render stage hands hooks the unscaled frame time: sound ignores the time scale.
    mHook = world.loop().AddHook(FrameStage::Render, [this](float unscaled) { Advance(unscaled); });
}

Audio::~Audio() {
    // The hook holds this object's address, so it goes before anything else is torn down.
    mWorld.loop().RemoveHook(mHook);
    if (mDevice)
        for (const Voice& v : mVoices)
            if (v.started) mDevice->Stop(v.id);
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    mDevice = std::move(device);
    if (!mDevice) return;
    // Volume and pause come first, so that voices restarted below begin under the current
    // settings.
    mDevice->SetMasterVolume(mVolume);
    mDevice->SetPausedAll(mPaused);
    for (Voice& v : mVoices)
        if (v.started) {
            StartOnDevice(v);
            if (v.paused) mDevice->Pause(v.id);
        }
}

void Audio::setVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mDevice) mDevice->SetMasterVolume(mVolume);
}

void Audio::setPaused(bool paused) {
    mPaused = paused;
    if (mDevice) mDevice->SetPausedAll(paused);
}

Audio::Voice* Audio::Find(int voice) {
    for (Voice& v : mVoices)
        if (v.id == voice) return &v;
    return nullptr;
}

const Audio::Voice* Audio::Find(int voice) const {
    for (const Voice& v : mVoices)
        if (v.id == voice) return &v;
    return nullptr;
}

void Audio::StartOnDevice(Voice& v) {
    if (mDevice) mDevice->Start(v.id, *v.clip, v.volume, v.loop);
}

int Audio::StartVoice(std::shared_ptr<AudioClip> clip, float volume, bool loop, double delaySeconds) {
    // 0 means that nothing was started.
    if (!clip) return 0;
    Voice v{mNextVoice++, std::move(clip), std::clamp(volume, 0.0f, 1.0f), loop, std::max(0.0, delaySeconds),
            0.0};
    // A voice with a delay is only listed here; Advance starts it on the device when the delay has
    // run out. Negative delays were raised to 0 above and start at once.
    if (v.delay <= 0.0) {
        v.started = true;
        StartOnDevice(v);
    }
    mVoices.push_back(std::move(v));
    return mVoices.back().id;
}

void Audio::StopVoice(int voice) {
    const auto it =
        std::find_if(mVoices.begin(), mVoices.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == mVoices.end()) return;
    if (mDevice && it->started) mDevice->Stop(voice);
    mVoices.erase(it);
}

void Audio::PauseVoice(int voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    // Pausing a voice that is still waiting touches only its flag, and Advance then holds its
    // delay.
    if (mDevice && v->started) paused ? mDevice->Pause(voice) : mDevice->Resume(voice);
}

void Audio::SetVoiceVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        if (mDevice && v->started) mDevice->SetVolume(voice, v->volume);
    }
}

void Audio::SetVoiceLoop(int voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool Audio::IsVoiceAlive(int voice) const {
    return Find(voice) != nullptr;
}

bool Audio::IsVoicePaused(int voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

double Audio::VoiceTime(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

void Audio::SetVoiceTime(int voice, double seconds) {
    if (Voice* v = Find(voice)) v->position = std::clamp(seconds, 0.0, double(v->clip->length()));
}

std::vector<std::string> Audio::SoundingClips() const {
    std::vector<std::string> names;
    if (mPaused) return names;
    for (const Voice& v : mVoices)
        if (v.started && !v.paused) names.push_back(v.clip->name());
    return names;
}

void Audio::Advance(double seconds) {
    // The global pause freezes waiting delays along with positions.
    if (mPaused || seconds <= 0.0) return;
    // StopVoice erases from mVoices, so ended voices are collected and stopped after the loop.
    std::vector<int> finished;
    for (Voice& v : mVoices) {
        if (v.paused) continue;
        double left = seconds;
        if (!v.started) {
            v.delay -= left;
            if (v.delay > 0.0) continue;
            // With 0.010 s of delay left and a 0.016 s frame, the delay falls to -0.006 and the
            // voice is already 0.006 s in.
            left = -v.delay;  // the part of the frame after the start
            v.delay = 0.0;
            v.started = true;
            StartOnDevice(v);
        }
        v.position += left;
        const double length = v.clip->length();
        if (v.position < length) continue;
        // Wrapping keeps the overshoot: 2.5 s in a 1 s clip becomes 0.5 s. A looping clip of zero
        // length ends instead, as fmod by zero gives no number.
        if (v.loop && length > 0.0)
            v.position = std::fmod(v.position, length);
        else
            finished.push_back(v.id);
    }
    for (int id : finished)
        StopVoice(id);
}
