/*
 * Gives the script objects of the local match menu their behaviour: per frame UpdateState picks
 * which script an object plays, and DrawObject draws what the object stands for. Which part an
 * object plays comes from its own data, the role in workWords[1] for updating and the kind in
 * stateWord for drawing, with paramWords as details. The menu's state is read from the shared
 * LocalMatchMenuWork and its pages; apart from the depth given to the shared cursor frame, what
 * changes here is the objects' scripts, visibility and alpha. Nothing but a plain draw happens
 * until that record is set up.
 */
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenu_CBase.h"

#include <cstring>

#include "platform/Math.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_Name32.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LanguageOffsetCommands.h"
#include "TZSrc/UI/TransformPoint2D.h"
#include "TZSrc/Scene/LocalMatchMenu/CustomSelectPage.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuPages.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_Sprite.h"

namespace {

using Scene::LocalMatchMenu::CustomSelectPage;
using W = LocalMatchMenuWork;
using Obj = GAME_CETCObjParam;

constexpr uint32_t kBrown = 0xFF794016u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kLineHeight = 30.0f;

// The custom slot panels' scripts: filled and empty sets.
struct PanelScripts {
    // Script numbers for one look of a panel. The two sets below share no number, so a panel whose
    // slot was just filled or emptied matches nothing in its new set until a script of that set is
    // started.
    int32_t focusIn, focusOut, appearUnfocused, appearFocused, rest, swapSource;
};
constexpr PanelScripts kFilled{0, 1, 2, 3, 4, 7};
constexpr PanelScripts kEmpty{5, 6, 9, 11, 13, 10};

// Indexed by game type, not by display position, so Dodge comes before Basket here. Type 0 has no
// name on a slot, while the selector below has a text for it.
constexpr const char* kSlotGameNames[5] = {nullptr, "LM_GameSelect_Run", "LM_GameSelect_Dodge",
                                           "LM_GameSelect_Basket", "LM_GameSelect_Didaz"};
constexpr const char* kSelectorGameNames[5] = {"LM_CustomRule_None", "LM_CustomRule_Run", "LM_CustomRule_Dodge",
                                               "LM_CustomRule_Basket", "LM_CustomRule_Didaz"};

int32_t CurrentScript(const Obj& o) { return o.lastStartedSlot; }
// Knows only scripts 0 and 5, the focus-in scripts of the two sets. UpdateSlotPanel makes its own
// test because a panel can also show focus through its appear script.
bool ShowsFocus(const Obj& o) { return o.lastStartedSlot == 0 || o.lastStartedSlot == 5; }
void Start(Obj& o, int32_t script) { o.StartScript(script, 0); }

void SetShown(Obj& o, bool shown)
{
    if (shown)
        o.flags |= Obj::kFlagVisible;
    else
        o.flags &= ~Obj::kFlagVisible;
}

plat::math::Matrix WorldOf(const Obj& o)
{
    plat::math::Matrix m;
    std::memcpy(m.data(), o.world, sizeof o.world);
    return m;
}

// The object's origin through its world matrix.
void OriginOf(Obj& o, float point[2])
{
    // The world matrix is brought up to date first; otherwise the point would be the one of the
    // last update.
    o.UpdateMatrix();
    point[0] = point[1] = 0.0f;
    TransformPoint2D(point, o.world);
}

enum Align : int32_t { kAlignLeft = 0, kAlignRight = 2 };

void DrawLine(float x, float y, float depth, int32_t layer, const char* textId, uint32_t colour, int32_t isLiteral,
              int32_t number, int32_t align = kAlignLeft)
{
    // A null text draws nothing, which lets callers pass the result of NameOfType unchecked.
    if (textId)
        cons_LocalizeText::DrawTextEx(x, y, depth, layer, textId, 0, kLineHeight, colour, 1, align, isLiteral, 0, 0, 0,
                                      nullptr, number, nullptr);
}

const char* NameOfType(const char* const (&names)[5], int32_t type)
{
    return type >= 0 && type <= 4 ? names[type] : nullptr;
}

} // namespace

LocalMatchMenu_CBase::LocalMatchMenu_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("LocalMatchMenu_CBase")) {}

// ---- Class commands --------------------------------------------------------------------------

bool LocalMatchMenu_CBase::PickLanguageOperand(int32_t language, const int32_t operands[5], int32_t* chosen)
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::PickLanguageOperand(language, operands, chosen);
}

int32_t LocalMatchMenu_CBase::Cmd_OffsetXByLanguage(const int32_t* operands)
{
    return MoveObjectByLanguage(*this, false, operands);
}

int32_t LocalMatchMenu_CBase::Cmd_OffsetYByLanguage(const int32_t* operands)
{
    return MoveObjectByLanguage(*this, true, operands);
}

