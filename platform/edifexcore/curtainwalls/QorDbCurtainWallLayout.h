// QorDbCurtainWallLayout.h - the curtain wall: a grid assembly standing on a
// straight, arc or referenced baseline, as high as its base height, cut by
// roof and floor lines of the wall's model. Its cells are measured along the
// baseline and lie between the floor and the roof line.
#pragma once
#include <memory>
#include <optional>

#include "KyGeVector3d.h"
#include "QorDbGridAssembly.h"
#include "QorEdifexClass.h"
#include "QorWallRecords.h"

class KyDbCurve;
class KyGeCircArc3d;
class KyGeCurve2d;

/// What a curtain wall files of its own. The baseline is kept in the wall's
/// own frame (origin at its start, X along its start tangent), so moving or
/// turning the wall moves its baseline with it.
struct QOR_EDIFEX_API QorCurtainWallData {
  enum BaselineKind { kStraight = 0, kArc = 1, kCurve = 2 };
  int baselineKind = kStraight;
  /// Along the baseline; a referenced curve's is its own.
  double length = 3000.0;
  /// An arc's, signed: above 0 it turns left about the wall's normal.
  double radius = 0.0;
  double baseHeight = 2500.0;
  KyDbObjectId curveId;
  std::optional<QorWallCutLine> roofLine;
  std::optional<QorWallCutLine> floorLine;

  bool isValid() const;
  bool operator==(const QorCurtainWallData&) const = default;
  template <class F> void fields(F& f);
};

class QOR_EDIFEX_API QorImpCurtainWallLayout : public QorImpGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorImpCurtainWallLayout)
  static constexpr std::int16_t kLevelVersion = 40;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
  /// The referenced baseline curve places the wall.
  void getReferences(QorObjReferenceMap& map) const override;
  std::unique_ptr<KyDbCurve> createCurve() const override;

  /// Along the baseline, a referenced curve's measured on the curve.
  double length() const override;
  /// From the lowest point of the floor line to the highest of the roof line.
  double height() const override;
  /// The lowest point of the floor line: the bottom of the laid-out frame.
  double baseHeight() const override;
  double baselineRadius() const override;
  /// With a roof or a floor line the outline between them bounds the cells.
  bool hasStyleBoundaryShape(const QorDbGridAssemblyStyle* style) const override;
  std::unique_ptr<QorGeProfile>
  styleBoundaryShape(const QorDbGridAssemblyStyle* style) const override;

  const QorCurtainWallData& data() const { return mData; }
  /// eInvalidInput for invalid data; eDegenerateGeometry when the roof and
  /// floor lines make an outline that crosses or touches itself.
  Kymo::ErrorStatus validate(const QorCurtainWallData& data) const;
  /// Refuses what `validate` refuses; write asserted, the layout put out of date.
  Kymo::ErrorStatus change(const QorCurtainWallData& data);

private:
  /// The floor line's and the roof line's points, along the baseline.
  std::vector<QorWallCutLine::Point> floorPoints() const;
  std::vector<QorWallCutLine::Point> roofPoints() const;

  QorCurtainWallData mData;
};

class QOR_EDIFEX_API QorDbCurtainWallLayout : public QorDbGridAssembly {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbCurtainWallLayout)

public:
  QorDbCurtainWallLayout();
  const KyRxClass* impBaseClass() const override;
  /// The curtain-wall automation class.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  /// A change of the referenced baseline curve puts the layout out of date.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;
  /// A copy takes copies of the elements in its cells along (qorDeepCloneCellElements).
  Kymo::ErrorStatus deepClone(KyDbObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                              bool isPrimary = true) const override;
  /// Moved, it is laid out again at its close when its cells hold elements,
  /// which go where their cells went. In a cell of an assembly the same edit
  /// changes it stays as it is: that assembly places it.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;

  /// 0 straight, 1 arc, 2 a referenced curve.
  int baselineKind() const { return data().baselineKind; }
  /// A straight baseline from start to end, the wall standing on the plane
  /// of the normal; refuses equal or non-finite points and a normal that is
  /// zero or not square to the line.
  Kymo::ErrorStatus setBaseline(const KyGePoint3d& start, const KyGePoint3d& end,
                                const KyGeVector3d& normal = KyGeVector3d::kZAxis);
  /// The arc as the baseline, from its start to its end; the normal must be
  /// the arc's or its opposite, which makes the arc turn clockwise.
  Kymo::ErrorStatus setArcBaseline(const KyGeCircArc3d& arc, const KyGeVector3d& normal);
  /// The baseline follows the curve of the drawing with that id, open or
  /// closed: the wall starts at the curve's start, X along its first
  /// tangent, standing on its plane (world Z for a curve in none); refuses
  /// an id that names no curve and a curve without length.
  Kymo::ErrorStatus setCurveBaseline(KyDbObjectId curveId);
  KyDbObjectId baselineCurveId() const { return data().curveId; }
  /// The baseline in the wall's plane (its own frame); null for a referenced curve.
  std::unique_ptr<KyGeCurve2d> baseline2d() const;
  /// A new line or arc along the baseline, or a copy of the referenced curve; the caller's.
  std::unique_ptr<KyDbCurve> baseline() const { return curtainWallImp()->createCurve(); }
  KyGePoint3d startPoint() const;
  KyGePoint3d endPoint() const;

  /// The height the default roof line runs at.
  double baseHeight() const override { return data().baseHeight; }
  /// Refuses a height that is not finite or not above 0.
  Kymo::ErrorStatus setBaseHeight(double height);

  // Roof and floor lines; null means the default line. A change of the
  // baseline or height that would make them cross is refused as well.
  const QorWallCutLine* roofLine() const { return lineIn(data().roofLine); }
  const QorWallCutLine* floorLine() const { return lineIn(data().floorLine); }
  /// The wall takes the line; refused when invalid or of the other kind
  /// (eInvalidInput), or when it would cross the other line
  /// (eDegenerateGeometry). Null brings the default line back.
  Kymo::ErrorStatus setRoofLine(std::unique_ptr<QorWallCutLine> line);
  Kymo::ErrorStatus setFloorLine(std::unique_ptr<QorWallCutLine> line);

  /// Lays the wall out again now.
  Kymo::ErrorStatus update() { return updateLayout(); }

  QorImpCurtainWallLayout* curtainWallImp()
  {
    return static_cast<QorImpCurtainWallLayout*>(assemblyImp());
  }
  const QorImpCurtainWallLayout* curtainWallImp() const
  {
    return static_cast<const QorImpCurtainWallLayout*>(assemblyImp());
  }
  const QorCurtainWallData& data() const { return curtainWallImp()->data(); }

private:
  static const QorWallCutLine* lineIn(const std::optional<QorWallCutLine>& line)
  {
    return line ? &*line : nullptr;
  }
  Kymo::ErrorStatus setCutLine(std::optional<QorWallCutLine> QorCurtainWallData::*slot, int kind,
                               std::unique_ptr<QorWallCutLine> line);
  /// Places the wall's frame and takes the baseline, or changes nothing.
  Kymo::ErrorStatus place(const KyGePoint3d& start, const KyGeVector3d& x,
                          const KyGeVector3d& normal, const QorCurtainWallData& data);
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenCurtainWallLayout(QorDbCurtainWallLayout*& wall,
                                                          KyDbObjectId id, KyDbOpenMode mode,
                                                          bool openErased = false);

/// The line run the other way: vertices in reverse order, offsets from the
/// start and from the end swapped, offsets from the middle mirrored.
QOR_EDIFEX_API QorWallCutLine qorReversedCutLine(const QorWallCutLine& line);
