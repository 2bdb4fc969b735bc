/*
 * Reads single fields of a JSON record into FieldResult and parses text without throwing. Each
 * field reader first calls Find, which settles the missing and not-an-object cases, then checks
 * kind and range before converting, so a result ends up with a value, the missing flag or an error
 * text. Fail words the field errors, with kind names from KindName. ParseOrNull parses once and,
 * when the caller wants the reason for a failure, runs a second pass through ErrorOnlySax. The
 * macro near the end instantiates the templates for both JSON types.
 */
#include "engine/core/JsonRecord.h"

#include <cmath>
#include <limits>

namespace {

template <class Json> const char* KindName(const Json& v) {
    return JsonRecord::KindName(v.type());
}

// Leaves value empty and missing false, so a caller can tell a bad field from an absent one.
template <class T> FieldResult<T> Fail(std::string_view key, std::string_view what) {
    FieldResult<T> r;
    r.error = "field \"" + std::string(key) + "\": " + std::string(what);
    return r;
}

template <class T, class Json>
FieldResult<T> WrongKind(std::string_view key, const char* expected, const Json& v) {
    return Fail<T>(key, std::string("expected ") + expected + ", found " + KindName(v));
}

// Finds the member, or fills `result` with "missing" or the not-an-object error.
template <class T, class Json>
const Json* Find(const Json& obj, std::string_view key, FieldResult<T>& result) {
    // Checked first because find on a non-object returns end(), which would report a malformed
    // record as merely missing a field.
    if (!obj.is_object()) {
        result = Fail<T>(key, std::string("record is ") + KindName(obj) + ", not an object");
        return nullptr;
    }
    const auto it = obj.find(key);
    if (it == obj.end()) {
        result.missing = true;
        return nullptr;
    }
    return &*it;
}

// Shared by Int and Int64. The casts come after the range checks, since T may be narrower than the
// stored number: with T = int32_t, 2147483647 is accepted and 2147483648 is refused.
template <class T, class Json>
FieldResult<T> ReadInteger(const Json& obj, std::string_view key, const char* expected) {
    FieldResult<T> result;
    const Json* v = Find(obj, key, result);
    if (!v) return result;
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    // The unsigned test has to come first: is_number_integer() is also true for unsigned values,
    // and reading 18446744073709551615 as int64_t would turn it into -1, which passes the range
    // check.
    if (v->is_number_unsigned()) {
        const auto u = v->template get<uint64_t>();
        if (u > static_cast<uint64_t>(hi))
            return Fail<T>(key, std::string("expected ") + expected + ", found number out of range");
        result.value = static_cast<T>(u);
    } else if (v->is_number_integer()) {
        const auto i = v->template get<int64_t>();
        if (i < lo || i > hi)
            return Fail<T>(key, std::string("expected ") + expected + ", found number out of range");
        result.value = static_cast<T>(i);
    } else if (v->is_number_float()) {
        // Writers that only know doubles put 3 as 3.0; take whole values, refuse fractions.
        const double d = v->template get<double>();
        // NaN ends here too, as it never equals itself; infinity gets past this line and is caught
        // by the range test below.
        if (std::trunc(d) != d) return WrongKind<T>(key, expected, *v);
        // hi + 1 is a power of two, so the bound is exact in double.
        if (d < static_cast<double>(lo) || d >= -static_cast<double>(lo))
            return Fail<T>(key, std::string("expected ") + expected + ", found number out of range");
        result.value = static_cast<T>(d);
    } else {
        return WrongKind<T>(key, expected, *v);
    }
    return result;
}

/// Records only the first syntax error; every other event is accepted and dropped.
template <class Json> class ErrorOnlySax : public nlohmann::json_sax<Json> {
public:
    using Base = nlohmann::json_sax<Json>;
    std::string message;

    // Returning true tells the parser to go on; a false from one of these handlers would end the
    // pass before the error is reached.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(typename Base::number_integer_t) override { return true; }
    bool number_unsigned(typename Base::number_unsigned_t) override { return true; }
    bool number_float(typename Base::number_float_t, const typename Base::string_t&) override { return true; }
    bool string(typename Base::string_t&) override { return true; }
    bool binary(typename Base::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(typename Base::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // Only a leading bracketed tag is cut, since "] " may also occur later in the text. For
        // "[x] bad token", end is 2 and erasing 4 characters leaves "bad token".
        std::string what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix; the offset says more.
        if (const size_t end = what.find("] "); !what.empty() && what[0] == '[' && end != std::string::npos)
            what.erase(0, end + 2);
        message = "byte " + std::to_string(position) + ": " + what;
        return false;
    }
};

}  // namespace

template <class Json> FieldResult<int32_t> JsonRecord::Int(const Json& obj, std::string_view key) {
    return ReadInteger<int32_t>(obj, key, "int");
}

// 3000000000 is read here but is out of range for Int.
template <class Json> FieldResult<int64_t> JsonRecord::Int64(const Json& obj, std::string_view key) {
    return ReadInteger<int64_t>(obj, key, "int64");
}

template <class Json> FieldResult<bool> JsonRecord::Bool(const Json& obj, std::string_view key) {
    FieldResult<bool> result;
    const Json* v = Find(obj, key, result);
    if (!v) return result;
    if (!v->is_boolean()) return WrongKind<bool>(key, "bool", *v);
    result.value = v->template get<bool>();
    return result;
}

template <class Json> FieldResult<float> JsonRecord::Float(const Json& obj, std::string_view key) {
    FieldResult<float> result;
    const Json* v = Find(obj, key, result);
    if (!v) return result;
    if (!v->is_number()) return WrongKind<float>(key, "float", *v);
    // Integers go through double as well, and float then rounds them: 16777217 is stored as
    // 16777216. The range test looks at finite values only, so infinity and NaN pass, while 1e39
    // is refused for exceeding the float maximum of about 3.4e38.
    const double d = v->template get<double>();
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        return Fail<float>(key, "expected float, found number out of range");
    result.value = static_cast<float>(d);
    return result;
}

template <class Json> FieldResult<std::string> JsonRecord::String(const Json& obj, std::string_view key) {
    FieldResult<std::string> result;
    const Json* v = Find(obj, key, result);
    if (!v) return result;
    // Tested before the kind check, which would otherwise turn null into an error.
    if (v->is_null()) {
        result.missing = true;
        return result;
    }
    if (!v->is_string()) return WrongKind<std::string>(key, "string", *v);
    result.value = v->template get<std::string>();
    return result;
}

template <class Json> FieldResult<const Json*> JsonRecord::Array(const Json& obj, std::string_view key) {
    FieldResult<const Json*> result;
    const Json* v = Find(obj, key, result);
    if (!v) return result;
    if (v->is_null()) {
        result.missing = true;
        return result;
    }
    if (!v->is_array()) return WrongKind<const Json*>(key, "array", *v);
    result.value = v;
    return result;
}

// Text that is literally null also gives a null value, so only the error string, empty on success,
// tells it apart from bad text.
template <class Json> Json JsonRecord::ParseOrNull(std::string_view text, std::string* error) {
    // With exceptions off, bad text yields a discarded value instead of a throw; callers get a
    // plain null in its place.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) {
        if (error) error->clear();
        return parsed;
    }
    if (error) {
        // Only failures pay for this second pass, which recovers the offset and reason.
        ErrorOnlySax<Json> sax;
        Json::sax_parse(text.begin(), text.end(), &sax);
        *error = sax.message.empty() ? std::string("invalid JSON") : sax.message;
    }
    return Json();
}

