/*
 * Looks up the health bar's nodes once, then polls the player's HP each frame and redraws only
 * when it differs from the last value drawn. OnCreate fills the references that Update and Fade
 * rely on, and both do nothing while one they need is missing. Show and Hide share a single fade,
 * which runs separately from the redraw.
 */
#include "game/race/GameSceneBloodGroove.h"

#include <algorithm>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/Motorcycle.h"

namespace {
constexpr float sFadeSeconds = 0.15f;
constexpr Vec3 sPunch{0.0f, 12.0f, 0.0f};
constexpr float sPunchSeconds = 1.0f;
}  // namespace

GameSceneBloodGroove* GameSceneBloodGroove::Create(Transform* parent) {
    GameSceneLevelInfo* hud =
        parent ? parent->object().GetComponentInChildren<GameSceneLevelInfo>(true) : nullptr;
    // A null parent ends here too, since it leaves hud null.
    if (!hud || !hud->packed()) throw InvalidOperation("InGameHud is required for GameSceneBloodGroove.");
    if (auto* existing = hud->object().GetComponent<GameSceneBloodGroove>()) return existing;
    return hud->object().AddComponent<GameSceneBloodGroove>();
}

void GameSceneBloodGroove::OnCreate() {
    SceneObject* root = &object();
    // Finding "HpText" picks the node names for the whole bar; the two layouts are never mixed.
    if (SceneObject* number = QZUtils::FindObjectByNameInAllChildren(root, "HpText")) {
        mNumber = number->GetComponent<Text>();
        mFill = QZUtils::FindComponent<Image>(root, "HpFill");
        if (SceneObject* shake = QZUtils::FindObjectByNameInAllChildren(root, "PlayerHp"))
            mShakeNode = &shake->transform();
        if (Image* fill = mFill.Get()) {
            fill->setType(ImageType::Filled);
            fill->setFillMethod(FillMethod::Vertical);
            fill->setFillOrigin(0);  // bottom
        }
    } else {
        mNumber = QZUtils::FindComponent<Text>(root, "HP");
        mFill = QZUtils::FindComponent<Image>(root, "HPImage");
        if (SceneObject* shake = QZUtils::FindObjectByNameInAllChildren(root, "rootNode"))
            mShakeNode = &shake->transform();
    }
    mGroup = object().GetComponent<CanvasGroup>();
    if (!mGroup) mGroup = object().AddComponent<CanvasGroup>();
    // The whole HUD waits for the race start.
    mGroup->setAlpha(0.0f);
}

void GameSceneBloodGroove::Update(float dt) {
    (void)dt;
    Motorcycle* vehicle = player.Get();
    Text* number = mNumber.Get();
    Image* fill = mFill.Get();
    Transform* shake = mShakeNode.Get();
    // Returning before mLastHP is updated keeps a change pending until the vehicle and all three
    // nodes are present.
    if (!vehicle || vehicle->HP == mLastHP || !number || !fill || !shake) return;
    mLastHP = vehicle->HP;
    number->setText(GameManager::K1(mLastHP));
    // A broken row with no maximum must not divide by zero: the enemy box's own guard.
    const int32_t maxHP = vehicle->attribute ? vehicle->attribute->maxHP : 0;
    // The cast keeps the fraction: 30 HP of 120 gives 0.25, where integer division would give 0.
    fill->setFillAmount(float(mLastHP) / float(std::max(1, maxHP)));
    // Completing the running punch first lets a quick second hit start from the rest position
    // instead of adding to the offset.
    Tweens::KillTarget(*shake, true);
    Tweens::PunchPosition(*shake, sPunch, sPunchSeconds, 10, 1.0f).SetUnscaledTime();
}

void GameSceneBloodGroove::Show() {
    Fade(1.0f);
}

void GameSceneBloodGroove::Hide() {
    Fade(0.0f);
}

void GameSceneBloodGroove::Fade(float alpha) {
    CanvasGroup* group = mGroup.Get();
    if (!group) return;
    // Dropped without completing, so a Hide halfway through a Show fades from the current alpha
    // rather than jumping to 1 first.
    Tweens::KillTarget(*group);
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, sFadeSeconds)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
}
