// libFuzzer target: arbitrary bytes written as a MODEL file, pre-parsed and parsed by a skin
// model factory into a fresh skin model (timers that only tick on demand), whose collections
// build their items from the recorded bodies; then the model's state is taken, the writes the
// input asks for are made, the state taken first is applied again (counts go back, items
// come and go), the state after the writes is serialised and read back, and the model is
// disposed and cleared. Not part of the CI build: see run.sh.
//
// The writes: everything after the first "\n#counts " is not part of the file but a list of
// "id=value" separated by ';', applied in order: a collection under id gets the count value,
// else a parameter the value, else a string the text.
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/Model/CSkinModelState.h"
#include "Tests/Support/ManualTimerProvider.h"
#include "fuzz/SkinFuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Tavro/DataModel/ICollection.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"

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

// Applies "id=value;id=value..." to the model.
void ApplyWrites(SkinEngine::CSkinModel& model, const std::string& writes)
{
    size_t start = 0;
    while (start < writes.size())
    {
        size_t end = writes.find(';', start);
        if (end == std::string::npos)
            end = writes.size();
        const std::string write = writes.substr(start, end - start);
        start = end + 1;
        const size_t equals = write.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string id = write.substr(0, equals);
        const std::string value = write.substr(equals + 1);
        SkinEngine::ISkinDynamicObjectsDictionary& objects = model.GetObjects();
        if (auto* collection = SkinEngine::GetTypedObject<DataModel::ICollection>(objects, id.c_str(), false))
            collection->SetCount(static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10)));
        else if (auto* param =
                     SkinEngine::GetTypedObject<SkinEngine::SkinModelTypes::IParamObject>(objects, id.c_str(), false))
            param->SetValue(std::strtof(value.c_str(), nullptr));
        else if (auto* text =
                     SkinEngine::GetTypedObject<SkinEngine::SkinModelTypes::IStringObject>(objects, id.c_str(), false))
            text->SetValue(value.c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Root() + "model.model";
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t marker = input.find("\n#counts ");
    const std::string file = input.substr(0, marker);
    const std::string writes = marker == std::string::npos ? "" : input.substr(marker + 9);
    if (!Fuzz::WriteFuzzInput(path, reinterpret_cast<const uint8_t*>(file.data()), file.size()))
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
    ApplyWrites(model, writes);
    Serialization::CMemDataObject stream;
    model.Serialize(stream);
    model.SetState(state);
    model.DeSerialize(stream);
    model.Dispose();
    model.Clear();
    return 0;
}
