#pragma once
// The character menu widgets' test seams: a canvas that records every draw (and can be told
// which images are missing), a team table the tests fill, the live save record given back
// as it was, and the element lists' keys scripted frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaButton.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_ElementList.h"

namespace charamenu_test {

using namespace Scene::CharaMenu;

constexpr float kK = 0.666667f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kDepth = 0.5f;
constexpr int32_t kLayer = 137;

// One recorded draw.
struct Drawn {
    std::string kind;   // "image", "slice", "glyph", "text", "literal", "font", "character"
    std::string name;   // image, glyph, text id or string (UTF-16 strings narrowed unit by unit)
    float x = 0, y = 0;
    float w = 0, h = 0;             // nine-slices
    float scaleX = 1, scaleY = 1;   // images, glyphs, texts, the characters' drawer scale
    float slices[4] = {};
    float sliceScaleX = 1, sliceScaleY = 1;
    CanvasStyle style;
    TextAlign align = TextAlign::kLeft;
    const void* character = nullptr;
    std::string argument;           // a text's argument text id
    uint32_t colour2 = 0;           // a tinted character's second colour
    uint32_t fontFlags = 0;         // a scaled string's font flags

    static Drawn At(const char* kind, std::string name, float x, float y)
    {
        Drawn d;
        d.kind = kind;
        d.name = std::move(name);
        d.x = x, d.y = y;
        return d;
    }
};

class RecordingCanvas : public ICharaMenuCanvas {
public:
    RecordingCanvas() : m_before(SetCharaMenuCanvas(this)) {}
    ~RecordingCanvas() override { SetCharaMenuCanvas(m_before); }
    RecordingCanvas(const RecordingCanvas&) = delete;
    RecordingCanvas& operator=(const RecordingCanvas&) = delete;

    bool Image(const char* name, float x, float y, float scaleX, float scaleY, const CanvasStyle& style) override
    {
        if (missing.count(name))
            return false;
        Drawn d = Drawn::At("image", name, x, y);
        d.scaleX = scaleX, d.scaleY = scaleY, d.style = style;
        drawn.push_back(d);
        return true;
    }
    bool NineSlice(const char* name, float x, float y, float w, float h, const float slices[4], float sliceScaleX,
                   float sliceScaleY, const CanvasStyle& style) override
    {
        if (missing.count(name))
            return false;
        Drawn d = Drawn::At("slice", name, x, y);
        d.w = w, d.h = h;
        std::memcpy(d.slices, slices, sizeof d.slices);
        d.sliceScaleX = sliceScaleX, d.sliceScaleY = sliceScaleY, d.style = style;
        drawn.push_back(d);
        return true;
    }
    void Tiled(const char* name, float x, float y, float w, float h, float scale, const CanvasStyle& style) override
    {
        if (missing.count(name))
            return;
        Drawn d = Drawn::At("tiled", name, x, y);
        d.w = w, d.h = h, d.scaleX = d.scaleY = scale, d.style = style;
        drawn.push_back(d);
    }
    void Glyph(const char* name, float x, float y, float scaleX, float scaleY, const CanvasStyle& style) override
    {
        Drawn d = Drawn::At("glyph", name, x, y);
        d.scaleX = scaleX, d.scaleY = scaleY, d.style = style;
        drawn.push_back(d);
    }
    void Text(const char* text, bool literal, float x, float y, TextAlign align, float scaleX, float scaleY,
              const CanvasStyle& style) override
    {
        if (!text || !*text)
            return;
        Drawn d = Drawn::At(literal ? "literal" : "text", text, x, y);
        d.scaleX = scaleX, d.scaleY = scaleY, d.style = style, d.align = align;
        drawn.push_back(d);
    }
    void ArgText(const char* textId, const char* argument, float x, float y, TextAlign align, float scaleX,
                 float scaleY, const CanvasStyle& style) override
    {
        if (!textId || !*textId)
            return;
        Drawn d = Drawn::At("text", textId, x, y);
        d.scaleX = scaleX, d.scaleY = scaleY, d.style = style, d.align = align;
        d.argument = argument ? argument : "";
        drawn.push_back(d);
    }
    void FontText(const char16_t* text, float x, float y, const CanvasStyle& style) override
    {
        ScaledFontText(text, x, y, 1.0f, 0, style);
    }
    void ScaledFontText(const char16_t* text, float x, float y, float scale, uint32_t fontFlags,
                        const CanvasStyle& style) override
    {
        std::string narrow;
        for (const char16_t* c = text; c && *c; ++c)
            narrow += char(*c);
        Drawn d = Drawn::At("font", narrow, x, y);
        d.style = style;
        d.scaleX = d.scaleY = scale;
        d.fontFlags = fontFlags;
        drawn.push_back(d);
    }
    void MaskRect(float x, float y, float w, float h, uint32_t stencil, int32_t layer) override
    {
        Drawn d = Drawn::At("mask", "", x, y);
        d.w = w, d.h = h;
        d.style.flags = stencil;
        d.style.layer = layer;
        drawn.push_back(d);
    }
    float MeasureTextWidth(const char*) override { return measuredWidth; }
    float MeasureName(const char* textId, const char* argument, int32_t* spaces) override
    {
        measured.push_back(std::string(textId ? textId : "") + "|" + (argument ? argument : ""));
        if (spaces)
            *spaces = measuredSpaces;
        return measuredWidth;
    }
    void Character(Scene::Common::Object::Character::UICharacterCosplayable* character, float x, float y, float scale,
                   float depth, int32_t layer) override
    {
        Drawn d = Drawn::At("character", "", x, y);
        d.scaleX = d.scaleY = scale;
        d.style.depth = depth, d.style.layer = layer;
        d.character = character;
        drawn.push_back(d);
    }
    void Movie(Scene::Common::UI::game_MovieBackground* movie, float x, float y, float depth, int32_t layer) override
    {
        Drawn d = Drawn::At("movie", "", x, y);
        d.style.depth = depth, d.style.layer = layer;
        d.character = movie;
        drawn.push_back(d);
    }
    void TextBox(Scene::Common::UI::game_ScrollTextBox* box, float depth, int32_t layer, float slide) override
    {
        Drawn d = Drawn::At("textbox", "", 0, slide);
        d.style.depth = depth, d.style.layer = layer;
        d.character = box;
        drawn.push_back(d);
    }
    void FigureAction(Scene::Common::Object::Character::UICharacterCosplayable* character,
                      const char* action) override
    {
        Drawn d = Drawn::At("action", action, 0, 0);
        d.character = character;
        drawn.push_back(d);
    }
    void TintedCharacter(Scene::Common::Object::Character::UICharacterCosplayable* character, float x, float y,
                         float scale, float depth, int32_t layer, uint32_t colour, uint32_t colour2) override
    {
        Character(character, x, y, scale, depth, layer);
        drawn.back().style.colour = colour;
        drawn.back().colour2 = colour2;
    }

