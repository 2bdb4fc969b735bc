// The HUD's creation, its binding to the three layouts it accepts and the pre-race display.
#include "game/race/GameSceneLevelInfo.h"

#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/lobby/ChallengeLevelsInfo.h"
#include "game/race/GameSceneHudResources.h"

namespace {
constexpr const char* sHudName = "InGameHud";
constexpr const char* sMissingHud = "InGameHud prefab is missing.";
constexpr const char* sEnemyInfoPath = "UI/Prefabs_1/Game/LegacyEnemyInfo";
constexpr const char* sEnemyInfoName = "LegacyEnemyInfo";
constexpr float sDotSpacing = 20.0f;
constexpr float sStripPadding = 240.0f;
constexpr float sSpecialDotGrowth = 12.0f;
constexpr Color sPlayedDot{0.4745098f, 1.0f, 0.2549020f, 1.0f};
constexpr Color sCurrentDot{1.0f, 0.7843137f, 0.0f, 1.0f};
constexpr Vec2 sAuthoredSize{1090.0f, 1920.0f};  // the size the HUD's layouts are drawn for

const char* Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

// The layout has to be bound before SetType runs: SetType tests modernHud, which the binding sets,
// and turns on nodes that OnCreate turns off.
GameSceneLevelInfo* GameSceneLevelInfo::Create(Transform* parent, LevelType type,
                                               GameScene::SceneMode sceneMode) {
    const std::shared_ptr<ObjectTemplate> hud = GameSceneHudResources::ResolveHud();
    if (!hud) throw InvalidOperation(sMissingHud);
    SceneObject* instance = Templates::Instantiate(*hud, parent);
    if (!instance) throw InvalidOperation(sMissingHud);
    instance->setName(sHudName);
    GameSceneLevelInfo* info = instance->AddComponent<GameSceneLevelInfo>();
    info->SetType(type, sceneMode);
    return info;
}

SceneObject* GameSceneLevelInfo::Node(const std::string& name) {
    return mNodes.Find(object(), name);
}

namespace {
// Takes null because the layouts do not all carry the same nodes, so a lookup result can be passed
// in unchecked.
void SetActive(SceneObject* node, bool active) {
    if (node) node->SetActive(active);
}
}  // namespace

// Chooses the layout by what the instance contains. A "PauseButton" node means the packed HUD;
// otherwise the modern containers are swapped in if the resources hold them, and failing that the
// instance's own nodes stay in use. Binding comes first because everything after it looks nodes up
// by name and must reach the swapped-in ones.
void GameSceneLevelInfo::OnCreate() {
    mResources = GameSceneHudResources::Load();
    usesPackedHud = Node("PauseButton") != nullptr;
    if (usesPackedHud)
        BindPackedHud();
    else
        BindModernHud();

    GameManager::ApplyTextKeys(object(), true);
    mMainCamera = Camera::Main(world());
    // ReplaceNode leaves its new nodes active, so this has to follow the binding. SetType then
    // turns on the one its mode needs.
    for (const char* name : {"launchNode", "challengeNode", "inGameNode", "bossNode", "newyearBeastNode"})
        SetActive(Node(name), false);
    // Both references are filled by BindPackedHud alone; in the other layouts they are null and
    // these calls do nothing.
    SetActive(combatButtons.Get(), false);
    SetActive(attackHint.Get(), false);
    for (const char* name : {"UrgentTask", "UrgentTaskCard", "UrgentTaskCard_1"})
        SetActive(Node(name), false);

    EnsureAIInfoBox();
    // EnsureAIInfoBox clears the alpha just for a group it adds itself; this also hides a box
    // whose group came with the layout.
    if (auto* group = NodeComponent<CanvasGroup>("aiInfoBox")) group->setAlpha(0.0f);
    for (const char* name : {"description", "levelIndex"})
        if (auto* text = NodeComponent<Text>(name)) text->setText("");
    if (auto* fill = NodeComponent<Image>("gameProgress")) fill->setFillAmount(0.0f);
}

// Needs the "PauseButton" node to exist, which OnCreate has checked through usesPackedHud. It sets
// modernHud as well, so SetType leaves this layout's progress bar sprites alone.
void GameSceneLevelInfo::BindPackedHud() {
    modernHud = true;
    if (mResources) boxPrefab = mResources->gameBox;
    if (!object().GetComponent<CanvasGroup>()) object().AddComponent<CanvasGroup>();

    // Only the pause button may take a touch: anything else here would eat the steering.
    for (Graphic* graphic : object().GetComponentsInChildren<Graphic>(true))
        graphic->setRaycastTarget(false);
    SceneObject* pause = Node("PauseButton");
    // Must follow the loop, which has just switched this graphic off along with the rest.
    if (auto* graphic = pause->GetComponent<Graphic>()) graphic->setRaycastTarget(true);
    pauseButton = pause->GetComponent<CustomButton>();
    if (!pauseButton) pauseButton = pause->AddComponent<CustomButton>();

    combatButtons = Node("CombatButtons");
    aimButton = Node("AimButton");
    gunBar = Node("GunBar");

    if (SceneObject* aim = aimButton.Get()) {
        aimButtonRect = dynamic_cast<RectTransform*>(&aim->transform());
        if (RectTransform* rect = aimButtonRect.Get()) {
            // Records the authored parent, sibling index and geometry while the button is still in
            // its original place, so that it can be put back there after being moved.
            aimHomeParent = rect->parent();
            aimHomeIndex = rect->GetSiblingIndex();
            aimHomeAnchored = rect->anchoredPosition();
            aimHomeSize = rect->sizeDelta();
            aimHomeScale = rect->localScale();
        }
        if (auto* graphic = aim->GetComponent<Graphic>()) graphic->setRaycastTarget(false);
        CanvasGroup* group = aim->GetComponent<CanvasGroup>();
        if (!group) group = aim->AddComponent<CanvasGroup>();
        // Cut off from the groups above it, the root's included, the aim keeps its own alpha of 1
        // when they fade. It also takes no touches, so it cannot block the steering.
        group->setIgnoreParentGroups(true);
        group->setBlocksRaycasts(false);
        group->setInteractable(false);
        group->setAlpha(1.0f);
        aim->SetActive(false);
    }
    SceneObject* combat = combatButtons.Get();
    Log::Info("[TreasureAim] BindPackedHud aimButton={} rect={} combatButtons={} usesPackedHud={}",
              aimButton ? aimButton->name() : std::string("null"), aimButtonRect ? "ok" : "null",
              combat ? combat->name() + " active=" + Flag(combat->activeSelf()) : std::string("null"),
              Flag(usesPackedHud));

    if (SceneObject* bar = gunBar.Get()) {
        gunBarImage = bar->GetComponent<Image>();
        if (Image* image = gunBarImage.Get()) {
            // A fill amount has an effect only on a filled image, so the type is forced here
            // whatever the prefab says. The ring starts full at 1.
            image->setType(ImageType::Filled);
            image->setFillMethod(FillMethod::Radial360);
            image->setFillOrigin(2);  // top
            image->setFillClockwise(false);
            image->setFillAmount(1.0f);
        }
        bar->SetActive(false);
    }

    attackHint = Node("AttackHint");
    if (SceneObject* hint = attackHint.Get()) {
        attackHintBg = QZUtils::FindComponent<Image>(hint, "AttackHintBg");
        if (Image* bg = attackHintBg.Get()) bg->setType(ImageType::Sliced);
        attackHintText = QZUtils::FindComponent<Text>(hint, "AttackHintText");
        // Read at bind time, while the text still has its authored size.
        if (Text* text = attackHintText.Get()) attackHintFontSize = text->fontSize();
        attackHintGroup = hint->GetComponent<CanvasGroup>();
        if (!attackHintGroup) attackHintGroup = hint->AddComponent<CanvasGroup>();
        // OnCreate also deactivates the hint's node, so showing the hint takes both an active node
        // and a raised alpha.
        attackHintGroup->setAlpha(0.0f);
    }
    if (auto* hp = NodeComponent<Image>("HpFill")) {
        // Filling upwards from the bottom, an amount of 0.3 shows the lowest 30% of the image. The
        // amount itself is left as authored.
        hp->setType(ImageType::Filled);
        hp->setFillMethod(FillMethod::Vertical);
        hp->setFillOrigin(0);  // bottom
    }
    CachePackedHudLayout(pause);
}

// Replaces both containers or neither: if one template is missing, modernHud stays false and the
// instance's own nodes remain in use.
void GameSceneLevelInfo::BindModernHud() {
    if (!mResources || !mResources->inGameNode || !mResources->bossNode) return;
    modernHud = true;
    boxPrefab = mResources->gameBox;
    ReplaceNode("inGameNode", *mResources->inGameNode);
    ReplaceNode("bossNode", *mResources->bossNode);
}

// Puts a new instance where the named node was, with the same parent, sibling slot and name. The
// old node is not destroyed, only renamed and deactivated, so anything still referring to it stays
// valid.
SceneObject* GameSceneLevelInfo::ReplaceNode(const char* name, const ObjectTemplate& replacement) {
    SceneObject* old = Node(name);
    Transform* parent = &transform();
    // Stays -1 when there is no old node; the new one then goes under the HUD root in the place
    // Instantiate gave it.
    int index = -1;
    if (old) {
        parent = old->transform().parent();
        index = old->transform().GetSiblingIndex();
        // Node also searches inactive nodes, so without the new name a search could still find the
        // old one.
        old->setName(std::string(name) + "_old");
        old->SetActive(false);
    }
    SceneObject* fresh = Templates::Instantiate(replacement, parent);
    if (!fresh) return nullptr;
    // Keeps the order among siblings, and with it what is drawn over what.
    if (index >= 0) fresh->transform().SetSiblingIndex(index);
    fresh->setName(name);
    // The lookup above may have cached the old node, which is still alive and so would go on being
    // returned under this name.
    mNodes.Remember(name, fresh);

    // On the canvas: centred on the screen at the size the layouts are drawn for, scaled to the
    // canvas height.
    auto* rect = dynamic_cast<RectTransform*>(&fresh->transform());
    Canvas* canvas = fresh->GetComponentInParent<Canvas>(true);
    if (rect && canvas) {
        rect->setPivot(Vec2(0.5f, 0.5f));
        // With both anchors at one point the size delta is the full size, so the node measures
        // 1090 by 1920 whatever its parent's size.
        rect->setAnchorMin(Vec2(0.5f, 0.5f));
        rect->setAnchorMax(Vec2(0.5f, 0.5f));
        rect->setSizeDelta(sAuthoredSize);
        rect->setLocalRotation(Quat::Identity());
        rect->setLocalScale(Vec3::One());
        const Screen& screen = world().Service<Screen>();
        // The parent need not be centred on the screen, so the screen's centre is converted into
        // the parent's space. If the conversion fails, the position is left as it was.
        const Vec2 centre(float(screen.width()) / 2.0f, float(screen.height()) / 2.0f);
        Vec2 local;
        if (auto* parentRect = dynamic_cast<RectTransform*>(rect->parent());
            parentRect && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                              *parentRect, centre, canvas->eventCamera(), local))
            rect->setAnchoredPosition(local);
        if (auto* canvasRect = dynamic_cast<RectTransform*>(&canvas->transform())) {
            const float height = canvasRect->rect().height;
            // A canvas 2400 units high gives 2400 / 1920 = 1.25, which makes the node 1362.5 units
            // wide; the canvas width plays no part. A height of zero keeps the scale at one
            // instead of collapsing the node.
            if (height > 0.0f) rect->setLocalScale(Vec3::One() * (height / sAuthoredSize.y));
        }
    }
    fresh->SetActive(true);
    return fresh;
}

