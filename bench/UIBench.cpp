// The UI frame: 500 nodes (sprites, nine-slices, number fonts and texts under 25 panels),
// 100 of them playing looping 20-key clips from a UI animation file, updated and drawn into
// the render command buffer of the recording path, which is emptied each frame. Target:
// under 0.3 ms a frame on one core. Beside it, reading a 200-clip animation file: under
// 2 ms.
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_UIObject.h"
#include "fixtures/UIAnimationFileWriter.h"
#include "support/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Scene::Common::UI;

// The 5 x 5 panels with four players each need 100 clips, the count passed to BusyFile below, so a
// change to the rows or panels must change that literal too. kItemsPerClip sizes both the clips
// and the leaves under each player, which keeps the two matched.
constexpr int kRows = 5, kPanelsPerRow = 5, kItemsPerClip = 3;

// Owns the nodes: the parents receive raw pointers through AddChild, while the unique_ptrs in
// nodes keep each object at a fixed heap address. Members are destroyed in reverse order, so the
// nodes go first, then the root, and the clip manager outlives the nodes playing its clips.
struct Tree {
    std::unique_ptr<UIObjectAnimationManager> clips = std::make_unique<UIObjectAnimationManager>();
    game_UIObject root;
    std::vector<std::unique_ptr<game_UIObject>> nodes;

    Tree()
    {
        // These managers are process-wide and the library may run a benchmark function several
        // times, so each Tree sets them up anew before it registers images that the leaves then
        // ask for by name.
        RenderCommandBuffer::GetInstance()->Init(0x400000);
        TextureListManager::GetInstance()->Init(16);
        GAME_CETCManager::GetInstance().Clear();
        const int32_t image = test_support::AddMemoryImageList(64, 64, false);
        const int32_t font = test_support::AddMemoryImageList(128, 128, true);
        GAME_CETCManager::GetInstance().RegistTexture("bench.hip", image, 0, -1, 0);
        GAME_CETCManager::GetInstance().RegistTexture("num_UserResource.hip", font, 0, -1, 0);

        // 100 clips of 20 keys over three items each: a clip's paths are "root/item<n>"
        // below the node that plays it.
        const std::string file = ui_fixtures::BusyFile(100, 20, kItemsPerClip).Write();
        clips->LoadAnimationFile(file.data(), file.size(), "bench.json");
        UIClipTable table;
        clips->FindClipSet("Busy", &table);

        // 5 rows of 5 panels; each panel holds 4 players (3 leaves each) and 2 leaves of
        // its own, each row 4 more leaves: 5 + 25 + 100 + 300 + 50 + 20 = 500 nodes.
        root.SetSize(1280, 720);
        // Both counters run across the whole tree and never restart: clip reaches 99 and leaf 369.
        // Row 2, panel 3, player 1 plays clip (2 * 5 + 3) * 4 + 1 = 53.
        int clip = 0, leaf = 0;
        for (int r = 0; r < kRows; ++r) {
            auto row = std::make_unique<game_UIObject>();
            row->SetSize(1250, 120);
            // Centres the rows on the root: y runs -260, -130, 0, 130, 260, leaving a gap of 10
            // between rows 120 high. The panels' x, from -500 to 500, follows the same pattern.
            row->SetPosition(0, float(r) * 130 - 260);
            root.AddChild(row.get());
            for (int p = 0; p < kPanelsPerRow; ++p) {
                auto panel = std::make_unique<game_UIObject>();
                panel->SetSize(240, 120);
                panel->SetPosition(float(p) * 250 - 500, 0);
                row->AddChild(panel.get());
                for (int g = 0; g < 4; ++g, ++clip) {
                    auto player = std::make_unique<game_UIObject>();
                    player->SetSize(60, 30);
                    player->SetPosition(float(g) * 60 - 90, 0);
                    panel->AddChild(player.get());
                    // The names item0 to item2 are the ones the clip's paths end in; under other
                    // names the clip would have no leaves to move. Three consecutive leaf numbers
                    // also give each player one leaf of each kind.
                    for (int i = 0; i < kItemsPerClip; ++i)
                        AddLeaf(*player, leaf++, ("item" + std::to_string(i)).c_str());
                    // Comes after the leaves are attached and before the clip starts, so the state
                    // is saved before any animation has touched it.
                    player->SaveState(true);
                    player->SetAnimationList(table);
                    player->PlayAnimation(("clip" + std::to_string(clip)).c_str());
                    // Moved only after the last use, as the local pointer is null from here on.
                    nodes.push_back(std::move(player));
                }
                for (int i = 0; i < 2; ++i)
                    AddLeaf(*panel, leaf++, "extra");
                nodes.push_back(std::move(panel));
            }
            for (int i = 0; i < 4; ++i)
                AddLeaf(*row, leaf++, "extra");
            nodes.push_back(std::move(row));
        }
    }
    // This body runs before the members are destroyed, so the nodes' destructors run with the
    // texture tables already cleared and the command buffer already reinitialised to 0.
    ~Tree()
    {
        GAME_CETCManager::GetInstance().Clear();
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }

