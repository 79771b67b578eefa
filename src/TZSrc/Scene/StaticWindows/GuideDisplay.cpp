#include "TZSrc/Scene/StaticWindows/GuideDisplay.h"

GuideDisplaySlot* GetGuideDisplaySlot(int32_t slot)
{
    static GuideDisplaySlot slots[2];
    return slot == 0 || slot == 1 ? &slots[slot] : nullptr;
}
