// The club room's whole draw: the background, the characters, the furniture, the overlay
// of the edit state (cursors, pointer), the music switch and the footer.
#include <cstdio>

#include "TZSrc/ClubRoom/CClubRoomEditWidgets.h"
#include "TZSrc/ClubRoom/ClubRoomHeldObject.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/CClubRoomSwitch.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace {

// Paints one frame of the room in call order: background, characters, furniture, then the piece
// held in a hold state and the cursor of the floor or wall mode. The footer, edit widgets and
// corner switches come last and are left out in the lobby state. Cursor positions are worked out
// in the pointer's 1920 by 1080 space and scaled by kShare, so 960 lands on 640. State, cursor
// cells and guides are set by the edit code; drawing itself updates just the footer's revision.
// Images are found by name on each draw, and a missing one is skipped.
constexpr float kShare = 0.666667f;
constexpr int32_t kLayerBackground = 15;
constexpr int32_t kLayerCursor = 140;
constexpr int32_t kLayerUi = 142;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdd = 2;
constexpr int32_t kNoBackground = 11;

// A name the tables lack draws nothing and is said once.
int32_t FindRoomImage(const char* name)
{
    int32_t handle = -1;
    if (GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) && handle >= 0)
        return handle;
    // One counter serves all names, so stderr gets at most four lines in total, however many
    // images are absent.
    static int32_t said = 0;
    if (said++ < 4)
        std::fprintf(stderr, "clubroom: no image %s\n", name);
    return -1;
}

void DrawAt(const char* name, float x, float y, float depth, uint32_t colour, int32_t blend, int32_t layer, float sx,
            float sy)
{
    const int32_t handle = FindRoomImage(name);
    if (handle >= 0)
        DrawImageScaled(handle, x, y, depth, colour, blend, layer, 1, sx, sy, nullptr, 0, 0, 0);
}

// Puts the alpha in the top byte over white: 0.5 gives 127, so the colour is 0x7FFFFFFF.
uint32_t WhiteWithAlpha(float alpha)
{
    // Clamped first, because a value above 1 would overflow the byte and a negative one has no
    // valid unsigned conversion.
    const float a = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    return uint32_t(a * 255.0f) << 24 | 0x00FFFFFFu;
}

} // namespace

