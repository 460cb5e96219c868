// Audio Unit and Component Manager stand-in: every public header.
#pragma once

#include "Platform/AudioToolbox/AUComponent.h"
#include "Platform/AudioToolbox/AudioUnitProperties.h"
#include "Platform/AudioToolbox/AudioUnitUtilities.h"
#include "Platform/AudioToolbox/Components.h"
#include "Platform/AudioToolbox/CoreAudioTypes.h"
#include "Platform/AudioToolbox/MusicDevice.h"
#include "Platform/CoreMIDI/MIDIServices.h"
