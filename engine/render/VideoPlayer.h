#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/VideoSource.h"

class RenderTexture;
class Texture;

/// Plays a video from a URL through the source the platform installed (VideoSources). Each
/// picture goes into texture() at the video's size and, when a target is set, into the target,
/// fit inside it with its aspect kept and the rest black. Pictures are looked for once a frame,
/// from the frame after Play on.
class VideoPlayer final : public Component {
public:
    const std::string& url() const { return mUrl; }
    /// Takes effect at the next Play.
    void setUrl(std::string url) { mUrl = std::move(url); }
    bool isLooping() const { return mLooping; }
    void setLooping(bool on) { mLooping = on; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return mTarget; }
    void setTargetTexture(std::shared_ptr<RenderTexture> target) { mTarget = std::move(target); }

    void Play();
    /// Drops the picture: texture() is null again until the next Play brings one.
    void Stop();
    bool isPlaying() const { return mPlaying; }

    /// Null until the first picture has arrived.
    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    int width() const { return mWidth; }  // pixels of the video; 0 before the first picture
    int height() const { return mHeight; }

    void Update(float dt) override;
    void OnDestroy() override;

private:
    void Show(const VideoFrame& frame);
    void CopyIntoTarget(const VideoFrame& frame);

    std::string mUrl;
    bool mLooping = false;
    std::shared_ptr<RenderTexture> mTarget;
    std::unique_ptr<VideoSource> mSource;
    VideoFrame mFrame;  // reused between pictures
    std::shared_ptr<Texture> mTexture;
    int mWidth = 0;
    int mHeight = 0;
    bool mPlaying = false;
    int mPlayFrame = 0;  // frame count at Play
};
