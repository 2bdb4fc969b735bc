#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The rider skin textures rivals wear, read once from the JSON text "Appearance/AppearanceCatalog".
/// It plans one skin per rival of a level (distinct ones on the opening level) and picks a ready
/// skin for a rival that comes without a plan.
class AppearanceCatalog {
public:
    AppearanceCatalog() = delete;

    static constexpr const char* sAssetPath = "Appearance/AppearanceCatalog";

    /// The catalog's record. A key of the wrong JSON type reads as missing; a pool entry that is
    /// not a string reads as null.
    struct Definition {
        std::string playerDefault;
        std::optional<std::vector<std::optional<std::string>>> openingNpcSkins;
        std::optional<std::vector<std::optional<std::string>>> npcSkins;
    };

    /// The validated catalog, loaded on first use. Throws InvalidOperation naming what is wrong;
    /// a text that is not JSON throws the JSON reader's error. A failure is not remembered, so
    /// the next call loads again.
    static const Definition& Get();
    /// `count` skin paths, one per rival: distinct opening skins on the opening level, else
    /// draws from the pool with repeats. Throws std::out_of_range naming "count" below 0.
    static std::vector<std::string> PlanNpcSkins(int count, bool openingLevel);
    /// A pool entry whose texture loads, drawn uniformly; throws InvalidOperation
    /// "No NPC appearance is ready" when none does.
    static std::string RandomReadyNpcSkin();

    /// Reads a record without validating it; keys of the wrong type stay missing.
    static Definition Parse(const std::string& text);

private:
    static inline std::shared_ptr<Definition> sDefinition;
    static const bool sResetRegistered;  // forgotten with every host
};
