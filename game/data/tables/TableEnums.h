/*
 * Pairs each table enum with a TableEnumNames specialisation that lists its members' names as
 * text. A name's index equals the enumerator's value, so the two lists must stay in the same
 * order; None (-1) and Quantity, the number of named members, have no text. For LevelType, boss is
 * 1 and names[1] is "boss", while Quantity is 3, the array's size.
 */
#pragma once
#include <array>
#include <string_view>

#include "game/data/TableEnum.h"

// The enumerations that configuration tables name by member.

enum class LevelType { None = -1, bonus, boss, normal, Quantity };
// An array size larger than the list would still compile and leave empty names at the end, so the
// size has to change together with the enum.
template <> struct TableEnumNames<LevelType> {
    static constexpr std::array<std::string_view, 3> names = {"bonus", "boss", "normal"};
};

enum class RecommendType { None = -1, empty, motor, weapon, Quantity };
template <> struct TableEnumNames<RecommendType> {
    static constexpr std::array<std::string_view, 3> names = {"empty", "motor", "weapon"};
};

enum class BossType { None = -1, beast, car, copter, Quantity };
template <> struct TableEnumNames<BossType> {
    static constexpr std::array<std::string_view, 3> names = {"beast", "car", "copter"};
};

enum class VehicleType { None = -1, horse, kart, motor, slide, Quantity };
template <> struct TableEnumNames<VehicleType> {
    static constexpr std::array<std::string_view, 4> names = {"horse", "kart", "motor", "slide"};
};

enum class MotorCapacity { None = -1, acc, fever, none, Quantity };
template <> struct TableEnumNames<MotorCapacity> {
    static constexpr std::array<std::string_view, 3> names = {"acc", "fever", "none"};
};

enum class TaskType {
    None = -1,
    accelerate,
    beat,
    coin,
    fullBloodPass,
    meters,
    pass,
    treasure,
    win,
    Quantity
};
template <> struct TableEnumNames<TaskType> {
    static constexpr std::array<std::string_view, 8> names = {
        "accelerate", "beat", "coin", "fullBloodPass", "meters", "pass", "treasure", "win"};
};

// Shares some names with TaskType but not always their values: treasure is 5 here and 6 there, so
// the two cannot be converted by number.
enum class UrgentTaskType { None = -1, accelerate, beat, gem, hitObstacle, jump, treasure, Quantity };
template <> struct TableEnumNames<UrgentTaskType> {
    static constexpr std::array<std::string_view, 6> names = {"accelerate",  "beat", "gem",
                                                              "hitObstacle", "jump", "treasure"};
};

enum class WeaponType { None = -1, gun, stick, Quantity };
template <> struct TableEnumNames<WeaponType> {
    static constexpr std::array<std::string_view, 2> names = {"gun", "stick"};
};
