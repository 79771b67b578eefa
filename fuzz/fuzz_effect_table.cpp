// libFuzzer target: the effect table ("char/effect_anim.json", and "sv_effect_anim.json" of
// the one game type with its own) as the match's and the result's effect managers load it:
// a refusal is the library's exception, which they report by the file's name. An accepted
// table is then walked as the effects play it: every record found again by its name, every
// frame's values read and every effect a frame starts looked up.
#include "FuzzHarness.h"

#include <exception>
#include <string>

#include "TZSrc/Item/game_EffectAnimData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The managers hand the file over as a NUL-terminated copy of its bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    game_EffectAnimData table;
    try {
        table.Load(text.c_str());
    } catch (const std::exception&) {
        // Refused; the records filled before the failure stay and are walked below.
    }
    uint64_t sum = uint32_t(table.GetPaletteItemOffset());
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        const EffectAnimRecord* record = table.GetEffect(i);
        sum += uint32_t(table.FindEffect(record->name)) + uint32_t(record->paletteId) + uint32_t(record->is3D);
        for (const EffectAnimFrame& frame : record->frames) {
            sum += uint32_t(frame.duration) + frame.colour + uint32_t(frame.blend) + frame.centralAxis + frame.flags +
                   frame.flags2 + frame.drawWidth + frame.drawHeight;
            sum += uint64_t(frame.scale + frame.rotateFrom + frame.rotateTo + frame.sizeX + frame.sizeY +
                            frame.offset[0] + frame.offset[1] + frame.offset[2] + frame.priority != 0.0f);
            if (frame.flags & kEffectFrameEffect)
                sum += uint32_t(table.FindEffect(frame.image));
        }
    }
    sum += uint32_t(table.FindEffect("")) + uint32_t(table.FindEffect(nullptr));
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
