#pragma once
#include <memory>

class ObjectTemplate;

/// The sign-in popup's holder, "UI/DailySignInResources" ({"prefab": template path}).
class DailySignInResources {
public:
    static constexpr const char* sHolderName = "DailySignInResources";
    static constexpr const char* sMissingMessage = "DailySignInResources is missing its prefab reference.";

    DailySignInResources() = delete;

    /// The layout template; throws InvalidOperation with sMissingMessage when the holder or the
    /// template is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
