/*
 * Keeps each test's bucket in functions for the run and, for drawn tests, in the preferences for
 * later runs. Set turns a variant count into equal weights for SetWithWeights, which does the
 * drawing, while Fixed goes straight to Put. Get and the label methods read only functions, so a
 * stored bucket has no effect until its test has been set in this run.
 */
#include "game/app/shell/ABTestManager.h"

#include <algorithm>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "platform/common/Platform.h"

namespace {
std::string StoreKey(const std::string& name) {
    return "abtest_" + name;
}
}  // namespace

const bool ABTestManager::sResetRegistered = HostStatics::Add([] { ABTestManager::functions.clear(); });

std::string ABTestManager::autoName() {
    (void)sResetRegistered;
    // Appended rather than "v" + version: GCC 12 warns falsely (-Wrestrict) on a literal
    // prefixed to a temporary.
    std::string name(1, 'v');
    name += Platform::Of(World::Current()).device().appVersion();
    return name;
}

void ABTestManager::Set(const std::string& name, int variantCount) {
    // A negative count becomes an empty weight list, which ends in bucket 0.
    SetWithWeights(name, std::vector<int>(size_t(std::max(variantCount, 0)), 1));
}

void ABTestManager::SetWithWeights(const std::string& name, const std::vector<int>& weights) {
    const std::string key = StoreKey(name);
    const int count = int(weights.size());
    if (Prefs::HasKey(key)) {
        const int stored = Prefs::GetInt(key, 0);
        Put(name, stored);
        // A negative bucket is as foreign to these weights as one past their end.
        if (stored >= 0 && stored < count) return;
    }
    int total = 0;
    for (const int w : weights)
        total += std::max(w, 0);
    const int r = Random::Global().Range(0, total);  // 0 when total is 0
    // Starts at count, the answer when no weight is positive. That value fails the range check
    // above, so such a test is drawn again on the next call.
    int bucket = count;
    int running = 0;
    for (int i = 0; i < count; ++i) {
        running += std::max(weights[size_t(i)], 0);
        // Each bucket owns as many values of r as its weight: with weights 1, 0, 3, r = 0 gives
        // bucket 0 and r = 1 to 3 gives bucket 2. The strict comparison keeps a zero weight from
        // being picked.
        if (running > r) {
            bucket = i;
            break;
        }
    }
    Put(name, bucket);
    Prefs::SetInt(key, bucket);
    Prefs::Save();
}

void ABTestManager::Fixed(const std::string& name, int value) {
    Put(name, value);
}

int ABTestManager::Get(const std::string& name) {
    const auto it =
        std::find_if(functions.begin(), functions.end(), [&](const auto& f) { return f.first == name; });
    return it == functions.end() ? 0 : it->second;
}

std::string ABTestManager::abtValue() {
    const std::string name = autoName();
    return name + "." + std::to_string(Get(name));
}

std::string ABTestManager::ToString() {
    std::string text;
    for (const auto& [name, bucket] : functions) {
        if (!text.empty()) text += ',';
        text += name + "-" + std::to_string(bucket);
    }
    return text;
}

void ABTestManager::Log(const std::string& log) {
    ::Log::Info("<color=#FFFF00>{}</color>", log);
}

void ABTestManager::Put(const std::string& name, int bucket) {
    (void)sResetRegistered;
    const auto it =
        std::find_if(functions.begin(), functions.end(), [&](const auto& f) { return f.first == name; });
    if (it != functions.end())
        it->second = bucket;
    else
        functions.emplace_back(name, bucket);
}
