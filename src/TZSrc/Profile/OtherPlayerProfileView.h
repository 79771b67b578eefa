#pragma once
// Another player's profile, fetched over peer connection slot 0, and the pieces of it the
// profile's player-info page and the rankings' player card show: the name (the profile name
// or the platform name, by the display-name option), the title plate, the platform's own
// profile window, and the card's field objects (FillCardField, SetTag, FitPlateToText).
//
// The view is used through its assist (it begins with one): Start asks for the block, Update
// polls until it has arrived or the fetch ended without one.
#include <cstdint>
#include <memory>

#include "QXLib/Core/QX_UserID.h"
#include "TZSrc/Profile/ScrollingNameText.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"

class GAME_CETCObjParam;
class QXSTEAM_UserProfile;

namespace Scene::Profile {

class TitlePlate;

// What the view draws and plays through: the placeholder object, the plate, the saved name,
// the platform name's marquee and a menu sound. Tests install a recorder; null restores the
// engine's.
struct OtherProfileViewOutput {
    void (*placeholder)(GAME_CETCObjParam& object);
    void (*plate)(TitlePlate& plate, float x, float y, float depth, float alpha, int32_t layer);
    void (*savedName)(const GAME_CETCObjParam& object, const char16_t* name);
    void (*platformName)(ScrollingNameText& marquee, const GAME_CETCObjParam& object, const char16_t* name);
    void (*sound)(const char* cue);
};
void SetOtherProfileViewOutput(const OtherProfileViewOutput* output);

class OtherPlayerProfileView : public Scene::Common::Online::game_OnlineAssist {
public:
    static constexpr float kNameWindow = 860.0f;
    // The card's field kinds (an object type's low byte minus 26).
    enum Field : int32_t {
        kFieldUserIdText = 1,
        kFieldUserName = 2,
        kFieldCharacter = 3,
        kFieldDay = 6,
        kFieldTimeFrom = 7,
        kFieldTimeTo = 8,
        kFieldTag1 = 9,
        kFieldTag3 = 11,
    };
    static constexpr float kTagShift = 74.0f;

    OtherPlayerProfileView();
    ~OtherPlayerProfileView() override;

    void Start(uint64_t userId);
    // True on the one frame the fetch ended (with or without a block).
    bool Update();
    bool IsPlatformProfileOpen() const { return m_platformProfile != nullptr; }
    bool IsReceived() const { return m_data.state == 3; }
    void OpenPlatformProfile();
    void DrawName(const GAME_CETCObjParam& object);
    void DrawTitlePlate(GAME_CETCObjParam& object, bool placeholderPass);
    void ReleaseTitlePlate();
    // One card object from the block: nothing before the block, nothing for other kinds.
    void FillCardField(GAME_CETCObjParam& object, int32_t kind);
    // A tag plate: tag 0 hides the plate's parent and shifts the next ones left.
    void SetTag(GAME_CETCObjParam& object, int32_t tag);

    const uint8_t* GetBlock() const { return m_block; }
    const TitlePlate* GetTitlePlate() const { return m_titlePlate.get(); }
    float GetTagShift() const { return m_tagShift; }
    const ScrollingNameText& GetNameText() const { return m_nameText; }

private:
    Scene::Common::Online::game_Online_OtherProfileData m_data;
    ScrollingNameText m_nameText{kNameWindow};
    QXSTEAM_UserProfile* m_platformProfile = nullptr;
    const uint8_t* m_block = nullptr;
    std::unique_ptr<TitlePlate> m_titlePlate;
    // The fetch's end was reported (Update answers true once).
    uint8_t m_reported = 0;
    QX_UserID m_userId;
    float m_tagShift = 0.0f;
};

// The width of a plate behind a text measured W wide: 100 + trunc(W x 10 / 6.66667f), worked
// in double precision (W = 100 gives 249).
int32_t PlateWidthForText(int32_t textWidth);
// Stretches every direct child of the object's parent of type `plateType` to the width of
// the object's own text.
void FitPlateToText(GAME_CETCObjParam& object, int32_t plateType);

} // namespace Scene::Profile