    // n chooses the kind of leaf and also serves as its number in SetName: leaf 7 gives 7 % 3 = 1,
    // a nine-slice.
    void AddLeaf(game_UIObject& parent, int n, const char* name)
    {
        std::unique_ptr<game_UIObject> leaf;
        switch (n % 3) {
        case 0: {
            auto sprite = std::make_unique<game_Sprite>();
            sprite->SetImage("bench.hip");
            sprite->FitToImage(true);
            leaf = std::move(sprite);
            break;
        }
        case 1: {
            auto slice = std::make_unique<game_SliceSprite>();
            slice->SetImage("bench.hip");
            slice->SetStretchRegion(16, 16, 32, 32);
            slice->SetSize(80, 40);
            leaf = std::move(slice);
            break;
        }
        default: {
            auto number = std::make_unique<game_UserResourceNumber>();
            // With n at most 369 the value keeps seven digits, so the number leaves all have the
            // same count of digits to draw.
            number->SetNumber(1234567 + n);
            number->UpdateSize(true);
            leaf = std::move(number);
            break;
        }
        }
        leaf->SetName(name, n);
        parent.AddChild(leaf.get());
        nodes.push_back(std::move(leaf));
    }

    // The root is a plain member outside the vector, so it is not counted in the 500.
    size_t Count() const { return nodes.size(); }
};

void BM_UIFrame(benchmark::State& state)
{
    // Built ahead of the loop, so the setup stays out of the measured time.
    Tree tree;
    for (auto _ : state) {
        tree.root.UpdateTree();
        tree.root.DrawTreeAt(nullptr, nullptr, 0, 1.0f);
        // Part of the timed frame. Without it the commands of successive iterations would pile up
        // in a buffer that is sized only once, in the constructor.
        RenderCommandBuffer::GetInstance()->Reset();
    }
    state.counters["nodes"] = double(tree.Count());
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMillisecond);

void BM_ReadAnimationFile200Clips(benchmark::State& state)
{
    // 200 clips over 16 items make 3,200 clip and item pairs, against 300 in the frame benchmark's
    // file.
    const std::string file = ui_fixtures::BusyFile(200, 20, 16).Write();
    for (auto _ : state) {
        // A fresh manager each time keeps a load from meeting clips left by the previous
        // iteration; its construction and destruction are timed as well.
        UIObjectAnimationManager manager;
        benchmark::DoNotOptimize(manager.LoadAnimationFile(file.data(), file.size(), "bench.json"));
    }
    state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_ReadAnimationFile200Clips)->Unit(benchmark::kMillisecond);

// The same file through the JSON library's event parser with a handler that keeps nothing:
// the part of the read no reader on that library can avoid.
struct IgnoreEverything final : nlohmann::json_sax<nlohmann::json> {
    // Returning true tells the parser to carry on. A false from any of these handlers would end
    // the parse early, and the time would cover just part of the file.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Malformed input stops here, and sax_parse then returns false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void BM_LexAnimationFile200Clips(benchmark::State& state)
{
    // The arguments must stay equal to those of BM_ReadAnimationFile200Clips, as the two times
    // compare only over the same file.
    const std::string file = ui_fixtures::BusyFile(200, 20, 16).Write();
    for (auto _ : state) {
        IgnoreEverything handler;
        // Feeds events straight to the handler without building a JSON tree, so the time is that
        // of reading tokens and checking the grammar.
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(file.data(), file.data() + file.size(), &handler));
    }
}
BENCHMARK(BM_LexAnimationFile200Clips)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
