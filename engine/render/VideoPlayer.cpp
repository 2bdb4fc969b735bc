/*
 * Pulls at most one picture per Update from a video source and copies it into a CPU-side texture
 * and, when set, a letterboxed target. Play opens the source if there is none yet; Stop halts it
 * but keeps it for the next Play, and OnDestroy lets it go. Update checks a picture's size against
 * its pixel count first, because Show and CopyIntoTarget copy without checks of their own.
 */
#include "engine/render/VideoPlayer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoSources.h"

namespace {

// Asked of sources that have no size of their own when the player has no target to fill.
constexpr int sUntargetedWidth = 1280;
constexpr int sUntargetedHeight = 720;

}  // namespace

void VideoPlayer::Play() {
    if (!mSource) {
        mSource = world().Service<VideoSources>().Open();
        if (!mSource) Log::Info("[Video] no video source installed; \"{}\" plays without pictures", mUrl);
    }
    // Dropped so that the last picture of an earlier play does not stay up until the new one
    // arrives.
    mTexture.reset();
    mWidth = mHeight = 0;
    mPlaying = true;
    mPlayFrame = world().clock().frameCount();
    if (mSource)
        mSource->Play(mUrl, mLooping, mTarget ? mTarget->width() : sUntargetedWidth,
                      mTarget ? mTarget->height() : sUntargetedHeight);
}

void VideoPlayer::Stop() {
    if (mSource) mSource->Stop();
    mPlaying = false;
    mTexture.reset();
    mWidth = mHeight = 0;
}

void VideoPlayer::Update(float) {
    // A picture shows from the frame after Play on, wherever Play fell within its frame.
    if (!mPlaying || !mSource || world().clock().frameCount() <= mPlayFrame) return;
    if (!mSource->NextFrame(mFrame)) return;
    // Sizes below 1 are ruled out before the casts, where a negative one would turn huge. A 2x2
    // picture needs 16 bytes.
    if (mFrame.width < 1 || mFrame.height < 1 ||
        mFrame.pixels.size() < size_t(mFrame.width) * size_t(mFrame.height) * 4) {
        Log::Warning("[Video] a {}x{} picture of \"{}\" came with too few pixels; skipped", mFrame.width,
                     mFrame.height, mUrl);
        return;
    }
    Show(mFrame);
}

void VideoPlayer::OnDestroy() {
    if (mSource) mSource->Stop();
    mSource.reset();
}

void VideoPlayer::Show(const VideoFrame& frame) {
    // The same texture object is refilled while the size holds; a change of size makes a new one,
    // so a pointer kept from texture() then goes stale.
    if (!mTexture || mTexture->width() != frame.width || mTexture->height() != frame.height) {
        mTexture = std::make_shared<Texture>(frame.width, frame.height, TextureFormat::RGBA32, "Video");
        mTexture->setWrapMode(TextureWrapMode::Clamp);
    }
    std::vector<uint8_t>& pixels = mTexture->mutableData();
    // The length is the texture's own, so surplus bytes in the frame are left out.
    std::memcpy(pixels.data(), frame.pixels.data(), pixels.size());
    mWidth = frame.width;
    mHeight = frame.height;
    if (mTarget) CopyIntoTarget(frame);
}

void VideoPlayer::CopyIntoTarget(const VideoFrame& frame) {
    RenderTexture& target = *mTarget;
    // The loop below writes four bytes per pixel, so a target of another format is left untouched.
    if (target.format() != TextureFormat::RGBA32) return;
    const int tw = target.width();
    const int th = target.height();
    // Fit inside: the side that fills first decides the scale, the other gets black bars.
    const float scale = std::min(float(tw) / float(frame.width), float(th) / float(frame.height));
    // A 1280x720 picture in a 640x640 target has scale 0.5 and is shown at 640x360, with y0 = 140.
    // The lower bound of 1 keeps the divisions below from dividing by zero for very thin pictures.
    const int shownW = std::clamp(int(float(frame.width) * scale + 0.5f), 1, tw);
    const int shownH = std::clamp(int(float(frame.height) * scale + 0.5f), 1, th);
    const int x0 = (tw - shownW) / 2;
    const int y0 = (th - shownH) / 2;
    std::vector<uint8_t>& dst = target.mutableData();
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            uint8_t* out = &dst[(size_t(y) * size_t(tw) + size_t(x)) * 4];
            if (x < x0 || x >= x0 + shownW || y < y0 || y >= y0 + shownH) {
                out[0] = out[1] = out[2] = 0;
                out[3] = 255;
                continue;
            }
            // Nearest source pixel, without blending: in that example target row 141 reads source
            // row 2.
            const int sx = std::min(frame.width - 1, (x - x0) * frame.width / shownW);
            const int sy = std::min(frame.height - 1, (y - y0) * frame.height / shownH);
            std::memcpy(out, &frame.pixels[(size_t(sy) * size_t(frame.width) + size_t(sx)) * 4], 4);
        }
}
