/*
 * Shows a character's seven skills as icon buttons in four labelled boxes and lets a pad move a
 * cursor over them. Setup lays the buttons out for a team, Fill gives them icons and text ids from
 * a status record, Update moves the cursor and advances the clips, and Draw paints the boxes and
 * then the buttons. The cursor is stored as a row and column of kPlaces, while moves are worked
 * out on the screen grid of kCells; the button number links the two. GetLabelTextId names the
 * heading that belongs to the cursor's place.
 */
#include "TZSrc/Scene/TeamSelect/game_SkillButton.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/SkillNameTables.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/MatchSetup/SetupWidgetClips.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectInput.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "platform/Math.h"

namespace Scene::TeamSelect::UI {

namespace {

using Common::UI::FindUIImage;
using Common::UI::game_UIObject;

// Indexed by team, like the colours below; the users clamp the team to 0..3 first.
constexpr const char* kTeamFrames[4] = {"Common_SelectFrame_Mini.hip", "Common_SelectFrame_Mini_02.hip",
                                        "Common_SelectFrame_Mini_03.hip", "Common_SelectFrame_Mini_04.hip"};
constexpr uint32_t kTeamColours[4] = {0xffb9e77au, 0xffb1e9fdu, 0xfffeeb7fu, 0xffffc7d7u};
constexpr uint32_t kLabelColour = 0xccffffffu;
constexpr uint32_t kWhite = 0xffffffffu;
constexpr int32_t kKeyUp = 7, kKeyDown = 8, kKeyLeft = 9, kKeyRight = 10;

void CopyId(char (&out)[32], const char* id)
{
    // Zeroing the whole buffer and copying at most 31 characters guarantees the end mark, which
    // strncpy alone does not write for a long id. A null id gives an empty text.
    std::memset(out, 0, sizeof out);
    if (id)
        std::strncpy(out, id, sizeof out - 1);
}

// Grid cells (row, column) of the buttons, three columns 60 apart; (0, 1) and (2, 2) are
// empty.
struct Cell {
    int32_t row, column;
};
// The index is the button number, so entry i must mean the same button as entry i of kPlaces: Move
// returns an index found here, and Update looks it up there.
constexpr Cell kCells[game_SkillButtonGroup::kButtonCount] = {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}};

int32_t ButtonAt(int32_t row, int32_t column)
{
    // The result -1 marks an empty cell, which Move then resolves by its special cases.
    for (int32_t b = 0; b < game_SkillButtonGroup::kButtonCount; ++b)
        if (kCells[b].row == row && kCells[b].column == column)
            return b;
    return -1;
}

// The button a move from `from` by (dr, dc) reaches, or `from` when it reaches none. The
// empty cells: going sideways into (0, 1) goes on to the next button of the row; into
// (2, 2) it lands on the ultimate shot above; going down into (2, 2) lands on the eater
// skill; going up into (0, 1) stays.
int32_t Move(int32_t from, int32_t dr, int32_t dc)
{
    // Examples: button 1 at (0, 2) moving left meets the empty (0, 1) and goes on to (0, 0),
    // button 0. Button 3 at (1, 1) moving up meets the same cell and stays. A diagonal counts as
    // sideways: button 2 at (1, 0) moving up and right passes (0, 1) and reaches button 1.
    const int32_t row = kCells[from].row + dr, column = kCells[from].column + dc;
    // The edges do not wrap; a step off the grid keeps the button.
    if (row < 0 || row > 2 || column < 0 || column > 2 || (dr == 0 && dc == 0))
        return from;
    if (const int32_t b = ButtonAt(row, column); b >= 0)
        return b;
    if (row == 0) // (0, 1)
        return dc != 0 ? ButtonAt(0, column + dc) : from;
    return dc != 0 ? game_SkillButtonGroup::kUltimate : game_SkillButtonGroup::kEater; // (2, 2)
}

// Rows and columns of the stored buttons.
struct Place {
    int32_t row, column;
};
// This is also the order in which Next and Previous walk the buttons.
constexpr Place kPlaces[game_SkillButtonGroup::kButtonCount] = {
    {game_SkillButtonGroup::kRowRun, 0},   {game_SkillButtonGroup::kRowBasket, 0}, {game_SkillButtonGroup::kRowDodge, 0},
    {game_SkillButtonGroup::kRowDodge, 1}, {game_SkillButtonGroup::kRowDodge, 2},  {game_SkillButtonGroup::kRowDidaz, 0},
    {game_SkillButtonGroup::kRowDidaz, 1}};

int32_t ButtonOf(int32_t row, int32_t column)
{
    // Returns -1 for a row and column that hold no button, which SetCursor can store.
    for (int32_t b = 0; b < game_SkillButtonGroup::kButtonCount; ++b)
        if (kPlaces[b].row == row && kPlaces[b].column == column)
            return b;
    return -1;
}

// The label boxes of the four game types: position, size, icon plate, buttons' first x and y.
struct Label {
    float x, y, width;
    const char* plate;
    float buttonX, buttonY;
};
constexpr float kLabelHeight = 46.67f;
// The second box starts its button at 372.67, which is 252.67 plus two steps of 60, so it stands
// above the third column, just as kCells says.
constexpr Label kLabels[4] = {{226.67f, 92.67f, 80.0f, "Local_SkillIcon_00.hip", 252.67f, 84.0f},
                              {346.0f, 92.67f, 80.0f, "Local_SkillIcon_01.hip", 372.67f, 84.0f},
                              {226.67f, 144.67f, 200.0f, "Local_SkillIcon_02.hip", 252.67f, 136.0f},
                              {226.67f, 196.67f, 140.0f, "Local_SkillIcon_03.hip", 252.67f, 188.0f}};
constexpr float kColumnStep = 60.0f;
// Which label box each stored button sits in, and its column there.
constexpr int32_t kLabelOf[game_SkillButtonGroup::kButtonCount] = {0, 1, 2, 2, 2, 3, 3};

} // namespace

