// The match body's player plates, name plates, player icons and markers, faces, colours
// and the per-player groups of the HUD (docs/hud.md, "Plates and icons").
#include <cstdio>
#include <cstring>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace hud_display;
using hud_access::CharacterOf;

namespace {

// Picks images, sizes, colours and positions for the HUD objects that stand for the match's
// players. A command reads its operands from a, mostly turns a[0] into a player through
// ResolvePlayer, looks at game type, buffs or online state, and writes the result into the object
// in current. Cmd_BuildPlayerUI creates the groups of the taking-part players, and
// Cmd_PlacePlateByStanding later works out the x operand of a plate with the same spread. The
// commands rewrite objects that live on, so a branch has to undo what another branch may have left
// in the object. They return 1 on all paths, also when they change nothing.
constexpr int32_t kPlateStyleGradient = 1;
constexpr float kPlateSpacing = 432.0f;
// The state byte where the face flip keeps the facing it showed last.
constexpr int32_t kFacingByte = 5;

// A player without a character counts as having no buff, so callers fall through to their ordinary
// picture and need no null check of their own.
bool HasBuff(int32_t player, int32_t kind)
{
    const gameCharacter* c = CharacterOf(player);
    return c != nullptr && c->HasBuff(kind);
}

bool TakesPart(int32_t player) { return GetGameState()->IsMatchPlayerPresent(player); }

// Gives the n for PlateSpread. TakingPartIndex must use the same TakesPart test, or the index and
// the count no longer fit together and the row of plates is off centre.
int32_t CountTakingPart()
{
    int32_t n = 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (TakesPart(p))
            ++n;
    return n;
}

// The player's index among the taking-part players in slot order.
int32_t TakingPartIndex(int32_t player)
{
    // Counts the taking-part players in the slots before this one, so empty slots leave no gap:
    // with slots 0, 2 and 3 taken, player 3 gets index 2. A negative player gives 0.
    int32_t k = 0;
    for (int32_t p = 0; p < player && p < GameState::kPlayerCount; ++p)
        if (TakesPart(p))
            ++k;
    return k;
}

// The x of the k-th of n plates from the centre.
int32_t PlateSpread(int32_t k, int32_t n)
{
    // The middle of the row is (n - 1) / 2, so the offsets are symmetric about 0. Four plates give
    // -648, -216, 216 and 648, three give -432, 0 and 432, and a single plate stays at 0.
    return static_cast<int32_t>((static_cast<float>(k) - static_cast<float>(n - 1) * 0.5f) * kPlateSpacing);
}

// The format must hold exactly one integer conversion, since it goes to snprintf with just this
// value. A name longer than 63 characters would be cut, not overrun the buffer.
void SetImagef(GAME_CETCObjParam& o, const char* format, int32_t value)
{
    char name[64];
    std::snprintf(name, sizeof name, format, value);
    o.SetImage(0, name);
}

void SetImageWithCode(GAME_CETCObjParam& o, const char* format, const char* code)
{
    // Tested before formatting, so that %s is never handed a null pointer and no file name with a
    // hole where the code belongs is built.
    if (code == nullptr || code[0] == '\0') {
        o.SetImage(0, "");
        return;
    }
    char name[96];
    std::snprintf(name, sizeof name, format, code);
    o.SetImage(0, name);
}

bool ValidPlayer(int32_t player) { return player >= 0 && player < GameState::kPlayerCount; }

} // namespace

