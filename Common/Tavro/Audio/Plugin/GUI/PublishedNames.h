#pragma once

namespace Tavro::SkinEngine {
class ISkinModel;
}

namespace Tavro::Audio::Plugin::SkinModel {

// How a registration's flags name the entries it makes: a parameter's are the id, ".info",
// ".default", ".min" and ".max"; a curve's or a surface's the id and ".x_info"; any other
// object's the id alone.
enum class EPublishedKind
{
    eParam,
    eFunction,
    eObject
};

// True when none of the names that a registration of id with flags would make is in model.
// Otherwise logs "'<name>' : this object identifier already exists, the first one is kept."
// as a warning to the model's objects log and answers false: the caller publishes nothing.
bool IsNameFree(SkinEngine::ISkinModel& model, const char* id, int flags, EPublishedKind kind);

} // namespace Tavro::Audio::Plugin::SkinModel
