/*
 * Turns an action document's JSON text into headers and typed command records laid out in one
 * fixed buffer. ReadCharacterDocument walks the entries, CompileEntry filters each one and opens a
 * header as `current`, and AddCommand or a helper converts a command's text to numbers, masks and
 * table indices before PlaceRecord appends it to one of that header's lists. Place alone hands out
 * buffer space, moving `used` forward. Find sees a header only after its lists are complete.
 * Pointers into the buffer stay valid until Clear or Reset, because it never grows or moves.
 */
#include "TZSrc/Character/ActionStore.h"

#include <cstring>
#include <new>

#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/detail/CharacterJson.h"
#include "TZSrc/Character/detail/CharacterParamsReader.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using chara_json::json;

namespace {

// The index is the command kind that AddCommand switches on, so the order must match the
// kActionCmd values; "CellBegin" at index 2 is kind 2.
const char* const kCommandNames[kActionCmdKindCount] = {
    "Err", "Nop", "CellBegin", "PlayVoice", "PlaySE", "ActionChange", "PaletteChange", "EnableAttribute",
    "DisableAttribute", "SetAction", "PushAction", "PushPrevAction", "SetInitialSpeed", "SetSpeedRate",
    "SetSpeedMax", "AddSpeedMax", "MulSpeedMax", "SetSpeedY", "SetGravity", "SetGravityMult", "SetShadowPosition",
};

// Numeric-keypad digits for directions: 2 down, 4 back, 5 neutral, 6 forward.
const char* const kKeyNames[kActionKeyCount] = {
    "null",  "Direction", "Direction1", "Direction2", "Direction3", "Direction4", "Direction6", "Direction7",
    "Direction8", "Direction9", "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "Key4A", "Key5A", "Key6A",
    "Key2A", "Key4B", "Key5B", "Key6B", "Key2B", "Key4C", "Key5C", "Key6C", "Key2C", "Key4D", "Key5D",
    "Key6D", "Key2D", "Key4E", "Key5E", "Key6E", "Key2E", "Key4F", "Key5F", "Key6F", "Key2F", "Foward",
    "FowardReverse", "KeyE_KeyF",
};

const char* const kAttributeNames[kAttributeFlagCount] = {
    "Ground", "Air", "Muteki", "Attack", "NoCollision", "AnimLoop", "DirRight", "HitFloar", "HitDart",
    "HitWater", "HitBush", "HitNebaNeba", "Damage", "OnGuard", "PickupItemOK", "NearItem", "HasItem",
    "Defense", "HitItem", "ItemBackShot", "HasBuffItem", "HasEatItem", "UseSkillOK", "EventWaku01",
    "EventWaku02", "EventWaku03", "EventWaku04", "EventWaku05", "EventWaku06", "EventWaku07", "EventWaku08",
};

// Bits 23..30 under each game type's own names, looked up in this order after the base
// names. An empty name stands for no alias.
constexpr int32_t kAliasFirstBit = 23;
const char* const kAttributeAliases[5][8] = {
    {"StartdashSuccess", "StartdashFailure", "Start", "Goal", "HitKasoku", "KaijuSpJump", "CheckPoint", "NoAutoRun"},
    {"HasBasketBall", "DamageStun", "Charge_Max", "DunkBlocked", "OnGoalArea", "OnMiddleArea", "OnLayupArea",
     "GoalEmote"},
    {"HasDodgeBall", "SpShotOK", "InSpShot", "CantHaveDodgeBall", "OtherNotSpShot", "WinEmote", "LoseEmote",
     "IsAirAction"},
    {"PickupFoodOK", "NearFood", "HasFoodLeft", "HasFoodRight", "OnDropZone", "LaneEmptySlot", "EaterSkillReady", ""},
    {"DoubleJumpOK", "GlideOK", "KivtanStart", "KivtanGoal", "ComeBackHPOK", "ComeBackTimeOK", "RemainingTimeOK", ""},
};

// "GameType" of an entry, compared in lower case; "none" matches no game type.
const char* const kEntryGameTypes[6] = {"none", "run", "dodge", "basket", "didaz", "kivtan"};

const char* const kCompareNames[2] = {"EQ", "NE"};

// Every record of a list ends up 4-byte aligned; headers hold pointers and need 8.
uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

// Accepts one name or an array of names and ORs their bits together: ["Ground", "Attack"] gives 1
// | 8 = 9. A name that ParseAttributeFlag doesn't know adds no bit, so an empty array or only
// unknown names give 0.
uint32_t ReadCondition(const json& condition)
{
    uint32_t mask = 0;
    if (condition.is_array()) {
        for (const json& name : condition)
            ParseAttributeFlag(chara_json::String(name).c_str(), mask);
    } else {
        ParseAttributeFlag(chara_json::String(condition).c_str(), mask);
    }
    return mask;
}

uint8_t ReadCompare(const json& command)
{
    const int32_t found = chara_json::FindName(kCompareNames, 2, chara_json::ToUpper(chara_json::String(command["Comp"])));
    return found < 0 ? uint8_t(kActionCompareEQ) : uint8_t(found);
}

// Whole number / 10000, the speeds' and gravities' unit.
float TenThousandths(const json& value) { return float(chara_json::WholeAs<int32_t>(value)) / 10000.0f; }

} // namespace