// ---- Plates ---------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_PlayerPlate(const int32_t* a)
{
    // The object is one layer of the plate: a[1] equal to 1 makes it the gradient layer, anything
    // else the detail layer. The order of the cases matters: Didaz is settled first with its own
    // pictures, then the two monster buffs replace the plate in the other game types, and what is
    // left gets the ordinary plate.
    const int32_t player = ResolvePlayer(a[0]);
    // Without a character the object keeps the picture, size and colour it had.
    if (CharacterOf(player) == nullptr)
        return 1;
    GAME_CETCObjParam& o = *current;
    const bool gradient = a[1] == kPlateStyleGradient;
    const int32_t type = GetGameType();
    // The invincible line scrolls with the object's frames (a window in thousandths of the
    // image; common command 47 takes texel margins, so the window is converted).
    const auto scroll = [&]() {
        const int32_t left = static_cast<int32_t>(static_cast<int64_t>(o.frameCounter) * -2000);
        SetTextureWindow(o, left, 0, left + 1000, 1000);
    };
    const auto colourC = [&]() { Common(125, kPlayerColorC[player][0], kPlayerColorC[player][1], kPlayerColorC[player][2]); };
    if (type == kGameTypeDidaz) {
        if (!gradient) {
            Common(124, 256, 128);
            o.SetImage(0, "UI_PlayerPlate_DetailDidaz.hip");
        } else if (HasBuff(player, kBuffRainbowTint)) {
            // The invincible look narrows operand 105 to 797, whitens the tint so the line keeps
            // its own colours, lowers the height to 41 and turns scrolling on. The ordinary branch
            // below sets all four again, because the same object returns to it when the buff ends.
            Common(105, 797, 1000);
            Common(125, 255, 255, 255);
            Common(124, 256, 41);
            o.flags |= kFlagScrollTexture;
            o.SetImage(0, "UI_Ougui_Invincible_Line.hip");
            scroll();
        } else {
            // Takes back what the rainbow branch changed: 1000 in place of 797, the player's
            // colour in place of white, height 128 in place of 41, and no scroll flag. Leaving one
            // out would carry the invincible look into the ordinary plate.
            Common(105, 1000, 1000);
            colourC();
            Common(124, 256, 128);
            o.flags &= ~kFlagScrollTexture;
            o.SetImage(0, "UI_PlayerPlate_GraOugui.hip");
        }
        return 1;
    }
    // Either buff is enough. Didaz has already returned above, so these buffs do not change its
    // plates.
    if (HasBuff(player, kBuffMonster) || HasBuff(player, kBuffMonsterBasket)) {
        if (!gradient) {
            o.SetImage(0, "UI_Invincible_Text.hip");
            return 1;
        }
        // Same scheme as Didaz's invincible line but with this image's own figures, 832 and a
        // height of 69. The ordinary gradient code further down resets them.
        Common(105, 832, 1000);
        Common(125, 255, 255, 255);
        Common(124, 256, 69);
        o.flags |= kFlagScrollTexture;
        o.SetImage(0, "UI_Invincible_Line.hip");
        scroll();
        return 1;
    }
    if (!gradient) {
        o.SetImage(0, type == kGameTypeRedorore ? "UI_PlayerPlate_DetailDodge.hip"
                      : type == kGameTypeBasket ? "UI_PlayerPlate_DetailBasket.hip"
                                                : "UI_PlayerPlate_Detail.hip");
        return 1;
    }
    // Undoes the values of the invincible line before the ordinary gradient is shown, since the
    // object may have been showing that line one run earlier.
    Common(105, 1000, 1000);
    colourC();
    Common(124, 256, 128);
    // The detail layer has returned by now, so this concerns the gradient layer alone. The value
    // 1001 doubles as the mark that this code raised the plate: a priority of exactly 1001 drops
    // to 999, while any other value is left as it was found. A new raised value must therefore be
    // changed in both places.
    if (type == kGameTypeRun) {
        // The star light lifts the plate over its neighbours while it lasts.
        if (HasBuff(player, kBuffAudience))
            o.priority1 = 1001.0f;
        else if (o.priority1 == 1001.0f)
            o.priority1 = 999.0f;
    }
    // Scrolling has to end together with the window: clearing the flag alone would leave the
    // picture at the part of the texture the line reached last, so the window goes back to the
    // full image, 0 to 1000 both ways.
    o.flags &= ~kFlagScrollTexture;
    o.SetImage(0, "UI_PlayerPlate_Gra.hip");
    SetTextureWindow(o, 0, 0, 1000, 1000);
    return 1;
}

// Didaz has a single base image. In Run the audience buff swaps in the star light base, and a
// player without a character gets the ordinary one, because HasBuff is false for it.
int32_t MainGame_CBase::Cmd_PlateBase(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    const int32_t type = GetGameType();
    if (type == kGameTypeDidaz)
        current->SetImage(0, "UI_PlayerPlate_Didaz.hip");
    else if (type == kGameTypeRun && HasBuff(player, kBuffAudience))
        current->SetImage(0, "UI_StarLight_Base.hip");
    else
        current->SetImage(0, "UI_PlayerPlate_Base.hip");
    return 1;
}

