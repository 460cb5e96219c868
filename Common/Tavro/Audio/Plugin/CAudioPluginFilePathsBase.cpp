/*
 * Defines the default constructor and destructor of the stored-path base out of line.
 */
#include "Tavro/Audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Tavro::Audio::Plugin {

CAudioPluginFilePathsBase::CAudioPluginFilePathsBase() = default;

CAudioPluginFilePathsBase::~CAudioPluginFilePathsBase() = default;

} // namespace Tavro::Audio::Plugin
