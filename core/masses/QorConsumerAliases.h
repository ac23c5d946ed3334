// QorConsumerAliases.h - the body operations under the names other parts of
// the system call them by; each forwards to the one implementation.
#pragma once
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorBodySlice.h"
#include "QorBodyUtils.h"
#include "QorGeProfile.h"

/// The section of the body by the plane, in the matrix's plane coordinates.
inline std::unique_ptr<QorGeProfile>
qorSectionProfile(const Formix::Body& body, const KyGePlane& plane, const KyGeMatrix3d& toPlane)
{
  return qorSliceBodyToProfile(body, plane, toPlane);
}

inline std::unique_ptr<QorGeProfile>
qorBodySectionProfile(const Formix::Body& body, const KyGePlane& plane, const KyGeMatrix3d& toPlane)
{
  return qorSliceBodyToProfile(body, plane, toPlane);
}

/// The status form of the split into connected pieces: eInvalidInput for a
/// body without faces, else eOk with one body per piece appended.
inline Kymo::ErrorStatus qorSplitBodyIntoPieces(const Formix::Body& body,
                                                std::vector<Formix::Body>& pieces)
{
  if (body.faceCount() == 0)
    return Kymo::eInvalidInput;
  std::vector<std::unique_ptr<Formix::Body>> split;
  qorSplitBodyIntoPieces(body, split);
  for (std::unique_ptr<Formix::Body>& piece : split)
    pieces.push_back(std::move(*piece));
  return Kymo::eOk;
}
