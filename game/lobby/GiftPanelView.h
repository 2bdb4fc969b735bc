#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/eAdsTag.h"

class SceneObject;
class Transform;

/// The one view behind the gift and reward popups. The standard kinds are arranged in code to
/// one design; the ad-reward kind keeps its template's arrangement. Late in each frame, once
/// initialised, the buttons follow the owner's busy flag and the panel is fitted into the safe
/// area.
class GiftPanelView : public Component {
public:
    enum class Kind {
        Fans = 0,
        QQ = 1,
        RealName = 2,
        Reward = 3,
        AdReward = 4,
        TrackingGuide = 5,
        TrackingReward = 6
    };

    static constexpr float DesignWidth = 1090.0f;  // interface units
    static constexpr float DesignHeight = 1920.0f;

    /// "QQ", "AdReward", ...: the member's name; a value outside the kinds reads as "Reward".
    static std::string_view KindName(Kind kind);

    /// A stretched host "<Kind>GiftHost" under `parent` holding the kind's template with the view
    /// on it. Throws InvalidOperation for a missing holder or template; nothing is made then.
    static SceneObject* CreateHost(Kind kind, Transform* parent);

    /// Fills and arranges the popup. `closeDelay` is seconds of real time before the close icon
    /// shows; `adTag` (none for no ad) goes to the action button. Throws InvalidOperation
    /// "<Kind> gift missing <name>" for a missing required node.
    void Initialize(const std::string& title, const std::string& description, const std::string& label,
                    bool gem, int count, std::function<void()> onAction, std::function<void()> onClose,
                    float closeDelay, eAdsTag adTag);

    /// Locks both buttons while busy; the close icon shows only from `closeAt` on.
    void SetBusy(bool busy);
    /// Keeps the panel inside the safe area; returns at once while nothing changed.
    void Fit();

    Kind kind = Kind::Reward;
    Ref<RectTransform> frame;
    Ref<CustomButton> action;
    Ref<CustomButton> close;
    bool ready = false;
    bool busy = false;
    float closeAt = 0.0f;  // unscaled seconds
    Vec2 adAuthoredPosition;
    Vec3 adAuthoredScale = Vec3::One();
    Vec2 lastRootSize;
    Rect lastSafeArea;
    bool fitReady = false;

    /// The reward picture: where coin and gem flights start. Null before Initialize.
    Transform* RewardOrigin() const;

    void LateUpdate(float dt) override;

    /// Exact name anywhere below the view, inactive included, plain depth-first.
    SceneObject* Find(std::string_view name) const;
    /// The first of `names` that exists.
    SceneObject* FindAny(std::initializer_list<std::string_view> names) const;

    /// Centred anchors and pivot, unit scale, at (x, y) with size (w, h).
    static void Place(RectTransform& rect, float x, float y, float w, float h);
    static void Stretch(RectTransform& rect);
    /// The toolkit's own button off, the graphic hit-tested, a CustomButton calling `callback`.
    static CustomButton* Bind(SceneObject& node, std::function<void()> callback);

private:
    void InitializeAdReward(bool gem, int count, std::function<void()> onAction,
                            std::function<void()> onClose, float closeDelay, eAdsTag adTag);
    void ShowReward(bool gem, int count, SceneObject& picture, SceneObject& icon, SceneObject& amount);
    void BindAction(SceneObject& button, std::function<void()> onAction, eAdsTag adTag);
    void Finish(float closeDelay);
    void DescriptionViewport(RectTransform& body, SceneObject& description, const std::string& text,
                             float height);
    Rect VisualBounds(RectTransform& panel) const;
    RectTransform& RectOf(std::string_view name) const;

    static constexpr float sFitMargin = 24.0f;  // interface units on each side

    Ref<Transform> mRewardOrigin;
};
