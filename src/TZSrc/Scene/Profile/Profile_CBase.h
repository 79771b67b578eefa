#pragma once
// The profile's scene body (scene 19). Its objects come from the screen's scene script; each
// behaves and draws by its type number (state word), reading the profile screen context:
// the frame's events and parameter, the cursors, the top page, the working copy of the
// profile and the title plate. The pages drive the objects only through the screen model.
//
// An object's variant, icon number and flag are its parameter words 0, 1 and 2. A type the
// tables do not name draws itself. Positions are design pixels (1920 x 1080) brought to the
// 2D space.
//
// Its own script commands fill the card's texts and icons without waiting for an event, pick
// button glyphs, place glyphs before centred texts, lift objects by the text language and
// spawn the favourite list's team tabs. Cmd_SetButtonIcon is shared with the ranking screen.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

namespace Scene::Profile {
class ProfileScreenContext;
}

class Profile_CBase : public GAME_CETCObjectBase {
public:
    enum Type : int32_t {
        kTypeHeader = 1,
        kTypeFooter = 2,
        kTypeUserResource = 4,
        kTypeBackground = 5,
        kTypeTutorial = 7,
        kTypeTitleListWindow = 10,
        kTypeHistoryWindow = 11,
        kTypeCharacterListWindow = 12,
        kTypeOpenScript = 50,
        kTypeCloseScript = 51,
        kTypeCardScript = 52,
        kTypeMenuItem = 100,      // 100-105: items 0-5
        kTypeMenuGlyph = 111,
        kTypeGlyphAfterText = 112,
        kTypeWindowItem = 200,    // 200-205
        kTypeCardName = 300,
        kTypeCardDay = 303,
        kTypeCardTimeFrom = 304,
        kTypeCardTimeTo = 305,
        kTypeCardTag = 306,       // 306-308
        kTypeCardNoTag = 356,     // 356-358
        kTypeTitlePlate = 1500,
        kTypeTitlePlaceholder = 1501,
        kTypeFavouriteIcon = 1502,
        kTypePlayTimeWindow = 1503,
        kTypeTagWindow = 1504,
        kTypeCardClosed = 10000,
        kTypeOtherName = 10012,
        kTypeOtherPlate = 10014,
        kTypeOtherPlaceholder = 10015,
        kTypeNamePop = 20000,     // 20000-20005
    };
    // Parameter words of an object.
    static constexpr int32_t kWordVariant = 0;
    static constexpr int32_t kWordIcon = 1;
    static constexpr int32_t kWordFlag = 2;

    // The class command slots, in opcode order (10290, 10292, 10294-10298).
    enum Slot : int32_t {
        kSlotRefreshCardText = kFirstClassSlot,
        kSlotSetFavouriteIcon,
        kSlotSetButtonIcon,
        kSlotPlaceGlyphBeforeText,
        kSlotOffsetYByLanguage,
        kSlotSpawnTeamTabs,
        kSlotTakeParentType,
    };
    // The first type number of the team tabs.
    static constexpr int32_t kTypeTeamTab = 400;

    Profile_CBase();
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
    void UpdateState() override;
    void DrawObject() override;

    // Whether an object of a type that shows only in some states draws itself now (menu
    // items, window rows, tag plates, the title placeholder, the windows' parts); true for a
    // type that always does.
    // The glyph icon of a button kind (3 OK, 4 NG, 5 Start, 11 North, 15 L1, 16 R1; the
    // small form for variant 1) into the object's icon word; other kinds change nothing.
    // The ranking screen's body runs the same command.
    static void Cmd_SetButtonIcon(GAME_CETCObjParam& object, int32_t buttonKind, int32_t variant);
    // The number of team tabs: the team records and two more, at most 10.
    static int32_t TeamTabCount();

    static bool DrawsItself(const Scene::Profile::ProfileScreenContext& context, const GAME_CETCObjParam& object);
};
