/*
 * Opens a script package held in memory and lists its entries in a load record for the story
 * scripts; Open has to succeed before the first append, so a refusal adds nothing.
 */
#include "AdvSrc/AdvLib/script/AdvScriptPackage.h"

#include <cstdio>
#include <string>

#include "QXLib/File/QX_CPackage.h"

namespace advlib {

bool AddScriptPackage(const uint8_t* bytes, std::size_t size, const char* packageName, AdvScriptLoadRecord& record)
{
    const std::string name = packageName != nullptr ? packageName : "";
    QX_CPackage package;
    std::string error;
    if (bytes == nullptr || !package.Open(bytes, size, name.c_str(), &error)) {
        std::fprintf(stderr, "story: script package %s refused: %s\n", name.c_str(),
                     bytes == nullptr ? "nothing was loaded" : error.c_str());
        return false;
    }
    // An entry without a name is labelled by its position: entry 2 of "story" becomes "story:2".
    for (uint32_t i = 0; i < package.GetFileNum(); ++i) {
        const char* entry = package.GetFileName(i);
        record.files.push_back({package.GetFileData(i), package.GetFileSize(i),
                                name + ":" + (entry != nullptr ? entry : std::to_string(i))});
    }
    return true;
}

}  // namespace advlib