// Uses the layout's own "aiInfoBox" if it has one, else adds the prefab that contains it. Each
// failure is logged and leaves the HUD without the box, which is why OnCreate null-checks its
// group afterwards.
void GameSceneLevelInfo::EnsureAIInfoBox() {
    if (!Node("aiInfoBox")) {
        const std::shared_ptr<ObjectTemplate> prefab = QZUtils::LoadTemplate(sEnemyInfoPath);
        if (!prefab) {
            Log::Error("[EnemyInfo] Enemy info prefab is missing.");
            return;
        }
        // Under the race container the box appears and disappears with it; the HUD root is the
        // fallback. The container must already be the final one, so this runs after the binding.
        SceneObject* container = Node("inGameNode");
        SceneObject* instance =
            Templates::Instantiate(*prefab, container ? &container->transform() : &transform());
        if (!instance) {
            Log::Error("[EnemyInfo] Enemy info prefab is missing.");
            return;
        }
        instance->setName(sEnemyInfoName);
        if (auto* rect = dynamic_cast<RectTransform*>(&instance->transform())) rect->Stretch();
        // The loop in BindPackedHud ran before this instance existed, so its graphics need the
        // same treatment.
        for (Graphic* graphic : instance->GetComponentsInChildren<Graphic>(true))
            graphic->setRaycastTarget(false);
        // Looks again to prove that the prefab really brought the node. If not, the useless
        // instance is removed at once, and past this block the box is known to exist.
        if (!Node("aiInfoBox")) {
            Log::Error("[EnemyInfo] Prefab is missing aiInfoBox.");
            world().DestroyImmediate(instance);
            return;
        }
    }
    SceneObject* box = Node("aiInfoBox");
    CanvasGroup* group = box->GetComponent<CanvasGroup>();
    if (!group) {
        group = box->AddComponent<CanvasGroup>();
        group->setAlpha(0.0f);
    }
    group->setInteractable(false);
    group->setBlocksRaycasts(false);
    PlacePackedAiInfo(packedHudCompact);
    if (Image* hp = NodeComponent<Image>("aiHp")) {
        hp->setType(ImageType::Filled);
        hp->setFillMethod(FillMethod::Horizontal);
        hp->setFillOrigin(0);  // left
    }
}

