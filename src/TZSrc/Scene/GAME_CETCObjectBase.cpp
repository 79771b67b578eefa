/*
 * Drives one scene object through a frame by interpreting its script and applying the results to
 * its drawing state. UpdateObject integrates velocities, then reads commands at the program
 * counter and passes each to ExecCommand, which translates the opcode under the body's numbering
 * into a class slot or a common command. Both kinds work on the object in `current`, which must be
 * set before an update. Blended colours and the frame counter come last, so they reflect what the
 * script just changed. The text helpers at the end fill fixed-size buffers.
 */
#include "TZSrc/Scene/GAME_CETCObjectBase.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCOlderNumberings.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"

namespace {

using Command = int32_t (GAME_CETCObjectBase::*)(const int32_t*);

// The common commands by opcode.
const std::array<Command, GAME_CETCObjectBase::kCommonCount>& CommonTable()
{
    // Built once on the first call and then shared by all objects. Rows are placed by opcode, so
    // their order in the command list doesn't matter.
    static const std::array<Command, GAME_CETCObjectBase::kCommonCount> table = [] {
        std::array<Command, GAME_CETCObjectBase::kCommonCount> t{};
#define FL_COMMAND_ROW(opcode, name) t[opcode] = &GAME_CETCObjectBase::Cmd_##name;
        GAME_CETC_COMMON_COMMANDS(FL_COMMAND_ROW)
#undef FL_COMMAND_ROW
        return t;
    }();
    return table;
}

// Opcodes whose operands the dispatcher hands over as floats: all six of the legacy sprite
// set-up, the first of the legacy scale and scale-velocity settings.
constexpr int32_t kOpcodeLegacySprite = 279;
int32_t FloatOperandCount(int32_t opcode)
{
    switch (opcode) {
    case kOpcodeLegacySprite:
        return 6;
    case 280:
    case 281:
    case 284:
    case 285:
        return 1;
    default:
        return 0;
    }
}

// Opcodes 0 to 292 map to themselves, with no class ranges and no lift before command 273.
constexpr GAME_CETCObjectBase::Numbering kPlainNumbering = {"GAME_CETCObjectBase", GAME_CETCObjectBase::kCommon292,
                                                            nullptr, 0, 0};

constexpr int32_t kOpcodeAddY = 60;
constexpr int32_t kOpcodeLocalizedLine = 273;

// Said once per object: its entry runs past the command limit in a frame (a loop without
// a wait); the object goes on next frame from where it stopped.
void ReportCommandLimit(GAME_CETCObjParam& o)
{
    if (o.commandLimitReported)
        return;
    // Both limit reports share this flag, so whichever comes first silences the other for this
    // object.
    o.commandLimitReported = 1;
    const std::string entry = o.GetEntryName();
    std::fprintf(stderr, "scene script: entry \"%s\" ran %d commands in one frame without a wait; held until the next frame\n",
                 entry.c_str(), GAME_CETCObjectBase::kCommandsPerFrame);
    WriteAssertLog("シーンスクリプト \"%s\" が1フレームで%d命令を超えました\n", entry.c_str(),
                   GAME_CETCObjectBase::kCommandsPerFrame);
}

// Said once per object (as the limit of its own): the objects of its group used up the
// frame's commands before its turn; it goes on next frame from where it stopped.
void ReportGroupLimit(GAME_CETCObjParam& o)
{
    if (o.commandLimitReported)
        return;
    o.commandLimitReported = 1;
    std::fprintf(stderr,
                 "scene script: the objects of group %d ran %d commands in one frame (entry \"%s\" was next); the "
                 "rest wait for the next frame\n",
                 int(o.group), GAME_CETCObjectBase::kCommandsPerGroupFrame, o.GetEntryName().c_str());
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// trunc(from + t (to - from)) for the channels of `mask`.
uint32_t Blend(uint32_t from, uint32_t to, float t, uint32_t mask)
{
    // Channels outside the mask stay 0 in the result; they are not copied from `from`.
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        if (!((mask >> shift) & 0xFF))
            continue;
        const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
        // With t in 0..1 the value stays between the two ends: from 0 to 255 at t = 0.5 gives
        // 127.5, cut to 127. Callers clamp t first, because the byte mask below would wrap a
        // larger result.
        const int32_t v = int32_t(a + t * (b - a));
        out |= uint32_t(v & 0xFF) << shift;
    }
    return out;
}

} // namespace

GAME_CETCObjectBase::GAME_CETCObjectBase() : m_numbering(kPlainNumbering) {}

GAME_CETCObjectBase::GAME_CETCObjectBase(const Numbering& numbering) : m_numbering(numbering) {}

int32_t GAME_CETCObjectBase::CommonCommandOf(CommonNumbering numbering, int32_t opcode)
{
    switch (numbering) {
    case kCommon292:
        return opcode >= 0 && opcode <= 292 ? opcode : -1;
    case kCommon291:
        return opcode >= 0 && opcode <= 291 ? opcode : -1;
    case kFirstOlder:
        return OlderToCommon(kFirstOlderShifts, opcode);
    case kSecondOlder:
        return OlderToCommon(kSecondOlderShifts, opcode);
    case kNoCommands:
        break;
    }
    return -1;
}

