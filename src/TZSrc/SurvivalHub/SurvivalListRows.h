#pragma once
// The rows of the survival lists' scroll views: a line of the owned-equipment list and a line
// of a technique list. The view keeps only as many rows as it shows and rebinds them while
// it scrolls, so each row holds its own copy of the whole list of records and draws the
// record at its current index; a row whose index is past the records draws nothing. Rows
// react to the cursor and draw; they take no input of their own.
#include <cstdint>
#include <functional>
#include <vector>

#include "TZSrc/UI/game_ElementList.h"

class GAME_CETCObjParam;
struct HudTextParam;

struct EquipListRow {
    uint32_t key = 0;        // the item's serial
    char name[32] = {};      // text id of the item's name
    uint8_t favourite = 0;
    uint8_t equipped = 0;
    uint8_t rarity = 0;      // 0..3
    uint8_t level = 0;       // enhance level
};

struct TechniqueListRow {
    enum DisplayMode : int32_t { kByLevels = 0, kLowered = 1, kRaised = 2 };
    char name[32] = {};
    uint8_t techniqueId = 0;  // 1..42; 0 in the placeholder line of an empty list
    uint8_t levelBefore = 0;
    uint8_t maxLevel = 0;     // number of level marks
    int8_t levelAfter = 0;    // the level after the change being previewed
    int32_t displayMode = kByLevels;
};

// How the rows draw: images by name (centred on the point or from their top-left corner)
// with a stencil word (a list's clipping; 0 unclipped), and the survival texts. Tests record; null puts the game's back.
class SurvivalListPainter {
public:
    virtual ~SurvivalListPainter() = default;
    virtual void Image(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour, float scaleX,
                       float scaleY, uint32_t flags, bool centred);
    virtual void Text(HudTextParam& text);
    // `textId` with its number where `precedingId`, drawn at x with the same size, ends.
    virtual void TextAfter(float x, float y, float depth, int32_t layer, const char* textId, const char* precedingId,
                           uint32_t colour, int32_t number, float size);
    // A size-40 text centred on the object on a black box.
    virtual void BoxedText(const GAME_CETCObjParam& object, const char* textId, uint32_t colour);
    // The button glyph before such a text, on a black box, moved back by (dx, dy).
    virtual void GlyphBeforeBoxed(const GAME_CETCObjParam& object, const char* glyph, const char* textId, float dx,
                                  float dy, uint32_t colour);
    // The button glyph of that name moved to (x, y).
    virtual void Glyph(const char* glyph, float x, float y, float depth, int32_t layer, uint32_t colour);
    // The whole image stretched over w x h from its top-left corner at (x, y).
    virtual void Stretched(const char* name, float x, float y, float w, float h, float depth, int32_t layer,
                           uint32_t colour, uint32_t flags);
    // The image as a nine-slice over `rect` {x, y, w, h}; `centre` {x, y, w, h} is its
    // stretched slice in texels.
    virtual void NineSlice(const char* name, const float rect[4], const float centre[4], float depth, int32_t layer,
                           uint32_t colour, uint32_t flags);
};
void SetSurvivalListPainter(SurvivalListPainter* painter);
SurvivalListPainter& GetSurvivalListPainter();

class EquipScrollElement : public Scene::Common::UI::game_ElementBase {
public:
    using OnSelect = std::function<void(uint32_t key)>;
    static constexpr uint32_t kRarityColours[4] = {0xFFFFFFFFu, 0xFF428CD6u, 0xFFFF61FFu, 0xFFFF9100u};

    EquipScrollElement(int32_t index, float rowHeight, const std::vector<EquipListRow>* records, OnSelect select);
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    // Selecting calls onSelect with the key of the record shown (when there is one).
    void SetSelect(bool on) override;
    // The first record of that key gets the favourite flag (nothing without such a record).
    void SetFavoriteMark(uint8_t flag, uint32_t key);
    void DrawIcon(float x, float y, float depth, int32_t layer, const char* image) const;

    int32_t rowIndex = 0;
    int32_t selected = 0;
    std::vector<EquipListRow> rows;
    OnSelect onSelect;
};

class TechniqueScrollElement : public Scene::Common::UI::game_ElementBase {
public:
    TechniqueScrollElement(int32_t index, float rowHeight, float marksX, const std::vector<TechniqueListRow>* records,
                           std::function<void(uint32_t)> select);
    void Initialize() override {}
    void Update() override {}
    // Every colour's alpha is multiplied by the alpha byte as a factor (0 invisible, 1 and up
    // the colours' own alpha).
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool on) override { selected = on ? 1 : 0; }

    int32_t rowIndex = 0;
    int32_t selected = 0;
    std::vector<TechniqueListRow> rows;
    std::function<void(uint32_t)> onSelect;
    float markX = 0.0f;
};
