/*
 * Draws the contents of the status, technique and part tab panels, and handles the technique
 * panel's keys. The draw functions are given one scene object at a time: its hook word chooses
 * what is drawn, its user value chooses the row, and an object with any other word draws nothing.
 * They only read the panel's state, so values, names and counts must be set beforehand. The
 * technique panel takes its content from SetContent and its callbacks from Open, then moves the
 * cursor and reports choices in Update. Two helpers open a technique's text popup and delete
 * recorded scene objects by name.
 */
#include "TZSrc/SurvivalHub/ResultScreenPanels.h"

#include <cstring>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"

namespace {

constexpr uint32_t kPanelWhite = 0xFFFFFFFFu, kPanelRed = 0xFFFF0000u, kPanelYellow = 0xFFFFFF00u;
constexpr float kPanelTextSize = 38.0f;
constexpr float kValueOffsetX = 66.6667f;  // 100 design units
// The panel rows of the objects' user values 0-4: speed, power, stamina, guts, the fifth value.
constexpr int32_t kResultPanelRows[5] = {0, 2, 1, 3, 4};
constexpr int32_t kPanelTitleWord = 410, kPanelValueWord = 400, kPanelDeltaWord = 401;

void PanelText(const GAME_CETCObjParam& o, const char* id, float x, float y, uint32_t colour, int32_t number,
               int32_t horizontal)
{
    DrawEquipText(o, id, x, y, kPanelTextSize, colour, number, 1, horizontal);
}

} // namespace

void OpenTechniqueTextPopup(SurvivalPopupHost& popups, const game_EquipmentData& tables, const Survival_Equipment& item,
                            uint8_t slot)
{
    // The slot is checked before it indexes the item's arrays. A slot past 2, an empty slot (id 0)
    // and an id the table lacks all end without a popup.
    const TechniqueParam* row = slot < 3 && item.techniques[slot] != 0 ? tables.FindTechnique(item.techniques[slot]) : nullptr;
    if (row == nullptr)
        return;
    std::u16string text;
    BuildTechniqueText(text, *row, item.techniqueLevels[slot]);
    // The closing function holds the host by reference, so the host must outlive the popup's
    // request.
    popups.OpenTextOnly(
        SurvivalPopupRequest(SurvivalPopupText("Common_String_Value", 0, text), [&popups] { popups.Close(); }));
}

// Every object recorded under the name is deleted together with its record, so a repeated call
// finds nothing left to delete. Names are compared by their text, as equal names may have
// different addresses.
void DeleteRecordedObjects(std::vector<std::pair<const char*, int32_t>>& created, const char* name)
{
    for (auto it = created.begin(); it != created.end();) {
        if (std::strcmp(it->first, name) == 0) {
            GAME_CETCManager::GetInstance().DeleteObjectByID(it->second);
            // erase returns the following entry, so the iterator is advanced only when nothing was
            // erased.
            it = created.erase(it);
        } else {
            ++it;
        }
    }
}

