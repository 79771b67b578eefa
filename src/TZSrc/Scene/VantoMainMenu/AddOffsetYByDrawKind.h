#pragma once
// Moves one scene object of a tree vertically by its draw-kind word, so that a window's
// root is enough to reach each of its parts: the first object, depth first and in child
// slot order, whose draw-kind word equals `kind` gets `amount` added to its offset y. An
// object that matches is not searched below. True when an object was changed.
//
// Every one of the 32 child slots is visited (empty ones skipped): the child count also
// counts a child made while all slots were taken and drops when a lower child goes, so it
// does not tell which slots hold children.
#include <cstdint>

struct GAME_CETCObjParam;

bool AddOffsetYByDrawKind(GAME_CETCObjParam& object, int32_t kind, float amount);
