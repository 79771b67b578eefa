/*
 * Keeps one record for the whole program, built on first request; clearing it only nulls the
 * pointers and deletes none of the objects.
 */
#include "TZSrc/Result/ResultSceneReference.h"

ResultSceneReference& ResultSceneReference::GetInstance()
{
    static ResultSceneReference reference;
    return reference;
}

void ResultSceneReference::Clear()
{
    camera = nullptr;
    effects = nullptr;
    characters = nullptr;
    background = nullptr;
    character3DResources = nullptr;
    soundResources = nullptr;
    resourceLoader = nullptr;
    live = nullptr;
    nameBoard = nullptr;
    events = nullptr;
}
