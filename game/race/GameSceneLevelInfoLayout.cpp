// The packed HUD's top row fitted to the screen's safe area: measured once as authored, refitted
// whenever the HUD's size or the safe area changes.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElementGem.h"

namespace {
constexpr const char* sEnemyInfoPath = "UI/Prefabs_1/Game/LegacyEnemyInfo";
// The HUD is drawn for 1090 x 1920; anything smaller in either direction packs the row tighter.
constexpr float sCompactWidthLimit = 1089.0f;
// Both limits are tested with <, so an area of 1089 x 1919 still gets the authored layout, while
// 1088 x 1919 is packed.
constexpr float sCompactHeightLimit = 1919.0f;
constexpr float sLandscapeSideInset = 32.0f;
constexpr float sCompactTopMargin = 96.0f;
constexpr float sHpRightMargin = 20.0f;
constexpr float sBarSideGap = 16.0f;
constexpr float sRankGapBelowBar = 20.0f;
constexpr float sChestRise = 40.0f;
constexpr float sBannerGap = 16.0f;
// Half of the 1920 design height, used when no CanvasScaler is found above the HUD.
constexpr float sHalfHeightWithoutScaler = 960.0f;
constexpr float sLongestPlausibleLevel = 1e6f;  // a race length past this means no finish
constexpr float sBannerRestoreTolerance = 0.01f;
// The interface's shake on a changed value, as the health bar and the rank text give it.
constexpr Vec3 sHpPunch{0.0f, 12.0f, 0.0f};
constexpr Vec3 sRankPunch{12.0f, 0.0f, 0.0f};
constexpr float sPunchSeconds = 1.0f;

RectTransform* RectOf(SceneObject* node) {
    return node ? dynamic_cast<RectTransform*>(&node->transform()) : nullptr;
}

float BottomWorldY(const RectTransform& rect) {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 1 are the two ends of one side edge, so the smaller y is the bottom even if
    // the rectangle is flipped vertically. A rotated rectangle is not allowed for.
    return std::min(corners[0].y, corners[1].y);
}

float TopWorldY(const RectTransform& rect) {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    return std::max(corners[0].y, corners[1].y);
}

/// The first node of that name in a template's data, direct children first, read without
/// instantiating anything.
const nlohmann::json* FindTemplateNode(const nlohmann::json& node, std::string_view name) {
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const nlohmann::json& child : *children)
        if (child.is_object() && child.value("name", std::string()) == name) return &child;
    // Goes deeper only after no direct child matched, one branch at a time. The starting node's
    // own name is not tested, and the result points into the template's data, so it must not
    // outlive it.
    for (const nlohmann::json& child : *children)
        if (child.is_object())
            if (const nlohmann::json* found = FindTemplateNode(child, name)) return found;
    return nullptr;
}

// Accepts an array of exactly two numbers. A malformed entry gives the fallback, just as a missing
// one does.
Vec2 Pair(const nlohmann::json& rect, const char* key, Vec2 fallback) {
    const auto it = rect.find(key);
    if (it == rect.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
}

/// A template node's authored rectangle: anchored position, size and pivot.
struct AuthoredRect {
    Vec2 position;
    Vec2 size;
    Vec2 pivot;
};

// Without a rect object there is no result; missing keys inside one default to position (0, 0),
// size 100 x 100 and a centred pivot.
std::optional<AuthoredRect> ReadAuthoredRect(const nlohmann::json& node) {
    const auto rect = node.find("rect");
    if (rect == node.end() || !rect->is_object()) return std::nullopt;
    AuthoredRect out{Pair(*rect, "position", Vec2(0, 0)), Pair(*rect, "size", Vec2(100, 100)),
                     Pair(*rect, "pivot", Vec2(0.5f, 0.5f))};
    // Offsets, when given, win over size and position.
    if (rect->contains("offsetMin") || rect->contains("offsetMax")) {
        // A missing offset is derived from the size and position. With the defaults, low is (-50,
        // -50); an offsetMin of (-30, -50) alone gives high (70, 50), so the rectangle keeps its
        // size and its position becomes (20, 0). An offsetMax alone stretches it instead.
        const Vec2 low =
            Pair(*rect, "offsetMin", out.position - Vec2(out.size.x * out.pivot.x, out.size.y * out.pivot.y));
        const Vec2 high = Pair(*rect, "offsetMax", low + out.size);
        out.size = high - low;
        out.position = low + Vec2(out.size.x * out.pivot.x, out.size.y * out.pivot.y);
    }
    return out;
}
}  // namespace

