#pragma once
// The staff roll's scene body: the older numbering of the common commands (0..262, no float
// operands) and thirteen class commands.
//
//   10263 / 10264 / 10265          render layer 138 / 139 / 142
//   10266 entry text x y style table second   a line of one or two texts (kind 2)
//   10267 entry text x y flag                  a single text from staffroll2 (kind 3)
//   10268                          the roll ends
//   10269                          no speed-up for the rest of the roll
//   10270                          cue 1 of the music slot
//   10271 / 10273 entry text x y   a title line from staffroll1 (kind 2; variant word 0 / 1)
//   10272 entry text x y flag      as 10267, with the dark story object beside it
//   10274 string                   a sound by name on the roll's effect channel
//   10275                          the music stops
//
// A line object's words: parameter word 0 the main text's row in its table (-1 none), 1 the
// second text's row (kind 2) or the style flag (kind 3), 2 the style, 3 the table choice,
// 4 the title line's variant word; parameter byte 7 is set once the line is built. The line
// is built by the per-object update once, into the object's text entries.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class StaffRoll_CBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kKindLine = 2;
    static constexpr int32_t kKindPlain = 3;
    // Each of the two texts of a line keeps half of the object's first 256 text bytes.
    static constexpr int32_t kTextHalf = 128;
    static constexpr uint32_t kSecondColour = 0xFFFFFF00u;
    static constexpr const char* kDarkObject = "StoryStaffRollObjectEXDark";

    StaffRoll_CBase();

    void UpdateState() override;

    // The main text's table and colour of a table choice.
    static int32_t TableOfChoice(int32_t choice);
    static uint32_t ColourOfChoice(int32_t choice);

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    void BuildLine();
    void BuildPlainLine();
};

// The body, made once.
StaffRoll_CBase& GetStaffRollBody();