// ---- game_SkillButton ----------------------------------------------------------------------

game_SkillButton::game_SkillButton() { game_SkillButton::Initialize(true); }

void game_SkillButton::Initialize(bool clearName)
{
    // The base is initialised before the children are added and the clips are set, so that its
    // reset can't undo them.
    game_UIObject::Initialize(clearName);
    const struct {
        game_UIObject* node;
        const char* name;
    } children[] = {{&m_off, "off"}, {&m_on, "on"}, {&m_icon, "icon"}, {&m_frame, "frame"}};
    // The frame goes last so that it draws over the icon.
    for (const auto& c : children) {
        c.node->Initialize(true);
        c.node->SetName(c.name, 0);
        AddChild(c.node);
    }
    SetAnimationList(MatchSetup::SkillButtonClips());
}

void game_SkillButton::Setup(int32_t team)
{
    SetSize(64.0f, 64.0f);
    SetPivot(0.0f, 0.0f);
    SetAnchor(0.0f, 0.0f);
    const char* plates[2] = {"Race_SkillBg_00.hip", "Race_SkillBg_01.hip"};
    Common::UI::game_SliceSprite* backs[2] = {&m_off, &m_on};
    // Both plates get the same place and size, so the lit one covers the unlit one exactly.
    for (int32_t i = 0; i < 2; ++i) {
        backs[i]->SetImage(plates[i]);
        backs[i]->SetPosition(-2.67f, -0.67f);
        backs[i]->SetSize(58.67f, 80.0f);
        backs[i]->SetStretchRegion(16.0f, 0.0f, 0.0f, 128.0f);
        backs[i]->SetScale(0.8f, 0.8f);
    }
    // The lit plate, and the frame further down, start fully transparent, so a button at rest
    // shows the unlit plate and its icon.
    m_on.SetPropertyValue(Common::UI::kPropColorA, 0.0f);
    m_icon.SetPosition(1.33f, -0.67f);
    m_icon.SetSize(56.0f, 56.0f);
    m_icon.SetAnchor(0.0f, 0.5f);
    m_icon.SetPivot(0.0f, 0.5f);
    // A team outside the range takes the nearest frame: -1 uses the first, 7 the last.
    m_frame.SetImage(kTeamFrames[std::clamp(team, 0, 3)]);
    m_frame.SetPosition(-2.67f, 0.0f);
    m_frame.SetSize(52.0f, 50.0f);
    m_frame.SetStretchRegion(27.0f, 27.0f, 4.0f, 4.0f);
    m_frame.SetPropertyValue(Common::UI::kPropColorA, 0.0f);
    SaveState(true);
}

