#pragma once
#include <map>
#include <string>

#include "platform/common/KeyValueStore.h"

/// A store that lives in memory; counts saves so tests can see that a quit saved first.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Save() override { ++mSaveCount; }

    bool HasKey(std::string_view key) const { return mValues.find(key) != mValues.end(); }
    int saveCount() const { return mSaveCount; }

private:
    std::map<std::string, std::string, std::less<>> mValues;
    int mSaveCount = 0;
};
