#pragma once
#include <memory>

class ObjectTemplate;

/// The agreement view's holder, "UI/UserAgreementResources" ({"prefab": template path}).
class UserAgreementResources {
public:
    static constexpr const char* sHolderName = "UserAgreementResources";
    static constexpr const char* sMissingMessage = "UserAgreementResources prefab missing.";

    UserAgreementResources() = delete;

    /// The layout template; throws InvalidOperation with sMissingMessage when either is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
