#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupView.h"

class RectTransform;
class SigninTemplate;
class Transform;

/// The sign-in calendar's layout: five day slots a page, the plain and the ad claim, the
/// countdown to the next day and the closing note once every day is claimed. The panel keeps
/// its authored place and is scaled into the safe area after every frame.
class DailySignInView : public PopupView {
public:
    static constexpr int32_t sSlots = 5;

    /// Binds the buttons and builds the status text; throws InvalidOperation
    /// "DailySignInPanel missing <path>" at the first missing node.
    void Initialize(std::function<void()> onClose, std::function<void()> onCollect,
                    std::function<void()> onBonus);
    /// `remaining`: seconds to the next day; `busy`: a claim is running somewhere.
    void Render(const std::vector<std::shared_ptr<SigninTemplate>>& rewards, int32_t claimed, bool ready,
                int32_t remaining, bool busy);
    void Fit();

    /// Where a plain claim's fly starts: the highlighted day's icon, else the collect button.
    Transform* ClaimOrigin() const;
    /// Where an ad claim's fly starts: the bonus button's currency icon, else the button.
    Transform* BonusOrigin() const;

    CustomButton* collect() const { return mCollect.Get(); }
    CustomButton* bonus() const { return mBonus.Get(); }
    CustomButton* close() const { return mClose.Get(); }
    SceneObject* countdown() const { return mCountdown.Get(); }
    Text* countdownTime() const { return mCountdownTime.Get(); }
    Text* status() const { return mStatus.Get(); }
    Vec2 authoredFramePosition() const { return mAuthoredFramePosition; }

    /// Centre pivot and anchors, scale 1, placed at (x, y) with size (w, h), canvas units.
    static void Place(RectTransform& r, float x, float y, float w, float h);
    /// Centred, best fit from 22 up to `max`.
    static void TextStyle(Text& t, int max);
    /// Toggles the button only on a change (an enable re-arms its ad report) and keeps it fully
    /// opaque either way.
    static void SetEnabled(CustomButton* button, bool enabled);

    void LateUpdate(float dt) override;

private:
    static constexpr float sFitShare = 0.9f;  // of the safe area, both ways

    CustomButton* ButtonAt(std::string_view path, std::function<void()> action);
    void RenderSlot(int32_t slot, int32_t index, const SigninTemplate& row, int32_t claimed, bool ready);
    void RenderDue(const SigninTemplate& row);

    Ref<CustomButton> mCollect;
    Ref<CustomButton> mBonus;
    Ref<CustomButton> mClose;
    Ref<SceneObject> mCountdown;
    Ref<Text> mLabel;
    Ref<Text> mCountdownTitle;
    Ref<Text> mCountdownTime;
    Ref<Text> mStatus;
    Ref<Transform> mClaimOrigin;
    Vec2 mAuthoredFramePosition;
};
