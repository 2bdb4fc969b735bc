#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/shell/PopupPanel.h"
#include "game/lobby/RatePanelView.h"

/// Asks whether the player likes the game. Every answer closes the popup first and then
/// reports: true for like, false for dislike or close.
class RatePanel : public PopupPanel {
public:
    static constexpr const char* sLayoutName = "GameRatePanel";

    Event<bool> onChoose;

    /// Opens the popup under the root canvas. Throws InvalidOperation for a missing holder or
    /// template (nothing built) or a missing node of the layout.
    static void Create(std::function<void(bool)> chooseCallback);

    void OnCreate() override;
    void OnClickLike();
    void OnClickUnlike();
    void OnClickClose();

    RatePanelView* modernView() const { return mModernView.Get(); }

private:
    void InitializeOlderLayout();
    SceneObject* OlderNode(const char* name);

    Ref<RatePanelView> mModernView;
    // The older layout's nodes, looked up once.
    NodeCache mOlderNodes;
};
