/*
 * Forwards each file operation with unchanged arguments to the plat function of the same name and
 * hands its result straight back. It adds no checks, retries or state, so callers such as the save
 * worker's RunJob decide what a failure means and which status number it becomes.
 */
#include "QXLib/Save/SaveFileOps.h"

#include "platform/PathsIO.h"

bool SaveFileOps::IsDirectory(const std::string& path) { return plat::IsDirectory(path); }
bool SaveFileOps::CreateDirectories(const std::string& path) { return plat::CreateDirectories(path); }
bool SaveFileOps::FileExists(const std::string& path) { return plat::FileExists(path); }
int64_t SaveFileOps::FileSize(const std::string& path) { return plat::FileSize(path); }
bool SaveFileOps::GetFreeBytes(const std::string& path, uint64_t& freeBytes)
{
    return plat::GetFreeBytes(path, freeBytes);
}
bool SaveFileOps::ReadFileBytes(const std::string& path, void* dest, size_t size)
{
    return plat::ReadFileBytes(path, dest, size);
}
bool SaveFileOps::WriteFileDurably(const std::string& path, const void* data, size_t size)
{
    return plat::WriteFileDurably(path, data, size);
}
bool SaveFileOps::ReplaceFile(const std::string& from, const std::string& to) { return plat::ReplaceFile(from, to); }
bool SaveFileOps::RemoveFile(const std::string& path) { return plat::RemoveFile(path); }
