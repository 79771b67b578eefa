#pragma once
// The command rules every 2D and UI character shares: what a shown cell, a wait, an action
// change, a palette change and the attribute commands do, with the character supplying
// how it shows, hides and changes. Kinds not listed go to the next command.
#include <cstdint>
#include <string>

struct ActionCommand;

namespace Scene::Common::Object::Character {

class ICharacterCommandTarget {
public:
    virtual void HideImage() = 0;
    // The cell name as stored in the command (without the character's code).
    virtual void ShowCell(const char* cell, const float pointA[3], const float pointB[3]) = 0;
    virtual void SelectPalette(int32_t index) = 0;
    // Plays the action of that name (an unknown one stops the character).
    virtual void ChangeAction(const char* name) = 0;
    virtual uint32_t& Attributes() = 0;

protected:
    ~ICharacterCommandTarget() = default;
};

// The character's code followed by the cell name, cut to 31 characters together; empty
// when the character's row in the character table has no code.
std::string CharacterCellName(int32_t characterId, const char* cell);

// Mode 0: any bit of the mask set; 1: none set; any other mode: true.
bool TestAttributeMask(uint32_t attributes, uint32_t mask, int32_t mode);

// The processor answer (stay 0, next 1, changed 2) for one command at `counter`.
int32_t RunCharacterCommand(ICharacterCommandTarget& target, const ActionCommand& command, int32_t counter);

} // namespace Scene::Common::Object::Character
