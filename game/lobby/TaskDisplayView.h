#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupView.h"

class SceneObject;
class TaskManager;
class TaskNode;

/// The daily tasks' layout: one row a task with its progress and a complete-by-ad button,
/// and once every task is claimed the countdown to the next set with a refresh-by-ad button.
/// Rows are made as needed and never destroyed. The panel is centred in the safe area.
class TaskDisplayView : public PopupView {
public:
    static constexpr const char* sRowTemplateName = "TaskItemTemplate";
    static constexpr const char* sRowTemplatePath = "UI/Prefabs_1/Popup1/TaskItemTemplate";
    static constexpr const char* sRowTemplateMissing = "TaskItemTemplate missing.";

    using CompleteHandler = std::function<void(const std::shared_ptr<TaskNode>&)>;

    /// Throws InvalidOperation "TaskDisplayPanel missing <path>" at the first missing node, or
    /// "TaskItemTemplate missing." without a row template.
    void Initialize(std::function<void()> close, CompleteHandler onComplete, std::function<void()> onRefresh);
    /// `busy`: an ad runs, so every button is off.
    void Render(const TaskManager& manager, bool busy);
    void EnsureRows(int32_t count);
    void Fit() { FitToSafeArea(); }

    const std::vector<Ref<RectTransform>>& rows() const { return mRows; }
    const std::vector<Ref<CustomButton>>& rowButtons() const { return mRowButtons; }
    /// The task list as the last render saw it.
    const std::vector<std::shared_ptr<TaskNode>>& data() const { return mData; }
    CustomButton* confirm() const { return mConfirm.Get(); }
    CustomButton* refresh() const { return mRefresh.Get(); }
    CustomButton* dismiss() const { return mDismiss.Get(); }

    /// The template's own button off, the node's graphic hit-tested, a CustomButton calling
    /// `callback`.
    static CustomButton* Bind(SceneObject& node, std::function<void()> callback);
    /// The list's own "TaskItemTemplate", else one made from the shared row template.
    static RectTransform* ResolveTemplate(RectTransform& parent);
    static void BindRow(RectTransform& row, CustomButton* button, const TaskNode& node, bool busy);
    /// Toggles the button only on a change (an enable re-arms its ad report); dimmed when off.
    static void Enable(CustomButton* button, bool enabled);
    /// The fill spans `progress` (clamped to 0..1) of its parent's width; nothing without one.
    static void SetFill(RectTransform* fill, float progress);

private:
    std::vector<Ref<RectTransform>> mRows;
    std::vector<Ref<CustomButton>> mRowButtons;
    std::vector<std::shared_ptr<TaskNode>> mData;
    Ref<RectTransform> mTemplate;
    Ref<RectTransform> mList;
    Ref<CustomButton> mConfirm;
    Ref<CustomButton> mRefresh;
    Ref<CustomButton> mDismiss;
    CompleteHandler mComplete;
};