// Null when the node is missing and also when its transform is not a RectTransform.
RectTransform* GameSceneLevelInfo::NodeRect(const std::string& name) {
    return RectOf(Node(name));
}

// Must run while the nodes are still as authored, before the first RefreshPackedHudLayout: that
// method moves them, and measuring afterwards would take fitted values for authored ones. The
// pause button's parent becomes the root that the row is fitted to.
void GameSceneLevelInfo::CachePackedHudLayout(SceneObject* pause) {
    packedPause = RectOf(pause);
    if (RectTransform* rect = packedPause.Get()) packedHudRoot = dynamic_cast<RectTransform*>(rect->parent());
    packedHp = NodeRect("PlayerHp");
    packedBarBg = NodeRect("gameProgressBg");
    packedBarFill = NodeRect("gameProgress");
    packedLevelIndex = NodeRect("levelIndex");
    if (RectTransform* rank = NodeRect("description")) {
        packedRank = rank;
        packedRankAuthoredPosition = rank->anchoredPosition();
        packedRankAuthoredSize = rank->sizeDelta();
        // Reads packedRank and its authored position and size, so these are stored first.
        CacheAiInfoAuthoredLayout();
    }
    if (Image* bg = attackHintBg.Get())
        if (auto* rect = dynamic_cast<RectTransform*>(&bg->transform()))
            packedAttackHintAuthoredY = rect->anchoredPosition().y;
    // The banner under UrgentTask is preferred; the lookup by name over the HUD is the second
    // choice.
    if (SceneObject* urgent = Node("UrgentTask"))
        packedUrgentBanner = RectOf(QZUtils::FindObjectByName(urgent, "UrgentTaskBg"));
    if (!packedUrgentBanner) packedUrgentBanner = NodeRect("UrgentTaskBg");
    if (RectTransform* banner = packedUrgentBanner.Get())
        packedUrgentBannerAuthoredY = banner->anchoredPosition().y;

    RectTransform* root = packedHudRoot.Get();
    RectTransform* hp = packedHp.Get();
    RectTransform* bar = packedBarBg.Get();
    RectTransform* fill = packedBarFill.Get();
    RectTransform* level = packedLevelIndex.Get();
    // The rank and the banners are optional, but the row cannot be measured without these five.
    // RefreshPackedHudLayout needs them too and returns when one is missing.
    if (!root || !hp || !bar || !fill || !level) return;

    float halfHeight = sHalfHeightWithoutScaler;
    if (auto* scaler = object().GetComponentInParent<CanvasScaler>(true))
        halfHeight = scaler->referenceResolution().y / 2.0f;
    // Turns positions into distances below the top edge. The pause button is already measured from
    // the top, so y = -120 becomes 120. The others are measured from the middle: with a half
    // height of 960, y = 800 becomes 160.
    packedPauseTop = -packedPause->anchoredPosition().y;
    packedHpTop = halfHeight - hp->anchoredPosition().y;
    packedBarTop = halfHeight - bar->anchoredPosition().y;
    packedFillTop = halfHeight - fill->anchoredPosition().y;
    packedLevelTop = halfHeight - level->anchoredPosition().y;
    packedBarWidth = bar->sizeDelta().x;
    packedBarCenterX = bar->anchoredPosition().x;
    const float barLeft = bar->anchoredPosition().x - bar->sizeDelta().x * bar->pivot().x;
    // Insets from the bar's edges let the number and the fill keep their margins when the bar
    // narrows. A 600-wide bar centred on 0 starts at -300; a 580-wide fill with the same centre
    // starts at -290, giving an inset of 10 on either side.
    packedLevelLeftInset = level->anchoredPosition().x - level->sizeDelta().x * level->pivot().x - barLeft;
    packedFillLeftInset = fill->anchoredPosition().x - fill->sizeDelta().x * fill->pivot().x - barLeft;
    packedFillRightInset = barLeft + bar->sizeDelta().x -
                           (fill->anchoredPosition().x + fill->sizeDelta().x * (1.0f - fill->pivot().x));
}

