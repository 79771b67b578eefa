/*
 * Turns the JSON text of a scenario's chapter list into a StoryChapterList held in one of four
 * slots. The load by slot alone takes the text from the file buffers and passes it to the other
 * load, which empties the slot before it parses. The readers signal a missing or mistyped key by
 * throwing, and a single catch turns that, like a parse error, into a report and a false return. A
 * list is stored only after it has been read whole.
 */
#include "TZSrc/Adv/StoryChapterListSet.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"

namespace Scene::Adv {

namespace {

using json = nlohmann::json;

// A missing key or one that is no string; the message names it and where it was looked for.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text as its fixed field keeps it: up to the first zero, at most 63 characters.
std::string Field(const json& object, const char* key, const std::string& where)
{
    // A value that is no object has no keys, so it ends in the same message as a missing key.
    const auto it = object.is_object() ? object.find(key) : object.end();
    if (!object.is_object() || it == object.end() || !it->is_string())
        throw Malformed(where + "has no string \"" + key + "\"");
    const std::string& text = it->get_ref<const std::string&>();
    // Without a zero, find gives npos and the minimum is 63: a text of 70 bytes keeps 63, one
    // holding "ab", a zero and "cd" keeps "ab".
    return text.substr(0, std::min(text.find('\0'), kStoryChapterTextSize - 1));
}

StoryChapterPart Part(const json& chapter, const char* key, const std::string& where)
{
    const auto it = chapter.find(key);
    if (it == chapter.end())
        throw Malformed(where + "has no \"" + key + "\"");
    // Nested places add up in the message, as in: chapter 2 "PartB" has no string "ScriptScene".
    const std::string inPart = where + "\"" + key + "\" ";
    return {Field(*it, "ScriptScene", inPart), Field(*it, "DebugTextID", inPart)};
}

StoryChapterEntry Chapter(const json& chapter, size_t index)
{
    const std::string where = "chapter " + std::to_string(index) + " ";
    StoryChapterEntry entry;
    entry.textId = Field(chapter, "TextID", where);
    entry.partA = Part(chapter, "PartA", where);
    entry.partB = Part(chapter, "PartB", where);
    entry.partC = Part(chapter, "PartC", where);
    return entry;
}

std::unique_ptr<StoryChapterList> Read(const char* text, size_t size)
{
    const json root = json::parse(text, text + size);
    auto list = std::make_unique<StoryChapterList>();
    list->textId = Field(root, "TextID", "the list ");
    list->packageFileName = Field(root, "PackageFileName", "the list ");
    const auto chapters = root.find("ChapterList");
    if (chapters == root.end())
        throw Malformed("the list has no \"ChapterList\"");
    // An object's members are its chapters, null has none, any other single value is one.
    if (chapters->is_array() || chapters->is_object()) {
        // The size before the push is the index of the chapter being read, so messages count from
        // 0. An object's members come in the order of their keys, not in that of the file.
        for (const json& chapter : *chapters)
            list->entries.push_back(Chapter(chapter, list->entries.size()));
    } else if (!chapters->is_null()) {
        // Such a value cannot hold a "TextID", so Chapter throws and the whole list is refused.
        list->entries.push_back(Chapter(*chapters, 0));
    }
    list->count = int32_t(list->entries.size());
    return list;
}

} // namespace

std::string ChapterListFilePath(int32_t slot)
{
    if (slot < 0 || slot >= kStoryChapterListCount)
        return {};
    // Slot 2 gives 'A' + 2, the file ending in "EpisodeTeamC.json".
    return std::string("adv/ui/advmenu/advmenu_setting_EpisodeTeam") + char('A' + slot) + ".json";
}

bool StoryChapterListSet::Load(int32_t slot, const void* text, size_t size, const char* name)
{
    if (slot < 0 || slot >= kStoryChapterListCount)
        return false;
    // A pointer obtained from GetList for this slot is dead from here on, whether or not the new
    // text can be read.
    m_lists[slot].reset();
    const std::string source = name != nullptr && name[0] != '\0' ? name : ChapterListFilePath(slot);
    try {
        // An empty text is no JSON, so a null one takes the same path through the catch as a
        // malformed file.
        if (text == nullptr)
            m_lists[slot] = Read("", 0);
        else
            m_lists[slot] = Read(static_cast<const char*>(text), size);
    } catch (const std::exception& e) {
        ReportContinueError("Chapter list \"%s\" not loaded: %s", source.c_str(), e.what());
        return false;
    }
    return true;
}

bool StoryChapterListSet::Load(int32_t slot)
{
    if (slot < 0 || slot >= kStoryChapterListCount)
        return false;
    FileBufferTable& files = FileBufferTable::GetInstance();
    const uint32_t buffer = kChapterListFileSlot + uint32_t(slot);
    const std::string name = files.DescribeSource(buffer);
    const int32_t size = files.GetSize(buffer);
    // A negative size becomes 0 here, since the plain conversion to size_t would make it a huge
    // length.
    return Load(slot, files.GetBuffer(buffer), size > 0 ? size_t(size) : 0, name.c_str());
}

const StoryChapterList* StoryChapterListSet::GetList(int32_t slot) const
{
    if (slot < 0 || slot >= kStoryChapterListCount)
        return nullptr;
    return m_lists[slot].get();
}

void StoryChapterListSet::Clear()
{
    for (auto& list : m_lists)
        list.reset();
}

} // namespace Scene::Adv