    // The draws of that kind and name, in order.
    std::vector<Drawn> Of(const std::string& kind, const std::string& name) const
    {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.kind == kind && d.name == name)
                out.push_back(d);
        return out;
    }
    bool Has(const std::string& kind, const std::string& name) const { return !Of(kind, name).empty(); }
    // The one draw of that kind and name (a failure when there is not exactly one).
    Drawn One(const std::string& kind, const std::string& name) const
    {
        const std::vector<Drawn> all = Of(kind, name);
        EXPECT_EQ(all.size(), 1u) << kind << " " << name;
        return all.empty() ? Drawn{} : all[0];
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const Drawn& d : drawn)
            out.push_back(d.kind + " " + d.name);
        return out;
    }
    void Clear() { drawn.clear(); }

    std::vector<Drawn> drawn;
    std::set<std::string> missing;
    float measuredWidth = 120.0f;
    int32_t measuredSpaces = 0;
    std::vector<std::string> measured;   // "id|argument" of every MeasureName

private:
    ICharaMenuCanvas* m_before;
};

inline void ExpectDraw(const Drawn& d, float x, float y, float depth, uint32_t colour, bool effect, uint32_t flags,
                       const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(d.x, x, 1e-3f);
    EXPECT_NEAR(d.y, y, 1e-3f);
    EXPECT_NEAR(d.style.depth, depth, 1e-5f);
    EXPECT_EQ(d.style.colour, colour);
    EXPECT_EQ(d.style.effect, effect);
    EXPECT_EQ(d.style.flags, flags);
}

// A row of a widget's layout: one draw at a design offset from the widget's origin, with its
// depth offset, colour and effect word.
struct LayoutRow {
    const char* kind;
    const char* name;
    float dx, dy, depth;
    uint32_t colour = kWhite;
    bool effect = false;
};

