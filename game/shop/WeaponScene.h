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
class ShopDataWeapon;
class ShopWeaponItemAttributePanel;
class Text;
class Transform;
class UiPointerEvents;
struct PointerEventData;

/// The weapon shop, on the root of "WeaponScene": the garage's twin for weapons, with spinning
/// stick models and flashing guns on bobbing mounts.
class WeaponScene final : public SceneBase {
public:
    /// The item to show first: set by whoever opens the shop, read once and cleared by the boot.
    static inline std::shared_ptr<ShopDataWeapon> selected;

    static constexpr const char* sLastEnterDaysKey = "weaponscene_lastenterdays";
    static constexpr int sTextsPerFrame = 8;
    static constexpr float sBobHeight = 0.15f;
    static constexpr float sBobSeconds = 3.0f;
    static constexpr float sSwipeUnits = 128.0f;  // canvas units
    static constexpr float sScaleInSeconds = 0.3f;
    static constexpr float sSpinSeconds = 3.0f;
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

    Page page() const override { return Page::WeaponScene; }

    void OnEnable() override;
    void Update(float dt) override;

    int32_t selectIndex() const { return mSelectIndex; }
    void setSelectIndex(int32_t index) { RequestSelect(index); }
    static int32_t lastEnterDays();
    static void setLastEnterDays(int32_t day);

    void OnClickLeft();
    void OnClickRight();
    void OnClickPlay();
    void OnClickGoback();
    void OnUpgraded(std::shared_ptr<ShopData> item);
    void OnGemBuyFailed();
    void OnTouchScreenBegin(const PointerEventData& data);
    void OnDragScreen(const PointerEventData& data);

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
    Transform* ccWeaponRootTransform();
    Transform* ccGunRootTransform();
    Transform* ccupgradeEffectRootTransform();
    SceneObject* ccNormalRoom();

private:
    friend class WeaponSceneTestAccess;

    Routine ShopBootRoutine();
    void SetupEquipmentView();
    void RequestSelect(int32_t index);
    void StartPreview(int32_t index);
    Routine PreviewWhenReady(int32_t index);
    void ResetPreview();
    Routine EquipAndPlay();
    /// Leaving and selecting are refused while a deferred preview runs or once equipping began.
    bool Busy() const;
    bool PreviewDeferred() const;
    bool TouchBlocked();
    std::shared_ptr<ShopDataWeapon> ItemAt(int32_t index) const;
    SceneObject* Node(Ref<SceneObject>& cache, const char* name);
    template <class T> T* NodeComponent(Ref<T>& cache, Ref<SceneObject>& node, const char* name);
    Transform* NodeTransform(Ref<Transform>& cache, Ref<SceneObject>& node, const char* name);

    bool mBooted = false;
    Ref<ShopWeaponItemAttributePanel> mShopWeaponItemAttributePanel;
    Ref<SceneObject> mLastWeaponObject;
    float mLastTouchScreenPosX = 0.0f;  // pixels
    bool mWeaponReady = false;
    bool mEquipBusy = false;        // never cleared: the scene is unloaded at the end of equipping
    RoutineHandle mPreviewRoutine;  // only while remote packs defer a preview
    int32_t mCount = 0;
    int32_t mSelectIndex = 0;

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
    Ref<SceneObject> mWeaponRoot;
    Ref<Transform> mWeaponRootTransform;
    Ref<SceneObject> mGunRoot;
    Ref<Transform> mGunRootTransform;
    Ref<SceneObject> mupgradeEffectRoot;
    Ref<Transform> mupgradeEffectRootTransform;
    Ref<SceneObject> mNormalRoom;
    static const bool sResetRegistered;
};