const char* GetActionCommandName(uint32_t kind) { return kind < kActionCmdKindCount ? kCommandNames[kind] : nullptr; }

const char* GetActionKeyName(int32_t index)
{
    return index >= 0 && index < kActionKeyCount ? kKeyNames[index] : nullptr;
}

const char* GetAttributeFlagName(int32_t bit)
{
    return bit >= 0 && bit < kAttributeFlagCount ? kAttributeNames[bit] : nullptr;
}

// Adds a bit without touching the others, so ReadCondition can collect several names in one mask;
// an unknown or null name leaves `mask` unchanged.
bool ParseAttributeFlag(const char* name, uint32_t& mask)
{
    if (!name)
        return false;
    for (int32_t bit = 0; bit < kAttributeFlagCount; ++bit) {
        if (std::strcmp(kAttributeNames[bit], name) == 0) {
            mask |= 1u << bit;
            return true;
        }
    }
    // Every game type's row is searched, not just the current one's. "Goal" stands at index 3 of
    // its row and sets bit 23 + 3 = 26, the same bit as "EventWaku04".
    for (const auto& aliases : kAttributeAliases) {
        for (int32_t i = 0; i < 8; ++i) {
            if (aliases[i][0] != '\0' && std::strcmp(aliases[i], name) == 0) {
                mask |= 1u << (kAliasFirstBit + i);
                return true;
            }
        }
    }
    return false;
}

ActionStoreFullError::ActionStoreFullError()
    : std::runtime_error("the action store is full: the documents need more than 65536 bytes")
{
}

// The alignment must equal the one Reset passes to operator new[]; a plain delete[] would not
// match that allocation. Only memory is released here, so the headers inside must already be
// destroyed.
void ActionStore::BufferDelete::operator()(unsigned char* p) const
{
    ::operator delete[](p, std::align_val_t(alignof(std::max_align_t)));
}

ActionStore::~ActionStore() { Clear(); }

void ActionStore::Clear()
{
    // The headers were built with placement new, so their destructors have to be called by hand
    // while the buffer still exists. Command records get no destructor call, so a record type must
    // not own anything that needs one.
    for (ActionHeader* header : headers)
        header->~ActionHeader();
    // A header whose entry failed half-way was never appended.
    if (current && (headers.empty() || headers.back() != current))
        current->~ActionHeader();
    headers.clear();
    headers.shrink_to_fit();
    // The keys are views of the names inside the buffer, so the index is emptied before that
    // memory goes.
    byName.clear();
    current = nullptr;
    buffer.reset();
    used = 0;
}

void ActionStore::Reset()
{
    Clear();
    buffer.reset(static_cast<unsigned char*>(
        ::operator new[](kBufferSize, std::align_val_t(alignof(std::max_align_t)))));
    std::memset(buffer.get(), 0, kBufferSize);
}

// Requires a buffer, which ReadCharacterDocument makes sure of. When room runs out it throws
// before `used` moves or a byte is written.
template <class T>
T* ActionStore::Place()
{
    static_assert(alignof(T) <= alignof(std::max_align_t));
    // Padding comes first: with 13 bytes used and an alignment of 8, the object starts at (13 + 7)
    // & ~7 = 16.
    const uint32_t at = AlignUp(used, uint32_t(alignof(T)));
    // The first test keeps the unsigned subtraction from wrapping; at 65536 exactly, 0 bytes are
    // left and any T is refused.
    if (at > kBufferSize || kBufferSize - at < sizeof(T))
        throw ActionStoreFullError();
    void* place = buffer.get() + at;
    std::memset(place, 0, sizeof(T));
    used = at + uint32_t(sizeof(T));
    return new (place) T();
}

// Needs `current` set and `list` in range; AddCommand checks both, and a direct caller of the
// other Add methods must ensure them. A full store throws before the list changes.
template <class T>
T* ActionStore::PlaceRecord(uint32_t kind, int32_t list)
{
    T* record = Place<T>();
    record->kind = kind;
    current->lists[list].push_back(record);
    return record;
}

const ActionHeader* ActionStore::Find(const char* name) const
{
    if (!name)
        return nullptr;
    const auto found = byName.find(std::string_view(name));
    return found != byName.end() ? found->second : nullptr;
}

