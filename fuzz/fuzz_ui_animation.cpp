// libFuzzer target: the UI object animation files of a screen's UI package (the main menu's
// buttons and tabs, the policy window: "Name", "ObjectPathList", "AnimationList") and the
// clips they give. The input is one document or, when it opens as a package, the package
// the screen hands over. Every set's clips are then played on a node tree built from the
// paths the keys address: each clip started by name, stepped to a little past its end (at
// most a few hundred frames), applied at chosen frames, and its keys selected as the nodes
// select them.
#include "FuzzHarness.h"

#include <map>
#include <memory>
#include <string>

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/UI/UIClip.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "TZSrc/UI/game_UIObject.h"

using namespace Scene::Common::UI;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

namespace {

class Node final : public game_UIObject {
public:
    void OnAnimationEvent(float value, const char* text) override
    {
        events += uint64_t(value != 0.0f) + (text ? uint8_t(text[0]) : 0);
    }
    uint64_t events = 0;
};

// A tree with a node for every path the clips address ("root/frame/icon": root, then its
// child "frame", then that one's "icon"), at most 64 nodes.
class Tree {
public:
    explicit Tree(const UIClipTable& table)
    {
        root_.Initialize(true);
        root_.SetName("root", 0);
        for (uint32_t c = 0; c < table.count; ++c)
            for (uint32_t k = 0; k < table.clips[c].keyCount; ++k)
                if (const char* path = table.clips[c].keys[k].path)
                    Add(path);
        root_.SetAnimationList(table);
    }
    Node& Root() { return root_; }
    uint64_t Events() const
    {
        uint64_t sum = root_.events;
        for (const auto& [path, node] : nodes_)
            sum += node->events;
        return sum;
    }

private:
    void Add(const std::string& path)
    {
        game_UIObject* parent = &root_;
        std::string prefix;
        size_t start = path.compare(0, 5, "root/") == 0 ? 5 : 0;
        while (start < path.size() && nodes_.size() < 64) {
            const size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            prefix += "/" + name;
            auto it = nodes_.find(prefix);
            if (it == nodes_.end()) {
                auto node = std::make_unique<Node>();
                node->Initialize(true);
                node->SetName(name.c_str(), int32_t(nodes_.size()) + 1);
                parent->AddChild(node.get());
                it = nodes_.emplace(prefix, std::move(node)).first;
            }
            parent = it->second.get();
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
    }
    Node root_;
    std::map<std::string, std::unique_ptr<Node>> nodes_;
};

void Play(const UIClipTable& table)
{
    Tree tree(table);
    Node& root = tree.Root();
    UIClipKeyList keys;
    uint64_t sum = 0;
    for (uint32_t c = 0; c < table.count && c < 32; ++c) {
        const UIClipDef* clip = &table.clips[c];
        const uint32_t length = GetUIAnimationLength(clip);
        for (uint32_t frame : {0u, 1u, length / 2, length, length + 1}) {
            CollectUIClipValues(clip, frame, keys);
            sum += keys.size();
            CollectUIClipNextKeys(clip, frame, keys);
            sum += keys.size();
            CollectUIClipEvents(clip, frame, keys);
            for (const UIClipKey* key : keys)
                sum += uint32_t(FindUIClipKey(keys, key->path, key->property));
            root.ApplyAnimationFrame(clip, frame);
        }
        root.PlayAnimation(clip->name);
        for (int32_t step = 0; step < 400 && root.IsAnimationPlaying(); ++step) {
            root.StepAnimation();
            root.UpdateTree();
        }
        root.RestoreState(true);
    }
    root.StopAnimation();
    fuzz_harness::Sink(sum + tree.Events());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz_harness::Copy(data, size);
    UIObjectAnimationManager animations;
    QX_CPackage package;
    if (package.Open(bytes.get(), uint32_t(size), "fuzz_ui.pac", nullptr))
        animations.LoadPackage(package);
    else
        animations.LoadAnimationFile(bytes.get(), size, "fuzz.json");
    for (size_t s = 0; s < animations.GetSetCount(); ++s) {
        const UIClipSet* set = animations.GetSet(s);
        UIClipTable table;
        if (animations.FindClipSet(set->name, &table))
            Play(table);
    }
    fuzz_harness::EndInput();
    return 0;
}
