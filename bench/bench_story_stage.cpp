// The story stage's frame: twelve characters walking back and forth with their move tasks,
// actions and two ground tests each, on the test room, with the camera following one; set
// against the renderer's 10,000-sprite frame in the same run. Target: at most a tenth of
// the sprite frame ("ratio").
#include "SpriteFrame.h"

#include "StoryStageBench.h"

namespace {

using Scene::Adv::AdvCharacter;
using story_stage_bench::kCharacters;
using story_stage_bench::Stage;

void BM_StoryStageAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state))
        return;
    QX_CRenderController controller(sprites.renderer);
    Stage stage;
    if (!stage.Start()) {
        state.SkipWithError("the test room could not be built");
        return;
    }
    sprite_frame::MeasureAgainstSpriteFrame(
        state, sprites, controller, [&] { stage.Frame(); }, "stage_us", "ratio");
    // That the frame did its work: the characters stand on the room and walk.
    int32_t grounded = 0, walking = 0;
    for (int32_t i = 0; i < kCharacters; ++i) {
        AdvCharacter* c = stage.characters.FindCharacter(("c" + std::to_string(i)).c_str());
        grounded += c->HasAttribute(AdvCharacter::kStateOnGround) ? 1 : 0;
        walking += c->GetTask() != nullptr ? 1 : 0;
    }
    state.counters["on_ground"] = grounded;
    state.counters["walking"] = walking;
    state.counters["camera_x"] = stage.camera.GetController()->GetBasePoint()[0];
}
BENCHMARK(BM_StoryStageAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
