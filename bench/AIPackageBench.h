#pragma once
// The computer players' package of a game type built from the test content's sources
// (content/test/src/AI) into the match's AI slot, as the test content's manifest packs it.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "content/PackageWriter.h"
#include "support/SourcePaths.h"

namespace bench_ai {

inline std::vector<uint8_t> ReadSource(const std::string& name)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/AI/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The (entry name, source name) pairs of a game type's package.
inline std::vector<std::pair<std::string, std::string>> PackageFiles(int32_t gameType)
{
    switch (gameType) {
    case kGameTypeRedorore: return {{"Param.json", "Dodge_Param.json"}, {"Dodge_Move.json", "Dodge_Move.json"}};
    case kGameTypeBasket:
        return {{"Param.json", "Basket_Param.json"},
                {"Basket_ModePoint.json", "Basket_ModePoint.json"},
                {"Basket_Interrupt.json", "Basket_Interrupt.json"}};
    case kGameTypeDidaz:
        return {{"Param.json", "Param.json"},
                {"Ogui_ModePoint.json", "Ogui_ModePoint.json"},
                {"Ogui_Interrupt.json", "Ogui_Interrupt.json"},
                {"Ogui_GuardParam.json", "Ogui_GuardParam.json"}};
    default:
        return {{"Param.json", "Param.json"},
                {"Run_Reaction.json", "Run_Reaction.json"},
                {"Run_Move.json", "Run_Move.json"},
                {"Run_Attack.json", "Run_Attack.json"}};
    }
}

// Fills the AI slot; false when the package could not be built or stored.
inline bool FillPackage(int32_t gameType)
{
    std::vector<content_tools::PackageEntry> entries;
    for (const auto& [entry, source] : PackageFiles(gameType))
        entries.push_back({entry, ReadSource(source)});
    std::vector<uint8_t> bytes;
    std::string error;
    if (!content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error))
        return false;
    FileBufferTable& table = FileBufferTable::GetInstance();
    if (table.Alloc(game_AIManager::kPackageSlot, static_cast<int32_t>(bytes.size())) == 0)
        return false;
    std::memcpy(table.GetBuffer(game_AIManager::kPackageSlot), bytes.data(), bytes.size());
    return true;
}

inline void FreePackage() { FileBufferTable::GetInstance().Free(game_AIManager::kPackageSlot); }

}  // namespace bench_ai
