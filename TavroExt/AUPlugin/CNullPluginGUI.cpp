/*
 * Implements the windowless GUI. Each window call either does nothing or fails, the size is a
 * default-constructed C2DSize and opacity stays at 1. Both state calls return true without
 * touching the stream. The only stored value is the connections pointer, and the three event
 * providers are never raised here.
 */
#include "TavroExt/AUPlugin/CNullPluginGUI.h"

namespace TavroExt::AUPlugin {

CNullPluginGUI::~CNullPluginGUI() = default;

void CNullPluginGUI::SetConnections(Tavro::Audio::Plugin::IPluginGUIConnections* connections)
{
    m_connections = connections;
}

bool CNullPluginGUI::Open(void*)
{
    // Open fails for every parent view, so there is never a window for Close, SetVisible,
    // SetBounds or Redraw to act on.
    return false;
}

void CNullPluginGUI::Close()
{
}

void CNullPluginGUI::SetVisible(bool)
{
}

void CNullPluginGUI::SetBounds(int, int, int, int)
{
}

void CNullPluginGUI::Redraw()
{
}

Tavro::Core::C2DSize CNullPluginGUI::GetSize() const
{
    return Tavro::Core::C2DSize();
}

const char* CNullPluginGUI::GetName() const
{
    return "";
}

void* CNullPluginGUI::GetNativeView() const
{
    return nullptr;
}

float CNullPluginGUI::GetOpacity() const
{
    return 1.0f;
}

void CNullPluginGUI::OnIdle()
{
}

bool CNullPluginGUI::Serialize(Tavro::Serialization::IWriteDataStream&) const
{
    return true;
}

bool CNullPluginGUI::DeSerialize(const Tavro::Serialization::IReadDataStream&)
{
    return true;
}

} // namespace TavroExt::AUPlugin
