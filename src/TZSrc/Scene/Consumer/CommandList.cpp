/*
 * Shows the move lists of four characters, one panel at a time, two panels to a side. Open loads
 * every panel from the localized texts and fades in the one for the opening player;
 * UpdateCommandLists then animates, reads input and draws until the manager is closed. The
 * manager's state decides when input counts, while each panel runs its own fade, cursor and
 * scroll. Open pushes an exclusive input name that the keys are read under, and both ways of
 * closing must pop it again.
 */
#include "TZSrc/Scene/Consumer/CommandList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/MenuPainterSupport.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace {

// The same name is pushed as the exclusive input owner, passed to the key queries and given to the
// guide lines, so the three have to agree.
constexpr const char* kCmdListOwner = "CmdList";
constexpr int32_t kCmdPanels = 4;
constexpr int32_t kCmdRows = 30;
// Seven rows of 64 from y 130 put the last one at 514; the limits in CCommand::Animate are fitted
// to that.
constexpr int32_t kShownRows = 7;
constexpr int32_t kRowPitch = 64;
constexpr float kRowTop = 130.0f;
constexpr float kTrackTop = 180.0f;
constexpr float kTrackLength = 340.0f;
constexpr int32_t kLayerPanel = 272;
constexpr int32_t kLayerRows = 273;
// In this match mode ReadInput refuses to switch to the other side's panels.
constexpr int32_t kModeNoSideSwitch = 4;

// The menu key codes the list reads.
enum : int32_t {
    kCloseFading = 4,
    kCloseAtOnce = 5,
    kUp = 7,
    kDown = 8,
    kLeft = 9,
    kRight = 10,
    kOtherSideLeft = 15,
    kOtherSideRight = 16,
};

// The two state sets share their numbers but not their meaning: 1 is a shown panel but a closing
// manager.
enum PanelState : int32_t { kFadingIn = 0, kShown = 1, kFadingOut = 2, kHidden = 3 };
enum ManagerState : int32_t { kOpening = 0, kClosing = 1, kOpen = 2, kClosed = 3 };

// The band colour of each row kind (red, green, blue).
constexpr float kKindColours[5][3] = {
    {0.0f, 0.1f, 0.65f}, {0.0f, 0.55f, 0.45f}, {0.4f, 0.35f, 0.0f}, {0.7f, 0.3f, 0.0f}, {0.55f, 0.0f, 0.0f},
};
// The glyph in front of the name of kinds 2, 3 and 4.
constexpr const char* kKindGlyphs[5] = {nullptr, nullptr, "CMDEX", "CMDDD", "CMDAH"};

// A character without a record gives an empty code, so Load then looks for ids that start with
// "CMDLIST__".
const char* CharaCode(int32_t characterId)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(characterId);
    return record ? record->code2 : "";
}

class IInput {
public:
    virtual ~IInput() = default;
};

// One row: a move's name, button command, icon and gauge texts.
class CCommand {
public:
    virtual ~CCommand() = default;

    void Reset(int32_t rowIndex)
    {
        name.Assign(nullptr);
        command.Assign(nullptr);
        icon.Assign(nullptr);
        gauge.Assign(nullptr);
        help.Assign(nullptr);
        kind = 0;
        opacity = 0.0f;
        scale = 0.0f;
        spare = 0;
        highlighted = 0;
        rowOffset = 0;
        index = rowIndex;
        // The row is put straight on its place, so a freshly loaded list doesn't slide in from
        // elsewhere.
        y = float(rowIndex * kRowPitch) + kRowTop;
    }

    void Animate(int32_t highlightRow)
    {
        highlighted = index == highlightRow ? 1 : 0;
        // The scale is a brightness, not a size: Draw multiplies the colours by it. After Reset it
        // is 0 and the clamp lifts it to 0.5 at the first step; the highlighted row then gains 0.1
        // a step up to 1.
        scale = std::clamp(scale + (highlighted ? 0.1f : -0.1f), 0.5f, 1.0f);
        const float target = float((index + rowOffset) * kRowPitch) + kRowTop;
        // Covers 30 percent of the remaining way each step. After scrolling down by one, row 1
        // heads from 194 to 130 and is at 174.8 after the first step. The snap below ends the
        // approach, which would otherwise only creep closer.
        y += (target - y) * 0.3f;
        if (std::fabs(target - y) < 0.5f)
            y = target;
        // A row outside the window vanishes at once, while one that enters it fades in. The
        // seventh place, y 514, is inside; the eighth, 578, is outside.
        if (y < 108.666664f || y > 535.12f) {
            opacity = 0.0f;
        } else {
            opacity += (1.0f - opacity) * 0.2f;
            if (opacity > 0.95f)
                opacity = 1.0f;
        }
    }

