/*
 * Looks the platform service up on each update and does nothing while it is null.
 */
#include "TZSrc/System/GAME_CPlatformTask.h"

#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Platform.h"

int32_t GAME_CPlatformTask::Update()
{
    if (zel::domain::service::Platform* platform = zel::GetServices().Platform())
        platform->Update();
    return 0;
}
