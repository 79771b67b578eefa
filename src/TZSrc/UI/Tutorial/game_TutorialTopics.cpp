/*
 * Turns static page tables into the pages of each tutorial topic. Each Setup passes its flag bit,
 * scene name, rewind choice and table to SetupTutorialTopic, which fills the page list on the
 * first call and on later calls at most rewinds it. The picture pages keep pointers into the
 * string literals of these tables, so the strings must last as long as the pages.
 */
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

#include <iterator>

#include "TZSrc/UI/Tutorial/game_TutorialPages.h"

namespace Scene::Common::UI {

namespace {

// Rows become pages in this order, and the count comes from std::size, so a new row needs no other
// change. Names and ids in an 'M' row must fit in 31 characters, since the movie page copies them
// into fixed buffers; a picture page has no such limit.
constexpr TutorialPageSpec kRunPages[] = {
    {'D', "Tutorial_CY_RunImage_1.hip", "Tutorial_CY_RunTitle_1", "Tutorial_CY_RunText_1"},
    {'M', "Tutorial_CY_RunMovie_2", "Tutorial_CY_RunTitle_2", "Tutorial_CY_RunText_2"},
    {'M', "Tutorial_CY_RunMovie_3", "Tutorial_CY_RunTitle_3", "Tutorial_CY_RunText_3"},
    {'D', "Tutorial_CY_RunImage_4.hip", "Tutorial_CY_RunTitle_4", "Tutorial_CY_RunText_4"},
};
constexpr TutorialPageSpec kDidazPages[] = {
    {'D', "Tutorial_CY_DidazImage_1.hip", "Tutorial_CY_DidazTitle_1", "Tutorial_CY_DidazText_1"},
    {'D', "Tutorial_CY_DidazImage_2.hip", "Tutorial_CY_DidazTitle_2", "Tutorial_CY_DidazText_2"},
    {'D', "Tutorial_CY_DidazImage_3.hip", "Tutorial_CY_DidazTitle_3", "Tutorial_CY_DidazText_3"},
    {'D', "Tutorial_CY_DidazImage_4.hip", "Tutorial_CY_DidazTitle_4", "Tutorial_CY_DidazText_4"},
};
constexpr TutorialPageSpec kDodgePages[] = {
    {'D', "Tutorial_CY_DodgeImage_1.hip", "Tutorial_CY_DodgeTitle_1", "Tutorial_CY_DodgeText_1"},
    {'M', "Tutorial_CY_DodgeMovie_2", "Tutorial_CY_DodgeTitle_2", "Tutorial_CY_DodgeText_2"},
    {'M', "Tutorial_CY_DodgeMovie_3", "Tutorial_CY_DodgeTitle_3", "Tutorial_CY_DodgeText_3"},
    {'D', "Tutorial_CY_DodgeImage_4.hip", "Tutorial_CY_DodgeTitle_4", "Tutorial_CY_DodgeText_4"},
};
constexpr TutorialPageSpec kBasketPages[] = {
    {'D', "Tutorial_CY_BasketImage_1.hip", "Tutorial_CY_BasketTitle_1", "Tutorial_CY_BasketText_1"},
    {'M', "Tutorial_CY_BasketMovie_2", "Tutorial_CY_BasketTitle_2", "Tutorial_CY_BasketText_2"},
    {'M', "Tutorial_CY_BasketMovie_3", "Tutorial_CY_BasketTitle_3", "Tutorial_CY_BasketText_3"},
    {'D', "Tutorial_CY_BasketImage_4.hip", "Tutorial_CY_BasketTitle_4", "Tutorial_CY_BasketText_4"},
    {'D', "Tutorial_CY_BasketImage_5.hip", "Tutorial_CY_BasketTitle_5", "Tutorial_CY_BasketText_5"},
};
// Ids without the CY part use Headline and Explanation and count from 0, while those with it use
// Title and Text and count from 1.
constexpr TutorialPageSpec kLocalMatchPages[] = {
    {'D', "Tutorial_Local_Image_0.hip", "Tutorial_Local_Headline_0", "Tutorial_Local_Explanation_0"},
    {'D', "Tutorial_Local_Image_1.hip", "Tutorial_Local_Headline_1", "Tutorial_Local_Explanation_1"},
};
constexpr TutorialPageSpec kOnlineMatchPages[] = {
    {'D', "Tutorial_Online_Image_0.hip", "Tutorial_Online_Headline_0", "Tutorial_Online_Explanation_0"},
};
constexpr TutorialPageSpec kClubRoomPages[] = {
    {'D', "Tutorial_CY_RoomImage_1.hip", "Tutorial_CY_RoomTitle_1", "Tutorial_CY_RoomText_1"},
};
constexpr TutorialPageSpec kProfilePages[] = {
    {'D', "Tutorial_Profile_Image_0.hip", "Tutorial_Profile_Headline_0", "Tutorial_Profile_Explanation_0"},
};
constexpr TutorialPageSpec kShopPages[] = {
    {'D', "Tutorial_Shop_Image_0.hip", "Tutorial_Shop_Headline_0", "Tutorial_Shop_Explanation_0"},
    {'D', "Tutorial_Shop_Image_1.hip", "Tutorial_Shop_Headline_1", "Tutorial_Shop_Explanation_1"},
};
constexpr TutorialPageSpec kStoryPages[] = {
    {'D', "Tutorial_Story_Image_0.hip", "Tutorial_Story_Headline_0", "Tutorial_Story_Explanation_0"},
};
// The ids here say Character, not the topic's name, so search for that when looking up its image
// or texts.
constexpr TutorialPageSpec kFerrolunePages[] = {
    {'D', "Tutorial_Character_Image_0.hip", "Tutorial_Character_Headline_0", "Tutorial_Character_Explanation_0"},
};
// These ids use Start where the topic itself is called mainmenu.
constexpr TutorialPageSpec kMainMenuPages[] = {
    {'D', "Tutorial_Start_Image_0.hip", "Tutorial_Start_Headline_0", "Tutorial_Start_Explanation_0"},
};
constexpr TutorialPageSpec kDunexPages[] = {
    {'D', "Tutorial_CY_DunexImage_1.hip", "Tutorial_CY_DunexTitle_1", "Tutorial_CY_DunexText_1"},
    {'D', "Tutorial_CY_DunexImage_2.hip", "Tutorial_CY_DunexTitle_2", "Tutorial_CY_DunexText_2"},
    {'D', "Tutorial_CY_DunexImage_3.hip", "Tutorial_CY_DunexTitle_3", "Tutorial_CY_DunexText_3"},
    {'D', "Tutorial_CY_DunexImage_4.hip", "Tutorial_CY_DunexTitle_4", "Tutorial_CY_DunexText_4"},
    {'D', "Tutorial_CY_DunexImage_5.hip", "Tutorial_CY_DunexTitle_5", "Tutorial_CY_DunexText_5"},
};

} // namespace

void SetupTutorialTopic(game_TutorialBase& tutorial, const TutorialTopicSpec& topic)
{
    // This stands before the built check so that it happens on every Setup, not just the first. On
    // a first call it runs before the base Setup and before any page is added here, so
    // RefreshGuides must cope with that state.
    if (topic.rewinds) {
        tutorial.pages.targetIndex = 0;
        tutorial.pages.currentIndex = 0;
        tutorial.pages.RefreshGuides();
    }
    // Without this return, each reopening would append the whole table again; a topic that does
    // not rewind leaves here with its page index untouched.
    if (tutorial.built)
        return;
    // The qualified name calls the base version directly. A plain Setup() would dispatch to the
    // topic's override, which calls this function again, and with built still 0 that would recurse
    // without end.
    tutorial.game_TutorialBase::Setup();
    tutorial.topicFlag = topic.flag;
    tutorial.sceneName = topic.sceneName;
    for (uint32_t i = 0; i < topic.pageCount; ++i) {
        const TutorialPageSpec& page = topic.pages[i];
        // Any kind other than 'M' becomes a picture page. The page list owns the objects created
        // here, so they are not deleted in this function.
        if (page.kind == 'M')
            tutorial.pages.AddPage(new game_TutorialMoviePage(page.name, page.titleId, page.textId));
        else
            tutorial.pages.AddPage(new game_TutorialDefaultPage(page.name, page.titleId, page.textId));
    }
    // Set last, once all pages are in the list, so that later calls stop at the check above.
    tutorial.built = 1;
}

void game_TutorialRun::Setup()
{
    // The first call adds a picture, two movies and a picture; a later one only goes back to index
    // 0. The flags of the topics are separate powers of two, from 1 here to 4096 for the last, so
    // a new topic needs an unused bit.
    SetupTutorialTopic(*this, {1u, "run", true, kRunPages, uint32_t(std::size(kRunPages))});
}

void game_TutorialDidaz::Setup()
{
    SetupTutorialTopic(*this, {2u, "didaz", true, kDidazPages, uint32_t(std::size(kDidazPages))});
}

void game_TutorialDodge::Setup()
{
    SetupTutorialTopic(*this, {4u, "dodge", true, kDodgePages, uint32_t(std::size(kDodgePages))});
}

void game_TutorialBasket::Setup()
{
    SetupTutorialTopic(*this, {8u, "basket", true, kBasketPages, uint32_t(std::size(kBasketPages))});
}

void game_TutorialLocalMatch::Setup()
{
    // With rewinds false, setting up this topic again does not reset the page index.
    SetupTutorialTopic(*this, {16u, "localmatch", false, kLocalMatchPages, uint32_t(std::size(kLocalMatchPages))});
}

void game_TutorialOnlineMatch::Setup()
{
    SetupTutorialTopic(*this, {32u, "onlinematch", false, kOnlineMatchPages, uint32_t(std::size(kOnlineMatchPages))});
}

void game_TutorialClubRoom::Setup()
{
    SetupTutorialTopic(*this, {64u, "clubroom", false, kClubRoomPages, uint32_t(std::size(kClubRoomPages))});
}

void game_TutorialProfile::Setup()
{
    SetupTutorialTopic(*this, {128u, "profile", false, kProfilePages, uint32_t(std::size(kProfilePages))});
}

void game_TutorialShop::Setup()
{
    SetupTutorialTopic(*this, {256u, "shop", false, kShopPages, uint32_t(std::size(kShopPages))});
}

void game_TutorialStory::Setup()
{
    SetupTutorialTopic(*this, {512u, "story", false, kStoryPages, uint32_t(std::size(kStoryPages))});
}

void game_TutorialFerrolune::Setup()
{
    SetupTutorialTopic(*this, {1024u, "ferrolune", false, kFerrolunePages, uint32_t(std::size(kFerrolunePages))});
}

void game_TutorialMainMenu::Setup()
{
    SetupTutorialTopic(*this, {2048u, "mainmenu", false, kMainMenuPages, uint32_t(std::size(kMainMenuPages))});
}

void game_TutorialDunex::Setup()
{
    // The scene name is survival, although the class and the page ids say Dunex; the other topics
    // use their class name in lower case. Renaming it to match would change the name stored in
    // sceneName.
    SetupTutorialTopic(*this, {4096u, "survival", false, kDunexPages, uint32_t(std::size(kDunexPages))});
}

} // namespace Scene::Common::UI
