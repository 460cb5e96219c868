/*
 * Answers the adapter's plug-in definition queries from four atomic switches that tests flip.
 * IsAvailable reports g_definitionAvailable. CreateFilter first throws whatever
 * g_createFilterThrowsOther selects, then throws any non-zero g_createFilterThrows as an OSStatus,
 * and otherwise returns a new COutputsTestFilter or CFlanger depending on g_createOutputsFilter.
 * The remaining functions return fixed values.
 */
#include "TestPluginDefinition.h"

#include "OutputsTestFilter.h"

#include "TavroExt/AUPlugin/CNullPluginGUI.h"
#include "TavroExt/AUPlugin/PluginDefinition.h"

#include "PluginsFilters/CFlanger.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"

#include <new>
#include <stdexcept>

namespace AUPluginTests {

// With these defaults the definition is available, CreateFilter throws nothing and a plain flanger
// is made, so only a test that flips a switch sees anything else.
std::atomic<bool> g_definitionAvailable{true};
std::atomic<OSStatus> g_createFilterThrows{0};
std::atomic<EThrow> g_createFilterThrowsOther{EThrow::kNothing};
std::atomic<bool> g_createOutputsFilter{false};

} // namespace AUPluginTests

namespace TavroExt::AUPlugin::PluginDefinition {

namespace {
// Built once at static initialisation; GetProductInfo hands out its address, so the pointer stays
// valid for the whole run.
const Tavro::DataModel::Objects::CProductInfo g_productInfo("TestFlanger", "2.63", "Copyright", "https://example.org/");
}

bool IsAvailable()
{
    return AUPluginTests::g_definitionAvailable.load();
}

const Tavro::DataModel::Objects::IConstProductInfo* GetProductInfo()
{
    return &g_productInfo;
}

bool AcceptsMonoConfiguration()
{
    return false;
}

double GetOutputRefreshRate()
{
    return 20.0;
}

Tavro::Audio::Plugin::IPluginGUI* CreateGUI()
{
    return new CNullPluginGUI();
}

Tavro::Audio::DSP::IFilter* CreateFilter()
{
    switch (AUPluginTests::g_createFilterThrowsOther.load())
    {
    case AUPluginTests::EThrow::kBadAlloc:
        throw std::bad_alloc();
    case AUPluginTests::EThrow::kOSErr:
        // Thrown as the 16-bit OSErr type rather than as an OSStatus, so the caller's handling of
        // that separate type is exercised.
        throw static_cast<OSErr>(-50);
    case AUPluginTests::EThrow::kOther:
        throw std::runtime_error("no status");
    case AUPluginTests::EThrow::kNothing:
        break;
    }
    if (const OSStatus status = AUPluginTests::g_createFilterThrows.load())
        throw status;
    if (AUPluginTests::g_createOutputsFilter.load())
        return new AUPluginTests::COutputsTestFilter();
    return new PluginsFilters::CFlanger();
}

const char* GetCocoaViewFactoryClassName()
{
    return "TestFlangerCocoaUI_ViewFactory";
}

const char* GetCocoaViewBundleName()
{
    return "TestFlangerCocoaUI.bundle";
}

} // namespace TavroExt::AUPlugin::PluginDefinition
