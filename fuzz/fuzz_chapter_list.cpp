// libFuzzer target: a chapter list file ("adv/ui/advmenu/advmenu_setting_EpisodeTeam?.json")
// as the story menu and the branch scene load it, from the file buffer slot of its list, in
// a buffer of exactly its size. The first byte picks the list (0 to 4: 4 is beyond the set);
// the file is loaded twice, so that a reload frees what the first held, and every entry is
// walked as the menu reads it.
#include "FuzzHarness.h"

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Adv/StoryChapterListSet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Scene::Adv;
    if (size == 0)
        return 0;
    const int32_t slot = data[0] % (kStoryChapterListCount + 1);
    const uint32_t buffer = kChapterListFileSlot + uint32_t(slot % kStoryChapterListCount);
    FileBufferTable& files = FileBufferTable::GetInstance();
    files.Alloc(buffer, int32_t(size - 1));
    if (size > 1)
        std::memcpy(files.GetBuffer(buffer), data + 1, size - 1);
    StoryChapterListSet set;
    uint64_t sum = 0;
    for (int pass = 0; pass < 2; ++pass) {
        set.Load(slot);
        const StoryChapterList* list = set.GetList(slot);
        if (list == nullptr)
            continue;
        sum += list->textId.size() + list->packageFileName.size() + uint32_t(list->count);
        for (const StoryChapterEntry& e : list->entries)
            sum += e.textId.size() + e.partA.scriptScene.size() + e.partB.debugTextId.size() + e.partC.scriptScene.size();
    }
    set.Clear();
    files.Free(buffer);
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
