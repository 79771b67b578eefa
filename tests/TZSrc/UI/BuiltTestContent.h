#pragma once
// The test content set (support/TestContentSet.h) and its stored files read back
// descrambled, as the game's file reader reads them.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "support/SourcePaths.h"
#include "support/TestContentSet.h"

namespace menutest {

struct BuiltContent {
    bool built = false;
    std::string error;
    QX_ScrambleKey key;

    BuiltContent()
    {
        const test_support::TestContentSet& set = test_support::SharedTestContent();
        error = set.error;
        built = error.empty() &&
                QX_ScrambleKey::LoadFile(test_support::SourceDir() + "/content/test/test.key", key, &error);
    }
    std::string Asset() const { return test_support::SharedTestContent().folder.string(); }
    // A stored file of the content folder, descrambled; empty when it is not there.
    std::vector<uint8_t> Read(const std::string& logicalPath) const
    {
        const std::string stored = AssetNameOf(logicalPath);
        std::ifstream in(Asset() + "/" + stored.substr(std::strlen("asset/")), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        key.Apply(bytes.data(), bytes.size(), AssetStartIndex(stored));
        return bytes;
    }
};

inline const BuiltContent& Content()
{
    static const BuiltContent content;
    return content;
}

} // namespace menutest
