#include "TZSrc/Title/SCENE_CTitleLoop.h"

namespace {

class TitleStandIn final : public QX_TaskNode {
public:
    int32_t Update() override { return 0; }
};

QX_TaskNode* (*g_maker)() = nullptr;

} // namespace

void SetTitleLoopMaker(QX_TaskNode* (*maker)()) { g_maker = maker; }

QX_TaskNode* SCENE_CTitleLoopFactory::Create() { return g_maker ? g_maker() : new TitleStandIn; }
