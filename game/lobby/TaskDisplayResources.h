#pragma once
#include <memory>

class ObjectTemplate;

/// The task popup's holder, "UI/TaskDisplayResources" ({"prefab": template path}).
class TaskDisplayResources {
public:
    static constexpr const char* sHolderName = "TaskDisplayResources";
    static constexpr const char* sMissingMessage = "TaskDisplayResources prefab missing.";

    TaskDisplayResources() = delete;

    /// The layout template; throws InvalidOperation with sMissingMessage when the holder or the
    /// template is missing.
    static std::shared_ptr<ObjectTemplate> Resolve();
};
