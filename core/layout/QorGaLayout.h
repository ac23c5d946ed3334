// QorGaLayout.h - the transient workspace of one grid assembly layout: cells
// divided level by level, the segments and nodes between them and the member
// positions (layout edges) on the segments, trimmed where members meet and
// turned into the assembly's persistent cells and edges at the end.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "KyGePoint2d.h"
#include "QorGaOverrideLists.h"
#include "QorGeNgOverrides.h"

class KyGeCurve2d;
class QorDbGridAssemblyStyle;
class QorGaCleanup;
class QorGaComponentSet;
class QorGeCustomAssemblyDef;
class QorGeCustomGrid;
class QorGeGridAssemblyDef;
class QorGeNestedGridDef;
class QorGeNestedGridEdgeDef;
class QorGeNestedGridInfillDef;
class QorGeNgCellAssignment;
class QorGeNgEdgeAssignment;
class QorImpGridAssembly;
class QorGaLayoutEdge;
struct QorGaLayoutCell;
struct QorGaLayoutSegment;

/// Segment kinds: the four sides of the outline, division lines, custom grid lines.
enum QorGaSegmentKind { kGaTop, kGaBottom, kGaStart, kGaEnd, kGaVertical, kGaHorizontal, kGaNone };

struct QorGaLayoutNode {
  static constexpr std::uint8_t kOnStart = 1, kOnEnd = 2, kHidden = 4;
  KyGePoint2d point;
  std::vector<QorGaLayoutSegment*> segments;
  std::uint8_t flags = 0;
};

/// A straight piece or circular arc between two nodes; side 0 lies left of its direction.
struct QorGaLayoutSegment {
  QorGaLayoutNode* nodes[2] = {nullptr, nullptr};
  std::vector<QorGaLayoutEdge*> edges;
  QorGaLayoutCell* cells[2] = {nullptr, nullptr};
  /// How far the members reach to either side.
  double reach[2] = {0.0, 0.0};
  int kind = kGaNone;
  /// An arc's signed sweep about its centre (counter-clockwise positive); 0 when straight.
  double sweep = 0.0;
  KyGePoint2d center;

  bool isArc() const { return sweep != 0.0; }
  /// 1 for a counter-clockwise arc (its right side outwards), -1 for a clockwise one.
  double turn() const { return sweep < 0.0 ? -1.0 : 1.0; }
  double radius() const { return (start() - center).length(); }
  /// The point at a fraction of the way, by angle on an arc.
  KyGePoint2d pointAt(double fraction) const;
  /// The unit tangent in the segment's direction at a fraction of the way.
  KyGeVector2d tangentAt(double fraction) const;
  /// Where the segment crosses the line x (along X) or y (along Y) = position, as fractions.
  std::vector<double> crossings(bool alongY, double position) const;
  /// Takes the arc's centre and sweep when the curve from its start to its end node is one.
  void takeArc(const KyGeCurve2d& curve);
  /// A line or arc from start to end node, or from end to start when reversed.
  std::unique_ptr<KyGeCurve2d> curve(bool reversed = false) const;

  const KyGePoint2d& start() const { return nodes[0]->point; }
  const KyGePoint2d& end() const { return nodes[1]->point; }
  /// 1 when the cell lies on the second (right) side, else 0.
  int sideOf(const QorGaLayoutCell* cell) const { return cells[1] == cell ? 1 : 0; }
};

struct QorGaLayoutCell {
  static constexpr std::uint16_t kNonRect = 1, kMerged = 2, kClipped = 4, kOverridden = 8,
                                 kEmpty = 16;
  std::uint16_t flags = 0;
  QorGeNgPath path;
  QorGeNestedGridInfillDef* infill = nullptr;
  QorGeNgCellAssignment* assignment = nullptr;
  QorGeNgCellOverride* cellOverride = nullptr;
  std::vector<QorGaLayoutSegment*> boundary;
  QorGaLayoutCell* parent = nullptr;
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  /// Minimum X, minimum Y, maximum X, maximum Y, with kClipped.
  std::array<double, 4> clip{};

