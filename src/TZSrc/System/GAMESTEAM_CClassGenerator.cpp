/*
 * Answers requests for back-end objects from three sources: the factories the generator owns, a
 * shared table that other subsystems fill, and the single instances of the renderer, networker and
 * network server. The table is read on each call, so a factory installed after the generator was
 * made is still found. Callers borrow what they get; the owned factories die with the generator.
 */
#include "TZSrc/System/GAMESTEAM_CClassGenerator.h"

#include "QXLib/Image/QX_CPalette_HIP.h"
#include "QXLib/Image/QX_CTexture_CmpHIP.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Layout/QX_CCollision_JON.h"
#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"

GAME_CClassGenerator* GetClassGenerator() { return ClassGeneratorHolder::GetInstance().GetGenerator(); }

GAMESTEAM_GeneratedFactories& GAMESTEAM_GetGeneratedFactories()
{
    // Built on first use, so a subsystem can install its factory whatever the order of static
    // initialisation.
    static GAMESTEAM_GeneratedFactories factories;
    return factories;
}

// Defined here so that the header needs no concrete factory types.
struct GAMESTEAM_CClassGenerator::Factories {
    QXDX_CStaticTextureListFactory staticList;
    QXDX_CDynamicTextureListFactory dynamicList;
    QXDX_CJointDynamicTextureListFactory jointList;
    QX_CTextureFactory_HIP hip;
    QX_CPaletteFactory_HIP palette;
    QX_CTextureFactory_DDS dds;
    QX_CTextureFactory_CmpHIP cmpHip;
    // Held with the others; none of the operations hands it out.
    QX_CCollisionFactory_JON collision;
};

GAMESTEAM_CClassGenerator::GAMESTEAM_CClassGenerator() : m_factories(std::make_unique<Factories>()) {}

// Defaulted here, where Factories is complete, because unique_ptr needs the full type to delete
// it.
GAMESTEAM_CClassGenerator::~GAMESTEAM_CClassGenerator() = default;

QX_CTextureListFactory* GAMESTEAM_CClassGenerator::GetTextureListFactory(int32_t kind)
{
    switch (kind) {
    case 0:
    case 1:
        return &m_factories->staticList;
    case 2:
        return &m_factories->dynamicList;
    case 3:
        return &m_factories->jointList;
    case 4:
        return GAMESTEAM_GetGeneratedFactories().movieTextureList;
    default:
        return nullptr;
    }
}

QX_CTextureFactory* GAMESTEAM_CClassGenerator::GetTextureFactory(int32_t kind)
{
    switch (kind) {
    case 0:
        return &m_factories->hip;
    case 1:
        return &m_factories->palette;
    case 2:
        return &m_factories->dds;
    case 3:
        return &m_factories->cmpHip;
    default:
        return nullptr;
    }
}

TZ_CEventFactory* GAMESTEAM_CClassGenerator::GetEventFactory(int32_t flag)
{
    // Flag 0 can still give null, until the event subsystem has installed its factory.
    return flag == 0 ? GAMESTEAM_GetGeneratedFactories().event : nullptr;
}

TZ_CEventInstanceFactory* GAMESTEAM_CClassGenerator::GetEventInstanceFactory(int32_t flag)
{
    return flag == 0 ? GAMESTEAM_GetGeneratedFactories().eventInstance : nullptr;
}

QX_CModelFactory* GAMESTEAM_CClassGenerator::GetModelFactory(int32_t kind)
{
    // Kind 1 likewise gives null until the model factory is installed.
    return kind == 1 ? GAMESTEAM_GetGeneratedFactories().modelMua : nullptr;
}

QX_CRenderer* GAMESTEAM_CClassGenerator::GetRenderer() { return QXDX_CRenderer::GetInstance(); }

QX_CNetworker* GAMESTEAM_CClassGenerator::GetNetworker() { return QXSTEAM_CNetworker::GetInstance(); }

// The instance comes as a reference, so this result is not null.
GAME_CNetworkServer* GAMESTEAM_CClassGenerator::GetNetworkServer() { return &GAMESTEAM_CNetworkServer::GetInstance(); }

GAMESTEAM_VirtualKeyboard* GAMESTEAM_CClassGenerator::GetVirtualKeyboard()
{
    return GAMESTEAM_GetGeneratedFactories().virtualKeyboard;
}