    void Draw(float x, float panelAlpha, int32_t layer) const
    {
        const float a = opacity * panelAlpha;
        if (a <= 0.0f)
            return;
        const float s = scale;
        // The clamp keeps the kind inside the five entries of the colour and glyph tables.
        const float* kc = kKindColours[std::clamp(kind, 0, 4)];
        const uint32_t band = ScaleColor(FloatToColor(a, kc[0], kc[1], kc[2]), 1.0f, s, s, s);
        DrawRectangle(x - 32.0f, y, 864.0f, 26.0f, 0.5f, band, 1, 1, 0, layer, nullptr);

        const float ty = y - 3.0f;
        const uint32_t grey = FloatToColor(a, s, s, s);
        if (!name.empty()) {
            const bool japanese = GetRecordWord(*GetSystemData(), SaveOption::kLanguage) == 0;
            // The black copy is drawn first and slightly offset, so it lies under the name as a
            // shadow.
            if (highlighted)
                DrawName(x + 2.0f * s, ty + 2.0f * s, FloatToColor(a, 0.0f, 0.0f, 0.0f), layer, japanese);
            DrawName(x, ty, grey, layer, japanese);
            if (const char* glyph = kKindGlyphs[std::clamp(kind, 0, 4)])
                DrawIconGlyph(&GetResidentImageSet(), GetIconIndexByName(MakeName32(glyph)), x - 32.0f, ty, 0.0f,
                              layer, grey, 1, nullptr, 1, 0, 0);
        }
        DrawField(command, x + 32.0f, ty + 32.0f, 0, grey, layer);
        DrawField(icon, x + 800.0f, ty - 1.0f, 2, grey, layer);
        DrawField(gauge, x + 800.0f, ty + 32.0f, 2, FloatToColor(a, 0.2f * s, s, 0.3f * s), layer);
    }

    String64 name, command, icon, gauge, help;
    int32_t kind = 0;
    float opacity = 0.0f;
    float scale = 0.0f;
    int32_t spare = 0;
    int32_t highlighted = 0;
    int32_t rowOffset = 0;
    int32_t index = 0;
    float y = kRowTop;

private:
    static void DrawField(const String64& id, float x, float atY, int32_t align, uint32_t colour, int32_t layer)
    {
        if (!id.empty())
            cons_LocalizeText::DrawTextFields(nullptr, x, atY, 0.5f, layer, id.text, colour, align, 0, -1, 0, 0, 0, 0, 0);
    }
    // Outside Japanese a longer name is squeezed into 800 pixels.
    void DrawName(float x, float atY, uint32_t colour, int32_t layer, bool japanese) const
    {
        if (japanese) {
            DrawField(name, x, atY, 0, colour, layer);
            return;
        }
        // The request keeps only a pointer to the transform, so it must outlive the draw call;
        // being static it is also built once.
        static const TextTransform identity;
        TextDrawParam request;
        request.posX = x;
        request.posY = atY;
        request.depth = 0.5f;
        request.renderLayer = layer;
        request.textId = name.text;
        request.colour = colour;
        request.scrollTimer = 0;
        request.scrollWidth = -1;
        request.transform = &identity;
        request.wrapWidth = 800;
        cons_LocalizeText::DrawText(&request);
    }
};

