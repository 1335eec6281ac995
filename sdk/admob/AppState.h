#pragma once
// The app's state as Admob's app-state notifier reports it.
#include <string_view>

namespace sdk::admob {

enum class AppState { Background = 0, Foreground = 1 };

constexpr std::string_view AppStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

}  // namespace sdk::admob
