#pragma once
// Shadows under the match's characters, items and objects: the plain dark ellipse (id 0),
// the player's coloured ring with its base and shadow (id 1) and the survival run's flat
// sprite shadow (id 2).
#include <cstdint>

#include "TZSrc/Scene/MainGame/Event/EventItemMarkers.h"

// The plain shadow: the tube model pressed flat, three stencil passes.
class game_EventItemShadow : public game_EventItemModelKind {
public:
    void Create() override { CreateModel("tube", -1.0f, -1.0f, -1); }
    void PhaseStep1() override { SetPhase(1); }
    void Draw() override;
};

// The player's ring: the shadow model plus the ring box, textures animated through eight
// frames ("PlayerRing" + game type + "_0n.hip", the base "..._Base.hip"; while the owner
// keeps the ball "BallKeepRing" + game type + "_S0n.hip" and "_Base0n.hip").
class game_EventItemCharacterShadow : public game_EventItemShadow {
public:
    void Create() override;
    void Update() override;
    void Draw() override;
    void Release() override;
    int32_t GetRingLayer() const { return m_ringLayer; }
    bool IsBallKeep() const { return m_ballKeep != 0; }
    // The ring textures of frame n (1..8) into slots 0 and 1.
    void AttachRingTextures(int32_t frame);
    // The two names for frame n of the current game type and ball-keep state.
    void RingNames(int32_t frame, char ring[256], char base[256]) const;

private:
    EventItemModel m_ring;
    int32_t m_ballKeep = 0;
    int32_t m_ringLayer = 21;
};

// The survival run's sprite shadow: a camera-facing quad laid flat at the follow point.
class game_EventItemKivtanShadow : public game_EventItemBase {
public:
    game_EventItemKivtanShadow() { SetLayer(21); }
    void Create() override;
    void Update() override;
    void Draw() override;
};
