#pragma once
// The consumer layer's answers to what the rest of the program asks of it: the start-up's
// loads (ILegacyStartup), the game state's text lookups (ILegacyLayerAccess), the engine's
// localized fonts and draw parameters (ILegacyTextServices), the message history's texts
// (ILocalizedText) and the battle work's reload of the resident data.
#include <cstdint>
#include <string>

class ILegacyStartup;
class ILegacyLayerAccess;

// What the start-up and the game state reach when nothing else is installed.
ILegacyStartup& GetConsumerStartup();
ILegacyLayerAccess& GetConsumerLayerAccess();

// Installs the engine-side links (text services, localized texts) and builds the input
// records. Calling it again changes nothing.
void InstallConsumerLayer();
void UninstallConsumerLayer();

// The resident set's load as the start-up and the battle work poll it: true once every
// read finished and was whole. A failed read or a broken archive is reported once through
// the fatal report naming the file and its slot; the poll then stays false.
bool PollResidentLoad();
