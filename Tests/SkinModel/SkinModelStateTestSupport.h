#pragma once

// A skin model with one persistent object of every kind the state record covers, and a
// journal of what applying a state does to it.
//
//   gain    writable parameter, range 0..10, default 5, value 7
//   pan     writable parameter, range -1..1, default 0, value 0.5
//   meter   read-only parameter, value 3
//   curve   writable curve, default curve 0.25, value 0.75 (constant functions)
//   surface writable surface behind a proxy (the proxy-update list), value 0.5
//   label   writable string, default "hello", value "world"
//   title   read-only string "T"
//   c       collection of 3 items
//   free    a writable parameter that is registered but not persistent, value 1
//   link    an entry of the disconnect-and-pause list

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "SkinCollectionTestSupport.h"
#include "Support/FunctionCommand.h"
#include "Tavro/DataModel/IDisconnectAndPause.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/SkinEngine/Model/CSkinCollection.h"
#include "Tavro/SkinEngine/Model/CSkinModelState.h"
#include "Tavro/SkinEngine/Model/SkinCollectionLimits.h"

namespace Tavro::Tests {

inline std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

class CPauseRecorder : public DataModel::IDisconnectAndPause
{
public:
    explicit CPauseRecorder(CJournal& journal) : m_journal(journal) {}
    void Pause(bool paused) override { m_journal.push_back(paused ? "pause" : "resume"); }
    void Disconnect() override {}

private:
    CJournal& m_journal;
};

class CStateModel
{
public:
    CStateModel()
        : m_link(m_journal),
          m_changingRecorder("c", m_journal),
          m_model(nullptr, nullptr, nullptr),
          m_gain(new DataModel::Objects::CCaptureParam()),
          m_pan(new DataModel::Objects::CCaptureParam()),
          m_meter(new DataModel::Objects::CCaptureParam()),
          m_curve(new DataModel::Objects::CCaptureCurve()),
          m_surface(new TJournaledObject<SkinModelTest::SurfaceKind>("surface", m_journal)),
          m_label(new DataModel::Objects::CCaptureString()),
          m_title(new DataModel::Objects::CCaptureString()),
          m_free(new DataModel::Objects::CCaptureParam()),
          m_collection(new SkinEngine::CSkinCollection("c"))
    {
        using DataModel::Objects::CParamInfo;
        m_gain->GetParamInfo().CopyFrom(CParamInfo(2, "gain", "", "", nullptr, true, 0.0f, 10.0f, 5.0f));
        m_gain->SetValue(7.0f);
        m_pan->GetParamInfo().CopyFrom(CParamInfo(2, "pan", "", "", nullptr, true, -1.0f, 1.0f, 0.0f));
        m_pan->SetValue(0.5f);
        m_meter->GetParamInfo().CopyFrom(CParamInfo(2, "meter", "", "", nullptr, true, 0.0f, 10.0f, 0.0f));
        m_meter->SetValue(3.0f);
        m_free->GetParamInfo().CopyFrom(CParamInfo(2, "free", "", "", nullptr, true, 0.0f, 10.0f, 0.0f));
        m_free->SetValue(1.0f);
        m_curve->GetCurveInfo().SetYInfo(CParamInfo(2, "y", "", "", nullptr, true, 0.0f, 1.0f, 0.25f));
        m_curve->SetValue(Math::CConstantFunction(0.75f));
        m_surface->SetValue(Math::CConstantBinaryFunction(0.5f));
        m_label->GetStringInfo().SetDefaultValue("hello");
        m_label->SetValue("world");
        m_title->GetStringInfo().SetDefaultValue("t0");
        m_title->SetValue("T");
        m_collection->SetItemFactory(new CRecordingItemFactory("c", m_journal, false));
        m_collection->SetCount(3);

        m_model.AddParam("gain", m_gain, 1, 1);
        m_model.AddParam("pan", m_pan, 1, 1);
        m_model.AddConstParam("meter", m_meter, 1, 1);
        m_model.AddParam("free", m_free, 1, 1);
        m_model.AddCurve("curve", m_curve, 1, 1);
        m_model.AddSurfaceRestorable("surface", m_surface, 1, 1);
        m_model.AddString("label", m_label, 1, 1);
        m_model.AddConstString("title", m_title, 1, 1);
        m_model.AddCollection("c", m_collection, 1);
        m_model.AddDisconnectAndPause(&m_link, 0);
        for (const char* id : {"gain", "pan", "meter", "curve", "surface", "label", "title", "c"})
            EXPECT_TRUE(m_model.MakePersistent(id, false)) << id;
        m_journal.clear();
    }
    ~CStateModel()
    {
        for (auto& watch : m_watches)
            watch.first->DetachListener(watch.second.get());
        m_changingRecorder.Detach();
    }

    // Every value, in a fixed order.
    std::string Values() const
    {
        return "gain=" + Number(m_gain->GetValue()) + " pan=" + Number(m_pan->GetValue()) +
               " meter=" + Number(m_meter->GetValue()) + " curve=" + Number(m_curve->GetValue().Evaluate(0.0f)) +
               " surface=" + Number(m_surface->GetValue().Evaluate(0.0f, 0.0f)) + " label=" + m_label->GetValue() +
               " title=" + m_title->GetValue() + " c=" + std::to_string(m_collection->GetCount()) +
               " free=" + Number(m_free->GetValue());
    }

    // From now on the value changes, the enabled flag and the collection's events are
    // journaled too.
    void AttachJournal()
    {
        auto record = [this](const char* what) {
            return new Testing::CFunctionCommand([this, what] { m_journal.push_back(what); });
        };
        Watch(m_gain->GetValueChangedEvent(), record("gain"));
        Watch(m_pan->GetValueChangedEvent(), record("pan"));
        Watch(m_curve->GetValueChangedEvent(), record("curve"));
        Watch(m_surface->GetValueChangedEvent(), record("surface"));
        Watch(m_label->GetValueChangedEvent(), record("label"));
        Watch(m_model.GetEnabledChangedEvent(), new Testing::CFunctionCommand([this] {
                  m_journal.push_back(m_model.IsEnabled() ? "enabled" : "disabled");
              }));
        m_changingRecorder.Attach(*m_collection);
    }

    // Declared before the model, which reaches them until it is gone.
    CJournal m_journal;

private:
    CPauseRecorder m_link;
    CCountEventRecorder m_changingRecorder;
    std::vector<std::pair<Core::IEventProvider*, std::unique_ptr<Core::ICommand>>> m_watches;

public:
    SkinEngine::CSkinModel m_model;
    DataModel::Objects::CCaptureParam* m_gain;
    DataModel::Objects::CCaptureParam* m_pan;
    DataModel::Objects::CCaptureParam* m_meter;
    DataModel::Objects::CCaptureCurve* m_curve;
    TJournaledObject<SkinModelTest::SurfaceKind>* m_surface;
    DataModel::Objects::CCaptureString* m_label;
    DataModel::Objects::CCaptureString* m_title;
    DataModel::Objects::CCaptureParam* m_free;
    SkinEngine::CSkinCollection* m_collection;

private:
    void Watch(Core::IEventProvider& event, Core::ICommand* command)
    {
        event.AddListener(command);
        m_watches.emplace_back(&event, std::unique_ptr<Core::ICommand>(command));
    }
};

} // namespace Tavro::Tests
