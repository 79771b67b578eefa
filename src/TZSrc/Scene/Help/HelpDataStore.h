#pragma once
// The help pages' data: one JSON file ("data/help/help_itemdata.json", file buffer 2926)
// read once when the help screen is set up and held until the screen is released.
//
// File: {"HelpDataList": [tab...], <item arrays>..., "HelpKeyGuideList": [...],
// "HelpPS4KeyGuideDataList": [...], "HelpSwitchKeyGuideDataList": [...]}.
// - A tab {"DataKey", "HelpTitleTextID", "DataListName"} without a "DataKey" is ignored;
//   "DataListName" names the top-level array that holds the tab's items.
// - An item {"DataKey", "DataTag", "TitleTextID", "ImageName", "DetailTextID", "ButtonID"}:
//   the first item without a "DataKey" ends its array; one without a "DataTag" is skipped.
//   Items are grouped into buttons by tag over the whole file: a tag first seen in an
//   earlier tab's array keeps its items in that tab's button. An item with a "ButtonID" is
//   kept but makes no page; a button without pages is dropped; a tab without buttons stays.
// - The key-guide map and records are kept with the model; no page shows them.
// Every string is optional (empty when missing) and stored cut to 63 bytes; ".hip" is
// appended to image names.
//
// The file comes from outside the program: one that is not JSON, a member of the wrong
// type, a tab without "HelpTitleTextID" or a missing key-guide array is reported with the
// file name in "assert.txt" and the model keeps what was read before the fault (a tab
// without a title keeps an empty one).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Scene::Help {

// A 64-byte text field: at most 63 bytes and the terminating zero.
struct HelpText {
    char text[64] = {};
    void Set(const std::string& value);
    const char* c_str() const { return text; }
    bool empty() const { return text[0] == '\0'; }
};

struct HelpTabRecord {
    HelpText titleTextId;
    HelpText dataListName;
};

struct HelpItemRecord {
    HelpText titleTextId;
    HelpText imageName;
    HelpText detailTextId;
    HelpText buttonId;
};

struct HelpGroupRecord {
    HelpText name;   // the "DataListName" of the tab being read when the tag was first seen
    std::vector<const HelpItemRecord*> items;
};

struct HelpKeyGuidePair {
    HelpText forPS4;
    HelpText forSwitch;
};

struct HelpKeyGuideRecord {
    HelpText dataTag;
    HelpText imageName;
    HelpText buttons[6];   // "ButtonA" .. "ButtonF"
    HelpText stick;
    HelpText titleTextId;
    bool isTwoInputButton = false;
};

// A page: the interface answers its kind.
class game_HelpIPageData {
public:
    virtual ~game_HelpIPageData() = default;
    virtual int32_t GetKind() const = 0;
};

// A picture page (kind 0), pointing into its item record.
class game_HelpPageData : public game_HelpIPageData {
public:
    static constexpr int32_t kKindPicture = 0;
    explicit game_HelpPageData(const HelpItemRecord& item)
        : titleTextId(item.titleTextId.c_str()), imageName(item.imageName.c_str()),
          detailTextId(item.detailTextId.c_str())
    {
    }
    int32_t GetKind() const override { return kKindPicture; }

    const char* titleTextId;
    const char* imageName;
    const char* detailTextId;
};

struct HelpButton {
    const char* label = "";   // the first page's title text id
    std::vector<std::unique_ptr<game_HelpPageData>> pages;
};

struct HelpTab {
    const HelpTabRecord* record = nullptr;
    std::vector<HelpButton> buttons;
};

class HelpDataStore {
public:
    static constexpr int32_t kFileSlot = 2926;
    static constexpr const char* kFileName = "data/help/help_itemdata.json";

    HelpDataStore();
    ~HelpDataStore();
    HelpDataStore(const HelpDataStore&) = delete;
    HelpDataStore& operator=(const HelpDataStore&) = delete;

    // Reads the file of buffer 2926 and builds the model.
    void Load();
    // The same from the given bytes (`name` names the file in reports). A model read before
    // is released first.
    void LoadFrom(const void* bytes, size_t size, const char* name);
    int32_t GetTabCount() const { return int32_t(m_tabs.size()); }
    // Null for an index outside the tabs.
    const HelpTab* GetTab(int32_t index) const;
    void Release();

    // What was read, for the screens that may show it and for tests.
    const std::vector<std::unique_ptr<HelpTabRecord>>& GetTabRecords() const { return m_tabRecords; }
    const std::vector<HelpText>& GetTags() const { return m_tags; }
    const std::vector<std::unique_ptr<HelpGroupRecord>>& GetGroups() const { return m_groups; }
    const std::map<std::string, HelpKeyGuidePair>& GetKeyGuideMap() const { return m_keyGuides; }
    const std::vector<HelpKeyGuideRecord>& GetKeyGuideRecords(int32_t family) const
    {
        return family == 0 ? m_ps4Guides : m_switchGuides;
    }
    // How many reports the last read made (0 for a well-formed file).
    int32_t GetReportCount() const { return m_reports; }

private:
    class Reader;
    void ReadFile(const void* bytes, size_t size, const char* name);
    void BuildPages();

    std::vector<std::unique_ptr<HelpTabRecord>> m_tabRecords;
    std::vector<std::unique_ptr<HelpItemRecord>> m_items;
    std::vector<HelpText> m_tags;
    std::vector<std::unique_ptr<HelpGroupRecord>> m_groups;
    std::map<std::string, HelpKeyGuidePair> m_keyGuides;
    std::vector<HelpKeyGuideRecord> m_ps4Guides;
    std::vector<HelpKeyGuideRecord> m_switchGuides;
    std::vector<HelpTab> m_tabs;
    int32_t m_reports = 0;
};

} // namespace Scene::Help
