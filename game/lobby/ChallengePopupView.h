#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"

class ActivityChallengeTemplate;
class ShopDataMotorcycle;
class Transform;

/// The challenge popup's layout: eight gem levels in a grid, the grand-prize card, and one
/// action button whose label and cost row follow the run state. The panel keeps its authored
/// place on a tall enough screen and shrinks to fit a smaller one, refitting only on a change.
class ChallengePopupView : public Component {
public:
    static constexpr int sGridSlots = 8;
    static inline const Color Done = Color::FromRgba32(128, 128, 128);
    static inline const Color Current = Color::FromRgba32(88, 205, 128);
    static inline const Color Idle = Color::FromRgba32(226, 226, 226);
    static inline const Color IdleText = Color::FromRgba32(52, 52, 52);
    static inline const Color DoneIcon{0.65f, 0.65f, 0.65f, 1.0f};

    /// Throws InvalidOperation "ChallengePopupPanel missing <name or path>" at the first missing node.
    void Initialize(std::function<void()> onClose, std::function<void()> onAction);
    /// `state` is a ChallengeManager::State; `flagCost` the flags a run costs.
    void Render(const ActivityChallengeTemplate& challenge,
                const std::shared_ptr<ShopDataMotorcycle>& motorcycleData, int state, int flagCost);
    void SetBusy(bool busy);
    /// The slot of 0-based level `index` fades from cleared back to idle (0.6 s, game time).
    void RestoreSlot(int index);
    void PlayGrandPrizeClaim();
    Transform* RewardFlyOrigin(int cleared, bool grandGem) const;
    /// The grid child of level `index`; throws InvalidOperation when the grid has none there.
    Transform& Slot(int index) const;
    Transform* MotorcycleImage() const;
    void LayoutActionLabel(bool showCostRow);
    void FitPanel();

    /// Background colour by progress; texts white on the current one; the icon greyed once done.
    static void Paint(Image* background, Image* icon, bool done, bool current,
                      std::initializer_list<Text*> texts);

    CustomButton* close() const { return mClose.Get(); }
    CustomButton* action() const { return mAction.Get(); }
    Text* label() const { return mLabel.Get(); }
    Text* cost() const { return mCost.Get(); }
    Text* description() const { return mDescription.Get(); }
    Image* motorcycle() const { return mMotorcycle.Get(); }
    SceneObject* costIcon() const { return mCostIcon.Get(); }
    Transform* card() const { return mCard.Get(); }
    RectTransform* panelRect() const { return mPanelRect.Get(); }
    Vec2 authoredPanelPosition() const { return mAuthoredPanelPosition; }

    void LateUpdate(float dt) override;

private:
    static constexpr float sFullWidth = 1089.0f;  // view units from which the authored layout fits
    static constexpr float sFullHeight = 1919.0f;
    static constexpr float sMargin = 24.0f;

    /// The first node of that name below the view, inactive ones included.
    Transform& Find(std::string_view name) const;
    template <class T> T* At(std::string_view path) const {
        Transform* found = transform().Find(path);
        T* part = found ? found->object().GetComponent<T>() : nullptr;
        if (!part) throw InvalidOperation(Missing(path));
        return part;
    }
    CustomButton* Bind(std::string_view path, std::function<void()> callback);
    std::string Missing(std::string_view what) const;

    Ref<CustomButton> mClose;
    Ref<CustomButton> mAction;
    Ref<Text> mTitle;
    Ref<Text> mLabel;
    Ref<Text> mCost;
    Ref<Text> mMotorcycleLevel;
    Ref<Text> mDescription;
    Ref<Image> mMotorcycle;
    Ref<SceneObject> mCostIcon;
    Ref<SceneObject> mMultiplier;
    Ref<Transform> mGrid;
    Ref<Transform> mCard;
    Ref<RectTransform> mPanelRect;
    Ref<RectTransform> mLabelRect;
    Vec2 mAuthoredPanelPosition;
    Vec2 mLastRootSize;
    Vec2 mLabelDualLinePosition;
    Vec2 mLabelDualLineSize;
    Rect mLastSafeArea;
    bool mLayoutReady = false;
};
