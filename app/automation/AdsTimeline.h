#pragma once
// The automation's view of the ads service's waterfall: `ads-timeline` prints every request it remembers, oldest
// first, one "ads timeline: ..." line each; `ads-timeline export` also writes them as JSON lines to the data folder.
#include <string>
#include <vector>

namespace engine {
class World;
}

// Runs the command; an empty answer is success, anything else is why it failed.
std::string AdsTimeline(engine::World& world, const std::vector<std::string>& args);
