#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/SceneBase.h"

class Camera;
class CanvasGroup;
class CustomButton;
class EquipmentUpgradeView;
class ObjectTemplate;
class RectTransform;
class SceneObject;
class ShopData;
class ShopItemAttributePanel;
class Text;
class Transform;
class UiPointerEvents;

/// What the garage and the weapon shop have in common: their layout's named nodes, the item detail
/// view that takes over the arrows, back button and bottom page, the arrows' steps through the
/// list, the way back and its button's slide-in, the upgrade's name, effect and sound, the touch
/// block while a popup is up and the free-gems popup when gems run short.
class ShopScene : public SceneBase {
public:
    static constexpr float sBackButtonSlideSeconds = 0.6f;
    static constexpr const char* sSelectSound = "1012";
    static constexpr const char* sUpgradeSound = "1013";
    static constexpr const char* sUpgradeEffect = "levelup";
    static constexpr float sUpgradeEffectSeconds = 2.0f;
    static constexpr const char* sEquipmentViewName = "EquipmentUpgradePanel";
    static constexpr const char* sGemShortageTitle = "@10001";

    /// The layout of the item detail view set in the scene; empty: the shipped one.
    std::shared_ptr<ObjectTemplate> equipmentUpgradeTemplate;
    /// The item detail view the boot made; its controls stand in for the scene's own.
    Ref<EquipmentUpgradeView> equipmentView;

    /// Starts the boot once; the boot belongs to the scene and stops when the scene goes.
    void OnEnable() override;
    /// The back key leaves for the lobby, unless a scene is loading or the shop refuses.
    void Update(float dt) override;

    /// Too few gems: the free-gems popup, with the details and navigation off until it closes.
    void OnGemBuyFailed();

    int32_t selectIndex() const { return mSelectIndex; }
    /// The item before or after the shown one; nothing past an end of the list.
    void OnClickLeft() { RequestSelect(mSelectIndex - 1); }
    void OnClickRight() { RequestSelect(mSelectIndex + 1); }
    /// The item panel's use button.
    virtual void OnClickPlay() = 0;
    /// Back to the lobby, unless the shop refuses to be left.
    void OnClickGoback();
    /// An upgrade bought: the item's name on the label, the level-up effect and its sound.
    void OnUpgraded(std::shared_ptr<ShopData> item);

    // Named nodes, looked up once and again when the cached one is gone.
    SceneObject* ccCanvas();
    RectTransform* ccCanvasTransform();
    UiPointerEvents* ccFullScreenEvent_UiPointerEvents();
    SceneObject* ccBottomPage();
    Transform* ccBottomPageTransform();
    CanvasGroup* ccBottomPage_CanvasGroup();
    SceneObject* ccleftArrow();
    CustomButton* ccleftArrow_CustomButton();
    SceneObject* ccrightArrow();
    CustomButton* ccrightArrow_CustomButton();
    SceneObject* ccgoback();
    RectTransform* ccgobackTransform();
    CustomButton* ccgoback_CustomButton();
    SceneObject* ccname();
    Text* ccname_Text();
    SceneObject* cctagBox();
    SceneObject* ccPopupLayer();
    Transform* ccPopupLayerTransform();
    Camera* ccMainCamera_Camera();
    SceneObject* ccNormalRoom();

protected:
    /// The local day of the last visit, kept under a shop's own preference key (0 when absent).
    static int32_t LastEnterDays(const char* key);
    /// Writes the day and saves the preferences at once.
    static void SaveLastEnterDays(const char* key, int32_t day);

    /// The shop's own setup, run once from the first enable.
    virtual Routine ShopBootRoutine() = 0;
    /// True while the shop may not be left (the back key does nothing).
    virtual bool LeaveRefused() const { return false; }
    /// Shows item `index` when it is in the list and the shop is free to change; else nothing.
    virtual void RequestSelect(int32_t index) = 0;
    /// The node the level-up effect plays under.
    virtual Transform* UpgradeEffectParent() = 0;
    /// Moves the level-up effect from where it starts under its parent; the default leaves it.
    virtual void PlaceUpgradeEffect(Transform&) {}
    /// The arrows for what lies either side of item `index` of `count`, the item's name (a
    /// text key) unless the detail view shows it, the select sound and the lit room.
    void ShowSelected(int32_t index, int32_t count, const std::string& nameKey);
    /// The item detail view, the showcase pass over the canvas, the arrows' and back button's
    /// taps with its slide-in, and the shop's item panel on the bottom page bound to this scene.
    template <class Panel> Panel* SetupControls() {
        SetupNavigation();
        Panel* panel = Panel::Create(ccBottomPageTransform());
        BindItemPanel(*panel);
        return panel;
    }
    /// Presses and drags are ignored while the details area takes no touches (a popup is up).
    bool TouchBlocked();

    int32_t mCount = 0;
    int32_t mSelectIndex = 0;
    float mLastTouchScreenPosX = 0.0f;  // pixels

    SceneObject* Node(Ref<SceneObject>& cache, const char* name);
    Transform* NodeTransform(Ref<Transform>& cache, Ref<SceneObject>& node, const char* name);

private:
    /// Makes the item detail view over the canvas; the scene's own controls hide and its arrows,
    /// back button and bottom page answer for them.
    void SetupEquipmentView();
    void SetupNavigation();
    /// Slides the scene's own back button in, unless the detail view replaced it.
    void SlideInBackButton();
    void BindItemPanel(ShopItemAttributePanel& panel);
    template <class T> T* NodeComponent(Ref<T>& cache, Ref<SceneObject>& node, const char* name);

    bool mBooted = false;
    Ref<SceneObject> mCanvas;
    Ref<RectTransform> mCanvasTransform;
    Ref<SceneObject> mFullScreenEvent;
    Ref<UiPointerEvents> mFullScreenEvent_UiPointerEvents;
    Ref<SceneObject> mBottomPage;
    Ref<Transform> mBottomPageTransform;
    Ref<CanvasGroup> mBottomPage_CanvasGroup;
    Ref<SceneObject> mleftArrow;
    Ref<CustomButton> mleftArrow_CustomButton;
    Ref<SceneObject> mrightArrow;
    Ref<CustomButton> mrightArrow_CustomButton;
    Ref<SceneObject> mgoback;
    Ref<RectTransform> mgobackTransform;
    Ref<CustomButton> mgoback_CustomButton;
    Ref<SceneObject> mname;
    Ref<Text> mname_Text;
    Ref<SceneObject> mtagBox;
    Ref<SceneObject> mPopupLayer;
    Ref<Transform> mPopupLayerTransform;
    Ref<SceneObject> mMainCamera;
    Ref<Camera> mMainCamera_Camera;
    Ref<SceneObject> mNormalRoom;
};