  /// The rectangle the cell's outline fills: its clipping rectangle or its extents.
  std::array<double, 4> frame() const
  {
    return (flags & kClipped) ? clip : std::array<double, 4>{minX, minY, maxX, maxY};
  }
};

class QorGaLayoutEdge {
public:
  static constexpr std::uint16_t kVertical = 1, kHorizontal = 2, kConsumed = 4, kBoundary = 0x100,
                                 kSplit = 0x200, kOverridden = 0x400, kOpenStart = 0x800,
                                 kOpenEnd = 0x1000, kProfileOverride = 0x2000, kSuppressed = 0x4000;
  QorGaLayoutEdge();
  ~QorGaLayoutEdge();

  bool has(std::uint16_t bits) const { return flags & bits; }
  bool isInternal() const { return flags & (kVertical | kHorizontal); }
  /// 0 top, 1 bottom, 2 start, 3 end (flag bits 4 to 7), or -1.
  int sideKind() const;
  void setSideKind(int kind);
  /// Whether end 0 (start) or 1 (end) of its segment sits at the node.
  int endAt(const QorGaLayoutNode* node) const { return segment->nodes[1] == node ? 1 : 0; }

  QorGeNgPath path;
  std::uint16_t flags = kOpenStart | kOpenEnd;
  QorGaLayoutSegment* segment = nullptr;
  QorGeNgEdgeAssignment* assignment = nullptr;
  QorGeNestedGridEdgeDef* definition = nullptr;
  QorGaLayoutCell* cell = nullptr;
  double offset = 0.0;
  std::unique_ptr<QorGaCleanup> cleanups[2];
  /// The edge that continues this one past its start (0) or end (1).
  QorGaLayoutEdge* joins[2] = {nullptr, nullptr};
  /// The number of the custom grid segment it lies on, from 1; 0 elsewhere.
  int customSegment = 0;
};

/// One layout run over an assembly; owns every record it makes.
class QorGaLayout {
public:
  /// Above this many cells a layout is refused: a tiny fixed size would ask for millions.
  static constexpr std::size_t kMaxCells = std::size_t{1} << 18;

  QorGaLayout(QorImpGridAssembly& assembly, const QorGaComponentSet& set,
              const QorDbGridAssemblyStyle* style, bool fromStyle);
  ~QorGaLayout();

  /// The whole layout into the assembly's cells and edges; 3 (nothing
  /// changed) for a zero size, a missing division or too many cells.
  Kymo::ErrorStatus run(const QorGeGridAssemblyDef* definition);

  double tolerance() const { return mTolerance; }
  /// The member a line of the cell ends against on the segment: the cell's
  /// first own edge there; for a custom cell whose own edge carries no
  /// member, the custom member it lies against. None when neither is there.
  QorGaLayoutEdge* sideMember(const QorGaLayoutSegment& segment, const QorGaLayoutCell& cell) const;
  bool isCustom() const { return mCustom; }
  double pointTolerance() const { return mPointTolerance; }

private:
  friend class QorGaLayoutJoints;
  using Path = QorGeNgPath;