// One panel: a character's rows, its fade and its cursor.
class CCommandList {
public:
    // Rebuilds the panel from the text table in one pass. A NAME entry starts a row, and the CMD,
    // ICON and GAUGE entries after it fill that row, so the order of the table decides what
    // belongs together. Entries before the first NAME are skipped.
    void Load(int32_t chara, int32_t panelSide)
    {
        for (int32_t i = 0; i < kCmdRows; ++i)
            rows[i].Reset(i);
        char prefix[80];
        std::snprintf(prefix, sizeof prefix, "%s_%s_", "CMDLIST", CharaCode(chara));
        const size_t prefixLength = std::strlen(prefix);
        const cons_LocalizeText& texts = cons_LocalizeText::GetInstance();
        int32_t made = 0;
        CCommand* current = nullptr;
        for (int32_t e = 0; e < texts.GetTextCount(); ++e) {
            const char* id = texts.GetEntryId(e);
            if (std::strncmp(id, prefix, prefixLength) != 0)
                continue;
            const char* rest = id + prefixLength;
            if (std::strncmp(rest, "NAME", 4) == 0) {
                // Past 30 rows the later ones are dropped (and their texts with them).
                if (made == kCmdRows) {
                    current = nullptr;
                    continue;
                }
                current = &rows[made++];
                current->name.Assign(id);
                static constexpr char kKinds[] = "ABCDE";
                const char letter = std::strlen(rest) > 4 ? rest[4] : 0;
                // The letter after NAME gives the kind: "NAMEC" is kind 2, and no letter or an
                // unknown one is kind 0. The end of the string must not be searched for, since
                // strchr would find the terminator and give 5, outside the tables.
                const char* at = letter ? std::strchr(kKinds, letter) : nullptr;
                current->kind = at ? int32_t(at - kKinds) : 0;
            } else if (!current) {
                continue;
            } else if (std::strncmp(rest, "CMD", 3) == 0) {
                current->command.Assign(id);
            } else if (std::strncmp(rest, "ICON", 4) == 0) {
                current->icon.Assign(id);
            } else if (std::strncmp(rest, "GAUGE", 5) == 0) {
                current->gauge.Assign(id);
            }
        }
        rowCount = made;
        characterId = chara;
        side = panelSide;
        // Kept between 1 and 7, so the cursor has a place even in an empty panel. Ten rows give 7
        // visible and a scroll of up to 3; three rows give 3 and no scroll.
        visibleRows = rowCount >= kShownRows ? kShownRows : std::max(rowCount, 1);
        state = kHidden;
        maxScroll = std::max(rowCount - visibleRows, 0);
        alpha = 0.0f;
        cursor = scroll = timer = 0;
        thumbY = kTrackTop;
    }

    // Acts only on a panel that is hidden or on its way out, and leaves alpha alone, so a fade
    // turned round midway goes on from its current strength.
    void FadeIn()
    {
        if (state == kFadingOut || state == kHidden)
            state = kFadingIn;
    }
    void FadeOut()
    {
        if (state == kFadingIn || state == kShown)
            state = kFadingOut;
    }

    void Animate()
    {
        if (state == kFadingIn) {
            // The gap to full strength shrinks to 0.7 of itself each step. After nine steps 0.04
            // is left, which passes the 0.95 test and ends the fade; fading out takes as many.
            alpha += (1.0f - alpha) * 0.3f;
            if (alpha > 0.95f) {
                alpha = 1.0f;
                state = kShown;
            }
        } else if (state == kFadingOut) {
            alpha -= alpha * 0.3f;
            if (alpha < 0.05f) {
                alpha = 0.0f;
                state = kHidden;
            }
        } else if (state == kHidden) {
            alpha = 0.0f;
        }
        // Sixty steps are one full period of the cursor box's pulse in Draw.
        timer = (timer + 1) % 60;
        for (CCommand& row : rows)
            row.Animate(cursor + scroll);
    }

    void Up()
    {
        // The cursor moves inside the window first and the list scrolls only at its edge. From the
        // very top it wraps to the end: with ten rows, cursor 6 and scroll 3, which is row 9.
        if (--cursor < 0) {
            cursor = 0;
            if (--scroll < 0) {
                cursor = visibleRows - 1;
                scroll = maxScroll;
            }
        }
        Scrolled();
    }
    void Down()
    {
        if (++cursor >= visibleRows) {
            // The cursor stays on the bottom place while the list scrolls under it. A list that
            // fits has a maximum scroll of 0, so it wraps to the top at once.
            cursor = visibleRows - 1;
            if (++scroll > maxScroll)
                cursor = scroll = 0;
        }
        Scrolled();
    }

    const CCommand* CurrentRow() const
    {
        const int32_t row = cursor + scroll;
        // An empty panel still has cursor 0, so the row count has to be tested; the result is then
        // null.
        return row >= 0 && row < rowCount ? &rows[row] : nullptr;
    }

