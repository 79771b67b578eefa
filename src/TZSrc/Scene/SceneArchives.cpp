/*
 * Unpacks a scene's object archive from memory and hands its parts to the scene-object manager:
 * first the script to the group's script table, then the layouts one by one. Failures found here
 * end in ReportBrokenArchive, which prints the reason, sets the file error word and returns false,
 * so a caller can return its result directly. Nothing is rolled back: when the layouts fail, the
 * script attached before them stays in its table.
 */
#include "TZSrc/Scene/SceneArchives.h"

#include <cstdio>
#include <string>

#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

bool ReportBrokenArchive(const char* archive, const char* entry, const std::string& why)
{
    std::fprintf(stderr, "%s: %s: %s\n", archive ? archive : "(archive)", entry ? entry : "(entry)", why.c_str());
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_BROKEN);
    return false;
}

namespace {

bool Broken(const char* archive, const char* entry, const std::string& why)
{
    return ReportBrokenArchive(archive, entry, why);
}

} // namespace

bool AttachSceneScript(int32_t group, const void* file, uint32_t size, const char* archive, const char* entry,
                       std::string* reason)
{
    std::string why;
    GAME_CETCScriptTable& table = GAME_CETCManager::GetInstance().GetScriptTable(group);
    if (!table.SetData(file, size, &why)) {
        // The caller's copy of the reason carries the same text as the stderr line, without the
        // archive and entry names.
        if (reason)
            *reason = "the scene script is broken: " + why;
        return Broken(archive, entry, "the scene script is broken: " + why);
    }
    // Set only once the data was accepted, so a refused script never gets its name here. The form
    // is "archive: entry", with placeholders for null names.
    table.SetSourceName(std::string(archive ? archive : "(archive)") + ": " + (entry ? entry : "(entry)"));
    return true;
}

bool AttachSceneObjects(const void* bytes, uint32_t size, const char* archiveName, SceneLayouts required)
{
    QX_CPackage archive;
    std::string why;
    if (!archive.Open(bytes, size, archiveName, &why))
        return Broken(archiveName, "package", why);
    const QX_CPackage::SearchResult script = archive.SearchFile("Script.bin");
    if (!script.found)
        return Broken(archiveName, "Script.bin", "the archive holds no scene script");
    // A plain false is enough here, since AttachSceneScript has already reported the failure; a
    // second report would print it twice.
    if (!AttachSceneScript(0, archive.GetFileData(script.index), archive.GetFileSize(script.index), archiveName,
                           "Script.bin"))
        return false;
    const QX_CPackage::SearchResult layouts = archive.SearchFile("coldata.pac");
    // Absence is tolerated only for optional layouts. A layout package that is present but does
    // not open fails in both modes.
    if (!layouts.found && required == SceneLayouts::kRequired)
        return Broken(archiveName, "coldata.pac", "the archive holds no layouts");
    if (layouts.found) {
        QX_CPackage package;
        if (!package.Open(archive.GetFileData(layouts.index), archive.GetFileSize(layouts.index), "coldata.pac", &why))
            return Broken(archiveName, "coldata.pac", why);
        for (uint32_t i = 0; i < package.GetFileNum(); ++i) {
            const char* name = package.GetFileName(i);
            // The last argument labels the layout by its source; an unnamed entry with i = 2 ends
            // in "coldata.pac: entry 2".
            GAME_CETCManager::GetInstance().RegistCollision(
                package.GetFileData(i), package.GetFileSize(i), 0,
                std::string(archiveName ? archiveName : "(archive)") + ": coldata.pac: " +
                    (name ? name : "entry " + std::to_string(i)));
        }
    }
    return true;
}
