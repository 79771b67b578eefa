#pragma once
// What the scene loaders and the fade start-up both do with a loaded archive: open a
// package stored as one of its entries, and turn an image entry into a static texture
// list. One piece of code for both, so a check added here reaches every archive.
#include <cstdint>
#include <string>

class QX_CPackage;

namespace Scene::Common::ResourceManagement {

enum class EntryOpen { kOpened, kAbsent, kBroken };

// The package stored in `outer` under `entry`, found with SearchFile (so a missing entry is
// told apart from entry 0) and checked before use. kBroken leaves the reason in `why` (when
// given).
EntryOpen OpenPackageEntry(const QX_CPackage& outer, const char* entry, QX_CPackage* inner, std::string* why);
// The package stored as entry `index`; false (reason in `why`) when the entry is absent or
// is no package.
bool OpenPackageEntryAt(const QX_CPackage& outer, uint32_t index, QX_CPackage* inner, std::string* why);

// One static texture list holding the image (DDS when `dds`, else HIP), created, uploaded
// and marked high-resolution as asked. Its handle, or -1 when no list could be had or the
// image does not bind (callers skip such an image: what names it then draws nothing).
int32_t CreateStaticImageList(const char* name, const uint8_t* data, uint32_t size, bool dds,
                              int32_t highResolution);

} // namespace Scene::Common::ResourceManagement
