#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

class MotorcycleTemplate;

/// The released motorcycles and the art rules they follow. This holds what the vehicle asks of
/// the catalog (its boost effect and speed-line overlay); the shop builds the rest on it.
class MotorcycleCatalog {
public:
    MotorcycleCatalog() = delete;

    static constexpr std::array<std::string_view, 10> VisibleKeys = {"1001", "1002", "1003", "1004", "1005",
                                                                     "1006", "1007", "1008", "1009", "1010"};

    static bool IsVisibleKey(std::string_view key);
    /// "FS_penqi_NN" for models numbered 1 to 19 under "Entities/Motocycle_1/moto_", else the
    /// row's own `accelerateEffect`; empty for no row.
    static std::string ResolveAccelerateEffect(const std::shared_ptr<MotorcycleTemplate>& row);
    /// 1 to 10 for a released motorcycle (by key, else by model number), else 0.
    static int GetNewMotorNumber(const std::shared_ptr<MotorcycleTemplate>& row);
    /// Older models hang their boost effect under the "accelerate" node's children.
    static bool UsesLegacySpeedLineOverlay(const std::shared_ptr<MotorcycleTemplate>& row) {
        return GetNewMotorNumber(row) == 0;
    }
    /// The number after "Entities/Motocycle_1/moto_" up to the next "/"; 0 otherwise.
    static int ModelNumber(const std::shared_ptr<MotorcycleTemplate>& row);
};
