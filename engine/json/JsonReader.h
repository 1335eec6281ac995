#pragma once
// Reads plain records from JSON text with the default member mapping: each member fills the field of the same
// name, members that are absent keep the record's values, unknown members are ignored, and a value of the wrong
// type fails the whole read with a message naming the member (the record is then left untouched).
//
// A record takes part by naming its fields once, next to its definition and in its own namespace:
//     struct InfoFile { std::vector<std::string> ads_priority; };
//     HH_JSON_RECORD(InfoFile, ads_priority)
// Enumerations read from their number; HH_JSON_ENUM(Type, A, B, ...) also lets them, and map keys of their
// type, be spelled by member name ("STORE_GOOGLEPLAY"). Supported field types: bool, integers, floats,
// std::string, enumerations, records, std::vector, std::map / std::unordered_map (string, enumeration or integer
// keys), std::optional (null clears it; null is a mismatch for every other type) and nlohmann::json (kept as is).
//
// Parsing is strict about what comes from outside: arrays and objects nest at most MAX_DEPTH deep (so that no
// later walk over the value can run out of stack), and nothing but blanks may follow the value (a NUL byte and
// whatever comes after it included).
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Collects why a read failed and where, on the way back out of the nested reads.
class JsonReadContext {
public:
    // Always false, so that a failing check can `return context.Mismatch(...)`.
    bool Mismatch(std::string_view expected, const nlohmann::json& found);
    bool Fail(std::string message);
    void AddMember(std::string_view name);
    void AddIndex(std::size_t index);
    // "MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_testDevices[2]: expected string, found number 5".
    std::string Message() const;

private:
    std::string problem;
    std::vector<std::string> path;  // innermost first
};

template <class T>
bool JsonReadValue(const nlohmann::json& json, T& out, JsonReadContext& context);

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept Record = requires(const nlohmann::json& json, T& record, JsonReadContext& context) {
    { HhJsonReadRecord(json, record, context) } -> std::same_as<bool>;
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T* tag) {
    { HhJsonEnumNames(tag) };
};

template <class T>
bool FindEnumName(std::string_view name, T& out) {
    if constexpr (NamedEnum<T>) {
        for (const auto& [value, text] : HhJsonEnumNames(static_cast<T*>(nullptr)))
            if (text == name) {
                out = value;
                return true;
            }
    }
    return false;
}

template <class Integer>
bool IntegerFromText(std::string_view text, Integer& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && !text.empty();
}

template <class Integer>
bool ReadInteger(const nlohmann::json& json, Integer& out, JsonReadContext& context) {
    using Limits = std::numeric_limits<Integer>;
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) return context.Mismatch("a smaller integer", json);
        out = static_cast<Integer>(v);
        return true;
    }
    if (json.is_number_integer()) {
        const auto v = json.get<std::int64_t>();
        if (v < 0 && !Limits::is_signed) return context.Mismatch("a non-negative integer", json);
        if (Limits::is_signed && (v < static_cast<std::int64_t>(Limits::min()) ||
                                  v > static_cast<std::int64_t>(Limits::max())))
            return context.Mismatch("a smaller integer", json);
        out = static_cast<Integer>(v);
        return true;
    }
    if (json.is_number_float()) {
        // 3.0 is an integer written with a point; 3.5 is not. The upper bound is 2^digits, since the type's
        // largest value is not a double itself (it rounds up to that power of two, which no longer fits).
        const double v = json.get<double>();
        if (std::trunc(v) != v || v < static_cast<double>(Limits::min()) || v >= std::ldexp(1.0, Limits::digits))
            return context.Mismatch("integer", json);
        out = static_cast<Integer>(v);
        return true;
    }
    return context.Mismatch("integer", json);
}

template <class Key>
bool ReadKey(const std::string& text, Key& key, JsonReadContext& context) {
    if constexpr (std::is_same_v<Key, std::string>) {
        key = text;
        return true;
    } else if constexpr (std::is_enum_v<Key>) {
        if (FindEnumName(text, key)) return true;
        std::underlying_type_t<Key> number{};
        if (IntegerFromText(text, number)) {
            key = static_cast<Key>(number);
            return true;
        }
        return context.Fail("'" + text + "' is not a member of the key's enumeration");
    } else if constexpr (std::is_integral_v<Key>) {
        if (IntegerFromText(text, key)) return true;
        return context.Fail("'" + text + "' is not an integer key");
    } else {
        static_assert(std::is_same_v<Key, std::string>, "map keys are strings, enumerations or integers");
        return false;
    }
}

template <class>
inline constexpr bool ALWAYS_FALSE = false;

}  // namespace json_detail

