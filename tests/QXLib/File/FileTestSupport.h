#pragma once
// Shared pieces of the content-reading tests: private temporary folders, a made-up key,
// and a frame loop that drives the file controller until a request finishes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileController.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "support/TestFolders.h"

namespace file_test {

namespace fs = std::filesystem;

using test_support::TempDir;

using test_support::ScopedCwd;

// A made-up key: not the key of any real content.
inline QX_ScrambleKey TestKey()
{
    QX_ScrambleKey::Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(0x5A ^ (i * 29 + 7));
    return QX_ScrambleKey(bytes);
}

inline std::vector<uint8_t> Pattern(size_t n, uint32_t seed = 1)
{
    std::vector<uint8_t> v(n);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        v[i] = uint8_t(x >> 16);
    }
    return v;
}

inline void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes)
{
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void WriteText(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

inline std::vector<uint8_t> ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Installs a content folder and key for one test and restores the defaults afterwards.
class ScopedContent {
public:
    ScopedContent(const std::string& folder, const QX_ScrambleKey& key)
    {
        SetContentFolder(folder);
        SetScrambleKey(key);
    }
    ~ScopedContent()
    {
        SetContentFolder("asset");
        SetScrambleKey(QX_ScrambleKey());
    }
};

// Runs controller frames until the request finishes. The reader works on its own thread,
// so frames are repeated (yielding in between) until it has; the cap only turns a hang
// into a failure.
inline bool RunUntilDone(QX_CFileController& controller, QX_CFileRequestManager& ring, int32_t id,
                         int* frames = nullptr)
{
    for (int frame = 1; frame <= 2000000; ++frame) {
        controller.Update();
        if (ring.IsDone(id)) {
            if (frames)
                *frames = frame;
            return true;
        }
        std::this_thread::yield();
    }
    return false;
}

} // namespace file_test