// The first range holding the opcode wins, so overlapping ranges depend on their order. A range of
// 293 to 295 with first slot 400 turns opcode 294 into slot 401. A null table or no match gives
// -1.
int32_t GAME_CETCObjectBase::ClassSlotOf(const ClassRange* ranges, int32_t count, int32_t opcode)
{
    for (int32_t i = 0; ranges && i < count; ++i)
        if (opcode >= ranges[i].firstOpcode && opcode <= ranges[i].lastOpcode)
            return ranges[i].firstSlot + (opcode - ranges[i].firstOpcode);
    return -1;
}

int32_t GAME_CETCObjectBase::RunCommon(int32_t n, const int32_t* operands)
{
    if (n < 0 || n >= kCommonCount)
        return 0;
    const Command command = CommonTable()[size_t(n)];
    const int32_t floats = FloatOperandCount(n);
    if (floats == 0)
        return (this->*command)(operands);
    // The operands stay an int32_t array, but the leading ones now hold float bit patterns:
    // integer 3 becomes 0x40400000. Commands read these back through FloatOperand. All seven
    // operands are copied, so the caller's array must hold seven.
    int32_t converted[7];
    std::memcpy(converted, operands, sizeof converted);
    for (int32_t i = 0; i < floats; ++i) {
        const float f = float(operands[i]);
        std::memcpy(&converted[i], &f, sizeof f);
    }
    return (this->*command)(converted);
}

// Slots below the first class slot are common commands shifted by kFirstCommonSlot, so a class
// range can also point an opcode at a common command.
int32_t GAME_CETCObjectBase::RunSlot(int32_t slot, const int32_t* operands)
{
    if (slot >= kFirstClassSlot)
        return ExecClassCommand(slot, operands);
    return RunCommon(slot - kFirstCommonSlot, operands);
}

int32_t GAME_CETCObjectBase::ExecClassCommand(int32_t, const int32_t*) { return 1; }

int32_t GAME_CETCObjectBase::ExecCommand(int32_t opcode, const int32_t* operands)
{
    if (m_numbering.common == kNoCommands)
        return 0;
    // Class opcodes come first: some bodies give 293 a class command of their own.
    const int32_t slot = ClassSlotOf(m_numbering.ranges, m_numbering.rangeCount, opcode);
    if (slot >= 0)
        return RunSlot(slot, operands);
    const int32_t common = CommonCommandOf(m_numbering.common, opcode);
    if (common < 0)
        return 0;
    // Tested after translation, so it also works for older numberings where this command has
    // another opcode. The lift runs as a separate command first, and its result is dropped.
    if (common == kOpcodeLocalizedLine && m_numbering.prelude273 != 0) {
        const int32_t lift[7] = {m_numbering.prelude273, 1, 0, 0, 0, 0, 0};
        RunCommon(kOpcodeAddY, lift);
    }
    return RunCommon(common, operands);
}

// Reinterprets the bits and does not convert the number; an operand still holding a plain integer
// would come out as a meaningless float.
float GAME_CETCObjectBase::FloatOperand(const int32_t* operands, int32_t i)
{
    float f;
    std::memcpy(&f, &operands[i], sizeof f);
    return f;
}

void GAME_CETCObjectBase::DrawObject()
{
    if (current)
        current->Draw(0, 0.0f);
}