  // The nested grid (workspace building).
  Kymo::ErrorStatus layoutNested(const QorGeNestedGridDef* rootDefinition);
  /// The root's boundary: the rectangle, or the grid segments of each ring of a profile.
  void rectangleOutline(QorGaLayoutCell& root, const double rect[4]);
  void profileOutline(QorGaLayoutCell& root, const class QorGeProfile& profile);
  Kymo::ErrorStatus subdivide(QorGaLayoutCell& cell, const QorGeNestedGridDef* definition);
  /// The division's lines across the cell, which runs from low to high along them.
  std::vector<double> divisionPositions(const QorGaLayoutCell& cell,
                                        const class QorGeNestedGridDivision& division, double& low,
                                        double& high) const;
  /// Counts the cells the division would make below the cell, without
  /// making any; true as soon as the count passes the cap.
  bool exceedsCellCap(const QorGaLayoutCell& cell, const QorGeNestedGridDef& definition,
                      std::size_t& count);
  void makeBoundaryEdges(QorGaLayoutCell& cell, const QorGeNestedGridDef& definition);
  /// The new edges of a cell take the joins their parent edges had between them.
  void joinLikeParents(const std::vector<QorGaLayoutEdge*>& made,
                       const std::vector<const QorGaLayoutEdge*>& parents);
  const class QorGeNestedGridDivision* divisionFor(const QorGaLayoutCell& cell,
                                                   const QorGeNestedGridDef& definition) const;
  void splitBoundary(QorGaLayoutCell& cell, bool alongY, const std::vector<double>& positions);
  /// The interval between the lines that a boundary segment of the cell bounds:
  /// the one its middle lies in, or for a straight piece along a line the one
  /// on the cell's side of it.
  int boundedInterval(const QorGaLayoutCell& cell, const QorGaLayoutSegment& segment, bool alongY,
                      const std::vector<double>& positions) const;
  /// A division line's piece between two nodes; index counts the line's position.
  struct DivisionSpan {
    QorGaLayoutNode* start = nullptr;
    QorGaLayoutNode* end = nullptr;
    int index = 0;
  };
  /// One span per position across a rectangular frame, new nodes where the boundary has none.
  std::vector<DivisionSpan> rectangleSpans(const QorGaLayoutCell& cell, bool alongY,
                                           const std::vector<double>& inner);
  /// The pieces of each position's line between boundary nodes that lie inside the outline.
  std::vector<DivisionSpan>
  outlineSpans(const QorGaLayoutCell& cell, bool alongY, const std::vector<double>& inner,
               const std::vector<std::array<KyGePoint2d, 2>>& outline) const;
  /// Where the segment crosses the lines away from its own ends, as sorted fractions.
  std::vector<double> crossingFractions(const QorGaLayoutSegment& segment, bool alongY,
                                        const std::vector<double>& positions) const;
  /// Splits off the piece past the fraction, appended to the pieces.
  void splitSegment(QorGaLayoutSegment& segment, double fraction,
                    std::vector<QorGaLayoutSegment*>& pieces);
  void makeInternalEdge(QorGaLayoutCell& cell, QorGaLayoutSegment& line, int number, int count,
                        const QorGeNestedGridDef& definition);
  void assignCell(QorGaLayoutCell& cell, const QorGeGridAssemblyDef& definition, int index,
                  int count);
  void applyEdgeOverride(QorGaLayoutEdge& edge, std::vector<QorImpObj*>& candidates, bool boundary);
  std::vector<QorImpObj*> edgeOverridesOf(const QorGaLayoutCell& cell) const;
  void placeEdge(QorGaLayoutEdge& edge, const QorGaLayoutEdge* parent, bool grow);
  /// Per side kind: the last assignment whose specifier names it, the default first.
  std::array<QorGeNgEdgeAssignment*, 4>
  boundaryAssignments(const QorGeGridAssemblyDef& definition) const;

  // The custom grid.
  Kymo::ErrorStatus layoutCustom(const QorGeCustomAssemblyDef& definition);
  Kymo::ErrorStatus divideCustomCells();
  void makeCustomCells(class QorGeCustomGrid& grid, const QorGeCustomAssemblyDef& definition);
  void makeCustomProfile(const QorGeCustomGrid& grid);
  void makeCustomSegments(const QorGeCustomGrid& grid, const QorGeCustomAssemblyDef& definition);
  /// The side of the box a point lies on by its diagonals: start, top, bottom or end.
  static int diagonalSide(const std::array<double, 4>& box, const KyGePoint2d& point);
  /// The corner rule between the members around a custom cell, each with the next along its ring.
  void cornersAround(const QorGaLayoutCell& cell, const std::vector<QorGaLayoutEdge*>& made);
  QorGeNgEdgeAssignment* customInternalAssignment(const QorGeCustomAssemblyDef& definition,
                                                  int index, int segments) const;

  // Merges, overrides, visibility.
  void pruneOverrides();
  void applyMerges();
  void merge(QorGaLayoutCell& first, QorGaLayoutCell& second);
  void applyCellOverrides();
  void hideEdges();
  void hideSegment(QorGaLayoutSegment& segment);

