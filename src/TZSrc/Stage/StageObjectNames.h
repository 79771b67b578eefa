#pragma once
// The stage-object name table: the layout file's "Object" names of stage objects and the
// definitions' "ObjEmission" names, by type id (the position in the table). Ids 64 to 70
// have a name but no kind.
#include <cstdint>

constexpr int32_t kStageObjectKindCount = 72;

// The name of type id `kind`, or null outside 0..71.
const char* GetStageObjectName(int32_t kind);
// The type id of an exact (case-sensitive) name, or -1.
int32_t FindStageObjectKind(const char* name);
