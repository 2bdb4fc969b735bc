#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// One decoded picture: RGBA, 8 bits a channel, rows bottom-up like the engine's textures.
struct VideoFrame {
    int width = 0;  // pixels
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Where a VideoPlayer's pictures come from. The engine decodes nothing itself: the platform
/// installs a source (VideoSources), so a phone host can hand over its own decoder.
class VideoSource {
public:
    virtual ~VideoSource() = default;

    /// Starts url from its beginning; a second Play restarts. width and height are the size the
    /// caller shows the video at, for sources that have no size of their own.
    virtual void Play(const std::string& url, bool loop, int width, int height) = 0;
    virtual void Stop() = 0;
    /// Fills frame and returns true when a picture newer than the last one handed out exists.
    virtual bool NextFrame(VideoFrame& frame) = 0;
};
