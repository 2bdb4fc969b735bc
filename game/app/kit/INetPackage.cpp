/*
 * Parses text with exceptions turned off, rejects a discarded result, and hands the value to the
 * virtual JSON overload.
 */
#include "game/app/kit/INetPackage.h"

#include <stdexcept>
#include <string>

void INetPackage::SerializeFromJson(std::string_view text) {
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
    if (value.is_discarded()) throw std::invalid_argument("[HttpManager] package text is not JSON");
    SerializeFromJson(value);
}
