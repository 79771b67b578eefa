/*
 * Creates the do-nothing manager once, on demand, and returns it to every caller.
 */
#include "TZSrc/Text/GAME_CVoiceChatManager.h"

GAME_CVoiceChatManager* GAME_CVoiceChatManager::GetInstance()
{
    static QX_SmartPointer<GAME_CVoiceChatManager> instance;
    if (!instance)
        instance.Reset(new GAME_CVoiceChatManagerNULL);
    return instance.Get();
}
