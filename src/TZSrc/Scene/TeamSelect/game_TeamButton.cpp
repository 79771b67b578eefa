/*
 * Keeps per-player flags for one team button (cursor resting, cursor hidden, team chosen) and
 * turns them into pictures. SetCursor and HideCursor change the flags and drive the animated
 * frame's clip and colour at once, while Draw reads the flags on each call to pick the background,
 * the greying and the player icons. The frame is a small widget tree that UpdateFrame advances and
 * Draw places relative to the button. Reset has to come before the button is laid out, because it
 * puts position, kind and visibility back to their defaults.
 */
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"

#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/MatchSetup/SetupWidgetClips.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "platform/Math.h"

namespace Scene::TeamSelect::UI {

namespace {

using Common::UI::FindUIImage;

constexpr const char* kNeutralFrame = "Local_CharacterFrame.hip";
constexpr const char* kPlayerFrames[GameState::kPlayerCount] = {
    "Common_SelectFrame.hip", "Common_SelectFrame_02.hip", "Common_SelectFrame_03.hip", "Common_SelectFrame_04.hip"};
constexpr const char* kPlayerIcons[GameState::kPlayerCount] = {
    "Local_PlayerIcon_01.hip", "Local_PlayerIcon_02.hip", "Local_PlayerIcon_03.hip", "Local_PlayerIcon_04.hip"};
constexpr float kFrameSlices[4] = {42.0f, 46.0f, 44.0f, 36.0f};
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The legacy draws' plain sprite flags, and the flag that draws an image greyed.
constexpr uint32_t kSpriteFlags = 0x100000u;
constexpr uint32_t kGreyedFlag = 32u;
constexpr int32_t kDrawMode = 1;

// A scene image at (x, y) from its top-left corner; nothing when the name is unknown.
void DrawNamed(const char* name, float x, float y, float depth, int32_t layer, float scale, uint32_t flags)
{
    int32_t handle = -1;
    if (FindUIImage(name, &handle))
        DrawImageScaledFlags(handle, x, y, depth, kWhite, kDrawMode, layer, 0, flags, scale, scale, nullptr, 0, 0, 0);
}

} // namespace

// ---- game_TeamButtonFrame ------------------------------------------------------------------

game_TeamButtonFrame::game_TeamButtonFrame() { game_TeamButtonFrame::Initialize(true); }

void game_TeamButtonFrame::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_off.Initialize(true);
    m_on.Initialize(true);
    m_frame.Initialize(true);
    m_off.SetName("off", 0);
    m_on.SetName("on", 0);
    m_frame.SetName("frame", 0);
    AddChild(&m_off);
    AddChild(&m_on);
    // The frame hangs under m_on and not under the root, so the alpha of 0 that Setup gives m_on
    // hides the frame image with it.
    m_on.AddChild(&m_frame);
    SetAnimationList(MatchSetup::TeamButtonFrameClips());
}

void game_TeamButtonFrame::Setup()
{
    m_frame.SetImage(kNeutralFrame);
    m_frame.SetStretchRegion(kFrameSlices[0], kFrameSlices[1], kFrameSlices[2], kFrameSlices[3]);
    for (game_UIObject* node : {static_cast<game_UIObject*>(this), &m_off, &m_on, static_cast<game_UIObject*>(&m_frame)})
        node->SetSize(kWidth, kHeight);
    SetPivot(0.0f, 0.0f);
    SetAnchor(0.0f, 0.0f);
    // Nothing shows the frame until a cursor arrives.
    m_on.SetPropertyValue(Common::UI::kPropColorA, 0.0f);
    // Saved last, so the saved state includes the sizes, the anchors and the alpha of 0 set above.
    SaveState(true);
}

void game_TeamButtonFrame::SetColour(int32_t player)
{
    if (player >= 0 && player < GameState::kPlayerCount)
        m_frame.SetImage(kPlayerFrames[player]);
}

void game_TeamButtonFrame::PlayClip(int32_t index, bool toEnd)
{
    const Common::UI::UIClipTable table = MatchSetup::TeamButtonFrameClips();
    // The clip table's own count is the limit, so an index past its end is dropped before the
    // table is read.
    if (index < 0 || uint32_t(index) >= table.count)
        return;
    Common::UI::PlayUIClip(*this, &table.clips[index], toEnd);
}

// ---- game_TeamButton -----------------------------------------------------------------------

game_TeamButton::game_TeamButton() = default;

// The face character is not reset; it keeps its value until SetFaceCharacter is called.
void game_TeamButton::Reset(bool alwaysAvailable)
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        m_cursorOn[p] = m_chosenBy[p] = m_cursorHidden[p] = 0;
    m_kind = kKindBuiltin;
    m_visible = 1;
    m_frame.Setup();
    m_x = m_y = 0.0f;
    m_alwaysAvailable = alwaysAvailable ? 1 : 0;
}

int32_t game_TeamButton::FirstShowing() const
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (m_cursorOn[p] && !m_cursorHidden[p])
            return p;
    return -1;
}

