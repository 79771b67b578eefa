#pragma once
// What a scene does with its loaded archives. The object archive "data/ETC/<name>_obj.pac"
// holds "Script.bin" (the scene script) and "coldata.pac" (a package of JON sprite layouts,
// registered in package order so that a script's layout index is the file's index there).
// The layouts are optional unless the scene requires them; a required package that is
// missing is reported like a missing script.
//
// Archives come from outside the program: a missing "Script.bin" or one that does not hold
// together is reported on stderr by archive and entry, and sets the file request ring's
// error word to 2 (broken content), which ends the scene through the scene controller's
// return sequence ("NTER_FileBreakErr").
#include <cstdint>
#include <string>

class QX_CPackage;

enum class SceneLayouts { kOptional, kRequired };

// Attaches a script to the group's table; false after reporting (the reason also in `why`
// when given).
bool AttachSceneScript(int32_t group, const void* file, uint32_t size, const char* archive, const char* entry,
                       std::string* why = nullptr);
// The object archive of a scene, for group 0: its script and its layouts. False (after
// reporting) when the archive is no package, its script is missing or broken, its layouts
// are broken, or they are required and missing.
bool AttachSceneObjects(const void* archive, uint32_t size, const char* archiveName,
                        SceneLayouts layouts = SceneLayouts::kOptional);
// Reports broken content on stderr by archive and entry and sets the ring's error word to
// 2; returns false.
bool ReportBrokenArchive(const char* archive, const char* entry, const std::string& why);
