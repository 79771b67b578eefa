/*
 * Keeps the flag in a relaxed atomic: threads share it without a lock, but it orders no other
 * data.
 */
#include "zel/application/Overlay.h"

#include <atomic>

namespace zel::application {

namespace {
std::atomic<bool> g_overlayActive{false};
}

bool IsOverlayActive() { return g_overlayActive.load(std::memory_order_relaxed); }
void SetOverlayActive(bool active) { g_overlayActive.store(active, std::memory_order_relaxed); }

} // namespace zel::application
