#pragma once
// The model texture resolver: while 3D models load, a texture name is looked up in the
// model's texture package (ignoring case), a static texture list holding it as a DDS
// texture is created once, and the handle is cached for later requests. An entry named
// "replace.dds" is swapped, when a replacement package is given, for the first file of
// that package's "ddsimg.pac".
#include "QXLib/Core/CHashTable.h"

#include <cstdint>
#include <string>
#include <vector>

class QX_CPackage;

// A file-name node the resolver fills: the package entry's name (32-byte key) and the
// texture-list handle made for it.
class TextureFileHashNode : public CHashNodeC32BYTE {
public:
    int32_t handle = -1;
};

class TextureFileHashNodeFactory : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new TextureFileHashNode; }
};

struct ModelTextureCacheEntry {
    std::string name;
    int32_t handle;
};

struct ModelTextureContext {
    const QX_CPackage* texturePackage = nullptr;       // null: the resolver is off
    std::vector<ModelTextureCacheEntry> cache;         // in the order textures were made
    const QX_CPackage* replacementPackage = nullptr;   // null: no replacement
    CHashTable* nameTable = nullptr;                   // optional, with its node factory
    TextureFileHashNodeFactory* nodeFactory = nullptr;
};

// Sets *outHandle to the texture-list handle of the texture named `name`, making the list
// on first use; leaves it alone when the resolver is off, the package has no such entry or
// no list could be made. A texture that could not be made is reported once through the
// continue-error path and kept in the cache with handle -1, so later requests neither
// retry nor report it again. A "replace.dds" whose replacement cannot be found or read is
// reported through the continue-error path and the entry itself is used.
void ResolveModelTexture(ModelTextureContext& context, int32_t* outHandle, const char* name);
