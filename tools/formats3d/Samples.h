#pragma once
// Small, complete sample content of each 3D format: a skinned two-node model with a keyed
// skeleton, two meshes, a material with keyed stages and vectors; a two-track motion with a
// group and vector sets; an event with set-up commands, frames, a loop, blocks and queued
// commands. Tests start from them and the fuzz corpus is written from them.
#include "formats3d/Evt0Writer.h"
#include "formats3d/MmotWriter.h"
#include "formats3d/MuaWriter.h"

namespace formats3d_tools {

MuaModel SampleModel();
MmotMotion SampleMotion();
Evt0File SampleEvent();

} // namespace formats3d_tools
