#pragma once
// The texture-list kinds that the image registries create their lists with, by the type
// numbers of the platform class generator: 0 and 1 static, 2 dynamic, 3 joint dynamic.
// The engine's start-up registers the device kinds here; tests register their own. A type
// with nothing registered creates no list (and the registries then go without it).
#include <cstdint>

class QX_CTextureListFactory;

constexpr int32_t kTextureListStatic = 1;
constexpr int32_t kTextureListDynamic = 2;
constexpr int32_t kTextureListJointDynamic = 3;

// Registers (null: removes) the factory of a type 0 to 3; other types are ignored.
void SetTextureListFactory(int32_t type, QX_CTextureListFactory* factory);
// The factory of that type, or null.
QX_CTextureListFactory* GetTextureListFactory(int32_t type);
