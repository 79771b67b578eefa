/*
 * Turns the shop controller's view state into what the scene objects show. The object's stateWord,
 * its kind, selects the branch in both halves of the work: UpdateKind starts scripts and sets
 * texts, images and alpha when a view flag reports a change, and DrawObject decides each frame
 * whether and how the object is drawn. Figures prepared by an update are kept in m_values under
 * the object's id until the draw reads them. Script commands enter through ExecClassCommand and
 * can force a refresh without a flag. The methods work on current, which has to point at the
 * object being handled.
 */
#include "TZSrc/Scene/Shop/Shop_CBase.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TZSrc/ClubRoom/FurnitureImageOffset.h"
#include "TZSrc/ClubRoom/GAME_CShopCtr.h"
#include "TZSrc/ClubRoom/ShopGoods.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_UserResource.h"
#include "platform/Math.h"

namespace ui = Scene::Common::UI;
using Obj = GAME_CETCObjParam;

namespace {

// The class commands are numbered on from the base class's first free slot, so their order here
// fixes the numbers that ExecClassCommand answers to.
constexpr int32_t kSlotRefresh = GAME_CETCObjectBase::kFirstClassSlot;
constexpr int32_t kSlotColour = kSlotRefresh + 1;
constexpr int32_t kSlotKeyIcon = kSlotRefresh + 2;
constexpr int32_t kSlotLanguageValue = kSlotRefresh + 3;
constexpr int32_t kSlotLayer = kSlotRefresh + 4;
constexpr int32_t kCommonSetValue = 60;
constexpr float kDesign = 0.666667f;
constexpr uint32_t kFlagImageOffset = Obj::kFlagShader50;   // 0x400: the image is drawn at its offset as given

// Scripts the objects play.
constexpr int32_t kScriptIdle = 0;
// The numbers are script slots of the object, and their use depends on its kind: a tab, for
// example, plays slot 3 when it loses its light.
constexpr int32_t kScriptMovedOff = 1;
constexpr int32_t kScriptOff = 2;
constexpr int32_t kScriptDecided = 3;
constexpr int32_t kScriptOn = 4;
constexpr int32_t kScriptShown = 5;

// The mask keeps the index within 0 to 7, so an index of 9 would reach word 1.
int32_t& ScriptValue(Obj& o, int32_t n) { return o.paramWords[n & 7]; }
// Latch word 0 of a tab object is 1 while the tab is lit; UpdateTab uses it to tell a newly chosen
// tab from one already lit.
int32_t& TabLit(Obj& o) { return o.latchWords[0]; }

// An object without that script slot keeps what it plays (StartScript refuses the slot).
void Start(Obj& o, int32_t script, bool)
{
    o.StartScript(script, 0);
}

template <size_t N>
void Copy(char (&out)[N], const char* text)
{
    // Clearing first and copying at most N - 1 characters leaves a terminator even when the text
    // is cut. The text must not lie inside out, since it would be wiped before the copy. Null
    // gives an empty string.
    std::memset(out, 0, N);
    if (text != nullptr)
        std::strncpy(out, text, N - 1);
}

bool IsFurnitureSizeKind(uint8_t kind) { return kind == kShopKindFloor2 || kind == kShopKindFloor; }

// The goods pictures differ in size: the image entries of layer 0 take the picture's.
void FitImageEntry(Obj& o)
{
    // Without a texture the size is zero or less, and the entries keep the geometry they had.
    const float w = float(o.textures[0].width), h = float(o.textures[0].height);
    if (w <= 0.0f || h <= 0.0f)
        return;
    for (int32_t i = 0; i < o.entryCount && i < Obj::kDrawEntries; ++i) {
        Obj::DrawEntry& e = o.entries[i];
        if (e.textureSlot != 0)
            continue;
        // Centres the picture on the object's origin in whole pixels: a 129 by 64 picture starts
        // at -64, -32 and keeps its full size, with the source rectangle covering the whole
        // texture.
        e.geometry[0] = -std::floor(w / 2.0f);
        e.geometry[1] = -std::floor(h / 2.0f);
        e.geometry[2] = w;
        e.geometry[3] = h;
        e.source[0] = e.source[1] = 0.0f;
        e.source[2] = w;
        e.source[3] = h;
    }
}

plat::math::Matrix WorldOf(const Obj& o)
{
    plat::math::Matrix m;
    std::memcpy(m.data(), o.world, sizeof o.world);
    return m;
}

} // namespace

