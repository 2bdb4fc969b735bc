#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/host/SdlHost.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "support/TempFolder.h"

/// Runs the world in a real window for the given frames and reads the last one back; none when no
/// window opens. The picture goes to a private folder, so parallel checkouts never read each
/// other's frames.
inline std::shared_ptr<Texture> WindowShot(World& world, int frames, SdlHost::Options options = {}) {
    TempFolder folder;
    options.screenshotPath = (folder.path() / "shot.png").string();
    options.audio = false;
    SdlHost host(options);
    if (host.Run(world, frames) != 0) return nullptr;
    return Texture::LoadFile(options.screenshotPath);
}

/// Whether two colours differ enough for a person to see it.
inline bool VisiblyDifferent(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
}

/// Pixels visibly unlike the top-left one: a blank frame has almost none.
inline int PixelsUnlikeTheCorner(const Texture& shot) {
    const Color corner = shot.GetPixel(0, 0);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            n += VisiblyDifferent(shot.GetPixel(x, y), corner);
    return n;
}

/// Whether a window can open here at all; window tests skip without one.
inline bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

/// Runs the world in a window for `frames` frames and keeps the last one as `picture` to be looked
/// at; the frame must show something, not a blank screen. Skips the test when no window opens.
inline void ExpectShownInWindow(World& world, const std::filesystem::path& picture, int frames = 90) {
    if (!HasDisplay()) GTEST_SKIP() << "no display to open a window on";
    const auto shot = WindowShot(world, frames);
    if (!shot) GTEST_SKIP() << "the window did not open";
    shot->WritePng(picture.string());
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10) << "a blank frame";
}
