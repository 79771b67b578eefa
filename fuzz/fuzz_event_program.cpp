// libFuzzer target: an event program ("EVP0", data/event/*.evp) as the match (first byte
// even) or the out-game background (odd) loads it: checked and built, every command and
// string looked up again, every event it heads started and its instances run a few hundred
// frames. An event held at the frame's command limit ends the run: one such frame is
// enough to show the limit holds, and more would only spend the time.
#include "FuzzHarness.h"

#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Event/GAME_CArcadeScript.h"
#include "TZSrc/Scene/Event/GAME_CBGObjScript.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

bool HeldAtTheLimit(const GAME_CEventScriptBase& script)
{
    for (int32_t i = 0; i < GAME_CEventScriptBase::kInstances; ++i)
        if (script.GetInstanceSlot(i).commandLimitReported)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    GetGameState()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static GAME_CArcadeScript match;
    static GAME_CBGObjScript background;
    GAME_CEventScriptBase& script = (data[0] & 1) != 0 ? static_cast<GAME_CEventScriptBase&>(background) : match;
    const auto bytes = fuzz_harness::Copy(data + 1, size - 1);
    std::string why;
    if (script.LoadProgram(bytes.get(), size - 1, &why) == 1) {
        uint64_t sum = 0;
        for (int32_t k = 0; k < script.GetCommandCount(); ++k)
            sum += uint32_t(script.GetCommandNumber(k));
        // Every string naming a label starts its event, persistent or not, until the slots
        // are taken.
        for (int32_t s = 0; const char* text = script.GetString(s); ++s)
            if (script.FindLabel(text) >= 0)
                sum += uint32_t(script.StartEvent(text, s & 1));
        for (int32_t frame = 0; frame < 240 && !HeldAtTheLimit(script); ++frame) {
            script.UpdateInstances();
            GAME_CETCManager::GetInstance().UpdateObjects(0);
        }
        fuzz_harness::Sink(sum);
    } else {
        fuzz_harness::Sink(why.size());
    }
    script.Reset();
    GAME_CETCManager::GetInstance().Clear();
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
    fuzz_harness::EndInput();
    return 0;
}
