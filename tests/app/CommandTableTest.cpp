// The automation commands' table against what a tester reads: docs/OPTIONS.md describes exactly the table's
// commands, --help prints every row's line, and parsing takes each command's argument counts from its row.
#include "app/Options.h"
#include "app/automation/AutomationScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::set<std::string> TableNames() {
    std::set<std::string> names;
    for (const auto& command : AutomationScript::CommandTable()) names.insert(command.name);
    return names;
}

// The commands that open a row of the tables in OPTIONS.md's "Automation commands" section ("| `tap NAME` |",
// "| `wait N` / `wait Ss` |": every command named at the start of a code span in the row's first cell).
std::set<std::string> DocumentedNames() {
    std::ifstream in(std::string(HH_SOURCE_DIR) + "/docs/OPTIONS.md");
    std::set<std::string> names;
    bool inSection = false;
    const std::regex span("`([a-z][a-z-]*)[ `]");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Automation commands";
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const std::string cell = line.substr(0, line.find(" |", 2));
        for (std::sregex_iterator m(cell.begin(), cell.end(), span), end; m != end; ++m) names.insert((*m)[1]);
    }
    return names;
}

TEST(CommandTable, OptionsDocumentsExactlyTheTablesCommands) {
    const auto table = TableNames(), documented = DocumentedNames();
    ASSERT_FALSE(documented.empty()) << "no command rows found in docs/OPTIONS.md";
    for (const auto& name : table) EXPECT_TRUE(documented.count(name)) << name << " is not in docs/OPTIONS.md";
    for (const auto& name : documented) EXPECT_TRUE(table.count(name)) << name << " is documented but no command";
}

TEST(CommandTable, HelpPrintsEveryCommandWithItsLine) {
    const std::string help = Usage();
    // A command's row runs to the next row that starts at the command column (a long one wraps its help line).
    auto rowEnd = [&](size_t from) {
        for (size_t at = help.find("\n  ", from); at != std::string::npos; at = help.find("\n  ", at + 1))
            if (at + 3 < help.size() && help[at + 3] != ' ') return at;
        return help.size();
    };
    for (const auto& command : AutomationScript::CommandTable()) {
        const std::string usage =
            std::string("\n  ") + command.name + (*command.arguments ? " " : "") + command.arguments;
        const size_t at = help.find(usage);
        ASSERT_NE(at, std::string::npos) << command.name << " is missing from --help";
        const size_t helpAt = help.find(command.help, at);
        EXPECT_LT(helpAt, rowEnd(at + 1)) << command.name << ": its help line is not on its row";
    }
}

TEST(CommandTable, ParsingTakesEachCommandsArgumentCounts) {
    for (const auto& command : AutomationScript::CommandTable()) {
        if (command.form != AutomationScript::ArgumentForm::Words || !command.run) continue;
        std::string error;
        auto line = [&](size_t words) {
            std::string text = command.name;
            for (size_t i = 0; i < words; ++i) text += " 1";
            return text + "\n";
        };
        if (command.minArgs > 0) {
            EXPECT_FALSE(AutomationScript::Parse(line(command.minArgs - 1), "s.hhs", error)) << command.name;
            EXPECT_NE(error.find(std::string(command.name) + " takes"), std::string::npos) << error;
        }
        EXPECT_FALSE(AutomationScript::Parse(line(command.maxArgs + 1), "s.hhs", error)) << command.name;
        EXPECT_NE(error.find(std::string(command.name) + " takes"), std::string::npos) << error;
    }
}

TEST(CommandTable, NamesAreUniqueAndEveryRowSaysWhatItDoes) {
    std::set<std::string> seen;
    for (const auto& command : AutomationScript::CommandTable()) {
        EXPECT_TRUE(seen.insert(command.name).second) << command.name << " twice";
        EXPECT_LE(command.minArgs, command.maxArgs) << command.name;
        EXPECT_NE(std::string(command.help), "") << command.name;
        EXPECT_EQ(std::string(command.help).find('\n'), std::string::npos) << command.name << ": one line";
    }
}

}  // namespace
