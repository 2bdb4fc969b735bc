#pragma once
#include <memory>

class ObjectTemplate;

/// The privacy view's holder, "UI/PrivacyPolicyResources" ({"prefab": template path}).
class PrivacyPolicyResources {
public:
    static constexpr const char* sHolderName = "PrivacyPolicyResources";
    static constexpr const char* sMissingMessage = "PrivacyPolicyResources prefab missing.";

    PrivacyPolicyResources() = delete;

    /// The layout template; throws InvalidOperation with sMissingMessage when either is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
