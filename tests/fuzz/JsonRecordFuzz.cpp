// Feeds arbitrary text to the plain-record JSON reader and reads every field of every
// object in it with every typed read. Bad input must give errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/JsonRecord.h"

namespace {

constexpr int sMaxDepth = 32;

template <class Json> void ReadAll(const Json& value, int depth) {
    if (depth > sMaxDepth) return;
    // Typed reads on something that is not an object must fail cleanly too.
    (void)JsonRecord::Int(value, "x");
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string& key = it.key();
            (void)JsonRecord::Int(value, key).ValueOr(0);
            (void)JsonRecord::Int64(value, key).ValueOr(0);
            (void)JsonRecord::Bool(value, key).ValueOr(false);
            (void)JsonRecord::Float(value, key).ValueOr(0.0f);
            (void)JsonRecord::String(value, key).ValueOr("");
            if (const auto array = JsonRecord::Array(value, key); array.HasValue() && *array.value)
                for (const Json& item : **array.value)
                    ReadAll(item, depth + 1);
            ReadAll(it.value(), depth + 1);
        }
    } else if (value.is_array()) {
        for (const Json& item : value)
            ReadAll(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    ReadAll(JsonRecord::ParseOrNull(text, &error), 0);
    ReadAll(JsonRecord::ParseOrNull<nlohmann::ordered_json>(text, &error), 0);
    (void)JsonRecord::ParseOrNull(text, nullptr);
    return 0;
}
