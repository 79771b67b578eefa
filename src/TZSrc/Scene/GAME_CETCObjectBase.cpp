#include "TZSrc/Scene/GAME_CETCObjectBase.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"

namespace {

using Command = int32_t (GAME_CETCObjectBase::*)(const int32_t*);

// The common commands by opcode; the empty rows are commands not built yet.
const std::array<Command, GAME_CETCObjectBase::kCommonCount>& CommonTable()
{
    static const std::array<Command, GAME_CETCObjectBase::kCommonCount> table = [] {
        std::array<Command, GAME_CETCObjectBase::kCommonCount> t{};
        t[0] = &GAME_CETCObjectBase::Cmd_CreateObject;
        t[12] = &GAME_CETCObjectBase::Cmd_DeleteSelf;
        t[13] = &GAME_CETCObjectBase::Cmd_Wait;
        t[17] = &GAME_CETCObjectBase::Cmd_SetLabel;
        t[18] = &GAME_CETCObjectBase::Cmd_GotoLabel;
        t[28] = &GAME_CETCObjectBase::Cmd_JumpScript;
        t[277] = &GAME_CETCObjectBase::Cmd_SetScriptSlot;
        t[278] = &GAME_CETCObjectBase::Cmd_StartScriptSlot;
        return t;
    }();
    return table;
}

// One shift of an older list: opcodes from..to run slot opcode + delta.
struct Shift {
    int32_t from, to, delta;
};

constexpr Shift kFirstOlderShifts[] = {{0, 21, 4},    {22, 86, 7},   {87, 111, 8},  {112, 199, 9},
                                 {200, 200, 10}, {201, 238, 11}, {239, 262, 12}};
constexpr Shift kSecondOlderShifts[] = {{0, 20, 4},     {21, 34, 8},    {35, 84, 9},    {85, 109, 10}, {110, 197, 11},
                                  {198, 198, 12}, {199, 208, 13}, {209, 234, 15}, {235, 258, 16}};

template <size_t N>
int32_t ShiftedCommand(const Shift (&shifts)[N], int32_t opcode)
{
    for (const Shift& s : shifts)
        if (opcode >= s.from && opcode <= s.to)
            return opcode + s.delta - GAME_CETCObjectBase::kFirstCommonSlot;
    return -1;
}

constexpr GAME_CETCObjectBase::Numbering kPlainNumbering = {"GAME_CETCObjectBase", GAME_CETCObjectBase::kCommon292,
                                                            nullptr, 0, 0};

constexpr int32_t kOpcodeAddY = 60;
constexpr int32_t kOpcodeLocalizedLine = 273;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// trunc(from + t (to - from)) for the channels of `mask`.
uint32_t Blend(uint32_t from, uint32_t to, float t, uint32_t mask)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        if (!((mask >> shift) & 0xFF))
            continue;
        const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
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
        return ShiftedCommand(kFirstOlderShifts, opcode);
    case kSecondOlder:
        return ShiftedCommand(kSecondOlderShifts, opcode);
    case kNoCommands:
        break;
    }
    return -1;
}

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
    return command ? (this->*command)(operands) : 1;
}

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
    if (common == kOpcodeLocalizedLine && m_numbering.prelude273 != 0) {
        const int32_t lift[7] = {m_numbering.prelude273, 1, 0, 0, 0, 0, 0};
        RunCommon(kOpcodeAddY, lift);
    }
    return RunCommon(common, operands);
}

void GAME_CETCObjectBase::DrawObject()
{
    if (current)
        current->Draw(current->GetDepth());
}

void GAME_CETCObjectBase::UpdateObject()
{
    GAME_CETCObjParam& o = *current;
    // 1. Integrate.
    for (int i = 0; i < 2; ++i) {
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
    // 4. Run the script until a wait holds it or the entry ends.
    while (o.programCounter < o.commandCount) {
        const GAME_CETCScriptCommand command = GAME_CETCScriptTable::ReadCommand(o.firstCommand, o.programCounter);
        ExecCommand(command.opcode, command.operands);
        if (o.waitCounter > 0)
            break;
        ++o.programCounter;
    }
    // 5. The entry ended: the object is finished and does nothing more this frame.
    if (o.programCounter >= o.commandCount) {
        o.finished = 1;
        return;
    }
    // 6. The body's own update.
    UpdateState();
    // 7. Colours.
    o.colorParam = Clamp01(o.colorParam);
    o.addParam = Clamp01(o.addParam);
    o.alpha = Clamp01(o.alpha);
    o.color = Blend(o.colorFrom, o.colorTo, o.colorParam, 0x00FFFFFFu);
    o.addColor = Blend(o.addColorFrom, o.addColorTo, o.addParam, 0xFFFFFFFFu);
    for (int32_t s = 0; s < o.stageCount && s < GAME_CETCObjParam::kStages; ++s) {
        GAME_CETCObjParam::Stage& st = o.stages[s];
        st.param = Clamp01(st.param);
        st.color = Blend(st.colorFrom, st.colorTo, st.param, 0xFFFFFFFFu);
    }
    // 8. Count the frame.
    ++o.frameCounter;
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
    return written < 0 ? -1 : std::min(written, kTextBufferBytes - offset - 1);
}

void GAME_CETCObjectBase::CopyWideString(char16_t* destination, const char16_t* source, int32_t count, int32_t offset)
{
    if (!destination || !source || count < 0 || offset < 0)
        return;
    std::memcpy(destination + offset, source, size_t(count) * sizeof(char16_t));
    destination[offset + count] = u'\0';
}

// ---- Commands ------------------------------------------------------------------------------

int32_t GAME_CETCObjectBase::Cmd_CreateObject(const int32_t* operands)
{
    current->CreateChildByID(operands[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_DeleteSelf(const int32_t*)
{
    GAME_CETCManager::GetInstance().DeleteObjectByID(current->id);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_Wait(const int32_t* operands)
{
    if (current->waitCounter == 0)
        current->waitCounter = operands[0];
    else
        --current->waitCounter;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetLabel(const int32_t* operands)
{
    if (operands[0] >= 0 && operands[0] < 8)
        current->labels[operands[0]] = current->programCounter;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_GotoLabel(const int32_t* operands)
{
    if (operands[0] >= 0 && operands[0] < 8)
        current->programCounter = current->labels[operands[0]];
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_JumpScript(const int32_t* operands)
{
    current->JumpToEntry(operands[0]);
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_SetScriptSlot(const int32_t* operands)
{
    const int32_t slot = operands[0], entry = operands[1];
    const int32_t entries = GAME_CETCManager::GetInstance().GetScriptTable(current->group).GetEntryCount();
    if (slot >= 0 && slot < GAME_CETCObjParam::kScriptSlots && entry >= 0 && entry < entries)
        current->scriptSlots[slot] = entry;
    return 1;
}

int32_t GAME_CETCObjectBase::Cmd_StartScriptSlot(const int32_t* operands)
{
    current->StartScript(operands[0], 1);
    return 1;
}
