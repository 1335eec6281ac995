/*
 * Collects the request settings in a builder that fills its own private copy. Build returns that
 * copy by value, so a builder can be changed and built again without altering a configuration it
 * already gave out.
 */
#pragma once
// Admob's SDK-wide request settings: the child-directed-treatment tag (true or unset) and the test devices.
#include <optional>
#include <string>
#include <vector>

namespace sdk::admob {

// Unspecified is the default, so a tag that was left alone stays distinct from one set to False.
enum class TagForChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;

    class Builder;
};

class RequestConfiguration::Builder {
public:
    Builder& SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag) {
        built.tagForChildDirectedTreatment = tag;
        return *this;
    }
    Builder& SetTestDeviceIds(std::vector<std::string> ids) {
        built.testDeviceIds = std::move(ids);
        return *this;
    }
    RequestConfiguration Build() const { return built; }

private:
    RequestConfiguration built;
};

}  // namespace sdk::admob
