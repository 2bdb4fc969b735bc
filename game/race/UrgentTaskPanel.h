#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/app/kit/NodeCache.h"
#include "game/data/UrgentTask.h"
#include "game/data/tables/TableEnums.h"

class Image;
class RectTransform;
class SceneObject;
class Text;
class UrgentTaskTemplate;

/// The level's urgent task on the packed HUD's root: announced by a banner that slides across
/// the top, then a card with its icon and progress for the rest of the race, paid when the
/// level is won. Older HUDs without the banner text run the legacy sliding entry instead.
class UrgentTaskPanel final : public Component {
public:
    /// The panel on the HUD below the root canvas, added when missing, started for `row`.
    /// Throws InvalidOperation without a packed HUD that has an "UrgentTask" node.
    static UrgentTaskPanel* Create(std::shared_ptr<UrgentTaskTemplate> row);

    /// A new task for `row` and its announcement.
    void Init(std::shared_ptr<UrgentTaskTemplate> row);
    /// One step of `type`; nothing when the task declines it.
    void Excute(UrgentTaskType type);
    /// Pays the gems when the task is complete, hides the panel and reports the result.
    void TakeRewards();
    void SetActiveHud(bool active);

    const UrgentTask* task() const { return mUrgentTask.get(); }
    bool usesHud() const { return hudMode; }

private:
    void Announce();
    void RunLegacyEntry();
    std::string BannerText() const;
    SceneObject* Node(std::string_view name) { return mNodes.Find(object(), name); }
    template <class T> T* NodeComponent(std::string_view name) {
        return mNodes.FindComponent<T>(object(), name);
    }

    NodeCache mNodes;  // the legacy nodes below the HUD root
    Ref<Text> mDesc;   // "desc", or the banner's text in HUD mode
    std::unique_ptr<UrgentTask> mUrgentTask;
    bool hudMode = false;
    Ref<SceneObject> hudRoot;
    Ref<Text> hudText;
    Ref<RectTransform> hudBanner;
    Vec2 hudBannerHome;
    Ref<SceneObject> hudCard;
    Ref<Image> hudIcon;
    Ref<Text> hudProgressText;
    Ref<SceneObject> hudGetted;
};