// The numbering for this name has to be known to the body set, because the result is dereferenced
// at once.
Shop_CBase::Shop_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("Shop_CBase")) {}

// A controller set on this body takes precedence over the shared one.
GAME_CShopCtr& Shop_CBase::Controller() const { return m_controller != nullptr ? *m_controller : GetShopController(); }

// Looks up without adding an entry, so drawing an object that was never updated does not grow the
// map.
const Shop_CBase::Values* Shop_CBase::FindValues(int32_t objectId) const
{
    const auto it = m_values.find(objectId);
    return it == m_values.end() ? nullptr : &it->second;
}

// Adds a default entry on first use. It needs a current object, which the callers have already
// checked.
Shop_CBase::Values& Shop_CBase::ValuesOf() { return m_values[current->id]; }

int32_t Shop_CBase::ExecClassCommand(int32_t slot, const int32_t* a)
{
    if (current == nullptr)
        return 0;
    Obj& o = *current;
    switch (slot) {
    case kSlotRefresh: {
        const int32_t kind = o.stateWord;
        // A forced refresh fills in the figures without waiting for a view flag, so an object that
        // appears after the flag was raised still gets its contents. Other kinds accept the
        // command and do nothing.
        if ((kind >= kKindName && kind <= 209) || (kind >= kKindTab && kind <= kKindTabLast) ||
            (kind >= kKindPopupName && kind <= kKindMoney))
            UpdateKind(true);
        return 1;
    }
    case kSlotColour:
        // Each operand is cut to one byte and packed as opaque ARGB: 255, 128, 0 gives 0xFFFF8000.
        // The top byte is replaced by the object's alpha in DrawNumber.
        ValuesOf().colour =
            0xFF000000u + uint32_t(a[0] & 0xFF) * 65536u + uint32_t(a[1] & 0xFF) * 256u + uint32_t(a[2] & 0xFF);
        return 1;
    case kSlotKeyIcon:
        // The icon index goes into parameter word 1, where DrawObject reads it for the two glyph
        // kinds. Another key leaves the word unchanged.
        if (a[1] == GAME_CShopCtr::kKeyCategoryBack)
            ScriptValue(o, 1) = GetIconIndexByName(MakeName32("L1_S"));
        else if (a[1] == GAME_CShopCtr::kKeyCategoryNext)
            ScriptValue(o, 1) = GetIconIndexByName(MakeName32("R1_S"));
        return 1;
    case kSlotLanguageValue: {
        // Chooses one of the five operands by language and passes it on as the first operand of
        // the common set-value command.
        const int32_t operands[7] = {PickIntByLanguage(a[0], a[1], a[2], a[3], a[4]), 1, 0, 0, 0, 0, 0};
        return RunCommon(kCommonSetValue, operands);
    }
    case kSlotLayer:
        o.renderLayer = a[0];
        return 1;
    default:
        return 0;
    }
}

void Shop_CBase::UpdateState()
{
    if (current != nullptr && Controller().GetViewState() != nullptr)
        UpdateKind(false);
}

