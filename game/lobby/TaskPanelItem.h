#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class SceneObject;
class TaskNode;

/// A task row of the older task layout: description, gem reward, progress and fill, a video
/// button that completes the task, and the claim animation that pays a completed task. The
/// popup draws through its own view today, so nothing hands a row its task.
class TaskPanelItem : public Component {
public:
    static constexpr float sFillSeconds = 0.6f;
    static constexpr float sBackgroundSeconds = 0.3f;
    static constexpr float sMarkSeconds = 0.6f;
    static constexpr float sMarkDelay = 0.3f;

    /// Shows `node` and binds the row's video button; a completed task starts its claim.
    void setTaskNode(std::shared_ptr<TaskNode> node);
    const std::shared_ptr<TaskNode>& taskNode() const { return mTaskNode; }

    void OnDestroy() override;

    Event<> onGetTaskBegin;
    Event<> onGetTaskOver;

private:
    void Render();
    void OnClickComplete();
    void PlayClaim();
    void FinishClaim();
    /// A named node below the row (inactive ones included), looked up once; null when absent.
    SceneObject* Node(std::string_view name);

    std::shared_ptr<TaskNode> mTaskNode;
    bool mBound = false;
    std::unordered_map<std::string, Ref<SceneObject>> mNodes;
};
