/*
 * Turns a YAML document into the settings of the networks, the page and the consent flow. Parse
 * walks the top-level sections and hands each to ReadNetwork or ReadConsent, and ReadNetwork
 * passes a format's mapping on to ReadFormat. They start from default-built structs and overwrite
 * the keys they find, so a key left out keeps its default. Reader checks types and ranges and
 * throws SandboxError at the first mistake, so a caller gets a complete configuration or none.
 */
#include "sdk/sandbox/SandboxConfig.h"

#include "engine/platform/NamedFile.h"

#include <yaml-cpp/yaml.h>

#include <set>
#include <sstream>

namespace sdk {

namespace {

// Format hands out references to this object, so it has to live as long as the program does.
const FormatKnobs DEFAULT_FORMAT;

// The formats a section may name. A format missing from its network's row is refused as an unknown
// setting, as appOpen is under yandex. ReadNetwork looks its row up with at(), so a new network
// section needs a row here as well.
const std::map<std::string, std::set<std::string>> NETWORK_FORMATS = {
    {"admob", {"interstitial", "reward", "rewardedInterstitial", "appOpen", "banner"}},
    {"yandex", {"interstitial", "reward", "banner"}},
    {"engineads", {"interstitial", "reward", "banner"}},
    {"page", {"interstitial", "reward"}},
};

// Carries the document's label through the reading functions, so that each error can name the file
// without passing it along separately.
class Reader {
public:
    explicit Reader(std::string label) : label(std::move(label)) {}

    [[noreturn]] void Fail(const YAML::Node& at, const std::string& key, const std::string& why) const {
        const int line = at.Mark().line >= 0 ? at.Mark().line + 1 : 0;
        throw SandboxError(label + ":" + std::to_string(line) + ": " + key + ": " + why);
    }

    // A setting's name; a key that is a list or a mapping is a mistake like any other.
    std::string Key(const YAML::Node& node, const std::string& within) const {
        if (!node.IsScalar()) Fail(node, within, "a setting's name must be a word");
        return node.Scalar();
    }

    // A section written with nothing under it, such as a bare "admob:", is a null node and not a
    // mapping, so it is refused here, although a wholly empty document is accepted.
    void ExpectMap(const YAML::Node& node, const std::string& key) const {
        if (!node.IsMap()) Fail(node, key, "expected a mapping of settings");
    }

    double Number(const YAML::Node& node, const std::string& key, double lo, double hi) const {
        double v = 0;
        try {
            v = node.as<double>();
        } catch (const YAML::Exception&) {
            Fail(node, key, "expected a number");
        }
        // Written as a negated "inside" test so that NaN fails too: every comparison with NaN is
        // false, and testing v < lo || v > hi would let it through.
        if (!(v >= lo && v <= hi))
            Fail(node, key, "must lie between " + Text(lo) + " and " + Text(hi));
        return v;
    }

    int Count(const YAML::Node& node, const std::string& key) const {
        int v = 0;
        try {
            v = node.as<int>();
        } catch (const YAML::Exception&) {
            Fail(node, key, "expected a whole number");
        }
        // The one negative value let through is -1; -2 is refused.
        if (v < -1) Fail(node, key, "must be -1 (every one) or more");
        return v;
    }

