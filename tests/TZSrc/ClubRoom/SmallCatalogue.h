#pragma once
// An item of a small made-up catalogue: its category, id and size type (the rest zero).
#include "content/ClubRoomContent.h"

inline content_tools::CatalogueSourceItem CatalogueItem(int32_t category, uint16_t id, int32_t sizeType)
{
    content_tools::CatalogueSourceItem s;
    s.category = category;
    s.item.id = id;
    s.item.sizeType = sizeType;
    return s;
}
