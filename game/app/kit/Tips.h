#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

/// The toast: one short message at a time on the root canvas. A second Show while one is
/// visible replaces its text and restarts its timer where it stands. Its tweens run on
/// unscaled time, so toasts come and go while the game is paused.
class Tips : public Component {
public:
    static constexpr const char* sTemplatePath = "UI/Prefabs/tips";
    static constexpr float TextSidePadding = 48.0f;  // canvas units on each side

    /// `y`: local height on the root canvas; `fontSize` in canvas units; `duration` seconds
    /// on screen before the fade-out.
    static void Show(const std::string& text, float y, int fontSize, float duration);
    /// The toast on screen; null when there is none.
    static Tips* Current();

    /// The widest line of `text` at the text's font, size and style, in canvas units.
    static float MeasureWidth(const Text& text, std::string_view utf8);

    Text* text() const { return mText.Get(); }
    RectTransform* rect() const { return mRect.Get(); }
    CanvasGroup* canvasGroup() const { return mCanvasGroup.Get(); }

    void OnCreate() override;

private:
    static constexpr float sSlideFrom = 128.0f;  // canvas units to the right of its place
    static constexpr float sSlideSeconds = 0.3f;
    static constexpr float sFadeInSeconds = 0.15f;
    static constexpr float sFadeOutSeconds = 0.3f;

    void Present(const std::string& message, int fontSize, float duration);
    void FitWidth();
    float SidePadding() const;

    Ref<RectTransform> mRect;
    Ref<Image> mImage;
    Ref<CanvasGroup> mCanvasGroup;
    Ref<Canvas> mCanvas;
    Ref<Text> mText;
    Ref<RectTransform> mTextRect;
    Ref<Shadow> mShadow;

    static inline Ref<Tips> sLastTips;
    static inline Vec2 sAuthoredTipsSize{-1.0f, -1.0f};  // (-1, -1): not read yet
    static inline Vec2 sAuthoredTextSize;
    static const bool sResetRegistered;
};