// Challenge mode fills its header and returns, normal mode fills the level text and the theme
// strip, and any other mode just records the two values.
void GameSceneLevelInfo::SetType(LevelType type, GameScene::SceneMode sceneMode) {
    mLevelType = type;
    mSceneMode = sceneMode;
    // The play count starts at zero and the label at one, so a count of 0 shows level 1.
    const int32_t levelNumber = ThemeManager::Instance().playTimes() + 1;
    auto setText = [&](const char* node, const std::string& value) {
        if (Text* text = NodeComponent<Text>(node)) text->setText(value);
    };
    if (sceneMode == GameScene::SceneMode::challenge) {
        SetActive(Node("challengeNode"), true);
        ChallengeManager& challenge = ChallengeManager::instance();
        setText("challengeTimes", GameManager::GetText("@26023", {challenge.remainingTimes()}));
        setText("levelIndex", std::to_string(challenge.levelIndex() + 1));
        if (SceneObject* strip = Node("challengeLevelsNode"))
            ChallengeLevelsInfo::Create(&strip->transform());
        return;
    }
    if (sceneMode != GameScene::SceneMode::normal) return;
    if (type == LevelType::bonus) {
        setText("levelIndex", std::to_string(levelNumber));
        // The modern and packed layouts keep their own bar art. Here the sprites are swapped, and
        // the native size is applied because the new ones may differ in size from the old.
        if (!modernHud) {
            if (Image* bg = NodeComponent<Image>("gameProgressBg")) {
                bg->setSprite(UiAtlas::GetSprite("game_bar_base2"));
                bg->SetNativeSize();
            }
            if (Image* fill = NodeComponent<Image>("gameProgress")) {
                fill->setSprite(UiAtlas::GetSprite("game_bar_top1"));
                fill->SetNativeSize();
            }
        }
        setText("description", GameManager::GetText("@19001"));
    } else if (type == LevelType::normal) {
        setText("levelIndex", std::to_string(levelNumber));
    }
    FillThemeStrip();
}

