#pragma once
#include <string>

#include "engine/render/VideoSource.h"
#include "platform/device/PlaceholderVideo.h"

class World;

/// The desktop's video: no decoding, the placeholder picture at the size the player shows it,
/// handed out once per Play.
class DesktopVideoSource final : public VideoSource {
public:
    /// Installs it as the world's video source unless one is installed already.
    static void InstallDefault(World& world);

    void Play(const std::string& url, bool loop, int width, int height) override;
    void Stop() override;
    bool NextFrame(VideoFrame& frame) override;

private:
    PlaceholderVideo mVideo;
    bool mHandedOut = false;
};
