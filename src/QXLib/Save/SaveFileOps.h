#pragma once
// The file operations the save worker uses. The default forwards to the platform layer;
// tests derive from it to make one step fail (a full disk, a failed rename).
#include <cstddef>
#include <cstdint>
#include <string>

class SaveFileOps {
public:
    virtual ~SaveFileOps() = default;
    virtual bool IsDirectory(const std::string& path);
    virtual bool CreateDirectories(const std::string& path);
    virtual bool FileExists(const std::string& path);
    virtual int64_t FileSize(const std::string& path);
    virtual bool GetFreeBytes(const std::string& path, uint64_t& freeBytes);
    virtual bool ReadFileBytes(const std::string& path, void* dest, size_t size);
    virtual bool WriteFileDurably(const std::string& path, const void* data, size_t size);
    virtual bool ReplaceFile(const std::string& from, const std::string& to);
    virtual bool RemoveFile(const std::string& path);
};
