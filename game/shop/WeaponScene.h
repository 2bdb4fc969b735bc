#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/SceneBase.h"

class ShopDataWeapon;

/// The weapon shop, on the root of "WeaponScene": the garage's twin for weapons, with spinning
/// stick models and flashing guns on bobbing mounts.
class WeaponScene final : public SceneBase {
public:
    /// The item to show first: set by whoever opens the shop, read once and cleared by the boot.
    static inline std::shared_ptr<ShopDataWeapon> selected;

    static constexpr const char* sLastEnterDaysKey = "weaponscene_lastenterdays";

    Page page() const override { return Page::WeaponScene; }

    void OnEnable() override;
    void Update(float dt) override;

    int32_t selectIndex() const { return mSelectIndex; }
    static int32_t lastEnterDays();
    static void setLastEnterDays(int32_t day);

    void OnClickPlay();
    void OnClickGoback();

private:
    friend class WeaponSceneTestAccess;

    Routine ShopBootRoutine();
    Routine EquipAndPlay();
    /// Leaving is refused while a deferred preview runs or once equipping has begun.
    bool Busy() const;

    bool mBooted = false;
    bool mWeaponReady = false;
    bool mEquipBusy = false;  // never cleared: the scene is unloaded at the end of equipping
    RoutineHandle mPreviewRoutine;
    int32_t mCount = 0;
    int32_t mSelectIndex = 0;
    static const bool sResetRegistered;
};
