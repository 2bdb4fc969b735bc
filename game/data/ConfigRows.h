#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// A table's rows by key, in the order they were added (file order).
template <class Row> class ConfigRows {
public:
    using Ptr = std::shared_ptr<Row>;

    /// False (and nothing added) when the key is taken.
    bool TryAdd(const std::string& key, Ptr row) {
        if (!mIndex.emplace(key, mRows.size()).second) return false;
        mRows.push_back(std::move(row));
        return true;
    }
    Ptr Find(std::string_view key) const {
        const auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : mRows[it->second];
    }
    bool ContainsKey(std::string_view key) const { return mIndex.find(key) != mIndex.end(); }
    void Clear() {
        mRows.clear();
        mIndex.clear();
    }
    /// Room for `count` rows without growing while a table parses.
    void Reserve(size_t count) {
        mRows.reserve(count);
        mIndex.reserve(count);
    }
    size_t size() const { return mRows.size(); }
    bool empty() const { return mRows.empty(); }
    const Ptr& operator[](size_t i) const { return mRows[i]; }
    auto begin() const { return mRows.begin(); }
    auto end() const { return mRows.end(); }

private:
    // Looks keys up by view, so a reference field's parts need no string of their own.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Ptr> mRows;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> mIndex;
};
