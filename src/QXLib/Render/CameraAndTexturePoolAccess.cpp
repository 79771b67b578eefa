/*
 * Holds the one installed renderer access and hands out a do-nothing object while none is set, so
 * callers get a usable reference without a null check.
 */
#include "QXLib/Render/CameraAndTexturePoolAccess.h"

namespace {

class NoRenderer final : public ICameraAndTexturePoolAccess {
public:
    int32_t GetCameraHandle(int32_t) override { return -1; }
    void SetCameraView(int32_t, const CameraView&) override {}
    void ForgetJointTextureOwners() override {}
};

NoRenderer g_none;
ICameraAndTexturePoolAccess* g_access = nullptr;

} // namespace

ICameraAndTexturePoolAccess& GetCameraAndTexturePoolAccess() { return g_access != nullptr ? *g_access : g_none; }
void SetCameraAndTexturePoolAccess(ICameraAndTexturePoolAccess* access) { g_access = access; }
