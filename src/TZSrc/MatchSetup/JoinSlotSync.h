#pragma once
// The join-slot sync of an online match: the character select runs it every frame of its
// online path. On the host peer (its own member slot carries the host bit) every other
// member slot whose peer is connected, or that is marked gone (a computer plays it), is
// sent to the peers through the online battle controller, so that every peer keeps the
// host's picture of who holds which slot. A guest, or a peer without a session, sends
// nothing.
namespace MatchSetup {

void SyncJoinedSlots();

} // namespace MatchSetup
