#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/MainMenuWallet.h"

class ShopData;

/// The lobby's main menu: the top bar (level, wallet, settings), the feature buttons, the
/// theme progress bar and the root of the two upgrade cards. It keeps itself inside the safe
/// area above the banner, keeps the wallet texts current and shows the buttons' red dots.
/// While it is initialised and enabled it is the active panel: the hub's wallet flies land in
/// its coin and gem counters, and each time it is enabled it plays the fly queued meanwhile.
class MainMenuPanel : public Component, public MainMenuWallet {
public:
    /// The initialised and enabled main menu; null otherwise.
    static MainMenuPanel* activePanel() { return sActivePanel.Get(); }

    /// Binds and prepares the panel once; does nothing before the configuration is loaded.
    /// Throws InvalidOperation naming the first required node that is missing.
    void Initialize();
    bool initialized() const { return mInitialized; }

    /// The four red dots of the feature buttons.
    void RefreshAlerts();
    /// Shows or hides the button's direct child "AlertIcon".
    static void SetAlert(CustomButton* button, bool visible);

    RectTransform* WalletCoin() override { return WalletIcon(0); }
    RectTransform* WalletGem() override { return WalletIcon(1); }
    /// 0 coin, 1 gem, 2 flag: the item's "Icon", or the item; null before Initialize.
    RectTransform* WalletIcon(int index) const;
    void PlayWalletFly(bool coin, bool gem, std::optional<Vec2> screenOrigin) override;

    // Upgrade cards (MainMenuPanelCards.cpp).
    /// Renders one card for the item; throws InvalidOperation naming a missing card node.
    void RefreshUpgrade(SceneObject* card, ShopData* item, bool trial, bool isWeapon);
    /// A maxed cost text's right edge meets the upgrade row's; otherwise it sits at its home.
    void AlignMaxedCost(RectTransform& cost, const RectTransform& row, bool maxed);
    /// The cost text's set width plus its stretch across the parent.
    static float CostWidth(const RectTransform& cost);

    /// The text of `key` into the node's text, when the node has one.
    void SetLabel(std::string_view path, const std::string& key);

    /// The component of kind T on the node at the relative path; throws naming both when missing.
    template <class T> T* At(std::string_view path) const {
        Transform* node = transform().Find(path);
        T* found = node ? node->object().GetComponent<T>() : nullptr;
        if (!found) ThrowMissing(path, ComponentTypeOf<T>().name);
        return found;
    }

    /// The layout template's nodes Initialize cannot do without, as paths below the panel.
    static const std::vector<std::string_view>& RequiredPaths();
    /// The nodes every upgrade card must have, as paths below the card.
    static const std::vector<std::string_view>& RequiredCardPaths();
    static constexpr const char* sLayoutTemplatePath = "UI/Prefabs_1/Game/MainMenuPanel";
    static constexpr const char* sName = "MainMenuPanel";  // the instance's name under the home page

    /// Fits the panel into the safe area above the banner and lays out its contents.
    void FitLayout();

    // The six bound buttons; null until Initialize.
    CustomButton* motor() const { return mMotor.Get(); }
    CustomButton* weapon() const { return mWeapon.Get(); }
    CustomButton* task() const { return mTask.Get(); }
    CustomButton* signin() const { return mSignin.Get(); }
    CustomButton* challenge() const { return mChallenge.Get(); }
    CustomButton* settings() const { return mSettings.Get(); }
    SceneObject* upgradeRoot() const { return mUpgradeRoot.Get(); }
    SceneObject* leftUpgrade() const { return mLeftUpgrade.Get(); }
    SceneObject* rightUpgrade() const { return mRightUpgrade.Get(); }

    // Set in the layout template.
    SpriteHandle diamondStageIcon01;
    SpriteHandle diamondStageIcon02;
    SpriteHandle bossStageIcon;
    float normalBarHeight = 40.0f;   // canvas units
    float specialBarHeight = 64.0f;  // canvas units; bonus and boss cells use the larger height
    float stageIconGap = 12.0f;      // canvas units between a bar and its stage icon
    Vec2 diamondIconSize{44.0f, 40.0f};
    Vec2 bossIconSize{56.0f, 56.0f};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate(float dt) override;

private:
    static constexpr const char* sCoinFlyPath = "Effect/gold/gold";
    static constexpr const char* sGemFlyPath = "Effect/gold/gem";

    [[noreturn]] static void ThrowMissing(std::string_view path, std::string_view kind);
    [[noreturn]] void ThrowMissingCardNode(const SceneObject& card, std::string_view path,
                                           std::string_view kind) const;
    Transform& CardNode(SceneObject& card, std::string_view path) const;
    template <class T> T* CardAt(SceneObject& card, std::string_view path) const {
        Transform* node = card.transform().Find(path);
        T* found = node ? node->object().GetComponent<T>() : nullptr;
        if (!found) ThrowMissingCardNode(card, path, ComponentTypeOf<T>().name);
        return found;
    }
    SceneObject& Node(std::string_view path) const;
    RectTransform& RectAt(std::string_view path) const;
    CustomButton* BindButton(std::string_view path);
    void CacheAuthoredLayout();
    void HideAlerts();
    void RefreshCurrency();
    void CoinChanged(int amount);
    void GemChanged(int amount);
    void FlagChanged(int amount);
    void BecomeActive();
    void StopBeingActive();

    // Layout (MainMenuPanelLayout.cpp).
    void BuildProgress();
    void FitContents(Vec2 available);
    float ProgressSpan() const;
    void FitUpgradeCards(float width, float height);
    bool NeedsRefit() const;

    bool mInitialized = false;
    Ref<CustomButton> mMotor, mWeapon, mTask, mSignin, mChallenge, mSettings;
    Ref<SceneObject> mUpgradeRoot, mLeftUpgrade, mRightUpgrade;
    Ref<Text> mCoinText, mGemText, mFlagText;
    Ref<SceneObject> mFlagItem;

    Ref<RectTransform> mTopBarRect, mTopLevel, mProgressArea, mFeatureButtons, mLeftUpgradeRect,
        mRightUpgradeRect, mSettingsRect, mEnergyRect;
    Vec2 mAuthoredLevelPosition, mAuthoredProgressPosition, mAuthoredFeaturePosition, mAuthoredLeftPosition,
        mAuthoredRightPosition, mAuthoredSettingsPosition, mAuthoredTopBarPosition;
    Vec3 mAuthoredProgressScale{1.0f}, mAuthoredLeftScale{1.0f}, mAuthoredRightScale{1.0f},
        mAuthoredLevelScale{1.0f};
    bool mLayoutCached = false;
    float mLastBannerReservation = -1.0f;                             // screen pixels
    std::vector<std::pair<Ref<RectTransform>, Vec2>> mCostTextHomes;  // first-seen cost text places
    std::array<Ref<RectTransform>, 3> mCurrencyRects;
    std::array<Vec2, 3> mCurrencyPositions;
    Vec2 mLastParentSize;
    Rect mLastSafeArea;

    EventToken mCoinToken, mGemToken, mFlagToken;

    static inline Ref<MainMenuPanel> sActivePanel;
    static const bool sResetRegistered;
};
