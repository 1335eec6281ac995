// hollowhouse: the game. `hollowhouse --help` lists the flags.
#include "app/Options.h"
#include "app/Program.h"
#include "app/automation/ScriptFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    // A script may name the flags it needs on its first line; the command line still wins. The text read here is
    // the one the program runs.
    std::optional<std::string> text;
    if (!options.script.empty() && options.script != "-") {
        text = ScriptFile::Read(options.script, error);
        if (!text) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        std::vector<std::string> flags = ScriptFlags(*text);
        if (!flags.empty()) {
            // The line must hold up on its own: a flag missing its value there would take the command line's next.
            Options own;
            Options merged;
            flags.insert(flags.end(), args.begin(), args.end());
            if (!ParseCommandLine(ScriptFlags(*text), own, error) || !ParseCommandLine(flags, merged, error)) {
                std::fprintf(stderr, "%s:1: %s\n", options.script.c_str(), error.c_str());
                return 2;
            }
            options = merged;
            if (options.script.empty() || options.script == "-") text.reset();
        }
    }
    return RunProgram(options, std::move(text));
}
