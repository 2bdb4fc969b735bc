#pragma once
#include "game/startup/MoreGameViewGenericity.h"

/// A creative inside the caller's layout: the button on the view's node opens the store page,
/// "Title" and "Description" name the advertised game, "VideoPlayer" plays its video.
class MoreGameViewNative final : public MoreGameViewGenericity<MoreGameViewNative> {
public:
    void Display(MoreGameGroup& group) override;
};
