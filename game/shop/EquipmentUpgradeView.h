#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/RectLayout.h"

class CanvasGroup;
class CustomButton;
class GridLayoutGroup;
class Image;
class ShopData;
class ShopItemAttributePanel;
class Text;

/// The shop's full-screen item layout: the back button and wallet on top, the item's name, level,
/// tags and arrows over the model, and below it the rarity strip, the strength bar, the one or
/// two action buttons or the locked state. It finds and prepares its controls once, draws its
/// controller's item when asked and keeps itself fitted to the safe area.
class EquipmentUpgradeView final : public Component {
public:
    static constexpr const char* sMissingPrefix = "EquipmentUpgradePanel missing ";
    static constexpr float TitleLevelGap = 12.0f;
    static constexpr float AttributeTagGap = 12.0f;
    static constexpr Vec2 authoredActionCell{434.0f, 174.0f};

    // Controls, bound by Initialize.
    Ref<CustomButton> back;
    Ref<CustomButton> previous;
    Ref<CustomButton> next;
    Ref<Text> title;
    Ref<Text> level;
    Ref<Text> quality;  // never written
    Ref<Image> qualityBackground;
    Ref<CanvasGroup> detailsGroup;
    Ref<SceneObject> actions;
    Ref<SceneObject> locked;
    Ref<SceneObject> attributes;
    Ref<CustomButton> primary;
    Ref<CustomButton> secondary;
    Ref<CustomButton> unlock;
    Ref<Text> primaryLabel;
    Ref<Text> secondaryLabel;
    Ref<Image> secondaryIcon;
    Ref<Text> videoLabel;
    Ref<Text> costLabel;
    Ref<Text> costLabelGg;
    Ref<Image> primaryIcon;
    Ref<Image> primaryIconGg;
    Ref<Image> upgradeArrow;
    Ref<Image> upgradeArrowGg;
    Ref<Text> costLabelGem;
    Ref<Image> gemIcon;
    Ref<Text> requirement;
    Ref<RectTransform> requirementRect;
    Ref<RectTransform> lockIconRect;
    Ref<Text> attrLabel;
    Ref<Text> attrValue;
    Ref<Image> fill;
    Ref<SceneObject> specialRarity;
    Ref<Image> specialRarityPlate;
    Ref<Image> specialRarityBar;
    Ref<Text> specialRarityText;
    Ref<SceneObject> attributeTagRoot;
    std::vector<Ref<Image>> attributeTags;
    std::vector<Ref<Text>> attributeTagTexts;

    // State.
    Ref<ShopItemAttributePanel> controller;
    std::function<void()> firstAction;
    std::function<void()> secondAction;
    bool initialized = false;
    Ref<SceneObject> useHand;
    Ref<SceneObject> buyHand;
    float targetFill = 0.0f;
    bool upgradeCoinLayoutActive = false;
    float lastUnlockSafeWidth = 0.0f;

    /// Binds and prepares the view once; throws InvalidOperation naming a missing node.
    void Initialize();
    /// Every node path Initialize cannot do without.
    static const std::vector<std::string>& RequiredPaths();
    /// Draws the controller's item: its state decides the buttons and their actions.
    void Render(ShopItemAttributePanel& owner);
    /// The back, previous and next buttons stop taking presses while a popup is up.
    void SetNavigationEnabled(bool enabled);
    void Bind(ShopItemAttributePanel* owner);
    void ClickFirst();
    void ClickSecond();
    void ReturnToGame();
    void CurrencyChanged(int balance);
    void RefreshCurrency();

    // What the render uses.
    void SetAction(CustomButton& button, Text* label, const std::string& text, std::function<void()> action,
                   bool first);
    void ShowUpgradeVisuals(bool visible, bool video);
    void ShowPlayVisuals(bool video);
    void RestorePrimaryLayout();
    void StylePlay();
    void StyleUpgrade(bool paid, int cost);
    void StyleVideoUnlock(int watched, int total, bool besidePurchase);
    void StyleGem(int price);
    void RefreshAttributeTags(const ShopData& item);
    void RefreshRarity(const ShopData& item);
    void ApplyStrengthFill(float ratio);
    void CenterEquipmentTitle();

