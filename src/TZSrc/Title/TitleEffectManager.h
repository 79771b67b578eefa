#pragma once
// The effect player of the title screen: the result screens' effect manager (pool, effect
// table of file buffer 160, create, update and draw) with one flag of its own, set up, so
// that it neither updates nor draws until the title characters' assets are loaded (Setup).
// Its enabled word is the base's (SetCelebration / GetCelebration): the title's back
// objects create their effects only while it is 1.
//
// The title's controller owns it and names it the running title's manager
// (SetTitleEffectManager) for as long as it lives, null when it goes; the out-game stage's
// back objects find it there on the title screen.
#include <cstdint>

#include "TZSrc/Result/ResultEffectManager.h"

class TitleEffectManager : public ResultEffectManager {
public:
    // Keeps the textures and camera, makes the pool and loads the effect table (the base's
    // set-up); set up from now on.
    void Setup(TextureHandleList* textures, game_MainCameraManager* camera)
    {
        ResultEffectManager::Init(textures, camera);
        m_setUp = 1;
    }
    int Update() override { return m_setUp != 0 ? ResultEffectManager::Update() : 0; }
    void Draw() override
    {
        if (m_setUp != 0)
            ResultEffectManager::Draw();
    }
    int32_t IsSetUp() const { return m_setUp; }

private:
    int32_t m_setUp = 0;
};

// The running title's effect manager, or null.
inline TitleEffectManager*& TitleEffectManagerSlot()
{
    static TitleEffectManager* current = nullptr;
    return current;
}
inline TitleEffectManager* GetTitleEffectManager() { return TitleEffectManagerSlot(); }
inline void SetTitleEffectManager(TitleEffectManager* manager) { TitleEffectManagerSlot() = manager; }
