// The main menu's upgrade cards: what one card shows for its item and where the cost text sits.
#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/lobby/MainMenuPanel.h"

namespace {
constexpr int sMaxedCostFontSize = 42;
constexpr int sCostFontSize = 63;

std::string IconOf(const ShopData& item) {
    // The item's kind is found by trying each cast in turn. An item of neither kind, or one
    // without a template, yields an empty name, which RefreshUpgrade still passes to the atlas.
    if (const auto* weapon = dynamic_cast<const ShopDataWeapon*>(&item))
        return weapon->shopDataTemplate() ? weapon->shopDataTemplate()->icon : std::string();
    if (const auto* motor = dynamic_cast<const ShopDataMotorcycle*>(&item))
        return motor->shopDataTemplate() ? motor->shopDataTemplate()->icon : std::string();
    return {};
}

// A width under one unit counts as not laid out yet, and sizeDelta stands in for it. That equals
// the real width when the left and right anchors coincide.
float SetWidthOr(const RectTransform& rect) {
    const float width = rect.rect().width;
    return width >= 1.0f ? width : rect.sizeDelta().x;
}
}  // namespace

const std::vector<std::string_view>& MainMenuPanel::RequiredCardPaths() {
    static const std::vector<std::string_view> paths = {
        "ItemIcon",
        "CostText",
        "CurrencyIcon",
        "LevelText",
        "UpgradeRow",
        "UpgradeRow/UpgradeText",
        "UpgradeRow/UpgradeArrowIcon",
    };
    return paths;
}

void MainMenuPanel::ThrowMissingCardNode(const SceneObject& card, std::string_view path,
                                         std::string_view kind) const {
    // Named from the panel, as a missing menu node is, so the layout's author finds it.
    std::string full = card.name() + "/" + std::string(path);
    // The walk stops at the panel, so the reported path is relative to it. A card "A" inside a
    // node "B" directly below the panel reports "B/A/CostText" for a missing cost text.
    for (const Transform* up = card.transform().parent(); up && up != &transform(); up = up->parent())
        full = up->object().name() + "/" + full;
    ThrowMissing(full, kind);
}

Transform& MainMenuPanel::CardNode(SceneObject& card, std::string_view path) const {
    Transform* node = card.transform().Find(path);
    if (!node) ThrowMissingCardNode(card, path, "Transform");
    return *node;
}

// Exactly one of four states holds: trial, maxed, short of coins or affordable. The coin test is
// strict, so 500 coins against a cost of 500 is affordable, while 499 is short and turns the card
// into an ad offer.
void MainMenuPanel::RefreshUpgrade(SceneObject* card, ShopData* item, bool trial, bool isWeapon) {
    if (!card || !item) return;
    const bool maxed = !trial && item->isMaxLevel();
    const bool canUpgrade = !trial && !item->isMaxLevel();
    const bool shortOfCoins = canUpgrade && GameManager::coin() < item->upgradeCoinCost();
    const bool affordable = canUpgrade && !shortOfCoins;

    Image* icon = CardAt<Image>(*card, "ItemIcon");
    icon->setSprite(UiAtlas::GetSprite(IconOf(*item)));
    icon->setPreserveAspect(true);

    // A trial card gets a price written here too, but the text is hidden below because none of the
    // three visible states holds.
    Text* cost = CardAt<Text>(*card, "CostText");
    cost->setText(maxed          ? GameManager::GetText(isWeapon ? "@2015" : "@2017")
                  : shortOfCoins ? GameManager::GetText("@2012")
                                 : GameManager::KM(item->upgradeCoinCost()));
    cost->setFontSize(maxed ? sMaxedCostFontSize : sCostFontSize);
    cost->setHorizontalOverflow(maxed ? HorizontalWrapMode::Overflow : HorizontalWrapMode::Wrap);
    auto* costRect = dynamic_cast<RectTransform*>(&cost->transform());
    auto* rowRect = dynamic_cast<RectTransform*>(&CardNode(*card, "UpgradeRow"));
    if (!rowRect) ThrowMissingCardNode(*card, "UpgradeRow", "RectTransform");
    // The alignment runs even when the text is about to be hidden, so a card that leaves the maxed
    // state returns to its home place.
    if (costRect) AlignMaxedCost(*costRect, *rowRect, maxed);
    cost->object().SetActive(affordable || shortOfCoins || maxed);

    CardNode(*card, "CurrencyIcon").object().SetActive(affordable);
    // This icon is looked up without throwing, so a card that lacks it still renders.
    if (Transform* adIcon = card->transform().Find("CurrencyIcon (1)"))
        adIcon->object().SetActive(shortOfCoins);

    // A trial shows the item's top level rather than the level the player owns.
    CardAt<Text>(*card, "LevelText")
        ->setText(GameManager::GetText("@2014", {trial ? item->maxLevel() : item->level()}));
    CardAt<Text>(*card, "UpgradeRow/UpgradeText")
        ->setText(GameManager::GetText(trial   ? "@2020"
                                       : maxed ? "@2013"
                                               : "@2023"));
    CardNode(*card, "UpgradeRow/UpgradeArrowIcon").object().SetActive(canUpgrade);

    if (CustomButton* button = card->GetComponent<CustomButton>()) {
        const eAdsTag tag = !shortOfCoins ? eAdsTag::none
                            : isWeapon    ? eAdsTag::reward_home_weapon_upgrade
                                          : eAdsTag::reward_home_motor_upgrade;
        // Setting the same tag again would report the ad button once more on every coin change.
        if (button->adTrack != tag) button->SetAdsTag(tag);
    }
}

// The home is recorded on the first call for each cost text, before anything here has moved it.
// Recording later would save a shifted place as home and the text could never return.
void MainMenuPanel::AlignMaxedCost(RectTransform& cost, const RectTransform& row, bool maxed) {
    auto home = std::find_if(mCostTextHomes.begin(), mCostTextHomes.end(),
                             [&cost](const auto& entry) { return entry.first == &cost; });
    if (home == mCostTextHomes.end()) {
        mCostTextHomes.emplace_back(&cost, cost.anchoredPosition());
        home = mCostTextHomes.end() - 1;
    }
    const Vec2 homePosition = home->second;
    if (!maxed) {
        cost.setAnchoredPosition(homePosition);
        return;
    }
    // The right edge is the pivot's x plus the width to its right: x 10, width 200 and pivot 0.5
    // give 110. A cost text 120 wide with pivot 0.5 then goes to x 50, so its own right edge is
    // also at 110. Only x changes; y stays at home.
    const float rowRight = row.anchoredPosition().x + row.sizeDelta().x * (1.0f - row.pivot().x);
    cost.setAnchoredPosition({rowRight - CostWidth(cost) * (1.0f - cost.pivot().x), homePosition.y});
}

// For a stretched text sizeDelta is only the difference from the anchored span: -40 with anchors 0
// to 1 in a parent 400 wide gives 360. With coinciding anchors the parent adds nothing.
float MainMenuPanel::CostWidth(const RectTransform& cost) {
    const auto* parent = dynamic_cast<const RectTransform*>(cost.parent());
    const float parentWidth = parent ? SetWidthOr(*parent) : 0.0f;
    return cost.sizeDelta().x + parentWidth * (cost.anchorMax().x - cost.anchorMin().x);
}
