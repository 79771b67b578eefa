/*
 * Fakes stand in for the help screen's services, its list's input and its canvas, and what they
 * are asked ends up in one shared record that tests read back. A ScopedHelpSeams object clears
 * that record, installs the fakes and undoes this when it is destroyed. Within its lifetime a test
 * puts a help file in place, initializes the screen and then steps it with Frame, which scripts
 * the keys for a single update. The key fakes answer from the record, while the sound, fade and
 * music fakes write to it. Drawing is kept separately, in the canvas the scope object owns.
 */
#pragma once
// The help screen's test seams: scripted menu keys for the screen and its list, a screen
// fade that runs until told, the sounds and fades the screen started, a canvas that records
// what it draws, and help files put into the data's file buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Scene/Help/HelpCanvas.h"
#include "TZSrc/Scene/Help/HelpDataStore.h"
#include "TZSrc/Scene/Help/HelpScreen.h"
#include "TZSrc/UI/game_ElementList.h"

namespace help_test {

// Three tabs: "Pages" with buttons of three, one and two pages, "Single" with one button,
// "Empty" without an array.
constexpr const char* kThreeTabs = R"({
  "HelpDataList": [
    {"DataKey": "0", "HelpTitleTextID": "TAB_PAGES", "DataListName": "Pages"},
    {"DataKey": "1", "HelpTitleTextID": "TAB_SINGLE", "DataListName": "Single"},
    {"DataKey": "2", "HelpTitleTextID": "TAB_EMPTY", "DataListName": "Missing"}
  ],
  "Pages": [
    {"DataKey": "a", "DataTag": "Three", "TitleTextID": "BTN_THREE", "ImageName": "Pic_0", "DetailTextID": "DETAIL_0"},
    {"DataKey": "b", "DataTag": "Three", "TitleTextID": "BTN_THREE", "ImageName": "Pic_1", "DetailTextID": "DETAIL_1"},
    {"DataKey": "c", "DataTag": "Three", "TitleTextID": "BTN_THREE", "ImageName": "Pic_2", "DetailTextID": "DETAIL_2"},
    {"DataKey": "d", "DataTag": "One", "TitleTextID": "BTN_ONE", "ImageName": "Pic_3", "DetailTextID": "DETAIL_3"},
    {"DataKey": "e", "DataTag": "Two", "TitleTextID": "BTN_TWO", "ImageName": "Pic_4", "DetailTextID": "DETAIL_4"},
    {"DataKey": "f", "DataTag": "Two", "TitleTextID": "BTN_TWO", "ImageName": "Pic_5", "DetailTextID": "DETAIL_5"}
  ],
  "Single": [
    {"DataKey": "g", "DataTag": "Solo", "TitleTextID": "BTN_SOLO", "ImageName": "Pic_6", "DetailTextID": "DETAIL_6"}
  ],
  "HelpKeyGuideList": [], "HelpPS4KeyGuideDataList": [], "HelpSwitchKeyGuideDataList": []
})";

// The single page has no DetailTextID, so this file also covers an entry with that key left out.
constexpr const char* kOneTab = R"({
  "HelpDataList": [{"DataKey": "0", "HelpTitleTextID": "TAB_ONLY", "DataListName": "Only"}],
  "Only": [{"DataKey": "a", "DataTag": "Solo", "TitleTextID": "BTN_SOLO", "ImageName": "Pic_0"}],
  "HelpKeyGuideList": [], "HelpPS4KeyGuideDataList": [], "HelpSwitchKeyGuideDataList": []
})";

constexpr const char* kNoTabs =
    R"({"HelpDataList": [], "HelpKeyGuideList": [], "HelpPS4KeyGuideDataList": [], "HelpSwitchKeyGuideDataList": []})";

// What the fakes were asked and answer.
struct World {
    // Frame replaces this set before an update and empties it afterwards.
    std::set<int32_t> pressed;   // the keys newly pressed this frame
    // One entry per key query, from the screen or its list, whether or not the key was down. An
    // empty vector therefore proves that no key was asked for.
    std::vector<int32_t> pads;   // the pads the screen read
    // Changed by the tests alone: the fade fakes log their call but leave this flag as it is, so a
    // test decides how long a fade lasts.
    bool fadeRunning = false;
    std::vector<std::string> sounds;
    int32_t loadingFades = 0;
    std::vector<std::string> calls;   // fades and music, in order
};
inline World& TheWorld()
{
    // The fakes capture nothing, so they reach their state through this one object, which an
    // inline function shares between all source files that include the header.
    static World w;
    return w;
}

// The pad is logged but does not affect the answer: a scripted key counts as pressed on whichever
// pad is asked.
inline bool Pressed(int32_t pad, int32_t key)
{
    TheWorld().pads.push_back(pad);
    return TheWorld().pressed.count(key) != 0;
}
inline bool ListPressed(int32_t pad, int32_t key, const char*) { return Pressed(pad, key); }
inline bool ListReleased(int32_t, int32_t, const char*) { return false; }
inline void CursorSound() { TheWorld().sounds.push_back("cursor"); }
// ListPressed fills the first two slots, so a scripted key answers both queries alike, and no key
// ever reports a release. The object has static storage, so the pointer handed to
// SetElementListInput stays valid.
inline const Scene::Common::UI::ElementListInput kListInput = {ListPressed, ListPressed, ListReleased, CursorSound};

