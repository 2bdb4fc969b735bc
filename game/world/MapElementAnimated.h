#pragma once
#include "engine/core/Ref.h"
#include "game/world/MapElement.h"

/// When an animated set piece starts its path.
enum class LaunchMode {
    immediate = 0,  // on activation
    offscreen = 1,  // once the main camera has passed it
    none = 2,       // never by itself
};

/// A set piece whose first child (the animated body) follows a path tween; never retired.
class MapElementAnimated : public MapElement {
public:
    MapElementType type() const override { return MapElementType::Animated; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Animated/"; }

    LaunchMode launchMode = LaunchMode::offscreen;
    bool initialVisible = false;  // the body shows before launch

    float refz() const override { return sNeverRetired; }
    void Enter() override;
    /// Also fails when the element has no child, since its first child is its body.
    void Serialize(const LevelMapEntry& entry) override;
    nlohmann::ordered_json ToJson() const override;

    float bodySpinMultiplier() const { return mBodySpinMultiplier; }
    bool IsLaunched() const { return mLaunched; }

    static constexpr float sNeverRetired = 999999.0f;
    /// Seconds between the offscreen checks, the first one included.
    static constexpr float sLaunchTestInterval = 1.0f;
    static constexpr const char* sLaunchTestName = "OnLaunchTest";

private:
    void OnLaunchTest();
    void Launch();

    Ref<Transform> mCameraTrans;  // the main camera's node, taken at activation
    Ref<Transform> mRootNode;     // the first child
    float mBodySpinMultiplier = 1.0f;
    bool mLaunched = false;
};
