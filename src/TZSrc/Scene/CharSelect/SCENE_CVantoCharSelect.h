#pragma once
// The member selection (scene 17), before every event of a series: loads the screen's
// archives, the characters' out-game images, status and actions, the icon and team-window
// packages, the guide character, the music and the members' voices; registers the
// packages' images, then runs the character-select flow (its four member panels and the
// selection timer) and the scene objects every frame until the flow lets it end. Exit leads
// to the match (1) once every panel has decided, else back to where the players came from
// (ChooseNextScene); a scene that is not built yet gives way to the main menu (7).
//
// Every read is awaited, the character action table too: the team characters read it as the
// screen is built. A file of the load list that is missing or broken ends the scene through
// the load guard.
#include <cstdint>
#include <memory>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}
namespace Scene::Common::UI {
class CharSelectFlow;
}
class CharSelectPlayerParts;

class SCENE_CVantoCharSelect : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = kSlotCharSelectObjects;
    static constexpr int32_t kImageSlot = kSlotCharSelectImages;
    static constexpr int32_t kLanguageImageSlot = kSlotCharSelectLanguageImages;
    static constexpr int32_t kTeamWindowSlot = kSlotTeamWindow;
    static constexpr int32_t kStatusIconSlot = kSlotStatusIcons;
    static constexpr int32_t kIconSlot = kSlotIcons;
    static constexpr int32_t kCharaImageSlot = kSlotOutGameImages;
    static constexpr int32_t kCharaPaletteSlot = kSlotOutGamePalettes;
    static constexpr int32_t kSkillIconSlot = kSlotSkillIcons;
    static constexpr int32_t kCharaStatusSlot = kSlotOutGameStatus;
    static constexpr int32_t kCharaActionSlot = kSlotOutGameActions;
    static constexpr int32_t kGuideCharacterSlot = kSlotGuideCharacter;
    static constexpr int32_t kMusicSlot = kSlotMenuMusic;
    static constexpr int32_t kVoiceSlot = kSlotCharSelectVoices;
    static constexpr int32_t kGuideVoiceSlot = kSlotGuideVoice;
    // How the flow ended and how the players came: every panel decided, the team select's
    // match kind (its online selection word: 0 the local road, 3 a room match), a story
    // match and its skip answer.
    struct ExitInput {
        bool allDecided = false;
        int32_t matchKind = 0;
        bool story = false;
        bool storySkipped = false;
    };
    // The scene that follows: the match (1) once every panel decided; left unplayed, the
    // room (27) for a room match, the story (30 when the story was skipped, else 29), else
    // the main menu (7).
    static int32_t ChooseNextScene(const ExitInput& input);
    // A story match left unplayed: its work areas and the members' fatigue of every player
    // who chose are cleared, the event index goes back to 0, the story queue is flagged and,
    // skipped, the story's branch flag set.
    static void LeaveStoryMatch(bool storySkipped);
    // The scene itself when it is built, else the main menu (said on stderr).
    static int32_t BuiltOrMainMenu(int32_t scene);

    SCENE_CVantoCharSelect();
    ~SCENE_CVantoCharSelect() override;

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    void Queue(Scene::Common::ResourceManagement::ResourceLoadManager& loads, const char* path, int32_t slot);

    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
    std::unique_ptr<CharSelectPlayerParts> m_parts;
    std::unique_ptr<Scene::Common::UI::CharSelectFlow> m_flow;
};

class SCENE_CVantoCharSelectFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 17 with its task and body (the game's start-up; tests); with false
// forgets it.
void InstallVantoCharSelectScene(bool on = true);
