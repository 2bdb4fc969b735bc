/*
 * Loads the rider skin lists once, checks them and hands out skins for rivals. Get is the gate: it
 * loads the text, runs Parse and Validate, and keeps the result in sDefinition for later calls.
 * PlanNpcSkins and RandomReadyNpcSkin go through Get and dereference the optional lists and
 * entries without checks, relying on what Validate has established.
 */
#include "game/riders/AppearanceCatalog.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/HostStatics.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/world/ThemePacks.h"

namespace {
using Skins = std::vector<std::optional<std::string>>;

// Keeps a missing list apart from a bad entry: no array gives nullopt, while ["a", 5] gives two
// entries, "a" and null. An empty array is a present, empty list. Validate needs these
// differences.
std::optional<Skins> ReadSkins(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return std::nullopt;
    Skins skins;
    for (const nlohmann::json& entry : *it)
        skins.push_back(entry.is_string() ? std::optional<std::string>(entry.get<std::string>())
                                          : std::nullopt);
    return skins;
}

// Passing means exactly three opening skins and a pool with at least one entry, with no null or
// empty string in either.
void Validate(const AppearanceCatalog::Definition& d) {
    if (d.playerDefault.empty() || !d.openingNpcSkins || d.openingNpcSkins->size() != 3 || !d.npcSkins ||
        d.npcSkins->empty())
        throw InvalidOperation("Invalid appearance catalog");
    // Built before the opening skins are checked, because each of those must also be in the pool.
    // insert().second is false for a path already seen, which is how duplicates are caught in both
    // sets.
    std::set<std::string> pool;
    for (const auto& skin : *d.npcSkins)
        if (!skin || skin->empty() || !pool.insert(*skin).second)
            throw InvalidOperation("NPC skin pool contains duplicate or empty paths");
    std::set<std::string> opening;
    // Membership in the pool also rules out empty paths. With pool a, b, c, d and player d, the
    // opening list a, b, c passes; a, b, b fails on the repeat and a, b, d on the player's skin.
    for (const auto& skin : *d.openingNpcSkins)
        if (!skin || !pool.contains(*skin) || *skin == d.playerDefault || !opening.insert(*skin).second)
            throw InvalidOperation("Opening NPC skins must be distinct from each other and the player");
}
}  // namespace

AppearanceCatalog::Definition AppearanceCatalog::Parse(const std::string& text) {
    const nlohmann::json record = nlohmann::json::parse(text);
    Definition definition;
    // No record ("null", a number...) leaves everything empty, which validation rejects.
    if (!record.is_object()) return definition;
    if (const auto it = record.find("playerDefault"); it != record.end() && it->is_string())
        definition.playerDefault = it->get<std::string>();
    definition.openingNpcSkins = ReadSkins(record, "openingNpcSkins");
    definition.npcSkins = ReadSkins(record, "npcSkins");
    return definition;
}

const AppearanceCatalog::Definition& AppearanceCatalog::Get() {
    (void)sResetRegistered;
    if (sDefinition) return *sDefinition;
    const auto asset = World::Current().Service<Resources>().Load<TextAsset>(sAssetPath);
    if (!asset) throw InvalidOperation("Missing appearance catalog");
    auto definition = std::make_shared<Definition>(Parse(asset->text()));
    Validate(*definition);
    // Stored only after Validate has passed, so a bad catalog never becomes visible to later
    // calls.
    sDefinition = std::move(definition);
    return *sDefinition;
}

// A negative count fails before anything is loaded. A count of 0 gives an empty plan but still
// loads and validates the catalog.
std::vector<std::string> AppearanceCatalog::PlanNpcSkins(int count, bool openingLevel) {
    if (count < 0) throw std::out_of_range("count");
    const Definition& catalog = Get();
    std::vector<std::string> plan;
    plan.reserve(size_t(count));
    Random& random = Random::Global();
    if (!openingLevel) {
        for (int i = 0; i < count; ++i)
            plan.push_back(*(*catalog.npcSkins)[random.Index(catalog.npcSkins->size())]);
        return plan;
    }
    if (catalog.openingNpcSkins->size() < size_t(count))
        throw InvalidOperation("Opening NPC count exceeds the distinct local skin pool");
    // A copy, because the catalog is shared and must keep its order.
    Skins shuffled = *catalog.openingNpcSkins;
    // Fisher-Yates shuffle: for three skins, slot 2 swaps with one of slots 0 to 2, then slot 1
    // with slot 0 or 1. The first `count` entries are then distinct.
    for (size_t k = shuffled.size(); k >= 2; --k)
        std::swap(shuffled[k - 1], shuffled[random.Index(k)]);
    for (int i = 0; i < count; ++i)
        plan.push_back(*shuffled[size_t(i)]);
    return plan;
}

// Readiness is asked again on each call, so the candidates can change between calls. They are
// collected before drawing so that each ready skin has the same chance: with 4 ready out of 10,
// one in four.
std::string AppearanceCatalog::RandomReadyNpcSkin() {
    std::vector<std::string> ready;
    for (const auto& skin : *Get().npcSkins)
        if (ThemePacks::IsSkinReady(*skin)) ready.push_back(*skin);
    if (ready.empty()) throw InvalidOperation("No NPC appearance is ready");
    return ready[Random::Global().Index(ready.size())];
}

// Drops the cached definition when host statics are reset, so the next Get loads it again. A
// reference returned by Get must not be held across that reset.
const bool AppearanceCatalog::sResetRegistered = HostStatics::Add([] { sDefinition.reset(); });
