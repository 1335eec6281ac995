// hollowhouse: the game. `hollowhouse --help` lists the flags.
#include "app/Options.h"
#include "app/Program.h"

#include <cstdio>
#include <fstream>
#include <sstream>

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
    // A script may name the flags it needs on its first line; the command line still wins.
    if (!options.script.empty() && options.script != "-") {
        std::ifstream in(options.script);
        std::string first;
        std::getline(in, first);
        std::vector<std::string> flags = ScriptFlags(first);
        if (!flags.empty()) {
            flags.insert(flags.end(), args.begin(), args.end());
            Options merged;
            if (!ParseCommandLine(flags, merged, error)) {
                std::fprintf(stderr, "%s: first line: %s\n", options.script.c_str(), error.c_str());
                return 2;
            }
            options = merged;
        }
    }
    return RunProgram(options);
}
