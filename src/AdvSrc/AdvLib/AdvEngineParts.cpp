/*
 * A message window whose methods change nothing except that Reset clears keyReleaseWait;
 * constructing one reports this through SayStandInOnce, which is handed g_saidText as its flag.
 */
#include "AdvSrc/AdvLib/AdvEngineParts.h"

#include "AdvSrc/AdvLib/AdvStandIn.h"

namespace advlib {

namespace {

bool g_saidText = false;

}  // namespace

CAdvText::CAdvText()
{
    SayStandInOnce(g_saidText,
               "the message window is a stand-in until \"Story message window\" builds it: it shows no text, every page is complete and input is enabled");
}

void CAdvText::Init(const AdvScriptLoadRecord&) {}

void CAdvText::Reset(const int32_t*) { keyReleaseWait = false; }

void CAdvText::Release() {}

void CAdvText::Update() {}

void CAdvText::Draw() {}

}  // namespace advlib