int32_t LocalMatchMenu_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    // Class commands are numbered from kFirstClassSlot, so 0 shifts along x and 1 along y. Any
    // other slot does nothing and returns 0.
    switch (slot - kFirstClassSlot) {
    case 0:
        return Cmd_OffsetXByLanguage(operands);
    case 1:
        return Cmd_OffsetYByLanguage(operands);
    default:
        return 0;
    }
}

// ---- Update ----------------------------------------------------------------------------------

void LocalMatchMenu_CBase::UpdateItem(LocalMatchMenuWork& work, int32_t item, int32_t cursor)
{
    Obj& o = *current;
    // The decided script is final: once it has started, cursor changes no longer touch the item.
    if (CurrentScript(o) == kScriptDecided)
        return;
    // Read before any script starts, so an item that gains focus in this frame cannot also be
    // decided in it.
    const bool focusBefore = ShowsFocus(o);
    if (item == cursor && !focusBefore)
        Start(o, kScriptFocusIn);
    else if (item != cursor && focusBefore)
        Start(o, kScriptFocusOut);
    // Tests the state the frame began in, because the page may already have answered the same key
    // press by moving pageState on to the leave state.
    if (work.GetPreviousPageState() == W::kStateInput && focusBefore &&
        IsKeyTrigger(GAME_MENU_PAD, Scene::LocalMatchMenu::kKeyDecide, ""))
        Start(o, kScriptDecided);
}

void LocalMatchMenu_CBase::UpdateSelectorParts(LocalMatchMenuWork& work, int32_t role)
{
    Obj& o = *current;
    CustomSelectPage* page = work.GetCustomPage();
    // The selector parts count only while a slot is being edited and its cursor stands on the game
    // selector rather than on a rule.
    const bool shown = page && page->GetSubState() == CustomSelectPage::kSubEdit &&
                       page->GetOnGameSelector(page->GetCursor()) != 0;
    if (role == kRoleSelectorMarker) {
        if (shown && !ShowsFocus(o))
            Start(o, kScriptFocusIn);
        else if (!shown && ShowsFocus(o))
            Start(o, kScriptFocusOut);
        return;
    }
    if (!shown)
        return;
    // The arrows start their script on each press, even if it is the one already started; left
    // wins when both are pressed.
    if (IsKeyTrigger(GAME_MENU_PAD, Scene::LocalMatchMenu::kKeyLeft, ""))
        Start(o, 1);
    else if (IsKeyTrigger(GAME_MENU_PAD, Scene::LocalMatchMenu::kKeyRight, ""))
        Start(o, 2);
}

void LocalMatchMenu_CBase::UpdateSlotPanel(LocalMatchMenuWork& work, int32_t slot)
{
    CustomSelectPage* page = work.GetCustomPage();
    if (!page)
        return;
    Obj& o = *current;
    // Chosen anew in each update, so the panel follows its slot as it is filled or emptied.
    const PanelScripts& p = page->GetGame(slot) != 0 ? kFilled : kEmpty;
    const int32_t s = CurrentScript(o);
    const bool focused = page->IsFocused(slot);
    const bool showsFocus = s == p.focusIn || s == p.appearFocused;
    switch (page->GetSubState()) {
    case CustomSelectPage::kSubSelect:
        // After editing, a resting panel is brought back. The value in s is not reread, so for the
        // focused slot the focus-in script is started right after and replaces this one.
        if (s == p.rest)
            Start(o, p.appearUnfocused);
        if (focused && !showsFocus)
            Start(o, p.focusIn);
        else if (!focused && showsFocus)
            Start(o, p.focusOut);
        break;
    case CustomSelectPage::kSubSwap:
        if (showsFocus || s == p.swapSource) {
            // The picked-up panel holds its swap script wherever the cursor goes. With filled slot
            // 0 picked up and the cursor moved to filled slot 1, panel 0 stays on script 7 while
            // panel 1 starts script 0.
            if (slot == page->GetSwapSource()) {
                if (s != p.swapSource)
                    Start(o, p.swapSource);
            } else if (focused) {
                // This panel was the source until now and still has the cursor, so it returns to a
                // focused look.
                if (s == p.swapSource)
                    Start(o, page->GetGame(slot) != 0 ? p.appearFocused : p.focusIn);
            } else {
                Start(o, p.focusOut);
            }
        } else if (focused) {
            Start(o, p.focusIn);
        }
        break;
    case CustomSelectPage::kSubEdit:
        // All panels except the edited one go to rest, each started once because s then equals
        // p.rest.
        if (slot != page->GetCursor() && s != p.rest)
            Start(o, p.rest);
        break;
    }
    // Comes last so that it overrides the choices above. It restarts a panel whose content
    // changed, and gives panels their appear script in the frame the page switch created them.
    if (page->GetRefresh(slot) || work.GetPreviousPageState() == W::kStateSwitch)
        Start(o, focused ? p.appearFocused : p.appearUnfocused);
}

