#pragma once
// The game program: wires the platform services to the loop, opens the window (or runs headless), plays the start
// scene and, when given, an automation script.
#include "app/Options.h"

// Runs the program to its end; the process exit code.
int RunProgram(const Options& options);
