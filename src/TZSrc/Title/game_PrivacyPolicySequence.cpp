#include "TZSrc/Title/game_PrivacyPolicySequence.h"

namespace Scene::Title {

namespace {
game_PrivacyPolicySequence* (*g_maker)() = nullptr;
}

game_PrivacyPolicySequence* CreatePrivacyPolicySequence() { return g_maker ? g_maker() : nullptr; }

void SetPrivacyPolicySequenceMaker(game_PrivacyPolicySequence* (*maker)()) { g_maker = maker; }

} // namespace Scene::Title
