// libFuzzer target: a scene script ("Script.bin") as a scene attaches it, then walked and
// run (SceneScriptRun.h).
#include "SceneScriptRun.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/SceneArchives.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    GetGameState()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GAME_CETCManager::GetInstance().Clear();
    const auto bytes = fuzz_harness::Copy(data, size);
    if (AttachSceneScript(0, bytes.get(), uint32_t(size), "fuzz_obj.pac", "Script.bin"))
        fuzz_harness::RunSceneScript();
    fuzz_harness::EndSceneInput();
    return 0;
}
