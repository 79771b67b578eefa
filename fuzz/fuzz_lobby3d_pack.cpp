// libFuzzer target: an object pack as the 3D lobby reads its stage and avatar packs (the
// outer pack with "mdl.pac", "scr.pac" and "mot.pac", each found by name). The input is the
// pack and its own image pack; it is loaded as the stage (its floors set up) and as the
// avatars' model set (the 64 avatars placed on whatever models it holds), then a few frames
// are updated and drawn.
#include "FuzzHarness.h"

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Lobby3D/CLobby3DManager.h"

#include <array>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    RenderCommandBuffer::GetInstance()->Init(0x100000);
    BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity);
    QX_CRandom::GetInstance()->Init(2);
    return 0;
}

namespace {

// The model tables of one input, emptied again afterwards.
struct Tables {
    Tables()
    {
        for (ResourceTable* t : All())
            t->Init(t == ModelInstanceManager::GetInstance() ? 256 : 64);
    }
    ~Tables()
    {
        for (ResourceTable* t : All())
            t->Init(0);
    }
    static std::array<ResourceTable*, 5> All()
    {
        return {ModelInstanceManager::GetInstance(), ModelManager::GetInstance(), MotionManager::GetInstance(),
                MotionFileManager::GetInstance(), EventDataManager::GetInstance()};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    QX_CPackage pack;
    uint64_t sum = 0;
    if (pack.Open(bytes.get(), size, "fuzz input", nullptr)) {
        Tables tables;
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 7);
        {
            auto stage = std::make_unique<CLobby3DStage>();
            stage->LoadStage(&pack, &pack);
            auto avatars = std::make_unique<CLobby3DAvatarManager>();
            avatars->LoadModelSet(&pack, &pack);
            avatars->SpawnAvatars();
            for (int32_t frame = 0; frame < 4; ++frame) {
                RenderCommandBuffer::GetInstance()->Reset();
                BoneMatrixPool::GetInstance()->Rewind();
                stage->Update();
                avatars->UpdateAll();
                stage->Draw();
                avatars->DrawAll();
            }
            sum += uint32_t(stage->GetObjectCount());
            for (int32_t i = 0; i < CLobby3DAvatarManager::kPlacedAvatars; ++i)
                sum += avatars->avatarList[i].IsLoaded() ? 1u : 0u;
        }
        RenderCommandBuffer::GetInstance()->Reset();
        BoneMatrixPool::GetInstance()->Rewind();
    }
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
