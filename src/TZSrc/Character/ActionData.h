#pragma once
// Compiled actions as the action players walk them. A character's action documents are
// compiled into one fixed buffer (ActionStore): every ActionHeader and every command record
// lives there, one after another; a header's three lists point at its records. A record
// starts with its kind, and the kind tells which record type it is:
//
//   1 Nop, 6 PaletteChange                       ActionValueCommand (frames, palette)
//   2 CellBegin                                  ActionCellCommand
//   3 PlayVoice, 4 PlaySE                        ActionSoundCommand
//   5 ActionChange                               ActionChangeCommand
//   7 EnableAttribute, 8 DisableAttribute        ActionAttributeCommand
//   9 SetAction                                  ActionSetActionCommand
//   10 PushAction, 11 PushPrevAction             ActionCommand (the kind alone)
//   12..19 speeds and gravity, 20 shadow         ActionFloatCommand
#include <cstdint>
#include <vector>

enum ActionCommandKind : uint32_t {
    kActionCmdErr = 0,   // never stored
    kActionCmdNop = 1,
    kActionCmdCellBegin = 2,
    kActionCmdPlayVoice = 3,
    kActionCmdPlaySE = 4,
    kActionCmdActionChange = 5,
    kActionCmdPaletteChange = 6,
    kActionCmdEnableAttribute = 7,
    kActionCmdDisableAttribute = 8,
    kActionCmdSetAction = 9,
    kActionCmdPushAction = 10,
    kActionCmdPushPrevAction = 11,
    kActionCmdSetInitialSpeed = 12,
    kActionCmdSetSpeedRate = 13,
    kActionCmdSetSpeedMax = 14,
    kActionCmdAddSpeedMax = 15,
    kActionCmdMulSpeedMax = 16,
    kActionCmdSetSpeedY = 17,
    kActionCmdSetGravity = 18,
    kActionCmdSetGravityMult = 19,
    kActionCmdSetShadowPosition = 20,
    kActionCmdKindCount = 21,
};

// The "Action" text of a kind (0..20); null outside.
const char* GetActionCommandName(uint32_t kind);

// Comparison of a condition mask with the character's attribute flags.
enum ActionCompare : uint8_t { kActionCompareEQ = 0, kActionCompareNE = 1 };

// Bits of a SetAction key code beside the key index (0..42).
constexpr uint16_t kActionKeyRelease = 0x8000;
constexpr uint16_t kActionKeyTrigger = 0x4000;
constexpr uint16_t kActionKeyNotPush = 0x2000;
constexpr uint16_t kActionKeyIndexMask = 0x00ff;
constexpr int32_t kActionKeyCount = 43;
// The key name of an index (0..42, "null", "Direction", ... "KeyE_KeyF"); null outside.
const char* GetActionKeyName(int32_t index);

// Attribute flag bits: the 31 base names and, for bits 23..30, the game types' own names.
constexpr int32_t kAttributeFlagCount = 31;
// The base name of a bit (0..30); null outside.
const char* GetAttributeFlagName(int32_t bit);
// ORs the bit of one attribute name (a base name or any game type's name for bits 23..30)
// into `mask`; false, leaving the mask alone, for an unlisted name.
bool ParseAttributeFlag(const char* name, uint32_t& mask);

constexpr int32_t kActionCueLength = 16;    // names in records: 15 characters and a NUL
constexpr int32_t kActionNameLength = 32;   // header names: 31 characters and a NUL

struct ActionCommand {
    uint32_t kind;
};

struct ActionValueCommand : ActionCommand {
    int32_t value;
};

struct ActionCellCommand : ActionCommand {
    char image[kActionCueLength];
    int32_t frames;
    float itemPos[3];    // where a held item sits in this cell
    float itemPos2[3];
};

struct ActionSoundCommand : ActionCommand {
    char cue[kActionCueLength];
    int32_t volume;      // -1: the cue's own volume (a voice without "Volume")
};

struct ActionChangeCommand : ActionCommand {
    char next[kActionCueLength];
    uint32_t condition;  // attribute mask; 0 changes unconditionally
    uint8_t compare;     // ActionCompare
};

struct ActionAttributeCommand : ActionCommand {
    uint32_t mask;
};

struct ActionSetActionCommand : ActionCommand {
    uint16_t key;        // key index with the key-event bits
    uint16_t action;     // action number
    uint8_t compare;
    uint32_t condition;
};

struct ActionFloatCommand : ActionCommand {
    float value;
};

// The three lists of an action.
enum ActionList : int32_t { kActionListMain = 0, kActionListInit = 1, kActionListFinalize = 2, kActionListCount = 3 };

struct ActionHeader {
    char name[kActionNameLength];
    std::vector<const ActionCommand*> lists[kActionListCount];
};
