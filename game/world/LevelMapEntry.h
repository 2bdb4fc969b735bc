#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// One object of a level map file with where it came from, for reads that throw with a
/// message naming the level, the array, the entry and the key. Number kinds are the file
/// format: a number written with a point or an exponent is a real, any other an integer,
/// and a key given the other kind is an error.
class LevelMapEntry {
public:
    LevelMapEntry(const nlohmann::json& node, std::string_view levelPath, std::string_view array,
                  size_t index)
        : mNode(node), mLevelPath(levelPath), mArray(array), mIndex(index) {}

    const nlohmann::json& node() const { return mNode; }
    bool Has(std::string_view key) const;

    /// A required real; throws std::invalid_argument when missing or of another kind.
    float Real(std::string_view key) const;
    /// An optional real: the fallback when missing, an error when of another kind.
    float RealOr(std::string_view key, float fallback) const;
    /// A required integer that fits 32 bits.
    int32_t Integer(std::string_view key) const;
    /// A required string.
    std::string Text(std::string_view key) const;

    /// An integer, a real or a numeric string read with "." whatever the locale; the
    /// fallback when missing or unreadable. Never throws.
    static float Lenient(const nlohmann::json& object, std::string_view key, float fallback);

    /// A float as the writer stores it: its shortest decimal form, so 0.1f writes as 0.1
    /// and whole values keep their point (3.0).
    static double WritableReal(float value);

    /// "[GameWorldMap] level "P", MapElements[3], key "px": " + what.
    std::string Describe(std::string_view key, std::string_view what) const;
    /// The same without a key, for problems of the whole entry.
    std::string DescribeEntry(std::string_view what) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

    const nlohmann::json& mNode;
    std::string_view mLevelPath;
    std::string_view mArray;
    size_t mIndex;
};
