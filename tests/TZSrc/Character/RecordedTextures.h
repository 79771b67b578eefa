#pragma once
// Texture lists without a device for the character tests: recording list kinds registered
// for the test's life, with list 0 held as the game's start-up holds it (every lookup reads
// handle 0 as "none").
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"

namespace chara_test {

class RecordedTextures {
public:
    RecordedTextures()
    {
        TextureListManager::GetInstance()->Init(1024);
        SetTextureListFactory(kTextureListStatic, &static_);
        SetTextureListFactory(kTextureListDynamic, &dynamic_);
        int32_t first = -1;
        TextureListManager::GetInstance()->AddItem(&static_, &first);
    }
    ~RecordedTextures()
    {
        SetTextureListFactory(kTextureListStatic, nullptr);
        SetTextureListFactory(kTextureListDynamic, nullptr);
        TextureListManager::GetInstance()->Clear();
    }
    RecordedTextures(const RecordedTextures&) = delete;
    RecordedTextures& operator=(const RecordedTextures&) = delete;

private:
    image_test::RecordingListFactory static_{kTextureListStatic};
    image_test::RecordingListFactory dynamic_{kTextureListDynamic};
};

} // namespace chara_test
