/*
 * Loads a json resource file into a shared document, giving null when the file can't be read or
 * its text doesn't parse.
 */
#include "engine/resources/DataAsset.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

void DataAsset::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<DataAsset>(
        "DataAsset", {"json"}, [](const ResourceFile& file) -> std::shared_ptr<DataAsset> {
            auto text = file.ReadAll();
            if (!text) return nullptr;
            std::string error;
            auto json = JsonRecord::ParseOrNull<nlohmann::ordered_json>(*text, &error);
            // The error text, not the returned json value, decides whether the load failed.
            if (!error.empty()) {
                Log::Warning("[Resources] \"{}\" (DataAsset): not valid JSON: {}", file.path, error);
                return nullptr;
            }
            return std::make_shared<DataAsset>(std::move(json));
        });
}
