#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/ui/RectTransform.h"

class CustomButton;
class GridLayoutGroup;
class ItemChangePanel;
class ShopData;
class Text;
class TrialPanel;

/// The layout the item change and try-out popups share. It binds the three buttons to its
/// owner's callbacks, keeps the panel fitted into the safe area late in every frame and draws
/// the owner's item: Render for an item change popup, RenderTrial for a try-out. It holds no
/// game state of its own.
class EquipmentReplacementView : public Component {
public:
    Ref<CustomButton> purchase;  // also the free-try and get button of a try-out
    Ref<CustomButton> ads;
    Ref<CustomButton> close;
    Ref<RectTransform> frame;
    Vec2 frameSize;
    Vec2 authoredFramePosition;
    Ref<RectTransform> actions;
    Vec2 authoredActionsPosition;
    Vec2 authoredActionsSize;
    Ref<GridLayoutGroup> actionGrid;
    Vec2 authoredActionCellSize;
    bool initialized = false;

    /// Prepares the layout once and fits it. Throws InvalidOperation
    /// "Equipment replacement missing <path>" for a missing node.
    void Initialize(std::function<void()> onClose, std::function<void()> onPurchase,
                    std::function<void()> onAds);
    /// The item change mode; nothing without an item.
    void Render(ItemChangePanel& owner, bool busy);
    /// The try-out mode; nothing without an item.
    void RenderTrial(TrialPanel& owner, bool busy, bool closeAvailable);
    /// Where a try-out points its finger hint: the ad button or the purchase button.
    Transform* TrialActionTransform(bool withAds);

    /// Centred horizontally in the safe area at the authored height, scaled to its share of it.
    void Fit();
    void LateUpdate(float dt) override;

    /// The component on the node at `path` below the view's root.
    template <class T> T& At(const std::string& path) const {
        Transform* node = transform().Find(path);
        T* found = nullptr;
        if (node) {
            if constexpr (std::is_base_of_v<Transform, T>)
                found = dynamic_cast<T*>(node);
            else if constexpr (std::is_same_v<T, SceneObject>)
                found = &node->object();
            else
                found = node->object().template GetComponent<T>();
        }
        if (!found) throw InvalidOperation("Equipment replacement missing " + path);
        return *found;
    }

    static void Place(RectTransform& rect, float x, float y, float width, float height);
    static void Style(Text& text, int size);
    /// The enabled flag first, then the canvas group: alpha 1 enabled, 0.65 not.
    static void SetEnabled(CustomButton& button, bool enabled);

private:
    CustomButton* Bind(const std::string& path, std::function<void()> callback);
    /// Label, value, bar and arrow, shared by both modes.
    void RenderAttribute(const ShopData& item, const std::string& nameKey, float maxValue, float value);
};
