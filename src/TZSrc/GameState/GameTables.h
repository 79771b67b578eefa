#pragma once
// The game tables that come with the game's data rather than the code: the character
// table's rows and selectable list, its 17 further entries, the two language tables, the
// default best-score initials and the status value table. They are read from one JSON
// file of the content folder, "data/ETC/game_tables.json" (format in docs/tables.md).
#include <cstddef>
#include <string>

// The logical content path the tables are read from.
constexpr const char* kGameTablesPath = "data/ETC/game_tables.json";

// Parses the file's bytes and, only when everything is valid, replaces the tables
// (the character table is rebuilt with CharaDataTable::Init). On failure nothing changes,
// the answer is false and `error` (when given) says what is wrong.
bool LoadGameTables(const void* data, size_t size, std::string* error);
