// QorFaceLoops.h - the loops of modeller faces as closed point lists in the
// working drawing's user coordinates, for outlines the dialogs draw.
#pragma once
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"

namespace Formix {
class Face;
}

/// One loop: closed (its first point again at the end).
struct QorFaceLoop {
  int flags = 0; // 0 or -1
  bool closed = true;
  std::vector<KyGePoint3d> points;
};

/// The loops of one face, the outer loop first, each point taken to user
/// coordinates after `matrix`.
class QorFaceLoops {
public:
  QorFaceLoops(const Formix::Face& face, const KyGeMatrix3d& matrix);
  virtual ~QorFaceLoops() = default;
  const std::vector<QorFaceLoop>& loops() const { return mLoops; }

private:
  std::vector<QorFaceLoop> mLoops;
};

/// One `QorFaceLoops` a face, in the list's order.
class QorFaceLoopsList {
public:
  QorFaceLoopsList(const std::vector<const Formix::Face*>& faces, const KyGeMatrix3d& matrix);
  virtual ~QorFaceLoopsList() = default;
  const std::vector<std::unique_ptr<QorFaceLoops>>& faces() const { return mFaces; }

private:
  std::vector<std::unique_ptr<QorFaceLoops>> mFaces;
};
