#pragma once
#include "engine/resources/ResourcePackLayer.h"

/// The pack layer of this build: it holds no packs and downloads nothing.
class NoResourcePacks final : public ResourcePackLayer {
public:
    std::shared_ptr<Resource> Find(std::string_view, std::type_index) override { return nullptr; }
};
