/*
 * Parses the help screen's JSON into records and builds the tabs, buttons and pages from them.
 * Load fetches the bytes from the file buffers and LoadFrom does the work: it releases the old
 * data, has a Reader fill the record vectors, then lets BuildPages join tabs to groups by list
 * name. Faults in the data do not reach the caller as exceptions; they are counted and sent out as
 * warnings, and what was read before them stays.
 */
#include "TZSrc/Scene/Help/HelpDataStore.h"

#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Scene/Debug/TzAssert.h"

namespace Scene::Help {

namespace {

using json = nlohmann::json;

// A string member; empty when missing. A member of another type throws the library's
// type error, which the reader reports.
std::string Text(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::string();
    return it->get<std::string>();
}

// Throws where ExpectedArray answers null, so an element of the wrong type ends the running
// Section, whose catch makes the report.
const json& Object(const json& value, const char* what)
{
    if (!value.is_object())
        throw std::invalid_argument(std::string(what) + " is no object");
    return value;
}

} // namespace

void HelpText::Set(const std::string& value)
{
    // Leaves room for the closing zero. If the cut falls before the third byte of a three-byte
    // character, n steps back twice, to its first byte, and the whole character is dropped.
    size_t n = value.size() < sizeof text - 1 ? value.size() : sizeof text - 1;
    // Not inside a UTF-8 sequence: back to the start of the character that was cut.
    if (n < value.size())
        while (n > 0 && (uint8_t(value[n]) & 0xC0u) == 0x80u)
            --n;
    std::memcpy(text, value.data(), n);
    // The whole tail is cleared, so nothing of an earlier, longer value remains behind the text.
    std::memset(text + n, 0, sizeof text - n);
}

class HelpDataStore::Reader {
public:
    // The name is kept as a pointer, so it must outlive the reader.
    Reader(HelpDataStore& store, const char* name) : m_store(store), m_name(name ? name : "help data") {}

    void Report(const std::string& what)
    {
        ++m_store.m_reports;
        TzAssertWarn(__FILE__, __LINE__, "help data %s: %s", m_name, what.c_str());
    }

    // A member array the file is expected to hold; null (after a report) when it is missing
    // or no array.
    const json* ExpectedArray(const json& root, const char* key)
    {
        const auto it = root.find(key);
        if (it == root.end()) {
            Report(std::string("no \"") + key + "\"");
            return nullptr;
        }
        if (!it->is_array()) {
            Report(std::string("\"") + key + "\" is no array");
            return nullptr;
        }
        return &*it;
    }

    // Reads one tab entry, then the root array that its DataListName names. Items are gathered by
    // DataTag; the first item with a new tag creates the group and gives it this list's name. An
    // entry with no DataKey makes no tab.
    void ReadTab(const json& root, const json& entry)
    {
        Object(entry, "a tab entry");
        if (Text(entry, "DataKey").empty())
            return;
        auto tab = std::make_unique<HelpTabRecord>();
        if (!entry.contains("HelpTitleTextID"))
            Report("a tab without \"HelpTitleTextID\"; its title stays empty");
        tab->titleTextId.Set(Text(entry, "HelpTitleTextID"));
        tab->dataListName.Set(Text(entry, "DataListName"));
        // Copied because the next line moves the tab into the store and leaves the local pointer
        // null. The tab is stored before its items are read, so a fault in an item keeps the tab
        // and the items before it.
        const HelpText listName = tab->dataListName;
        m_store.m_tabRecords.push_back(std::move(tab));
        const auto items = root.find(listName.c_str());
        // A tab whose array is missing is still a tab, with no buttons.
        if (items == root.end() || !items->is_array())
            return;
        for (const json& element : *items) {
            Object(element, "an item");
            // An empty DataKey ends the list, while an empty DataTag below passes over that one
            // item.
            if (Text(element, "DataKey").empty())
                break;
            const std::string tagText = Text(element, "DataTag");
            if (tagText.empty())
                continue;
            HelpText tag;
            tag.Set(tagText);
            // The search covers the groups of all tabs read so far, so a tag first met under
            // another list adds its items to that list's group.
            HelpGroupRecord* group = FindGroup(tag);
            if (!group) {
                // Tags and groups grow together: FindGroup relies on the tag at index i belonging
                // to the group at index i.
                m_store.m_tags.push_back(tag);
                m_store.m_groups.push_back(std::make_unique<HelpGroupRecord>());
                group = m_store.m_groups.back().get();
                group->name = listName;
            }
            auto item = std::make_unique<HelpItemRecord>();
            item->titleTextId.Set(Text(element, "TitleTextID"));
            item->imageName.Set(Text(element, "ImageName") + ".hip");
            item->detailTextId.Set(Text(element, "DetailTextID"));
            item->buttonId.Set(Text(element, "ButtonID"));
            // The group holds a plain pointer, taken before the move below. The item lives on the
            // heap under m_items, so the pointer holds when that vector grows.
            group->items.push_back(item.get());
            m_store.m_items.push_back(std::move(item));
        }
    }

    HelpGroupRecord* FindGroup(const HelpText& tag)
    {
        for (size_t i = 0; i < m_store.m_tags.size(); ++i)
            if (std::strcmp(m_store.m_tags[i].c_str(), tag.c_str()) == 0)
                return m_store.m_groups[i].get();
        return nullptr;
    }

    void ReadKeyGuideMap(const json& list)
    {
        for (const json& element : list) {
            Object(element, "a key-guide entry");
            HelpText key;
            key.Set(Text(element, "DataKey"));
            if (key.empty())
                continue;
            HelpKeyGuidePair pair;
            pair.forPS4.Set(Text(element, "ForPS4"));
            pair.forSwitch.Set(Text(element, "ForSwitch"));
            // The first entry of a key stays.
            m_store.m_keyGuides.emplace(key.c_str(), pair);
        }
    }