void StatusPanelDrawPart(const SurvivalStatusPanel& panel, const GAME_CETCObjParam& o)
{
    if (!panel.visible)
        return;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    if (word == kPanelTitleWord) {
        GetSurvivalListPainter().BoxedText(o, "DUNEX_Stats_Header", kPanelWhite);
        return;
    }
    if (word != kPanelValueWord && word != kPanelDeltaWord)
        return;
    const int32_t index = o.paramWords[kSurvivalUserValueWord];
    if (index < 0 || index > 4)
        return;
    // The order differs in the middle: user value 1 reads values[2] and user value 2 reads
    // values[1]. The range test above keeps the table lookup valid.
    const int32_t row = kResultPanelRows[index];
    const int32_t v = panel.current.values[row], c = panel.compare.values[row];
    // Sizes are compared unsigned, so a negative value would rank above every positive one.
    const uint32_t uv = uint32_t(v), uc = uint32_t(c);
    constexpr int32_t kNothing = SurvivalStatusPanel::kNothing;
    const float x = o.world[12] + kValueOffsetX, y = o.world[13];
    if (word == kPanelValueWord) {
        if (panel.mode == SurvivalStatusPanel::kCompare) {
            const char* id = "Common_Numeric_Value";
            uint32_t colour = kPanelWhite;
            // With 120 now and 150 compared, the raise text shows 150 in yellow; the other way
            // round, the lower text shows 120 in red. Equal values other than 0 stay plain white.
            // With nothing to compare, the neutral text is given the current value.
            if (c == kNothing || (v == 0 && c == 0)) {
                id = "DUNEX_Equipment_Neutral_Stats";
            } else if (uc > uv) {
                id = "DUNEX_Equipment_Raise_Stats", colour = kPanelYellow;
            } else if (uc < uv) {
                id = "DUNEX_Equipment_Lower_Stats", colour = kPanelRed;
            }
            PanelText(o, id, x, y, colour, c == kNothing ? v : c, 2);
        } else if (panel.mode == SurvivalStatusPanel::kCurrent) {
            const bool none = v == 0 || v == kNothing;
            PanelText(o, none ? "DUNEX_Equipment_Neutral_Stats" : "Common_Numeric_Value", x, y, kPanelWhite, v, 2);
        }
        return;
    }
    // The difference is drawn only for a real change: equal values or nothing to compare leave the
    // place empty.
    if (panel.mode != SurvivalStatusPanel::kCompare || c == kNothing || c == v)
        return;
    // The smaller is taken from the larger, so the number is never below zero and the text id
    // carries the direction: 150 to 120 is 30 with the minus text.
    if (uc < uv)
        PanelText(o, "DUNEX_Equipment_Minus_Stats", x, y, kPanelRed, int32_t(uv - uc), 2);
    else
        PanelText(o, "DUNEX_Equipment_Plus_Stats", x, y, kPanelYellow, int32_t(uc - uv), 2);
}

// ---- ResultEquipDetailView ---------------------------------------------------------------------

ResultEquipDetailView::ResultEquipDetailView() = default;
ResultEquipDetailView::~ResultEquipDetailView() { keys = nullptr; }

// The number of techniques is not set here but in Open. The cursor returns to the first row
// because the old position belonged to the old content.
void ResultEquipDetailView::SetContent(const ResultTechniqueBlock& block)
{
    std::memcpy(names, block.names, sizeof names);
    for (int32_t k = 0; k < 3; ++k)
        bars[k] = block.bars[k];
    cursor = 0;
}

// The cursor stays where it was; only SetContent puts it back to 0. The technique count sets where
// Update wraps, and the mode sets the height at which DrawPart puts the cursor image.
void ResultEquipDetailView::Open(std::function<void()> onCloseFn, std::function<void(uint8_t)> onTechniqueFn,
                                 uint8_t techniques, int32_t cursorMode)
{
    onClose = std::move(onCloseFn);
    onTechnique = std::move(onTechniqueFn);
    count = techniques;
    mode = cursorMode;
    open = 1;
}

void ResultEquipDetailView::Close()
{
    onClose = nullptr;
    onTechnique = nullptr;
    open = 0;
}

void ResultEquipDetailView::Update()
{
    // The count is the divisor of the wrap at the end, so zero has to leave here.
    if (keys == nullptr || count == 0)
        return;
    int32_t step = 0;
    if (keys->IsRepeat(SurvivalKey::kUp)) {
        // A held key stops at the end of the list and only a fresh press wraps. With 3 techniques,
        // holding up goes 2, 1, 0 and rests; pressing up again goes to 2. Down mirrors this at the
        // last row.
        if (cursor != 0 || IsSurvivalKeyTrigger(SurvivalKey::kUp))
            step = -1;
    } else if (keys->IsRepeat(SurvivalKey::kDown)) {
        if (cursor != count - 1 || IsSurvivalKeyTrigger(SurvivalKey::kDown))
            step = 1;
    } else if (keys->IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        if (onTechnique)
            onTechnique(cursor);
        return;
    } else if (keys->IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        // Called from a copy because the function may call Close, which empties onClose while it
        // would still be running.
        if (const std::function<void()> close = onClose)
            close();
        return;
    }
    if (step == 0)
        return;
    PlaySurvivalSe("se401.wav");
    // Adding the count keeps the sum from going negative: with 3 techniques, 0 - 1 + 3 gives 2,
    // and 2 + 1 + 3 = 6 gives 0.
    cursor = uint8_t((cursor + step + count) % count);
}

