#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

class MotorcycleTemplate;
class Player;

/// Every vehicle carries the one legacy rider, whatever its row names: the rows' rider columns
/// are rewritten before the rider is made. Per-model mount fits exist as a table, kept empty.
class LegacyMotorcycleRider {
public:
    LegacyMotorcycleRider() = delete;

    static constexpr const char* Skin = "Entities/Player_1/beixindahan/player";
    static constexpr const char* Controller = "Entities/Player_1/beixindahan/player_beixindahan";

    struct Fit {
        Fit(const std::string& model, float height, float forward)
            : path("Entities/Motorcycle/" + model), mount(0.0f, height, forward) {}
        std::string path;
        Vec3 mount;  // the mount node's local position
    };
    static inline const std::vector<Fit> Fits{};

    /// Sets the row's skin and controller to the legacy ones and drops its hat.
    static void UseOn(const std::shared_ptr<MotorcycleTemplate>& row);
    /// The fit of a motor row riding the legacy rider; none otherwise (and the table is empty).
    static const Fit* GetFit(const std::shared_ptr<MotorcycleTemplate>& row);
    static void ApplyTemplate(const std::shared_ptr<MotorcycleTemplate>& row);
    static void AlignMount(Player* player, const std::shared_ptr<MotorcycleTemplate>& row);
};
