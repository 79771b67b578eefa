// libFuzzer target: the story staff roll file ("adv/ui/staffroll/staffroll.json") as the story
// UI manager hands it to the staff roll screen, in a block of exactly its size. The input is
// one file, or two separated by a NUL byte (the second keeps any further NUL bytes): the
// second is loaded over the first, as a later file of a scene is, so that a reload frees
// what the first held and a refused one keeps it. After each load every block and the last
// line are laid out and scrolled for a few frames (the pools, the spawn and the layout's
// arithmetic on the file's numbers), and every line is walked as the screen reads it.
#include "FuzzHarness.h"

#include <string>
#include <vector>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "TZSrc/Adv/UI/AdvStaffrollDataManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollNodeManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"

namespace {

constexpr int32_t kFrames = 6;

uint64_t Walk(const Scene::Adv::UI::Staffroll::StaffrollNodeData& node)
{
    return uint32_t(node.type) + uint32_t(node.spacing) + uint8_t(node.first.textId[0]) + node.first.colour +
           uint8_t(node.second.textId[0]) + node.second.colour;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    advlib::CreateAdvEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Scene::Adv::UI;
    const std::vector<std::string> files = fuzz_harness::SplitAtNul(data, size, 2);
    AdvStaffrollUI screen;
    screen.PreparePools();
    screen.Initialize(false);
    screen.SetActive(true);
    uint64_t sum = 0;
    for (const std::string& file : files) {
        const auto bytes = fuzz_harness::Copy(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        sum += screen.Load(reinterpret_cast<const char*>(bytes.get()), file.size());
        const Staffroll::AdvStaffrollDataManager& roll = screen.GetData();
        const Staffroll::StaffrollCommonParam& style = roll.GetCommonParam();
        sum += uint32_t(style.scrollAreaOffsetX) + uint32_t(style.lastNodeStopY) + Walk(roll.GetLastNode());
        for (const Staffroll::StaffrollCallBlock& block : roll.GetBlocks()) {
            for (const Staffroll::StaffrollNodeData* node : block.nodes)
                sum += Walk(*node);
            const Staffroll::StaffrollCallBlock* found = nullptr;
            sum += roll.FindBlock(block.name, &found) && found != nullptr;
            // Straight to the layout: the screen's own PlayBlock notes every block on stderr.
            screen.GetNodes().PlayBlock(block.nodes, kFrames);
            for (int32_t n = 0; n <= kFrames; ++n)
                screen.UpdateTree();
            sum += screen.GetNodes().GetActiveNodes().size() + uint32_t(screen.GetNodes().ScrollPosition());
        }
        screen.GetNodes().ShowLastNode(&roll.GetLastNode(), kFrames);
        for (int32_t n = 0; n <= kFrames; ++n)
            screen.UpdateTree();
        sum += screen.GetNodes().GetActiveNodes().size() + uint32_t(screen.GetNodes().GetScrollTo());
    }
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
