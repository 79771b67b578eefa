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
// The editing pages' commands (the class opcodes) come with those pages: until then the
// body knows the common commands only.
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

    Profile_CBase();
    void UpdateState() override;
    void DrawObject() override;

    // Whether an object of a type that shows only in some states draws itself now (menu
    // items, window rows, tag plates, the title placeholder, the windows' parts); true for a
    // type that always does.
    static bool DrawsItself(const Scene::Profile::ProfileScreenContext& context, const GAME_CETCObjParam& object);
};
