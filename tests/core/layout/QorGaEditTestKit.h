// QorGaEditTestKit.h - a grid assembly of settable size in a drawing, laid
// out by a style of columns of rows, and an infill that puts anchored
// objects at its cells' lower corners: what the cell-anchor and grid-editor
// tests share.
#pragma once
#include <cstdint>
#include <memory>

#include "QorDbGridAssembly.h"
#include "QorModelTestClasses.h"
#include "QorTestPlacingInfill.h"

class QorTestBoxAssemblyImp : public QorImpGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorTestBoxAssemblyImp)
  double length() const override { return mLength; }
  double height() const override { return mHeight; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Asserts write: undo brings the old size back.
  void setSize(double length, double height);
  /// A base on an arc of the radius that starts at the origin along X and
  /// turns towards +Y, or towards -Y when `clockwise`; 0 for a straight base.
  void setArcBase(double radius, bool clockwise);
  std::unique_ptr<KyDbCurve> createCurve() const override;
  double baselineRadius() const override { return mArcRadius; }
  double mLength = 3000.0;
  double mHeight = 2000.0;
  double mArcRadius = 0.0;
  bool mArcClockwise = false;
};

class QorTestBoxAssembly : public QorDbGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorTestBoxAssembly)
  QorTestBoxAssembly();
  const KyRxClass* impBaseClass() const override { return QorTestBoxAssemblyImp::desc(); }
  QorTestBoxAssemblyImp* boxImp() { return static_cast<QorTestBoxAssemblyImp*>(imp()); }
};

/// Component ids of `qorTestColumnsOfRowsStyle`.
inline constexpr std::uint16_t kQorTestPlacing = 1, kQorTestPlain = 2, kQorTestColumns = 3,
                               kQorTestRows = 4;

/// Columns (divide-by, along X) of rows (divide-by, along Y) of placing infills;
/// a plain infill 2 for overrides.
std::unique_ptr<QorGaComponentSet> qorTestColumnsOfRowsSet(int columns, int rows);
std::unique_ptr<QorGeGridAssemblyDef> qorTestColumnsOfRows();

class QorGaEditTest : public QorWorkingDrawingTest {
protected:
  static void SetUpTestSuite();
  /// A 3000 by 2000 assembly of 3 columns of 2 rows of the drawing's style,
  /// with the definition its own when `own`, laid out.
  KyDbObjectId addAssembly(bool own = false, int columns = 3, int rows = 2);
  /// Resizes the assembly and closes it, so that it lays itself out.
  void resize(KyDbObjectId assembly, double length, double height);
  KyDbObjectId mStyle;
};
