#pragma once
#include <functional>

#include "game/app/shell/PopupView.h"

/// The rating layout: a question, like and dislike buttons and a close button; the panel is
/// fitted into the safe area late in every frame.
class RatePanelView : public PopupView {
public:
    static constexpr const char* Panel = "PanelBackground/";
    static constexpr int sMessageMinSize = 28;
    static constexpr int sMessageMaxSize = 77;

    /// Throws InvalidOperation "GameRatePanel missing <path>" at the first missing node; what
    /// came before it stays set up.
    void Initialize(std::function<void()> onLike, std::function<void()> onUnlike,
                    std::function<void()> onClose);
    /// Leaves the panel where it is without a canvas above or when the safe area misses the view.
    void Fit();

    void LateUpdate(float dt) override;
};