void game_SkillButton::SetIcon(const char* name)
{
    std::string file = name ? std::string(name) + ".hip" : std::string();
    // File names are cut to 31 characters, so a name of up to 27 keeps its whole extension.
    if (file.size() > 31)
        file.resize(31);
    int32_t handle = -1;
    // A null name skips the lookup, and a name without an image fails it; both end with the
    // unknown icon.
    if (file.empty() || !FindUIImage(file.c_str(), &handle))
        FindUIImage(kUnknownIcon, &handle);
    m_icon.SetImageHandle(handle);
}

// The id is copied into the button's own buffer, so the caller may reuse or drop its text
// afterwards.
void game_SkillButton::SetTextId(const char* id) { CopyId(m_textId, id); }
void game_SkillButton::SetSubTextId(const char* id) { CopyId(m_subTextId, id); }

void game_SkillButton::PlayClip(int32_t index, bool toEnd)
{
    const Common::UI::UIClipTable table = MatchSetup::SkillButtonClips();
    // An index outside the table is ignored, and the running clip goes on.
    if (index < 0 || uint32_t(index) >= table.count)
        return;
    Common::UI::PlayUIClip(*this, &table.clips[index], toEnd);
}

// ---- game_SkillButtonGroup -----------------------------------------------------------------

struct game_SkillButtonGroup::Block {
    // The index is the button number used by kCells, kPlaces and kLabelOf.
    game_SkillButton buttons[kButtonCount];
    int32_t team = 0;
    // Row and column may name a place without a button; GetCurrent then returns null and Update
    // makes no move.
    int32_t row = kRowRun;
    int32_t column = 0;
    int32_t pad = 0;
    int32_t focus = 0;
    // The two shot levels' texts, each a buffer of its own.
    char levelTexts[2][32] = {};
};

game_SkillButtonGroup::game_SkillButtonGroup() : m_block(std::make_unique<Block>()) {}
// Defined here because Block is complete only in this file, and unique_ptr needs that to delete
// it.
game_SkillButtonGroup::~game_SkillButtonGroup() = default;

void game_SkillButtonGroup::Setup(int32_t team)
{
    Block& b = *m_block;
    for (game_SkillButton& button : b.buttons)
        button.Setup(team);
    b.column = 0;
    // The focus is dropped without playing the out clip, and the pad from SetPad is kept.
    b.focus = 0;
    b.row = kRowRun;
    b.team = team;
}

