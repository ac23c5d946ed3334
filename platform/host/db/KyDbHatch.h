// KyDbHatch.h - the hatch entity: a pattern (or solid fill) inside boundary
// loops in the plane of its normal. Loops are polylines (vertices with bulges)
// or chains of line and circular-arc edges, in the hatch's plane coordinates.
// The pattern's lines are not generated here.
#pragma once
#include <string>
#include <vector>

#include "KyDbEntity.h"
#include "KyDbOcs.h"

class KyDbHatch : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbHatch)
  enum HatchPatternType : std::uint8_t { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle : std::uint8_t { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchLoopType : std::int32_t {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 16
  };
  /// A line from start to end, or an arc about the centre from the start angle to
  /// the end angle, counter-clockwise or not.
  struct Edge {
    enum Kind : std::uint8_t { kLine = 1, kCirArc = 2 };
    Kind kind = kLine;
    KyGePoint2d start, end;
    KyGePoint2d center;
    double radius = 0.0, startAngle = 0.0, endAngle = 0.0;
    bool ccw = true;
    bool operator==(const Edge&) const = default;
  };
  struct Loop {
    std::int32_t type = kDefault;
    /// A polyline loop (type has kPolyline): closed, one bulge per vertex.
    std::vector<KyGePoint2d> vertices;
    std::vector<double> bulges;
    /// Otherwise its edges.
    std::vector<Edge> edges;
    bool operator==(const Loop&) const = default;
  };

  HatchPatternType patternType() const { return mPatternType; }
  const std::string& patternName() const { return mPatternName; }
  /// The predefined pattern "SOLID" fills. eInvalidInput for an unknown type or an empty name.
  Kymo::ErrorStatus setPattern(HatchPatternType type, const std::string& name);
  bool isSolidFill() const;
  double patternAngle() const { return mAngle; }
  Kymo::ErrorStatus setPatternAngle(double angle);
  double patternScale() const { return mScale; }
  /// Positive values only (eInvalidInput), as for the spacing.
  Kymo::ErrorStatus setPatternScale(double scale);
  double patternSpace() const { return mSpace; }
  Kymo::ErrorStatus setPatternSpace(double space);
  bool patternDouble() const { return mDouble; }
  Kymo::ErrorStatus setPatternDouble(bool isDouble) { return setField(mDouble, isDouble); }
  bool associative() const { return mAssociative; }
  Kymo::ErrorStatus setAssociative(bool associative) { return setField(mAssociative, associative); }
  HatchStyle hatchStyle() const { return mStyle; }
  Kymo::ErrorStatus setHatchStyle(HatchStyle style);
  const KyGeVector3d& normal() const { return mOcs.normal; }
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double elevation() const { return mOcs.elevation; }
  Kymo::ErrorStatus setElevation(double elevation);

  int numLoops() const { return static_cast<int>(mLoops.size()); }
  /// A polyline loop: at least two vertices, no bulges or one per vertex.
  Kymo::ErrorStatus appendLoop(std::int32_t type, const std::vector<KyGePoint2d>& vertices,
                               const std::vector<double>& bulges = {});
  /// A loop of edges: at least one, lines of two points and arcs of positive radius.
  Kymo::ErrorStatus appendLoop(std::int32_t type, const std::vector<Edge>& edges);
  Kymo::ErrorStatus getLoopAt(int index, Loop& loop) const;
  Kymo::ErrorStatus removeLoopAt(int index);

  bool isPlanar() const override { return true; }
  void getEcs(KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Similarities only when a loop has arcs; a mirror reverses them.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The box of the loops (eNotApplicable without one).
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  Kymo::ErrorStatus appendChecked(Loop loop);
  bool hasArcs() const;
  HatchPatternType mPatternType = kPreDefined;
  std::string mPatternName = "SOLID";
  double mAngle = 0.0, mScale = 1.0, mSpace = 1.0;
  bool mDouble = false, mAssociative = false;
  HatchStyle mStyle = kNormal;
  KyDbOcs mOcs;
  std::vector<Loop> mLoops;
};
