#pragma once
// Connects the particle batches to the renderer's particle command: the renderer asks for
// a batch's key and count, for each particle's four corners in draw order, and for the
// texture of a bank.
//
// The renderer counts the key's words from 1 (its word 1 is the batch depth, word 2 the
// layer and so on up to word 11, the key's eleventh word), so the service hands the key
// over shifted by one. Corner offsets are in the particle's own units; the world position
// is scaled by 1/30 into world units, so the offsets are handed over divided by 30 as well.
// The two further values are the particle's rotation and spin (radians).

// Installs (or removes) the service on the renderer.
void InstallParticleRenderService();
void RemoveParticleRenderService();
