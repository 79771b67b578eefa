#pragma once
// The out-game characters' source of the test content set (content/test/src/char/
// outgame_characters.json) as the content tool reads it: the shared images and palettes the
// screenshot tests paint their expected frames from.
#include <string>
#include <vector>

#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "support/SourcePaths.h"

namespace test_support {

inline bool ReadOutGameTestSource(content_tools::OutGameSource* source, std::string* error)
{
    std::vector<uint8_t> text;
    return content_tools::ReadWholeFile(
               test_support::SourceDir() + "/content/test/src/char/outgame_characters.json", text, error) &&
           content_tools::ReadOutGameSource(std::string(text.begin(), text.end()), source, error);
}

} // namespace test_support
