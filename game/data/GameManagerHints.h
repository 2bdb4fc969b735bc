#pragma once

class SceneObject;

/// The hub's tutorial finger hint: the hinted element raised above the interface with a
/// hand on it, and a cover that keeps every other tap away. Static only; reached as
/// GameManager::ShowFingerHint.
class GameManagerHints {
public:
    GameManagerHints() = delete;

    /// Raises `parent` above the interface and puts the hand on it; null without a parent
    /// or when it cannot carry a canvas.
    static SceneObject* ShowFingerHint(SceneObject* parent);
    static void HideFingerHint(SceneObject* hand);
    /// Takes back the canvas and raycaster ShowFingerHint gave `target`.
    static void RemoveGuideElevatedCanvas(SceneObject* target);
    /// The hand's template path; the asset checker keeps it pointing at a real template.
    static const char* GuideHandPath() { return "UI/Prefabs_1/Game/GuideHand"; }
};
