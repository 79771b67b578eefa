#pragma once
// What other screens use of the title's privacy-policy sequence: a new parts container is
// handed to the sequence, which is then started, updated and drawn each frame until it
// reports that it has finished. The title subsystem installs its maker
// (SetPrivacyPolicySequenceMaker); until then there is no sequence and callers say so.
#include <cstdint>

namespace Scene::Title {

class game_PrivacyPolicySequence {
public:
    // The sequence's screens and their resources; the title defines it.
    class SequencePartsContainer;

    virtual ~game_PrivacyPolicySequence() = default;
    // Takes ownership of a container made by NewPartsContainer.
    virtual void SetPartsContainer(SequencePartsContainer* parts) = 0;
    virtual SequencePartsContainer* NewPartsContainer() = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void Draw(float depth, int32_t layer) = 0;
    virtual bool IsFinished() const = 0;
};

// A new sequence, or null while the title has installed no maker.
game_PrivacyPolicySequence* CreatePrivacyPolicySequence();
// Null forgets the maker.
void SetPrivacyPolicySequenceMaker(game_PrivacyPolicySequence* (*maker)());

} // namespace Scene::Title