// Parsing comes first, so malformed JSON throws before the parameters or the buffer are touched.
// An existing buffer is kept, which is how a second document adds to the first one's actions.
void ActionStore::ReadCharacterDocument(const char* text, int32_t readStatus, CharacterParams* params)
{
    if (!text)
        return;
    const json document = json::parse(text);
    if (params)
        ReadCharacterStatus(document, readStatus, *params);
    if (!buffer)
        Reset();
    const json& list = chara_json::Member(document, "AnimList");
    if (list.is_null())
        return;
    for (size_t n = list.size(); n-- > 0;)
        CompileEntry(chara_json::Element(list, n));
}

// Skipped entries return before Place, so they cost no buffer space. The game type is tested
// before the name is registered, so an entry for another mode cannot claim a name that a
// later-compiled entry needs.
void ActionStore::CompileEntry(const json& entry)
{
    const json& actions = chara_json::Structural(entry, "ActionList");
    const std::string& name = chara_json::String(chara_json::Structural(entry, "ActionName"));
    if (name == "none")
        return;
    if (entry.contains("GameType")) {
        // The index is compared with GetGameType directly, so kEntryGameTypes must keep that
        // numbering: "Dodge" is lowered to "dodge" and gives 2.
        const int32_t type = chara_json::FindName(kEntryGameTypes, 6, chara_json::ToLower(chara_json::String(entry["GameType"])));
        // An unknown game type is taken as naming none: the entry is skipped.
        if (type <= 0 || type != GetGameType())
            return;
    }
    if (Find(name.c_str()))
        return;
    current = Place<ActionHeader>();
    chara_json::CopyName(current->name, sizeof current->name, name);

    const char* const listKeys[kActionListCount] = {nullptr, "InitActionList", "FinalizeActionList"};
    for (int32_t list = 0; list < kActionListCount; ++list) {
        const json* commands = &actions;
        if (list != kActionListMain) {
            // The other two lists are optional and stay empty when absent; the check must precede
            // operator[], which on a const object requires the key to exist.
            if (!entry.contains(listKeys[list]))
                continue;
            commands = &entry[listKeys[list]];
        }
        for (size_t i = 0, n = commands->size(); i < n; ++i) {
            const json& command = chara_json::Element(*commands, i);
            const int32_t kind = chara_json::FindName(kCommandNames, kActionCmdKindCount,
                                                      chara_json::String(chara_json::Member(command, "Action")));
            if (kind > 0)
                AddCommand(uint32_t(kind), command, list);
        }
    }
    headers.push_back(current);
    // The key views the header's own copy of the name, since the JSON string dies with the
    // document; strnlen stops at the field's size should no terminator be found.
    byName.emplace(std::string_view(current->name, strnlen(current->name, sizeof current->name)), current);
}

