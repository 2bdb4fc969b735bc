/*
 * Holds a template's parsed JSON and the plan compiled from it. Parse makes sure the root is an
 * object before a template is built, and plan compiles lazily and caches the result.
 */
#include "engine/scene/ObjectTemplate.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplatePlan.h"

std::string ObjectTemplate::instanceName() const {
    // A "name" that isn't a string is treated like a missing one.
    if (const auto it = mRoot.find("name"); it != mRoot.end() && it->is_string())
        return it->get<std::string>();
    return name();
}

std::shared_ptr<const TemplatePlan> ObjectTemplate::plan(const ComponentRegistry& registry) const {
    // Replacing mPlan doesn't disturb callers still using the earlier plan, as their shared_ptr
    // keeps it alive.
    if (!mPlan || !mPlan->Fits(registry)) mPlan = TemplatePlan::Compile(mRoot, name(), registry);
    return mPlan;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string_view path) {
    std::string error;
    nlohmann::json root = JsonRecord::ParseOrNull(text, &error);
    if (!error.empty()) {
        Log::Warning("[Scene] template \"{}\": not valid JSON: {}", path, error);
        return nullptr;
    }
    // Valid JSON can still be the wrong shape: the text [1, 2] parses without an error and is
    // turned away here.
    if (!root.is_object()) {
        Log::Warning("[Scene] template \"{}\": the file must hold one node object", path);
        return nullptr;
    }
    return std::make_shared<ObjectTemplate>(std::move(root), std::string(path));
}

void ObjectTemplate::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<ObjectTemplate>("ObjectTemplate", {"template.json"},
                                             [](const ResourceFile& file) -> std::shared_ptr<ObjectTemplate> {
                                                 auto text = file.ReadAll();
                                                 if (!text) return nullptr;
                                                 return Parse(*text, file.path);
                                             });
}
