/*
 * Replaces the input and the drawing of the key-configuration widgets with data that a test writes
 * and reads. Tests fill g_script for a frame, the function tables kScriptedInput and
 * kScriptedListInput answer the widgets from it, and RecordingCanvas keeps what they draw in a
 * list. KeyConfigFixture installs all three over the save fixture and removes them again. A press
 * lasts until the next Press, Idle or ClearFrame, so a test sets the input before each update.
 */
#pragma once
// What the key-configuration widget tests share: a scripted input (menu codes by pad, pad
// codes, keyboard keys, newly pressed or held, frame by frame), a recording canvas and the
// save fixture with both installed.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Save/SaveFakes.h"
#include "TZSrc/UI/GlyphCrossfade.h"
#include "TZSrc/UI/game_ElementList.h"

namespace keyconfig_test {

// One frame's input. Menu codes are (pad, code); a triggered code is also held.
struct ScriptedInput {
    std::set<std::pair<int32_t, int32_t>> triggered, held, padCodes;
    std::set<int32_t> keys;
    // Read by the pad query, which checks for 0 to 3 before it indexes and answers false for any
    // other pad.
    bool connected[4] = {true, true, true, true};
    int32_t frameDevice = 0, lastDevice = 1;

    // Clears the codes and keys alone. Connected pads and the device numbers last until a new
    // ScriptedInput is assigned.
    void ClearFrame()
    {
        triggered.clear();
        held.clear();
        padCodes.clear();
        keys.clear();
    }
};

// An inline variable, so every source file that includes this header shares one script.
inline ScriptedInput g_script;

// The entries are matched to the members of KeyConfigInput by position, so their order must follow
// that struct. None captures anything; each reads g_script when called, so a script changed
// between frames takes effect at once.
inline const Scene::Options::KeyConfigInput kScriptedInput = {
    [](int32_t pad, int32_t code) { return g_script.triggered.count({pad, code}) != 0; },
    [](int32_t pad, int32_t code) {
        return g_script.triggered.count({pad, code}) != 0 || g_script.held.count({pad, code}) != 0;
    },
    [](int32_t pad) { return pad >= 0 && pad < 4 && g_script.connected[pad]; },
    [](int32_t pad, int32_t code) { return g_script.padCodes.count({pad, code}) != 0; },
    [](int32_t key) { return g_script.keys.count(key) != 0; },
    [] { return g_script.frameDevice; },
    [] { return g_script.lastDevice; },
    [](int32_t pad, int32_t code) {
        return g_script.triggered.count({pad, code}) != 0 || g_script.held.count({pad, code}) != 0;
    },
};

// Answers from the same script, so one press reaches both kinds of widget. The string argument is
// ignored, the third query is false throughout and the last call does nothing.
inline const Scene::Common::UI::ElementListInput kScriptedListInput = {
    [](int32_t pad, int32_t key, const char*) { return g_script.triggered.count({pad, key}) != 0; },
    [](int32_t pad, int32_t key, const char*) {
        return g_script.triggered.count({pad, key}) != 0 || g_script.held.count({pad, key}) != 0;
    },
    [](int32_t, int32_t, const char*) { return false; },
    [] {},
};

// The canvas fills this by position, so a new member belongs at the end unless the push_back calls
// change too.
struct Drawn {
    std::string kind;   // "image", "icon", "text", "clipped"
    std::string name;   // image name or text id; icons: the icon number
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    uint32_t colour = 0;
    int32_t glyphStyle = 0;
    int32_t widthLimit = 0;
};

class RecordingCanvas : public Scene::Options::IKeyConfigCanvas {
public:
    // Reports success for any name, so no image has to be loaded.
    bool Image(const char* name, float x, float y, float w, float h, float, bool,
               const Scene::Options::KeyConfigDraw& d) override
    {
        drawn.push_back({"image", name, x, y, w, h, d.colour, GlyphInputStyle});
        return true;
    }
    void Icon(int32_t icon, float x, float y, float, const Scene::Options::KeyConfigDraw& d) override
    {
        drawn.push_back({"icon", std::to_string(icon), x, y, 0, 0, d.colour, GlyphInputStyle});
    }
    void Text(const char* id, float x, float y, Scene::Options::KeyConfigAlign, float,
              const Scene::Options::KeyConfigDraw& d) override
    {
        drawn.push_back({"text", id, x, y, 0, 0, d.colour, GlyphInputStyle, d.widthLimit});
    }
    void ClippedText(const char* id, float x, float y, const float[4], const Scene::Options::KeyConfigDraw& d) override
    {
        drawn.push_back({"clipped", id, x, y, 0, 0, d.colour, GlyphInputStyle});
    }
    // A text measures its length times `unit` unless given its own width.
    float MeasureText(const char* id) override
    {
        // The first entry with exactly this id wins. Without one, "Label" measures 5 at the
        // default unit.
        for (const auto& [text, width] : widths)
            if (text == id)
                return width;
        return float(std::strlen(id)) * unit;
    }
    // An empty name counts every entry of the kind.
    int Count(const std::string& kind, const std::string& name = "") const
    {
        int n = 0;
        for (const Drawn& d : drawn)
            n += (d.kind == kind && (name.empty() || d.name == name)) ? 1 : 0;
        return n;
    }

    // Grows over all draws until the test clears it.
    std::vector<Drawn> drawn;
    std::vector<std::pair<std::string, float>> widths;
    float unit = 1.0f;
};

class KeyConfigFixture : public save_test::SaveFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the manager used next.
        SaveFixture::SetUp();
        manager->SetPlatformLanguage(1);
        manager->InitSystemData();
        g_script = ScriptedInput{};
        Scene::Options::SetKeyConfigInput(&kScriptedInput);
        Scene::Common::UI::SetElementListInput(&kScriptedListInput);
        Scene::Options::SetKeyConfigCanvas(&canvas);
    }
    void TearDown() override
    {
        // The canvas is a member of this fixture, so its pointer is withdrawn before the fixture
        // goes away.
        Scene::Options::SetKeyConfigCanvas(nullptr);
        Scene::Common::UI::SetElementListInput(nullptr);
        Scene::Options::SetKeyConfigInput(nullptr);
        g_script = ScriptedInput{};
        // Also a global, which a test that stopped halfway could leave changed for the next one.
        GlyphInputStyle = 0;
        SaveFixture::TearDown();
    }
    SystemData& Record() { return *GetSystemData(); }
    // Presses: a frame with these menu codes newly pressed on `pad`.
    static void Press(int32_t pad, std::initializer_list<int32_t> codes)
    {
        g_script.ClearFrame();
        for (const int32_t c : codes)
            g_script.triggered.insert({pad, c});
    }
    static void Idle() { g_script.ClearFrame(); }

    RecordingCanvas canvas;
};

} // namespace keyconfig_test
