#pragma once
// The platform class generator: the abstract factory through which portable code obtains
// the back end's texture-list, texture, model and event factories and its renderer,
// networker, network server and on-screen keyboard. The renderer start-up installs the
// back end's generator in ClassGeneratorHolder.
#include <cstdint>

#include "QXLib/Online/ClassGeneratorHolder.h"

class GAME_CNetworkServer;
class GAMESTEAM_VirtualKeyboard;
class QX_CModelFactory;
class QX_CNetworker;
class QX_CRenderer;
class QX_CTextureFactory;
class QX_CTextureListFactory;
class TZ_CEventFactory;
class TZ_CEventInstanceFactory;

class GAME_CClassGenerator {
public:
    virtual ~GAME_CClassGenerator() = default;
    virtual QX_CTextureListFactory* GetTextureListFactory(int32_t kind) = 0;
    virtual QX_CTextureFactory* GetTextureFactory(int32_t kind) = 0;
    virtual TZ_CEventFactory* GetEventFactory(int32_t flag) = 0;
    virtual TZ_CEventInstanceFactory* GetEventInstanceFactory(int32_t flag) = 0;
    virtual QX_CModelFactory* GetModelFactory(int32_t kind) = 0;
    virtual QX_CRenderer* GetRenderer() = 0;
    virtual QX_CNetworker* GetNetworker() = 0;
    virtual GAME_CNetworkServer* GetNetworkServer() = 0;
    virtual GAMESTEAM_VirtualKeyboard* GetVirtualKeyboard() = 0;
};

// The installed generator, or null before the renderer start-up.
GAME_CClassGenerator* GetClassGenerator();
