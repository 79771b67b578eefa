/*
 * Packs the running story's state into one flat block for the save record. The engine fills its
 * suspend block and the script contexts first; these, the picture objects and the message window
 * are then serialised into separate buffers. The buffers are joined as sections behind a small
 * header, and the caller's memory is touched only once the total is known to fit.
 */
#include "AdvSrc/AdvLib/AdvSuspendRecord.h"

#include <cstring>
#include <memory>
#include <vector>

#include "AdvSrc/AdvLib/AdvRecordWriter.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "QXLib/System/QX_Timer.h"

namespace advlib {

namespace {

using Writer = AdvRecordWriter;

void WriteFrame(Writer& out, const AdvScriptFrame& frame, const CAdvScript* script)
{
    out.Name(frame.name);
    for (const auto& name : frame.paramNames)
        out.Name(name);
    for (const AdvScriptArg& value : frame.paramValues) {
        int32_t file = -1;
        int32_t index = -1;
        // An address means nothing in a later run, so the string is kept by position. Resetting
        // both numbers overrides whatever a failed lookup left in them.
        if (script == nullptr || !script->LocateString(value.string, &file, &index))
            file = index = -1;
        out.I32(value.integer);
        out.I32(file);
        out.I32(index);
        out.F32(value.real);
    }
    out.I32(frame.file);
    out.I32(frame.command);
}

void WriteContext(Writer& out, const AdvScriptContext& ctx, const CAdvScript* script)
{
    for (int32_t word : {ctx.active, ctx.stop, ctx.main, ctx.scanned, ctx.wait, ctx.waitCounter, ctx.eventCounter,
                         ctx.messageFlags, ctx.depth})
        out.I32(word);
    WriteFrame(out, ctx.frame, script);
    // Entries beyond the current depth are written too, which keeps a context at 36 + 9 * 712 =
    // 6444 bytes.
    for (const AdvScriptFrame& frame : ctx.callStack)
        WriteFrame(out, frame, script);
}

// The size precedes the bytes, so a body has to be complete before it is added.
void Section(Writer& out, SuspendSection id, const Writer& body)
{
    out.U32(id);
    out.U32(uint32_t(body.bytes.size()));
    out.Bytes(body.bytes.data(), body.bytes.size());
}

void Put32(uint8_t* at, int32_t value) { std::memcpy(at, &value, sizeof value); }

}  // namespace

bool WriteStorySuspend(const CAdvEngine& engine, int32_t slotValue, uint8_t* out, std::size_t size)
{
    auto block = std::make_unique<AdvSuspendBlock>();
    AdvScriptContext contexts[kScriptContextCount];
    engine.SaveSuspendData(block.get(), contexts);

    Writer engineSection;
    engineSection.Bytes(block.get(), sizeof *block);
    Writer fadeSection;
    for (int32_t word : block->fadeSlot)
        fadeSection.I32(word);
    Writer contextSection;
    contextSection.U32(kScriptContextCount);
    for (const AdvScriptContext& ctx : contexts)
        WriteContext(contextSection, ctx, engine.GetScript());

    Writer objectSection;
    // Without an object list the section is still written, with size 0, so the section count
    // holds. The text section works the same way.
    if (const CAdvObjectList* objects = engine.GetObjectList())
        objects->SaveState(objectSection);

    Writer textSection;
    if (const CAdvText* text = engine.GetText()) {
        std::vector<uint8_t> state(CAdvText::kSavedStateSize);
        text->SaveState(state.data());
        textSection.Bytes(state.data(), state.size());
    }

    Writer record;
    record.U32(kSuspendRecordMagic);
    record.U32(kSuspendRecordVersion);
    // Has to match the number of Section calls below.
    record.U32(5);
    Section(record, kSuspendEngine, engineSection);
    Section(record, kSuspendFade, fadeSection);
    Section(record, kSuspendContexts, contextSection);
    Section(record, kSuspendObjects, objectSection);
    Section(record, kSuspendText, textSection);
    // Tested before the first write, so a refused call leaves the block as it was. The need is 120
    // bytes of summary, 12 of header, 8 per section and the bodies.
    if (out == nullptr || size < kSuspendSummarySize + record.bytes.size())
        return false;

    std::memset(out, 0, size);
    Put32(out + 8, 1);
    // Stays zero when there is no timer.
    QX_DateTime now{};
    if (QX_Timer* timer = QX_CProcessTimeMeter::GetInstance()->GetTimer())
        timer->GetDateTime(&now);
    std::memcpy(out + 16, &now, sizeof now);
    Put32(out + 80, 1);
    Put32(out + 84, slotValue);
    CopyString32(reinterpret_cast<char*>(out + 88), engine.GetCurrentSceneName());
    std::memcpy(out + kSuspendSummarySize, record.bytes.data(), record.bytes.size());
    return true;
}

}  // namespace advlib
