#pragma once

#include <memory>

#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/DataModel/TMultipleCaptureObjectLink.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/Math/TNFunctionsAggregate.h"

namespace Tavro::DataModel::Objects {

// Writes one curve made of any number of source curves into any number of target curves:
// the N-ary operation (sum by default; difference, product or quotient) over the sources'
// current functions, in source order. Every target keeps its own copy. Without sources the
// targets receive the operation with no operands, which is 0 everywhere.
//
// Behaviour, threads and ownership of the ends as for TMultipleCaptureObjectLink.
class CMultipleCaptureCurveLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                        TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    typedef TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo> CSource;
    typedef TICaptureObject<const Math::IFunction&, IConstCurveInfo> CTarget;
    // The operation kind: a TFunctionsOperation of Sum, Difference, Product or Division.
    typedef Math::TNFunctionsAggregate<Math::IFunction> COperation;

    // Empty, disabled; the sum.
    CMultipleCaptureCurveLink();
    ~CMultipleCaptureCurveLink() override;

    // Holds a clone of operation without operands (the caller keeps the object it passed);
    // recomputes when enabled and not modify-only. May allocate.
    void SetOperation(const COperation& operation);

protected:
    // Every target except the changed source receives the operation over clones of the
    // sources' current curves. Allocates the clones.
    void Update(CSource* changed) override;

private:
    // The operation's operands become clones of the sources' current curves, in order (the
    // previous operands are deleted).
    void UpdateOperationInputs(COperation& operation) const;
    // Fills the operation, writes it into every target except changed, empties it again.
    void WriteTargets(COperation& operation, CSource* changed);

    std::unique_ptr<COperation> m_operation;
    // True while the targets are being written from m_operation.
    bool m_writing = false;
};

} // namespace Tavro::DataModel::Objects