// The template bodies live in this .cpp, so other files can link only against the instantiations
// listed here. A new template member needs a line in this macro, and another JSON type needs its
// own use of it.
#define MOTOBRAWL_JSON_RECORD_FOR(J)                                                                         \
    template FieldResult<int32_t> JsonRecord::Int<J>(const J&, std::string_view);                            \
    template FieldResult<int64_t> JsonRecord::Int64<J>(const J&, std::string_view);                          \
    template FieldResult<bool> JsonRecord::Bool<J>(const J&, std::string_view);                              \
    template FieldResult<float> JsonRecord::Float<J>(const J&, std::string_view);                            \
    template FieldResult<std::string> JsonRecord::String<J>(const J&, std::string_view);                     \
    template FieldResult<const J*> JsonRecord::Array<J>(const J&, std::string_view);                         \
    template J JsonRecord::ParseOrNull<J>(std::string_view, std::string*);
MOTOBRAWL_JSON_RECORD_FOR(nlohmann::json)
MOTOBRAWL_JSON_RECORD_FOR(nlohmann::ordered_json)
#undef MOTOBRAWL_JSON_RECORD_FOR

const char* JsonRecord::KindName(nlohmann::json::value_t type) {
    switch (type) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "bool";
    case nlohmann::json::value_t::string:
        return "string";
    case nlohmann::json::value_t::array:
        return "array";
    case nlohmann::json::value_t::object:
        return "object";
    // Both storage forms share a name: the parser keeps 5 as unsigned and -5 as signed, a
    // difference that doesn't matter in an error message.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "integer";
    case nlohmann::json::value_t::number_float:
        return "float";
    case nlohmann::json::value_t::binary:
        return "binary";
    case nlohmann::json::value_t::discarded:
        return "discarded";
    }
    return "unknown";
}
