/*
 * Adds nothing to AUIOElement; both special members just forward to it.
 */
#include "Platform/AudioUnitSDK/AUOutputElement.h"

AUOutputElement::AUOutputElement(AUBase& audioUnit) : AUIOElement(audioUnit)
{
}

AUOutputElement::~AUOutputElement() = default;
