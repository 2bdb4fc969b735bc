#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/shop/ShopScene.h"

class SceneObject;
class ShopDataWeapon;
class ShopWeaponItemAttributePanel;
class Transform;
struct PointerEventData;

/// The weapon shop, on the root of "WeaponScene": the garage's twin for weapons, with spinning
/// stick models and flashing guns on bobbing mounts.
class WeaponScene final : public ShopScene {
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

    Page page() const override { return Page::WeaponScene; }

    void setSelectIndex(int32_t index) { RequestSelect(index); }
    static int32_t lastEnterDays() { return LastEnterDays(sLastEnterDaysKey); }
    static void setLastEnterDays(int32_t day) { SaveLastEnterDays(sLastEnterDaysKey, day); }

    void OnClickPlay() override;
    void OnTouchScreenBegin(const PointerEventData& data);
    void OnDragScreen(const PointerEventData& data);

    // Named nodes, looked up once and again when the cached one is gone.
    Transform* ccWeaponRootTransform();
    Transform* ccGunRootTransform();
    Transform* ccupgradeEffectRootTransform();

private:
    friend class WeaponSceneTestAccess;

    Routine ShopBootRoutine() override;
    void RequestSelect(int32_t index) override;
    Transform* UpgradeEffectParent() override;
    void StartPreview(int32_t index);
    Routine PreviewWhenReady(int32_t index);
    void ResetPreview();
    Routine EquipAndPlay();
    /// Leaving and selecting are refused while a deferred preview runs or once equipping began.
    bool Busy() const;
    bool LeaveRefused() const override { return Busy(); }
    bool PreviewDeferred() const;
    std::shared_ptr<ShopDataWeapon> ItemAt(int32_t index) const;

    Ref<ShopWeaponItemAttributePanel> mShopWeaponItemAttributePanel;
    Ref<SceneObject> mLastWeaponObject;
    bool mWeaponReady = false;
    bool mEquipBusy = false;        // never cleared: the scene is unloaded at the end of equipping
    RoutineHandle mPreviewRoutine;  // only while remote packs defer a preview

    Ref<SceneObject> mWeaponRoot;
    Ref<Transform> mWeaponRootTransform;
    Ref<SceneObject> mGunRoot;
    Ref<Transform> mGunRootTransform;
    Ref<SceneObject> mupgradeEffectRoot;
    Ref<Transform> mupgradeEffectRootTransform;
    static const bool sResetRegistered;
};
