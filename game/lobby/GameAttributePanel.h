#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/app/shell/CustomButton.h"

class MainMenuPanel;
class ShopData;
class ShopDataMotorcycle;
class ShopDataWeapon;
class Transform;

/// The controller of the lobby's two upgrade cards: the left one raises the equipped weapon,
/// the right one the equipped motorcycle, one level a tap, for coins or, when coins are short,
/// for a rewarded video. At the top level a tap recommends the next better item instead.
/// Lives on the main menu's upgrade root; the cards re-render on every coin change.
class GameAttributePanel : public Component {
public:
    using WeaponItem = std::shared_ptr<ShopDataWeapon>;
    using MotorItem = std::shared_ptr<ShopDataMotorcycle>;

    /// Adds the controller to the upgrade root of the initialised main menu under `parent`,
    /// then stores the callbacks. Throws InvalidOperation when there is no such menu.
    static GameAttributePanel* Create(Transform* parent,
                                      std::function<void(WeaponItem, MotorItem)> levelUpgraded,
                                      std::function<void(WeaponItem)> recommendWeapon,
                                      std::function<void(MotorItem)> recommendMotor);

    Event<WeaponItem, MotorItem> onLevelUpgrade;  // the other item is null
    Event<WeaponItem> onRecommendWeapon;
    Event<MotorItem> onRecommendMotor;

    void SetData(WeaponItem weapon, bool weaponTrial, MotorItem motor, bool motorTrial);
    /// Replaces only that card's item; its try-out flag stays.
    void SetData(WeaponItem weapon);
    void SetData(MotorItem motor);

    void OnClickUpgradeWeapon();
    void OnClickUpgradeMotor();
    /// Exactly one of the two is set.
    void Upgrade(WeaponItem weapon, MotorItem motor);
    /// Renders both cards once both items are set.
    void ResetButtons();

    const WeaponItem& weapon() const { return mShopDataWeapon; }
    const MotorItem& motor() const { return mShopDataMotorcycle; }
    SceneObject* upgradeFingerHint() const { return mUpgradeFingerHint.Get(); }
    /// The weapon and motorcycle cards: the main menu's, or the own layout's "weapon" and "motor".
    SceneObject* weaponCard();
    SceneObject* motorCard();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static constexpr float sSlideFrom = -300.0f;  // canvas units below the own layout's rest
    static constexpr float sSlideSeconds = 0.6f;
    static constexpr float sNameSeconds = 0.3f;
    static constexpr float sNameMaxedX = -100.0f;  // canvas units
    static constexpr float sToastY = 500.0f;
    static constexpr int sToastFontSize = 32;
    static constexpr float sToastSeconds = 2.0f;

    struct CardBinding {
        Ref<CustomButton> button;
        EventToken token = 0;
    };

    SceneObject* Child(Ref<SceneObject>& cache, SceneObject* under, std::string_view name);
    void BindCard(SceneObject* card, CardBinding& binding, void (GameAttributePanel::*tap)());
    void EndUpgradeGuide();
    void PlayOwnLayoutEntrance();
    void RefreshOwnCard(SceneObject* card, ShopData* item, bool trial, bool isWeapon);

    WeaponItem mShopDataWeapon;
    MotorItem mShopDataMotorcycle;
    bool mIsWeaponTrial = false;
    bool mIsMotorTrial = false;
    Ref<SceneObject> mUpgradeFingerHint;
    Ref<MainMenuPanel> mMainMenuView;
    bool mUsesMainMenu = false;  // stays set when the menu is gone: no falling back to the own layout

    Ref<SceneObject> mWeapon, mMotor;  // own layout only
    CardBinding mWeaponTap, mMotorTap;
    EventToken mCoinToken = 0;
};
