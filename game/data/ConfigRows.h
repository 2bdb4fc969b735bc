#pragma once
#include <memory>
#include <string>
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
    Ptr Find(const std::string& key) const {
        const auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : mRows[it->second];
    }
    bool ContainsKey(const std::string& key) const { return mIndex.count(key) != 0; }
    void Clear() {
        mRows.clear();
        mIndex.clear();
    }
    size_t size() const { return mRows.size(); }
    bool empty() const { return mRows.empty(); }
    const Ptr& operator[](size_t i) const { return mRows[i]; }
    auto begin() const { return mRows.begin(); }
    auto end() const { return mRows.end(); }

private:
    std::vector<Ptr> mRows;
    std::unordered_map<std::string, size_t> mIndex;
};