// Returns the number of commands run, at most `budget`. With a budget of 0 an unfinished object
// still moves, blends its colours and counts the frame; only its script stands still.
int32_t GAME_CETCObjectBase::UpdateObject(int32_t budget)
{
    GAME_CETCObjParam& o = *current;
    // 1. Integrate.
    for (int i = 0; i < 2; ++i) {
        // Integration precedes the script, so a velocity set by a command first moves the object
        // on the next update.
        o.position[i] += o.positionVelocity[i];
        o.offset[i] += o.offsetVelocity[i];
        o.scale[i] += o.scaleVelocity[i];
    }
    o.rotationZ += o.rotationZVelocity;
    o.rotationX += o.rotationXVelocity;
    o.rotationY += o.rotationYVelocity;
    o.depth += o.depthVelocity;
    o.colorParam += o.colorParamVelocity;
    o.addParam += o.addParamVelocity;
    o.alpha += o.alphaVelocity;
    o.distortion.strength += o.distortion.strengthVelocity;
    o.distortion.phase += o.distortion.phaseVelocity;
    for (int32_t s = 0; s < o.stageCount && s < GAME_CETCObjParam::kStages; ++s) {
        GAME_CETCObjParam::Stage& st = o.stages[s];
        st.x += st.vx;
        st.y += st.vy;
        st.w += st.vw;
        st.h += st.vh;
        st.param += st.paramVelocity;
    }
    for (int32_t e = 0; e < o.entryCount && e < GAME_CETCObjParam::kDrawEntries; ++e) {
        GAME_CETCObjParam::DrawEntry& entry = o.entries[e];
        for (int i = 0; i < 8; ++i) {
            entry.geometry[i] += entry.geometryVelocity[i];
            entry.source[i] += entry.sourceVelocity[i];
        }
    }
    if (o.flags & GAME_CETCObjParam::kFlagLegacySprite)
        o.IntegrateLegacySprite();
    // 2. Clamp.
    o.colorParam = Clamp01(o.colorParam);
    o.addParam = Clamp01(o.addParam);
    o.alpha = Clamp01(o.alpha);
    // 3. The text effect follows the frame counter.
    if (o.flags & GAME_CETCObjParam::kFlagTextEffect)
        GAME_CETCManager::AdvanceTextEffect(o.textEffect, o.frameCounter);
    // 4. Run the script until a wait holds it or the entry ends; a script that loops
    // without a wait is held at the command limit for this frame.
    // A fatal report ends the run of the script too (see GAME_CETCManager::UpdateObjects).
    int32_t ran = 0;
    // Taken before the loop, so only a report raised during this run stops it, not an earlier one.
    const int32_t reports = QX_FatalReportCount();
    while (o.programCounter < o.commandCount) {
        if (ran == kCommandsPerFrame) {
            ReportCommandLimit(o);
            break;
        }
        if (ran >= budget) {
            ReportGroupLimit(o);
            break;
        }
        const GAME_CETCScriptCommand command = GAME_CETCScriptTable::ReadCommand(o.firstCommand, o.programCounter);
        ExecCommand(command.opcode, command.operands);
        ++ran;
        // Leaving before the increment keeps the program counter on the waiting command, which is
        // executed again on the next update and passed once it leaves waitCounter at 0.
        if (o.waitCounter > 0 || QX_FatalReportCount() != reports)
            break;
        // Also applies after a command that moved the program counter, so continuing at command 10
        // means storing 9.
        ++o.programCounter;
    }
    // 5. The entry ended: the object is finished and does nothing more this frame.
    if (o.programCounter >= o.commandCount) {
        // Returning here skips the body's update, the colour blend and the frame count, so the
        // colours keep their previous values.
        o.finished = 1;
        return ran;
    }
    // 6. The body's own update.
    UpdateState();
    // 7. Colours.
    o.colorParam = Clamp01(o.colorParam);
    // Clamped a second time because commands and UpdateState may have changed these since the
    // first clamp, and Blend relies on the range.
    o.addParam = Clamp01(o.addParam);
    o.alpha = Clamp01(o.alpha);
    // The mask leaves the top byte of this colour at 0, while the added colour below blends all
    // four channels.
    o.color = Blend(o.colorFrom, o.colorTo, o.colorParam, 0x00FFFFFFu);
    o.addColor = Blend(o.addColorFrom, o.addColorTo, o.addParam, 0xFFFFFFFFu);
    for (int32_t s = 0; s < o.stageCount && s < GAME_CETCObjParam::kStages; ++s) {
        GAME_CETCObjParam::Stage& st = o.stages[s];
        st.param = Clamp01(st.param);
        st.color = Blend(st.colorFrom, st.colorTo, st.param, 0xFFFFFFFFu);
    }
    // 8. Count the frame.
    ++o.frameCounter;
    return ran;
}

// ---- Text helpers ----------------------------------------------------------------------------

const char* GAME_CETCObjectBase::CopyStringFromStream(char* buffer, const char* source, int32_t offset)
{
    if (!source)
        return nullptr;
    const size_t length = std::strlen(source);
    if (buffer && offset >= 0 && offset < kTextBufferBytes) {
        const size_t room = size_t(kTextBufferBytes - offset - 1);
        const size_t n = length < room ? length : room;
        std::memcpy(buffer + offset, source, n);
        buffer[size_t(offset) + n] = '\0';
    }
    // Steps over the whole source string and its terminator even when the copy was cut short or
    // skipped, so strings stored back to back can be read in turn: "abc" advances by 4.
    return source + length + 1;
}

int32_t GAME_CETCObjectBase::FormatTextAt(char* buffer, int32_t offset, const char* format, ...)
{
    if (!buffer || !format || offset < 0 || offset >= kTextBufferBytes)
        return -1;
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer + offset, size_t(kTextBufferBytes - offset), format, args);
    va_end(args);
    // vsnprintf returns the length the full text would need, so it is capped to what was stored.
    // With 4 bytes left, a 10-character text returns 3, and offset plus result is always the
    // terminator's position, ready for appending.
    return written < 0 ? -1 : std::min(written, kTextBufferBytes - offset - 1);
}

// Both count and offset are in char16_t units. The source must hold `count` units, as a terminator
// inside it doesn't stop the copy, and the destination needs room for offset + count + 1.
void GAME_CETCObjectBase::CopyWideString(char16_t* destination, const char16_t* source, int32_t count, int32_t offset)
{
    if (!destination || !source || count < 0 || offset < 0)
        return;
    std::memcpy(destination + offset, source, size_t(count) * sizeof(char16_t));
    destination[offset + count] = u'\0';
}