int32_t game_TeamButton::SetCursor(int32_t player, bool on)
{
    if (!Valid(player))
        return FirstShowing();
    // Tested before any flag changes, since afterwards the newcomer's own flag would count as a
    // showing cursor and the "in" clip would not start.
    if (FirstShowing() < 0 && on) {
        m_frame.PlayClip(game_TeamButtonFrame::kClipIn, false);
        m_cursorOn[player] = 1;
        m_frame.SetColour(player);
        m_cursorHidden[player] = 0;
    } else {
        m_cursorOn[player] = on ? 1 : 0;
        if (on) {
            // The newcomer's colour wins even over a lower player. With player 0 resting here and
            // player 2 arriving, the frame takes player 2's colour but the answer is still 0; when
            // player 2 leaves, the frame goes back to player 0's.
            m_frame.SetColour(player);
            m_cursorHidden[player] = 0;
        } else if (const int32_t first = FirstShowing(); first >= 0) {
            m_frame.SetColour(first);
        }
    }
    const int32_t first = FirstShowing();
    // Only a leaving cursor gets here with nobody showing: an arrival has just set its own flag
    // and cleared its hidden mark.
    if (first < 0)
        m_frame.PlayClip(game_TeamButtonFrame::kClipOut, false);
    return first;
}

void game_TeamButton::HideCursor(int32_t player)
{
    if (!Valid(player))
        return;
    // m_cursorOn stays set, so Draw still uses the highlighted background and the player's icon;
    // just the frame treats the cursor as gone. The next SetCursor with on shows it again.
    m_cursorHidden[player] = 1;
    if (const int32_t first = FirstShowing(); first >= 0)
        m_frame.SetColour(first);
    else
        m_frame.PlayClip(game_TeamButtonFrame::kClipOut, false);
}

bool game_TeamButton::IsCursorHidden(int32_t player) const { return Valid(player) && m_cursorHidden[player] != 0; }
bool game_TeamButton::IsCursorOn(int32_t player) const { return Valid(player) && m_cursorOn[player] != 0; }

int32_t game_TeamButton::SetChosen(int32_t player, bool chosen)
{
    if (Valid(player))
        m_chosenBy[player] = chosen ? 1 : 0;
    return player;
}

bool game_TeamButton::IsChosen(int32_t player) const { return Valid(player) && m_chosenBy[player] != 0; }

bool game_TeamButton::IsAvailable() const
{
    // Any one of these lets several players share the team, so the chosen flags are not even
    // looked at.
    if (GetSystemData()->option211904 == 1 || m_alwaysAvailable || m_kind != kKindBuiltin)
        return true;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (m_chosenBy[p])
            return false;
    return true;
}

void game_TeamButton::UpdateFrame() { m_frame.UpdateTree(); }

void game_TeamButton::Draw(float depth, int32_t layer)
{
    if (!m_visible)
        return;
    bool anyCursor = false;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        anyCursor = anyCursor || m_cursorOn[p] != 0;
    DrawNamed(anyCursor ? "Local_CharacterButton_01.hip" : "Local_CharacterButton_00.hip", m_x, m_y, depth, layer,
              1.0f, kSpriteFlags);
    if (m_kind == kKindRandom) {
        DrawNamed("Local_CharacterQuestionIcon.hip", m_x + 21.33f, m_y + 20.0f, depth, layer, 0.5f, kSpriteFlags);
    } else {
        const CharaRecord* record = GetCharaDataTable()->GetRecord(m_faceCharacter);
        // Without a record the name becomes "cmn_icon_a_.hip", and DrawNamed draws nothing if the
        // scene has no such image.
        const std::string face = std::string("cmn_icon_a_") + (record ? record->code : "") + ".hip";
        DrawNamed(face.c_str(), m_x + 8.0f, m_y, depth, layer, 0.8f,
                  IsAvailable() ? kSpriteFlags : kSpriteFlags | kGreyedFlag);
    }
    if (m_kind == kKindUser)
        DrawNamed("Local_CharacterText_01.hip", m_x + 42.0f, m_y + 62.0f, depth, layer, 1.0f, kSpriteFlags);

    const plat::math::Vec2 at{m_x + 2.0f, m_y + 6.0f}, one{1.0f, 1.0f};
    m_frame.DrawAtWithDepth(&at, &one, 0.0f, depth, layer, 1.0f);

    // Icons are packed from the left, so a player without a mark takes no room. If player 0 has
    // chosen and player 2 only rests here, their icons start 6.67 and 23.34 from the button's left
    // edge. A choice takes precedence over a cursor, which keeps it to one icon per player.
    float x = m_x + 6.67f;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        if (m_chosenBy[p]) {
            DrawNamed(kPlayerIcons[p], x, m_y + 50.67f, depth, layer, 1.0f, kSpriteFlags);
            x += 16.67f;
        } else if (m_cursorOn[p]) {
            DrawNamed(kPlayerIcons[p], x, m_y + 56.0f, depth, layer, 0.8f, kSpriteFlags);
            x += 13.33f;
        }
    }
}

} // namespace Scene::TeamSelect::UI