// Each row's one draw at (x, y) + the offset x 0.666667, at kDepth + its depth offset, with
// the draw-flags word `flags`.
inline void ExpectLayout(const RecordingCanvas& canvas, const std::vector<LayoutRow>& rows, float x, float y,
                         uint32_t flags)
{
    for (const LayoutRow& r : rows)
        ExpectDraw(canvas.One(r.kind, r.name), x + r.dx * kK, y + r.dy * kK, kDepth + r.depth, r.colour, r.effect,
                   flags, r.name);
}

// The team table the buttons read: five slots a team, 127 everywhere until set.
class TeamTable : public ICharaMenuTeams {
public:
    TeamTable()
    {
        for (auto& team : members)
            for (int32_t& m : team)
                m = 127;
    }
    int32_t GetMember(int32_t team, int32_t slot) const override { return members[team][slot]; }
    int32_t members[5][5];
};

// The live save record, given back as it was; every character scouted, no team in the club
// room, the language English, unless a test says otherwise.
class SaveRecordGuard {
public:
    SaveRecordGuard() : m_saved(std::make_unique<SystemData>())
    {
        std::memcpy(m_saved.get(), Record(), sizeof(SystemData));
        std::memset(Record()->userTeams.deleted, 0, sizeof Record()->userTeams.deleted);
        std::memset(Record()->userTeams.ones, 0, sizeof Record()->userTeams.ones);
        std::memset(Record()->stageMarks, 0, sizeof Record()->stageMarks);
        Record()->pointRecord.secondAmount = 0;
        SetLanguage(1);
    }
    ~SaveRecordGuard() { std::memcpy(Record(), m_saved.get(), sizeof(SystemData)); }
    SaveRecordGuard(const SaveRecordGuard&) = delete;
    SaveRecordGuard& operator=(const SaveRecordGuard&) = delete;

    static SystemData* Record() { return CSaveDataManager::GetInstance()->GetSystemData(); }
    static void Lock(int32_t id) { Record()->userTeams.ones[id] = 1; }
    static void SetLanguage(int32_t language) { SetRecordWord(*Record(), SaveOption::kLanguage, language); }
    static void PlaceInClubRoom(int32_t team, bool placed) { Record()->userTeams.deleted[team] = placed ? 1 : 0; }

private:
    std::unique_ptr<SystemData> m_saved;
};

// The roster's characters with made-up codes ("c13" and "C13" for character 13), given
// back as they were.
class RosterCodes {
public:
    RosterCodes()
    {
        std::memcpy(m_records, GetCharaDataTable()->records, sizeof m_records);
        for (int32_t id : CharaMenuRoster::kIds) {
            CharaRecord& r = GetCharaDataTable()->records[id];
            std::snprintf(r.code, sizeof r.code, "c%d", id);
            std::snprintf(r.upperCode, sizeof r.upperCode, "C%d", id);
        }
    }
    ~RosterCodes() { std::memcpy(GetCharaDataTable()->records, m_records, sizeof m_records); }
    RosterCodes(const RosterCodes&) = delete;
    RosterCodes& operator=(const RosterCodes&) = delete;

private:
    CharaRecord m_records[CharaDataTable::kRecordCount];
};

// Keys of the element lists, scripted: the keys newly pressed (and repeating) this frame.
struct ListKeys {
    std::set<int32_t> pressed;
    int32_t sounds = 0;
};
inline ListKeys& Keys()
{
    static ListKeys keys;
    return keys;
}
inline bool KeyPressed(int32_t, int32_t key, const char*) { return Keys().pressed.count(key) != 0; }
inline bool KeyReleased(int32_t, int32_t, const char*) { return false; }
inline void ListCursorSound() { ++Keys().sounds; }
inline const Scene::Common::UI::ElementListInput kListKeys = {KeyPressed, KeyPressed, KeyReleased, ListCursorSound};

class ScriptedListKeys {
public:
    ScriptedListKeys()
    {
        Keys() = ListKeys{};
        Scene::Common::UI::SetElementListInput(&kListKeys);
    }
    ~ScriptedListKeys()
    {
        Scene::Common::UI::SetElementListInput(nullptr);
        Keys() = ListKeys{};
    }
    ScriptedListKeys(const ScriptedListKeys&) = delete;
    ScriptedListKeys& operator=(const ScriptedListKeys&) = delete;
};

} // namespace charamenu_test