void LocalMatchMenu_CBase::UpdateState()
{
    if (!current || current->alphaMode != 1)
        return;
    LocalMatchMenuWork& work = GetLocalMatchMenuWork();
    if (!work.IsSetUp())
        return;
    const int32_t role = current->workWords[1];
    if (role == kRolePageFirst || role == kRolePageSecond || role == kRolePageThird) {
        // Only the entry from Setup passes through kStateOpen. Pages reached by a switch use
        // kStateOpenAfterSwitch, so they do not get this appear script.
        if (work.GetPageState() == W::kStateOpen && CurrentScript(*current) == kScriptFocusIn)
            Start(*current, kScriptAppear);
    } else if (role >= kRoleEventFirst && role <= kRoleEventLast) {
        // The role's distance from the first role of its group is the item number, compared with
        // the cursor in UpdateItem.
        UpdateItem(work, role - kRoleEventFirst, work.GetEventItem());
    } else if (role >= kRoleGameFirst && role <= kRoleGameLast) {
        UpdateItem(work, role - kRoleGameFirst, work.GetGamePosition());
    } else if (role == kRoleSelectorMarker || role == kRoleSelectorArrows) {
        UpdateSelectorParts(work, role);
    } else if (role >= kRoleSlotFirst && role <= kRoleSlotLast) {
        UpdateSlotPanel(work, role - kRoleSlotFirst);
    }
}

// ---- Draw ------------------------------------------------------------------------------------

void LocalMatchMenu_CBase::DrawCustomPart(LocalMatchMenuWork& work, int32_t kind)
{
    Obj& o = *current;
    CustomSelectPage* page = work.GetCustomPage();
    if (!page)
        return;
    // The mask keeps the slot between 0 and 3 whatever the script supplies.
    const int32_t slot = o.paramWords[0] & 3;
    const int32_t part = o.paramWords[1];
    const int32_t mode = o.paramWords[2];
    const int32_t sub = page->GetSubState();
    const bool editing = sub == CustomSelectPage::kSubEdit;
    const bool swapping = sub == CustomSelectPage::kSubSwap;
    const bool focused = page->IsFocused(slot);
    const float s = o.scale[0];
    const float depth = o.GetDepth();
    const int32_t layer = o.renderLayer;
    float at[2];
    OriginOf(o, at);
    switch (kind) {
    case kDrawSlotPart: {
        const bool source = slot == page->GetSwapSource();
        // Text starts 236 units left of the origin, scaled with the object, and the swap source
        // moves 60 to the right. With the origin at 400 and scale 1 that is 164, or 224 for the
        // source.
        const float textX = at[0] - 236.0f * s + (source ? 60.0f * s : 0.0f);
        const uint32_t colour = source ? kWhite : kBrown;
        if (part == 1) {
            if ((swapping && mode == 2) || (editing && mode == 2 && focused))
                SetShown(o, false);
            // One cursor frame is shared by all slots, so only the focused slot's part draws it,
            // shifted like the text when the slot is the swap source.
            if (mode == 1 && focused) {
                Scene::Common::UI::game_CommonFrame& frame = page->CursorFrame();
                frame.SetDepth(depth, layer, true);
                const plat::math::Vec2 point{at[0] + (source ? 60.0f * s : 0.0f), at[1]};
                const plat::math::Vec2 one{1.0f, 1.0f};
                frame.DrawTreeAt(&point, &one, 0.0f, 1.0f);
            }
        } else if (part == 2) {
            if (page->GetGame(slot) != 0)
                DrawLine(textX, at[1], depth, layer, NameOfType(kSlotGameNames, page->GetGame(slot)), colour, 0, 0);
        } else if (part == 3) {
            // The text is a literal format, not a text id, and prints the slot counted from 1. Its
            // right edge sits 5 units left of the name's start.
            DrawLine(textX - 5.0f, at[1], depth, layer, "^d;", colour, 1, slot + 1, kAlignRight);
        } else if (part == 4) {
            SetShown(o, page->GetGame(slot) == 0);
        } else if (part == 5) {
            o.alpha = editing && focused ? 1.0f : 0.0f;
        }
        break;
    }
    case kDrawGuideRow: {
        // Part 0 hides during a swap; beyond that, mode 1 hides while selecting and mode 2 shows
        // only while editing. In plain selection mode 0 is therefore the one visible, and during
        // editing all three are.
        if (part == 0)
            SetShown(o, !(swapping || (mode == 1 && sub == CustomSelectPage::kSubSelect) || (mode == 2 && !editing)));
        else if (part == 1)
            SetShown(o, swapping);
        int32_t bar = 0;
        if (Scene::Common::UI::FindUIImage("Common_Footer.hip", &bar)) {
            static constexpr float kSource[4] = {28.0f, 0.0f, 8.0f, 64.0f};
            // The bar's width follows the guide row: a row 400 wide gives 473.333. If the image is
            // not found the bar is left out and the row is still drawn.
            const float destination[4] = {53.333f, 107.333f, page->GuideRow().GetRowSize().x + 73.333f, 42.667f};
            Scene::Common::UI::DrawImagePartStretched(bar, kSource, destination, depth, layer,
                                                      Scene::Common::UI::game_MenuFooter::kBrownBar);
        }
        page->GuideRow().Draw(depth, layer);
        break;
    }
    case kDrawEditMarks:
        if (part == 0)
            SetShown(o, editing);
        else if (part == 6)
            SetShown(o, swapping);
        break;
    case kDrawSelectorGame:
        // The selector shows the game of the slot under the cursor, and type 0 gets its own text.
        DrawLine(at[0], at[1], depth, layer,
                 NameOfType(kSelectorGameNames, page->GetSelectorGame(page->GetCursor())), kBrown, 0, 0);
        break;
    case kDrawRuleList:
        if (Scene::Common::UI::game_ElementList* list = page->FocusedRuleList())
            list->DrawOffset(at[0], at[1], depth, layer);
        break;
    case kDrawDefaultGuide:
        SetShown(o, editing);
        if (editing && part == 0) {
            TextDrawParam measure;
            measure.textId = "GB_Default";
            const float w = float(cons_LocalizeText::MeasureText(&measure));
            // The glyph stands left of its text, so its place depends on the measured width: a
            // text 100 wide puts it at x = 1065.013, and a longer translation pushes it further
            // left. The matrix carries the whole position, hence the zero coordinates in the draw
            // call.
            plat::math::Matrix m = plat::math::Scaling(0.87f, 0.87f, 1.0f) *
                                   plat::math::Translation(1200.0f - w - 31.32f - 3.667f, at[1] + 2.0f, 0.0f);
            TextTransform transform;
            std::memcpy(transform.matrix, m.data(), sizeof transform.matrix);
            DrawIconGlyph(&GetResidentImageSet(), GetIconIndexByName(MakeName32("North_S")), 0.0f, 0.0f, depth, layer,
                          kWhite, 1, &transform, 0, 0, 0);
        }
        break;
    case kDrawFixButton: {
        // Uses the world matrix that OriginOf refreshed at the top of this method.
        plat::math::Matrix m = WorldOf(o) * plat::math::Translation(213.333f, 0.0f, 0.0f);
        page->FixButton().DrawWithDepth(m, depth, layer, o.GetDrawAlpha());
        break;
    }
    case kDrawEditOnly:
        SetShown(o, editing);
        break;
    default:
        break;
    }
}

