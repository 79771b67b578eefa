// The match's digit fonts and the draw of the event items' number texts.
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"

#include <cstring>

#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

// The caller owns the new font. The kinds accepted here must match those RegisterCockpitFonts
// passes through RegisterOne.
QX_CResourceItem* VANTO_CFontFactory_Cockpit::Create()
{
    switch (m_kind) {
    case 0: return new TZ_CFont_DamageFont;
    case 1: return new TZ_CFont_RoundFont;
    default: return nullptr;
    }
}

namespace {

constexpr int32_t kDamageSlot = 0;
constexpr int32_t kRoundSlot = 1;
constexpr int32_t kGameTypeRedorore = 2;

void RegisterOne(int32_t slot, int32_t kind, const char* file)
{
    GAME_CETCManager& etc = GAME_CETCManager::GetInstance();
    // A failed lookup is replaced by the collision count, an index one past the last loaded
    // layout, so it can match none of them.
    int32_t layout = -1;
    // A layout that is not loaded would hand the font another layout's image.
    if (!etc.FindCollisionIndex(file, &layout))
        layout = etc.GetCollisionCount(0);
    VANTO_CFontFactory_Cockpit factory(kind);
    etc.RegistFont(slot, &factory, layout);
}

} // namespace

void RegisterCockpitFonts(int32_t gameType)
{
    RegisterOne(kDamageSlot, 0, "num_damage.jonbin");
    if (gameType == kGameTypeRedorore)
        RegisterOne(kRoundSlot, 1, "num_round.jonbin");
}

// The characters in the buffer stay, but with the text pointer null DrawCockpitTextList skips the
// block until a new text is set.
void EventItemParam::SetDefaults()
{
    text = nullptr;
    entry = CockpitTextEntry{};
    tail[0] = tail[1] = 0;
    tailByte = 0;
    tailScale = 1.0f;
    outlineColour = 0xFF000000u;
    tail2[0] = tail2[1] = 0;
}

// Squares each channel, alpha included, within 0..255: 0 and 255 stay as they are and 128 becomes
// 16384 / 255 = 64, so mid tones darken and half-transparent text grows fainter.
uint32_t CockpitColour(uint32_t argb)
{
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const uint32_t c = (argb >> shift) & 0xFFu;
        out |= (c * c / 255u) << shift;
    }
    return out;
}

void DrawCockpitTextList(const EventItemParam* entries, int32_t count, int32_t layer)
{
    // The null test sits in the loop condition, so a null list draws nothing whatever the count.
    for (int32_t i = 0; entries != nullptr && i < count; ++i) {
        const EventItemParam& block = entries[i];
        if (block.text == nullptr)
            continue;
        const CockpitTextEntry& e = block.entry;
        int32_t font = static_cast<int32_t>(e.font);
        if (e.font != FontManager::kNoFont) {
            if (e.font < 16) {
                int32_t handle = -1;
                // A slot no font was registered in keeps the default font out of it: the
                // text is not drawn.
                if (!GAME_CETCManager::GetInstance().GetSceneFont(static_cast<int32_t>(e.font), &handle) ||
                    handle < 0)
                    continue;
                font = handle;
            } else {
                // Direct font handles are stored 16 higher to keep them clear of the slot numbers:
                // 16 means handle 0, 20 means handle 4.
                font = static_cast<int32_t>(e.font - 16);
            }
        }
        // Room for 320 units, of which the last is kept for the terminator, so a longer text is
        // cut after 319 characters.
        char16_t wide[sizeof block.buffer];
        size_t n = 0;
        // Each byte becomes one UTF-16 unit. Going through unsigned char stops a byte of 0x80 or
        // more from being sign-extended into 0xFF80 and up.
        for (; n + 1 < sizeof wide / sizeof wide[0] && block.text[n] != '\0'; ++n)
            wide[n] = static_cast<unsigned char>(block.text[n]);
        wide[n] = 0;
        FontDrawRequest r;
        r.Init();
        r.fontHandle = font;
        r.textFlags = e.flags | QX_TEXTFLAG_UTF16;
        r.color = CockpitColour(e.colour);
        r.scale = e.scale[0];
        r.glyphScale = e.scale[1];
        // Maps z from -20000..20000 onto 0..1, so the default z of 0 sorts at 0.5.
        r.sortDepth = (e.z + 20000.0f) / 40000.0f;
        r.layer = layer;
        r.shader = 50;
        DrawFontText(wide, e.x, e.y, &r, nullptr, 0, 0);
    }
}
