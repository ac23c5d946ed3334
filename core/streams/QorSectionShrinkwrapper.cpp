// QorSectionShrinkwrapper.cpp - the outline of cut faces.
#include "QorSectionShrinkwrapper.h"

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "QorBodyConversions.h"
#include "QorBodyUtils.h"
#include "QorGeProfile.h"
#include "QorGeTolerance.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"

namespace {
/// Faces turned further from the viewer than this have no outline to give.
constexpr double kLeastFacing = 0.0001;
} // namespace

QorSectionShrinkwrapper::QorSectionShrinkwrapper() : mTolerance(1e-9, 1e-9) {}

QorSectionShrinkwrapper::~QorSectionShrinkwrapper() = default;

// Call this before the first addBody: it neither clears nor converts an outline already gathered,
// so faces added under another matrix would be mixed in.
void QorSectionShrinkwrapper::setUp(const KyGeMatrix3d& toSection, KyDbDatabase* database)
{
  mToSection = toSection;
  qorMakeTolerance(mTolerance, 1e-9, 1e-9, database);
}

void QorSectionShrinkwrapper::addBody(const Formix::Body& body)
{
  // The transform changes the body in place, so it is done on a copy and the caller's body stays
  // in world coordinates.
  Formix::Body copy = body.copy();
  try {
    copy.transform(qorToTransf3d(mToSection));
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return;
  }
  for (const Formix::Face* face : qorFaceVector(copy)) {
    // The normal is already in section coordinates, so its z alone tells the facing: an edge-on
    // face has 0 and is skipped, like one turned away.
    if (!(face->attrib() & kCutFace) || face->plane().normal.z < kLeastFacing)
      continue;
    // Identity, because the copy already carries mToSection; passing that here would apply it
    // twice.
    if (auto profile = qorFaceProfile(*face, KyGeMatrix3d::kIdentity))
      unite(std::move(profile));
  }
}

void QorSectionShrinkwrapper::unite(std::unique_ptr<QorGeProfile> face)
{
  if (!mOutline) {
    mOutline = std::move(face);
    return;
  }
  if (auto united = mOutline->unionWith(*face, mTolerance))
    mOutline = std::move(united);
}
