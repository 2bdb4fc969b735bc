#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

#include "engine/ui/Graphic.h"

enum class SelectionTransition { None, ColorTint };

/// Tints for each state; they multiply the target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

/// Base of the widgets: interactable state (with its canvas groups), a target
/// graphic and its colour-tint transition. The tint applies at once.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    bool interactable() const { return mInteractable; }
    void setInteractable(bool v);
    /// Interactable, active and not blocked by a canvas group.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return mTargetGraphic.Get(); }
    void setTargetGraphic(Graphic* g);
    SelectionTransition transition() const { return mTransition; }
    void setTransition(SelectionTransition t) { mTransition = t; }
    const ColorBlock& colors() const { return mColors; }
    void setColors(const ColorBlock& c) { mColors = c; }
    bool IsPressed() const { return mPressed && mHovered; }

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Canvas groups can change without telling anyone, so the tint is checked each frame.
    void LateUpdate(float dt) override;

protected:
    void ApplyState();

private:
    friend void RegisterUiComponents(World& world);
    Ref<Graphic> mTargetGraphic;
    ColorBlock mColors;
    SelectionTransition mTransition = SelectionTransition::ColorTint;
    bool mInteractable = true;
    bool mHovered = false;
    bool mPressed = false;
};
