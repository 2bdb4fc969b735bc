#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// A holiday countdown label on a lobby button. The holiday never ends in this edition, so
/// the countdown never starts and the label stays empty.
class GameSceneNationalDayButton final : public Component {
public:
    Ref<Text> countdownText;  // set in the layout

    void OnTickBySecond();

    void OnCreate() override;

private:
    static constexpr int sCountdownBelowSeconds = 86400;
};
