#pragma once
// One list of tool-bar entries, a data asset in the folder "CheatPanels": each entry is a panel id, which is also
// the name of the panel's template in that folder and the label of its button. Lists are shown in ascending order.
#include <optional>
#include <string>
#include <vector>

namespace Kesto_common::Cheats {

class CheatToolList {
public:
    CheatToolList() = default;
    CheatToolList(int order, std::vector<std::string> ids) : _order(order), _cheatToolList(std::move(ids)) {}

    int Order() const { return _order; }
    std::vector<std::string> GetIds() const { return _cheatToolList; }

    // A data asset's text as a tool list: a mapping with `_cheatToolList` (a list of ids) and `_order` (an int,
    // default 0). Nothing for any other document (a panel template in the same folder, say); a list that is
    // malformed is logged with `file`.
    static std::optional<CheatToolList> Parse(const std::string& text, const std::string& file);

private:
    int _order = 0;                           // lists are concatenated in ascending order
    std::vector<std::string> _cheatToolList;  // panel ids
};

}  // namespace Kesto_common::Cheats
