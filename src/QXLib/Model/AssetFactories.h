#pragma once
// The asset factories by the numeric kinds the platform class generator hands them out
// under: texture factories 0 HIP image, 1 HIP palette, 2 DDS, 3 composite HIP; model
// factory 1 (MUA); the event and event-instance factories (kind 0). Each answer is a
// process-wide factory object; an unknown kind answers null. The class generator forwards
// its look-ups here.
#include <cstdint>

class QX_CResourceFactory;
class QX_CTextureFactory;
class TZ_CEventInstanceFactory;

QX_CTextureFactory* GetAssetTextureFactory(int32_t type);
QX_CResourceFactory* GetAssetModelFactory(int32_t type);
QX_CResourceFactory* GetAssetEventFactory(int32_t type);
TZ_CEventInstanceFactory* GetAssetEventInstanceFactory(int32_t type);
