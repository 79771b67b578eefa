#pragma once
// The tutorial topics: each only knows its bit in the save record's tutorial flag word, the
// name of its image archive and its pages. The four game types' topics are reopened by a
// match, so their Setup rewinds them to the first page every time.
#include <cstdint>

#include "TZSrc/UI/Tutorial/game_TutorialBase.h"

namespace Scene::Common::UI {

// One page of a topic: a picture page ('D', image name) or a movie page ('M', movie name).
struct TutorialPageSpec {
    char kind;
    const char* name;
    const char* titleId;
    const char* textId;
};

struct TutorialTopicSpec {
    uint32_t flag;
    const char* sceneName;
    bool rewinds;  // rewound to the first page by every Setup
    const TutorialPageSpec* pages;
    uint32_t pageCount;
};

// Builds a topic's pages once (and rewinds it when the topic asks for that).
void SetupTutorialTopic(game_TutorialBase& tutorial, const TutorialTopicSpec& topic);

class game_TutorialRun : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialDidaz : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialDodge : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialBasket : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialLocalMatch : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialOnlineMatch : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialClubRoom : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialProfile : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialShop : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialStory : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialFerrolune : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialMainMenu : public game_TutorialBase {
public:
    void Setup() override;
};

class game_TutorialDunex : public game_TutorialBase {
public:
    void Setup() override;
};

} // namespace Scene::Common::UI