inline Scene::Help::HelpScreenServices FakeServices()
{
    Scene::Help::HelpScreenServices s;
    s.keyTrigger = Pressed;
    s.playSe = [](const char* wave) { TheWorld().sounds.push_back(wave); };
    s.isFadeRunning = [] { return TheWorld().fadeRunning; };
    s.showLoadingFade = [] { ++TheWorld().loadingFades; };
    s.fadeOutInstant = [] { TheWorld().calls.push_back("fade out at once"); };
    s.fadeIn = [](int32_t n) { TheWorld().calls.push_back("fade in " + std::to_string(n)); };
    s.playBgm = [](int32_t cue, int32_t volume) {
        TheWorld().calls.push_back("music " + std::to_string(cue) + " at " + std::to_string(volume));
    };
    s.fadeBgmVolume = [](int32_t percent, int32_t frames) {
        TheWorld().calls.push_back("music to " + std::to_string(percent) + " over " + std::to_string(frames));
    };
    return s;
}

// One recorded draw.
struct Drawn {
    // RecordingCanvas fills these fields by position, so a field added or moved here has to be
    // matched in each of its Add calls.
    std::string kind;   // "image", "slice", "glyph", "text"
    std::string name;   // image, glyph or text id
    float x = 0, y = 0, w = 0, h = 0;
    uint32_t colour = 0;
    bool mirrored = false;
    int32_t align = 0;
    int32_t wrap = 0;
    int32_t lines = 0;
    float size = 0;
    int32_t layer = 0;
};

class RecordingCanvas : public Scene::Help::IHelpCanvas {
public:
    void Image(const char* name, float x, float y, float w, float h, uint32_t colour, bool mirrored, float,
               int32_t layer) override
    {
        // A null name is stored as an empty string, since building a std::string from a null
        // pointer is undefined. The unnamed float parameter is not recorded.
        Add({"image", name ? name : "", x, y, w, h, colour, mirrored, 0, 0, 0, 0, layer});
    }
    void NineSlice(const char* name, float x, float y, float w, float h, const float*, uint32_t colour, float,
                   int32_t layer) override
    {
        Add({"slice", name ? name : "", x, y, w, h, colour, false, 0, 0, 0, 0, layer});
    }
    void Glyph(const char* name, float x, float y, float, int32_t layer) override
    {
        Add({"glyph", name ? name : "", x, y, 0, 0, 0, false, 0, 0, 0, 0, layer});
    }
    void Text(const char* textId, float x, float y, float size, int32_t align, bool, int32_t wrapWidth,
              int32_t maxLines, uint32_t colour, float, int32_t layer) override
    {
        Add({"text", textId ? textId : "", x, y, 0, 0, colour, false, align, wrapWidth, maxLines, size, layer});
    }

    void Add(const Drawn& d) { drawn.push_back(d); }
    // Matches on the name alone, whatever the kind, and returns copies in draw order, so a result
    // outlives a later clear of drawn.
    std::vector<Drawn> Named(const std::string& name) const
    {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.name == name)
                out.push_back(d);
        return out;
    }
    // Grows with each draw until a test clears it, so counts for one frame need a clear before
    // that frame is drawn.
    std::vector<Drawn> drawn;
};

// Puts the help file into the data's file buffer (and takes it out again).
inline void PutHelpFile(const std::string& text)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Alloc(Scene::Help::HelpDataStore::kFileSlot, int32_t(text.size()));
    // The buffer gets exactly the text's bytes with no terminating zero. For an empty text its
    // pointer is not touched.
    if (!text.empty())
        std::memcpy(buffers.GetBuffer(Scene::Help::HelpDataStore::kFileSlot), text.data(), text.size());
}
inline void TakeHelpFile() { FileBufferTable::GetInstance().Free(Scene::Help::HelpDataStore::kFileSlot); }

// The seams installed for one test, put back when it ends.
class ScopedHelpSeams {
public:
    explicit ScopedHelpSeams(bool recordDrawing = true)
    {
        TheWorld() = World{};
        const Scene::Help::HelpScreenServices fakes = FakeServices();
        // The setter hands back the services that were installed before, kept here for the
        // destructor.
        m_services = Scene::Help::SetHelpScreenServices(&fakes);
        Scene::Common::UI::SetElementListInput(&kListInput);
        if (recordDrawing)
            m_canvas = Scene::Help::SetHelpCanvas(&canvas);
        // A saved canvas pointer may itself be null, so this flag, not the pointer, tells the
        // destructor whether there is a canvas to put back. With recordDrawing false the current
        // canvas stays, as the screenshot tests need.
        m_recording = recordDrawing;
    }
    ~ScopedHelpSeams()
    {
        Scene::Help::SetHelpScreenServices(&m_services);
        // The list input goes back to null, not to a saved value, so nested scopes would not
        // restore the outer one's input.
        Scene::Common::UI::SetElementListInput(nullptr);
        if (m_recording)
            Scene::Help::SetHelpCanvas(m_canvas);
        TakeHelpFile();
        TheWorld() = World{};
    }
    // A copy would run the restoring destructor a second time.
    ScopedHelpSeams(const ScopedHelpSeams&) = delete;
    ScopedHelpSeams& operator=(const ScopedHelpSeams&) = delete;

    RecordingCanvas canvas;

private:
    Scene::Help::HelpScreenServices m_services;
    Scene::Help::IHelpCanvas* m_canvas = nullptr;
    bool m_recording = false;
};

// One frame of the screen with these keys newly pressed.
inline void Frame(Scene::Help::HelpScreen& screen, std::initializer_list<int32_t> keys = {})
{
    // Assigning the list drops earlier keys. With {10}, a query for key 10 is true during this one
    // Update and false again after the clear; the default empty list gives a frame without input.
    TheWorld().pressed = keys;
    screen.Update();
    TheWorld().pressed.clear();
}

} // namespace help_test
