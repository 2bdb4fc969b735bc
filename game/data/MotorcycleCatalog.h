#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hook.h"

class MainTemplate;
class MotorcycleTemplate;

/// The released motorcycles, the older ones the main row still lists, their art and the shop's
/// quality order. The catalog writes its values into the table rows themselves, so every later
/// reader of a row (shop, race, riders, warm-up) sees the catalog's art.
class MotorcycleCatalog {
public:
    MotorcycleCatalog() = delete;

    static constexpr int NewMotorcycleCount = 10;
    static constexpr std::array<std::string_view, NewMotorcycleCount> VisibleKeys = {
        "1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008", "1009", "1010"};
    static constexpr std::array<std::string_view, NewMotorcycleCount> VisibleNames = {
        "@8018", "@8009", "@8011", "@8010", "@8012", "@8020", "@8014", "@8015", "@8016", "@8017"};
    static constexpr std::array<std::string_view, NewMotorcycleCount> VisibleIcons = {
        "trial_motor1", "trial_motor18", "trial_motor11", "trial_motor9", "trial_motor19",
        "trial_motor7", "trial_motor13", "trial_motor2",  "trial_motor4", "trial_motor5"};

    /// Puts the legacy rider on a row (its skin, controller and no hat). The rider code answers
    /// it at registration; the data layer cannot reach the riders itself.
    static inline Hook<void(const std::shared_ptr<MotorcycleTemplate>&)> UseLegacyRider;

    /// The model of released motorcycle n (1..10): "Entities/Motocycle_1/moto_N/motor_NN", number
    /// 7 riding the moto_13 model.
    static std::string ReleasedModelPath(int n);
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

    /// The shop's motorcycle rows: the ten released ones in key order, then the older ones the
    /// main row (the hub's config when none is given) lists. Writes the catalog's art into the
    /// rows; calling it again writes the same. Throws InvalidOperation when a released row is
    /// missing from the table.
    static std::vector<std::shared_ptr<MotorcycleTemplate>>
    CreateVisibleTemplates(const std::shared_ptr<MainTemplate>& mainRow = nullptr);
    /// Sorts by CompareQuality; rows equal on every key may come in any order.
    static void SortByQuality(std::vector<std::shared_ptr<MotorcycleTemplate>>& rows);
    /// Quality level, then gem price, then model number, each ascending; a missing row or
    /// quality sorts last. Negative, 0 or positive.
    static int CompareQuality(const std::shared_ptr<MotorcycleTemplate>& a,
                              const std::shared_ptr<MotorcycleTemplate>& b);

    // The rules the lists above are built on.
    /// The number after "Entities/Motocycle_1/moto_" up to the next "/"; 0 otherwise.
    static int ModelNumber(const std::shared_ptr<MotorcycleTemplate>& row);
    /// The quality row's level; the largest int for no row or no quality.
    static int QualityLevel(const std::shared_ptr<MotorcycleTemplate>& row);
    /// An older shop motorcycle the main row may add: a decimal key below 2000 that is not
    /// released, has no "_" and is not 1028 or 1029.
    static bool IsLegacyShopKey(std::string_view key);

private:
    static const bool sResetRegistered;  // the rider answer is set again by every host
};
