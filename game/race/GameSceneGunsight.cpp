/*
 * Keeps a marker on the canvas over a treasure's sight. OnCreate makes the node invisible and
 * caches its group, marker and cameras. Show and Hide work through opacity and never deactivate
 * the object, so Update goes on while it is hidden. What Update follows is the public `target`,
 * set from outside and cleared by Hide.
 */
#include "game/race/GameSceneGunsight.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/app/kit/QZUtils.h"
#include "game/riders/Treasure.h"

GameSceneGunsight* GameSceneGunsight::Create() {
    Canvas* root = QZUtils::RootCanvas();
    SceneObject* node = root ? QZUtils::Instantiate(TemplatePath, &root->transform()) : nullptr;
    return node ? node->AddComponent<GameSceneGunsight>() : nullptr;
}

void GameSceneGunsight::OnCreate() {
    mGroup = object().GetComponent<CanvasGroup>();
    if (!mGroup) mGroup = object().AddComponent<CanvasGroup>();
    mGroup->setAlpha(0.0f);
    // Over the steering area: the tap that fires must reach the screen behind it.
    mGroup->setBlocksRaycasts(false);
    mGroup->setInteractable(false);
    if (SceneObject* marker = QZUtils::FindObjectByNameInAllChildren(&object(), "gunsight"))
        mMarker = &marker->transform();
    mMainCamera = Camera::Main(world());
    if (Canvas* root = QZUtils::RootCanvas()) mCanvasCamera = root->worldCamera();
}

void GameSceneGunsight::Show() {
    transform().SetAsLastSibling();
    CanvasGroup* group = mGroup.Get();
    if (!group) return;
    // An earlier fade on the same group would compete with the new one for the alpha.
    Tweens::KillTarget(*group);
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sFadeSeconds)
        .SetUnscaledTime();
}

void GameSceneGunsight::Hide() {
    target.Reset();
    if (CanvasGroup* group = mGroup.Get()) {
        // A fade-in still running would raise the alpha again after it is set to 0.
        Tweens::KillTarget(*group);
        group->setAlpha(0.0f);
    }
}

void GameSceneGunsight::Update(float dt) {
    (void)dt;
    // Looked up again each frame, because the treasure, its sight or a camera may go away during
    // the shot. When anything is missing the marker stays where it last was.
    Treasure* followed = target.Get();
    SceneObject* sight = followed ? followed->gunSight() : nullptr;
    Camera* camera = mMainCamera.Get();
    Transform* marker = mMarker.Get();
    Canvas* canvas = QZUtils::RootCanvas();
    if (!sight || !camera || !mCanvasCamera || !marker || !canvas) return;
    // Unbent, unlike the HUD's aim button: the marker keeps to the sight node itself.
    const Vec3 screen = camera->WorldToScreenPoint(sight->transform().position());
    // Our screen and camera canvases use screen pixels as world units: the point on the canvas.
    Vec3 at;
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(
            canvas->rectTransform(), Vec2(screen.x, screen.y), canvas->eventCamera(), at))
        marker->setPosition(at);
}
