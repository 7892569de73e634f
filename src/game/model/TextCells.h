#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Splits at every `sep`, keeping empty cells: "a,,b" gives three cells, "" gives one.
inline std::vector<std::string> split_cells(std::string_view line, char sep) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(sep, start);
        if (end == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace game
