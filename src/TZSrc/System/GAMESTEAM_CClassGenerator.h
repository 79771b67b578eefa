#pragma once
// The desktop back end's class generator. It holds one instance of each factory it hands
// out; the objects behind the renderer, networker and network server are the back end's
// single instances, which reach the system through plat::.
//
// The movie texture list, event, model and on-screen keyboard factories belong to
// subsystems built apart from this one; each installs its factory with
// GAMESTEAM_GetGeneratedFactories before the renderer start-up. Until then those
// operations answer null, as they do for kinds the back end does not make.
#include <memory>

#include "TZSrc/System/GAME_CClassGenerator.h"

struct GAMESTEAM_GeneratedFactories {
    QX_CTextureListFactory* movieTextureList = nullptr; // kind 4 (QX_CMovieTextureFactory)
    TZ_CEventFactory* event = nullptr;
    TZ_CEventInstanceFactory* eventInstance = nullptr;
    QX_CModelFactory* modelMua = nullptr;               // kind 1 (QX_CModelFactory_MUA)
    GAMESTEAM_VirtualKeyboard* virtualKeyboard = nullptr;
};
GAMESTEAM_GeneratedFactories& GAMESTEAM_GetGeneratedFactories();

class GAMESTEAM_CClassGenerator : public GAME_CClassGenerator {
public:
    GAMESTEAM_CClassGenerator();
    ~GAMESTEAM_CClassGenerator() override;

    // 0 and 1 static, 2 dynamic, 3 joint dynamic, 4 movie; other kinds null.
    QX_CTextureListFactory* GetTextureListFactory(int32_t kind) override;
    // 0 HIP, 1 HIP palette, 2 DDS, 3 compressed HIP; other kinds null.
    QX_CTextureFactory* GetTextureFactory(int32_t kind) override;
    // The event factories for flag 0, else null.
    TZ_CEventFactory* GetEventFactory(int32_t flag) override;
    TZ_CEventInstanceFactory* GetEventInstanceFactory(int32_t flag) override;
    // The model factory for kind 1, else null.
    QX_CModelFactory* GetModelFactory(int32_t kind) override;
    QX_CRenderer* GetRenderer() override;
    QX_CNetworker* GetNetworker() override;
    GAME_CNetworkServer* GetNetworkServer() override;
    GAMESTEAM_VirtualKeyboard* GetVirtualKeyboard() override;

private:
    struct Factories;
    std::unique_ptr<Factories> m_factories;
};

class GAMESTEAM_CClassGeneratorFactory : public GAME_CClassGeneratorFactory {
public:
    GAME_CClassGenerator* CreateGenerator() override { return new GAMESTEAM_CClassGenerator; }
};
