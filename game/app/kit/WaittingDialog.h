#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CanvasGroup;

/// The modal waiting indicator: a full-screen blocker over everything that fades in and out on
/// unscaled time, so it works while the game is paused. At most one is open.
class WaittingDialog : public Component {
public:
    static constexpr const char* sTemplatePath = "Prefabs/WaittingDialog";
    static constexpr float sFadeSeconds = 0.3f;

    /// Fades the open dialog in again, or makes one from its template.
    static void Show();
    /// Fades the open dialog out and destroys it at the end; nothing when none is open.
    static void Hide();
    /// The open dialog; null when there is none.
    static WaittingDialog* instance() { return sInstance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void FadeIn();
    void FadeOut();

    Ref<CanvasGroup> mCanvasGroup;

    static inline Ref<WaittingDialog> sInstance;
    static const bool sResetRegistered;
};
