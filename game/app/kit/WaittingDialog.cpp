/*
 * Shows and hides one waiting dialog, with sInstance deciding whether Show reuses it or
 * instantiates the template. OnCreate registers the dialog, keeps it across scene loads and starts
 * the fade-in. Hide only starts the fade-out; the dialog stays registered until it is destroyed,
 * so a Show in between brings the same one back.
 */
#include "game/app/kit/WaittingDialog.h"

#include <stdexcept>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/kit/QZUtils.h"

const bool WaittingDialog::sResetRegistered = HostStatics::Add([] { sInstance.Reset(); });

void WaittingDialog::Show() {
    (void)sResetRegistered;
    if (WaittingDialog* open = instance()) {
        open->FadeIn();
        return;
    }
    try {
        QZUtils::Instantiate(sTemplatePath)->AddComponent<WaittingDialog>();
    } catch (const std::invalid_argument& e) {
        // The dialog only tells the player to wait; the work behind it goes on without it.
        Log::Warning("[WaittingDialog] {}", e.what());
    }
}

void WaittingDialog::Hide() {
    if (WaittingDialog* open = instance()) open->FadeOut();
}

void WaittingDialog::OnCreate() {
    sInstance = this;
    world().KeepAcrossLoads(&object());
    mCanvasGroup = object().GetComponentInChildren<CanvasGroup>(true);
    if (CanvasGroup* group = mCanvasGroup.Get()) {
        // Starts transparent, since FadeIn animates from whatever alpha the group has.
        group->setAlpha(0.0f);
    } else {
        Log::Warning("[WaittingDialog] the template \"{}\" has no canvas group; it shows without fading",
                     sTemplatePath);
    }
    FadeIn();
}

void WaittingDialog::OnDestroy() {
    if (sInstance.Get() == this) sInstance.Reset();
    if (CanvasGroup* group = mCanvasGroup.Get()) Tweens::KillTarget(*group);
}

void WaittingDialog::FadeIn() {
    CanvasGroup* group = mCanvasGroup.Get();
    if (!group) return;
    // Ends a running fade-out first, so the two do not pull alpha in opposite directions when a
    // closing dialog is shown again.
    Tweens::KillTarget(*group);
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sFadeSeconds)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
}

void WaittingDialog::FadeOut() {
    CanvasGroup* group = mCanvasGroup.Get();
    if (!group) {
        // Without a group there is no tween whose end could destroy the dialog, so it goes at
        // once.
        world().Destroy(&object());
        return;
    }
    Tweens::KillTarget(*group);
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, sFadeSeconds)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([self = Ref<WaittingDialog>(this)] {
            if (WaittingDialog* dialog = self.Get()) dialog->world().Destroy(&dialog->object());
        });
}
