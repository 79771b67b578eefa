#pragma once
// A platform class generator for tests that make textures: static texture lists (kind 1)
// of the given factory, HIP images (kind 0) and DDS images (kind 2), and the movie texture
// lists (kind 4) of the factory a test sets; nothing else.
// ListGenerator makes plain lists, for tests without a renderer.
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "TZSrc/System/GAME_CClassGenerator.h"

namespace texture_test {

struct PlainLists final : QX_CTextureListFactory {
    QX_CTextureList* Create() override { return new QX_CTextureList; }
};

template <typename ListFactory>
class ImageGenerator final : public GAME_CClassGenerator {
public:
    ListFactory lists;
    QX_CTextureFactory_HIP hip;
    QX_CTextureFactory_DDS dds;
    QX_CTextureListFactory* movies = nullptr;
    QX_CTextureListFactory* GetTextureListFactory(int32_t kind) override
    {
        return kind == 1 ? &lists : kind == 4 ? movies : nullptr;
    }
    QX_CTextureFactory* GetTextureFactory(int32_t kind) override
    {
        return kind == 0 ? static_cast<QX_CTextureFactory*>(&hip) : kind == 2 ? &dds : nullptr;
    }
    TZ_CEventFactory* GetEventFactory(int32_t) override { return nullptr; }
    TZ_CEventInstanceFactory* GetEventInstanceFactory(int32_t) override { return nullptr; }
    QX_CModelFactory* GetModelFactory(int32_t) override { return nullptr; }
    QX_CRenderer* GetRenderer() override { return nullptr; }
    QX_CNetworker* GetNetworker() override { return nullptr; }
    GAME_CNetworkServer* GetNetworkServer() override { return nullptr; }
    GAMESTEAM_VirtualKeyboard* GetVirtualKeyboard() override { return nullptr; }
};
using ListGenerator = ImageGenerator<PlainLists>;

struct GeneratorFactory final : GAME_CClassGeneratorFactory {
    explicit GeneratorFactory(GAME_CClassGenerator* g) : generator(g) {}
    GAME_CClassGenerator* CreateGenerator() override { return generator; }
    GAME_CClassGenerator* generator;
};

} // namespace texture_test
