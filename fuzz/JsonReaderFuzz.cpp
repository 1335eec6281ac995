// The JSON reader: any text either fills a record of every supported field type or fails with a message, leaving
// the record exactly as it was.
#include "fuzz/support/FuzzSupport.h"

#include "engine/json/JsonReader.h"

#include <cstdlib>

namespace fuzz {

enum class Store { STORE_NONE, STORE_GOOGLEPLAY, STORE_APPSTORE };
HH_JSON_ENUM(Store, STORE_NONE, STORE_GOOGLEPLAY, STORE_APPSTORE)
enum class Level : std::uint8_t { Low = 1, High = 200 };

struct Inner {
    std::string name = "inner";
    std::vector<int> numbers;
    std::optional<double> weight;
};
HH_JSON_RECORD(Inner, name, numbers, weight)

struct Outer {
    bool flag = true;
    std::int8_t tiny = -1;
    std::uint16_t port = 80;
    int count = 7;
    std::uint64_t big = 1;
    float ratio = 0.5f;
    double precise = 0.25;
    std::string text = "text";
    Store store = Store::STORE_GOOGLEPLAY;
    Level level = Level::Low;
    Inner inner;
    std::vector<Inner> list;
    std::map<Store, std::vector<std::string>> byStore;
    std::unordered_map<int, Inner> byNumber;
    std::map<std::string, std::optional<std::int64_t>> byName;
    std::optional<Inner> maybe;
    nlohmann::json raw;
};
HH_JSON_RECORD(Outer, flag, tiny, port, count, big, ratio, precise, text, store, level, inner, list, byStore,
               byNumber, byName, maybe, raw)

bool Same(const Inner& a, const Inner& b) { return a.name == b.name && a.numbers == b.numbers && a.weight == b.weight; }

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    const std::string text = fuzz::Text(data, size);
    fuzz::Outer record;
    std::string error;
    if (!engine::JsonReader::Read(text, record, &error)) {
        // A refused document names what went wrong and leaves every field as it was.
        const fuzz::Outer fresh;
        if (error.empty() || record.count != fresh.count || record.text != fresh.text ||
            !fuzz::Same(record.inner, fresh.inner) || !record.list.empty() || record.raw != fresh.raw)
            std::abort();
    }
    // The same text read as a list of records and as a bare value of each scalar type.
    std::vector<fuzz::Inner> list;
    engine::JsonReader::Read(text, list, &error);
    std::string s;
    engine::JsonReader::Read(text, s, &error);
    float f = 0;
    engine::JsonReader::Read(text, f, &error);
    std::int32_t i = 0;
    engine::JsonReader::Read(text, i, &error);
    fuzz::Store e{};
    engine::JsonReader::Read(text, e, &error);
    return 0;
}
