/*
 * Owns a scope's elements and creates new ones through the unit, so AUBase::CreateElement chooses
 * each element's type.
 */
#include "Platform/AudioUnitSDK/AUScope.h"

#include "Platform/AudioUnitSDK/AUBase.h"

AUScope::AUScope(AUBase& audioUnit, AudioUnitScope scope) : mAudioUnit(audioUnit), mScope(scope)
{
}

AUScope::~AUScope() = default;

AUElement* AUScope::GetElement(UInt32 index) const
{
    return index < mElements.size() ? mElements[index].get() : nullptr;
}

AUElement* AUScope::SafeGetElement(UInt32 index) const
{
    AUElement* element = GetElement(index);
    if (!element)
        throw static_cast<OSStatus>(kAudioUnitErr_InvalidElement);
    return element;
}

void AUScope::SetNumberOfElements(UInt32 count)
{
    mElements.reserve(count);
    // Each new element gets its position as its index: growing from 2 to 4 creates elements 2 and
    // 3.
    while (mElements.size() < count)
        mElements.emplace_back(mAudioUnit.CreateElement(mScope, static_cast<AudioUnitElement>(mElements.size())));
    while (mElements.size() > count)
        mElements.pop_back();
}