void ActionStore::AddCommand(uint32_t kind, const json& command, int32_t list)
{
    using chara_json::Member;
    if (!current || list < 0 || list >= kActionListCount)
        return;
    // Cases with values convert them before placing the record, so a value that throws leaves no
    // half-filled record in the list.
    switch (kind) {
    case kActionCmdNop:
    case kActionCmdPaletteChange: {
        const json& value = Member(command, kind == kActionCmdNop ? "Frame" : "Palette");
        const int32_t number = chara_json::WholeAs<int32_t>(value);
        PlaceRecord<ActionValueCommand>(kind, list)->value = number;
        break;
    }
    case kActionCmdCellBegin: {
        const std::string& image = chara_json::String(Member(command, "Image"));
        const int32_t frames = chara_json::WholeAs<int32_t>(Member(command, "Frame"));
        // These positions stand unless the command has "ItemPos" or "ItemPos2"; each key replaces
        // its own three values and leaves the other set alone.
        float pos[3] = {-0.1f, 0.3f, 0.0f};
        float pos2[3] = {0.25f, 0.3f, 0.0f};
        for (int32_t which = 0; which < 2; ++which) {
            const char* key = which == 0 ? "ItemPos" : "ItemPos2";
            if (!command.contains(key))
                continue;
            float* out = which == 0 ? pos : pos2;
            for (size_t i = 0; i < 3; ++i)
                out[i] = chara_json::Float(chara_json::Element(command[key], i));
        }
        auto* record = PlaceRecord<ActionCellCommand>(kind, list);
        chara_json::CopyName(record->image, sizeof record->image, image);
        record->frames = frames;
        std::memcpy(record->itemPos, pos, sizeof pos);
        std::memcpy(record->itemPos2, pos2, sizeof pos2);
        break;
    }
    case kActionCmdPlayVoice:
    case kActionCmdPlaySE: {
        const std::string& cue = chara_json::String(Member(command, kind == kActionCmdPlayVoice ? "Voice" : "SE"));
        // A voice without "Volume" keeps -1, whereas a sound effect always has the key looked up.
        int32_t volume = -1;
        if (kind == kActionCmdPlaySE || command.contains("Volume"))
            volume = chara_json::WholeAs<int32_t>(Member(command, "Volume"));
        auto* record = PlaceRecord<ActionSoundCommand>(kind, list);
        chara_json::CopyName(record->cue, sizeof record->cue, cue);
        record->volume = volume;
        break;
    }
    case kActionCmdActionChange:
        AddActionChange(command, list);
        break;
    case kActionCmdEnableAttribute:
    case kActionCmdDisableAttribute:
        AddAttributeCommand(kind, command, list);
        break;
    case kActionCmdSetAction:
        AddSetAction(command, list);
        break;
    case kActionCmdPushAction:
    case kActionCmdPushPrevAction:
        PlaceRecord<ActionCommand>(kind, list);
        break;
    case kActionCmdSetInitialSpeed:
    case kActionCmdSetSpeedRate:
    case kActionCmdSetSpeedMax:
    case kActionCmdAddSpeedMax:
    case kActionCmdMulSpeedMax:
    case kActionCmdSetSpeedY:
    case kActionCmdSetGravity:
    case kActionCmdSetGravityMult: {
        const char* key = kind == kActionCmdSetGravity ? "Gravity" : kind == kActionCmdSetGravityMult ? "GravityMult" : "Speed";
        const float value = TenThousandths(Member(command, key));
        PlaceRecord<ActionFloatCommand>(kind, list)->value = value;
        break;
    }
    case kActionCmdSetShadowPosition: {
        // Only the first element is used, and unlike the speeds it is not divided by 10000;
        // without the key the value is 0.
        float value = 0.0f;
        if (command.contains("Position"))
            value = chara_json::Float(chara_json::Element(command["Position"], 0));
        PlaceRecord<ActionFloatCommand>(kind, list)->value = value;
        break;
    }
    default:
        break;
    }
}

// "Comp" is looked at only beside a "Condition"; without one the record holds mask 0 and equality.
void ActionStore::AddActionChange(const json& command, int32_t list)
{
    const std::string& next = chara_json::String(chara_json::Member(command, "NextAction"));
    uint32_t condition = 0;
    uint8_t compare = kActionCompareEQ;
    if (command.contains("Condition")) {
        condition = ReadCondition(command["Condition"]);
        if (command.contains("Comp"))
            compare = ReadCompare(command);
    }
    auto* record = PlaceRecord<ActionChangeCommand>(kActionCmdActionChange, list);
    chara_json::CopyName(record->next, sizeof record->next, next);
    record->condition = condition;
    record->compare = compare;
}

void ActionStore::AddAttributeCommand(uint32_t kind, const json& command, int32_t list)
{
    const uint32_t mask = ReadCondition(chara_json::Member(command, "Attribute"));
    PlaceRecord<ActionAttributeCommand>(kind, list)->mask = mask;
}

void ActionStore::AddSetAction(const json& command, int32_t list)
{
    const std::string& keyName = chara_json::String(chara_json::Member(command, "Key"));
    const std::string& target = chara_json::String(chara_json::Member(command, "SetAction"));
    // The key's table index and the event flag share this number: "KeyA" with "Trigger" gives 10 |
    // kActionKeyTrigger. An unknown key stays 0, the index of "null", and its event is not read;
    // an unknown event adds no flag.
    uint16_t key = 0;
    const int32_t keyIndex = chara_json::FindName(kKeyNames, kActionKeyCount, keyName);
    if (keyIndex >= 0) {
        key = uint16_t(keyIndex);
        if (command.contains("KeyEvent")) {
            const std::string& event = chara_json::String(command["KeyEvent"]);
            if (event == "Release")
                key |= kActionKeyRelease;
            else if (event == "Trigger")
                key |= kActionKeyTrigger;
            else if (event == "NotPush")
                key |= kActionKeyNotPush;
        }
    }
    // Takes the first match, so "611" becomes 93 here, not 264; an unknown target is stored below
    // as 0, the same number as the table's first name.
    const int32_t action = FindActionNumber(target.c_str());
    uint32_t condition = 0;
    uint8_t compare = kActionCompareEQ;
    if (command.contains("Condition")) {
        condition = ReadCondition(command["Condition"]);
        if (command.contains("Comp"))
            compare = ReadCompare(command);
    }
    auto* record = PlaceRecord<ActionSetActionCommand>(kActionCmdSetAction, list);
    record->key = key;
    record->action = action < 0 ? 0 : uint16_t(action);
    record->compare = compare;
    record->condition = condition;
}
