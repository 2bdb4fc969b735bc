/*
 * Feeds players frames of a size the test picks and notes their calls in a shared script. Each
 * Play arms one frame, NextFrame hands it out and disarms, and Stop disarms without one.
 */
#include "platform/device/ScriptedVideoSource.h"

#include "engine/core/World.h"
#include "engine/render/VideoSources.h"

std::shared_ptr<ScriptedVideoSource::Script> ScriptedVideoSource::Install(World& world, int width,
                                                                          int height) {
    auto script = std::make_shared<Script>();
    script->width = width;
    script->height = height;
    // The factory holds the script too, so it can outlive the test's own pointer, and the sources
    // made here all record into one place.
    world.Service<VideoSources>().Install([script] { return std::make_unique<ScriptedVideoSource>(script); });
    return script;
}

void ScriptedVideoSource::Play(const std::string& url, bool loop, int width, int height) {
    mScript->plays.push_back({url, loop, width, height});
    mPending = true;
}

void ScriptedVideoSource::Stop() {
    ++mScript->stops;
    mPending = false;
}

bool ScriptedVideoSource::NextFrame(VideoFrame& frame) {
    // A script without a size leaves the Play pending, so setting a size later still brings its
    // frame.
    if (!mPending || mScript->width < 1 || mScript->height < 1) return false;
    mPending = false;
    frame.width = mScript->width;
    frame.height = mScript->height;
    // Mid grey, so a test can tell the picture from the black bars around it.
    frame.pixels.assign(size_t(frame.width) * size_t(frame.height) * 4, 128);
    for (size_t i = 3; i < frame.pixels.size(); i += 4)
        frame.pixels[i] = 255;
    return true;
}
