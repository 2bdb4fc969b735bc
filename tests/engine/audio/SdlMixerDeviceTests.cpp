#include "engine/audio/SdlMixerDevice.h"

#include <cstdlib>

#include <gtest/gtest.h>

// Through ALSA: on a machine without a sound card (CI) the open fails and ALSA would print
// its search; with one it opens. Either way none of ALSA's own lines reach stderr.
TEST(SdlMixerDevice, OpeningThroughAlsaKeepsAlsasLinesOffStderr) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    std::string why;
    SdlMixerDevice::TryOpen(why).reset();
    const std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}
