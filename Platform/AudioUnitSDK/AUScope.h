// Audio Unit base classes: one scope of a unit (global, input or output) and its elements.
#pragma once

#include "Platform/AudioUnitSDK/AUElement.h"

#include <memory>
#include <vector>

class AUBase;

class AUScope
{
public:
    // ---- Construction
    AUScope(AUBase& audioUnit, AudioUnitScope scope);
    ~AUScope();
    AUScope(const AUScope&) = delete;
    AUScope& operator=(const AUScope&) = delete;

    AudioUnitScope GetScope() const { return mScope; }

    // ---- Elements
    UInt32 GetNumberOfElements() const { return static_cast<UInt32>(mElements.size()); }
    // Null when the element does not exist.
    AUElement* GetElement(UInt32 index) const;
    // Throws kAudioUnitErr_InvalidElement (an OSStatus) when the element does not exist.
    AUElement* SafeGetElement(UInt32 index) const;
    // Main thread; allocates. Grows by AUBase::CreateElement, shrinks by deleting the last.
    void SetNumberOfElements(UInt32 count);

private:
    AUBase& mAudioUnit;
    const AudioUnitScope mScope;
    std::vector<std::unique_ptr<AUElement>> mElements;
};
