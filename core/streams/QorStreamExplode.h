// QorStreamExplode.h - the stream that turns what an entity draws into host
// entities, for the entity's explode.
#pragma once
#include <memory>
#include <vector>

#include "QorStreamKymo.h"

/// Each line that reaches the primitives becomes a host line with the
/// properties in force, appended to the output the caller owns.
class QorStreamExplode : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamExplode)
  QorStreamExplode(KyDbDatabase* database, std::vector<std::unique_ptr<KyDbEntity>>* output)
      : QorStreamKymo(database), mOutput(output)
  {
  }
  /// For a boundary search (hatching): pieces stay where they are drawn.
  void setBoundaryMode(bool on) { mBoundaryMode = on; }
  bool boundaryMode() const { return mBoundaryMode; }
  /// Pieces come out in the coordinates of the matrix (the entity's inverse
  /// coordinate system), until `finish`.
  Kymo::ErrorStatus setInverseEcs(const KyGeMatrix3d& matrix);
  /// Ends the explode; the stream takes no more pieces' transform.
  void finish();
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;

private:
  std::vector<std::unique_ptr<KyDbEntity>>* mOutput;
  bool mBoundaryMode = false;
  bool mTransformPushed = false;
};
