/*
 * Passes each line to the installed sink, if any, and then to stderr unless quiet is set. One
 * mutex guards the sink, the quiet flag and the writing. LogCapture swaps in its own sink and
 * later restores the earlier one, so nested captures must end in reverse order.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Lines may come from worker threads (web requests), so the sink is guarded.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}

// The sink runs with the mutex held, so it must not log or call SetSink: the mutex is not
// recursive.
void Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) CurrentSink()(level, line);
    if (!Quiet()) {
        // A string_view need not end in a null, so the length is passed.
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(line.size()),
                     line.data());
    }
}
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Editor([[maybe_unused]] std::string_view line) {
#ifndef NDEBUG
    Write(LogLevel::Info, line);
#endif
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(SinkMutex());
    Quiet() = quiet;
}

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
}
LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
