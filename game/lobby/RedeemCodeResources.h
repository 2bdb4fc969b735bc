#pragma once
#include <memory>

class ObjectTemplate;

/// The redeem-code popup's holder, "UI/RedeemCodeResources" ({"prefab": template path}).
class RedeemCodeResources {
public:
    static constexpr const char* sHolderName = "RedeemCodeResources";
    static constexpr const char* sMissingMessage = "RedeemCodeResources is missing its prefab reference.";

    RedeemCodeResources() = delete;

    /// The layout template; throws InvalidOperation with sMissingMessage when the holder or the
    /// template is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