// Forced matters to the detail, tab and popup figure kinds. The other branches react to their view
// flag alone, so a forced call cannot restart their scripts.
void Shop_CBase::UpdateKind(bool forced)
{
    GAME_CShopCtr& shop = Controller();
    const ShopViewState* view = shop.GetViewState();
    if (view == nullptr)
        return;
    const ShopViewState& v = *view;
    Obj& o = *current;
    const int32_t kind = o.stateWord;
    const auto flag = [&](int32_t bit) { return shop.IsViewFlagSet(bit); };
    const ShopGoods* goods = v.currentGoods;

    if (kind >= kKindMenuEntry && kind <= kKindMenuEntryLast) {
        if (!flag(kShopFlagMenuEntry))
            return;
        // The entry in focus plays a script chosen by the event, and the one just left plays its
        // moved-off script on a move. The remaining entries keep what they are playing.
        const int32_t e = kind - kKindMenuEntry;
        if (e == v.menuEntry)
            Start(o, v.eventCode == kShopEventDecided ? kScriptDecided : v.eventCode == kShopEventDirect ? kScriptShown
                                                                                                          : kScriptIdle,
                  true);
        else if (e == v.previousMenuEntry && v.eventCode == kShopEventMoved)
            Start(o, kScriptMovedOff, true);
    } else if (kind >= kKindName && kind <= kKindOwnedLabel) {
        if (flag(kShopFlagGoods) || forced)
            UpdateDetail(kind);
    } else if (kind >= kKindTab && kind <= kKindTabLast) {
        if (flag(kShopFlagList) || forced)
            UpdateTab(kind - kKindTab);
    } else if (kind == kKindBackButton || kind == kKindBuyButton) {
        if (!flag(kShopFlagPopupFocus))
            return;
        // Popup focus counts from 1 at the back button; focus 0 belongs to the quantity arrows, as
        // the draw shows. The focused button is tested first, so a button that is both the current
        // and the previous focus is not switched off.
        const int32_t r = kind - kKindBackButton + 1;
        if (r == v.popupFocus)
            Start(o, v.eventCode == kShopEventDecided ? kScriptIdle : kScriptOn, true);
        else if (r == v.previousPopupFocus && (v.eventCode == kShopEventMoved || v.eventCode == kShopEventDecided))
            Start(o, kScriptOff, true);
    } else if (kind == kKindCloser) {
        if (flag(kShopFlagPopupClosed) && v.eventCode == kShopEventClosed)
            Start(o, kScriptMovedOff, true);
    } else if (kind >= kKindPopupName && kind <= kKindMoney) {
        if (flag(kShopFlagQuantity) || forced)
            UpdatePopupFigure(kind);
    } else if (kind >= kKindPanelAll && kind <= kKindPanelFloorKind) {
        if (!flag(kShopFlagList))
            return;
        // With no goods the kind is -1, which matches no goods kind, so the panels below are
        // hidden.
        const int32_t k = goods != nullptr ? goods->kind : -1;
        bool shown = false;
        if (kind == kKindPanelAll)
            shown = goods != nullptr && k != kShopKindTicket;
        else if (kind == kKindPanelFloorKind)
            shown = k == kShopKindFloorKind;
        else
            shown = k == kShopKindFloor2 || k == kShopKindFloor || k == kShopKindWall;
        o.alpha = shown ? 1.0f : 0.0f;
    } else if (kind == kKindCostLabel) {
        // An empty category gets the floor label, the same as goods that are not a wall.
        if (flag(kShopFlagList))
            SetObjectText(o, goods != nullptr && goods->kind == kShopKindWall ? "Shop_WallCost"
                                                                                             : "Shop_FloorCost");
    }
}

