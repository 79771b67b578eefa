/*
 * Builds, holds and tears down what the main menu shows. LoadAnimations has to run before
 * SetupWidgets, because the tab bar and the buttons look up their clips in animations while they
 * are set up. PrepareRewardCharacter and StartNews create their objects on first need and keep
 * them for later calls. The destructor releases the parts in an explicit order instead of leaving
 * it to the members.
 */
#include "TZSrc/Scene/VantoMainMenu/MainMenuView.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuEntries.h"
#include "TZSrc/Scene/VantoMainMenu/NewsController.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

namespace Scene::VantoMainMenu {

MainMenuView::MainMenuView()
    : rewardSequence(std::make_unique<Common::UI::RewardAcquireSequence>()),
      tutorial(std::make_unique<Common::UI::game_TutorialMainMenu>())
{
    resourceBar.SetName("UserResource", 0);
    tabBar.SetName("MainMenuTab", 0);
    newsButton.SetName("News", 0);
    imageDisplay.SetName("ImageDisplay", 0);
}

MainMenuView::~MainMenuView()
{
    if (rewardCharacter) {
        rewardCharacter->Release();
        rewardCharacter.reset();
    }
    if (characterImages) {
        characterImages->ReleaseAll();
        characterImages.reset();
    }
    animations.Clear();
    characterActions.Release();
    rewardSequence.reset();
    if (tutorial)
        tutorial->Release();
    // The controller is declared before newsBuffer, so member destruction alone would free the
    // buffer first. Resetting it here ends the controller while its memory still exists.
    news.reset();
    imageDisplay.MovieBackground().Release();
}

void MainMenuView::LoadAnimations()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* bytes = buffers.GetBuffer(uint32_t(kAnimationSlot));
    if (!bytes)
        return;
    QX_CPackage package;
    if (OpenLoadedPackage(bytes, size_t(buffers.GetSize(uint32_t(kAnimationSlot))),
                          "data/ui/ui_keyframe_anim_mainmenu.pac", &package))
        animations.LoadPackage(package);
}

void MainMenuView::PrepareRewardCharacter(bool pending)
{
    if (!pending)
        return;
    // Images and character are tested separately, so a repeated call with pending set keeps
    // whichever is already held.
    if (!characterImages) {
        characterImages = std::make_unique<CharaImageSet>();
        characterImages->Create();
        characterImages->Load(1);
    }
    if (!rewardCharacter)
        rewardCharacter = std::make_unique<Common::Object::Character::UICharacterCosplayable>();
}

void MainMenuView::SetupWidgets()
{
    buttons.Setup(animations);
    tabBar.Setup(animations);
    newsButton.Setup();
    imageDisplay.SetOverlay("Menu_DotBg01.hip", 18.0f, 0.0f);
    imageDisplay.SetAnchor(0.0f, 0.0f);
    imageDisplay.SetArea(921.33f, 653.33f);
    std::vector<const char*> movies;
    // AddMovies passes names on unchecked, so entries with a null movieName are dropped here.
    for (int32_t entry = 0; entry < kEntryCount; ++entry)
        if (const char* movie = GetMainMenuEntry(entry).movieName)
            movies.push_back(movie);
    imageDisplay.AddMovies(movies);
}

void MainMenuView::StartNews()
{
    if (!news) {
        // Sized before its address is handed over; resizing it later could move the memory away
        // from the controller.
        newsBuffer.assign(kNewsBufferSize, 0);
        news = std::make_unique<NewsController>(newsBuffer.data(), kNewsBufferSize);
    }
    news->StartNews();
}

} // namespace Scene::VantoMainMenu