void ResultEquipDetailView::DrawPart(const GAME_CETCObjParam& o, bool inactive) const
{
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const int32_t k = o.paramWords[kSurvivalUserValueWord];
    if (word == kHeaderWord) {
        GetSurvivalListPainter().BoxedText(o, "DUNEX_Skill_Header", kPanelWhite);
        // The key glyph is greyed while the panel is open or the caller says it is inactive.
        GetSurvivalListPainter().GlyphBeforeBoxed(o, "West", "DUNEX_Skill_Header", 8.0f, 4.0f,
                                                  open != 0 || inactive ? 0x7F7F7Fu : 0xFFFFFFu);
    } else if (word == kNameWord && k >= 0 && k < 3) {
        // A name carries no number, so the parameter's default is passed on.
        if (names[k][0] != '\0')
            PanelText(o, names[k], o.world[12], o.world[13], kPanelWhite, HudTextParam{}.number, 0);
        if (open != 0 && cursor == k) {
            // The cursor is placed by fixed layout positions, not by the object's: in mode 0 the
            // rows are at 490.667, 539 and 587.333, and in any other mode 53 higher.
            const float y = mode != 0 ? 48.333355f * float(k) + 437.667f : 48.333355f * float(k) + 490.667f;
            GetSurvivalListPainter().Image("Survival_MoveIcon.hip", 670.667f, y, o.GetDepth(), o.renderLayer, kPanelWhite,
                                           1.0f, 1.0f, 0, false);
        }
    } else if (word == kBarWord && k >= 0 && k < 3) {
        bars[k].Draw(o);
    }
}

// ---- SellPartTabBar ------------------------------------------------------------------------------

void SellPartTabBar::DrawPart(const GAME_CETCObjParam& o, bool detailOpen) const
{
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const int32_t k = o.paramWords[kSurvivalUserValueWord];
    const float x = o.world[12], y = o.world[13];
    if (word == kTotalWord) {
        int32_t total = 0;
        for (int32_t c : counts)
            total += c;
        // The limit is resolved to text first, because it goes into the total's text as a
        // replacement. p.replacement points into limit, which therefore has to live until the Text
        // call.
        HudTextParam limit;
        limit.textId = "Common_Numeric_Value";
        limit.number = 500;
        ResolveHudText(limit);
        HudTextParam p;
        p.x = x, p.y = y;
        p.depth = o.GetDepth();
        p.layer = o.renderLayer;
        p.textId = "DUNEX_EQUIPOBT_015";
        p.replacement = limit.cachedText.c_str();
        p.size = kPanelTextSize;
        // 500 is the list's full capacity and still white; red starts at 501. The part counts
        // below follow the same rule with 100 and 101.
        p.colour = total <= 500 ? kPanelWhite : kPanelRed;
        p.number = total;
        p.verticalAlign = 1;
        p.horizontalAlign = 1;
        GetSurvivalListPainter().Text(p);
    } else if (word == kCountWord && k >= 0 && k < 5) {
        DrawEquipText(o, "Common_Numeric_Value", x, y, kPanelTextSize, counts[k] <= 100 ? kPanelWhite : kPanelRed,
                      counts[k], 1, 1);
    } else if (word == kHighlightWord && k == shownPart) {
        // The highlight panel, 256 x 130 design units, from the 64-pixel panel image.
        GetSurvivalListPainter().Image("Survival_PopBg.hip", x, y, o.GetDepth(), o.renderLayer, 0xFFFFB600u,
                                       170.6667f / 64.0f, 86.66671f / 64.0f, 0, true);
    } else if (word == kKeysWord) {
        // The product is nonzero only when the detail is open and the object itself is not fully
        // transparent; the glyph then drops to about half alpha.
        const bool dim = o.GetDrawAlpha() * (detailOpen ? 1.0f : 0.0f) != 0.0f;
        GetSurvivalListPainter().Glyph(k == 0 ? "L1" : "R1", x, y, o.GetDepth(), o.renderLayer,
                                       dim ? 0x7FFFFFFFu : 0xFFFFFFFFu);
    }
}
