#pragma once
#include <memory>

class ObjectTemplate;

/// The holder asset at "UI/AntiAddictionResources" naming the compliance dialog's
/// template: {"prefab": "<template path>"}. The start-up dialog builds from it.
class AntiAddictionResources {
public:
    AntiAddictionResources() = delete;

    static constexpr const char* sHolderPath = "UI/AntiAddictionResources";

    /// The template; throws InvalidOperation when the holder or its template is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
