#pragma once
// The scene body: the object that runs scene-script commands on the scene's named objects,
// one current object at a time (the manager sets `current` before each call). Every body
// class derives from GAME_CETCObjectBase; a body is described by its numbering: which
// opcodes reach the common commands (the current list 0..292 or 0..291, or one of the two
// older lists with commands inserted since) and which opcodes are its class commands and
// the slots they run.
//
// Slots: 4 + n runs common command n (0..292); class commands run slots 297 on, through
// ExecClassCommand, which the scene's own body overrides. An opcode the numbering does not
// know makes ExecCommand answer 0; the interpreter skips it.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCCommonCommands.h"

class GAME_CETCObjParam;
struct TextTransform;

class GAME_CETCObjectBase {
public:
    static constexpr int32_t kCommonCount = 293;  // opcodes 0..292
    static constexpr int32_t kFirstCommonSlot = 4;
    static constexpr int32_t kFirstClassSlot = 297;

    enum CommonNumbering : int32_t {
        kCommon292,      // opcodes 0..292
        kCommon291,      // opcodes 0..291 (292 is not dispatched)
        kFirstOlder,     // 0..262 of the first older list
        kSecondOlder,    // 0..258 of the second older list
        kNoCommands,     // the dispatcher answers 0 for every opcode
    };

    // Class opcodes first..last run slots firstSlot.. in order.
    struct ClassRange {
        int32_t firstOpcode;
        int32_t lastOpcode;
        int32_t firstSlot;
    };

    struct Numbering {
        const char* bodyName;
        CommonNumbering common;
        const ClassRange* ranges;
        int32_t rangeCount;
        // Non-zero: opcode 273 first runs opcode 60 with (this value, 1).
        int32_t prelude273;
    };

    // A body with the common commands 0..292 and no class commands.
    GAME_CETCObjectBase();
    explicit GAME_CETCObjectBase(const Numbering& numbering);
    virtual ~GAME_CETCObjectBase() = default;
    GAME_CETCObjectBase(const GAME_CETCObjectBase&) = delete;
    GAME_CETCObjectBase& operator=(const GAME_CETCObjectBase&) = delete;

    // 1 when the opcode is known to the body, 0 otherwise.
    virtual int32_t ExecCommand(int32_t opcode, const int32_t* operands);
    // The per-object update after the script step (usually a switch on the state word).
    virtual void UpdateState() {}
    // The per-object draw: the object's parts at its depth.
    virtual void DrawObject();

    // The script step of the current object: integrate, run the script (at most `budget`
    // commands, and kCommandsPerFrame), update the state, compute the colours, count the
    // frame. Answers the commands it ran. The manager hands each object what is left of its
    // group's frame (kCommandsPerGroupFrame).
    int32_t UpdateObject(int32_t budget = kCommandsPerFrame);

    // ---- Dispatch helpers ----------------------------------------------------------------
    // The common command (0..292) an opcode reaches under a numbering, or -1.
    static int32_t CommonCommandOf(CommonNumbering numbering, int32_t opcode);
    // The class-command slot an opcode reaches through the ranges, or -1.
    static int32_t ClassSlotOf(const ClassRange* ranges, int32_t count, int32_t opcode);
    // Runs common command n (0..292); 0 outside the range.
    int32_t RunCommon(int32_t n, const int32_t* operands);
    // Runs a slot: 4..296 the common commands, 297 on the class commands.
    int32_t RunSlot(int32_t slot, const int32_t* operands);
    const Numbering& GetNumbering() const { return m_numbering; }

    GAME_CETCObjParam* current = nullptr;