    void Draw()
    {
        if (alpha <= 0.0f)
            return;
        // A panel fading in starts 64 pixels to the right and reaches its place as alpha grows.
        // Side 1 sits a further 60 to the right.
        float o = state == kFadingIn ? (1.0f - alpha) * 64.0f : state == kFadingOut ? -alpha * 64.0f : 0.0f;
        if (side == 1)
            o += 60.0f;
        const uint32_t cyan = FloatToColor(alpha, 0.0f, 1.0f, 1.0f);
        const uint32_t white = FloatToColor(alpha, 1.0f, 1.0f, 1.0f);
        DrawBitmapText(0, 0, nullptr, 0, 0, "Command List", 0, o + 131.0f, 72.0f, 0.5f, cyan, 2, kLayerPanel, 0, 1,
                       1.0f, 1.0f, 0, 1, 0);
        DrawBitmapText(0, 0, nullptr, 0, 0, "Command List", 0, o + 131.0f, 72.0f, 0.5f, white, 1, kLayerPanel, 0, 0,
                       1.0f, 1.0f, 0, 1, 0);
        char nameId[64];
        std::snprintf(nameId, sizeof nameId, "Chara_Name%s", CharaCode(characterId));
        cons_LocalizeText::DrawTextFields(nullptr, o + 1024.0f, 72.0f, 0.5f, kLayerPanel, nameId, white, 2, 0, -1, 0, 0,
                                          0, 0, 0);
        // Side 0 gets a red frame, side 1 a blue one.
        const uint32_t frame = side == 0 ? FloatToColor(alpha, 1.0f, 0.2f, 0.2f) : FloatToColor(alpha, 0.2f, 0.4f, 1.0f);
        DrawFramePanel(6, o + 610.0f, 319.0f, 900.0f, 360.0f, 1.0f, kLayerPanel, frame, -1, 1);
        for (const CCommand& row : rows)
            row.Draw(o + 170.0f, alpha, kLayerRows);
        // The sine moves the strength between 0.4 and 1.0, and the panel's alpha scales it, so the
        // box fades with the panel.
        const float pulse = (std::sin(2.0f * 3.14159265f * float(timer) / 60.0f) * 0.3f + 0.7f) * alpha;
        // Placed by the cursor alone: when the list scrolls, the box stays put and the rows slide
        // beneath it.
        const float boxY = float(cursor * kRowPitch) + kRowTop;
        DrawRectangle(o + 138.0f, boxY, 864.0f, 64.0f, 0.5f, FloatToColor(pulse, 1.0f, 1.0f, 1.0f), 1, 0, 0,
                      kLayerPanel, nullptr);
        DrawRectangle(o + 138.0f, boxY, 864.0f, 64.0f, 0.5f, FloatToColor(pulse * 0.1f, 1.0f, 1.0f, 1.0f), 1, 1, 0,
                      kLayerPanel, nullptr);
        DrawScrollBar(o - 30.0f, white);
    }

    CCommand rows[kCmdRows];
    int32_t rowCount = 0;
    int32_t state = kHidden;
    int32_t characterId = 0;
    int32_t side = 0;
    float alpha = 0.0f;
    int32_t cursor = 0;
    int32_t visibleRows = 1;
    int32_t timer = 0;
    int32_t scroll = 0;
    int32_t maxScroll = 0;
    float thumbY = kTrackTop;

private:
    void Scrolled()
    {
        // All rows get the same shift, and Animate then glides them there. With scroll 2, row 2
        // heads for the top place.
        for (CCommand& row : rows)
            row.rowOffset = -scroll;
        PlaySeCursor();
    }

    void DrawScrollBar(float x, uint32_t colour)
    {
        if (maxScroll <= 0)
            return;
        const CommandListThumb thumb = CommandListThumbFor(maxScroll, scroll);
        // The thumb closes a third of the distance on each draw, so Draw changes the panel and
        // should run once a frame.
        thumbY += (thumb.targetY - thumbY) / 3.0f;
        const float left = std::trunc(x + 1092.0f);
        DrawImage("arrow_2.hip", x + 1100.0f, 161.0f, 0.0f, 0.0f, colour);
        DrawImage("arrow_3.hip", x + 1100.0f, 539.0f, 0.0f, 0.0f, colour);
        DrawImage("bow_1.hip", left, kTrackTop, 16.0f, kTrackLength, colour);
        DrawImage("bow_2.hip", left + 6.0f, std::trunc(thumbY), 4.0f, thumb.length, colour);
    }

