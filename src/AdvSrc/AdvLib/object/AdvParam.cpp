#include "AdvSrc/AdvLib/object/AdvParam.h"

#include "AdvSrc/AdvLib/AdvStandIn.h"

namespace advlib {

namespace {

bool g_saidChannel = false;
bool g_saidTrack = false;

}  // namespace

void AdvParamChannel::Reset(float initial)
{
    *this = AdvParamChannel{};
    value = initial;
}

void AdvParamChannel::Step()
{
    if (duration == 0)
        return;
    SayStandInOnce(g_saidChannel,
                   "a running channel's step is a stand-in until \"Story pictures and script commands\" builds the object parameters: the value is kept");
}

void AdvKeyTrack::Reset(float neutral)
{
    *this = AdvKeyTrack{};
    value = neutral;
}

void AdvKeyTrack::Evaluate()
{
    if (keyCount == 0)
        return;
    SayStandInOnce(g_saidTrack,
                   "a key track's evaluation is a stand-in until \"Story pictures and script commands\" builds the object parameters: the value is kept");
}

}  // namespace advlib