// Takes the enemy box's authored rectangle from the template's data, so the box itself does not
// have to exist yet.
void GameSceneLevelInfo::CacheAiInfoAuthoredLayout() {
    RectTransform* rank = packedRank.Get();
    const std::shared_ptr<ObjectTemplate> prefab = QZUtils::LoadTemplate(sEnemyInfoPath);
    if (!rank || !prefab) return;
    const nlohmann::json* node = FindTemplateNode(prefab->root(), "aiInfoBox");
    const std::optional<AuthoredRect> box = node ? ReadAuthoredRect(*node) : std::nullopt;
    if (!box) return;
    const Vec2 boxAt = box->position;
    const Vec2 boxSize = box->size;
    const Vec2 boxPivot = box->pivot;
    packedAiAuthoredPosition = boxAt;
    // From the rank text's bottom edge to the box's top edge. A rank at y 700, 60 high, ends at
    // 670; a box at 600, 100 high, begins at 650; with centred pivots the gap is 20.
    packedAiGapBelowRank = (packedRankAuthoredPosition.y - packedRankAuthoredSize.y * rank->pivot().y) -
                           (boxAt.y + boxSize.y * (1.0f - boxPivot.y));
    packedAiXOffset = boxAt.x - packedRankAuthoredPosition.x;
    // Set once both offsets are known. Without it PlacePackedAiInfo takes the box's current
    // position as its home.
    packedAiAuthored = true;
}