    void ReadKeyGuideRecords(const json& list, std::vector<HelpKeyGuideRecord>& out)
    {
        static constexpr const char* kButtons[6] = {"ButtonA", "ButtonB", "ButtonC", "ButtonD", "ButtonE", "ButtonF"};
        for (const json& element : list) {
            Object(element, "a key-guide record");
            // A record without a key or a tag is passed over and the reading goes on, unlike a
            // tab's items, where an empty key ends the list.
            if (Text(element, "DataKey").empty() || Text(element, "DataTag").empty())
                continue;
            HelpKeyGuideRecord record;
            record.dataTag.Set(Text(element, "DataTag"));
            record.imageName.Set(Text(element, "ImageName") + ".hip");
            for (int32_t i = 0; i < 6; ++i)
                record.buttons[i].Set(Text(element, kButtons[i]));
            record.stick.Set(Text(element, "Stick"));
            record.titleTextId.Set(Text(element, "TitleTextID"));
            // Only the exact string "True" sets the flag; a missing member or "true" gives false.
            // A JSON boolean makes Text throw, which ends this list before the record is added.
            record.isTwoInputButton = Text(element, "IsTwoInputButton") == "True";
            out.push_back(record);
        }
    }

    // Each section reads on its own: a fault ends that section (tab entry, list) after a
    // report, and what it had read stays.
    template <class Step>
    void Section(const char* what, Step step)
    {
        try {
            step();
        } catch (const std::exception& e) {
            Report(std::string(what) + ": " + e.what());
        }
    }

    void Read(const void* bytes, size_t size)
    {
        json root;
        try {
            const char* text = static_cast<const char*>(bytes);
            root = json::parse(text, text + size);
        } catch (const std::exception& e) {
            Report(e.what());
            return;
        }
        if (!root.is_object()) {
            Report("the document is no object");
            return;
        }
        // Each tab entry has a Section of its own, so a bad one does not stop the tabs after it.
        // The other three lists are one Section each, and a fault there drops the rest of that
        // list.
        if (const json* tabs = ExpectedArray(root, "HelpDataList"))
            for (const json& entry : *tabs)
                Section("HelpDataList", [&] { ReadTab(root, entry); });
        if (const json* map = ExpectedArray(root, "HelpKeyGuideList"))
            Section("HelpKeyGuideList", [&] { ReadKeyGuideMap(*map); });
        if (const json* list = ExpectedArray(root, "HelpPS4KeyGuideDataList"))
            Section("HelpPS4KeyGuideDataList", [&] { ReadKeyGuideRecords(*list, m_store.m_ps4Guides); });
        if (const json* list = ExpectedArray(root, "HelpSwitchKeyGuideDataList"))
            Section("HelpSwitchKeyGuideDataList", [&] { ReadKeyGuideRecords(*list, m_store.m_switchGuides); });
    }

private:
    HelpDataStore& m_store;
    const char* m_name;
};

HelpDataStore::HelpDataStore() = default;
HelpDataStore::~HelpDataStore() = default;

void HelpDataStore::Load()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* bytes = buffers.GetBuffer(kFileSlot);
    const int64_t size = buffers.GetSize(kFileSlot);
    // A missing buffer or a size of 0 or less is passed on as size 0, which ends in a parse report
    // and an empty store.
    LoadFrom(bytes, bytes && size > 0 ? size_t(size) : 0, kFileName);
}

void HelpDataStore::LoadFrom(const void* bytes, size_t size, const char* name)
{
    // Releasing first also sets the report count to 0, so the count belongs to the latest load
    // alone.
    Release();
    // The reader forms a range from the pointer, so null is replaced by an empty text of size 0.
    ReadFile(bytes ? bytes : "", bytes ? size : 0, name);
    BuildPages();
}

void HelpDataStore::ReadFile(const void* bytes, size_t size, const char* name)
{
    Reader reader(*this, name);
    reader.Read(bytes, size);
}

void HelpDataStore::BuildPages()
{
    for (const auto& record : m_tabRecords) {
        HelpTab tab;
        tab.record = record.get();
        for (const auto& group : m_groups) {
            if (std::strcmp(group->name.c_str(), record->dataListName.c_str()) != 0)
                continue;
            HelpButton button;
            // Only items without a button id become pages. A group left with no page gives no
            // button, and a tab left with no button is still added.
            for (const HelpItemRecord* item : group->items)
                if (item->buttonId.empty())
                    button.pages.push_back(std::make_unique<game_HelpPageData>(*item));
            if (button.pages.empty())
                continue;
            // The button takes its label from its first page, which the test above has shown to
            // exist.
            button.label = button.pages.front()->titleTextId;
            tab.buttons.push_back(std::move(button));
        }
        m_tabs.push_back(std::move(tab));
    }
}

const HelpTab* HelpDataStore::GetTab(int32_t index) const
{
    // The range is tested before the cast, which would turn -1 into a huge index. The pointer
    // holds until the next load or release.
    return index >= 0 && index < GetTabCount() ? &m_tabs[size_t(index)] : nullptr;
}

void HelpDataStore::Release()
{
    // Users go before what they point to: the tabs refer to the tab records, and the groups to the
    // items.
    m_tabs.clear();
    m_groups.clear();
    m_tags.clear();
    m_items.clear();
    m_tabRecords.clear();
    m_keyGuides.clear();
    m_ps4Guides.clear();
    m_switchGuides.clear();
    m_reports = 0;
}

} // namespace Scene::Help
