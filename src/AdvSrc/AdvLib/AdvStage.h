#pragma once
// What the script commands need of the running story scene's stage (its background,
// camera, characters, effects, stage objects and story UI). The story scene player installs
// its stage while a scene plays and removes it when it lets the scene go; with none
// installed no story scene runs, and a command that needs the stage does nothing. The
// operations join as the commands that call them are built.
namespace advlib {

class AdvStage {
public:
    virtual ~AdvStage() = default;
};

// The running scene's stage, or null.
AdvStage* GetAdvStage();
// nullptr removes it. The caller keeps ownership.
void SetAdvStage(AdvStage* stage);

}  // namespace advlib
