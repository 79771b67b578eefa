/*
 * Turns one action command into calls on a character. The player passes the command and the number
 * of updates it has already waited; the answer tells the player whether to wait, go on or reread
 * its state. Nothing is stored here, so effects meant to happen once are tied to counter 0.
 */
#include "TZSrc/Scene/Chara2D/CharacterCommands.h"

#include "TZSrc/Character/ActionData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Chara2D/CharacterActionPlayer.h"

#include <cstring>
#include <string>

namespace Scene::Common::Object::Character {

namespace {

constexpr const char* kKeepAction = "KeepAction";

// The fixed-size name fields may be full with no terminating NUL, so the length is bounded by the
// field.
std::string Cut(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

} // namespace

std::string CharacterCellName(int32_t characterId, const char* cell)
{
    const CharaRecord* record = GetCharaDataTable()->GetRecord(characterId);
    if (!record || record->code[0] == 0)
        return {};
    // The limit covers both parts: a 3-character code leaves 28 characters for the cell name.
    return (Cut(record->code, sizeof record->code) + (cell ? cell : "")).substr(0, 31);
}

// With attributes 0x22 and mask 0x3 the common bit is 0x2, so mode 0 gives true and mode 1 false.
bool TestAttributeMask(uint32_t attributes, uint32_t mask, int32_t mode)
{
    if (mode == 0)
        return (attributes & mask) != 0;
    if (mode == 1)
        return (attributes & mask) == 0;
    return true;
}

int32_t RunCharacterCommand(ICharacterCommandTarget& target, const ActionCommand& command, int32_t counter)
{
    using P = ICharacterActionProcesser;
    // The kind alone selects the cast, so it must match the command's real type.
    switch (command.kind) {
    case kActionCmdNop: {
        const auto& c = static_cast<const ActionValueCommand&>(command);
        if (counter == 0)
            target.HideImage();
        return counter >= c.value ? P::kNext : P::kStay;
    }
    case kActionCmdCellBegin: {
        const auto& c = static_cast<const ActionCellCommand&>(command);
        if (counter == 0)
            target.ShowCell(Cut(c.image, sizeof c.image).c_str(), c.itemPos, c.itemPos2);
        // With frames 2 the counters 0 and 1 stay and 2 goes on, so the cell holds for two
        // updates; 0 frames goes on at once.
        return counter >= c.frames ? P::kNext : P::kStay;
    }
    case kActionCmdActionChange: {
        const auto& c = static_cast<const ActionChangeCommand&>(command);
        // A condition of 0 means no test: the change is unconditional.
        if (c.condition != 0 && !TestAttributeMask(target.Attributes(), c.condition, c.compare))
            return P::kNext;
        const std::string next = Cut(c.next, sizeof c.next);
        if (next == kKeepAction)
            return P::kNext;
        target.ChangeAction(next.c_str());
        // Answered even when the name is unknown, because the player's action and index have been
        // replaced and must not be advanced.
        return P::kChanged;
    }
    case kActionCmdPaletteChange:
        target.SelectPalette(static_cast<const ActionValueCommand&>(command).value);
        return P::kNext;
    case kActionCmdEnableAttribute:
        target.Attributes() |= static_cast<const ActionAttributeCommand&>(command).mask;
        return P::kNext;
    case kActionCmdDisableAttribute:
        target.Attributes() &= ~static_cast<const ActionAttributeCommand&>(command).mask;
        return P::kNext;
    default:
        // Answering stay here would hold the action on an unhandled kind for ever.
        return P::kNext;
    }
}

} // namespace Scene::Common::Object::Character