    // Fitting to the safe area (EquipmentUpgradeViewLayout.cpp).
    void FitResponsiveLayout();
    void FitActionFont(float cellWidth, float cellHeight);
    void FitUnlockRequirement(float safeWidth);
    void FitUpgradeButtonLayout();

    void LateUpdate(float dt) override;
    void OnDestroy() override;

    // Node lookups below the view.
    template <class T> T* TryAt(const std::string& path) const {
        Transform* node = transform().Find(path);
        if (!node) return nullptr;
        if constexpr (std::is_base_of_v<Transform, T>)
            return dynamic_cast<T*>(node);
        else if constexpr (std::is_same_v<T, SceneObject>)
            return &node->object();
        else
            return node->object().template GetComponent<T>();
    }
    template <class T> T& At(const std::string& path) const {
        T* found = TryAt<T>(path);
        if (!found) throw InvalidOperation(sMissingPrefix + path);
        return *found;
    }
    /// The component of the first direct child bearing one of the names, tried in order.
    template <class T>
    static T* FindNamed(const SceneObject* parent, std::initializer_list<const char*> names) {
        if (!parent) return nullptr;
        for (const char* name : names)
            if (Transform* child = parent->transform().Find(name))
                return child->object().template GetComponent<T>();
        return nullptr;
    }
    CustomButton* ButtonAt(const std::string& path);
    static void SetShown(SceneObject* node, bool shown);
    static void SetShown(Component* component, bool shown);
    static void SetBackground(CustomButton& button, const std::string& sprite);
    static void SetIcon(Image* image, const std::string& sprite);
    static float VisibleWidth(const RectTransform* node);
    static void CenterInButton(RectTransform& node, float x, float y, float width, float height);
    static RectLayout CaptureRect(const RectTransform& node);
    static void RestoreRect(RectTransform& node, const RectLayout& layout);
    static void CopyRect(const RectTransform& from, RectTransform& to);
    /// The rarity colour of a quality level, packed 0xRRGGBB.
    static uint32_t SpecialRarityColor(int qualityLevel);

private:
    friend class EquipmentUpgradeViewTestAccess;

    void BindSpecialRarity();
    void CacheResponsiveLayout();
    void CaptureActionLayout();
    void BindAttributeTags();
    SceneObject* FindAttributeTags() const;
    void EnsureAttributeTagCount(int count);
    void HideHands();

    // The authored layout, recorded once.
    Ref<RectTransform> detailsRect;
    Ref<RectTransform> backgroundRect;
    Ref<RectTransform> rarityRect;
    Ref<RectTransform> previewRect;
    Ref<RectTransform> previewTitleRect;
    Ref<RectTransform> attributeTagsRect;
    Ref<RectTransform> actionRect;
    Ref<RectTransform> backRect;
    Ref<RectTransform> specialRarityRect;
    Ref<GridLayoutGroup> actionGrid;
    Vec2 authoredDetailsSize;
    Vec2 authoredBackgroundSize;
    Vec2 authoredBackgroundPosition;
    Vec2 authoredRarityPosition;
    Vec2 authoredActionPosition;
    Vec2 authoredActionSize;
    Vec2 authoredPreviewOffsetMin;
    Vec2 authoredTitlePosition;
    Vec2 authoredTagRowPosition;
    Vec2 authoredBackPosition;
    float specialRarityHeight = 0.0f;
    float specialRarityYOffset = 0.0f;
    std::vector<Ref<Text>> actionTexts;
    std::vector<int> actionFontSizes;
    RectLayout primaryLabelLayout{};
    RectLayout secondaryLabelLayout{};
    RectLayout costLabelLayout{};
    RectLayout primaryIconLayout{};
    RectLayout upgradeArrowLayout{};
    RectLayout secondaryIconLayout{};
    float attributeTagRowY = 0.0f;
    bool hasAttributeTagRowY = false;
    Vec2 authoredTagSize;
    bool hasAuthoredTagSize = false;
    Vec2 authoredTextSize;
    bool hasAuthoredTextSize = false;
    int authoredTagFontSize = 0;
    bool hasAuthoredTagFontSize = false;
    Vec2 lastLayoutSize;
    Rect lastLayoutSafeArea;
    bool layoutReady = false;
    bool specialRarityBound = false;
};