// Returns early unless the root's size or the safe area has changed since the last completed fit.
// The order matters: pause and health set the span left for the bar, the rank hangs from the bar,
// the enemy box and banners hang from the rank, and the chest icons need the finished fill.
void GameSceneLevelInfo::RefreshPackedHudLayout() {
    RectTransform* root = packedHudRoot.Get();
    RectTransform* pause = packedPause.Get();
    RectTransform* hp = packedHp.Get();
    RectTransform* bar = packedBarBg.Get();
    RectTransform* fill = packedBarFill.Get();
    RectTransform* level = packedLevelIndex.Get();
    if (!usesPackedHud || !root || !pause || !hp || !bar || !fill || !level) return;
    const Rect area = root->rect();
    // An area with no size gives nothing to fit to; the stored state stays as it was, so a later
    // call tries again.
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    const Screen& screen = world().Service<Screen>();
    const Rect safe = screen.safeArea();
    const Vec2 size(area.width, area.height);
    // Compared as a squared length: 1e-10 stands for a change of 0.00001 units, which ignores
    // rounding noise.
    const Vec2 change = size - packedHudLastSize;
    if (packedHudLayoutReady && change.x * change.x + change.y * change.y < 1e-10f &&
        safe == packedHudLastSafeArea)
        return;

    // The safe area in the root's space; a failed conversion waits for the next frame.
    Canvas* canvas = object().GetComponentInParent<Canvas>(true);
    const std::optional<CameraView> camera = canvas ? canvas->eventCamera() : std::nullopt;
    Vec2 low;
    Vec2 high;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, Vec2(safe.xMin(), safe.yMin()),
                                                                  camera, low) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, Vec2(safe.xMax(), safe.yMax()),
                                                                  camera, high))
        return;
    // The two corners are sorted, then held inside the root, so a safe area larger than the root
    // cannot push the row out of it.
    float left = std::clamp(std::min(low.x, high.x), area.xMin(), area.xMax());
    float right = std::clamp(std::max(low.x, high.x), area.xMin(), area.xMax());
    float bottom = std::clamp(std::min(low.y, high.y), area.yMin(), area.yMax());
    float top = std::clamp(std::max(low.y, high.y), area.yMin(), area.yMax());
    // If nothing is left after clamping, the whole root is used.
    if (right - left <= 0.0f || top - bottom <= 0.0f) {
        left = area.xMin();
        right = area.xMax();
        bottom = area.yMin();
        top = area.yMax();
    }

    // The health node and the rank text shake on every change; a running shake ends where it
    // started, which would undo this fit, so it finishes first.
    // The health node and the rank text shake on every change, and a shake ends where it started:
    // one running now would undo this fit. It finishes here and starts again from the new place.
    RectTransform* rank = packedRank.Get();
    // The true finishes the shake instead of freezing it partway, and the count tells whether to
    // start it again at the end.
    const bool hpShaking = Tweens::KillTarget(*hp, true) > 0;
    const bool rankShaking = rank && Tweens::KillTarget(*rank, true) > 0;

    const bool compact = right - left < sCompactWidthLimit || top - bottom < sCompactHeightLimit;
    // The side inset applies to a compact layout on a screen wider than tall. A 1920 x 1080 area
    // is compact by its height, so it gets 32 units on each side.
    const float s = compact && screen.width() > screen.height() ? sLandscapeSideInset : 0.0f;
    const Vec2 pauseSize = pause->sizeDelta();
    const Vec2 hpSize = hp->sizeDelta();
    const Vec2 barSize = bar->sizeDelta();
    // Compact mode takes the largest height times pivot of the three parts plus the margin:
    // heights of 100, 80 and 60 with centred pivots give 50 + 96 = 146.
    const float barTop = compact ? std::max({pauseSize.y * pause->pivot().y, hpSize.y * hp->pivot().y,
                                             barSize.y * bar->pivot().y}) +
                                       sCompactTopMargin
                                 : packedBarTop;
    // The change in the bar's distance from the top, added to the other parts so the row keeps its
    // vertical spacing. From an authored 160 to 146 it is -14, and everything rises by 14.
    const float shift = compact ? barTop - packedBarTop : 0.0f;
    // The safe area's top edge, measured from the root's top for nodes anchored there and from its
    // middle for the rest. In a root 1920 high with 80 units cut off, these are -80 and 880.
    const float fromTop = top - (area.yMin() + area.height);
    const float fromMiddle = top - (area.yMin() + area.height / 2.0f);
    const float middleX = area.xMin() + area.width / 2.0f;

    pause->setAnchoredPosition(
        Vec2(s + left - area.xMin() + pauseSize.x * pause->pivot().x, fromTop - (shift + packedPauseTop)));

    // Anchored to the top right corner so that its position counts from the edge it must keep
    // clear of. packedHpTop is already a distance from the top and fits this anchor.
    hp->setAnchorMin(Vec2(1.0f, 1.0f));
    hp->setAnchorMax(Vec2(1.0f, 1.0f));
    const float rightLimit = right - sHpRightMargin - s;
    hp->setAnchoredPosition(Vec2(rightLimit - (area.xMin() + area.width) - hpSize.x * (1.0f - hp->pivot().x),
                                 fromTop - (shift + packedHpTop)));

    // From a to b is the room between the pause button and the health node. With left -540, right
    // 540, no side inset, a pause button 100 wide and a health node 200 wide, it runs from -424 to
    // 304.
    const float a = s + left + pauseSize.x + sBarSideGap;
    const float b = rightLimit - hpSize.x - sBarSideGap;
    // The bar may shrink but does not grow past its authored width, and it becomes 0 wide when the
    // neighbours leave no room.
    const float width = std::min(packedBarWidth, std::max(0.0f, b - a));
    // The authored centre is kept if the bar fits there, otherwise it moves just far enough. In
    // the span from -424 to 304, a bar 640 wide cannot be centred right of -16, so a centre of 0
    // becomes -16.
    float centre = middleX + packedBarCenterX;
    if (centre < a + width / 2.0f)
        centre = a + width / 2.0f;
    else if (centre > b - width / 2.0f)
        centre = b - width / 2.0f;
    bar->setSizeDelta(Vec2(width, barSize.y));
    bar->setAnchoredPosition(Vec2(centre - middleX, fromMiddle - barTop));

    if (rank) {
        if (compact) {
            // Starts from the authored width on each fit, so the text widens again when the screen
            // does.
            const float rankWidth =
                std::min(packedRankAuthoredSize.x, std::max(0.0f, rightLimit - (s + left)));
            rank->setSizeDelta(Vec2(rankWidth, packedRankAuthoredSize.y));
            const Vec2 barAt = bar->anchoredPosition();
            // Puts the rank's top edge 20 units under the bar. A bar at y 734, 60 high, ends at
            // 704, so the rank's top is at 684 and a rank 60 high sits at 654, with centred
            // pivots.
            rank->setAnchoredPosition(Vec2(barAt.x, barAt.y - barSize.y * bar->pivot().y - sRankGapBelowBar -
                                                        packedRankAuthoredSize.y * (1.0f - rank->pivot().y)));
        } else {
            rank->setSizeDelta(packedRankAuthoredSize);
            rank->setAnchoredPosition(packedRankAuthoredPosition);
        }
    }
    // Both calls read the rank's new place and therefore come after it has been set.
    PlacePackedAiInfo(compact);
    SeparateHintFromRank(compact);

    const Vec2 levelSize = level->sizeDelta();
    level->setAnchoredPosition(
        Vec2(centre - width / 2.0f + packedLevelLeftInset + levelSize.x * level->pivot().x - middleX,
             fromMiddle - (shift + packedLevelTop)));

    // Whatever the bar loses in width the fill loses too: 600 less 10 on either side gives 580.
    // This sets the fill's full extent, not how much of it is drawn.
    const float fillWidth = std::max(0.0f, width - packedFillLeftInset - packedFillRightInset);
    fill->setSizeDelta(Vec2(fillWidth, fill->sizeDelta().y));
    fill->setAnchoredPosition(
        Vec2(centre - width / 2.0f + packedFillLeftInset + fillWidth * fill->pivot().x - middleX,
             fromMiddle - (shift + packedFillTop)));

    if (GameWorldMap* map = gameWorldMap.Get(); map && !chestIcons.empty()) {
        float length = map->length();
        // A length that is zero, negative or implausibly large gives way to the map's own length;
        // if that is not positive either, the icons stay where they are.
        if (length <= 0.0f || length > sLongestPlausibleLevel) length = map->mapLength();
        if (length > 0.0f) {
            const Vec2 at = fill->anchoredPosition();
            // Gems and icons are matched by index, and the surplus of the longer list is ignored.
            const size_t count = std::min(gems.size(), chestIcons.size());
            for (size_t i = 0; i < count; ++i) {
                RectTransform* icon = RectOf(chestIcons[i].Get());
                MapElementGem* gem = gems[i].Get();
                if (!icon || !gem) continue;
                const float z = gem->transform().localPosition().z;
                // Maps the gem's distance along the level onto the fill. At z 250 of 1000 on a
                // fill 580 wide, the icon sits 580 * (0.25 - 0.5) = -145 from the fill's position;
                // gems beyond either end are held at that end.
                icon->setAnchoredPosition(
                    Vec2(at.x + fillWidth * (std::clamp(z / length, 0.0f, 1.0f) - 0.5f), at.y + sChestRise));
            }
        }
    }

    // A shake that was cut short starts over at full length, now around the fitted position.
    if (hpShaking) Tweens::PunchPosition(*hp, sHpPunch, sPunchSeconds, 10, 1.0f).SetUnscaledTime();
    if (rankShaking) Tweens::PunchPosition(*rank, sRankPunch, sPunchSeconds, 10, 1.0f).SetUnscaledTime();

    // Stored after a completed fit, so the early returns above leave the old values and the fit is
    // tried again.
    packedHudLastSize = size;
    packedHudLastSafeArea = safe;
    packedHudLayoutReady = true;
    packedHudCompact = compact;
    FitAttackHintFont();
}

