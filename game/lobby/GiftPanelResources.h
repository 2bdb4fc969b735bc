#pragma once
#include <optional>
#include <string>

#include "game/lobby/GiftPanelView.h"

/// The gift popups' holder, the data asset "UI/GiftPanelResources": one layout template path
/// per kind of gift popup.
class GiftPanelResources {
public:
    static constexpr const char* sPath = "UI/GiftPanelResources";

    std::string fans;
    std::string qq;
    std::string realName;
    std::string reward;
    std::string adReward;
    std::string trackingGuide;
    std::string trackingReward;

    /// The holder as stored; none when it does not load or is not an object. A missing or
    /// non-text field reads as empty.
    static std::optional<GiftPanelResources> Load();

    /// The kind's template path; `Reward` and any value outside the kinds take `reward`.
    const std::string& TemplateFor(GiftPanelView::Kind kind) const;
};