void ClubRoomWork::Draw()
{
    if (roomShown == 0)
        return;
    // The hide state works through alpha: at a value other than 2 the cursors and footer are still
    // submitted, but with alpha 0.
    const float ui = Scene::ClubRoom::GetClubRoomHideState().state == 2 ? 1.0f : 0.0f;
    // Id 3 asks for FURNITURE_B_003.dds, while kNoBackground skips the lookup, so no missing image
    // is reported for it.
    if (backgroundId != kNoBackground) {
        char name[32];
        std::snprintf(name, sizeof name, "FURNITURE_B_%03d.dds", int(backgroundId));
        const int32_t handle = FindRoomImage(name);
        if (handle >= 0)
            DrawImageScaled(handle, 0.0f, 0.0f, 10.0f, 0xFFFFFFFFu, kBlendNormal, kLayerBackground, 0, 2.0f, 2.0f,
                            nullptr, 0, 0, 0);
    }
    if (CClubRoomCharacterManager* m = CClubRoomCharacterManager::GetInstance())
        m->Draw();
    DrawFurniture();
    if (editState == kStateHoldFloor || editState == kStateHoldWall)
        GetHeldObject().DrawHeld();
    // The start state shows the floor cursor just while slot 0 holds a character; without one,
    // StepEditState moves on to the floor state.
    const bool floorCursor = editState == kStateFloor || editState == kStateCarry ||
                             (editState == kStateStart && GetPresentCharacter(0) != nullptr);
    if (floorCursor) {
        const float cx = (float(LobbyCellOffsetX(viewKind, cellCursor.a, cellCursor.b)) + float(viewOriginX)) * kShare;
        const float cy =
            (float(LobbyCellOffsetY(viewKind, cellCursor.a, cellCursor.b)) + float(viewOriginY)) * kShare - 2.0f;
        DrawAt("ClubRoom_Cursor_Floor.hip", cx, cy, 0.475f, WhiteWithAlpha(ui), kBlendNormal, kLayerCursor, 1.5f, 1.5f);
        // The keys are 0 at frame 0, 1 at frame 30 and 0 at frame 60. This second, additive copy
        // lies on the plain one, so the cursor glows once in 60 frames without vanishing.
        const float blink = InterpolateThreePhase(blinkCounter % 60, 0.0f, 30, 1.0f, 60, 0.0f, -1, 0.0f, -1, 0.0f);
        DrawAt("ClubRoom_Cursor_Floor.hip", cx, cy, 0.475f, WhiteWithAlpha(blink * ui), kBlendAdd, kLayerCursor, 1.5f,
               1.5f);
        DrawAt("ClubRoom_Cursor_Free.hip", cursorScreenX * kShare, (cursorScreenY - 35.0f) * kShare, 0.0f,
               WhiteWithAlpha(ui), kBlendNormal, kLayerCursor, 1.0f, 1.0f);
    } else if (editState == kStateWall) {
        const WallSlotOffset slot = GetWallSlotPosition(wallCursorSlot);
        // Slots 0 to 7 are on one wall and 8 to 15 on the other. The second wall reuses the same
        // image mirrored by a negative x scale, with the sideways shift reversed to match.
        const bool right = wallCursorSlot >= 8;
        const float x = (float(slot.x) + float(viewOriginX)) * kShare + (right ? 34.0f : -34.0f);
        const float y = (float(slot.y) + float(viewOriginY)) * kShare - 34.0f;
        // Pulses between 1.47 and 1.5, since the factor 1.5 is applied after the interpolation.
        const float scale = InterpolateThreePhase(blinkCounter % 60, 0.98f, 30, 1.0f, 60, 0.98f, -1, 0.0f, -1, 0.0f) * 1.5f;
        DrawAt("ClubRoom_Cursor_Wall.hip", x, y, 0.475f, WhiteWithAlpha(ui), kBlendNormal, kLayerCursor,
               right ? -scale : scale, scale);
        const float blink = InterpolateThreePhase(blinkCounter % 60, 0.0f, 30, 0.8f, 60, 0.0f, -1, 0.0f, -1, 0.0f);
        DrawAt("ClubRoom_Cursor_Wall.hip", x, y, 0.475f, WhiteWithAlpha(blink * ui), kBlendAdd, kLayerCursor,
               right ? -scale : scale, scale);
    }
    if (editState == kStateLobby)
        return;
    if (footer != nullptr) {
        // SetHeldGuides raises guideRevision when the row changes, so the footer is rebuilt and
        // laid out once per change, not once per frame.
        if (footerRevision != guideRevision) {
            footerRevision = guideRevision;
            footer->ClearGuides();
            for (int32_t i = 0; i < guideCount; ++i)
                footer->AddGuideWithTag(guides[i].textId, guides[i].glyphTag, true);
            footer->LayoutGuides();
        }
        footer->Draw(ui, 0.0f, kLayerUi);
    }
    Scene::ClubRoom::DrawClubRoomEditWidgets(editState, heldCategory);
    // The comparison relies on the numeric order of the states: those up to kStateWall count as
    // cursor states here and in StepEditState.
    const bool cornerWidgets = editState <= kStateWall || editState == kStateSwitch ||
                               editState == kStateSwitchFadeIn || editState == kStateSetEffect;
    if (cornerWidgets && musicSwitch != nullptr)
        musicSwitch->Draw(0.0f, kLayerUi);
    if (cornerWidgets && roomSwitch != nullptr)
        roomSwitch->Draw(0.0f, kLayerUi);
}
