/*
 * Provides the one shared holder, constructed when first asked for.
 */
#include "QXLib/Online/ClassGeneratorHolder.h"

ClassGeneratorHolder& ClassGeneratorHolder::GetInstance()
{
    static ClassGeneratorHolder holder;
    return holder;
}
