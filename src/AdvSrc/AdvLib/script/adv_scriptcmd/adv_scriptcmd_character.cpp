// The character commands: creating story characters, their flags, action slots, place,
// facing, carried props, shadows and moves.
#include <cstring>
#include <string>

#include "AdvSrc/AdvLib/script/adv_scriptcmd/AdvCommandReport.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_shared.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_stage.h"

namespace advlib {

namespace {

// The values are indices into kAdvCommandNames and must run without a gap, since
// RunCharacterCommand accepts everything between the first and the last.
enum CharacterCommand : int32_t {
    kCmdCreateCharacter = 39, kCmdSetCharacterFlag = 40, kCmdSetCharacterEventAction = 41,
    kCmdResetCharacterEventAction = 42, kCmdWarpCharacter = 43, kCmdAnimCharacter = 44, kCmdMoveCharacter = 45,
    kCmdMoveCharacterEx = 46, kCmdFaceCharacter = 47, kCmdHoldStageObject = 48, kCmdReleaseStageObject = 49,
    kCmdSetCharacterShadowVisible = 50
};

// The order must follow the slot constants of AdvStageCharacter, because the index found here is
// used as the slot number. Scripts have to spell the words exactly so, "newtral" included.
constexpr const char* kSlotNames[AdvStageCharacter::kSlotCount] = {"newtral", "falling", "landing", "default_move",
                                                                   "default_jump"};

// Only the exact lower-case word counts: "True", "1" and null all read as false.
bool IsTrue(const char* text) { return text != nullptr && std::strcmp(text, "true") == 0; }

// The argument, or the character's slot action when the script left it out.
const char* ActionOr(const AdvStageCharacter& character, const char* given, int32_t slot)
{
    const char* action = scriptcmd::GivenOrNull(given);
    return action != nullptr ? action : character.GetActionName(slot);
}

// A null or empty name leaves the character's present action alone.
void PlayIfAny(AdvStageCharacter& character, const char* action)
{
    if (action != nullptr && action[0] != '\0')
        character.PlayAction(action);
}

void MoveCharacter(AdvStageCharacter& character, const scriptcmd::Args& args)
{
    const char* start = ActionOr(character, args[2].string, AdvStageCharacter::kSlotMove);
    const char* end = ActionOr(character, args[3].string, AdvStageCharacter::kSlotNeutral);
    // The arrival action is copied by the task; the slot's text may change meanwhile.
    const std::string arrival = end != nullptr ? end : "";
    PlayIfAny(character, start);
    const scriptcmd::MovePath path = scriptcmd::ReadMovePath("move_character", args[0].string, args[1].string,
                                                             character.GetCharacterPosition());
    character.StartStraightMove(path.points, path.count, true, 0.0f, arrival.c_str());
}

// Arguments: handle, frame count, mode, point list, start action, arrival action. Unlike
// move_character, which passes a speed of 0, this one works out the speed from the frame count.
void MoveCharacterEx(AdvStageCharacter& character, const scriptcmd::Args& args)
{
    const char* handle = args[0].string;
    const int32_t frames = args[1].integer;
    const char* mode = args[2].string;
    const scriptcmd::MovePath path =
        scriptcmd::ReadMovePath("move_character_ex", handle, args[3].string, character.GetCharacterPosition());
    // Without a single point there is no Last() or points[0] to use below, so the command is
    // reported and the character stays where it is.
    if (path.count == 0) {
        ReportScriptCommand("%s(%s, %d, %s, %s, %s, %s); vectorText is invalid format.", "move_character_ex", handle,
                            int(frames), mode, args[3].string, args[4].string, args[5].string);
        return;
    }
    // Zero or negative frames put the character on the last point at once, whatever the mode and
    // without playing an action. This also keeps the division by frames below from meeting zero.
    if (frames <= 0) {
        character.PlaceAt(path.Last());
        return;
    }
    if (std::strcmp(mode, "straight") == 0) {
        const char* end = ActionOr(character, args[5].string, AdvStageCharacter::kSlotNeutral);
        const std::string arrival = end != nullptr ? end : "";
        PlayIfAny(character, ActionOr(character, args[4].string, AdvStageCharacter::kSlotMove));
        // The speed is the path length per frame: a path of length 120 over 60 frames moves 2.0 a
        // frame.
        character.StartStraightMove(path.points, path.count, false, path.length / float(frames), arrival.c_str());
    } else if (std::strcmp(mode, "projectile") == 0) {
        // A throw aims at the first point only and does not use the arrival action; its start
        // action falls back to the jump slot, not the move slot. A mode that is neither word does
        // nothing.
        PlayIfAny(character, ActionOr(character, args[4].string, AdvStageCharacter::kSlotJump));
        character.StartThrow(path.points[0], frames);
    }
}

}  // namespace

// The match is exact, and null or an unknown word gives kNoActionSlot, on which the callers leave
// the slots untouched.
int32_t AdvActionSlotIndex(const char* name)
{
    if (name == nullptr)
        return kNoActionSlot;
    for (int32_t i = 0; i < AdvStageCharacter::kSlotCount; ++i)
        if (std::strcmp(name, kSlotNames[i]) == 0)
            return i;
    return kNoActionSlot;
}

// Gives 1 for right, 0 for left and -1 for anything else, null included. Case does not matter:
// "RIGHT" becomes "right" and gives 1.
int32_t ParseFacing(const char* direction)
{
    std::string word(direction != nullptr ? direction : "");
    // The cut cannot create a false match, as 15 characters are still longer than any accepted
    // word.
    if (word.size() > 15)
        word.resize(15);
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (word == "right" || word == "r")
        return 1;
    if (word == "left" || word == "l")
        return 0;
    return -1;
}

namespace scriptcmd {

bool RunCharacterCommand(AdvStage& stage, int32_t id, const Args& args)
{
    if (id < kCmdCreateCharacter || id > kCmdSetCharacterShadowVisible)
        return false;
    // Creation comes before the lookup because its handle does not exist yet. Here argument 0 is
    // the character name and argument 1 the new handle; in the other commands argument 0 is the
    // handle.
    if (id == kCmdCreateCharacter) {
        if (!stage.CreateCharacter(args[0].string, args[1].string))
            ReportScriptCommand("Failed to create character. characterName[%s], handleName[%s]", args[0].string,
                                args[1].string);
        return true;
    }
    // Every case below uses the pointer unchecked, so an unknown handle has to end the command
    // here; it still counts as handled.
    AdvStageCharacter* character = FindCharacterOrReport(stage, args[0].string);
    if (character == nullptr)
        return true;
    switch (id) {
    case kCmdSetCharacterFlag:
        // "fix_direction" is the one flag known here; other flag names are ignored without a
        // report.
        if (std::strcmp(args[1].string, "fix_direction") == 0)
            character->SetFixDirection(IsTrue(args[2].string));
        break;
    case kCmdSetCharacterEventAction: {
        const int32_t slot = AdvActionSlotIndex(args[1].string);
        if (slot != kNoActionSlot)
            character->SetActionName(slot, GivenOrNull(args[2].string));
        break;
    }
    case kCmdResetCharacterEventAction: {
        const int32_t slot = AdvActionSlotIndex(args[1].string);
        if (slot != kNoActionSlot)
            character->ResetActionName(slot);
        break;
    }
    case kCmdWarpCharacter: {
        const float point[3] = {args[1].real, args[2].real, args[3].real};
        character->Warp(point);
        break;
    }
    case kCmdAnimCharacter: character->PlayAction(args[1].string); break;
    case kCmdMoveCharacter: MoveCharacter(*character, args); break;
    case kCmdMoveCharacterEx: MoveCharacterEx(*character, args); break;
    case kCmdFaceCharacter: {
        const int32_t facing = ParseFacing(args[1].string);
        // The test must precede the cast, which would turn -1 into 255.
        if (facing < 0)
            ReportScriptCommand("Error: %s(\"%s\", \"%s\")\nInvalid argument.", "face_character", args[0].string,
                                args[1].string);
        else
            character->SetFacing(uint8_t(facing));
        break;
    }
    case kCmdHoldStageObject: {
        AdvStageProp* prop = stage.FindStageObject(args[1].string);
        // An unknown prop is reported and AttachProp is not called, so whatever the character
        // already carries is not touched.
        if (prop == nullptr)
            ReportScriptCommand("Error: %s(\"%s\", \"%s\")\n Not found stageobject[%s].", "hold_stageobject",
                                args[0].string, args[1].string, args[1].string);
        else
            character->AttachProp(prop);
        break;
    }
    case kCmdReleaseStageObject: character->DetachProp(); break;
    case kCmdSetCharacterShadowVisible: character->SetShadowVisible(IsTrue(args[1].string)); break;
    default: break;
    }
    return true;
}

}  // namespace scriptcmd

}  // namespace advlib
