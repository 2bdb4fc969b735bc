#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/Resource.h"

class ComponentRegistry;
class Resources;
class TemplatePlan;

/// An object template (also an interface template): one node tree in the template
/// format (docs/templates.md), read once and shared. Files: NAME.template.json.
/// Instantiate it through Templates.
class ObjectTemplate final : public Resource {
public:
    ObjectTemplate(nlohmann::json root, std::string path)
        : Resource(std::move(path)), mRoot(std::move(root)) {}

    /// The root node object.
    const nlohmann::json& root() const { return mRoot; }
    /// The instance's name: the root's "name", else the file's name.
    std::string instanceName() const;

    /// What instances are built from, made on first use and again once the registry changes.
    /// Holds on to this template's JSON: keep the template alive while using it.
    std::shared_ptr<const TemplatePlan> plan(const ComponentRegistry& registry) const;

    /// Null, after a warning naming the path, for text that is not a JSON object.
    /// `path` names the template in messages.
    static std::shared_ptr<ObjectTemplate> Parse(std::string_view text, std::string_view path);
    static void RegisterLoader(Resources& resources);

private:
    nlohmann::json mRoot;
    mutable std::shared_ptr<const TemplatePlan> mPlan;
};
