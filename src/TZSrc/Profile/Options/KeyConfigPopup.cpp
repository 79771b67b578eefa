/*
 * Owns a panel and a join prompt for each slot and steps them all from one fade state. Build has
 * to come first, then Open; after that the owner calls Update once a frame and Draw while the
 * result is 1. During opening only the slot that opened the window has its panel zoomed and faded,
 * and panels take input only in the active state. The joined flags decide which panels are updated
 * and whether Draw shows a slot's panel or its invitation.
 */
#include "TZSrc/Profile/Options/KeyConfigPopup.h"

#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Scene/TeamSelect/KeyEntryPrompt.h"
#include "TZSrc/UI/GlyphCrossfade.h"
#include "TZSrc/UI/InputGuideGlyphs.h"

namespace Scene::Options {

namespace {

// Column by column: slots 0 and 1 on the left, 2 and 3 on the right. The steps between slots
// (546.67 across, 287.33 down) match those of the slot backgrounds, so change both together.
// Draw's x and y do not reach the panels.
constexpr float kPanelX[KeyConfigPopup::kSlots] = {120.0f, 120.0f, 666.67f, 666.67f};
constexpr float kPanelY[KeyConfigPopup::kSlots] = {140.0f, 427.33f, 140.0f, 427.33f};
constexpr float kPanelWidth = 513.33f;
constexpr float kPanelHeight = 144.0f;

} // namespace

void DrawKeyConfigInvitation(const KeyEntryPrompt& prompt, const float origin[2], float zoom, uint8_t alpha,
                             float depth, int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const uint32_t colour = (uint32_t(alpha) << 24) | 0xFFFFFF;
    canvas.Image("Common_SubWindowMask.hip", origin[0] + 76.0f * zoom, origin[1] + 34.67f * zoom, 529.33f * zoom,
                 273.33f * zoom, 1.0f, false, KeyConfigDraw{depth + 0.006f, layer, colour});
    canvas.Image("Common_TextBg_01.hip", origin[0] + 90.0f * zoom, origin[1] + 126.67f * zoom, 500.0f * zoom,
                 80.0f * zoom, 1.0f, false, KeyConfigDraw{depth + 0.005f, layer, colour});
    // The glyph style is global and is not saved here: whatever it was before, later drawing finds
    // the menu-key style.
    GlyphInputStyle = Common::UI::kGlyphPadOnly;
    prompt.Draw(origin[0] + 86.67f * zoom, origin[1] + 21.33f * zoom, depth + 0.004f, layer, alpha);
    GlyphInputStyle = Common::UI::kGlyphMenuKeys;
}

KeyConfigPopup::KeyConfigPopup()
{
    for (auto& prompt : m_prompts)
        prompt = std::make_unique<KeyEntryPrompt>();
}

// Defined here because the header only declares KeyEntryPrompt, and the unique_ptr members need
// the complete type to delete it.
KeyConfigPopup::~KeyConfigPopup() { ReleasePanels(); }

void KeyConfigPopup::ReleasePanels()
{
    for (auto& panel : m_panels)
        panel.reset();
}

void KeyConfigPopup::Build()
{
    // The pause menu builds again at every pause: the old panels go first.
    ReleasePanels();
    m_result = 0;
    m_fade.counter = 0;
    m_fade.limit = KeyConfigPopupFade::kFrames;
    for (int32_t i = 0; i < kSlots; ++i) {
        m_joined[i] = 0;
        m_panels[i] = std::make_unique<KeyConfigPanel>();
        m_panels[i]->Init(0, i, i, kPanelX[i], kPanelY[i], kPanelWidth, kPanelHeight);
        m_prompts[i]->Setup(KeyEntryPrompt::kBoxWidth, KeyEntryPrompt::kBoxHeight);
    }
    m_fade.zoom = 0.0f;
    m_fade.alpha = 0xFF;
    m_fade.state = KeyConfigPopupFade::kClosed;
}

// Does nothing for a slot out of range or before Build has made the panels, so the result stays 0.
// The panel starts at scale 0 and alpha 0 to match the fade until Update drives both.
void KeyConfigPopup::Open(int32_t slot)
{
    if (slot < 0 || slot >= kSlots || !m_panels[slot])
        return;
    m_result = 1;
    m_joined[slot] = 1;
    m_panels[slot]->Reload(slot);
    m_fade.Open();
    m_panels[slot]->SetScale(0.0f);
    m_panels[slot]->SetAlpha(0);
    m_openingSlot = slot;
}

void KeyConfigPopup::OpenForFirstPlayer(bool padMode) { OpenFor(0, padMode); }

void KeyConfigPopup::OpenFor(int32_t slot, bool padMode)
{
    // Done for any slot, since panel 0 is the only one with a choice; its mode is set again if
    // slot 0 joins later.
    if (m_panels[0])
        m_panels[0]->SetPadMode(padMode);
    Open(slot);
}

int32_t KeyConfigPopup::Update()
{
    switch (m_fade.state) {
    case KeyConfigPopupFade::kOpening:
        m_fade.StepOpening();
        if (KeyConfigPanel* panel = GetPanel(m_openingSlot)) {
            panel->SetScale(m_fade.zoom);
            panel->SetAlpha(m_fade.alpha);
        }
        break;
    case KeyConfigPopupFade::kActive: UpdateActive(); break;
    case KeyConfigPopupFade::kClosing:
        // The result drops in the same frame the fade ends, so the owner sees 0 at once.
        if (m_fade.StepClosing())
            m_result = 0;
        break;
    case KeyConfigPopupFade::kClosed: return 0;
    }
    return m_result;
}

void KeyConfigPopup::UpdateActive()
{
    const KeyConfigInput& in = GetKeyConfigInput();
    for (int32_t i = 0; i < kSlots; ++i) {
        if (m_joined[i] || !m_panels[i] || !in.trigger(i, kCodeDecide))
            continue;
        m_joined[i] = 1;
        // The mode first, so the working copy comes from the device the panel edits.
        m_panels[i]->SetPadMode(i != 0 || in.frameDevice() == 1);
        m_panels[i]->Reload(i);
        // The window has finished opening by now, so a late joiner appears at full size without a
        // zoom of its own.
        m_panels[i]->SetScale(1.0f);
        m_panels[i]->SetAlpha(0xFF);
    }
    bool anyActive = false;
    for (int32_t i = 0; i < kSlots; ++i) {
        if (!m_joined[i])
            continue;
        // This also runs a panel that joined in the loop above; its first update after a load only
        // makes it active.
        m_panels[i]->Update();
        if (m_panels[i]->GetState() == KeyConfigPanel::kActive)
            anyActive = true;
        else
            m_joined[i] = 0;
    }
    if (!anyActive) {
        // All joined flags are 0 here, so the closing frames draw the invitation in each slot.
        m_fade.state = KeyConfigPopupFade::kClosing;
        m_fade.counter = 0;
    }
}

void KeyConfigPopup::Draw(float x, float y, float depth, int32_t layer)
{
    if (m_result == 0)
        return;
    DrawKeyConfigWindow(m_fade, x, y, "Option_System_pop_act", depth, layer);
    for (int32_t i = 0; i < kSlots; ++i) {
        float origin[2];
        DrawKeyConfigSlot(m_fade, x, y, i, origin, depth, layer);
        if (m_joined[i] && m_panels[i])
            m_panels[i]->Draw(depth, layer);
        else
            DrawKeyConfigInvitation(*m_prompts[i], origin, m_fade.zoom, m_fade.alpha, depth, layer);
    }
}

} // namespace Scene::Options
