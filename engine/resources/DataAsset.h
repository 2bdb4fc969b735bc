#pragma once
#include <nlohmann/json.hpp>

#include "engine/resources/Resource.h"

class Resources;

/// A JSON document read once and shared (configuration records, resource holders).
/// Files: .json. Member order is kept as written.
class DataAsset final : public Resource {
public:
    explicit DataAsset(nlohmann::ordered_json data) : mData(std::move(data)) {}

    const nlohmann::ordered_json& data() const { return mData; }

    static void RegisterLoader(Resources& resources);

private:
    nlohmann::ordered_json mData;
};
