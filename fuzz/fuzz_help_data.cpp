// libFuzzer target: the help pages' data ("data/help/help_itemdata.json") as the help screen
// reads it, then the model walked as the screen shows it: every tab, button and page, the
// groups and the key guides.
#include "FuzzHarness.h"

#include "TZSrc/Scene/Help/HelpDataStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Scene::Help;
    const auto bytes = fuzz_harness::Copy(data, size);
    HelpDataStore store;
    store.LoadFrom(bytes.get(), size, "help_itemdata.json");
    uint64_t sum = uint32_t(store.GetReportCount());
    for (int32_t t = -1; t <= store.GetTabCount(); ++t) {
        const HelpTab* tab = store.GetTab(t);
        if (tab == nullptr)
            continue;
        sum += tab->record ? uint8_t(tab->record->titleTextId.c_str()[0]) : 0;
        for (const HelpButton& button : tab->buttons) {
            sum += uint8_t(button.label[0]);
            for (const auto& page : button.pages)
                sum += uint32_t(page->GetKind()) + uint8_t(page->imageName[0]) + uint8_t(page->detailTextId[0]);
        }
    }
    for (const auto& group : store.GetGroups())
        for (const HelpItemRecord* item : group->items)
            sum += uint8_t(item->buttonId.c_str()[0]);
    for (const auto& [tag, pair] : store.GetKeyGuideMap())
        sum += tag.size() + uint8_t(pair.forPS4.c_str()[0]);
    for (int32_t family = 0; family < 2; ++family)
        for (const HelpKeyGuideRecord& record : store.GetKeyGuideRecords(family))
            sum += record.isTwoInputButton + uint8_t(record.buttons[5].c_str()[0]);
    store.Release();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