void Shop_CBase::UpdateDetail(int32_t kind)
{
    Obj& o = *current;
    const ShopViewState& v = *Controller().GetViewState();
    const ShopGoods* g = v.currentGoods;
    Values& values = ValuesOf();
    if (g == nullptr) {
        // An empty category: the window shows nothing (in the colour the script gave).
        const uint32_t colour = values.colour;
        values = Values{};
        values.colour = colour;
        if (kind == kKindName || kind == kKindFlavour || kind == kKindSize || kind == kKindOwnedLabel)
            SetObjectText(o, "");
        if (kind == kKindImage)
            o.SetImage(0, "");
        return;
    }
    char text[32];
    switch (kind) {
    case kKindName: SetObjectText(o, g->name); break;
    case kKindPrice:
        FormatNumberWithCommas(text, int64_t(g->unitPrice));
        Copy(values.strings[0], text);
        break;
    case kKindStock:
        // A remaining count of -1 marks unlimited goods and shows a text key in place of a number;
        // otherwise the figure comes from stock.
        if (g->remaining == -1)
            Copy(values.strings[0], "Shop_infinity");
        else
            std::snprintf(values.strings[0], sizeof values.strings[0], "%d", int32_t(g->stock));
        break;
    case kKindOwned: values.number = g->owned; values.hasNumber = true; break;
    case kKindCost: values.number = g->placementCost; values.hasNumber = true; break;
    case kKindFlavour: SetObjectText(o, g->flavour); break;
    case kKindImage: {
        // Tickets use a fixed place at full size with the offset flag set. Furniture clears that
        // flag again, because the same object shows both as the selection changes.
        if (g->kind == kShopKindTicket) {
            o.offset[0] = o.offset[1] = 64.0f;
            o.scale[0] = o.scale[1] = 1.0f;
            o.flags |= kFlagImageOffset;
        } else {
            float x = 0.0f, y = 0.0f;
            int32_t handle = -1;
            if (GAME_CETCManager::GetInstance().FindTexture(g->image, &handle, nullptr, nullptr, nullptr) &&
                handle != -1) {
                // The image has to be set before the offset is worked out, since the adjustment
                // reads the width and height of texture 0. If the texture is not found, x and y
                // stay 0.
                o.SetImage(0, g->image);
                float scaleAdjustment = 1.0f;
                const int32_t category = ShopCategoryOfKind(g->kind);
                AdjustFurnitureImageOffset(&x, &y, &scaleAdjustment, o.textures[0].width, o.textures[0].height,
                                           category, true);
                // Hand corrections added to the computed offset: one for a single item of category
                // 0, the others for the whole of categories 4 and 5.
                if (category == 0 && g->index == 61) {
                    x += -24.0f;
                    y += 30.0f;
                } else if (category == 4) {
                    x += -15.0f;
                    y += -27.0f;
                } else if (category == 5) {
                    x += -15.0f;
                }
            }
            // The offset is divided by the drawing scale before the fixed shift is applied. With x
            // = -24 and y = 30 this gives about -36 - 34 = -70 and 45 - 106 = -61.
            o.offset[0] = x / kDesign - 34.0f;
            o.offset[1] = y / kDesign - 106.0f;
            o.scale[0] = o.scale[1] = kDesign;
            o.flags &= ~kFlagImageOffset;
        }
        o.SetImage(0, g->image);
        // This has to follow SetImage, because it reads the new texture's size.
        FitImageEntry(o);
        break;
    }
    case kKindSize:
        // Floor pieces keep width and depth as two strings, which DrawObject joins; a wall piece
        // keeps its width as a number. Other kinds leave the old values in place, and the draw
        // does not use them.
        if (IsFurnitureSizeKind(g->kind)) {
            SetObjectText(o, "Shop_Item_Location");
            Copy(values.strings[0], IntToText(g->width).c_str());
            Copy(values.strings[1], IntToText(g->depth).c_str());
            values.hasNumber = false;
        } else if (g->kind == kShopKindWall) {
            SetObjectText(o, "Common_Numeric_Value");
            values.number = g->width;
            values.hasNumber = true;
        }
        break;
    case kKindCategoryIcon:
        if (IsFurnitureSizeKind(g->kind)) {
            o.offset[0] = 0.0f;
            o.SetImage(0, "Shop_CategoryIcon_00.hip");
        } else if (g->kind == kShopKindWall) {
            o.offset[0] = 40.0f;
            o.SetImage(0, "Shop_CategoryIcon_01.hip");
        }
        break;
    case kKindReaction: o.alpha = g->reaction != 0 ? 1.0f : 0.0f; break;
    case kKindOwnedLabel:
        SetObjectText(o, g->kind == kShopKindTicket ? "Shop_possession" : "Shop_bought");
        break;
    default: break;
    }
}

void Shop_CBase::UpdateTab(int32_t tab)
{
    Obj& o = *current;
    GAME_CShopCtr& shop = Controller();
    const ShopViewState& v = *shop.GetViewState();
    // A tab change takes two steps. When the choice moves from tab 2 to tab 3, tab 2 is lit, so it
    // plays its closing script and clears the latch, while tab 3 plays the idle script and sets
    // its own. At the next update tab 3 finds the latch set and plays the on script instead.
    const bool onShow = tab == shop.GetCategoryIndex();
    if (v.listEvent == kShopListFromMenu && onShow) {
        Start(o, kScriptShown, false);
        TabLit(o) = 1;
    } else if (shop.GetTopStateId() == kShopStateItemList && onShow) {
        Start(o, TabLit(o) != 0 ? kScriptOn : kScriptIdle, false);
        // The closing script starts once, because the latch is cleared with it. The tab on show
        // also comes here when a state other than the item list is on top, unless the list was
        // just entered from the menu.
        TabLit(o) = 1;
    } else if (TabLit(o) == 1) {
        Start(o, kScriptDecided, false);
        TabLit(o) = 0;
    }
}

