#pragma once
// The story scene's stage managers, each in a header of its own: the background, the camera,
// the characters, the effects and the stage objects.
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvCameraController.h"
#include "TZSrc/Adv/AdvCharacterManager.h"
#include "TZSrc/Adv/AdvEffectObject.h"
#include "TZSrc/Adv/AdvStageObjectManager.h"