// Works out where the enemy box rests and stores it as the end point for ShowAttackAI's slide. In
// compact mode this follows the rank text by the authored offset and gap; otherwise it is the
// authored position.
void GameSceneLevelInfo::PlacePackedAiInfo(bool compact) {
    RectTransform* box = NodeRect("aiInfoBox");
    if (!box) return;
    Vec2 home = packedAiAuthored ? packedAiAuthoredPosition : box->anchoredPosition();
    if (RectTransform* rank = packedRank.Get(); compact && packedAiAuthored && rank) {
        // A height of 1 or less is taken as not laid out yet, and the size delta is used instead.
        const float boxHeight = box->rect().height > 1.0f ? box->rect().height : box->sizeDelta().y;
        home.x = rank->anchoredPosition().x + packedAiXOffset;
        // The authored gap applied in reverse: a rank at 654, 60 high, ends at 624; less the gap
        // of 20 the box's top is at 604, and a box 100 high sits at 554.
        home.y = rank->anchoredPosition().y - rank->sizeDelta().y * rank->pivot().y - packedAiGapBelowRank -
                 boxHeight * (1.0f - box->pivot().y);
    }
    aiInfoHomePosition = home;
    // A display since the last clear owns the box's place; the next one starts from the home.
    if (!aiInfoSequence) box->setAnchoredPosition(home);
}

