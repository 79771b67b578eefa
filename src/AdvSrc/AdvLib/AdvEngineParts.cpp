#include "AdvSrc/AdvLib/AdvEngineParts.h"

#include "AdvSrc/AdvLib/AdvStandIn.h"
#include "AdvSrc/AdvLib/adv_engine.h"

namespace advlib {

namespace {

bool g_saidText = false;
bool g_saidObjects = false;
bool g_saidEffect = false;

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

CAdvObjectList::CAdvObjectList()
{
    SayStandInOnce(g_saidObjects, "the picture-object list is a stand-in until \"Story pictures and script commands\" builds it: it holds no picture and draws nothing");
}

void CAdvObjectList::Init() {}

void CAdvObjectList::ClearAll() {}

void CAdvObjectList::Update()
{
    if (CAdvEngine* engine = GetAdvEngine())
        engine->StepScreenFade();
}

void CAdvObjectList::Draw() {}

CAdvScreenEffect::CAdvScreenEffect()
{
    SayStandInOnce(g_saidEffect, "the screen effect is a stand-in until \"Story pictures and script commands\" builds it: it draws no filter");
}

void CAdvScreenEffect::Init() {}

void CAdvScreenEffect::StepFilter() {}

void CAdvScreenEffect::Draw() {}

}  // namespace advlib
