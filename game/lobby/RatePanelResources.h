#pragma once
#include <memory>

class ObjectTemplate;

/// The rating popup's holder, "UI/RatePanelResources" ({"prefab": template path}).
class RatePanelResources {
public:
    static constexpr const char* sHolderName = "RatePanelResources";
    static constexpr const char* sMissingMessage = "RatePanelResources is missing its prefab reference.";

    RatePanelResources() = delete;

    /// The layout template; throws InvalidOperation with sMissingMessage when either is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