// One of the star light pieces, which follow the same audience buff as Cmd_PlateBase and
// Cmd_StarLightLive. Outside Run the object is left untouched rather than emptied.
int32_t MainGame_CBase::Cmd_StarLightFrame(const int32_t* a)
{
    if (GetGameType() != kGameTypeRun)
        return 1;
    current->SetImage(0, HasBuff(ResolvePlayer(a[0]), kBuffAudience) ? "UI_StarLight_Frame.hip" : "");
    return 1;
}

int32_t MainGame_CBase::Cmd_StarLightLive(const int32_t* a)
{
    if (GetGameType() != kGameTypeRun)
        return 1;
    if (!HasBuff(ResolvePlayer(a[0]), kBuffAudience)) {
        current->SetImage(0, "");
        return 1;
    }
    current->SetImage(0, "UI_StarLight_Live.hip");
    // The sway repeats after 34 counts of the object's own frame counter: count 33 is the last
    // position and count 34 begins again at 0. The offset is written outright, so the movement
    // does not add up over frames.
    current->offset[1] = StarLightSway(static_cast<int32_t>(current->frameCounter % 34u));
    return 1;
}

// The beams are separate objects that share this command, and a[1] is the beam's index from 0. It
// picks both the image and the beam's shift in time.
int32_t MainGame_CBase::Cmd_StarLightBeam(const int32_t* a)
{
    if (GetGameType() != kGameTypeRun)
        return 1;
    if (!HasBuff(ResolvePlayer(a[0]), kBuffAudience)) {
        current->SetImage(0, "");
        return 1;
    }
    Common(38);
    // Each beam runs 34 counts ahead of the one before it, so they do not pulse together: at frame
    // 10 beam 0 asks for the alpha of count 10 and beam 1 for that of count 44. The sum is 64 bits
    // wide so a high frame count cannot overflow it.
    current->alpha = StarLightBeamAlpha(static_cast<int64_t>(current->frameCounter) + 34 * static_cast<int64_t>(a[1]));
    // Indexes start at 0 but the image numbers at 1, so a[1] of 0 gives UI_StarLight_Beam01.hip.
    SetImagef(*current, "UI_StarLight_Beam%02d.hip", a[1] + 1);
    return 1;
}

// ---- Player icons and markers ----------------------------------------------------------------

namespace {

// The "you", computer or number icon of a player with its size; `plain` names the number
// icon (a format taking the player number).
void SetPlayerIcon(MainGame_CBase& body, int32_t player, const char* plain)
{
    // Expects a player already checked with ValidPlayer, as the callers do, because the number
    // goes straight into the file name. Names count from 1: player 0 gives UI_YOU1Icon.hip. The
    // size is set for each kind, since the "you" icon is twice as wide as the others and an object
    // can change from one kind to another.
    GAME_CETCObjParam& o = *body.current;
    const int32_t n = player + 1;
    const int32_t size[7] = {64, 32, 0, 0, 0, 0, 0};
    const int32_t square[7] = {32, 32, 0, 0, 0, 0, 0};
    switch (IconKindOf(player)) {
    case IconKind::kYou:
        body.RunCommon(124, size);
        SetImagef(o, "UI_YOU%dIcon.hip", n);
        break;
    case IconKind::kCpu:
        body.RunCommon(124, square);
        SetImagef(o, "UI_CPU%dIcon.hip", n);
        break;
    case IconKind::kPlayer:
        body.RunCommon(124, square);
        SetImagef(o, plain, n);
        break;
    }
}

} // namespace

int32_t MainGame_CBase::Cmd_PlayerNumberIcon(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    if (!ValidPlayer(player)) {
        current->SetImage(0, "");
        return 1;
    }
    Common(79, -80, 0);
    SetPlayerIcon(*this, player, "UI_%dpIcon.hip");
    return 1;
}

