#include "Tavro/DataModel/Objects/CMultipleCaptureCurveLink.h"

#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunctionsOperation.h"

namespace Tavro::DataModel::Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_operation(new Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>(0, true))
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink() = default;

void CMultipleCaptureCurveLink::SetOperation(const COperation& operation)
{
    // Cloned before the old operation goes, so the held operation itself may be passed.
    std::unique_ptr<COperation> clone(operation.Clone());
    clone->SetCount(0);
    clone->SetOwned(true);
    m_operation = std::move(clone);
    if (IsEnabled() && !m_modifyOnly)
        Update(nullptr);
}

void CMultipleCaptureCurveLink::Update(CSource* changed)
{
    if (!m_writing)
    {
        m_writing = true;
        WriteTargets(*m_operation, changed);
        m_writing = false;
        return;
    }
    // A setting recomputes without the link's updating guard, so a target that is also a
    // source can start an update while the targets are being written. That update works on
    // its own operation, so the outer one does not go on writing an emptied operation.
    std::unique_ptr<COperation> operation(m_operation->Clone());
    operation->SetCount(0);
    operation->SetOwned(true);
    WriteTargets(*operation, changed);
}

void CMultipleCaptureCurveLink::UpdateOperationInputs(COperation& operation) const
{
    const CItems& sources = GetSources();
    const int32_t count = static_cast<int32_t>(sources.size());
    operation.SetCount(count);
    for (int32_t i = 0; i < count; ++i)
        operation.SetFunction(i, sources[i].m_source->GetValue().Clone());
}

void CMultipleCaptureCurveLink::WriteTargets(COperation& operation, CSource* changed)
{
    // The operands are clones, so a target that is also a source may be rewritten below
    // without pulling a function from under the operation.
    UpdateOperationInputs(operation);
    const std::vector<CTarget*>& targets = GetTargets();
    for (size_t i = 0; i < targets.size(); ++i)
    {
        CTarget* target = targets[i];
        if (!IsSameObject(target, changed))
            target->SetValue(operation);
    }
    operation.SetCount(0);
}

} // namespace Tavro::DataModel::Objects
