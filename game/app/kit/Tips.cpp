/*
 * Shows a short message as a toast built from a template, one at a time. Show reuses the current
 * toast or creates one and slides it in; Present then fades it in, sets the text, fits the width
 * and schedules the fade-out that destroys it. sLastTips holds the current toast weakly. The
 * template's sizes are remembered across toasts as minimum widths. The fade tweens and the delayed
 * call all target the canvas group, so killing that target cancels whatever is pending before a
 * message is replaced.
 */
#include "game/app/kit/Tips.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"

// Setting the toast size back to (-1, -1) makes the next toast read the template's sizes again.
const bool Tips::sResetRegistered = HostStatics::Add([] {
    sLastTips.Reset();
    sAuthoredTipsSize = Vec2(-1.0f, -1.0f);
    sAuthoredTextSize = Vec2::Zero();
});

Tips* Tips::Current() {
    Tips* tips = sLastTips.Get();
    // A toast whose fade-out ended is gone for every caller, even before the frame removes it.
    return tips && !tips->object().IsDestroying() ? tips : nullptr;
}

void Tips::Show(const std::string& text, float y, int fontSize, float duration) {
    // A toast already on screen skips the whole creation block, so `y` has no effect on it and the
    // slide is not replayed.
    Tips* tips = Current();
    if (!tips) {
        Canvas* root = QZUtils::RootCanvas();
        SceneObject* toast = nullptr;
        try {
            toast = QZUtils::Instantiate(sTemplatePath, root ? &root->transform() : nullptr);
        } catch (const std::invalid_argument& ex) {
            Log::Warning("[Tips] {}; \"{}\" is not shown", ex.what(), text);
            return;
        }
        toast->SetActive(true);
        tips = toast->AddComponent<Tips>();
        // Relies on OnCreate having filled these references by the time AddComponent returns.
        if (!tips->mText || !tips->mCanvasGroup) {
            Log::Warning("[Tips] \"{}\" has no child \"Text\" with a text; \"{}\" is not shown",
                         sTemplatePath, text);
            // Removed at once, before sLastTips is set, so an unusable toast never becomes the
            // current one.
            toast->world().DestroyImmediate(toast);
            return;
        }
        sLastTips = tips;
        // A new toast fades in from nothing; a reused one fades from whatever alpha it has
        // reached.
        tips->mCanvasGroup->setAlpha(0.0f);
        Transform& t = tips->transform();
        // Placed to the right of its final x of 0. OutBack overshoots slightly before settling
        // there.
        t.setLocalPosition(Vec3(sSlideFrom, y, 0.0f));
        Tweens::LocalMoveX(t, 0.0f, sSlideSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    }
    tips->Present(text, fontSize, duration);
}

void Tips::OnCreate() {
    // Null if the object has a plain transform; FitWidth then leaves the sizes alone.
    mRect = dynamic_cast<RectTransform*>(&transform());
    mImage = GetComponent<Image>();
    mCanvas = GetComponent<Canvas>();
    CanvasGroup* group = GetComponent<CanvasGroup>();
    // The template may come without a group, but the fades need one, so it is added here.
    if (!group) group = object().AddComponent<CanvasGroup>();
    mCanvasGroup = group;
    if (SceneObject* child = QZUtils::FindObjectByName(&object(), "Text")) {
        mText = child->GetComponent<Text>();
        mTextRect = dynamic_cast<RectTransform*>(&child->transform());
        mShadow = child->GetComponent<Shadow>();
    }
}

void Tips::Present(const std::string& message, int fontSize, float duration) {
    CanvasGroup* group = mCanvasGroup.Get();
    Text* label = mText.Get();
    if (!group || !label) return;
    // Also stops a pending fade-out: the delayed call targets the group too.
    Tweens::KillTarget(*group);
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sFadeInSeconds)
        .SetUnscaledTime();

    // Size and text go in before FitWidth, because the measured width depends on both.
    label->setFontSize(fontSize);
    label->setText(message);
    FitWidth();

    // The callbacks hold the toast weakly: they stay safe whatever outlives what.
    Tweens::DelayedCall(duration,
                        [self = Ref<Tips>(this)] {
                            // The toast may have been destroyed during the wait, in which case
                            // there is nothing to fade.
                            Tips* tips = self.Get();
                            CanvasGroup* fading = tips ? tips->mCanvasGroup.Get() : nullptr;
                            if (!fading) return;
                            Tweens::Property(*fading, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f,
                                             sFadeOutSeconds)
                                .SetUnscaledTime()
                                .OnComplete([self] {
                                    Tips* done = self.Get();
                                    if (!done) return;
                                    // Cleared only if it still refers to this toast, so that a
                                    // newer one is not forgotten.
                                    if (sLastTips == done) sLastTips.Reset();
                                    done->world().Destroy(&done->object());
                                });
                        })
        .SetTarget(group)
        .SetUnscaledTime();
}

void Tips::FitWidth() {
    RectTransform* toast = mRect.Get();
    RectTransform* textRect = mTextRect.Get();
    Text* label = mText.Get();
    if (!toast || !textRect || !label) return;
    // Read once, before the first toast is widened. Reading later would take a widened size as the
    // minimum, and short messages would no longer shrink the toast back.
    if (sAuthoredTipsSize.x < 0.0f) {
        sAuthoredTipsSize = toast->rect().Size();
        sAuthoredTextSize = textRect->rect().Size();
    }
    const float measured = MeasureWidth(*label, label->text());
    // With authored widths of 300 for the text and 400 for the toast and no sprite, a measured 420
    // gives 420 and 420 + 96 = 516; a measured 100 gives 300 and 400.
    textRect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, std::max(sAuthoredTextSize.x, measured));
    toast->SetSizeWithCurrentAnchors(RectAxis::Horizontal,
                                     std::max(sAuthoredTipsSize.x, measured + SidePadding()));
}

float Tips::SidePadding() const {
    float padding = 2.0f * TextSidePadding;
    const Image* image = mImage.Get();
    if (image && image->sprite()) {
        float perUnit = image->pixelsPerUnit();
        // Keeps the division below from blowing up on a zero or tiny value; the borders then count
        // one to one.
        if (perUnit <= 0.01f) perUnit = 1.0f;
        const Sprite& sprite = *image->sprite();
        // Horizontal borders only, converted to canvas units: two borders of 20 at 2 per unit add
        // 20 to the base 96.
        padding += (sprite.border.x + sprite.border.z) / perUnit;
    }
    return padding;
}

float Tips::MeasureWidth(const Text& text, std::string_view utf8) {
    float widest = 0.0f;
    float line = 0.0f;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (c == U'\n') {
            // Each newline closes a line and restarts the sum; its own advance is not counted.
            // With advances of 10, "ab\nc" gives 20 and then 10.
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        line += text.GlyphAdvance(c);
    }
    // The last line has no newline to close it, so it is compared here. Empty text gives 0.
    return std::max(widest, line);
}
