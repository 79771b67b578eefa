/*
 * Plays a character figure, built from file data already in memory, inside a reward popup. Prepare
 * fills the picture and action providers and sets the character up from them, Open hands that
 * character to the popup, and Update steps the popup until it stops showing. Release takes it all
 * back, after which Prepare can run again.
 */
#include "TZSrc/ClubRoom/ClubRoomSetEffectFigure.h"

#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"
#include "TZSrc/UI/Reward/RewardPopupController.h"

using Scene::Common::Object::Character::UICharacter;
using Scene::Common::UI::RewardPopupController;

ClubRoomSetEffectFigure::ClubRoomSetEffectFigure()
    : m_textures(std::make_unique<ClubRoomCharaTextureHandleProvider>()),
      m_actions(std::make_unique<ClubRoomCharaActionProvider>()), m_character(std::make_unique<UICharacter>()),
      m_popup(std::make_unique<RewardPopupController>())
{
}

// Defined here, where the held types are complete, because unique_ptr must be able to delete them.
ClubRoomSetEffectFigure::~ClubRoomSetEffectFigure() { Release(); }

void ClubRoomSetEffectFigure::Prepare(const uint8_t* images, size_t imageSize, const uint8_t* palettes,
                                      size_t paletteSize, const char* actions, size_t actionSize,
                                      const gameCharacterActionManager* common)
{
    if (m_prepared)
        return;
    m_textures->Load(images, imageSize, palettes, paletteSize);
    m_actions->Load(actions, actions != nullptr ? actionSize : 0, common, "the set effect figure's actions");
    m_character->SetSecondManager(common);
    m_character->Setup(kCharacterCode, m_textures->GetList(), m_actions->GetOwn());
    m_prepared = true;
}

void ClubRoomSetEffectFigure::Open()
{
    m_popup->ClearText();
    m_popup->SetDunexUnlockText();
    m_popup->SetupDunexUnlock(m_character.get());
    m_popup->OpenPopup();
}

bool ClubRoomSetEffectFigure::IsOpen() const { return m_popup->IsShowing(); }

bool ClubRoomSetEffectFigure::Update()
{
    if (!IsOpen())
        return false;
    m_popup->Update();
    // Asked again after the step, which may have closed the popup.
    return IsOpen();
}

void ClubRoomSetEffectFigure::Release()
{
    if (m_popup->IsShowing())
        m_popup->ReleaseWindow();
    // The character goes before the pictures and actions it was set up from.
    if (m_prepared)
        m_character->Release();
    m_textures->Clear();
    m_actions = std::make_unique<ClubRoomCharaActionProvider>();
    m_prepared = false;
}
