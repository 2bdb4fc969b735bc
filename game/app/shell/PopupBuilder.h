#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/SceneObject.h"

class ObjectTemplate;

/// How a popup's Create builds it: the holder asset "UI/<holder>" ({"prefab": template path})
/// names the layout; a host "<Layout>Host" stretched over the parent holds the layout's
/// instance "<Layout>" with the view on it, and the popup component on the host runs its
/// entrance at once. A missing holder or template throws InvalidOperation with the popup's
/// own message and leaves nothing behind.
class PopupBuilder {
public:
    PopupBuilder() = delete;

    /// The layout template the holder names.
    static std::shared_ptr<ObjectTemplate> ResolveHolder(std::string_view holderName,
                                                         const std::string& missingMessage);

    /// Host and instance, without the view and the popup. The host is active.
    static SceneObject* BuildHost(const ObjectTemplate& layout, Transform* parent,
                                  std::string_view layoutName, const std::string& missingMessage);

    /// The whole convention; `onClose` (may be empty) is subscribed right after the popup is added.
    template <class Panel, class View>
    static Panel* Create(Transform* parent, std::string_view holderName, std::string_view layoutName,
                         const std::string& missingMessage, std::function<void()> onClose) {
        const std::shared_ptr<ObjectTemplate> layout = ResolveHolder(holderName, missingMessage);
        SceneObject* host = BuildHost(*layout, parent, layoutName, missingMessage);
        host->transform().GetChild(0)->object().template AddComponent<View>();
        Panel* panel = host->template AddComponent<Panel>();
        if (onClose) panel->onClose.Add(std::move(onClose));
        return panel;
    }
};
