/*
 * Returns a pointer into the shared static window work, so callers change the slot itself.
 */
#include "TZSrc/Scene/StaticWindows/GuideDisplay.h"

#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"

GuideDisplaySlot* GetGuideDisplaySlot(int32_t slot)
{
    StaticWindowWork& work = GetStaticWindowWork();
    return slot == 0 ? &work.messageSlot : slot == 1 ? &work.noticeSlot : nullptr;
}