void Shop_CBase::UpdatePopupFigure(int32_t kind)
{
    Obj& o = *current;
    GAME_CShopCtr& shop = Controller();
    const ShopViewState& v = *shop.GetViewState();
    Values& values = ValuesOf();
    // The longest 64-bit amount has 19 digits and six commas, so it fits with its terminator.
    char text[32];
    switch (kind) {
    case kKindPopupName:
        Copy(values.strings[0], v.currentGoods != nullptr ? v.currentGoods->name : "");
        // The common draw shows the object's text: the name goes there too.
        SetObjectText(o, values.strings[0]);
        break;
    case kKindQuantity: values.number = v.quantity; values.hasNumber = true; break;
    case kKindAfter: {
        const int64_t amount = shop.GetAmountAfterPurchase();
        // The sign is dropped and the colour carries it: -1500 is shown as 1,500 in the short
        // colour.
        values.colour = amount < 0 ? kShortColour : kAffordableColour;
        FormatNumberWithCommas(text, amount < 0 ? -amount : amount);
        Copy(values.strings[0], text);
        break;
    }
    case kKindMoney:
        FormatNumberWithCommas(text, v.money);
        Copy(values.strings[0], text);
        break;
    default: break;
    }
}

// The caller chooses number or text by the object's kind; hasNumber is not consulted here.
void Shop_CBase::DrawNumber(const Values& values, bool number)
{
    Obj& o = *current;
    ui::game_UserResourceNumber font;
    if (number)
        font.SetNumber(values.number);
    else
        font.SetText(values.strings[0]);
    font.UpdateSize(true);
    // Parameter words 2 and 3 of the object hold the alignment.
    font.SetAlignment(ScriptValue(o, 2), ScriptValue(o, 3));
    font.SetDepth(o.GetDepth(), o.renderLayer, false);
    // The object's alpha replaces the colour's own top byte: 0.5 gives 127, so 0xFFFF8000 is drawn
    // as 0x7FFF8000.
    const uint32_t a = uint32_t(uint8_t(int32_t(o.GetDrawAlpha() * 255.0f)));
    font.Draw(WorldOf(o), (a << 24) | (values.colour & 0xFFFFFFu));
}

// Returns true for a widget kind even when the controller has no such widget at the moment, so
// DrawObject does not fall back to drawing the bare object. False means that the kind is not a
// widget.
bool Shop_CBase::DrawWidget(int32_t kind)
{
    GAME_CShopCtr& shop = Controller();
    Obj& o = *current;
    const float depth = o.GetDepth();
    const int32_t layer = o.renderLayer;
    switch (kind) {
    case kKindHeader:
        if (ui::game_MenuHeader* header = shop.GetHeader())
            header->Draw(depth, layer);
        return true;
    case kKindFooter:
        if (ui::game_MenuFooter* footer = shop.GetFooter())
            footer->Draw(o.GetDrawAlpha(), depth, layer);
        return true;
    case kKindBackground:
        if (ui::game_MenuBackground* background = shop.GetBackground())
            background->Draw(layer);
        return true;
    case kKindResource:
        if (ui::game_UserResource* resource = shop.GetResource()) {
            resource->SetDepth(depth, layer, true);
            // The resource display follows the object's whole world matrix and alpha, so moving or
            // fading the object moves or fades it too.
            const plat::math::Matrix world = WorldOf(o);
            resource->DrawTree(&world, o.GetDrawAlpha());
        }
        return true;
    case kKindList:
        if (ui::game_ElementList* list = shop.GetList())
            list->DrawAt(depth, layer);
        return true;
    case kKindTutorial:
        if (ui::game_TutorialShop* tutorial = shop.GetTutorial())
            tutorial->Draw(layer);
        return true;
    default: return false;
    }
}

