#pragma once
// What the game state and the team-name table need of the legacy menu layer: its
// common-state reset (LegacyCommonState::Reset) and the localized text of a text id
// (cons_LocalizeText's lookup, in the current language). The consumer layer answers
// (Scene/Consumer, ConsumerServices); tests install their own.
#include <string>

class ILegacyLayerAccess {
public:
    virtual ~ILegacyLayerAccess() = default;
    virtual void ResetCommonState() = 0;
    virtual std::u16string LookupText(const char* textId) = 0;
};

ILegacyLayerAccess& GetLegacyLayerAccess();
// nullptr restores the consumer layer. The caller keeps ownership.
void SetLegacyLayerAccess(ILegacyLayerAccess* access);
