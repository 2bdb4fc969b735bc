#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/time/Routine.h"
#include "game/shop/ShopScene.h"

class PreviewMotorcycle;
class SceneObject;
class ShopDataMotorcycle;
class ShopMotorItemAttributePanel;
class Transform;
struct PointerEventData;

/// The garage, on the root of "MotorcycleScene": one motorcycle of the shop's list at a time as a
/// model in a lit room, stepped through with the arrows or a sideways drag, and the way back to the
/// lobby, riding the shown motorcycle or not.
class MotorcycleScene final : public ShopScene {
public:
    /// The item to show first: set by whoever opens the garage, read once and cleared by the boot.
    static inline std::shared_ptr<ShopDataMotorcycle> selected;

    static constexpr const char* sLastEnterDaysKey = "motorcyclescene_lastenterdays";
    static constexpr float sDropHeight = 0.6f;
    static constexpr float sDropSeconds = 0.6f;
    static constexpr float sSpringBackSeconds = 0.3f;
    static constexpr float sDragScale = 0.003f;  // metres per canvas unit
    static constexpr float sSoftLimitStart = 0.15f;
    static constexpr float sSoftLimit = 0.3f;
    static constexpr float sSelectOffset = 0.2f;

    Page page() const override { return Page::MotorcycleScene; }

    /// Outside the list: nothing. Inside: shows that item at once.
    void setSelectIndex(int32_t index);
    /// The local day of the last visit; written on every visit and saved at once.
    static int32_t lastEnterDays() { return LastEnterDays(sLastEnterDaysKey); }
    static void setLastEnterDays(int32_t day) { SaveLastEnterDays(sLastEnterDaysKey, day); }

    /// Equips the shown motorcycle and leaves riding it.
    void OnClickPlay() override;

    // Swipes on the full-screen relay.
    void OnTouchScreenBegin(const PointerEventData& data);
    void OnDragScreen(const PointerEventData& data);
    void OnTouchScreenEnd(const PointerEventData& data);

    /// The resting local position under "MotorRoot" of a model path's motorcycle.
    static Vec3 PreviewPlace(const std::string& modelPath);
    /// The model's foot in world space: the middle of its bounds' bottom face.
    Vec3 UpgradeEffectPosition() const;
    /// The drag's offset from the press in metres, ever stiffer towards its limit.
    float GetOffset(const PointerEventData& data);

    // Named nodes, looked up once and again when the cached one is gone.
    Transform* ccMotorRootTransform();

private:
    friend class MotorcycleSceneTestAccess;

    Routine ShopBootRoutine() override;
    void RequestSelect(int32_t index) override;
    Transform* UpgradeEffectParent() override;
    void PlaceUpgradeEffect(Transform& effect) override;
    Routine SelectWhenReady(int32_t index);
    void ResetPreview();
    bool SelectionRunning() const;
    std::shared_ptr<ShopDataMotorcycle> ItemAt(int32_t index) const;

    Ref<ShopMotorItemAttributePanel> mShopMotorItemAttributePanel;
    Ref<PreviewMotorcycle> mLastPreviewMotorcycle;
    RoutineHandle mSelectRoutine;

    Ref<SceneObject> mMotorRoot;
    Ref<Transform> mMotorRootTransform;
    static const bool sResetRegistered;
};
