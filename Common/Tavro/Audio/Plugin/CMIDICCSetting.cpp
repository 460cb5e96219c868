#include "Tavro/Audio/Plugin/CMIDICCSetting.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"

namespace Tavro::Audio::Plugin {

namespace {

// Creatable by its class GUID only: a stored setting is always recreated as itself.
Runtime::TObjectFactory<CMIDICCSetting, CMIDICCSetting> s_factory;
[[maybe_unused]] const bool s_registered =
    Runtime::RegisterFactory(CMIDICCSetting::GUID, CMIDICCSetting::GUID, &s_factory);

} // namespace

CMIDICCSetting::CMIDICCSetting() = default;

CMIDICCSetting::~CMIDICCSetting() = default;

const char* CMIDICCSetting::GetTypeId() const
{
    return GUID;
}

} // namespace Tavro::Audio::Plugin
