#pragma once
// The game program: its set-up (run settings, configuration record, script, sandbox), then the services and the
// frame loop (app/run/). Natively the frames run here to the end; in the browser each frame is a callback of the
// page and this returns at once.
#include "app/Options.h"

#include <optional>
#include <string>

// Runs the program to its end; the process exit code. `scriptText`: the --script file's text when the caller has
// read it already; nothing: it is read here.
int RunProgram(const Options& options, std::optional<std::string> scriptText = std::nullopt);
