/*
 * Fills, binds and fits the layout of an end-of-run popup, and keeps it current each frame.
 * CreateHost builds a stretched host with the layout below it, then one of the two Initialize
 * methods sets the texts and buttons. Both start with Prepare, which may move the wallet bar out
 * to the host, and end with FinishSetup, which sets the initialized flag that LateUpdate waits
 * for. Nodes are found by path through Resolve, which knows about the moved bar. Busy state and
 * the decline's due time meet in SetBusy.
 */
#include "game/race/SettlementView.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"

namespace {

// Prepare looks the bar up by this name and Resolve matches paths against it, so it must equal the
// first part of the "CurrencyBar/..." paths below.
constexpr const char* sBarName = "CurrencyBar";
constexpr float sRowPadding = 8.0f;  // interface units around each measured text
constexpr float sRowGap = 12.0f;
// LayoutCollectedRow does not shrink the fonts below these sizes, even if the row then stays too
// wide.
constexpr int sMinLabelFont = 28;
constexpr int sMinAmountFont = 48;

// A missing key and a value that is not a string both give null, so a bad holder entry surfaces
// later as CreateHost's exception.
std::shared_ptr<ObjectTemplate> TemplateMember(const nlohmann::ordered_json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_string()) return nullptr;
    return World::Current().Service<Resources>().Load<ObjectTemplate>(it->get<std::string>());
}

void StretchOver(RectTransform& rect) {
    rect.setAnchorMin(Vec2::Zero());
    rect.setAnchorMax(Vec2::One());
    rect.setOffsetMin(Vec2::Zero());
    rect.setOffsetMax(Vec2::Zero());
    rect.setLocalScale(Vec3::One());
}

// Overflow on both axes keeps the text on show when its box is narrower or lower than the glyphs;
// LayoutCollectedRow sets the width afterwards from the measured one.
void PrepareMeasuredText(Text& text) {
    text.setHorizontalOverflow(HorizontalWrapMode::Overflow);
    text.setVerticalOverflow(VerticalWrapMode::Overflow);
    text.setAlignment(TextAnchor::MiddleCenter);
}

// Advances x past the element; the vertical anchor, height and y stay as authored.
void PlaceCollected(RectTransform& rect, float& x, float width, float gap) {
    // x is the element's left edge, while the centred pivot needs its middle. With x = -150, width
    // 100 and gap 12, the element lands at -100 and x becomes -38.
    rect.setAnchorMin(Vec2(0.5f, 0.5f));
    rect.setAnchorMax(Vec2(0.5f, 0.5f));
    rect.setPivot(Vec2(0.5f, 0.5f));
    rect.setSizeDelta(Vec2(width, rect.sizeDelta().y));
    rect.setAnchoredPosition(Vec2(x + width / 2, rect.anchoredPosition().y));
    x += width + gap;
}

