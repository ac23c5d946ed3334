// QorImpMassElemBRep.h - the free-form mass element: a body of its own, set
// from another shape, a caller or a body file, filed in the drawing, its
// sizes read off the body and changed by scaling it along one axis.
#pragma once
#include <array>

#include "FormixBody.h"
#include "QorImpMassElem.h"

class QorImpMassElemBRep : public QorImpMassElem {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemBRep)

  /// A unit cube standing on the origin.
  QorImpMassElemBRep();
  ~QorImpMassElemBRep() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  int shapeType() const override { return kQorMassElemFreeForm; }
  /// The stored body, never rebuilt.
  const Formix::Body* body() const override { return &mBody; }
  /// Only the sizes fall stale: the body is the element's data.
  void invalidateBody() override { mExtentsStale = true; }
  Kymo::ErrorStatus getWidth(double& value) const override;
  Kymo::ErrorStatus setWidth(double value) override;
  Kymo::ErrorStatus getDepth(double& value) const override;
  Kymo::ErrorStatus setDepth(double value) override;
  Kymo::ErrorStatus getHeight(double& value) const override;
  Kymo::ErrorStatus setHeight(double value) override;
  /// Centred in X and Y, from Z = 0 up.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
  /// Scales the body to the block (flags 1, 2, 4 keep width, depth, height);
  /// a size not above the minimum is ignored with eOk.
  Kymo::ErrorStatus setLocalExtents(const KyGeBoundBlock3d& extents, int flags) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// Another free form's body and sizes, or any other shape's body centred;
  /// eFreeFormRefused for an object that is no mass element.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// A copy of the body, its untagged faces tagged; with centre its extents
  /// are centred on the origin in X and Y and start at Z = 0.
  Kymo::ErrorStatus setBody(const Formix::Body& body, bool centre);
  /// eCantOpenFile for a file that can't be read, eInvalidInput for a
  /// damaged image; either leaves the element unchanged.
  Kymo::ErrorStatus loadBodyFromFile(const char* path, bool centre);
  /// Sizes from the body when stale or forced; answers whether they were stale.
  bool updateExtents(bool force) const;

private:
  /// Scales the body along one axis (0, 1, 2) to the size.
  Kymo::ErrorStatus setDimension(double value, int index);
  double size(int index) const;
  /// Scales the body about the origin; a modeller refusal answers eInvalidInput.
  Kymo::ErrorStatus scaleBody(double sx, double sy, double sz);

  Formix::Body mBody;
  mutable bool mExtentsStale = false;
  mutable std::array<double, 3> mSizes{1, 1, 1};
  mutable Formix::Interval3d mInterval;
};
