#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SceneObject;
class Transform;

/// The challenge run's nine-dot strip: cleared levels green, the current one enlarged and
/// pulsing, and the ninth level's prize at the end (the grand-prize motorcycle while it is not
/// owned, else gems). The race HUD and the revive popup each make their own.
class ChallengeLevelsInfo : public Component {
public:
    static constexpr const char* sTemplatePath = "UI/Prefabs/ChallengeLevelsInfo";
    static constexpr const char* sRootName = "ChallengeLevelsInfo";
    static constexpr int sDots = 9;

    /// The strip under `parent`, set up for the run's current level. Throws InvalidOperation when
    /// the layout does not load or lacks a dot or a named node.
    static ChallengeLevelsInfo* Create(Transform* parent);

    void OnCreate() override;
    /// The current level's dot stops pulsing and carries the death cross.
    void MarkDeath();

    /// The dot of 0-based level `index`: the root's direct child at that place.
    Transform& Dot(int index) const;
    /// A named node anywhere below the root (or the root by its own name), looked up once.
    SceneObject& Named(std::string_view name);

private:
    static constexpr float sCurrentScale = 1.5f;

    std::map<std::string, Ref<SceneObject>, std::less<>> mNamed;
};
