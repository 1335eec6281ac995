#include "engine/json/JsonReader.h"

namespace engine {
namespace {

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "object";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::discarded: return "nothing";
        default: break;
    }
    // Scalars are shown with their value (cut short); containers are not, since they may be huge or deep.
    std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Text of 41 characters or more becomes 37 plus three dots, 40 in all.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    const char* kind = value.is_string() ? "string" : value.is_boolean() ? "boolean" : "number";
    return std::string(kind) + " " + shown;
}

// Refuses, before the parser sees it, text whose arrays and objects nest deeper than `maxDepth` or that holds a
// NUL byte (the parser would take the NUL for the end of the text and accept whatever came before it). A NUL
// is never valid JSON: outside strings it is no token, inside them control characters must be escaped.
bool CheckShape(std::string_view text, int maxDepth, std::string* error) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            if (error) *error = "syntax error at byte " + std::to_string(i + 1) + ": a NUL byte";
            return false;
        }
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                if (error)
                    *error = "syntax error at byte " + std::to_string(i + 1) + ": arrays and objects nest deeper than " +
                             std::to_string(maxDepth);
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;  // an unbalanced close is the parser's to report
        }
    }
    return true;
}

}  // namespace

bool JsonReadContext::Mismatch(std::string_view expected, const nlohmann::json& found) {
    problem = "expected " + std::string(expected) + ", found " + Describe(found);
    return false;
}

bool JsonReadContext::Fail(std::string message) {
    problem = std::move(message);
    return false;
}

void JsonReadContext::AddMember(std::string_view name) { path.emplace_back(name); }

// The leading bracket tells Message to put no dot before this step.
void JsonReadContext::AddIndex(std::size_t index) { path.push_back("[" + std::to_string(index) + "]"); }

std::string JsonReadContext::Message() const {
    std::string where;
    // Steps were added from the inside out, so they are walked backwards: "[2]", "items", "config"
    // gives "config.items[2]".
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!where.empty() && (*it)[0] != '[') where += '.';
        where += *it;
    }
    // An empty path means the top-level value itself failed.
    return (where.empty() ? std::string("document") : where) + ": " + problem;
}

bool JsonReader::Parse(std::string_view text, nlohmann::json& out, std::string* error) {
    if (!CheckShape(text, MAX_DEPTH, error)) return false;
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine
