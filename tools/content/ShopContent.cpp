#include "content/ShopContent.h"

#include "content/UIContent.h"

namespace content_tools {

namespace {

// "Shop_FurnitureDetailMask_1.hip" is 30 characters: longer names would not fit 32 bytes.
constexpr uint32_t kNameLength = 64;

} // namespace

bool WriteShopSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    return WriteDescribedArchives(folder, "gen/shop", sourceFolder + "/ui/shop_images.json",
                                  {{"shop_simg", {}}, {"shop_lang", {}}}, error, kNameLength);
}

} // namespace content_tools