void game_SkillButtonGroup::Fill(const CharaStatusRecord& status, int32_t characterId)
{
    Block& b = *m_block;
    // One scratch buffer serves all the ids in turn, which works because SetTextId copies.
    char id[32];
    // For this button, as for the basket, ultimate, server and eater ones, the text follows the
    // character and the icon follows the status record; the two charged shots take both from the
    // shot number.
    b.buttons[kRun].SetTextId(MakeRunSkillTextID(id, characterId));
    b.buttons[kRun].SetIcon(GetRunSkillName(status.runSkill));
    b.buttons[kBasket].SetTextId(MakeBasketSkillTextID(id, characterId));
    b.buttons[kBasket].SetIcon(GetBasketSkillName(status.basketSkill));
    const struct {
        int32_t button;
        uint8_t shot, level;
    } shots[2] = {{kShot1, status.dodgeNormalSpShot, status.dodgeNormalSpShotPattern},
                  {kShot2, status.dodgeAirNormalSpShot, status.dodgeAirNormalSpShotPattern}};
    for (int32_t i = 0; i < 2; ++i) {
        game_SkillButton& button = b.buttons[shots[i].button];
        button.SetTextId(MakeSpShootTextID(id, shots[i].shot));
        // Levels count from 0 and the texts from 1, so level 0 names SpShootPatternNumber_1. The
        // largest byte gives 256, and the 24 characters fit the buffer.
        std::snprintf(b.levelTexts[i], sizeof b.levelTexts[i], "SpShootPatternNumber_%d", int32_t(shots[i].level) + 1);
        button.SetSubTextId(b.levelTexts[i]);
        button.SetIcon(GetShotKindName(shots[i].shot));
    }
    b.buttons[kUltimate].SetTextId(MakeULTShootTextID(id, characterId));
    b.buttons[kUltimate].SetIcon(GetDodgeSpShotName(status.dodgeSpShot));
    b.buttons[kServer].SetTextId(MakeServerSkillTextID(id, characterId));
    b.buttons[kServer].SetIcon(GetServerSkillIconName(status.serverSkill));
    b.buttons[kEater].SetTextId(MakeEaterSkillTextID(id, characterId));
    b.buttons[kEater].SetIcon(GetEaterSkillIconName(status.eaterSkill));
}

void game_SkillButtonGroup::Next()
{
    Block& b = *m_block;
    // A place without a button counts as button 0, so Next then goes to button 1. The step wraps
    // from 6 to 0 and plays no clip, unlike a move in Update.
    const int32_t current = std::max(ButtonOf(b.row, b.column), 0);
    const int32_t next = (current + 1) % kButtonCount;
    b.row = kPlaces[next].row, b.column = kPlaces[next].column;
}

void game_SkillButtonGroup::Previous()
{
    Block& b = *m_block;
    const int32_t current = std::max(ButtonOf(b.row, b.column), 0);
    // Adding the count before subtracting keeps the value from going negative: from button 0 it is
    // 0 + 7 - 1 = 6, the last one.
    const int32_t previous = (current + kButtonCount - 1) % kButtonCount;
    b.row = kPlaces[previous].row, b.column = kPlaces[previous].column;
}

void game_SkillButtonGroup::SetCursor(int32_t row, int32_t column)
{
    // Stored unchecked and without clips, so a caller that moves a focused cursor has to take care
    // of the highlight itself.
    m_block->row = row;
    m_block->column = column;
}

void game_SkillButtonGroup::SetFocus(bool focus)
{
    m_block->focus = focus ? 1 : 0;
    // The clip plays on each call, even when the focus does not change, and always on the button
    // under the cursor at that time.
    if (game_SkillButton* current = GetCurrent())
        current->PlayClip(focus ? game_SkillButton::kClipIn : game_SkillButton::kClipOut, false);
}

void game_SkillButtonGroup::SetPad(int32_t pad) { m_block->pad = pad; }

void game_SkillButtonGroup::Update()
{
    Block& b = *m_block;
    if (b.focus) {
        // With no button under the cursor there is nothing to start from, so the keys are not
        // read.
        const int32_t from = ButtonOf(b.row, b.column);
        if (from >= 0) {
            const char* name = TeamSelectFocusName();
            const auto held = [&](int32_t key) { return IsKeyRepeat(b.pad, key, name); };
            // Up wins over down and left over right when both are held; one key of each axis
            // together makes a diagonal move.
            const int32_t dr = held(kKeyUp) ? -1 : held(kKeyDown) ? 1 : 0;
            const int32_t dc = held(kKeyLeft) ? -1 : held(kKeyRight) ? 1 : 0;
            const int32_t to = Move(from, dr, dc);
            if (to != from) {
                // The out clip starts on the old button and the in clip on the new one before the
                // cursor changes, so the highlight passes on within one frame.
                b.buttons[from].PlayClip(game_SkillButton::kClipOut, false);
                b.buttons[to].PlayClip(game_SkillButton::kClipIn, false);
                b.row = kPlaces[to].row, b.column = kPlaces[to].column;
                PlaySeCursor();
            }
        }
    }
    // Runs without focus too, so that the out clip started by SetFocus can finish, and after the
    // move, so that new clips are included in this pass.
    for (game_SkillButton& button : b.buttons)
        button.UpdateTree();
}