    // A resident image at (x, y), at its own size or sized w x h.
    static void DrawImage(const char* name, float x, float y, float w, float h, uint32_t colour)
    {
        const int32_t texture = menu_paint::ImageOf(nullptr, name);
        const float iw = menu_paint::ImageWidth(texture), ih = menu_paint::ImageHeight(texture);
        // Both sizes are divisors below, so an image without a size is not drawn.
        if (iw <= 0.0f || ih <= 0.0f)
            return;
        const float sx = w > 0.0f ? w / iw : 1.0f, sy = h > 0.0f ? h / ih : 1.0f;
        DrawImageScaled(texture, x, y, 0.5f, colour, 1, kLayerPanel, 0, sx, sy, nullptr, 0, 0, 0);
    }
};

class CCommandListManager final : public ICommandList {
public:
    void Open(int32_t openingPad, int32_t id0, int32_t id1, int32_t id2, int32_t id3) override
    {
        pad = openingPad;
        UIExclusiveName owner;
        std::snprintf(owner.name, sizeof owner.name, "%s", kCmdListOwner);
        PushUIExclusiveName(owner);
        const int32_t ids[kCmdPanels] = {id0, id1, id2, id3};
        // Halving the index puts the first two ids on side 0 and the last two on side 1; callers
        // have to pass them in that order.
        for (int32_t i = 0; i < kCmdPanels; ++i)
            lists[i].Load(ids[i], i / 2);
        GameState* game = GetGameState();
        // The player on pad 1's seat starts on the other side's first panel, anyone else on panel
        // 0.
        focus = game && pad == game->GetPlayerPad(1) ? 2 : 0;
        lists[focus].FadeIn();
        // Input is not read until the panel has finished fading in, so the press that opened the
        // list isn't taken as a command in it.
        state = kOpening;
    }

    void Close() override
    {
        // Panels that are already hidden ignore this. The exclusive name stays pushed until Update
        // sees the fade end.
        for (CCommandList& list : lists)
            list.FadeOut();
        state = kClosing;
    }

    void Update() override
    {
        // The panels move first, so the state tests below see the fades as they stand after this
        // step.
        for (CCommandList& list : lists)
            list.Animate();
        switch (state) {
        case kOpening:
            if (lists[focus].state == kShown)
                state = kOpen;
            break;
        case kClosing:
            // Close moves every shown panel to fading out, so "none shown" would hold on the
            // first closing frame and the fade would never be seen: the list closes once
            // no panel is shown or still fading out.
            if (std::none_of(std::begin(lists), std::end(lists),
                             [](const CCommandList& l) { return l.state == kShown || l.state == kFadingOut; })) {
                PopUIExclusiveName();
                state = kClosed;
            }
            break;
        case kOpen: ReadInput(); break;
        default: break;
        }
    }

    void Draw() override
    {
        for (CCommandList& list : lists)
            list.Draw();
    }

    bool IsOpen() override { return state != kClosed; }

    void Reset() override
    {
        // Clears the rows alone; the cursors, the row counts and the manager's state are kept.
        for (CCommandList& list : lists)
            for (int32_t i = 0; i < kCmdRows; ++i)
                list.rows[i].Reset(i);
    }

    CCommandList lists[kCmdPanels];
    int32_t state = kClosed;
    int32_t focus = 0;
    int32_t pad = 0;

private:
    void MoveFocus(int32_t to)
    {
        // The old and the new panel overlap while they cross-fade. The manager stays open
        // meanwhile, and input goes to the new panel at once.
        lists[focus].FadeOut();
        focus = to;
        lists[focus].FadeIn();
    }

