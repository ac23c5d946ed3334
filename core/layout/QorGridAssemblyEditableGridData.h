// QorGridAssemblyEditableGridData.h - the working data of an in-place grid
// edit: a copy of one division of a grid assembly, its edge positions over
// a range of the assembly's plane and the frame of that range in model
// space. Grips change the copy through it; nothing else is written.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGeExtents.h"

class QorDbGridAssembly;
class QorGeNestedGridDivision;
class QorGeNestedGridDivisionManual;

class QorGridAssemblyEditableGridData {
public:
  enum Kind { kNone = -1, kRepeat = 0, kDivideBy = 1, kManual = 2 };

  QorGridAssemblyEditableGridData();
  virtual ~QorGridAssemblyEditableGridData();
  QorGridAssemblyEditableGridData(const QorGridAssemblyEditableGridData&) = delete;
  QorGridAssemblyEditableGridData& operator=(const QorGridAssemblyEditableGridData&) = delete;

  Kymo::ErrorStatus setDivisionId(std::uint16_t id);
  Kymo::ErrorStatus setEditorTag(std::int16_t tag);
  Kymo::ErrorStatus setExtents(const QorGeExtents2d& range);
  void setAssembly(QorDbGridAssembly* open) { assembly = open; }
  /// Every other field from the assembly; 3 without assembly, style,
  /// definition or division (the kind then stays kNone), else the failing call's status.
  Kymo::ErrorStatus compute();

  int initialCount() const { return static_cast<int>(initialPositions.size()); }
  int positionCount() const { return static_cast<int>(positions.size()); }
  /// 24 past the count.
  Kymo::ErrorStatus initialPosition(std::uint16_t index, double& out) const;
  Kymo::ErrorStatus position(std::uint16_t index, double& out) const;
  /// Sets both the initial and the current position; 24 unless below both counts.
  Kymo::ErrorStatus setPosition(std::uint16_t index, double value);

  /// Nothing when the working division refuses it.
  void setStartOffset(double offset);
  void setEndOffset(double offset);
  /// Divide-by only (else 3); 0 for a count refused.
  Kymo::ErrorStatus setCellCount(std::int16_t count);
  /// Repeat only (else 3); 3 at or below 0; 0 for a size refused.
  Kymo::ErrorStatus setFixedCellSize(double size);
  /// Manual only: 0 with `out` untouched for another kind or no edge there.
  Kymo::ErrorStatus manualEdgeOffset(int index, double& out) const;
  /// 3 without a division; only a manual one changes.
  Kymo::ErrorStatus setManualEdgeOffset(int index, double offset);
  /// The positions from the held count or size again; a manual division's
  /// initial ones shifted by the start offset's change, up to the usable length.
  int resetPositions();

  KyGeVector3d fullDirection() const;
  double fullLength() const;
  KyGeVector3d halfDirection() const;
  double halfLength() const;

  double radius = 0.0;
  double sweepAngle = 0.0;
  bool clockwise = false;
  KyGePoint3d basePoint;
  KyGePoint3d endPoint;
  KyGePoint3d midPoint;
  KyGePoint3d arcCenter;
  std::int16_t cellCount = 0;
  double fixedCellSize = 0.0;
  KyGeVector3d divisionDirection{0, 0, 0};
  KyGeVector3d spanDirection{0, 0, 0};
  double rangeLength = 0.0;
  double spanLength = 0.0;
  double usableLength = 0.0;
  double startOffset = 0.0;
  double endOffset = 0.0;
  double initialStartOffset = 0.0;
  std::vector<double> initialPositions;
  std::vector<double> positions;
  std::uint16_t divisionId = 0;
  std::int16_t editorTag = 0;
  QorGeExtents2d extents;
  QorDbGridAssembly* assembly = nullptr;
  std::int32_t divisionKind = kNone;
  std::int32_t baseIsArc = 0;
  std::int32_t alongY = 0;
  std::unique_ptr<QorGeNestedGridDivision> division;

private:
  std::vector<double> mManualEdgePositions;
  bool mManualEdgePositionsKnown = false;
  Kymo::ErrorStatus copyDivision(const QorGeNestedGridDivision& source);
  Kymo::ErrorStatus placeFrame();
  Kymo::ErrorStatus recompute();
  /// The positions after only the manual edge of `index` moved, its places
  /// known from before: its old place out, its new one in; false when only
  /// a full computation can tell (the edge within the tolerance of another).
  bool moveManualEdge(const QorGeNestedGridDivisionManual& manual, int index);
  /// Each manual edge's place (NaN for one left out) while the positions
  /// hold exactly the places of all of them; false otherwise.
  bool knowManualEdgePositions(const QorGeNestedGridDivisionManual& manual);
  double manualStart() const { return startOffset; }
  double manualEnd() const { return rangeLength - endOffset; }
  double manualRadius() const { return alongY ? 0.0 : radius; }
  /// `basePoint` turned by the angle about the division direction through the arc's centre.
  KyGePoint3d turnedBase(double angle) const;
  KyGeVector3d spanTowards(double angle) const;
  double spanLengthTo(double angle, double straight) const;
};
