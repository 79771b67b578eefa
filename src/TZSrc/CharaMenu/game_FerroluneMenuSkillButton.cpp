/*
 * Shows one skill of a character as an icon and a name, and scrolls a name too long for its
 * window. LayoutName measures the name and fixes how far it may scroll, Update advances the
 * highlight, the skill bytes and the scroll, and Draw reads the result. LayoutName must run after
 * a change of character or kind, or the scroll range still belongs to the previous name.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"

#include <string>

#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

namespace Scene::CharaMenu {

namespace {

const ButtonHighlightNumbers& SkillButtonNumbers() { return GetButtonHighlightNumbers(HighlightMember::kSkillButton); }

constexpr float kSkillPlateSlices[4] = {16, 9, 32, 43};
constexpr float kSquareSlices[4] = {8, 8, 16, 16};
// The name's line box (2D units).
constexpr float kLineHeight = 30.0f;

} // namespace

void game_FerroluneMenuSkillButton::Setup(int32_t maskBase)
{
    skill = CharaSkillRef();
    selected = frameHidden = blank = hidden = 0;
    character = 0;
    characterSet = nullptr;
    highlight.Reset();
    // 127 stands for no cached character, so the first LayoutName for any other number measures
    // the name.
    cachedCharacter = 127;
    cachedKind = 0;
    maskId = maskBase + kMaskNumberBase;
}

void game_FerroluneMenuSkillButton::RefreshSkill()
{
    if (blank) {
        hidden = 0;
        // This resets the kind too, so the owner has to write it again once the slot is filled.
        skill = CharaSkillRef();
        return;
    }
    skill.character = character;
    if (characterSet)
        if (const CharaStatusRecord* status = characterSet->FindStatus(character))
            skill.CopyKindBytes(*status);
    hidden = IsScoutConditionMet(character) ? 0 : 1;
}

bool game_FerroluneMenuSkillButton::GetNameTextId(char id[32], char argument[32]) const
{
    return skill.MakeNameTextId(character, id, argument);
}

void game_FerroluneMenuSkillButton::LayoutName()
{
    if (character == cachedCharacter && skill.kind == cachedKind)
        return;
    // The kind is cached before RefreshSkill, which resets it for a blank slot; caching it
    // afterwards could make the next call with the same kind measure again.
    cachedCharacter = character;
    cachedKind = skill.kind;
    marqueeLimit = kMarqueeCycle;
    marqueeCounter = 0;
    // The name of a special shot is its byte's: the bytes are read now, not only on the next
    // update, so the first layout measures the name that will be shown.
    RefreshSkill();
    char id[32], argument[32];
    float width = 0.0f;
    if (GetNameTextId(id, argument)) {
        int32_t spaces = 0;
        width = GetCharaMenuCanvas().MeasureName(id, argument, &spaces);
        width += kSpaceWidth * float(spaces);
    }
    // A name 600 wide exceeds the 505 window and scrolls within the narrower 478 one, so it may
    // move 122; a name 500 wide stays still.
    maxScroll = width > visibleWidth ? width - scrollWidth : 0.0f;
    scrollOffset = 0.0f;
}

void game_FerroluneMenuSkillButton::Update()
{
    highlight.Update(SkillButtonNumbers(), selected != 0);
    RefreshSkill();
    if (!selected || maxScroll <= 0.0f)
        return;
    // With a range of 122 and a speed of 1 the name rests for 120 updates, scrolls for 122, rests
    // until the counter reaches 240, then jumps back to the start. The counter stands at 120
    // during the scroll.
    if (marqueeCounter >= kRestUpdates && scrollOffset < maxScroll) {
        scrollOffset += scrollSpeed;
    } else if (marqueeCounter >= kMarqueeCycle) {
        scrollOffset = 0.0f;
        marqueeLimit = kMarqueeCycle;
        marqueeCounter = 0;
    } else if (marqueeCounter < marqueeLimit) {
        ++marqueeCounter;
    }
}

void game_FerroluneMenuSkillButton::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const WidgetPlacement at = WidgetPlacement::At(x, y, 298.0f, 39.0f, highlight.scaleX, highlight.scaleY);
    const auto style = [&](float offset, uint32_t colour = kCanvasWhite, bool effect = false, uint32_t flags = 0) {
        return MakeStyle(depth + offset, layer, colour, effect, flags);
    };

    at.Slice("Common_SkillButton_01.hip", 19.0f, -2.0f, 586.0f, 68.0f, kSkillPlateSlices, style(0.0f));
    if (selected)
        at.Slice("Common_SkillButton_02.hip", 19.0f, -2.0f, 586.0f, 68.0f, kSkillPlateSlices, style(-0.01f));
    if (selected && !frameHidden)
        DrawHighlightFrame(at, SkillButtonNumbers(), highlight, 14.0f, -7.0f, style(-0.04f, kCanvasWhite, true));
    if (ShowsBlankFace()) {
        at.Text("KIV_Blank", 84.0f, 28.0f, TextAlign::kLeft, style(-0.02f, kBlankTextColour));
        at.Slice("Customize_White_00.hip", 30.0f, 7.0f, 48.0f, 48.0f, kSquareSlices, style(-0.02f, kBlankSquareColour));
        return;
    }

    char id[32], argument[32];
    if (GetNameTextId(id, argument)) {
        const float textX = at.PlaceX(84.0f), textY = at.PlaceY(28.0f);
        // Mask numbers from 32 up lie below the flag bits of kMaskTest and kMaskClear, so a plain
        // or combines them; a number above 255 would run into those bits.
        const uint32_t mask = uint32_t(maskId);
        canvas.ArgText(id, argument, textX - at.scaleX * scrollOffset * kDesignScale, textY, TextAlign::kLeft,
                       at.scaleX, at.scaleY, style(-0.02f, kNameColour, false, mask | kMaskTest));
        canvas.MaskRect(x + 19.0f * kDesignScale, y - 2.0f * kDesignScale, 586.0f * kDesignScale,
                        68.0f * kDesignScale, kMaskClear, layer);
        // A scrolling name's window ends at 84 + 478 = 562, which leaves room for the mark at 565
        // that is drawn while part of the name is still to come.
        const float shown = (maxScroll > 0.0f ? scrollWidth : visibleWidth) * at.scaleX * kDesignScale;
        canvas.MaskRect(textX, textY - kLineHeight * 0.5f, shown, kLineHeight, mask | kMaskClear, layer);
        if (maxScroll > scrollOffset)
            canvas.ScaledFontText(u"& ", at.PlaceX(565.0f), at.PlaceY(38.0f), at.scaleX, 0x100u,
                                  style(-0.02f, kNameColour));
    }
    if (const char* name = skill.GetTableName())
        at.Image((std::string(name) + ".hip").c_str(), 15.6f, -7.4f, 1.2f, 1.2f, style(-0.03f, kCanvasWhite, true));
}

} // namespace Scene::CharaMenu
