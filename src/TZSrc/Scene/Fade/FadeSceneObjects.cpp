/*
 * Keeps one unowned pointer, read on each call, so installing another acts at once.
 */
#include "TZSrc/Scene/Fade/FadeSceneObjects.h"

namespace {
IFadeSceneObjects* g_objects = nullptr;
}

IFadeSceneObjects& GetFadeSceneObjects() { return g_objects ? *g_objects : GetSceneObjectsForFades(); }

void SetFadeSceneObjects(IFadeSceneObjects* objects) { g_objects = objects; }
