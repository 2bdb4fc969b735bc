#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/SceneBase.h"

class ShopDataMotorcycle;

/// The garage, on the root of "MotorcycleScene": one motorcycle of the shop's list at a time as a
/// model in a lit room, stepped through with the arrows or a sideways drag, and the way back to the
/// lobby, riding the shown motorcycle or not.
class MotorcycleScene final : public SceneBase {
public:
    /// The item to show first: set by whoever opens the garage, read once and cleared by the boot.
    static inline std::shared_ptr<ShopDataMotorcycle> selected;

    static constexpr const char* sLastEnterDaysKey = "motorcyclescene_lastenterdays";

    Page page() const override { return Page::MotorcycleScene; }

    void OnEnable() override;
    void Update(float dt) override;

    int32_t selectIndex() const { return mSelectIndex; }
    /// The local day of the last visit; written on every visit and saved at once.
    static int32_t lastEnterDays();
    static void setLastEnterDays(int32_t day);

    /// Equips the shown motorcycle and leaves riding it.
    void OnClickPlay();
    void OnClickGoback();

private:
    friend class MotorcycleSceneTestAccess;

    Routine ShopBootRoutine();

    bool mBooted = false;
    int32_t mCount = 0;
    int32_t mSelectIndex = 0;
    static const bool sResetRegistered;
};
