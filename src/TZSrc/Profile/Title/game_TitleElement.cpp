/*
 * Draws one row of the title list and keeps its selection, lock and animation state. The
 * constructor settles the condition text and the lock from the entry, and SetSelect picks the
 * key-frame sequence. Draw then advances the plate and the sequence, reads the current scales and
 * places the parts around the row's centre. The element owns the entry's plate and frees it in
 * Release, which the destructor also calls.
 */
#include "TZSrc/Profile/Title/game_TitleElement.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TZSrc/Profile/Title/TitleCanvas.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"

namespace Scene::Profile {

namespace {

// The row's design factor, as the double its layout numbers were made with.
constexpr double kRow23 = 0.6666669845581055;
constexpr uint32_t kDrawModeWord = 0x10200u;
constexpr float kOriginX = 528.33356f;
constexpr float kOriginY = 85.333374f;
constexpr float kTermsOffset[5] = {1.0f, 0.0f, 2.0f, 0.0f, 4.0f};
constexpr float kCompleteOffset[5] = {1.0f, 0.0f, 2.0f, -1.0f, 4.0f};
constexpr uint32_t kLabelSelectedRgb = 0xF4D666u;
constexpr uint32_t kLabelRgb = 0xDADADAu;
constexpr uint32_t kCompleteColour = 0xFFFF3275u;
// The slice arrays go to the canvas with the stretched sprites, one array for each kind of band,
// mask or frame.
constexpr float kWideSlices[4] = {28, 0, 8, 256};
constexpr float kTextBandSlices[4] = {30, 0, 4, 64};
constexpr float kMaskSlices[4] = {22, 22, 20, 20};
constexpr float kFrameSlices[4] = {42, 46, 46, 36};

const char* const kFirstForms[] = {"Title_Conditions_Run", "Title_Conditions_Dodge", "Title_Conditions_Basket",
                                   "Title_Conditions_Didaz", "Title_Conditions_Random"};

// Replaces the top byte of the colour with the alpha: 128 over 0xF4D666 gives 0x80F4D666.
uint32_t Over(uint32_t a, uint32_t rgb) { return (a << 24) | (rgb & 0xFFFFFFu); }

// Small vertical correction by font group. A group outside 0-4 gets none, so an unexpected group
// still draws its text.
float Offset(const float (&table)[5], int32_t group) { return group >= 0 && group < 5 ? table[group] : 0.0f; }

} // namespace

game_TitleElement::game_TitleElement(const Common::UI::UIAnimSequenceSet* sequences, const TitleEntryData& entry)
    : m_entry(entry), m_anim(sequences)
{
    height = kHeight;
    maskValue = kMaskValue;
    selectable = 1;
    alpha = 255;
    scale = 1.0f;
    // Only the ids in kFirstForms get the suffix: "Title_Conditions_Run" with number 1 becomes
    // "Title_Conditions_Run_first", while number 5 keeps the plain id.
    if (m_entry.conditionNumber == 0 || m_entry.conditionNumber == 1)
        for (const char* id : kFirstForms)
            if (m_entry.conditionId == id) {
                m_entry.conditionId += "_first";
                break;
            }
    // Equal numbers count as earned. SetValue can overwrite this later without touching the
    // entry's numbers.
    m_locked = m_entry.target > m_entry.current ? 1 : 0;
    m_anim.Select(0);
}

game_TitleElement::~game_TitleElement() { game_TitleElement::Release(); }

void game_TitleElement::Release()
{
    if (m_entry.plate != nullptr) {
        m_entry.plate->Release();
        delete m_entry.plate;
        // Cleared so that the destructor, or a second Release, does not free the plate again.
        m_entry.plate = nullptr;
    }
}

void game_TitleElement::SetSelect(bool selected)
{
    m_selected = selected ? 1 : 0;
    selectable = 1;
    m_anim.Select(selected ? 3 : 0);
}

double game_TitleElement::Fill() const
{
    // The second test also keeps a zero target away from the division below.
    if (m_entry.current >= m_entry.target || m_entry.target <= 0)
        return 1.0;
    // Rounds down to whole percents, so the bar cannot look full too early: 999 of 1000 gives
    // 0.99, and 1 of 3 gives 0.33.
    return std::floor(100.0 * double(m_entry.current) / double(m_entry.target)) / 100.0;
}

void game_TitleElement::Draw(float x, float y, float z, int32_t layer)
{
    // The animations step once per Draw, not in Update, so their speed follows the number of
    // draws.
    if (m_entry.plate != nullptr)
        m_entry.plate->Update();
    // An unselected row stays on its present frame; the sequences started by OnCancel and PlayFade
    // also move on only while the row is selected.
    if (m_selected != 0)
        m_anim.Advance();

    ITitleCanvas& canvas = GetTitleCanvas();
    // Widened to 32 bits so that the shift in Over and the product for the dimming do not run in
    // the 8-bit type.
    const uint32_t a = alpha;
    const uint32_t white = Over(a, 0xFFFFFFu);
    const uint32_t text = Over(a, kTextRgb);
    const uint32_t hiddenText = Over(a, kHiddenTextRgb);
    // The mask value fills the low byte, which is zero in the mode word: 0x10200 with 5 gives
    // 0x10205.
    const uint32_t mode = kDrawModeWord | maskValue;

    const Common::UI::UIAnimKey* key = m_anim.CurrentKey();
    const int32_t f = m_anim.Frame();
    // Without a current key the row is drawn at its full size.
    const float sx = key != nullptr ? key->XAt(f) : 1.0f;
    const float sy = key != nullptr ? key->YAt(f) : 1.0f;
    const float kx = float(double(sx) * kRow23);
    const float ky = float(double(sy) * kRow23);
    const float X = (x + 15.5f) + kOriginX;
    const float Y = y + kOriginY;
    // Turns a design offset from the row's centre into a screen position. At scale 1 an offset of
    // -544 becomes about -362.67, and because the animated scale is included, the parts move
    // together when the row pulses.
    const auto at = [&](float dx, float dy, float out[2]) {
        out[0] = X + dx * kx;
        out[1] = Y + dy * ky;
    };
    // Fills in what the row's texts have in common. They take the animated scale alone, since the
    // design factor is already in their positions.
    const auto textAt = [&](const std::string& id, float dx, float dy, uint32_t colour, float size, int32_t width,
                            int32_t alignment) {
        TitleText t;
        t.textId = id;
        float p[2];
        at(dx, dy, p);
        t.x = p[0];
        t.y = p[1];
        t.scaleX = sx;
        t.scaleY = sy;
        t.colour = colour;
        t.depth = z;
        t.layer = layer;
        t.size = size;
        t.width = width;
        t.drawMode = mode;
        t.alignment = alignment;
        return t;
    };

    {   // 1 row background
        // At scale 1 the height is 256 x 0.66667 = 170.67, the same as kHeight.
        const float dest[4] = {X, Y, 1585.0f * kx, 256.0f * ky};
        canvas.Sprite(m_selected == 1 ? "Profile_TitleDataButton_01.hip" : "Profile_TitleDataButton_00.hip", dest,
                      kWideSlices, z, layer, white, mode);
    }
    float p[2];
    // Drawn for earned rows too; the plate goes to the same anchor later.
    at(-544.0f, -61.0f, p);   // 2 placeholder picture
    canvas.Image("Profile_TitleUnknown_Image.hip", p[0], p[1], z, white, layer, sx, sy, 0, mode);

    {   // 3 title name
        TitleText name = textAt(m_entry.nameId, -304.0f, -64.0f, m_entry.hidden ? hiddenText : text, 36.0f, 350, 0);
        name.argument = m_entry.argumentText;
        canvas.Text(name);
    }
    {   // 4 label background, 5 label
        const float dest[4] = {X - 544.0f * kx, Y + 52.0f * ky, 400.0f * kx, 64.0f * ky};
        canvas.Sprite("Common_TextBgWhite_00.hip", dest, kTextBandSlices, z, layer,
                      Over(a, m_selected ? kLabelSelectedRgb : kLabelRgb), mode);
        canvas.Text(textAt("Title_Terms", -544.0f, Offset(kTermsOffset, m_fontGroup) + 48.0f, text, 36.0f, 0, 1));
    }
    {   // 6 condition
        TitleText condition =
            textAt(m_entry.conditionId, -304.0f, 54.0f, m_entry.hidden ? hiddenText : text, 36.0f, 700, 0);
        condition.argument = m_entry.argumentText;
        condition.number = m_entry.conditionNumber;
        canvas.Text(condition);
    }
    at(469.0f, -82.0f, p);   // 7 gauge frame
    canvas.Image("Profile_Gauge_00.hip", p[0], p[1], z, white, layer, sx, sy, 0, mode);
    at(213.0f, -98.0f, p);   // 8 gauge bar
    canvas.ImageRect("Profile_Gauge_01.hip", p[0], p[1], z, 0.0f, 0.0f, float(Fill()), 1.0f, white, layer, sx, sy,
                     mode);
    if (m_entry.current < m_entry.target) {   // 9a progress
        // A hidden title does not give away its numbers, though the bar above still shows the
        // fill.
        if (m_entry.hidden) {
            canvas.Text(textAt("Title_Unknown_Gauge", 469.0f, -56.0f, hiddenText, 36.0f, 0, 1));
        } else {
            char current[32], target[32];
            FormatNumberWithCommas(current, m_entry.current);
            FormatNumberWithCommas(target, m_entry.target);
            // The first buffer is made a std::string because two char arrays cannot be joined with
            // +.
            TitleText progress = textAt(std::string(current) + "/" + target, 469.0f, -56.0f, text, 36.0f, 0, 1);
            // The string is the finished text, such as "1,234/5,000", and not a text id like the
            // others.
            progress.literal = true;
            canvas.Text(progress);
        }
    } else {   // 9b complete
        const float dest[4] = {X + 469.0f * kx, Y - 42.0f * ky, 280.0f * kx, 60.0f * ky};
        canvas.Sprite("Common_TextBgWhite_00.hip", dest, kTextBandSlices, z, layer, kCompleteColour, mode);
        canvas.Text(textAt("Title_Complete", 469.0f, Offset(kCompleteOffset, m_fontGroup) - 45.0f, white, 36.0f, 0, 1));
    }
    at(750.0f, -80.0f, p);   // 10 check box, 11 check mark
    canvas.Image("Common_SelectIcon_00.hip", p[0], p[1], z, white, layer, sx, sy, 0, mode);
    if (m_entry.chosen)
        canvas.Image("Common_SelectIcon_01.hip", p[0], p[1], z, white, layer, sx, sy, 0, mode);
    // Follows m_locked and not the numbers, so a SetValue call changes the plate or dimming but
    // leaves the gauge as it was.
    if (!m_locked) {   // 12a plate
        at(-544.0f, -61.0f, p);
        if (m_entry.plate != nullptr)
            m_entry.plate->DrawScaled(p[0], p[1], z, sx, sy, 1.0f, layer, true);
    } else {   // 12b dimming
        const float dest[4] = {X, Y, 1582.0f * kx, 244.0f * ky};
        // Scales the mask with the row's alpha: 255 gives 100, 128 gives 50.
        canvas.Sprite("Common_SubWindowMask.hip", dest, kMaskSlices, z, layer, Over(a * 100 / 255, 0xFFFFFFu), mode);
    }
    // The frame needs a key, because its own scale and alpha have no fallback value.
    if (m_selected == 1 && key != nullptr) {   // 13 selection frame
        const float fx = key->AAt(f), fy = key->BAt(f), fa = key->AlphaAt(f);
        // The lower of the two alphas wins, they are not multiplied: 0.5 in the key gives 127, and
        // a row alpha of 100 limits it to 100.
        const uint32_t frameAlpha = std::min<uint32_t>(uint32_t(uint8_t(int32_t(fa * 255.0f))), a);
        // The frame's scale comes on top of the row's scale. With both at 1 the frame is about
        // 1066.67 by 176, slightly taller than the row.
        const float dest[4] = {X, Y, float(double(fx * sx * 1600.0f) * kRow23), float(double(fy * sy * 264.0f) * kRow23)};
        canvas.Sprite("Common_SelectFrame.hip", dest, kFrameSlices, z, layer, Over(frameAlpha, 0xFFFFFFu), 0);
    }
}

} // namespace Scene::Profile
