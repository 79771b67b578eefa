#pragma once
// The four scenarios' chapter lists ("adv/ui/advmenu/advmenu_setting_EpisodeTeamA.json" to
// "...D.json"): for every chapter the script scenes played before the match (part A), after
// a won one (B) and after a lost one (C), and the scenario's script package. The story menu
// takes the names it queues from here; the branch scene and the debug story menus read the
// same set.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Scene::Adv {

// Every text of a list is kept in a field of this many characters, the last one zero: a
// longer text keeps its first kStoryChapterTextSize - 1 characters.
inline constexpr size_t kStoryChapterTextSize = 64;
inline constexpr int32_t kStoryChapterListCount = 4;
// The file buffer slot of list 0; list i loads into kChapterListFileSlot + i.
inline constexpr uint32_t kChapterListFileSlot = 2901;

struct StoryChapterPart {
    std::string scriptScene;
    std::string debugTextId;
};

struct StoryChapterEntry {
    std::string textId;
    StoryChapterPart partA;
    StoryChapterPart partB;
    StoryChapterPart partC;
};

struct StoryChapterList {
    std::string textId;
    std::string packageFileName;
    std::vector<StoryChapterEntry> entries;
    int32_t count = 0;
};

// "adv/ui/advmenu/advmenu_setting_EpisodeTeam<A..D>.json" for lists 0 to 3; empty beyond.
std::string ChapterListFilePath(int32_t slot);

class StoryChapterListSet {
public:
    // Frees what the slot held, then reads the JSON text of exactly `size` bytes (no
    // terminating zero needed). A text that does not parse, or lacks one of the keys with
    // a string value, leaves the slot unloaded with a continue report naming `name` and the
    // fault: false. A slot beyond 3 loads nothing.
    bool Load(int32_t slot, const void* text, size_t size, const char* name);
    // The same from file buffer slot kChapterListFileSlot + slot.
    bool Load(int32_t slot);
    // The slot's list; none for a slot beyond 3 or one not loaded.
    const StoryChapterList* GetList(int32_t slot) const;
    // Every slot empty.
    void Clear();

private:
    std::unique_ptr<StoryChapterList> m_lists[kStoryChapterListCount];
};

} // namespace Scene::Adv
