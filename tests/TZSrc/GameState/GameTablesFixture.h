#pragma once
// A small made-up game tables file: three characters (records 0, 1 and 5, of which 0 and 5
// are selectable), two further entries, language tables whose values show their language,
// initials "ZZZ" and a status table whose value is band x 100 + column.
#include <string>

namespace save_test {

inline std::string LanguageRows(int base)
{
    std::string rows = "[";
    for (int language = 0; language < 9; ++language) {
        rows += language ? ",[" : "[";
        for (int i = 0; i < 25; ++i)
            rows += (i ? "," : "") + std::to_string(base + language * 100 + i);
        rows += "]";
    }
    return rows + "]";
}

inline std::string StatusRows()
{
    std::string rows = "[";
    for (int band = 0; band < 11; ++band) {
        rows += band ? ",[" : "[";
        for (int column = 0; column < 11; ++column)
            rows += (column ? "," : "") + std::to_string(band * 100 + column);
        rows += "]";
    }
    return rows + "]";
}

inline std::string GameTablesJson()
{
    return R"({
  "characters": [
    {"record": 0, "code": "alfa", "upper_code": "ALFA", "name": "Alfa", "code2": "a0", "colour": "FF102030"},
    {"record": 1, "code": "brav", "upper_code": "BRAV", "name": "Bravo", "colour": 4278255360},
    {"record": 5, "code": "char", "upper_code": "CHAR", "name": "Charlie", "colour": "ff00ff00"}
  ],
  "selectable": [0, 5],
  "extra_entries": [["x1", "x2", "x3", "x4"], ["y1", "y2", "y3", "y4"]],
  "language_id_tables": )" +
           LanguageRows(1000) + R"(,
  "language_find_tables": )" +
           LanguageRows(5000) + R"(,
  "best_score_initials": "ZZZ",
  "status_values": )" +
           StatusRows() + "\n}\n";
}

} // namespace save_test
