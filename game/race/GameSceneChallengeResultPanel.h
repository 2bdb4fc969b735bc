#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/shell/PopupPanel.h"

class SceneObject;
class Transform;

/// The challenge run's result after a won level: the level cleared, the levels still ahead and
/// one button, which records the win and loads the next challenge level, or the lobby after the
/// ninth. It switches the scene itself; the first tap settles it.
class GameSceneChallengeResultPanel final : public PopupPanel {
public:
    static constexpr const char* sLayoutPath = "UI/Prefabs/GameScene/GameSceneChallengeResultPanel";
    static constexpr int sLastLevelIndex = 8;  // the ninth level, 0-based

    /// The layout under `parent` with the panel on it. Throws InvalidOperation when the layout
    /// does not load.
    static void Create(Transform* parent);

    void OnClickNext();
    void OnClickCompleted();

    bool finished() const { return mFinished; }

    /// A named node anywhere below the panel, looked up once; throws InvalidOperation when the
    /// layout lacks it.
    SceneObject& Named(std::string_view name);

    /// The nodes the layout cannot do without, for the asset checker.
    static std::span<const NodeCache::Required> RequiredNodes();

    void OnCreate() override;
    void OnDestroy() override;
    std::vector<Transform*> popupTransforms() override;

private:
    void Finish(bool next);

    NodeCache mNodes;
    bool mFinished = false;
};