    void ReadInput()
    {
        if (IsKeyRepeat(pad, kLeft, kCmdListOwner) || IsKeyRepeat(pad, kRight, kCmdListOwner)) {
            // Flipping bit 0 swaps the two panels of a side, 0 with 1 or 2 with 3. Flipping bit 1
            // further down swaps sides and keeps the place, 0 with 2 or 1 with 3.
            MoveFocus(focus ^ 1);
            return;
        }
        if (IsKeyTrigger(pad, kOtherSideLeft, kCmdListOwner) || IsKeyTrigger(pad, kOtherSideRight, kCmdListOwner)) {
            GameState* game = GetGameState();
            if (!game || game->matchMode != kModeNoSideSwitch)
                MoveFocus(focus ^ 2);
            // Returns even when the switch is refused, so the key has no other effect in that
            // frame.
            return;
        }
        CCommandList& list = lists[focus];
        if (IsKeyRepeat(pad, kUp, kCmdListOwner))
            list.Up();
        else if (IsKeyRepeat(pad, kDown, kCmdListOwner))
            list.Down();
        if (IsKeyTrigger(pad, kCloseAtOnce, kCmdListOwner)) {
            PlaySeDecide();
            Reset();
            // Popped here because the closing case in Update, which pops after a fade, is not
            // passed on this path.
            PopUIExclusiveName();
            state = kClosed;
            return;
        }
        if (IsKeyTrigger(pad, kCloseFading, kCmdListOwner)) {
            PlaySeDecide();
            Close();
            return;
        }
        GuideLine::GetB().SetText(0, "CTRL_CMDLIST", kCmdListOwner);
        const CCommand* row = list.CurrentRow();
        char help[64] = {};
        if (row)
            std::snprintf(help, sizeof help, "%s", row->help.text);
        GuideLine::GetA().SetText(0, help, kCmdListOwner);
    }

    IInput input_;
};

CCommandListManager& Manager()
{
    static CCommandListManager manager;
    return manager;
}

} // namespace

ICommandList& GetCommandListManager() { return Manager(); }

void UpdateCommandLists()
{
    ICommandList& list = Manager();
    // The list counts as open during both fades, so a closing list goes on being updated and drawn
    // until they end.
    if (!list.IsOpen())
        return;
    list.Update();
    list.Draw();
}

void ResetCommandLists()
{
    ICommandList& list = Manager();
    if (list.IsOpen())
        list.Reset();
}

CommandListThumb CommandListThumbFor(int32_t maxScroll, int32_t scroll)
{
    // Without a scroll range the thumb fills the track; this also keeps the divisions below from
    // dividing by zero.
    if (maxScroll <= 0)
        return {kTrackLength, kTrackTop};
    const float m = float(maxScroll);
    // The thumb grows with fewer rows past the screen; with one it would be longer than the
    // track (362.7 of 340), so it is kept within it and its top on it.
    const float length = std::min((2.0f * m / 30.0f + 1.0f) * kTrackLength / m, kTrackLength);
    // Spreads the free part of the track over the scroll steps. With a maximum of 3 the length is
    // 1.2 * 340 / 3 = 136, and each step moves the thumb by 204 / 3 = 68: scroll 1 puts it at 248,
    // scroll 3 at 384, where it ends at 520 with the track.
    const float top = (kTrackLength - length) / m * float(std::clamp(scroll, 0, maxScroll)) + kTrackTop;
    return {length, std::clamp(top, kTrackTop, kTrackTop + kTrackLength - length)};
}

CommandListManagerView ViewCommandListManager()
{
    const CCommandListManager& m = Manager();
    return {m.state, m.focus, m.pad};
}

CommandListPanelView ViewCommandListPanel(int32_t panel, int32_t row)
{
    // A panel number outside 0 to 3 shows the nearest panel instead of failing.
    const CCommandList& l = Manager().lists[std::clamp(panel, 0, kCmdPanels - 1)];
    CommandListPanelView v;
    v.state = l.state;
    v.characterId = l.characterId;
    v.side = l.side;
    v.rowCount = l.rowCount;
    v.visibleRows = l.visibleRows;
    v.cursor = l.cursor;
    v.scroll = l.scroll;
    v.maxScroll = l.maxScroll;
    v.alpha = l.alpha;
    v.thumbY = l.thumbY;
    // Tested against the loaded rows, not the thirty places, so an unused row reads as kind 0 with
    // an empty name.
    const bool inRows = row >= 0 && row < l.rowCount;
    v.rowKind = inRows ? l.rows[row].kind : 0;
    v.rowName = inRows ? l.rows[row].name.text : "";
    return v;
}
