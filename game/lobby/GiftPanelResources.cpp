/*
 * Loads the gift popups' template paths and picks one by kind. Load copies the strings out of the
 * asset, so the result does not need the holder to stay loaded. GiftPanelView::CreateHost uses
 * both steps for each popup and treats an empty path as a missing template.
 */
#include "game/lobby/GiftPanelResources.h"

#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"

namespace {

// The type is tested first because get would throw on a number, for example.
std::string TextField(const nlohmann::ordered_json& data, const char* key) {
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<GiftPanelResources> GiftPanelResources::Load() {
    const auto holder = World::Current().Service<Resources>().Load<DataAsset>(sPath);
    if (!holder || !holder->data().is_object()) return std::nullopt;
    const auto& data = holder->data();
    GiftPanelResources resources;
    resources.fans = TextField(data, "fans");
    resources.qq = TextField(data, "qq");
    resources.realName = TextField(data, "realName");
    resources.reward = TextField(data, "reward");
    resources.adReward = TextField(data, "adReward");
    resources.trackingGuide = TextField(data, "trackingGuide");
    resources.trackingReward = TextField(data, "trackingReward");
    return resources;
}

// The result refers into this object and must not outlive it.
const std::string& GiftPanelResources::TemplateFor(GiftPanelView::Kind kind) const {
    switch (kind) {
    case GiftPanelView::Kind::Fans:
        return fans;
    case GiftPanelView::Kind::QQ:
        return qq;
    case GiftPanelView::Kind::RealName:
        return realName;
    case GiftPanelView::Kind::AdReward:
        return adReward;
    case GiftPanelView::Kind::TrackingGuide:
        return trackingGuide;
    case GiftPanelView::Kind::TrackingReward:
        return trackingReward;
    case GiftPanelView::Kind::Reward:
        // Leaves the switch so that values outside the enum reach the same return.
        break;
    }
    return reward;
}
