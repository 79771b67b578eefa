/*
 * Maps a numeric kind to a factory object held as a function-local static. The objects of a
 * function are built the first time it is called, whatever kind is asked for, and live until the
 * program ends, so callers must not delete them.
 */
#include "QXLib/Model/AssetFactories.h"

#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Event/TZ_CEventInstance.h"
#include "QXLib/Image/QX_CPalette_HIP.h"
#include "QXLib/Image/QX_CTexture_CmpHIP.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Model/QX_CModel_MUA.h"

QX_CTextureFactory* GetAssetTextureFactory(int32_t type)
{
    static QX_CTextureFactory_HIP hip;
    static QX_CPaletteFactory_HIP palette;
    static QX_CTextureFactory_DDS dds;
    static QX_CTextureFactory_CmpHIP composite;
    switch (type) {
    case 0: return &hip;
    case 1: return &palette;
    case 2: return &dds;
    case 3: return &composite;
    default: return nullptr;
    }
}

QX_CResourceFactory* GetAssetModelFactory(int32_t type)
{
    static QX_CModelFactory_MUA mua;
    // Kind 0 is not a model kind: unlike the other look-ups, this one starts at 1.
    return type == 1 ? &mua : nullptr;
}

QX_CResourceFactory* GetAssetEventFactory(int32_t type)
{
    static TZ_CEventFactory events;
    return type == 0 ? &events : nullptr;
}

TZ_CEventInstanceFactory* GetAssetEventInstanceFactory(int32_t type)
{
    static TZ_CEventInstanceFactory instances;
    return type == 0 ? &instances : nullptr;
}
