/*
 * Points the player at one interface object by raising it above the panels and putting a guide
 * hand on it. ShowFingerHint gives the target its own sorted canvas and raycaster, then creates
 * the hand as its child. Undoing this takes two calls: HideFingerHint removes the hand,
 * RemoveGuideElevatedCanvas the canvas and raycaster.
 */
#include "game/data/GameManagerHints.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/app/kit/GuideCoverInputBlock.h"
#include "game/app/kit/QZUtils.h"

namespace {
constexpr int sElevatedSortingOrder = 100;  // above every panel of the interface
}  // namespace

SceneObject* GameManagerHints::ShowFingerHint(SceneObject* parent) {
    if (!parent) return nullptr;
    // A canvas already on the target is reused, so repeated hints do not stack up canvases.
    Canvas* canvas = parent->GetComponent<Canvas>();
    if (!canvas) canvas = parent->AddComponent<Canvas>();
    if (!canvas) return nullptr;
    // The sorting order below is meant to count on its own, apart from the parent canvas, which is
    // what the override allows.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(sElevatedSortingOrder);
    // Its own canvas takes the target out of the parent canvas's raycaster.
    if (!parent->GetComponent<GraphicRaycaster>()) parent->AddComponent<GraphicRaycaster>();

    SceneObject* hand = QZUtils::Instantiate(GuideHandPath(), &parent->transform());
    // The cover is optional: a hand without a child of that name is still returned, only without
    // the input block.
    if (Transform* coverTransform = hand->transform().Find("cover")) {
        SceneObject& cover = coverTransform->object();
        if (Image* image = cover.GetComponent<Image>()) image->setRaycastTarget(true);
        if (!cover.GetComponent<GraphicRaycaster>()) cover.AddComponent<GraphicRaycaster>();
        if (!cover.GetComponent<GuideCoverInputBlock>()) cover.AddComponent<GuideCoverInputBlock>();
    }
    return hand;
}

// Accepts null, so the result of a failed ShowFingerHint can be passed straight in.
void GameManagerHints::HideFingerHint(SceneObject* hand) {
    if (hand) World::Current().Destroy(hand);
}

void GameManagerHints::RemoveGuideElevatedCanvas(SceneObject* target) {
    if (!target) return;
    if (GraphicRaycaster* raycaster = target->GetComponent<GraphicRaycaster>())
        World::Current().Destroy(raycaster);
    Canvas* canvas = target->GetComponent<Canvas>();
    // A canvas that does not override sorting was not raised by ShowFingerHint, so it stays.
    if (canvas && canvas->overrideSorting()) World::Current().Destroy(canvas);
}
