#pragma once
// The desktop back end of the system manager: window and message loop, renderer, input
// devices, sound engine and networker, each through the platform layer.
#include <cstdint>
#include <memory>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/System/QX_SystemManager.h"

class QXWin_CFileReader_Thread;

class QXDX_SystemManager : public QX_SystemManager {
public:
    QXDX_SystemManager();
    // Shuts the IME edit box down, releases the sound banks and the sound engine, deletes
    // the debug menu tasks and then the scene tasks, deletes the application (its task
    // list and every remaining task) and releases the input devices.
    ~QXDX_SystemManager() override;

    int32_t InitApplication() override;
    // The working credit step is the credit manager's.
    int32_t InitCredit() override { return 0; }
    int32_t InitRenderer(int32_t displayMode) override;
    int32_t InitFileReader() override;
    int32_t InitInput() override;
    int32_t InitSystemKey() override;
    int32_t InitBattleKey() override;
    int32_t InitInputTask() override;
    int32_t InitSound() override;
    int32_t InitParticle() override;
    int32_t InitFade() override;
    int32_t InitSystemFont() override;
    int32_t InitNetwork() override;

    QXWin_CFileReader_Thread* GetFileReader() const { return m_fileReader; }

private:
    struct MessageQueue;

    QXWin_CFileReader_Thread* m_fileReader = nullptr;
    int32_t m_comInitialised = 0;
    int32_t m_word = -1;
    QX_CMersenneTwister m_random{};
    std::unique_ptr<MessageQueue> m_messageQueue;
};