// Draws either the full icon (a[1] not 0) or the small guide icon. If a[2] is set and
// MarkerViewHolds is true, the right-hand number icon is used instead, and there a hidden marker
// gets no guide icon either.
int32_t MainGame_CBase::Cmd_PlayerMarker(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    if (!ValidPlayer(player)) {
        current->SetImage(0, "");
        return 1;
    }
    GAME_CETCObjParam& o = *current;
    const bool shown = a[1] != 0;
    if (a[2] != 0 && MarkerViewHolds()) {
        if (!shown) {
            o.SetImage(0, "");
            return 1;
        }
        // Here y is reset outright, while the branch below shifts it by 8. The x offset is left
        // alone, unlike in the two cases further down.
        o.offset[1] = 0.0f;
        if (GetGameType() == kGameTypeRedorore)
            Common(105, 600, 600);
        SetPlayerIcon(*this, player, "UI_%dpIcon_Right.hip");
        return 1;
    }
    if (shown) {
        // The x offset is fixed, but y moves up 8 from what the object already holds, so the
        // result depends on the y written before this command runs.
        o.offset[0] = 0.0f;
        o.offset[1] -= 8.0f;
        Common(105, 600, 600);
        SetPlayerIcon(*this, player, "UI_%dpIcon.hip");
        return 1;
    }
    // Sets size and operand 105 back to the guide icon's values, because the same object may just
    // have shown a 64 wide "you" icon at 600.
    o.offset[0] = 0.0f;
    Common(124, 32, 32);
    Common(105, 1000, 1000);
    SetImagef(o, "UI_%dpGuideIcon.hip", player + 1);
    return 1;
}