void LocalMatchMenu_CBase::DrawObject()
{
    if (!current)
        return;
    LocalMatchMenuWork& work = GetLocalMatchMenuWork();
    // Without a set-up record the getters below would return null, so the object is drawn as its
    // script has it.
    if (!work.IsSetUp()) {
        current->Draw(0, 0.0f);
        return;
    }
    Obj& o = *current;
    const int32_t kind = o.stateWord;
    const float depth = o.GetDepth();
    const int32_t layer = o.renderLayer;
    switch (kind) {
    case kDrawBackground:
        work.GetMenuBackground()->Draw(layer);
        break;
    case kDrawHeader:
        work.GetMenuHeader()->Draw(depth, layer);
        break;
    case kDrawFooter:
        work.GetMenuFooter()->Draw(o.GetDrawAlpha(), depth, layer);
        break;
    case kDrawTutorial:
        work.GetTutorial()->Draw(layer);
        // Leaves without the final draw, so the tutorial's object itself is not drawn.
        return;
    case kDrawEventHighlight:
        // Each highlight belongs to one event item and is switched through its alpha, so only the
        // one matching the cursor is seen.
        o.alpha = o.paramWords[1] == work.GetEventItem() ? 1.0f : 0.0f;
        break;
    case kDrawMovie:
        if (Scene::Common::UI::game_MovieBackground* movie = work.GetMovieBackground()) {
            float at[2];
            OriginOf(o, at);
            movie->Draw(at[0], at[1], depth, layer, true);
        }
        break;
    default:
        // This range test needs the custom kinds to be numbered without others in between; kinds
        // outside it are simply drawn.
        if (kind >= kDrawSlotPart && kind <= kDrawEditOnly)
            DrawCustomPart(work, kind);
        break;
    }
    // Comes after the parts, so visibility and alpha set above already count for this frame.
    o.Draw(0, 0.0f);
}