// In compact mode the attack hint goes below the rank and the urgent banner below whichever of the
// two was placed last. Otherwise both return to their authored heights.
void GameSceneLevelInfo::SeparateHintFromRank(bool compact) {
    RectTransform* hint = attackHintBg ? dynamic_cast<RectTransform*>(&attackHintBg->transform()) : nullptr;
    RectTransform* urgent = packedUrgentBanner.Get();
    RectTransform* rank = packedRank.Get();
    if (compact && rank) {
        // World heights are used because the texts and banners need not share a parent.
        float bottom = BottomWorldY(*rank);
        if (hint) bottom = PlaceBelow(*hint, bottom);
        if (urgent) PlaceBelow(*urgent, bottom);
        return;
    }
    if (hint) RestoreBannerY(*hint, packedAttackHintAuthoredY);
    if (urgent) RestoreBannerY(*urgent, packedUrgentBannerAuthoredY);
}

// Moves the banner down if it reaches above the limit and leaves it alone if it is already lower.
// Returns its bottom edge in world units either way, for the next banner to stack against.
float GameSceneLevelInfo::PlaceBelow(RectTransform& banner, float aboveBottomWorldY) {
    // The gap is in canvas units and the edges are in world units, hence the scale. At a scale of
    // 0.5 the gap is 8, so under an edge at 300 the limit is 292.
    const float limit = aboveBottomWorldY - sBannerGap * std::abs(banner.lossyScale().y);
    const float top = TopWorldY(banner);
    if (top > limit) {
        Vec3 move(0.0f, limit - top, 0.0f);
        // Converted as a vector, so the parent's rotation and scale count but its position does
        // not. A move of -18 in the world becomes -36 under a parent scaled by 0.5.
        if (Transform* parent = banner.parent()) move = parent->InverseTransformVector(move);
        const Vec2 at = banner.anchoredPosition();
        banner.setAnchoredPosition(Vec2(at.x, at.y + move.y));
    }
    return BottomWorldY(banner);
}

// Resets the height alone and keeps x; a difference below the tolerance is not written.
void GameSceneLevelInfo::RestoreBannerY(RectTransform& banner, float authoredY) {
    const Vec2 at = banner.anchoredPosition();
    if (std::abs(at.y - authoredY) >= sBannerRestoreTolerance)
        banner.setAnchoredPosition(Vec2(at.x, authoredY));
}

// Shrinks the hint's font in proportion to the text's width. It works from the stored
// attackHintFontSize, not the current size, so repeated fits do not add up.
void GameSceneLevelInfo::FitAttackHintFont() {
    Text* text = attackHintText.Get();
    if (!text || attackHintFontSize <= 0) return;
    auto* rect = dynamic_cast<RectTransform*>(&text->transform());
    const float width = rect ? rect->rect().width : 0.0f;
    // A width this small means there is no usable rectangle yet, and scaling by it would shrink
    // the font to almost nothing.
    if (width <= 1.0f) return;
    // Capped at 1, so a wider text keeps its authored size. At half the authored width a font of
    // 40 becomes 20, and the result is at least 1.
    const float scale = std::min(1.0f, width / AttackHintAuthoredTextWidth);
    text->setFontSize(std::max(1, Maths::RoundToInt(float(attackHintFontSize) * scale)));
}
