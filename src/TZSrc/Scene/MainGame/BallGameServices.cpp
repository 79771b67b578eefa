/*
 * Keeps one borrowed services pointer; while it is null, callers share a single neutral instance
 * instead.
 */
#include "TZSrc/Scene/MainGame/BallGameServices.h"

namespace {
BallGameServices g_neutral;
BallGameServices* g_installed = nullptr;
}  // namespace

BallGameServices& GetBallGameServices() { return g_installed != nullptr ? *g_installed : g_neutral; }
void SetBallGameServices(BallGameServices* services) { g_installed = services; }