// Call it once per HUD: the dots are added to whatever "levelNodes" already holds.
void GameSceneLevelInfo::FillThemeStrip() {
    SceneObject* launch = Node("launchNode");
    if (!launch) return;
    launch->SetActive(true);
    ThemeManager& themes = ThemeManager::Instance();
    if (Text* level = NodeComponent<Text>("level"))
        level->setText(GameManager::GetText("@2022", {themes.playTimes() + 1}));

    const std::shared_ptr<Theme>& theme = themes.currentTheme();
    // Each step passes null along. Without a current theme there are no dots and both icons stay
    // as authored; without a next theme only the second icon does.
    const auto row = theme ? theme->themeTemplate() : nullptr;
    const std::shared_ptr<Theme> next = theme ? theme->next() : nullptr;
    const auto nextRow = next ? next->themeTemplate() : nullptr;
    if (Image* icon = NodeComponent<Image>("currentThemeIcon"); icon && row)
        icon->setSprite(UiAtlas::GetSprite(row->icon));
    if (Image* icon = NodeComponent<Image>("nextThemeIcon"); icon && nextRow)
        icon->setSprite(UiAtlas::GetSprite(nextRow->icon));

    const int n = row ? int(row->levelList.size()) : 0;
    const int c = themes.currentLevelIndexInTheme();
    if (SceneObject* bgNode = Node("levelInfoBg"))
        if (auto* bg = dynamic_cast<RectTransform*>(&bgNode->transform()))
            bg->setSizeDelta(Vec2(sDotSpacing * float(n) + sStripPadding, bg->sizeDelta().y));

    SceneObject* dotTemplate = Node("levelNode");
    SceneObject* dots = Node("levelNodes");
    if (!dotTemplate || !dots) return;
    // Copies take over the active state, so the template is switched on for the loop and off again
    // afterwards, or it would show as an extra dot.
    dotTemplate->SetActive(true);
    for (int i = 0; i < n; ++i) {
        SceneObject* dot = Templates::Instantiate(*dotTemplate, &dots->transform());
        // Centres the row on the parent's origin: five dots land at -40, -20, 0, 20 and 40, four
        // at -30, -10, 10 and 30.
        dot->transform().setLocalPosition(
            Vec3((sDotSpacing - sDotSpacing * float(n)) / 2.0f + sDotSpacing * float(i), 0, 0));
        // With c = 2, dots 0 and 1 get the played colour, dot 2 the current one and the rest
        // white.
        if (Image* image = dot->GetComponent<Image>())
            image->setColor(i < c ? sPlayedDot : i == c ? sCurrentDot : Color(1, 1, 1, 1));
        SceneObject* tag = QZUtils::FindObjectByName(dot, "tag");
        // An empty entry in the level list counts as a normal level.
        const LevelType dotType =
            row->levelList[size_t(i)] ? row->levelList[size_t(i)]->type : LevelType::normal;
        if (dotType == LevelType::normal) {
            if (tag) world().DestroyImmediate(tag);
            continue;
        }
        // Only the height grows, so the spacing between dots is unaffected.
        if (auto* rect = dynamic_cast<RectTransform*>(&dot->transform()))
            rect->setSizeDelta(rect->sizeDelta() + Vec2(0.0f, sSpecialDotGrowth));
        if (!tag) continue;
        if (Image* badge = tag->GetComponent<Image>()) {
            // Every type other than normal and bonus gets the boss badge.
            badge->setSprite(
                UiAtlas::GetSprite(dotType == LevelType::bonus ? "home_leveldiamond" : "home_levelboss"));
            badge->SetNativeSize();
        }
        // A loop count of -1 repeats the wobble without end. A normal current level has lost its
        // tag above and shows only its colour.
        if (i == c) Tweens::PunchRotation(tag->transform(), Vec3(0, 0, 16), 1.0f, 10, 1.0f).SetLoops(-1);
    }
    dotTemplate->SetActive(false);
}
