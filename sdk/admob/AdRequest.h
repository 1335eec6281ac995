#pragma once
// One Admob ad request: string extras by key, in the order they were added.
#include <string>
#include <utility>
#include <vector>

namespace sdk::admob {

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddExtra(std::string key, std::string value) {
        built.extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    AdRequest Build() const { return built; }

private:
    AdRequest built;
};

}  // namespace sdk::admob
