#include "TZSrc/Scene/Consumer/CommandList.h"

#include <cstdio>

// The command lists are "Legacy command lists, training menus and story selection menus"'s;
// until then the manager is inert and names itself once on stderr when something opens it.
namespace {

void SayNotBuilt(bool& said, const char* what)
{
    if (said)
        return;
    said = true;
    std::fprintf(stderr, "menus: %s is not built yet; it does not open\n", what);
}

class InertCommandList final : public ICommandList {
public:
    void Open(int32_t, int32_t, int32_t, int32_t, int32_t) override { SayNotBuilt(said_, "the command list"); }
    void Close() override {}
    void Update() override {}
    void Draw() override {}
    bool IsOpen() override { return false; }
    void Reset() override {}

private:
    bool said_ = false;
};

} // namespace

ICommandList& GetCommandListManager()
{
    static InertCommandList manager;
    return manager;
}

void OpenChallengeCommandList()
{
    static bool said = false;
    SayNotBuilt(said, "the challenge command list");
}
