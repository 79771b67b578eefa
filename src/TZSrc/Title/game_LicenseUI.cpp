#include "TZSrc/Title/game_LicenseUI.h"

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Title/PolicyWindow.h"
#include "TZSrc/Title/game_PolicyDataManager.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"

namespace Scene::Title {

struct game_LicenseUI::Impl {
    int32_t state = kStateIdle;
    int32_t step = 0;
    Common::UI::UIObjectAnimationManager animations;
    game_PolicyDataManager data;
    game_PrivacyPolicyWindowView window;
    game_PrivacyPolicyInput input;
    uint8_t loaded = 0;
};

game_LicenseUI::game_LicenseUI() : m_impl(std::make_unique<Impl>()) { m_impl->window.SetActive(false); }

game_LicenseUI::~game_LicenseUI() = default;

void game_LicenseUI::OpenLicense(const LicenseWindowParam* param)
{
    const LicenseWindowParam fallback;
    const LicenseWindowParam& p = param ? *param : fallback;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    char name[32] = {};
    std::memcpy(name, p.patternName, sizeof name - 1);
    OpenLicenseFrom(buffers.GetBuffer(uint32_t(p.animationSlot)), size_t(buffers.GetSize(uint32_t(p.animationSlot))),
                    FileBufferText(p.documentSlot), name);
}

void game_LicenseUI::OpenLicenseFrom(const void* animationPackage, size_t packageSize, std::string_view documents,
                                     const char* patternName)
{
    Impl& d = *m_impl;
    d.animations.Clear();
    LoadWindowAnimations(d.animations, animationPackage, packageSize);
    d.data.LoadPolicyData(documents);
    PolicyWindowParam param;
    d.data.FillLicenseParam(patternName, param);
    param.twoButtons = false;
    param.buttons[0].finished = [&d] {
        if (d.state != kStateIdle) {
            d.state = kStateClosing;
            d.step = 0;
        }
    };
    d.window.Initialize(false);
    d.window.BuildPolicyWindow(param, d.animations);
    d.window.SetActive(false);
    d.input.Attach(&d.window);
    d.input.SetCallback(0, [](game_PrivacyPolicyWindowView& window, int32_t part) {
        window.Decide(part);
        if (part == kPartButton0)
            PlaySeConfirm();
    });
    d.input.SetCallback(2, [](game_PrivacyPolicyWindowView& window, int32_t) {
        window.Decide(kPartButton0);
        PlaySeDecide();
    });
    d.loaded = 1;
}

void game_LicenseUI::StartLicense()
{
    m_impl->state = kStateOpening;
    m_impl->step = 0;
}

void game_LicenseUI::UpdateLicense()
{
    Impl& d = *m_impl;
    switch (d.state) {
    case kStateOpening:
        if (d.step == 0) {
            d.input.Reset();
            d.window.SetActive(true);
            d.window.UnfocusAll();
            d.window.Open();
            PlaySeWindowOpen();
            d.step = 1;
        } else if (!d.window.IsAnimationPlaying()) {
            d.state = kStateShowing;
            d.step = 0;
        }
        break;
    case kStateShowing:
        if (!d.window.IsBusy())
            d.input.Update(kMainPad);
        break;
    case kStateClosing:
        if (StepWindowOut(d.window, d.step)) {
            d.state = kStateIdle;
            d.step = 0;
        }
        break;
    default:
        d.window.SetActive(false);
        break;
    }
    d.window.UpdateTree();
}

void game_LicenseUI::DrawLicense(float depth, int32_t layer)
{
    if (m_impl->window.IsActive())
        DrawCentred(m_impl->window, depth, layer);
}

bool game_LicenseUI::IsActive() const { return m_impl->state != kStateIdle; }
int32_t game_LicenseUI::GetState() const { return m_impl->state; }
bool game_LicenseUI::IsLoaded() const { return m_impl->loaded != 0; }
game_PrivacyPolicyWindowView& game_LicenseUI::Window() { return m_impl->window; }
game_PrivacyPolicyInput& game_LicenseUI::Input() { return m_impl->input; }

} // namespace Scene::Title
