// libFuzzer target: a scene's object archive ("<name>_obj.pac": "Script.bin" and the
// package of sprite layouts "coldata.pac") as the scene's load list hands it over, then its
// script walked and run over the registered layouts (SceneScriptRun.h). The first byte says
// whether the scene requires its layouts (odd: required).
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
    if (size == 0)
        return 0;
    GAME_CETCManager::GetInstance().Clear();
    const SceneLayouts layouts = (data[0] & 1) ? SceneLayouts::kRequired : SceneLayouts::kOptional;
    const auto bytes = fuzz_harness::Copy(data + 1, size - 1);
    if (AttachSceneObjects(bytes.get(), uint32_t(size - 1), "fuzz_obj.pac", layouts))
        fuzz_harness::RunSceneScript();
    fuzz_harness::EndSceneInput();
    return 0;
}