template <class T>
bool JsonReadValue(const nlohmann::json& json, T& out, JsonReadContext& context) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = json;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return context.Mismatch("true or false", json);
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return context.Mismatch("number", json);
        const double v = json.get<double>();
        if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return context.Mismatch("a smaller number", json);
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return context.Mismatch("string", json);
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_string()) {
            if (FindEnumName(json.get_ref<const std::string&>(), out)) return true;
            return context.Mismatch("a member of the enumeration", json);
        }
        std::underlying_type_t<T> number{};
        if (!ReadInteger(json, number, context)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value = out ? *out : typename T::value_type{};
        if (!JsonReadValue(json, value, context)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return context.Mismatch("array", json);
        T items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            if (!JsonReadValue(json[i], item, context)) {
                context.AddIndex(i);
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (IsMap<T>::value) {
        if (!json.is_object()) return context.Mismatch("object", json);
        T entries;
        for (const auto& [name, value] : json.items()) {
            typename T::key_type key{};
            typename T::mapped_type mapped{};
            if (!ReadKey(name, key, context) || !JsonReadValue(value, mapped, context)) {
                context.AddMember(name);
                return false;
            }
            entries.insert_or_assign(std::move(key), std::move(mapped));
        }
        out = std::move(entries);
        return true;
    } else if constexpr (Record<T>) {
        return HhJsonReadRecord(json, out, context);
    } else {
        static_assert(ALWAYS_FALSE<T>, "this type has no JSON mapping: declare it with HH_JSON_RECORD");
        return false;
    }
}

// Reads one member of a record if it is present.
template <class T>
bool JsonReadMember(const nlohmann::json& object, const char* name, T& field, JsonReadContext& context) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (JsonReadValue(*it, field, context)) return true;
    context.AddMember(name);
    return false;
}

class JsonReader {
public:
    // Parses `text` and reads it into `out`. On any failure `out` is left as it was, false is returned and *error
    // (when given) says what and where.
    template <class T>
    static bool Read(std::string_view text, T& out, std::string* error = nullptr) {
        nlohmann::json json;
        if (!Parse(text, json, error)) return false;
        return ReadValue(json, out, error);
    }

    // Reads an already parsed value into `out`, with the same rules.
    template <class T>
    static bool ReadValue(const nlohmann::json& json, T& out, std::string* error = nullptr) {
        T result = out;
        JsonReadContext context;
        if (!JsonReadValue(json, result, context)) {
            if (error) *error = context.Message();
            return false;
        }
        out = std::move(result);
        return true;
    }

    // The deepest nesting of arrays and objects a parse accepts; a configuration record needs fewer than ten.
    static constexpr int MAX_DEPTH = 64;

    static bool Parse(std::string_view text, nlohmann::json& out, std::string* error = nullptr);
};

}  // namespace engine

// The preprocessor loop behind the two macros: calls macro(arg, x) for every further argument x (up to 256).
#define HH_JSON_PARENS ()
#define HH_JSON_EXPAND(...) HH_JSON_EXPAND3(HH_JSON_EXPAND3(HH_JSON_EXPAND3(HH_JSON_EXPAND3(__VA_ARGS__))))
#define HH_JSON_EXPAND3(...) HH_JSON_EXPAND2(HH_JSON_EXPAND2(HH_JSON_EXPAND2(HH_JSON_EXPAND2(__VA_ARGS__))))
#define HH_JSON_EXPAND2(...) HH_JSON_EXPAND1(HH_JSON_EXPAND1(HH_JSON_EXPAND1(HH_JSON_EXPAND1(__VA_ARGS__))))
#define HH_JSON_EXPAND1(...) __VA_ARGS__
#define HH_JSON_FOR_EACH(macro, arg, ...) __VA_OPT__(HH_JSON_EXPAND(HH_JSON_FOR_EACH_STEP(macro, arg, __VA_ARGS__)))
#define HH_JSON_FOR_EACH_STEP(macro, arg, first, ...) \
    macro(arg, first) __VA_OPT__(HH_JSON_FOR_EACH_AGAIN HH_JSON_PARENS(macro, arg, __VA_ARGS__))
#define HH_JSON_FOR_EACH_AGAIN() HH_JSON_FOR_EACH_STEP

#define HH_JSON_READ_MEMBER(Type, member) &&::engine::JsonReadMember(json, #member, record.member, context)
#define HH_JSON_ENUM_ENTRY(Type, member) {Type::member, #member},

// Declares how a record is read: its JSON members are the named fields. Use at namespace scope, in the record's
// own namespace, after the record (and after the records it contains).
#define HH_JSON_RECORD(Type, ...)                                                                  \
    [[maybe_unused]] inline bool HhJsonReadRecord(const ::nlohmann::json& json,                    \
                                                  [[maybe_unused]] Type& record,                   \
                                                  ::engine::JsonReadContext& context) {            \
        if (!json.is_object()) return context.Mismatch("object", json);                            \
        return true HH_JSON_FOR_EACH(HH_JSON_READ_MEMBER, Type, __VA_ARGS__);                      \
    }

// Lets an enumeration be spelled by its member names, as values and as map keys. Same placement as HH_JSON_RECORD.
#define HH_JSON_ENUM(Type, ...)                                                                    \
    [[maybe_unused]] inline std::span<const std::pair<Type, std::string_view>> HhJsonEnumNames(Type*) { \
        static constexpr std::pair<Type, std::string_view> NAMES[] = {                             \
            HH_JSON_FOR_EACH(HH_JSON_ENUM_ENTRY, Type, __VA_ARGS__)};                              \
        return NAMES;                                                                              \
    }
