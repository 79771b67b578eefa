#pragma once
// The built test content's files put into file-buffer slots, as the scenes' loads leave them.
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/UI/BuiltTestContent.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench_content {

// False when the content has no such file.
inline bool FillContent(uint32_t slot, const char* path)
{
    const std::vector<uint8_t> bytes = menutest::Content().Read(path);
    if (bytes.empty())
        return false;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Alloc(slot, static_cast<int32_t>(bytes.size()));
    std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
    return true;
}

} // namespace bench_content
