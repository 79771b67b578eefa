// libFuzzer target: the club room's parameter files as the master data reads them, the
// first byte choosing the reader (0 "ReactionFurnitures.json", 1 "BaseSettings.json",
// 2 an emote voice file) and the rest the file's text; then what was read is looked up.
#include "FuzzHarness.h"

#include <bit>

#include "TZSrc/ClubRoom/ClubRoomMasterData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    ClubRoomMasterData& master = ClubRoomMasterData::GetInstance();
    master.ResetForTests();
    uint64_t sum = 0;
    switch (data[0] % 3) {
    case 0:
        master.LoadReactionFurnitures(text);
        for (int32_t key = -2; key < 64; ++key)
            if (const ClubRoomReactionFurniture* r = master.FindReaction(key))
                sum += uint8_t(r->id[0]) + uint8_t(r->anim[0]) + uint16_t(r->se) + uint32_t(r->isAnimReverse);
        break;
    case 1: {
        master.LoadBaseSettings(text);
        const auto& lottery = master.GetActionLottery();
        int32_t drawable = 0;
        for (int32_t i = 0; i < 4; ++i)
            drawable += lottery.weights[i];
        // The lottery must always be able to end: some weight among the first four.
        if (drawable <= 0 && !QX_HadFatalReport())
            __builtin_trap();
        // The interval is a float of any sign: folded by its bits, never converted.
        sum += uint16_t(master.GetMoveRange().minimum) + std::bit_cast<uint32_t>(master.GetAutoActionInterval().maximum);
        break;
    }
    default:
        for (const ClubRoomEmoteVoice& v : ClubRoomMasterData::ReadEmoteVoices(text, "EmoteVoiceDefine.json"))
            sum += uint8_t(v.furnitureId[0]) + uint8_t(v.voiceId[15]);
        break;
    }
    master.ResetForTests();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
