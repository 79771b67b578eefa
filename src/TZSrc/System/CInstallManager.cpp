/*
 * Hands out the installed manager, or a function-local null manager, so callers need no null
 * check.
 */
#include "TZSrc/System/CInstallManager.h"

namespace {
CInstallManager* g_manager = nullptr;
}

CInstallManager& CInstallManager::GetInstance()
{
    static CInstallManager_NULL null;
    return g_manager ? *g_manager : null;
}

void CInstallManager::SetInstance(CInstallManager* manager) { g_manager = manager; }