void game_SkillButtonGroup::Draw(float x, float y, float depth, int32_t layer)
{
    Block& b = *m_block;
    int32_t box = -1, iconBack = -1, plate = -1;
    FindUIImage("Local_AbilityBg_00.hip", &box);
    FindUIImage("Local_SkillIconBg.hip", &iconBack);
    const uint32_t teamColour = kTeamColours[std::clamp(b.team, 0, 3)];
    // The boxes, icon backs and plates go first, at the same depth and layer as the buttons that
    // follow.
    for (const Label& label : kLabels) {
        const float lx = x + label.x, ly = y + label.y;
        const float rect[4] = {lx, ly, label.width, kLabelHeight};
        const float insets[4] = {14.0f, 14.0f, 4.0f, 4.0f};
        DrawSprite2D(box, rect, insets, depth, layer, kLabelColour, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
        DrawImageScaled(iconBack, lx - 42.67f, ly - 19.33f, depth, teamColour, 1, layer, 0, 1.0f, 1.0f, nullptr, 0, 0,
                        0);
        // Reset for each label, so that the handle of the previous plate is not carried over.
        plate = -1;
        if (FindUIImage(label.plate, &plate))
            DrawImageScaled(plate, lx - 25.33f, ly + 0.67f, depth, kWhite, 1, layer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
    }
    const plat::math::Vec2 one{1.0f, 1.0f};
    for (int32_t i = 0; i < kButtonCount; ++i) {
        const Label& label = kLabels[kLabelOf[i]];
        // Example: button 4 sits in box 2, column 2, so it is drawn at x + 252.67 + 120 and y +
        // 136. The place comes from the label and kPlaces, not from kCells, so the cells have to
        // be kept in step by hand.
        const plat::math::Vec2 at{x + label.buttonX + kColumnStep * float(kPlaces[i].column), y + label.buttonY};
        b.buttons[i].DrawAtWithDepth(&at, &one, 0.0f, depth, layer, 1.0f);
    }
}

int32_t game_SkillButtonGroup::GetRow() const { return m_block->row; }
int32_t game_SkillButtonGroup::GetColumn() const { return m_block->column; }
bool game_SkillButtonGroup::HasFocus() const { return m_block->focus != 0; }

game_SkillButton* game_SkillButtonGroup::GetCurrent()
{
    const int32_t b = ButtonOf(m_block->row, m_block->column);
    // Null when the cursor names no button, so callers must test the result.
    return b >= 0 ? &m_block->buttons[b] : nullptr;
}

game_SkillButton* game_SkillButtonGroup::GetButton(int32_t button)
{
    // The number is checked against both ends; anything outside gives null.
    return button >= 0 && button < kButtonCount ? &m_block->buttons[button] : nullptr;
}

const char* game_SkillButtonGroup::GetLabelTextId() const
{
    const Block& b = *m_block;
    // The run and basket rows share one heading whatever the column; in the other two rows the
    // column picks it, and a column outside the row's table gives null. The texts are literals, so
    // the pointers stay valid.
    switch (b.row) {
    case kRowRun:
    case kRowBasket: return "KIV_Skill";
    case kRowDodge: {
        static constexpr const char* kShots[3] = {"KIV_ChargeShoot_Ground", "KIV_ChargeShoot_Air", "KIV_SpShoot"};
        return b.column >= 0 && b.column < 3 ? kShots[b.column] : nullptr;
    }
    case kRowDidaz: {
        static constexpr const char* kEating[2] = {"KIV_ServerSkill", "KIV_EaterSkill"};
        return b.column >= 0 && b.column < 2 ? kEating[b.column] : nullptr;
    }
    default: return nullptr;
    }
}

} // namespace Scene::TeamSelect::UI
