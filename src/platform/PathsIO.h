#pragma once
// File operations on real paths (save files and other per-user files; content goes
// through the file reader instead). Every operation reports failure through its result;
// none throws.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// True when the path names an existing directory.
bool IsDirectory(const std::string& path);
// Creates the directory and every missing parent. True when it exists afterwards.
bool CreateDirectories(const std::string& path);
// True when something exists at the path.
bool FileExists(const std::string& path);
// Size in bytes of the regular file at the path; -1 when there is none or it is no
// regular file.
int64_t FileSize(const std::string& path);
// Bytes available to this user on the file system holding the path. False when the
// system cannot tell.
bool GetFreeBytes(const std::string& path, uint64_t& freeBytes);
// Reads exactly `size` bytes from the start of the file into `dest`. False when the file
// cannot be opened or ends early (dest may then hold part of the data).
bool ReadFileBytes(const std::string& path, void* dest, size_t size);
// Creates or truncates the file and writes all bytes, then flushes them to the disk
// (fsync) and closes it. On any failure the partly written file is removed and the
// answer is false.
bool WriteFileDurably(const std::string& path, const void* data, size_t size);
// Renames `from` over `to` in one step (an existing `to` is replaced atomically) and
// flushes the folder entry. False when the rename fails; `to` is then unchanged.
bool ReplaceFile(const std::string& from, const std::string& to);
// Removes the file. False when it cannot be removed (also when it does not exist).
bool RemoveFile(const std::string& path);

} // namespace plat