  // Output.
  void outputCells();
  void outputEdges();
  /// The edge with the edges joined to it, in order, all flagged consumed.
  std::vector<QorGaLayoutEdge*> joinedChain(QorGaLayoutEdge& edge);
  /// The member's line or arc over the chain's segments, cut or lengthened at
  /// its ends; none when nothing is left of it.
  std::unique_ptr<KyGeCurve2d> memberCurve(const std::vector<QorGaLayoutEdge*>& chain,
                                           const double cut[2], const double extension[2]) const;
  std::unique_ptr<KyGeCurve2d> memberArc(const std::vector<QorGaLayoutEdge*>& chain,
                                         const double cut[2], const double extension[2]) const;
  void applyProfileOverrides();
  /// The infill's outline, noting whether a mitred start (0) or end (1) cut it.
  bool rectangleOutline(const QorGaLayoutCell& cell, std::array<double, 4>& rect,
                        bool mitred[2]) const;
  std::unique_ptr<class QorGeProfile> profileOutline(const QorGaLayoutCell& cell,
                                                     bool mitred[2]) const;
  /// How far the outline moves outwards along the segment the cell has on its side.
  double outlineShift(const QorGaLayoutCell& cell, const QorGaLayoutSegment& segment, int side,
                      bool mitred[2]) const;
  /// The tangent of the start (0) or end (1) mitre, negated at the end; none when square.
  std::optional<double> miterSlope(int side) const;
  /// 0 or 1 when the segment lies along the mitred start or end boundary, else -1.
  int miteredSide(const QorGaLayoutSegment& segment) const;
  double infillMiterReach(const QorGeNestedGridInfillDef& infill, int side) const;
  bool carriesMember(const QorGaLayoutSegment& segment) const;

  QorGaLayoutCell* cellWithPath(const Path& path) const;
  QorGaLayoutNode& newNode(const KyGePoint2d& point, std::uint8_t flags = 0);
  QorGaLayoutSegment& newSegment(QorGaLayoutNode& start, QorGaLayoutNode& end, int kind);
  QorGaLayoutEdge& newEdge(QorGaLayoutSegment& segment, QorGaLayoutCell& cell, Path path);
  QorGaLayoutCell& newCell();
  /// The object's records of a kind, then the style's when its definition is in use.
  template <class T> std::vector<T*> overridesOf(bool styleFirst = false) const;

  const QorGaOverrideLists& assemblyLists() const;
  const QorGaOverrideLists& styleLists() const;

  QorImpGridAssembly& mAssembly;
  const QorGaComponentSet& mSet;
  const QorDbGridAssemblyStyle* mStyle;
  bool mFromStyle;
  /// The cells of a custom grid are bounded by its members, not by their nested grid's.
  bool mCustom = false;
  double mTolerance;
  double mPointTolerance;
  // The workspace, in the order its lists are kept.
  std::vector<std::unique_ptr<QorGaLayoutSegment>> mSegments;
  std::vector<std::unique_ptr<QorGaLayoutCell>> mCells;
  std::vector<std::unique_ptr<QorGaLayoutEdge>> mEdges;
  std::vector<std::unique_ptr<QorGaLayoutNode>> mNodes;
  std::vector<QorImpObj*> mEdgeOverrides; // all candidates, used up as they decide
  mutable std::vector<std::pair<Path, QorGaLayoutCell*>> mCellIndex;
  /// The custom grid's outline, the object's once the layout goes ahead.
  std::unique_ptr<class QorGeProfile> mCustomProfile;
};

template <class T> std::vector<T*> QorGaLayout::overridesOf(bool styleFirst) const
{
  std::vector<T*> result;
  const auto collect = [&](const QorGaOverrideLists& lists) {
    for (int i = 0; i < lists.count<T>(); ++i)
      if (T* record = lists.at<T>(i))
        result.push_back(record);
  };
  if (mFromStyle && styleFirst)
    collect(styleLists());
  collect(assemblyLists());
  if (mFromStyle && !styleFirst)
    collect(styleLists());
  return result;
}
