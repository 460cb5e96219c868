// libFuzzer target: arbitrary bytes written as a MODEL file, pre-parsed and parsed by a skin
// model factory into a fresh skin model (timers that only tick on demand), whose collections
// build their items from the recorded bodies; then the model's state is taken, serialised,
// applied again, and the model disposed and cleared. Not part of the CI build: see run.sh.
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/Model/CSkinModelState.h"
#include "Tests/Support/ManualTimerProvider.h"
#include "fuzz/SkinFuzzFolder.h"

#include <cstdint>
#include <string>

using namespace Tavro;

namespace {

const std::string& Root()
{
    static const std::string root = Fuzz::MakeSkinFuzzFolder(
        "model-fuzz", "part.model",
        "<PART><COLLECTION id=\"$item_id$.inner\" count=\"2\"><EXPOSED_OBJECTS object_ids=\"$item_id$\"/>"
        "</COLLECTION></PART>");
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Root() + "model.model";
    if (!Fuzz::WriteFuzzInput(path, data, size))
        return 0;

    CoreUtilities::CMemMessageLog log;
    SkinEngine::CSkinParser parser(&log);
    Testing::ManualTimerProvider timers;
    SkinEngine::CSkinModel model(&timers, nullptr, &log);
    {
        SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
        factory.PreParse(path.c_str());
        factory.Parse(path.c_str(), true);
    }
    timers.Tick();

    SkinEngine::CSkinModel::CState state;
    model.GetState(state);
    Serialization::CMemDataObject stream;
    model.Serialize(stream);
    model.SetState(state);
    model.DeSerialize(stream);
    model.Dispose();
    model.Clear();
    return 0;
}
