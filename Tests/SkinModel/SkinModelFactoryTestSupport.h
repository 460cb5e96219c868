/*
 * Builds skin models from model text in tests. The fixture wires one message log into a parser, a
 * model and a factory. It writes model text to a temporary folder, parses it, then fetches objects
 * from the model by id and kind. Two free helpers turn 'name=value|...' text into named attributes
 * and count log entries of a given kind and text.
 */
#pragma once

// A skin model factory over a fresh parser, log and model, with model files written to a
// temporary folder.

#include <string>

#include "Support/ManualTimerProvider.h"
#include "Support/TemporarySkinFolder.h"
#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/CSkinModelFactory.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"

namespace Tavro::Tests {

// Attributes from "name=value" pairs separated by '|'.
inline Containers::CNamedAttributes MakeAttributes(const std::string& pairs)
{
    // Each pass takes the text up to the next '|' or the end and splits it at the first '='. For
    // "a=1|b=2" this sets a to 1, then b to 2. An empty string sets nothing.
    Containers::CNamedAttributes attributes;
    size_t start = 0;
    while (start < pairs.size())
    {
        size_t end = pairs.find('|', start);
        if (end == std::string::npos)
            end = pairs.size();
        const std::string pair = pairs.substr(start, end - start);
        const size_t equals = pair.find('=');
        attributes.SetAttribute(pair.substr(0, equals).c_str(), pair.substr(equals + 1).c_str());
        start = end + 1;
    }
    return attributes;
}

// How many entries of log have kind and text.
inline int CountEntries(const CoreUtilities::CMemMessageLog& log, int kind, const std::string& text)
{
    int count = 0;
    // An entry counts only when both kind and text match exactly; partial text does not count.
    for (int i = 0; i < log.GetEntryCount(); ++i)
        count += log.GetEntry(i).kind == kind && text == log.GetEntry(i).text.GetString() ? 1 : 0;
    return count;
}

struct CModelFactoryFixture
{
    // The initializers take the addresses of timers and log, which are declared before parser,
    // model and factory and so are constructed first; keep that member order.
    CModelFactoryFixture() : parser(&log), model(&timers, nullptr, &log), factory(&log, &parser, &model, nullptr) {}

    // Writes a model file and returns its path.
    std::string Write(const std::string& text, const std::string& name = "test.model")
    {
        return folder.Write(name, text);
    }

    // Parses text with every object requested.
    bool ParseAll(const std::string& text) { return factory.Parse(Write(text).c_str(), false); }

    // These lookups pass false, so a missing id or a wrong kind yields nullptr without a log
    // entry.
    DataModel::ICollection* Collection(const char* id)
    {
        return SkinEngine::GetTypedObject<DataModel::ICollection>(model.GetObjects(), id, false);
    }
    DataModel::IConstCollection* ConstCollection(const char* id)
    {
        return SkinEngine::GetTypedObject<DataModel::IConstCollection>(model.GetObjects(), id, false);
    }
    SkinEngine::SkinModelTypes::IParamObject* Param(const char* id)
    {
        return SkinEngine::GetTypedObject<SkinEngine::SkinModelTypes::IParamObject>(model.GetObjects(), id, false);
    }
    SkinEngine::SkinModelTypes::IConstParamObject* ConstParam(const char* id)
    {
        return SkinEngine::GetTypedObject<SkinEngine::SkinModelTypes::IConstParamObject>(model.GetObjects(), id, false);
    }

    CTemporarySkinFolder folder;
    Testing::ManualTimerProvider timers;
    CoreUtilities::CMemMessageLog log;
    SkinEngine::CSkinParser parser;
    SkinEngine::CSkinModel model;
    SkinEngine::CSkinModelFactory factory;
};

} // namespace Tavro::Tests
