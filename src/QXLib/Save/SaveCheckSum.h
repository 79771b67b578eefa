#pragma once
// The 16-bit record checksum shared by the save record, the story and replay-list files
// and network packets. The first 8 bytes of a checksummed record are its header: uint16
// checksum, uint16 zero, a random word that makes every written image differ.
#include <cstddef>
#include <cstdint>

// Draws a fresh random word from random stream 0 into bytes 4..7, clears bytes 0..3 and
// stores the checksum at 0. Draws from the game's random stream, so it runs on the main
// thread. Returns 1; 0 (nothing changed) when the record is null or shorter than 8 bytes.
int SetCheckSum16(void* record, size_t length);
// Whether the record passes the checksum test (the one's-complement sum of its length / 2
// little-endian words, stored checksum included, is 0xFFFF). False for a null record or
// one shorter than 8 bytes.
bool IsValidCheckSum16(const void* record, size_t length);
