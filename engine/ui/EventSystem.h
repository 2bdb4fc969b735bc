#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

class World;

/// Turns the primary pointer into interface events. The input area feeds it
/// through PointerDown / PointerMove / PointerUp (pixels, origin bottom-left); the
/// top-most raycast target under the pointer receives them. One per scene; only an
/// enabled one dispatches.
class EventSystem : public Component {
public:
    /// The world's first enabled event system, or null.
    static EventSystem* Current(World& world);

    /// Pixels the pointer must travel from the press before a drag begins.
    int pixelDragThreshold() const { return mDragThreshold; }
    void setPixelDragThreshold(int pixels) { mDragThreshold = pixels; }

    void PointerDown(Vec2 screenPosition, int button = 0);
    /// Movement with or without a press (drags while pressed, enter/exit always).
    void PointerMove(Vec2 screenPosition);
    void PointerUp(Vec2 screenPosition);
    /// Wheel steps at the position; positive y scrolls content up.
    void Scroll(Vec2 screenPosition, Vec2 delta);
    /// Typed text, backspace and submit go to the selected object.
    void TextInput(std::string_view utf8);
    void Backspace();
    void Submit();

    bool IsPointerPressed() const { return mPressed; }
    /// The object the pointer is over (the top raycast target), or null.
    SceneObject* objectUnderPointer() const { return mData.pointerEnter.Get(); }
    bool IsPointerOverGameObject() const { return bool(mData.pointerEnter); }
    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition);
    const PointerEventData& pointerData() const { return mData; }

    SceneObject* currentSelectedGameObject() const { return mSelected.Get(); }
    void SetSelectedGameObject(SceneObject* object);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterUiComponents(World& world);
    void Move(Vec2 position);
    void HandleEnterExit(SceneObject* entered);

    PointerEventData mData;
    Ref<SceneObject> mSelected;
    int mDragThreshold = 10;
    bool mPressed = false;
};
