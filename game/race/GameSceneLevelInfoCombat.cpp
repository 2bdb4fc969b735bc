// The HUD's combat widgets: the enemy info box after a hit on a rival, the gun's reload ring and
// the aim button over the treasure box.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/FlyNumber.h"
#include "game/data/GameManager.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Treasure.h"
#include "game/world/CurvedWorldVisual.h"

namespace {
constexpr const char* sNamelessRival = "对手";
constexpr float sHiddenAlpha = 0.01f;  // at or below: the box counts as hidden
constexpr float sSlideFrom = 200.0f;   // canvas units right of the resting place
constexpr float sSlideSeconds = 0.3f;
constexpr float sFadeSeconds = 0.15f;
constexpr float sFillSeconds = 0.6f;
constexpr float sHoldSeconds = 1.0f;
// Even steps fade to 0 and odd ones to 1, so an odd count such as 7 ends on a fade to 0; an even
// count would leave the box showing.
constexpr int sBlinkSteps = 7;       // ends hidden
constexpr float sDamageRise = 1.0f;  // metres above the spine
constexpr Vec2 sAimSize{160.0f, 160.0f};
constexpr float sAimFadeSeconds = 0.3f;
// While following, problems are written at most three times and positions at most five per
// show or hide: enough to see what went wrong without a line every frame.
constexpr int sAimProblemLines = 2;
// Both limits are tested with <= before the shared counter goes up, so 2 allows three lines and 4
// allows five. Position lines advance the same counter, so after three of them later problems go
// unlogged until the next show or hide.
constexpr int sAimPositionLines = 4;

TweenHandle Fade(CanvasGroup& group, float alpha, float seconds) {
    return Tweens::Property(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, seconds)
        .SetEase(Ease::Linear);
}

const char* Flag(bool value) {
    return value ? "True" : "False";
}

std::string NameOf(const SceneObject* node) {
    return node ? node->name() : std::string("null");
}

std::string Point(Vec2 v) {
    return TextFormat::Of("({0:F1}, {1:F1})", v.x, v.y);
}

std::string Point(Vec3 v) {
    return TextFormat::Of("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
}

const char* ModeName(RenderMode mode) {
    switch (mode) {
    case RenderMode::ScreenSpaceOverlay:
        return "ScreenSpaceOverlay";
    case RenderMode::ScreenSpaceCamera:
        return "ScreenSpaceCamera";
    case RenderMode::WorldSpace:
        return "WorldSpace";
    }
    // Reached for a value that matches none of the cases, so the log line still gets a string.
    return "?";
}
}  // namespace

// Expects ai->HP to have been reduced by the hit already: the bar's starting value is rebuilt by
// adding the attack back. With maxHP 100, ATK 30 and HP now 70, the fill starts at 1.0 and drains
// to 0.7. Each call kills the running display and builds a new sequence from the state it finds.
void GameSceneLevelInfo::ShowAttackAI(MotorcycleAI* ai) {
    // A rival is only ever hurt by the player's vehicle, so the damage is that rider's weapon.
    MotorcycleHost* aggressor = ai ? ai->host.Get() : nullptr;
    Player* rider = aggressor ? aggressor->player.Get() : nullptr;
    const auto& weapon = rider ? rider->weaponAttribute() : nullptr;
    // A null ai ends here too, since it leaves aggressor, rider and weapon null; the code below
    // can therefore use ai without another check.
    if (!weapon || weapon->ATK <= 0) return;
    const int32_t attack = weapon->ATK;
    // The number flies before the box is looked up, so it appears even if a part of the box is
    // missing.
    if (Player* victim = ai->player.Get())
        if (Transform* spine = victim->spinePoint())
            FlyNumber::ShowDamage(attack, spine->position() + Vec3(0.0f, sDamageRise, 0.0f));

    EnsureAIInfoBox();
    SceneObject* boxNode = Node("aiInfoBox");
    RectTransform* box = NodeRect("aiInfoBox");
    Text* name = NodeComponent<Text>("aiName");
    Image* fill = NodeComponent<Image>("aiHp");
    CanvasGroup* group = boxNode ? boxNode->GetComponent<CanvasGroup>() : nullptr;
    if (!box || !name || !fill || !group) return;
    // Decides further down whether the box slides in from the side or is updated in place.
    const float shownAlpha = group->alpha();
    // The old sequence must stop first, or its fade-out or blink would go on writing the same
    // alpha and fill as the new one.
    if (aiInfoSequence) aiInfoSequence->Kill();
    Tweens::KillTarget(*group);
    Tweens::KillTarget(*fill);

    // At least 1, so a rival with no attribute or a maxHP of 0 does not cause a division by zero.
    const float maxHP = float(std::max(1, ai->attribute ? ai->attribute->maxHP : 0));
    const float target = std::clamp(float(ai->HP) / maxHP, 0.0f, 1.0f);
    const bool hidden = shownAlpha <= sHiddenAlpha;
    // A new rival or a hidden box starts from the health before the hit. The same rival on a
    // visible box keeps the current fill, so quick hits drain on from there without a jump back
    // up. After an overkill with HP -10, ATK 30 and maxHP 100, the fill starts at 0.2 and runs to
    // 0.
    if (ai != displayedAI.Get() || hidden)
        fill->setFillAmount(std::clamp(float(ai->HP + attack) / maxHP, 0.0f, 1.0f));
    displayedAI = ai;
    name->setText(ai->aiTemplate ? GameManager::GetText(ai->aiTemplate->name) : std::string(sNamelessRival));
    const bool knockedOut = ai->HP < 1;
    // The mark is shown and hidden by colour alone, and it is written on each hit so that one left
    // by a knocked-out rival disappears for the next.
    if (Image* mark = NodeComponent<Image>("aiDeathLine"))
        mark->setColor(knockedOut ? Color(1, 1, 1, 1) : Color(0, 0, 0, 0));

    SequenceHandle sequence = Tweens::NewSequence();
    // Real time keeps the display at its normal pace while the game runs slowed down.
    sequence.SetUnscaledTime();
    if (hidden) {
        box->setAnchoredPosition(aiInfoHomePosition + Vec2(sSlideFrom, 0.0f));
        sequence.Insert(0.0f, Tweens::Property(*box, &RectTransform::anchoredPosition,
                                               &RectTransform::setAnchoredPosition, aiInfoHomePosition,
                                               sSlideSeconds)
                                  .SetEase(Ease::OutQuad));
    }
    // Runs for a visible box as well, which brings back one that was caught halfway through its
    // fade-out.
    sequence.Insert(0.0f, Fade(*group, 1.0f, sFadeSeconds));
    sequence.Insert(0.0f,
                    Tweens::Property(*fill, &Image::fillAmount, &Image::setFillAmount, target, sFillSeconds)
                        .SetEase(Ease::OutQuad));
    // Appended after the longest insert: the fill settles before the hold or the blink.
    if (!knockedOut) {
        // A surviving rival's box lasts 0.6 s of draining, 1.0 s of hold and 0.15 s of fade, 1.75
        // s in all.
        sequence.AppendInterval(sHoldSeconds);
        sequence.Append(Fade(*group, 0.0f, sFadeSeconds));
    } else {
        // Seven steps of 1/7 s blink for one second after the 0.6 s drain. The last step, i = 6,
        // is even and fades to 0, so no separate fade-out is needed.
        for (int i = 0; i < sBlinkSteps; ++i)
            sequence.Append(Fade(*group, i % 2 == 0 ? 0.0f : 1.0f, 1.0f / float(sBlinkSteps)));
    }
    // Kept so that the next hit or ClearAIInfo can kill it. While it is set, PlacePackedAiInfo
    // updates the home position but does not move the box.
    aiInfoSequence = sequence;
}

// Drops the sequence and the remembered rival before looking for the box, so that state is cleared
// even when the node has gone.
void GameSceneLevelInfo::ClearAIInfo() {
    if (aiInfoSequence) aiInfoSequence->Kill();
    aiInfoSequence.reset();
    displayedAI.Reset();
    // Only what is still cached: on destroy the HUD's nodes may already be going.
    SceneObject* boxNode = mNodes.Cached("aiInfoBox");
    if (!boxNode) return;
    if (Image* fill = NodeComponent<Image>("aiHp")) Tweens::KillTarget(*fill);
    if (auto* group = boxNode->GetComponent<CanvasGroup>()) {
        Tweens::KillTarget(*group);
        // Below sHiddenAlpha, so the next hit counts the box as hidden and slides it in with a
        // fresh starting fill.
        group->setAlpha(0.0f);
    }
    if (auto* box = dynamic_cast<RectTransform*>(&boxNode->transform())) {
        Tweens::KillTarget(*box);
        // A slide killed midway would otherwise leave the box off its resting place.
        box->setAnchoredPosition(aiInfoHomePosition);
    }
}

// Fills the ring from empty to full over cd seconds, then switches the bar off. Returns false and
// changes nothing when the bar or its image is missing.
bool GameSceneLevelInfo::ShowGunReload(float cd) {
    SceneObject* bar = gunBar.Get();
    Image* image = gunBarImage.Get();
    if (!bar || !image) return false;
    if (SceneObject* combat = combatButtons.Get()) combat->SetActive(true);
    bar->SetActive(true);
    // An earlier reload still running would write the same fill amount and switch the bar off when
    // it finished, in the middle of this one.
    Tweens::KillTarget(*image);
    image->setFillAmount(0.0f);
    // On real time, so the ring runs through bullet time and slow motion as drawn.
    Ref<SceneObject> done = bar;
    Tweens::Property(*image, &Image::fillAmount, &Image::setFillAmount, 1.0f, cd)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([done] {
            // The bar may be gone by the time cd has passed, so the callback tests its Ref before
            // using it.
            if (done) done->SetActive(false);
        });
    return true;
}

// Hiding and showing both return true; false means the button, its rect or the root canvas is
// missing. Showing moves the button under the root canvas, starts its fade and places it once
// through FollowTreasureAim; hiding returns it to its remembered parent and place.
bool GameSceneLevelInfo::ShowTreasureAim(bool show, Treasure* target) {
    SceneObject* aim = aimButton.Get();
    RectTransform* rect = aimButtonRect.Get();
    SceneObject* sight = target ? target->gunSight() : nullptr;
    Log::Info("[TreasureAim] ShowTreasureAim show={} aimButton={} rect={} target={} gunSight={}", Flag(show),
              aim ? aim->name() + " active=" + Flag(aim->activeSelf()) : std::string("null"),
              rect ? "ok" : "null", target ? target->object().name() : std::string("null"), NameOf(sight));
    if (!aim || !rect) {
        Log::Warning("[TreasureAim] abort: missing AimButton");
        return false;
    }
    if (show)
        treasureTarget = target;
    else
        treasureTarget.Reset();
    followAimLogs = 0;
    CanvasGroup* group = aim->GetComponent<CanvasGroup>();

    // A show without a target is handled as a hide.
    if (!show || !target) {
        treasureTarget.Reset();
        if (group) {
            // A fade-in still running would raise the alpha again after it is set to 0.
            Tweens::KillTarget(*group);
            group->setAlpha(0.0f);
        }
        aim->SetActive(false);
        Transform* home = aimHomeParent.Get();
        if (home) {
            // The parent comes first, because the sibling index and the anchored position only
            // have meaning relative to it.
            rect->SetParent(home, false);
            rect->SetSiblingIndex(aimHomeIndex);
            rect->setAnchoredPosition(aimHomeAnchored);
            rect->setSizeDelta(aimHomeSize);
            rect->setLocalScale(aimHomeScale);
        }
        Log::Info("[TreasureAim] AimButton hidden restoredHome={}", home ? home->object().name() : "null");
        return true;
    }

    Canvas* canvas = QZUtils::RootCanvas();
    const CanvasGroup* hudGroup = object().GetComponent<CanvasGroup>();
    std::string canvasText = "null";
    if (canvas) {
        const Component* camera = canvas->worldCamera();
        canvasText = canvas->object().name() + " mode=" + ModeName(canvas->renderMode()) +
                     " cam=" + (camera ? camera->object().name() : std::string("null"));
    }
    Log::Info("[TreasureAim] canvas={} hudAlpha={}", canvasText, hudGroup ? hudGroup->alpha() : -1.0f);
    if (!canvas) {
        Log::Warning("[TreasureAim] abort: RootCanvas null");
        return false;
    }

    if (SceneObject* combat = combatButtons.Get()) combat->SetActive(true);
    // Has to precede the FollowTreasureAim call below, which skips a button that is not active in
    // the hierarchy.
    aim->SetActive(true);
    // Under the root canvas, so the HUD's own fade during the shot does not take the button along.
    rect->SetParent(&canvas->transform(), false);
    // With anchors and pivot in the middle, FollowTreasureAim can use a point in the canvas's
    // local space directly as the anchored position, given that the canvas's own pivot is centred.
    rect->setPivot(Vec2(0.5f, 0.5f));
    rect->setAnchorMin(Vec2(0.5f, 0.5f));
    rect->setAnchorMax(Vec2(0.5f, 0.5f));
    rect->setSizeDelta(sAimSize);
    rect->setLocalScale(Vec3::One());
    rect->SetAsLastSibling();
    if (!group) group = aim->AddComponent<CanvasGroup>();
    group->setIgnoreParentGroups(true);
    // The button shows where the treasure is but takes no touches itself; they go through to
    // whatever lies underneath.
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    Tweens::KillTarget(*group);
    group->setAlpha(0.0f);
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sAimFadeSeconds)
        .SetUnscaledTime();
    const Transform* parent = rect->parent();
    Log::Info("[TreasureAim] AimButton shown parent={} sibling={}/{} activeInHierarchy={} scale={} size={} "
              "groupAlpha={}",
              parent ? parent->object().name() : std::string("null"), rect->GetSiblingIndex(),
              parent ? int(parent->childCount()) : 0, Flag(aim->activeInHierarchy()),
              Point(rect->localScale()), Point(rect->sizeDelta()), group->alpha());
    // Placed in the same call, so the fade does not start at a position that belonged to the old
    // parent.
    FollowTreasureAim();
    return true;
}

