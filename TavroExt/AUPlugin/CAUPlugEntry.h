#pragma once

#include "Platform/AudioToolbox/Components.h"

// The plug-in's only export, called by the Component Manager for every request of every
// instance: the open request creates a TavroExt::AUPlugin::CAUPlug for the instance in slot 0
// and stores it as the instance's storage; every other request goes to the Audio Unit base
// classes' dispatch with that storage. Failures become statuses: out of memory -108, a thrown
// OSStatus or OSErr its value, anything else -1 (also an unavailable product on open).
// Any thread; instances are created one at a time.
extern "C" __attribute__((visibility("default"))) OSStatus CAUPlugEntry(ComponentParameters* params, void* storage);
