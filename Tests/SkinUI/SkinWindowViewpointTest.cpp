// A 3-D view's persistent viewpoint goes with the skin window's state into another window;
// without "persistent_viewpoint" or without an id nothing of the view is stored.

#include "SkinWindowFixture.h"

#include "Tavro/Serialization/CMemDataObject.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace SkinWindowTest;
using Tavro::Serialization::CMemDataObject;

class SkinWindowViewpoint : public SkinWindow
{
public:
    // The view's six transform values as "rx ry rz tx ty tz", two decimals each.
    std::string TransformOf(const std::string& id)
    {
        std::string text;
        for (const char* suffix : {"rx", "ry", "rz", "tx", "ty", "tz"})
        {
            IParamObject* param = Param((id + ".transform." + suffix).c_str());
            char value[32];
            std::snprintf(value, sizeof(value), "%.2f", param != nullptr ? param->GetValue() : -999.0f);
            text += (text.empty() ? "" : " ") + std::string(value);
        }
        return text;
    }

protected:
    // The skin refers to the transform only through the persistent viewpoint.
    static std::string Skin(const char* attributes)
    {
        return std::string("<SKIN width='60' height='40'><VIEW_3D width='60' height='40' ") + attributes + "/></SKIN>";
    }

    // Loads skin, moves the view, carries the window's state into a new window and loads the
    // same skin there; the transform read back.
    std::string RoundTrip(const std::string& skin, const std::string& id)
    {
        if (!LoadText(skin))
            return "(not loaded)";
        for (const char* suffix : {"rx", "tz"})
        {
            IParamObject* param = Param((id + ".transform." + suffix).c_str());
            if (param != nullptr)
                param->SetValue(suffix[0] == 'r' ? 45.0f : -7.0f);
        }
        CMemDataObject stream;
        if (!m_skinWindow->Serialize(stream))
            return "(not written)";
        DestroyView();
        m_skinWindow = std::make_unique<Tavro::SkinEngine::CGUISkinWindow>();
        if (!m_skinWindow->DeSerialize(stream))
            return "(not read)";
        if (!LoadText(skin))
            return "(not loaded again)";
        return TransformOf(id);
    }
};

TEST_F(SkinWindowViewpoint, APersistentViewpointComesBackInAnotherWindow)
{
    EXPECT_EQ("45.00 0.00 0.00 0.00 0.00 -7.00", RoundTrip(Skin("id='v' persistent_viewpoint='true'"), "v"));
}

TEST_F(SkinWindowViewpoint, WithoutPersistenceTheViewStartsAtItsAttributesAgain)
{
    // The same six properties made by a reference from the skin, but not persistent.
    const std::string skin = "<SKIN width='60' height='40'><EXPOSED_OBJECTS object_ids='v.transform.rx;"
                             "v.transform.ry;v.transform.rz;v.transform.tx;v.transform.ty;v.transform.tz'/>"
                             "<VIEW_3D id='v' width='60' height='40' transform.rx='5'/></SKIN>";
    EXPECT_EQ("5.00 0.00 0.00 0.00 0.00 -2.00", RoundTrip(skin, "v"));
}

TEST_F(SkinWindowViewpoint, WithoutAnIdNothingIsPublishedOrStored)
{
    ASSERT_TRUE(LoadText(Skin("persistent_viewpoint='true'")));
    EXPECT_EQ(nullptr, Param(".transform.rx"));
    CMemDataObject stream;
    EXPECT_TRUE(m_skinWindow->Serialize(stream));
}

} // namespace
