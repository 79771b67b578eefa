#include "TZSrc/Scene/SceneFramework.h"

namespace {

// Holds the place of a task the scene framework will provide.
class StandInTask final : public QX_TaskNode {
public:
    int32_t Update() override { return 0; }
};

class InertSceneFramework final : public ISceneFramework {
public:
    QX_TaskNode* CreateSceneController() override { return new StandInTask; }
    void SetCurrentSceneController(QX_TaskNode* node) override { current = node; }
    bool CreateStaticObject(const char*, int32_t) override { return false; }
    void ClearCurrentSceneState() override {}
    void SetTitleSequenceState(uint8_t, int32_t) override {}
    QX_TaskNode* CreateEventControlTask() override { return new StandInTask; }
    void UpdateObjects(int32_t) override {}
    void DrawObjects(int32_t) override {}

    QX_TaskNode* current = nullptr;
};

InertSceneFramework& Inert()
{
    static InertSceneFramework inert;
    return inert;
}

ISceneFramework* g_framework = nullptr;

} // namespace

ISceneFramework& GetSceneFramework() { return g_framework ? *g_framework : Inert(); }

void SetSceneFramework(ISceneFramework* framework) { g_framework = framework; }

void SetCurrentSceneController(QX_TaskNode* node) { GetSceneFramework().SetCurrentSceneController(node); }