    bool Flag(const YAML::Node& node, const std::string& key) const {
        try {
            return node.as<bool>();
        } catch (const YAML::Exception&) {
            Fail(node, key, "expected true or false");
        }
    }

private:
    // A stream prints the limit 3600 as "3600", where std::to_string would give "3600.000000".
    static std::string Text(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    std::string label;
};

constexpr double MAX_SECONDS = 3600;

FormatKnobs ReadFormat(const Reader& r, const YAML::Node& node, const std::string& path) {
    r.ExpectMap(node, path);
    FormatKnobs k;
    for (const auto& kv : node) {
        const std::string key = r.Key(kv.first, path);
        // The dotted path puts the whole place into the message, for example
        // "admob.reward.fillRate".
        const std::string full = path + "." + key;
        const YAML::Node& v = kv.second;
        if (key == "fillRate") k.fillRate = r.Number(v, full, 0, 1);
        else if (key == "loadLatency") k.loadLatency = r.Number(v, full, 0, MAX_SECONDS);
        else if (key == "latencySpikeRate") k.latencySpikeRate = r.Number(v, full, 0, 1);
        else if (key == "latencySpike") k.latencySpike = r.Number(v, full, 0, MAX_SECONDS);
        else if (key == "showFailureRate") k.showFailureRate = r.Number(v, full, 0, 1);
        else if (key == "lostCloseRate") k.lostCloseRate = r.Number(v, full, 0, 1);
        else if (key == "lateRewardRate") k.lateRewardRate = r.Number(v, full, 0, 1);
        else if (key == "lateRewardDelay") k.lateRewardDelay = r.Number(v, full, 0, MAX_SECONDS);
        else if (key == "duration") k.duration = r.Number(v, full, 0, MAX_SECONDS);
        else r.Fail(kv.first, full, "unknown setting");
    }
    return k;
}

NetworkKnobs ReadNetwork(const Reader& r, const YAML::Node& node, const std::string& name) {
    r.ExpectMap(node, name);
    NetworkKnobs n;
    // Parse passes in only names that have a row in the table; at() would throw std::out_of_range
    // for another.
    const auto& formats = NETWORK_FORMATS.at(name);
    for (const auto& kv : node) {
        const std::string key = r.Key(kv.first, name);
        const std::string full = name + "." + key;
        // With any network but engineads, initFailure fails its condition, is no format name
        // either, and so ends as an unknown setting.
        if (key == "initLatency") n.initLatency = r.Number(kv.second, full, 0, MAX_SECONDS);
        else if (key == "initFailure" && name == "engineads") n.initFailure = r.Flag(kv.second, full);
        else if (formats.count(key)) n.formats[key] = ReadFormat(r, kv.second, full);
        else r.Fail(kv.first, full, "unknown setting");
    }
    return n;
}

ConsentKnobs ReadConsent(const Reader& r, const YAML::Node& node) {
    r.ExpectMap(node, "consent");
    ConsentKnobs c;
    for (const auto& kv : node) {
        const std::string key = r.Key(kv.first, "consent");
        const std::string full = "consent." + key;
        const YAML::Node& v = kv.second;
        if (key == "region") {
            // A list or a mapping can't be read as a string and would raise a yaml-cpp exception.
            // Here it becomes a text that matches neither region and fails with the file, line and
            // key like other mistakes.
            const std::string region = v.IsScalar() ? v.as<std::string>() : std::string();
            if (region == "eea") c.consentRequired = true;
            else if (region == "other") c.consentRequired = false;
            else r.Fail(v, full, "expected eea (consent required) or other (not required)");
        } else if (key == "refreshFailures") c.refreshFailures = r.Count(v, full);
        else if (key == "refreshLatency") c.refreshLatency = r.Number(v, full, 0, MAX_SECONDS);
        else if (key == "formLoadFailures") c.formLoadFailures = r.Count(v, full);
        else if (key == "formLoadLatency") c.formLoadLatency = r.Number(v, full, 0, MAX_SECONDS);
        else r.Fail(kv.first, full, "unknown setting");
    }
    return c;
}

}  // namespace

// The reference points into this object's map or at the shared defaults, so it must not be kept
// longer than this object.
const FormatKnobs& NetworkKnobs::Format(const std::string& name) const {
    const auto it = formats.find(name);
    return it == formats.end() ? DEFAULT_FORMAT : it->second;
}

SandboxConfig SandboxConfig::Parse(const std::string& text, const std::string& label) {
    const Reader r(label);
    YAML::Node doc;
    try {
        doc = YAML::Load(text);
    } catch (const YAML::ParserException& e) {
        // Syntax errors are rethrown as SandboxError with the line counted from 1, so callers have
        // one exception type to catch for a bad document.
        throw SandboxError(label + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    SandboxConfig config;
    // An empty document, or one of comments alone, is valid and leaves every setting at its
    // default.
    if (doc.IsNull()) return config;
    r.ExpectMap(doc, "(document)");
    for (const auto& kv : doc) {
        const std::string key = r.Key(kv.first, "(document)");
        if (key == "admob") config.admob = ReadNetwork(r, kv.second, key);
        else if (key == "yandex") config.yandex = ReadNetwork(r, kv.second, key);
        else if (key == "engineads") config.engineads = ReadNetwork(r, kv.second, key);
        else if (key == "page") config.page = ReadNetwork(r, kv.second, key);
        else if (key == "consent") config.consent = ReadConsent(r, kv.second);
        else r.Fail(kv.first, key, "unknown section (admob, yandex, engineads, page or consent)");
    }
    return config;
}

SandboxConfig SandboxConfig::Load(const std::string& path) {
    std::string fault;
    const auto text = engine::NamedFile::Read(path, fault);
    // There is no line to name when the file could not be read, so the message holds the path and
    // the reader's reason alone.
    if (!text) throw SandboxError(path + ": " + fault);
    return Parse(*text, path);
}

}  // namespace sdk
