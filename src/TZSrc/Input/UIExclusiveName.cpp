#include "TZSrc/Input/UIExclusiveName.h"

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Gate {
    std::vector<std::string> stack;
    std::string override_;
};

Gate& G()
{
    static Gate g;
    return g;
}

} // namespace

const char* GetTopUIExclusiveName()
{
    if (!G().override_.empty())
        return G().override_.c_str();
    return G().stack.empty() ? "" : G().stack.back().c_str();
}

void PushUIExclusiveName(const UIExclusiveName& record)
{
    if (G().stack.size() > 8)
        ReportContinueError("PushUIExclusiveName");
    G().stack.emplace_back(record.name, strnlen(record.name, sizeof record.name));
}

void RemoveUIExclusiveName(const char* name)
{
    if (!name || !*name)
        return;
    auto& s = G().stack;
    s.erase(std::remove(s.begin(), s.end(), std::string(name)), s.end());
}

void SetUIExclusiveNameOverride(const char* name) { G().override_ = name ? name : ""; }

// The lock is the consumer layer's input-lock word.
int32_t IsUIInputLocked() { return ConsLayerState::GetInstance().inputLock; }

void SetUIInputLocked(int32_t locked) { ConsLayerState::GetInstance().inputLock = locked; }

bool IsUIInputOpenFor(const char* name)
{
    if (IsUIInputLocked())
        return false;
    return std::strcmp(name ? name : "", GetTopUIExclusiveName()) == 0;
}

void ResetUIExclusiveNames()
{
    G().stack.clear();
    G().override_.clear();
    SetUIInputLocked(0);
}
