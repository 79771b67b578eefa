/*
 * Forwards each frame of the sound and network tasks to the engine services they hold, skipping a
 * null one.
 */
#include "TZSrc/System/QX_CSystemControllers.h"

#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/QX_CNetworker.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/Sound/QX_CSoundEngine_XACT.h"

int32_t QX_CSoundController::Update()
{
    if (m_engine)
        m_engine->DoWork();
    if (m_banks)
        m_banks->UpdateAll();
    return 0;
}

QX_TaskNode* QX_CSoundCtrlFactory::Create()
{
    // The process-wide pair steps in only when both pointers are null. With just one given, the
    // other stays null and the controller passes over it.
    if (!m_engine && !m_banks)
        return new QX_CSoundController(&QX_CSoundEngine_XACT::GetInstance(), &QX_CSoundBankManager::GetInstance());
    return new QX_CSoundController(m_engine, m_banks);
}

int32_t QX_CNetworkReceiver::Update()
{
    if (m_networker)
        m_networker->Update();
    return 0;
}

int32_t QX_CNetworkSender::Update()
{
    if (!m_networker)
        return 0;
    NetMessageBuffer& buffer = NetMessageBuffer::GetInstance();
    buffer.StepRepeats();
    m_networker->SendQueued();
    buffer.NextFrame();
    return 0;
}
