// libFuzzer target: the story data file ("adv/ui/advmenu/advmenu_storydata.json") as the
// story menu loads it from file buffer slot 2912, then the table walked as the menu shows
// it. The first byte says how far the save record has come: chapters 0 to (byte % 29) - 1
// are cleared, the story (bit 0) and, for odd bytes, the match too (bit 1). Then, up to
// the first NUL byte, the game tables whose cast the "CHRID_" names are (none when they do
// not load), and after it the file.
#include "FuzzHarness.h"

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"
#include "TZSrc/Scene/AdvMenu/StoryDataManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Scene::AdvMenu;
    if (size == 0)
        return 0;
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->ResetManagerForTests();
    for (int32_t id = 0; id < data[0] % 29; ++id) {
        save->SetStageMark(id, 0);
        if (data[0] & 1)
            save->SetStageMark(id, 1);
    }
    const std::vector<std::string> parts = fuzz_harness::SplitAtNul(data + 1, size - 1, 2);
    CharaDataTable* cast = GetCharaDataTable();
    cast->ResetToBuiltIn();
    cast->Init();
    RebuildCharacterIdTable(*cast);
    if (parts.size() == 2)
        LoadGameTables(parts[0].data(), parts[0].size(), nullptr);
    const std::string& file = parts.back();
    FileBufferTable& files = FileBufferTable::GetInstance();
    files.Alloc(kStoryDataSlot, int32_t(file.size()));
    if (!file.empty())
        std::memcpy(files.GetBuffer(kStoryDataSlot), file.data(), file.size());
    StoryDataManager manager;
    manager.Create();
    manager.Load();
    uint64_t sum = 0;
    for (int32_t n = -1; n <= manager.GetScenarioCount(); ++n) {
        const StoryScenarioEntry* entry = manager.GetScenarioEntry(n);
        if (entry == nullptr)
            continue;
        sum += uint32_t(entry->progress) + uint32_t(entry->chapterCount) + entry->outlineTextId.size() +
               uint32_t(entry->teamMembers[4]);
        for (const StoryChapterRecord& r : entry->chapters) {
            sum += uint32_t(r.chapterId + r.enemyTeamCount + r.constantTp + r.mainSlots[3] + r.customRules[3][9]) +
                   r.cpuLevel + r.extraTeamNames.size() + r.teamNames[3].size() + uint32_t(r.extraEnemyMembers[11]);
            for (const ExtraTeamNameEntry& name : r.extraTeamNames)
                sum += uint32_t(name.team * 5 + name.slot) + name.teamNameId.size();
        }
    }
    manager.Destroy();
    files.Free(kStoryDataSlot);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