// A lighter form of Cmd_PlayerMarker: it has no view case and leaves the x offset and operand 105
// as the object has them. The lift of 8 is again taken from the y found in the object.
int32_t MainGame_CBase::Cmd_PlayerMarkerAtOffset(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    if (!ValidPlayer(player)) {
        current->SetImage(0, "");
        return 1;
    }
    if (a[1] != 0) {
        current->offset[1] -= 8.0f;
        SetPlayerIcon(*this, player, "UI_%dpIcon.hip");
    } else {
        SetImagef(*current, "UI_%dpGuideIcon.hip", player + 1);
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_OnlineYouIcon(const int32_t*)
{
    // A negative number means there is no own online player, and the object is then left
    // unchanged.
    const int32_t own = OwnOnlinePlayer();
    if (own < 0)
        return 1;
    GAME_CETCObjParam& o = *current;
    const int32_t type = GetGameType();
    const char* prefix = type == kGameTypeRedorore ? "UI_Dodge_"
                         : type == kGameTypeBasket ? "UI_Basket_"
                         : type == kGameTypeDidaz  ? "UI_Didaz_"
                                                   : "UI_Run_";
    char name[64];
    // Redorore's file names alone carry the _00 ending: own player 0 gives
    // UI_Dodge_1PYouIcon_00.hip there and UI_Basket_1PYouIcon.hip in Basket.
    std::snprintf(name, sizeof name, "%s%dPYouIcon%s.hip", prefix, own + 1, type == kGameTypeRedorore ? "_00" : "");
    o.SetImage(0, name);
    // These corrections are added to the scale and position the object already has, not set, so
    // they rely on base values written beforehand. Redorore and Didaz get none.
    if (type == kGameTypeRun || type == kGameTypeKivtan) {
        o.scale[0] += 0.02f;
        o.scale[1] += 0.02f;
    } else if (type == kGameTypeBasket) {
        o.position[0] -= 0.3f;
        o.scale[0] += 0.01f;
        o.scale[1] += 0.01f;
    }
    static const float kRows[4][4] = {{390.0f, 515.0f, 640.0f, 765.0f},
                                      {-180.0f, 2.0f, 184.0f, 366.0f},
                                      {-104.0f, 24.0f, 152.0f, 280.0f},
                                      {-115.0f, 44.0f, 203.0f, 362.0f}};
    // Must follow the order of the rows in kRows. Run, Kivtan and any type not named here share
    // row 0.
    const int32_t table = type == kGameTypeRedorore ? 1 : type == kGameTypeBasket ? 2 : type == kGameTypeDidaz ? 3 : 0;
    // Without a row for the own player (not in the display order) y stays as it is.
    for (int32_t pos = 0; pos < GameState::kPlayerCount; ++pos)
        if (displayOrder[pos] == own) {
            // The column is the place in the display order, not the player number: an own player
            // shown third in Basket gets y 152.
            o.position[1] = kRows[table][pos];
            if (type == kGameTypeRedorore)
                o.rotationZ = 10.0f;
            break;
        }
    return 1;
}

int32_t MainGame_CBase::Cmd_IdBackground(const int32_t*)
{
    if (!GetGameState()->IsOnlineBattle() || current->paramWords[1] == 1)
        return 1;
    // Computer members have no ID to show, so their background is emptied, whereas the early
    // return above leaves the picture alone.
    if ((OnlineSlotFlags(GetPlayerOfObject()) & kMemberComputer) != 0) {
        current->SetImage(0, "");
        return 1;
    }
    current->SetImage(0, "UI_IDBg.hip");
    // Command 279 takes its operands through an integer array, so the floats are copied bit by
    // bit. A cast would store the integer 444 instead of the bit pattern of 444.0f, and memcpy
    // avoids reading a float through an int pointer. The seventh operand stays 0.
    const float slices[6] = {444.0f, 64.0f, 24.0f, 0.0f, 16.0f, 64.0f};
    int32_t operands[7] = {};
    for (int32_t i = 0; i < 6; ++i)
        std::memcpy(&operands[i], &slices[i], sizeof(float));
    RunCommon(279, operands);
    return 1;
}

int32_t MainGame_CBase::Cmd_TeamPlayerIcon(const int32_t*)
{
    const int32_t player = current->paramWords[1];
    // IconKindOf is asked about valid players only; any other number is treated as a plain player.
    const IconKind kind = ValidPlayer(player) ? IconKindOf(player) : IconKind::kPlayer;
    const char* base = kind == IconKind::kYou   ? "Local_TeamYouIcon"
                       : kind == IconKind::kCpu ? "Local_TeamCpuIcon"
                                                : "Local_TeamPlayerIcon";
    char name[64];
    // Three forms of name: an invalid player gets the bare base, computer player 0 the gray
    // picture, and the rest a two-digit number from 1, so that "you" as player 1 gives
    // Local_TeamYouIcon_02.hip.
    if (!ValidPlayer(player))
        std::snprintf(name, sizeof name, "%s", base);
    else if (player == 0 && kind == IconKind::kCpu)
        std::snprintf(name, sizeof name, "%s_Gray.hip", base);
    else
        std::snprintf(name, sizeof name, "%s_%02d.hip", base, player + 1);
    current->SetImage(0, name);
    return 1;
}

int32_t MainGame_CBase::Cmd_TeamBackground(const int32_t* a)
{
    // A negative operand means the player stored in the object's word 0. This lookup does not go
    // through ResolvePlayer.
    const int32_t player = a[0] <= -1 ? current->paramWords[0] : a[0];
    const char16_t* name = GetGameState()->GetPlayerName(player, current->paramWords[1]);
    // The background belongs to a name, so it is dropped when there is none. The null test has to
    // come before the first character is read.
    current->SetImage(0, name == nullptr || name[0] == 0 ? "" : "UI_TeamBg.hip");
    return 1;
}

// ---- Faces and names ----------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_PlayerFaceIcon(const int32_t* a)
{
    SetImageWithCode(*current, "cmn_icon_a_%s.hip", PlayerCharacterCode(ResolvePlayer(a[0]), 0));
    return 1;
}

// a[0] goes to GetTeamMemberId as it is, without the ResolvePlayer step of Cmd_PlayerFaceIcon.
int32_t MainGame_CBase::Cmd_TeamMemberFaceIcon(const int32_t* a)
{
    SetImageWithCode(*current, "cmn_icon_a_%s.hip", CodeOfCharacterId(GetGameState()->GetTeamMemberId(a[0])));
    return 1;
}

// The selector handed on to PlayerCharacterCode is a[2]; a[1] is not read.
int32_t MainGame_CBase::Cmd_CharaNameImage(const int32_t* a)
{
    SetImageWithCode(*current, "char_name_%s.hip", PlayerCharacterCode(ResolvePlayer(a[0]), a[2]));
    return 1;
}

int32_t MainGame_CBase::Cmd_CharaImage(const int32_t* a)
{
    GAME_CETCObjParam& o = *current;
    const int32_t player = ResolvePlayer(a[0]);
    // Word 1 chooses whose picture is shown: 0 to 3 all give the player's own character, 4 the
    // team member. Any other value, or an invalid player, leaves the id at 127.
    const int32_t which = o.paramWords[1];
    int32_t id = 127;
    if (which == 4)
        id = ValidPlayer(player) ? GetGameState()->GetTeamMemberId(player) : 127;
    else if (which >= 0 && which <= 3 && ValidPlayer(player))
        id = GetGameState()->GetPlayerCharaId(player);
    const char* code = CodeOfCharacterId(id);
    constexpr int32_t kRunCostumeCharacter = 89;
    // Kivtan returns here, before the sizing at the end. In Didaz the team member uses the
    // cmn_ch_b set instead of cmn_ch_a, and character 89 has a separate _run picture that only the
    // default case, which covers Run, asks for.
    switch (GetGameType()) {
    case kGameTypeKivtan: o.SetImage(0, ""); return 1;
    case kGameTypeDidaz:
        SetImageWithCode(o, which == 4 ? "cmn_ch_b_%s.hip" : "cmn_ch_a_%s.hip", code);
        break;
    case kGameTypeRedorore:
    case kGameTypeBasket: SetImageWithCode(o, "cmn_ch_a_%s.hip", code); break;
    default: SetImageWithCode(o, id == kRunCostumeCharacter ? "cmn_ch_a_%s_run.hip" : "cmn_ch_a_%s.hip", code); break;
    }
    // A registered picture is shown at half its texture size.
    if (o.textures[0].handle >= 0 && o.textures[0].width > 0 && o.textures[0].height > 0)
        Common(124, o.textures[0].width / 2, o.textures[0].height / 2);
    return 1;
}

// Counts from 1, so player 0 gets UI_NamePlate_1.hip. Cmd_NamePlateZero below counts from 0 and
// gives the same player UI_NamePlate_00.hip; the two sets of images must not be mixed up.
int32_t MainGame_CBase::Cmd_NamePlate(const int32_t* a)
{
    SetImagef(*current, "UI_NamePlate_%d.hip", ResolvePlayer(a[0]) + 1);
    return 1;
}

int32_t MainGame_CBase::Cmd_NamePlateZero(const int32_t* a)
{
    Common(124, 256, 128);
    Common(79, 0, 0);
    SetImagef(*current, "UI_NamePlate_0%d.hip", ResolvePlayer(a[0]));
    return 1;
}

// ---- Colours and orientation ----------------------------------------------------------------------

namespace {

void SetPlayerColour(MainGame_CBase& body, const uint8_t (&table)[4][3], int32_t player)
{
    // The tables have no row for an invalid player, so the test must precede the lookup. The
    // object then keeps its colour.
    if (!ValidPlayer(player))
        return;
    const int32_t rgb[7] = {table[player][0], table[player][1], table[player][2], 0, 0, 0, 0};
    body.RunCommon(125, rgb);
}

} // namespace

int32_t MainGame_CBase::Cmd_PlayerColorA(const int32_t* a)
{
    SetPlayerColour(*this, kPlayerColorA, ResolvePlayer(a[0]));
    return 1;
}

int32_t MainGame_CBase::Cmd_PlayerColorB(const int32_t* a)
{
    SetPlayerColour(*this, kPlayerColorB, ResolvePlayer(a[0]));
    return 1;
}

int32_t MainGame_CBase::Cmd_PlayerColorC(const int32_t* a)
{
    SetPlayerColour(*this, kPlayerColorC, ResolvePlayer(a[0]));
    return 1;
}

int32_t MainGame_CBase::Cmd_PlayerColor(const int32_t*)
{
    // The player comes from the object itself rather than from an operand, and the colour row from
    // its character's own index. The render layer below is set even when there is no character.
    if (const gameCharacter* c = CharacterOf(GetPlayerOfObject()))
        SetPlayerColour(*this, kPlayerColorA, static_cast<int32_t>(c->GetPlayerIndex()));
    current->renderLayer = 140;
    return 1;
}

int32_t MainGame_CBase::Cmd_FaceFlip(const int32_t* a)
{
    const gameCharacter* c = CharacterOf(ResolvePlayer(a[0]));
    if (c == nullptr)
        return 1;
    GAME_CETCObjParam& o = *current;
    // State byte 5 keeps the facing last shown: 0 none yet, 1 facing +x, 2 facing -x.
    const uint8_t facing = c->IsFlipped() ? 1 : 2;
    uint8_t& stored = o.paramBytes[kFacingByte];
    // Nothing shown yet counts as facing +x, so a first facing of 2 flips and a first facing of 1
    // does not. After that the sign turns only on a change: facings 2, 2, 1 flip, stay, and flip
    // back. Negating keeps the size, and remembering the facing stops the picture from turning
    // over on every run.
    if (stored == 0 ? facing == 2 : stored != facing)
        o.scale[0] = -o.scale[0];
    stored = facing;
    return 1;
}

// ---- Per-player groups ------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_BuildPlayerUI(const int32_t*)
{
    // The current object serves as the template: its word 0 and position are set to one player's
    // values, the children are made from it, and then the next player's values overwrite them.
    // Afterwards the object still holds those of the last player.
    MainGameHud& hud = MainGameHud::GetInstance();
    GAME_CETCObjParam& o = *current;
    const int32_t type = GetGameType();
    const int32_t n = CountTakingPart();
    const char* group = type == kGameTypeRedorore ? "PlayerUICommonDodge"
                        : type == kGameTypeBasket ? "PlayerUICommonBasket"
                        : type == kGameTypeDidaz  ? "PlayerUICommonDidaz"
                                                  : "PlayerUICommon";
    // Makes one child and writes the template's offset into it explicitly. The result can be null,
    // so it must be tested before use.
    const auto create = [&](const char* name) {
        GAME_CETCObjParam* child = CreateChildCopy(&o, name, 0, 1);
        if (child != nullptr) {
            child->offset[0] = o.offset[0];
            child->offset[1] = o.offset[1];
        }
        return child;
    };
    // k counts plates while i counts slots, so empty slots close up. With only players 1 and 3 the
    // plates stand at x 744 and 1176.
    int32_t k = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (!TakesPart(i))
            continue;
        // Word and position have to be in place before create is called, because the children
        // start out from the template's state.
        o.paramWords[0] = i;
        o.position[0] = static_cast<float>(960 + PlateSpread(k, n));
        o.position[1] = 876.0f;
        ++k;
        // Stored by slot, not by plate order, and null when the creation failed. Slots of players
        // who do not take part are not touched.
        hud.playerGroup[i] = create(group);
        const auto addEffectOwner = [&](const char* name) {
            if (GAME_CETCObjParam* effect = create(name))
                hud.effectOwners.push_back({effect, effect->id, nullptr});
        };
        // Didaz has two skill icons per player and so registers two effect owners. An effect that
        // could not be created is left out of the list, and the id is kept beside the pointer.
        addEffectOwner(type == kGameTypeDidaz ? "ServerSkillIcon_MaxEffect" : "SkillIcon_MaxEffect");
        if (type == kGameTypeDidaz)
            addEffectOwner("EaterSkillIcon_MaxEffect");
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_PlacePlateByStanding(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    // Runs before the early return below, so the standing is stepped even when the object has no
    // anchor.
    StepStanding(player, a[1]);
    const HudAnchor* anchor = FindAnchor(current->id);
    if (anchor == nullptr || !ValidPlayer(player))
        return 1;
    current->priority1 = 600.0f;
    // x is counted from the anchor, not from the screen centre that Cmd_BuildPlayerUI uses. The
    // first of two players lands at the anchor's x - 216 + 98, which is 118 to its left.
    Common(57, static_cast<int32_t>(anchor->x) + PlateSpread(TakingPartIndex(player), CountTakingPart()) + 98);
    return 1;
}