void Shop_CBase::DrawObject()
{
    if (current == nullptr)
        return;
    Obj& o = *current;
    const int32_t kind = o.stateWord;
    GAME_CShopCtr& shop = Controller();
    const ShopViewState* view = shop.GetViewState();
    // Without a view state the widgets are not asked, thanks to the short circuit, and the object
    // is drawn plainly. With one, a widget kind is finished here.
    if (view == nullptr || DrawWidget(kind)) {
        if (view == nullptr)
            o.Draw(0, 0.0f);
        return;
    }
    const ShopViewState& v = *view;
    const ShopGoods* g = v.currentGoods;
    const int32_t top = shop.GetTopStateId();
    const bool menuOnTop = top == kShopStateNone || top == kShopStateMenu || top == kShopStateMenuWait;
    // Stands in for objects that have no values yet: empty strings and default numbers.
    static const Values kEmpty;
    const Values* found = FindValues(o.id);
    const Values& values = found != nullptr ? *found : kEmpty;

    if (kind >= kKindMenuEntry && kind <= kKindMenuEntryLast) {
        const int32_t e = kind - kKindMenuEntry;
        // Menu entry objects whose parameter word 0 is 3 are held back while the menu is on top,
        // during a tutorial not opened from the club room, and when they belong to the current
        // entry. Objects with another value in that word are drawn in every state.
        const bool hidden = ScriptValue(o, 0) == kScriptDecided &&
                            (menuOnTop || (top == kShopStateTutorial && !shop.IsOpenedFromClubRoom()) || e == v.menuEntry);
        if (!hidden)
            o.Draw(0, 0.0f);
        return;
    }
    switch (kind) {
    case kKindPrice:
    case kKindStock:
    case kKindAfter:
    case kKindMoney:
        DrawNumber(values, false);
        return;
    case kKindOwned:
    case kKindCost:
    case kKindQuantity:
        DrawNumber(values, true);
        return;
    case kKindSoldOutA:
    case kKindSoldOutB:
        if (g != nullptr && g->stock == 0)
            o.Draw(0, 0.0f);
        return;
    case kKindSize: {
        // The joined text is built in a temporary, so the stored width and depth stay separate for
        // the next draw. A width of 4 and a depth of 3 give "4*3".
        Values joined;
        if (g != nullptr && IsFurnitureSizeKind(g->kind)) {
            // At most 15 characters in all.
            const std::string text = std::string(values.strings[0]) + "*" + values.strings[1];
            Copy(joined.strings[0], text.substr(0, 15).c_str());
            joined.colour = values.colour;
            DrawNumber(joined, false);
        } else if (g != nullptr && g->kind == kShopKindWall) {
            DrawNumber(values, true);
        } else {
            DrawNumber(joined, false);
        }
        return;
    }
    case kKindArrows: {
        // Word 0 is the object's variant and word 1 tells which arrow it belongs to, so the test
        // picks the variant to draw. With focus 0, a stock of 5 and a quantity of 5, the arrow
        // with word 1 = 1 shows variant 1 and the arrow with word 1 = 2 shows variant 2. Once a
        // popup button has the focus, variant 2 is used throughout.
        const int32_t s = ScriptValue(o, 0), t = ScriptValue(o, 1);
        bool shown = false;
        if (v.popupFocus != 0) {
            shown = s == 2;
        } else if (t == 0) {
            shown = s == 1;
        } else if (t == 1) {
            shown = s == (v.quantity > 1 ? 1 : 2);
        } else if (t == 2) {
            shown = s == (g != nullptr && v.quantity < g->stock ? 1 : 2);
        } else {
            shown = s == 2;
        }
        if (shown)
            o.Draw(0, 0.0f);
        return;
    }
    case kKindBuyButton:
        // A buy button object with 3 in parameter word 0 is drawn only while the purchase is not
        // possible; the other buy button objects are drawn regardless.
        if (!(ScriptValue(o, 0) == kScriptDecided && shop.CanBuy()))
            o.Draw(0, 0.0f);
        return;
    case kKindGlyphBack:
    case kKindGlyphNext:
        if (v.listMode != 0)
            return;
        // The icon index was stored in word 1 by the key icon command, so that command has to run
        // before the glyph can show the right key.
        DrawObjectIcon(o, ScriptValue(o, 1), 2.0f, 4.0f);
        // While the menu is on top, a faint icon is drawn over the normal one at the same place.
        if (menuOnTop)
            DrawObjectIconFaint(o, ScriptValue(o, 1), 2.0f, 4.0f);
        return;
    case kKindMarkA:
    case kKindMarkB:
        // Mark class 0 shows both marks, 1 shows mark A alone and 2 shows mark B alone. Without
        // goods neither is drawn.
        if (g != nullptr && (g->markClass == 0 || g->markClass == (kind == kKindMarkA ? 1 : 2)))
            o.Draw(0, 0.0f);
        return;
    default:
        o.Draw(0, 0.0f);
        return;
    }
}

Shop_CBase& GetShopBody()
{
    // Built on the first call and kept until the program ends, so its current pointer and stored
    // values are shared by successive shop scenes; the scene clears the values on entry.
    static Shop_CBase body;
    return body;
}
