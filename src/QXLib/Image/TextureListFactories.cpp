/*
 * Keeps one borrowed factory pointer per list type 0 to 3, null until set; the range checks keep
 * other numbers away from the array.
 */
#include "QXLib/Image/TextureListFactories.h"

namespace {

QX_CTextureListFactory* g_factories[4] = {};

} // namespace

void SetTextureListFactory(int32_t type, QX_CTextureListFactory* factory)
{
    if (type >= 0 && type < 4)
        g_factories[type] = factory;
}

QX_CTextureListFactory* GetTextureListFactory(int32_t type)
{
    return type >= 0 && type < 4 ? g_factories[type] : nullptr;
}
