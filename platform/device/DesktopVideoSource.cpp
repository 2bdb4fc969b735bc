/*
 * Gives a player one placeholder picture for each Play and decodes nothing. Play has the picture
 * drawn and clears the handed-out mark, NextFrame copies the pixels and sets it, and after Stop
 * there is no frame until the next Play.
 */
#include "platform/device/DesktopVideoSource.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/render/VideoSources.h"

void DesktopVideoSource::InstallDefault(World& world) {
    VideoSources& sources = world.Service<VideoSources>();
    // A factory installed earlier wins, for example a scripted one.
    if (!sources.HasFactory()) sources.Install([] { return std::make_unique<DesktopVideoSource>(); });
}

void DesktopVideoSource::Play(const std::string& url, bool loop, int width, int height) {
    mVideo.Play(url, width, height, loop);
    mHandedOut = false;
}

void DesktopVideoSource::Stop() {
    mVideo.Stop();
    mHandedOut = false;
}

bool DesktopVideoSource::NextFrame(VideoFrame& frame) {
    // The placeholder never changes, so one copy per Play is all a player needs.
    if (mHandedOut || !mVideo.isPlaying() || !mVideo.hasTexture()) return false;
    frame.width = mVideo.width();
    frame.height = mVideo.height();
    frame.pixels = mVideo.pixels();
    mHandedOut = true;
    return true;
}
