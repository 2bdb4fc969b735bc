#pragma once
#include <memory>

class ObjectTemplate;

/// The pause popup's holder asset at "UI/InGamePauseResources": {"prefab": "<template path>"}.
class InGamePauseResources {
public:
    InGamePauseResources() = delete;

    static constexpr const char* sHolderName = "InGamePauseResources";  // under "UI/"
    static constexpr const char* sMissingMessage = "InGamePauseResources is missing its prefab reference.";

    /// The template; throws InvalidOperation with sMissingMessage when the holder or its
    /// template is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
