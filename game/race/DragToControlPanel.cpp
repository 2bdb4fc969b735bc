/*
 * Keeps one dimming overlay and fades it with tweens on unscaled time. Show creates it if needed
 * and animates the image's own alpha, while Hide animates the canvas group's alpha and destroys
 * the object at the end. The two fades therefore have different tween targets, and each method
 * kills only the tween on its own. OnCreate and OnDestroy keep the shared `instance` in step with
 * the object.
 */
#include "game/race/DragToControlPanel.h"

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"

namespace {
constexpr Color sDim{0.04f, 0.04f, 0.08f, 0.7f};
constexpr float sDimmedAlpha = 0.3f;
constexpr float sFadeSeconds = 0.3f;
}  // namespace

Ref<DragToControlPanel> DragToControlPanel::instance;
const bool DragToControlPanel::sResetRegistered = HostStatics::Add([] { instance.Reset(); });

void DragToControlPanel::OnCreate() {
    (void)sResetRegistered;
    instance = this;
    GameManager::ApplyTextKeys(object(), true);
}

void DragToControlPanel::OnDestroy() {
    // Clears the reference only while it still names this overlay, so a late destroy cannot drop a
    // newer one.
    if (instance.Get() == this) instance.Reset();
}

void DragToControlPanel::Show() {
    if (!instance) {
        Canvas* root = QZUtils::RootCanvas();
        SceneObject* overlay = root ? QZUtils::Instantiate(TemplatePath, &root->transform()) : nullptr;
        if (!overlay) return;
        // Adding the component runs OnCreate, which fills the `instance` read back just below.
        overlay->AddComponent<DragToControlPanel>();
    }
    DragToControlPanel* panel = instance.Get();
    Image* image = panel ? panel->object().GetComponent<Image>() : nullptr;
    if (!image) return;
    image->setColor(sDim);
    // Killed, not completed: an old fade finishing now would overwrite the colour just set.
    Tweens::KillTarget(*image);
    Image* fading = image;
    // The alpha runs from the 0.7 of sDim down to 0.3, and the other channels are read back
    // unchanged. SetTarget ties the tween to the image, which is how the next KillTarget finds it.
    Tweens::To<float>([fading] { return fading->color().a; },
                      [fading](float a) {
                          Color c = fading->color();
                          c.a = a;
                          fading->setColor(c);
                      },
                      sDimmedAlpha, sFadeSeconds)
        .SetTarget(image)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
}

void DragToControlPanel::Hide() {
    DragToControlPanel* panel = instance.Get();
    if (!panel) return;
    CanvasGroup* group = panel->object().GetComponent<CanvasGroup>();
    if (!group) group = panel->object().AddComponent<CanvasGroup>();
    // Killed, not completed: completing an earlier fade would run its destroy now.
    Tweens::KillTarget(*group);
    SceneObject* overlay = &panel->object();
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, sFadeSeconds)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([overlay] { overlay->world().Destroy(overlay); });  // the tween dies with the group
}
