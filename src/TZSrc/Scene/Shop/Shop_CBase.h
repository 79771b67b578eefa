#pragma once
// The shop's scene body (scene 20): it carries out the shop's scene script ("Script.bin" of
// "data/ETC/shop_obj.pac") and updates and draws each object by its kind (state word),
// reading the shop controller's view record: which menu entry, category, goods, quantity
// and popup row are current and which change flags were raised this frame. It also draws
// the controller's widgets (header, footer, background, resource display, goods list,
// tutorial) as script objects, so that the script decides their order.
//
// Class commands: 10294 refresh now (the object's update as if its flag were raised, kinds
// 200..209, 300..305 and 500..503), 10295 r g b (colour), 10296 _ key (script value 1 := the
// icon of "L1_S" for key 15, of "R1_S" for key 16), 10297 j e tc sc k (the common command 60
// with the value of the language), 10298 layer (draw layer). Script values are the object's
// parameter words set by the common command 245: 0 the script the object plays, 1 its icon
// or arrow, 2 and 3 the number's alignment; whether a category tab is lit is kept in the
// first latch word.
#include <cstdint>
#include <map>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class GAME_CShopCtr;

class Shop_CBase : public GAME_CETCObjectBase {
public:
    // Object kinds.
    enum Kind : int32_t {
        kKindHeader = 1, kKindFooter = 2, kKindBackground = 4, kKindResource = 5, kKindList = 6, kKindTutorial = 8,
        kKindMenuEntry = 100, kKindMenuEntryLast = 103,
        kKindName = 200, kKindPrice = 201, kKindStock = 202, kKindOwned = 203, kKindCost = 204, kKindFlavour = 205,
        kKindImage = 206, kKindSoldOutA = 207, kKindSoldOutB = 208, kKindSize = 210, kKindCategoryIcon = 211,
        kKindReaction = 212, kKindOwnedLabel = 213,
        kKindTab = 300, kKindTabLast = 305,
        kKindArrows = 400, kKindBackButton = 401, kKindBuyButton = 402, kKindCloser = 410,
        kKindPopupName = 500, kKindQuantity = 501, kKindAfter = 502, kKindMoney = 503,
        kKindGlyphBack = 1000, kKindGlyphNext = 1001,
        kKindPanelAll = 2000, kKindPanelSize = 2001, kKindPanelSize2 = 2002, kKindPanelFloorKind = 2003,
        kKindCostLabel = 2100, kKindMarkA = 2101, kKindMarkB = 2102,
    };
    static constexpr uint32_t kAffordableColour = 0xFF2E85E6u;
    static constexpr uint32_t kShortColour = 0xFFFF0000u;

    // The value strings, number and colour word an object shows through the number font
    // (the object's own colour is worked out again every frame from its colour commands).
    struct Values {
        char strings[2][64] = {};
        int64_t number = 0;
        bool hasNumber = false;
        uint32_t colour = 0xFFFFFFFFu;
    };

    Shop_CBase();

    void UpdateState() override;
    void DrawObject() override;

    // The controller the body reads (the run's one unless a test sets its own; null
    // restores it).
    void SetController(GAME_CShopCtr* controller) { m_controller = controller; }
    GAME_CShopCtr& Controller() const;
    // What the object shows (empty for one never updated).
    const Values* FindValues(int32_t objectId) const;
    // Forgets every object's values (a new shop run).
    void ClearValues() { m_values.clear(); }

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    void UpdateKind(bool forced);
    void UpdateDetail(int32_t kind);
    void UpdateTab(int32_t tab);
    void UpdatePopupFigure(int32_t kind);
    void DrawNumber(const Values& values, bool number);
    bool DrawWidget(int32_t kind);
    Values& ValuesOf();

    GAME_CShopCtr* m_controller = nullptr;
    std::map<int32_t, Values> m_values;
};

// The body registered with scene 20.
Shop_CBase& GetShopBody();