// The limit applies to the squared distance, so points up to about 0.00001 apart count as equal
// and small rounding in authored anchors does no harm.
bool SameVector(Vec2 a, Vec2 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace

// A holder with some members missing still loads; only the layout that is asked for has to exist.
std::unique_ptr<SettlementResources> SettlementResources::Load() {
    const auto holder = World::Current().Service<Resources>().Load<DataAsset>(sPath);
    if (!holder || !holder->data().is_object()) return nullptr;
    auto resources = std::make_unique<SettlementResources>();
    resources->coinPrefab = TemplateMember(holder->data(), "coinPrefab");
    resources->diamondPrefab = TemplateMember(holder->data(), "diamondPrefab");
    resources->defeatPrefab = TemplateMember(holder->data(), "defeatPrefab");
    return resources;
}

// Keep these lists in step with the paths the Initialize methods and Refresh use, since At and
// Bind throw on a missing node. Optional nodes are left out, such as the rank rows and
// "AmountText_help". The multiplier text is not listed either, as it may sit at one of two paths.
// The spans point at static arrays and stay valid.
std::span<const SettlementView::RequiredNode> SettlementView::RequiredNodes(Kind kind) {
    // The wallet bar's paths come first: every kind refreshes them each frame.
    static constexpr RequiredNode sCoin[] = {
        {"CurrencyBar/CoinDisplay/AmountText", "Text"},
        {"CurrencyBar/DiamondDisplay/AmountText", "Text"},
        {"CurrencyBar/FlagDisplay", ""},
        {"CurrencyBar/FlagDisplay/AmountText", "Text"},
        {"CurrencyBar/CoinDisplay/CoinIcon", ""},
        {"ResultsArea/LevelText", "Text"},
        {"ResultsArea/VictoryTitleText", "Text"},
        {"ResultsArea/CollectedCoinDisplay/CollectedLabelText", "Text"},
        {"ResultsArea/CollectedCoinDisplay/AmountText", "Text"},
        {"ResultsArea/CollectedCoinDisplay/CoinIcon", ""},
        {"ActionArea/AdRewardButton", "Graphic"},
        {"ActionArea/AdRewardButton/RewardAmountText", "Text"},
        {"ActionArea/NoThanksText", "Text"},
    };
    // Both icons must be an Image here: InitializeReward replaces the sprite of the button's icon
    // and may borrow the one from the collected row.
    static constexpr RequiredNode sDiamond[] = {
        {"CurrencyBar/CoinDisplay/AmountText", "Text"},
        {"CurrencyBar/DiamondDisplay/AmountText", "Text"},
        {"CurrencyBar/FlagDisplay", ""},
        {"CurrencyBar/FlagDisplay/AmountText", "Text"},
        {"CurrencyBar/DiamondDisplay/DiamondIcon", ""},
        {"ResultsArea/LevelText", "Text"},
        {"ResultsArea/VictoryTitleText", "Text"},
        {"ResultsArea/CollectedDiamondDisplay/CollectedLabelText", "Text"},
        {"ResultsArea/CollectedDiamondDisplay/AmountText", "Text"},
        {"ResultsArea/CollectedDiamondDisplay/DiamondIcon", "Image"},
        {"ActionArea/AdRewardButton", "Graphic"},
        {"ActionArea/AdRewardButton/RewardAmountText", "Text"},
        {"ActionArea/AdRewardButton/CoinIcon", "Image"},
        {"ActionArea/NoThanksText", "Text"},
    };
    static constexpr RequiredNode sDefeat[] = {
        {"CurrencyBar/CoinDisplay/AmountText", "Text"},
        {"CurrencyBar/DiamondDisplay/AmountText", "Text"},
        {"CurrencyBar/FlagDisplay", ""},
        {"CurrencyBar/FlagDisplay/AmountText", "Text"},
        {"ResultsArea/DefeatTitleText", "Text"},
        {"ResultsArea/EncouragementText", "Text"},
        {"ResultsArea/ReviveDescriptionText", "Text"},
        {"ResultsArea/ReviveRingImage", "Image"},
        {"ActionArea/AdReviveButton", "Graphic"},
        {"ActionArea/AdReviveButton/AmountText", "Text"},
        {"ActionArea/AdReviveButton/CoinIcon", ""},
        {"ActionArea/AdReviveButton/MultiplierBadge", ""},
        {"ActionArea/AdReviveButton/AdIcon", ""},
        {"ActionArea/NoThanksText", "Text"},
    };
    // Defeat leaves the switch and shares the last return, so a value outside the enum gets the
    // Defeat list too.
    switch (kind) {
    case Kind::Coin:
        return sCoin;
    case Kind::Diamond:
        return sDiamond;
    case Kind::Defeat:
        break;
    }
    return sDefeat;
}

std::string SettlementView::KindName(Kind kind) {
    switch (kind) {
    case Kind::Coin:
        return "Coin";
    case Kind::Diamond:
        return "Diamond";
    case Kind::Defeat:
        return "Defeat";
    }
    // Reached only by a value outside the enum, so 7 gives "7" and an error message can still name
    // it.
    return std::to_string(int(kind));
}

SceneObject* SettlementView::CreateHost(Transform* parent, Kind kind) {
    const std::unique_ptr<SettlementResources> resources = SettlementResources::Load();
    if (!resources) throw InvalidOperation("SettlementResources missing.");
    // The reference points into resources, which must live until the template has been
    // instantiated.
    const std::shared_ptr<ObjectTemplate>& layout = kind == Kind::Coin      ? resources->coinPrefab
                                                    : kind == Kind::Diamond ? resources->diamondPrefab
                                                                            : resources->defeatPrefab;
    const std::string name = KindName(kind);
    if (!layout) throw InvalidOperation("Settlement prefab missing: " + name);

    World& world = World::Current();
    // The host gives the wallet bar a parent outside the popup, and its rectangle is the area Fit
    // works in.
    SceneObject* host = world.CreateObject(name + "SettlementHost");
    RectTransform& rect = host->UseTransform<RectTransform>();
    rect.SetParent(parent, false);
    StretchOver(rect);
    SceneObject* instance = Templates::Instantiate(*layout, &rect);
    if (!instance) {
        // The host is already in the scene, so it is removed before the throw to leave nothing
        // half-built under the parent.
        world.DestroyImmediate(host);
        throw InvalidOperation("Settlement prefab missing: " + name);
    }
    instance->setName(layout->instanceName());
    // The view sits on the layout instance, not on the host, so transform().parent() is the host
    // in Prepare and Fit.
    instance->AddComponent<SettlementView>()->kind = kind;
    return host;
}

Transform* SettlementView::Resolve(std::string_view path) const {
    // Once moved, the bar is no longer a child of this view and a plain Find would miss it.
    // "CurrencyBar/FlagDisplay" is then looked up as "FlagDisplay" below the bar; if that fails,
    // the layout is still tried.
    if (RectTransform* bar = currencyBar.Get()) {
        if (path == sBarName) return bar;
        const std::string prefix = std::string(sBarName) + "/";
        if (path.starts_with(prefix))
            if (Transform* found = bar->Find(path.substr(prefix.size()))) return found;
    }
    return transform().Find(path);
}

void SettlementView::SetText(std::string_view path, const std::string& value) {
    At<Text>(path)->setText(value);
}

// Callbacks are added to the click event, not swapped in, so binding a node twice would run both.
// An empty callback is allowed and leaves a button without a listener from here.
CustomButton* SettlementView::Bind(std::string_view path, std::function<void()> callback) {
    Transform* node = Resolve(path);
    if (!node) throw InvalidOperation(KindName(kind) + " settlement missing " + std::string(path));
    SceneObject& target = node->object();
    // The layout's own Button is switched off so that only the CustomButton answers the tap.
    if (Button* own = target.GetComponent<Button>()) own->setEnabled(false);
    // Prepare has turned raycasts off for the children, so a bound node must get its own back;
    // Bind therefore has to come after Prepare.
    if (Graphic* graphic = target.GetComponent<Graphic>()) graphic->setRaycastTarget(true);
    CustomButton* button = target.GetComponent<CustomButton>();
    if (!button) button = target.AddComponent<CustomButton>();
    if (callback) button->onClick.Add(std::move(callback));
    return button;
}

void SettlementView::Prepare() {
    design = &object().UseTransform<RectTransform>();
    auto* bar = dynamic_cast<RectTransform*>(transform().Find(sBarName));
    // Only a bar anchored from (0, 1) to (1, 1), stretched along the top edge, is moved. Any other
    // bar stays in the popup and scales with it, and currencyBar stays empty.
    if (bar && SameVector(bar->anchorMin(), Vec2(0, 1)) && SameVector(bar->anchorMax(), Vec2(1, 1))) {
        // Out of the popup's scale: the wallet stays at the screen's top edge whatever the fit.
        currencyBar = bar;
        bar->SetParent(transform().parent(), false);
        // The bar has just left this view's children, so the call below no longer covers it and
        // its graphics are handled here.
        for (Graphic* graphic : bar->object().GetComponentsInChildren<Graphic>(true))
            graphic->setRaycastTarget(false);
    }
    PopupPanel::DisableChildRaycastsExceptDimmer(*this);
}

void SettlementView::InitializeReward(int32_t count, int32_t multiple, eAdsTag tag, float delay,
                                      std::function<void()> ad, std::function<void()> normal) {
    Prepare();
    const std::string heading = GameManager::GetText("@13008", {ThemeManager::Instance().playTimes() + 1});
    const std::vector<std::string> parts = Strings::Split(heading, '\n');
    // The first line of the heading is the level and the remaining lines form the title: "LEVEL
    // 5\nYOU\nWIN" gives "LEVEL 5" and "YOU WIN". A heading of one line takes its title from a
    // text of its own.
    SetText("ResultsArea/LevelText", Strings::Trim(parts.empty() ? heading : parts[0]));
    if (parts.size() >= 2) {
        std::string title;
        for (size_t i = 1; i < parts.size(); ++i) {
            if (i > 1) title += " ";
            title += parts[i];
        }
        SetText("ResultsArea/VictoryTitleText", Strings::Trim(title));
    } else {
        SetText("ResultsArea/VictoryTitleText", GameManager::GetText("@13002"));
    }

    const bool diamond = kind == Kind::Diamond;
    const std::string row =
        diamond ? "ResultsArea/CollectedDiamondDisplay" : "ResultsArea/CollectedCoinDisplay";
    SetText(row + "/CollectedLabelText", GameManager::GetText("@13006"));
    SetText(row + "/AmountText", GameManager::KM(count));
    LayoutCollectedRow(row, diamond ? "DiamondIcon" : "CoinIcon");

    // The product is formed before it is shortened for display: 1500 with a multiple of 3 is
    // passed to KM as 4500.
    SetText("ActionArea/AdRewardButton/RewardAmountText", GameManager::KM(count * multiple));
    const char* badge = "ActionArea/AdRewardButton/RewardMultiplierBadge/MultiplierText";
    // The badge may be inside the button or beside it. If neither path exists, SetText throws with
    // the second one.
    SetText(Resolve(badge) ? badge : "ActionArea/RewardMultiplierBadge/MultiplierText",
            "x" + std::to_string(multiple));

    if (diamond) {
        // The button's icon node is called CoinIcon in the Diamond layout as well, so it is given
        // the gem picture here, from the atlas or else from the collected row.
        Image* icon = At<Image>("ActionArea/AdRewardButton/CoinIcon");
        SpriteHandle sprite = UiAtlas::GetSprite("game_diamond1");
        if (!sprite) sprite = At<Image>("ResultsArea/CollectedDiamondDisplay/DiamondIcon")->sprite();
        icon->setSprite(sprite);
        icon->setPreserveAspect(true);
    }

    // The action must be stored before FinishSetup, whose SetBusy call works on it.
    action = Bind("ActionArea/AdRewardButton", std::move(ad));
    action->SetAdsTag(tag);
    FinishSetup(std::move(normal), delay);
}

void SettlementView::LayoutCollectedRow(const std::string& displayPath, const std::string& iconName) {
    Text* label = At<Text>(displayPath + "/CollectedLabelText");
    Text* amount = At<Text>(displayPath + "/AmountText");
    auto* icon = At<RectTransform>(displayPath + "/" + iconName);
    const auto* row = dynamic_cast<const RectTransform*>(label->transform().parent());
    // The rectangle may have no width yet when the row has not been laid out, so a width of 1 or
    // less falls back to the authored size.
    const float rowWidth = !row ? 0.0f : row->rect().width > 1.0f ? row->rect().width : row->sizeDelta().x;

    PrepareMeasuredText(*label);
    PrepareMeasuredText(*amount);
    float wL = label->preferredWidth() + sRowPadding;
    float wA = amount->preferredWidth() + sRowPadding;
    const float wI = icon->sizeDelta().x;
    float total = wL + sRowGap + wA + sRowGap + wI;
    if (total > rowWidth) {
        // Only the texts shrink; icon and gaps keep their size. With a row of 600, an icon of 80
        // and texts of 400 and 300, the total is 804 and the factor 496 / 700, about 0.71, so a
        // font of 80 becomes 57. The lower bound of 1 keeps the factor positive in a very narrow
        // row.
        const float factor = std::max(rowWidth - wI - 2 * sRowGap, 1.0f) / (wL + wA);
        label->setFontSize(std::max(sMinLabelFont, Maths::RoundToInt(factor * float(label->fontSize()))));
        amount->setFontSize(std::max(sMinAmountFont, Maths::RoundToInt(factor * float(amount->fontSize()))));
        // Rounding and the minimum sizes make the real widths differ from the scaled ones, so both
        // texts are measured again.
        wL = label->preferredWidth() + sRowPadding;
        wA = amount->preferredWidth() + sRowPadding;
        total = wL + sRowGap + wA + sRowGap + wI;
    }
    // Starting at minus half the total centres the group: a total of 400 runs from -200 to 200.
    float x = -total / 2;
    PlaceCollected(label->rectTransform(), x, wL, sRowGap);
    PlaceCollected(amount->rectTransform(), x, wA, sRowGap);
    PlaceCollected(*icon, x, wI, 0.0f);
}

void SettlementView::ShowRaceRewards(int32_t rank, int32_t defeated) {
    // The rank text decides for both rows: without it nothing is written, but with it the other
    // three nodes are required and SetText throws if one is absent.
    if (kind != Kind::Coin || !Resolve("ResultsArea/RankRewardRow/RankText")) return;
    SetText("ResultsArea/RankRewardRow/RankText", GameManager::GetRank(rank));
    SetText("ResultsArea/RankRewardRow/RewardAmountText", GameManager::KM(GameManager::GetRankRewards(rank)));
    SetText("ResultsArea/MotorcycleRewardRow/CountText", "X" + std::to_string(defeated));
    SetText("ResultsArea/MotorcycleRewardRow/RewardAmountText",
            GameManager::KM(GameManager::GetDefeatPlayerRewards(defeated)));
}

void SettlementView::InitializeDefeat(bool beSlain, bool first, int32_t coins, eAdsTag tag,
                                      std::function<void()> revive, std::function<void()> decline) {
    (void)coins;  // only the older revive layout showed the run's coins
    Prepare();
    SetText("ResultsArea/DefeatTitleText", GameManager::GetText(beSlain ? "@25002" : "@12001"));
    SetText("ResultsArea/EncouragementText", GameManager::GetText(beSlain ? "@25003" : "@12002"));
    SetText("ResultsArea/ReviveDescriptionText", GameManager::GetText(beSlain ? "@25003" : "@12007"));

    // The help label is optional. It replaces the amount label only when beSlain is set and the
    // node carries a Text; in other cases it is hidden, so the two never show together.
    Transform* helpNode = Resolve("ActionArea/AdReviveButton/AmountText_help");
    Text* help = helpNode ? helpNode->object().GetComponent<Text>() : nullptr;
    Text* amount = At<Text>("ActionArea/AdReviveButton/AmountText");
    if (beSlain && help) {
        amount->object().SetActive(false);
        help->object().SetActive(true);
        help->setText(GameManager::GetText("@25004"));
    } else {
        if (helpNode) helpNode->object().SetActive(false);
        amount->object().SetActive(true);
        amount->setText(GameManager::GetText(beSlain ? "@25004" : "@12004"));
        RectTransform& rect = amount->rectTransform();
        // Without the ad icon the label is centred and 370 wide. With it the label moves 35 to the
        // right and narrows to 280 to make room.
        rect.setAnchoredPosition(first ? Vec2(0, 0) : Vec2(35, 0));
        rect.setSizeDelta(first ? Vec2(370, 110) : Vec2(280, 110));
    }

    At<RectTransform>("ActionArea/AdReviveButton/CoinIcon")->object().SetActive(false);
    At<RectTransform>("ActionArea/AdReviveButton/MultiplierBadge")->object().SetActive(false);
    At<RectTransform>("ActionArea/AdReviveButton/AdIcon")->object().SetActive(!first);

    Image* ring = At<Image>("ResultsArea/ReviveRingImage");
    ring->setType(ImageType::Filled);
    ring->setFillMethod(FillMethod::Radial360);
    ring->setFillOrigin(2);
    // The ring starts full; from then on SetCountdown sets its fill.
    ring->setFillAmount(1.0f);

    action = Bind("ActionArea/AdReviveButton", std::move(revive));
    // An infinite delay lets a free revive share the timing code, as no clock value reaches it. A
    // paid one offers the decline after two seconds.
    float delay = std::numeric_limits<float>::infinity();
    if (!first) {
        action->SetAdsTag(tag);
        delay = 2.0f;
    }
    FinishSetup(std::move(decline), delay);
}

void SettlementView::FinishSetup(std::function<void()> decline, float delay) {
    SetText("ActionArea/NoThanksText", GameManager::GetText("@12005"));
    skip = Bind("ActionArea/NoThanksText", std::move(decline));
    skipAt = Time::unscaledTime() + delay;  // +inf stays +inf: never shown
    // This has to precede SetBusy, which otherwise returns before it touches the buttons. The
    // SetBusy call also hides a decline that is not due yet.
    initialized = true;
    Refresh();
    SetBusy(false);
    Fit();
}

void SettlementView::SetCountdown(float value) {
    // Unlike SetText, a ring that cannot be found is passed over without an exception.
    if (Transform* node = Resolve("ResultsArea/ReviveRingImage"))
        if (Image* ring = node->object().GetComponent<Image>())
            ring->setFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void SettlementView::SetBusy(bool value) {
    busy = value;
    if (!initialized) return;
    // The action is blocked through its CanvasGroup; a button without one is left as it is.
    if (CustomButton* button = action.Get())
        if (CanvasGroup* group = button->object().GetComponent<CanvasGroup>())
            group->setBlocksRaycasts(!busy);
    if (CustomButton* button = skip.Get()) {
        // The decline shows by time alone and works only when also not busy. With set-up at 10 and
        // a delay of 2 it appears from 12, greyed out of use while an ad plays.
        const bool due = Time::unscaledTime() >= skipAt;
        if (button->object().activeSelf() != due) button->object().SetActive(due);
        button->setEnabled(!busy && due);
    }
}

void SettlementView::Refresh() {
    // These paths are written every frame through At, so each kind's layout must carry them.
    SetText("CurrencyBar/CoinDisplay/AmountText", GameManager::KM(GameManager::coin()));
    SetText("CurrencyBar/DiamondDisplay/AmountText", GameManager::KM(GameManager::gem()));
    SetText("CurrencyBar/FlagDisplay/AmountText", GameManager::KM(GameManager::flag()));
    At<RectTransform>("CurrencyBar/FlagDisplay")->object().SetActive(GameManager::hasNationalDayActivity());
}

void SettlementView::LateUpdate(float) {
    if (!initialized) return;
    Refresh();
    // Passing the flag back unchanged looks idle, but it is what reveals the decline once its time
    // has come.
    SetBusy(busy);
    Fit();
}

void SettlementView::ReserveNativeAdSpace(float pixels) {
    // Written this way round, a NaN becomes 0 just as a negative value does.
    nativeAdReservedPixels = pixels > 0.0f ? pixels : 0.0f;
    if (initialized) Fit();
}

void SettlementView::Fit() {
    RectTransform* popup = design.Get();
    auto* area = dynamic_cast<RectTransform*>(transform().parent());
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    if (!popup || !area || !canvas) return;
    Vec2 lower;
    Vec2 upper;
    // Without usable corners the last position and scale stay; LateUpdate tries again next frame.
    if (!SafeAreaLayoutUtility::SafeCornersWithArea(*area, canvas, lower, upper)) return;
    const float w = upper.x - lower.x;
    const float h = upper.y - lower.y;
    // Screen pixels become interface units here: 300 at a scale factor of 1.5 reserve 200. The cap
    // stops a tall ad from taking more than 35 percent of the height, and the 0.01 avoids dividing
    // by zero.
    const float reserve = std::clamp(nativeAdReservedPixels / std::max(canvas->scaleFactor(), 0.01f), 0.0f,
                                     sMaxNativeShare * h);
    // Lifting the centre by half the reserve puts the popup in the middle of what remains above
    // the ad.
    popup->setAnchoredPosition((lower + upper) * 0.5f - area->rect().Center() + Vec2(0, reserve / 2));
    // The smaller ratio keeps the whole design visible without distortion. A width of 1080 and a
    // height of 2000 with 200 reserved give min(1, 1800 / 1920) = 0.9375.
    const float scale = std::min(w / sDesignWidth, (h - reserve) / sDesignHeight);
    popup->setLocalScale(Vec3(scale, scale, scale));
}

Transform* SettlementView::CoinOrigin() const {
    return Resolve("ResultsArea/CollectedCoinDisplay/CoinIcon");
}

Transform* SettlementView::CollectedOrigin() const {
    // Every kind but Diamond takes the coin path, so a Defeat layout without that row yields null.
    return kind == Kind::Diamond ? Resolve("ResultsArea/CollectedDiamondDisplay/DiamondIcon") : CoinOrigin();
}

Transform* SettlementView::CurrencyOrigin() const {
    // Going through Resolve matters here, since the icon may be under the moved bar.
    return Resolve(kind == Kind::Diamond ? "CurrencyBar/DiamondDisplay/DiamondIcon"
                                         : "CurrencyBar/CoinDisplay/CoinIcon");
}