    // ---- Text helpers of the command bodies ----------------------------------------------
    static constexpr int32_t kTextBufferBytes = 512;
    // Copies the NUL-terminated source into the 512-byte buffer from `offset` on (cut to the
    // buffer, always terminated); the source position after its terminator.
    static const char* CopyStringFromStream(char* buffer, const char* source, int32_t offset);
    // printf into the 512-byte buffer from `offset` on (cut, terminated); the characters
    // written, or -1 for an offset outside the buffer.
    static int32_t FormatTextAt(char* buffer, int32_t offset, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    // Copies `count` 16-bit characters to destination + offset and terminates them.
    static void CopyWideString(char16_t* destination, const char16_t* source, int32_t count, int32_t offset);

    // ---- Drawing helpers of the command bodies -------------------------------------------
    // Icon `icon` of the resident icon sheet at (x, y), at the depth of a draw priority
    // ((priority + 20000) / 40000, as objects sort), under an optional transform; the
    // icon's advance width.
    static int32_t DrawIconGlyphAt(int32_t icon, float x, float y, int32_t priority, int32_t renderLayer,
                                   uint32_t colour, const TextTransform* transform);

    // ---- Localized text of the current object ---------------------------------------------
    // The object text painter. One text of the running object: the point in the 1920 x 1080
    // design space, the text id, colours, the scale (the object's times the given one), the
    // font record, alignments (horizontal 0 left edge, 1 centre, 2 right edge; vertical 1
    // centre, 3 top edge, 4 bottom edge, any other value the top edge as given), the draw
    // and extra flags, the text that follows the number (`extra`) and three more strings,
    // the extra value, the number, the width argument and the limit argument (0 or more:
    // extra flag 4 and a maximum width of 960), and the object's rotation (degrees), depth
    // (first priority / 1000) and layer.
    struct TextByIdRequest {
        static constexpr uint32_t kExtraFlagLimited = 4;
        static constexpr float kLimitedWidth = 960.0f;
        float x = 0.0f, y = 0.0f;
        const char* textId = nullptr;
        uint32_t colour = 0xFFFFFFFFu, secondColour = 0xFFFFFFFFu;
        float scaleX = 1.0f, scaleY = 1.0f;
        const void* font = nullptr;
        int32_t alignH = 0, alignV = 1;
        uint32_t flags = 0;
        uint32_t extraFlags = 0;
        const char* extra = nullptr;
        const char* texts[3] = {nullptr, nullptr, nullptr};
        int32_t extraValue = 0;
        int32_t number = 0;
        int32_t width = 0;
        int32_t limit = -1;
        float maxWidth = 0.0f;   // 0: no limit
        float rotation = 0.0f, depth = 0.0f;
        int32_t layer = 0;
    };
    // The arguments of DrawObjectText beyond the point and the text id.
    struct ObjectTextArgs {
        uint32_t colour = 0xFFFFFFFFu, secondColour = 0xFFFFFFFFu;
        float scale = 1.0f;
        const void* font = nullptr;
        int32_t alignH = 0, alignV = 1;
        uint32_t flags = 0, extraFlags = 0;
        const char* strings[4] = {nullptr, nullptr, nullptr, nullptr};
        int32_t extraValue = 0, number = 0, width = 0;
        int32_t limit = -1;
    };
    // Draws a localized text through the localized-text drawer; the drawn size (text size x
    // scale x 1.5) into outSize (may be null). Without a current object nothing is drawn.
    void DrawObjectText(float outSize[2], float x, float y, const char* textId, const ObjectTextArgs& args);
    // The same painter with the HUD's arguments (no font record, no width limit).
    void DrawTextById(float outSize[2], float x, float y, const char* textId, uint32_t colour, uint32_t secondColour,
                      float scale, int32_t alignH, int32_t alignV, uint32_t flags, const char* extra,
                      const char* text2, const char* text3, int32_t number);
    // Position + offset of the current object and every ancestor (0, 0 without one).
    void GetAbsolutePosition(float out[2]) const;
    // Tests see every request instead of the drawer (null: the drawer again).
    static void SetTextByIdRecorder(void (*recorder)(const TextByIdRequest& request));

    // ---- The common commands ------------------------------------------------------------
    // Cmd_<name> for every opcode 0..292 of GAME_CETCCommonCommands.h, each reading its
    // operand words in order. Operands come from content, so an index outside its range
    // (labels, flags, counters, registers, parameter words 0..7, script slots 0..15, texture
    // slots 0..7, entries 0..11, points 0..3, stages 0..2) makes a command do nothing.
#define FL_DECLARE_COMMAND(opcode, name) virtual int32_t Cmd_##name(const int32_t* operands);
    GAME_CETC_COMMON_COMMANDS(FL_DECLARE_COMMAND)
#undef FL_DECLARE_COMMAND

    // GetCharacterColor (character id): opaque black or-ed with the colour of the id's
    // group (0..15, 16..25, 26..35, 36..39; black for every other id).
    static uint32_t GetCharacterColor(int32_t id);
    // The character colour of player 0..3 (black for another index).
    static uint32_t GetPlayerCharacterColor(int32_t player);

    // The float operand i of a command whose operands the dispatcher converted (opcodes 279
    // and the first operand of 280, 281, 284 and 285).
    static float FloatOperand(const int32_t* operands, int32_t i);

    // The most commands one object runs in a frame. A script that loops without a wait
    // (a jump onto itself) stops there for the frame instead of holding the game.
    static constexpr int32_t kCommandsPerFrame = 4096;
    // The most commands the objects of a group run together in a frame: 4 objects at their
    // limit, ten times the busiest frame of the game's scenes (about 1,500). A script whose
    // objects all loop without a wait would otherwise take 768 x 4096 commands a frame
    // (seconds under the sanitizers; 65536 still took a fifth of a second a frame there).
    // Past it the rest of the pass runs no commands (they go on next frame).
    static constexpr int32_t kCommandsPerGroupFrame = 16384;

protected:
    // Class commands (slot 297 on) of the scene's own body; 1 when it ran one.
    virtual int32_t ExecClassCommand(int32_t slot, const int32_t* operands);

private:
    Numbering m_numbering;
};
