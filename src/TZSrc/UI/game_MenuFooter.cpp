/*
 * Holds the footer bar, its row of button guides and the guide character, and moves and draws them
 * together. The bar has no stored width: it is worked out from the row's size whenever it is
 * needed, so it follows the guides. Initialize comes before guides are added, because it empties
 * the row and picks the label style that each added guide is given. Guides are then added and laid
 * out, as the factory function at the end does.
 */
#include "TZSrc/UI/game_MenuFooter.h"

#include <algorithm>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

namespace {

constexpr float kStretch[4] = {28.0f, 0.0f, 8.0f, 64.0f};
constexpr UIPoint kDefaultPosition = {1260.0006f, 690.0003f};
// About 22 units: with the default position the row's reference point is at x = 1260 - 22 = 1238.
constexpr float kRowInset = 24.000011f - 2.000001f;
constexpr float kGuideCharacterY = 574.00024f;

} // namespace

class game_MenuFooter::Impl {
public:
    virtual ~Impl() = default;

    int32_t barImage = -1;
    uint32_t colour = 0xFFFFFFFFu;
    UIPoint position = kDefaultPosition;
    UIPoint offset = {-3.333335f, 0.0f};
    UIPoint anchor = {1.0f, 0.5f};
    float barHeight = 0.0f;
    float extraWidth = kExtraWidth;
    int32_t visible = 1;
    int32_t guideCharacterShown = 1;
    game_GuideButtonManager guides;
    game_GuideCharacter guideCharacter;
    int32_t lightStyle = 0;
};

game_MenuFooter::game_MenuFooter() : m_impl(std::make_unique<Impl>()) {}

game_MenuFooter::~game_MenuFooter() = default;

void game_MenuFooter::Initialize(int32_t style, const UIPoint* position,
                                 game_GuideCharacter::IVoiceManager* voiceManager)
{
    Impl& m = *m_impl;
    if (!FindUIImage("Common_Footer.hip", &m.barImage))
        m.barImage = -1;
    // These fields have initialisers too, but a footer can be initialised again after its offset
    // or visibility has changed.
    m.offset = {-3.333335f, 0.0f};
    m.anchor = {1.0f, 0.5f};
    m.extraWidth = kExtraWidth;
    float w = 0.0f, h = 0.0f;
    GetUIImageSize(m.barImage, &w, &h);
    m.barHeight = h;
    m.visible = 1;
    m.guideCharacterShown = 1;

    m.guides.Clear();
    m.guideCharacter.Setup(voiceManager);
    m.position = position ? *position : kDefaultPosition;
    m.guides.SetPosition({m.position.x - kRowInset, m.position.y});
    // The row's right end sits on its reference point, centred on it vertically.
    m.guides.SetSpacing(1.0f, 0.5f);
    m.guides.SetAlign(7);
    m.colour = style == 1 ? 0xFFFFFFFFu : kBrownBar;
    m.lightStyle = style == 1 ? 1 : 0;
}

void game_MenuFooter::AddGuide(const char* textId, int32_t actionIndex)
{
    // The style is handed over as the guide is added. Initialize, which sets it, also clears the
    // row, so guides added through the footer share one style.
    m_impl->guides.AddGuide(textId, actionIndex, m_impl->lightStyle);
}

void game_MenuFooter::AddGuideWithTag(const char* textId, const char* glyphTag, bool isTextId)
{
    m_impl->guides.AddGuideWithTag(textId, glyphTag, isTextId, m_impl->lightStyle);
}

void game_MenuFooter::LayoutGuides() { m_impl->guides.Layout(); }
void game_MenuFooter::ClearGuides() { m_impl->guides.Clear(); }
void game_MenuFooter::SetGuideButtonStyle(int32_t value) { m_impl->guides.SetLayoutVariant(value); }
void game_MenuFooter::SetVisible(bool visible) { m_impl->visible = visible ? 1 : 0; }
void game_MenuFooter::SetGuideCharacterVisible(bool visible) { m_impl->guideCharacterShown = visible ? 1 : 0; }

void game_MenuFooter::SetOffsetY(float value)
{
    // Replaces both parts of the offset, including the -3.333335 that Initialize puts in x, so the
    // bar's right edge moves from about 1256.67 to 1260. A value of 30 moves the footer down by 20
    // units.
    m_impl->offset = {0.0f, value * kUIScale};
    m_impl->guides.SetOffset(m_impl->offset);
}

game_GuideCharacter& game_MenuFooter::GetGuideCharacter() { return m_impl->guideCharacter; }
game_GuideButtonManager& game_MenuFooter::GetGuideButtons() { return m_impl->guides; }
uint32_t game_MenuFooter::GetColour() const { return m_impl->colour; }
int32_t game_MenuFooter::GetLightStyle() const { return m_impl->lightStyle; }
float game_MenuFooter::GetBarWidth() const { return m_impl->extraWidth + m_impl->guides.GetRowSize().x; }

void game_MenuFooter::Update()
{
    m_impl->guides.Update();
    m_impl->guideCharacter.Update();
}

void game_MenuFooter::Reset()
{
    m_impl->guides.Reset();
    m_impl->guideCharacter.Reset();
}

void game_MenuFooter::Draw(float alpha, float depth, int32_t layer)
{
    Impl& m = *m_impl;
    // Hides the row and the guide character along with the bar; Update does not look at this flag
    // and keeps running them.
    if (!m.visible)
        return;
    const float w = GetBarWidth(), h = m.barHeight;
    if (!IsMissingImage(m.barImage)) {
        // The clamp keeps the product within one byte; past 255 the shift would lose its top bits,
        // and a negative value has no defined conversion to unsigned. For the brown bar, alpha 0.5
        // gives 127.
        const uint32_t barAlpha = uint32_t(float(m.colour >> 24) * std::clamp(alpha, 0.0f, 1.0f));
        const uint32_t colour = (m.colour & 0x00FFFFFFu) | barAlpha << 24;
        const float rect[4] = {0.0f, 0.0f, w, h};
        TextTransform transform;
        // The anchor is the fraction of the bar that lies left of and above the position. A bar
        // 234 wide and 40 high, with the default position and initial offset, starts at x = 1260 -
        // 234 - 3.33 = 1022.67 and y = 690 - 20 = 670.
        transform.matrix[12] = -m.anchor.x * w + m.position.x + m.offset.x;
        transform.matrix[13] = -m.anchor.y * h + m.position.y + m.offset.y;
        DrawSprite2D(m.barImage, rect, kStretch, depth, layer, colour, 1, 0, &transform, 0, 0, 0, 1.0f, 1.0f);
    }
    // Outside the image test, so the guides still show when the bar's image is missing.
    m.guides.Draw(alpha, depth, layer);
    if (m.guideCharacterShown)
        m.guideCharacter.Draw(alpha, 0.0f, kGuideCharacterY, depth, layer);
}

std::unique_ptr<game_MenuFooter> MakeOneGuideFooter(float offsetY, const char* textId, int32_t actionIndex)
{
    auto footer = std::make_unique<game_MenuFooter>();
    // Comes first because it would undo the visibility, offset and guide set below. The caller
    // gets the footer hidden and shows it with SetVisible.
    footer->Initialize(1, nullptr, nullptr);
    footer->SetGuideCharacterVisible(false);
    footer->SetVisible(false);
    footer->SetOffsetY(offsetY);
    footer->ClearGuides();
    footer->AddGuide(textId, actionIndex);
    footer->LayoutGuides();
    return footer;
}

} // namespace Scene::Common::UI
