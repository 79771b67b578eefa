#pragma once
// The skill's cut-in request of a match character: raised as the skill fires (unless the
// debug switch "CutinDisp" turns cut-ins off), taken by the HUD, which shows the cut-in and
// clears it. One request per player and role (the eating race's second character has its
// own); the HUD clears them all at a match's start.
class gameCharacter;

bool IsCutinRequested(const gameCharacter& c);
void ClearCutinRequest(const gameCharacter& c);
void RaiseCutinRequest(const gameCharacter& c);
void ClearAllCutinRequests();
