// A loadable image holding the toolkit's class code, as each plug-in does. Two copies are
// built and loaded into one test process; only the functions below are exported.
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/CWidgetAdapter.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include <memory>
#include <string>

namespace {

using TDetachCallback = void (*)(void* context, int classStillRegistered);

// An object that adopted something of this image: at unload it must be detached while the
// image's classes still exist.
class CImageAdapter : public Tavro::GUI::IObjectAdapter
{
public:
    CImageAdapter(TDetachCallback callback, void* context, std::string className)
        : m_callback(callback),
          m_context(context),
          m_className(std::move(className))
    {
    }

    void Detach() override { m_callback(m_context, objc_getClass(m_className.c_str()) != nullptr ? 1 : 0); }

private:
    TDetachCallback m_callback;
    void* m_context;
    std::string m_className;
};

std::string FullName(const char* logicalName)
{
    std::unique_ptr<char[]> name(Tavro::GUI::MakeRuntimeClassName(logicalName));
    return name != nullptr ? std::string(name.get()) : std::string();
}

} // namespace

// The class of this image for a logical name: found when made before, else made and
// registered for disposal at unload.
extern "C" __attribute__((visibility("default"))) Class ToolkitImage_GetClass(const char* logicalName)
{
    const std::string name = FullName(logicalName);
    Class cls = objc_getClass(name.c_str());
    if (cls == nullptr)
    {
        cls = Tavro::GUI::AllocateRuntimeClass(name.c_str(), "NSObject");
        Tavro::GUI::RegisterRuntimeClass(cls);
    }
    return cls;
}

// Lists an adapter that, when detached, reports whether this image's class of logicalName
// still exists.
extern "C" __attribute__((visibility("default"))) void ToolkitImage_AddAdapter(const char* logicalName,
                                                                               TDetachCallback callback, void* context)
{
    Tavro::GUI::GetRegisteredObjects().Add(new CImageAdapter(callback, context, FullName(logicalName)));
}

// Adopts a foreign view as the toolkit of this image does (GetWidgetForView); whether an
// adapter now holds it.
extern "C" __attribute__((visibility("default"))) int ToolkitImage_AdoptView(id view)
{
    Tavro::GUI::IWidget* widget = Tavro::GUI::GetWidgetForView(view);
    return widget != nullptr && widget->GetNativeHandle() == view ? 1 : 0;
}
