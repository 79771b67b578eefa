/*
 * Holds one shared pointer, null until set, without owning it.
 */
#include "TZSrc/Result/ResultServices.h"

namespace {
ResultServices* g_services = nullptr;
}

ResultServices* GetResultServices() { return g_services; }
void SetResultServices(ResultServices* services) { g_services = services; }
