// KyDbHatch.h - the hatch entity: a pattern (or solid fill) inside boundary
// loops in the plane of its normal. Loops are polylines (vertices with bulges)
// or chains of line, arc, elliptical-arc and spline edges, in the hatch's
// plane coordinates; the pattern's line families, seed points and gradient.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyDbEntity.h"
#include "KyDbOcs.h"
#include "KyGeVector2d.h"

struct KyDbDxfItem;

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
  /// A spline edge's NURBS data (no weights: not rational), or only the points
  /// it is fitted through, with the end tangents (zero: none).
  struct Spline {
    int degree = 3;
    bool periodic = false;
    std::vector<double> knots, weights;
    std::vector<KyGePoint2d> controlPoints, fitPoints;
    KyGeVector2d startTangent, endTangent;
    bool operator==(const Spline&) const = default;
  };
  /// A line from start to end, an arc about the centre from the start angle to
  /// the end angle, counter-clockwise or not, an elliptical arc likewise (its
  /// angles are its parameters), or a spline.
  struct Edge {
    enum Kind : std::uint8_t { kLine = 1, kCirArc = 2, kEllipArc = 3, kSpline = 4 };
    Kind kind = kLine;
    bool ccw = true;
    KyGePoint2d start, end;
    KyGePoint2d center;
    double radius = 0.0, startAngle = 0.0, endAngle = 0.0;
    /// An elliptical arc's major axis from the centre, and its minor axis's ratio to it.
    KyGeVector2d majorAxis;
    double ratio = 1.0;

    Edge() = default;
    Edge(const Edge& other);
    Edge(Edge&&) noexcept = default;
    Edge& operator=(const Edge& other);
    Edge& operator=(Edge&&) noexcept = default;
    ~Edge() = default;
    /// The spline's data; an empty spline's where the edge has none.
    const Spline& spline() const { return mSpline ? *mSpline : kNoSpline; }
    /// The spline's data to change, made at the first change: most edges of a
    /// drawing are lines and arcs, which carry none.
    Spline& spline();
    /// The edge as a curve in the hatch's plane (Z zero); null when its data make none.
    std::unique_ptr<KyGeCurve3d> planeCurve() const;
    bool operator==(const Edge& other) const;

  private:
    static const Spline kNoSpline;
    std::unique_ptr<Spline> mSpline;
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
  /// One family of parallel lines of a pattern, in the hatch's plane: through the
  /// base point at the angle, repeated by the offset, dashed (empty: solid;
  /// negative lengths are gaps).
  struct PatternLine {
    double angle = 0.0;
    KyGePoint2d base;
    KyGeVector2d offset;
    std::vector<double> dashes;
    bool operator==(const PatternLine&) const = default;
  };
  /// A colour of a gradient at its place (0 to 1): a colour index and its RGB.
  struct GradientColor {
    double value = 0.0;
    std::int16_t index = 0;
    std::int32_t rgb = 0;
    bool operator==(const GradientColor&) const = default;
  };
  /// A gradient fill by name ("LINEAR", ...); no name: none.
  struct Gradient {
    std::string name;
    double angle = 0.0, shift = 0.0, tint = 0.0;
    bool oneColor = false;
    std::vector<GradientColor> colors;
    bool operator==(const Gradient&) const = default;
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
  /// The pattern's lines: those set or read, else the lines this host draws for
  /// the pattern (none for a solid fill).
  std::vector<PatternLine> patternLines() const;
  /// eInvalidInput for values that aren't finite.
  Kymo::ErrorStatus setPatternLines(const std::vector<PatternLine>& lines);
  /// Points inside the areas the hatch fills, as the user picked them.
  const std::vector<KyGePoint2d>& seedPoints() const { return mSeeds; }
  Kymo::ErrorStatus setSeedPoints(const std::vector<KyGePoint2d>& seeds);
  const Gradient& gradient() const { return mGradient; }
  /// eInvalidInput for values that aren't finite or places outside 0 to 1.
  Kymo::ErrorStatus setGradient(const Gradient& gradient);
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
  /// A loop of edges: at least one, lines of two points, arcs of positive radius,
  /// elliptical arcs of a ratio up to 1 and splines that make a curve.
  Kymo::ErrorStatus appendLoop(std::int32_t type, const std::vector<Edge>& edges);
  Kymo::ErrorStatus getLoopAt(int index, Loop& loop) const;
  Kymo::ErrorStatus removeLoopAt(int index);

  /// The most pattern lines a hatch is drawn with; more would print as a
  /// grey smear.
  static constexpr double kMaxPatternLines = 10000;
  /// Counts the pattern's lines across the loops, before any is made:
  /// eHatchTooDense past `kMaxPatternLines` (or for a spacing of no length),
  /// eNotApplicable without loops, else eOk. A solid fill has no lines.
  Kymo::ErrorStatus evaluateHatch() const;

  bool isPlanar() const override { return true; }
  void getEcs(KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Similarities only when a loop has arcs or elliptical arcs; a mirror reverses them.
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
  /// The groups of a loop's vertices and edges, of the pattern's lines and of
  /// the gradient: false for a group that isn't one of them.
  static bool dxfInEdgeGroup(const KyDbDxfItem& item, Loop& loop, KyDbDxfFiler* filer);
  bool dxfInPatternGroup(const KyDbDxfItem& item, std::vector<PatternLine>& lines);
  bool dxfInGradientGroup(const KyDbDxfItem& item);
  bool hasArcs() const;
  HatchPatternType mPatternType = kPreDefined;
  std::string mPatternName = "SOLID";
  double mAngle = 0.0, mScale = 1.0, mSpace = 1.0;
  bool mDouble = false, mAssociative = false;
  HatchStyle mStyle = kNormal;
  KyDbOcs mOcs;
  std::vector<Loop> mLoops;
  std::vector<PatternLine> mPatternLines;
  std::vector<KyGePoint2d> mSeeds;
  Gradient mGradient;
};