// Takes the gun sight from world space through the road's bend to the screen, then into the root
// canvas's local space, where it becomes the button's position. If a step cannot be done, the
// button stays where it was.
void GameSceneLevelInfo::FollowTreasureAim() {
    Treasure* target = treasureTarget.Get();
    SceneObject* aim = aimButton.Get();
    RectTransform* rect = aimButtonRect.Get();
    SceneObject* sight = target ? target->gunSight() : nullptr;
    const bool ready = aim && aim->activeInHierarchy() && rect && sight;
    if (!ready) {
        // Having no target is the normal idle state and is not logged; a target with another part
        // missing is.
        if (target && followAimLogs <= sAimProblemLines) {
            ++followAimLogs;
            Log::Info("[TreasureAim] follow skip aim={} rect={} target=ok gunSight={}",
                      aim ? Flag(aim->activeInHierarchy()) : "null", rect ? "ok" : "null",
                      sight ? "ok" : "null");
        }
        return;
    }
    Camera* camera = mMainCamera.Get();
    // The world's main camera stands in when the remembered one is gone.
    if (!camera) camera = Camera::Main(world());
    Canvas* canvas = QZUtils::RootCanvas();
    if (!camera || !canvas) {
        if (followAimLogs <= sAimProblemLines) {
            ++followAimLogs;
            Log::Warning("[TreasureAim] follow skip camera/canvas main={} canvas={}",
                         camera ? camera->object().name() : std::string("null"),
                         canvas ? canvas->object().name() : std::string("null"));
        }
        return;
    }
    // Bent like the road, so the button sits over the box as it is drawn.
    const Vec3 bent =
        CurvedWorldVisual::ToCurvedWorld(sight->transform().position(), camera->transform().position());
    const Vec3 projected = camera->WorldToScreenPoint(bent);
    const Vec2 screen(projected.x, projected.y);
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), screen,
                                                                  canvas->eventCamera(), local)) {
        if (followAimLogs <= sAimProblemLines) {
            ++followAimLogs;
            Log::Warning("[TreasureAim] follow ScreenPointToLocalPoint failed screen={}", Point(screen));
        }
        return;
    }
    rect->setAnchoredPosition(local);
    if (followAimLogs <= sAimPositionLines) {
        ++followAimLogs;
        const CanvasGroup* group = aim->GetComponent<CanvasGroup>();
        Log::Info("[TreasureAim] follow pos={} screen={} sightX={:F2} alpha={} sibling={}", Point(local),
                  Point(screen), sight->transform().localPosition().x, group ? group->alpha() : -1.0f,
                  rect->GetSiblingIndex());
    }
}
