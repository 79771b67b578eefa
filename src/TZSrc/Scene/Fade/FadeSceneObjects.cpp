#include "TZSrc/Scene/Fade/FadeSceneObjects.h"

namespace {

class InertSceneObjects : public IFadeSceneObjects {
public:
    void UpdateObjects(int32_t) override {}
    void DrawObjects(int32_t) override {}
    bool FindTexture(const char*, int32_t*, int32_t*, int32_t*, int32_t*) override { return false; }
    void RegistStaticTexture(const char*, int32_t, int32_t, int32_t, int32_t) override {}
    int32_t RegistCollision(const void*, uint32_t, int32_t) override { return 0; }
    int32_t SetScriptData(int32_t, const void*, uint32_t) override { return 0; }
};

InertSceneObjects g_inert;
IFadeSceneObjects* g_objects = &g_inert;

} // namespace

IFadeSceneObjects& GetFadeSceneObjects() { return *g_objects; }

void SetFadeSceneObjects(IFadeSceneObjects* objects) { g_objects = objects ? objects : &g_inert; }
