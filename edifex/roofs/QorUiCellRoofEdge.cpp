// QorUiCellRoofEdge.cpp - the edge and face rows of the roof edge lists:
// their sub-cells, faces, archive, recomputation and list set-up.
#include "QorUiCellRoofEdge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbRoof.h"
#include "QorGeTolerance.h"
#include "QorRoofEdges.h"
#include "QorUiArchive.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlReportListForCell.h"

namespace {

// Keeps a roof edge or one of its faces as a row of sub-cells and moves its values between a
// QorRoofEdge, the list tables and an archive. An edge row is filled by loadFromEdge, brought into
// step by recalc and written back by applyToEdge. Its faces go out to a second table through
// fillFaceTable and return through loadFacesFromTable. In both lists one cell object stands for
// the current row, so values pass through it between loadRow and storeRow. Face heights are held
// relative to the plate height, and face 0 is answered from the edge's own slope and overhang
// rise.
enum RoofCellText : unsigned {
  kRoofCellOverhangRise = 6203,
  kRoofCellEdgesHeader = 6204,
  kRoofCellFacesHeader = 6205,
  kRoofCellPlateHeight = 6206,
  kRoofCellOverhang = 6207,
  kRoofCellCurveDistance = 6208,
  kRoofCellSegmentCount = 6209,
  kRoofCellLabel = 6211,
  kRoofCellEdgeKind = 6298,
  kRoofCellFaceKind = 6299,
  kRoofCellFaceHeight = 2403,
  kRoofCellFaceRise = 2404,
  kRoofCellFaceRun = 2405,
  kRoofCellFaceSlope = 2406,
};

constexpr double kRoofCellRightAngle = std::numbers::pi / 2.0;
// Radians kept clear of the angles where tan or its inverse runs away: at 90 degrees less this
// guard tan is about 1e7, so a run of 300 would already give a rise of about 3e9.
constexpr double kRoofCellSlopeGuard = 1e-7;
/// More faces than this in an archive is a damaged record.
constexpr std::int32_t kRoofCellMaxArchivedFaces = 1024;

template <std::size_t N>
QorUiCellBase* roofCellNumbered(const std::array<QorUiCellBase*, N>& cells, int n)
{
  // The sign is tested before the cast, because a negative number turned into size_t would become
  // a huge index.
  return n >= 0 && n < static_cast<int>(N) ? cells[static_cast<std::size_t>(n)] : nullptr;
}

std::string roofCellRowLabel(int row)
{
  // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes eleven and the
  // terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", row);
  return text;
}

} // namespace

double qorRoofRiseFromSlope(double current, double slope, double run)
{
  // A run of 300 at 45 degrees gives a rise of 300. Upright, beyond upright or negative slopes
  // fall through, so the caller chooses through `current` what remains: its old rise or 0.
  if (slope >= 0.0 && slope < kRoofCellRightAngle - kRoofCellSlopeGuard)
    return std::tan(slope) * run;
  return current;
}

double qorRoofRunFromSlope(double slope, double rise)
{
  // A flat slope would divide by a tangent near zero, and one past upright would give a negative
  // run; both answer 0. A rise of 300 at 45 degrees gives 300.
  if (slope <= kRoofCellSlopeGuard || slope >= kRoofCellRightAngle)
    return 0.0;
  return rise / std::tan(slope);
}

double qorRoofSlopeFromRiseRun(double rise, double run)
{
  // Caught before atan2, which would answer 0 for no rise over no run and minus 90 degrees for a
  // falling rise. A rise of 300 over a run of 400 gives about 36.9 degrees.
  if (std::abs(run) < qorMinimumDistance)
    return kRoofCellRightAngle;
  return std::atan2(rise, run);
}

// ---- edge

IMPLEMENT_DYNAMIC(QorUiCellRoofEdge, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellRoofEdge, QorUiCellBase)

QorUiCellRoofEdge::QorUiCellRoofEdge(KyDbDatabase* database) : mDatabase(database) {}

QorUiCellRoofEdge::QorUiCellRoofEdge(const QorUiCellRoofEdge& source)
    : QorUiCellBase(source), mDatabase(source.mDatabase)
{
  // The initializer list carries only the base and the database, so the sub-cells and faces start
  // out default and are left to this call. It has to stand in the body, where those members
  // already exist.
  copyFrom(&source, true);
}

std::string QorUiCellRoofEdge::kindName() const
{
  return qorEdifexText(kRoofCellEdgeKind);
}

QorUiCellBase* QorUiCellRoofEdge::subCell(int number)
{
  // The order must follow the SubCell enum, and archiveOwnFields writes the sub-cells in it, so a
  // reordering changes the archive too. An entry left out would leave a null at the end, which
  // archiveOwnFields dereferences.
  return roofCellNumbered(
      std::array<QorUiCellBase*, kSubCellCount>{&slope, &overhang, &overhangRise, &plateHeight,
                                                &segmentCount, &curveDistance, &label, &edgeIndex},
      number);
}

void QorUiCellRoofEdge::archiveOwnFields(QorUiArchive& ar)
{
  for (int i = 0; i < kSubCellCount; ++i)
    ar.archiveCell(*subCell(i));
  // Storing and loading share this path: the current count goes in, and on loading the archived
  // one replaces it. The count must precede the faces, since the loop below runs to the size it
  // sets.
  std::int32_t count = faceCount();
  ar.archiveInt(count);
  if (!ar.isStoring())
    setFaceCount(std::clamp(count, 0, kRoofCellMaxArchivedFaces));
  for (int i = 0; i < faceCount(); ++i) {
    double faceSlopeValue = faceSlope(i), faceHeightValue = faceHeight(i);
    ar.archiveDouble(faceSlopeValue);
    ar.archiveDouble(faceHeightValue);
    if (!ar.isStoring())
      setFace(i, faceSlopeValue, faceHeightValue);
  }
}

std::unique_ptr<QorUiCellBase> QorUiCellRoofEdge::clone() const
{
  return std::make_unique<QorUiCellRoofEdge>(*this);
}

double QorUiCellRoofEdge::faceSlope(int i) const
{
  // Face 0 is read from the sub-cell, not from the vector, so a slope typed or derived in the row
  // counts at once. A row without faces answers the same way.
  if (i <= 0 || mFaceSlopes.empty())
    return slope.angle();
  return mFaceSlopes[static_cast<std::size_t>(std::min(i, faceCount() - 1))];
}

double QorUiCellRoofEdge::faceHeight(int i) const
{
  // The eave lies below the plate by the overhang rise: with a rise of 300, face 0 is at -300.
  if (i <= 0 || mFaceHeights.empty())
    return -overhangRise.distance();
  return mFaceHeights[static_cast<std::size_t>(std::min(i, faceCount() - 1))];
}

void QorUiCellRoofEdge::setFaceCount(int count)
{
  // Both vectors are always resized together, because faceCount() measures only the slopes while
  // faceHeight() indexes the heights by it.
  count = std::max(count, 0);
  if (count == faceCount())
    return;
  if (count < faceCount()) {
    mFaceSlopes.resize(static_cast<std::size_t>(count));
    mFaceHeights.resize(static_cast<std::size_t>(count));
    return;
  }
  // Read before the resize, which would move the last face. From an empty row the index is -1,
  // which faceSlope and faceHeight answer with face 0, so the new faces start from the sub-cells.
  const double lastSlope = faceSlope(faceCount() - 1);
  const double lastHeight = faceHeight(faceCount() - 1);
  mFaceSlopes.resize(static_cast<std::size_t>(count), lastSlope);
  mFaceHeights.resize(static_cast<std::size_t>(count), lastHeight);
}

void QorUiCellRoofEdge::setFace(int i, double faceSlopeValue, double faceHeightValue)
{
  if (i < 0)
    return;
  if (i >= faceCount())
    setFaceCount(i + 1);
  mFaceSlopes[static_cast<std::size_t>(i)] = faceSlopeValue;
  mFaceHeights[static_cast<std::size_t>(i)] = faceHeightValue;
  // Keeps the sub-cell, from which faceSlope(0) answers, equal to the stored slope. The height has
  // no such counterpart: faceHeight(0) goes on following the overhang rise.
  if (i == 0)
    slope.setAngle(faceSlopeValue);
}

void QorUiCellRoofEdge::recalc(int mode)
{
  switch (mode) {
  case kDeriveSlope:
    slope.setAngle(qorRoofSlopeFromRiseRun(overhangRise.distance(), overhang.distance()));
    break;
  case kDeriveOverhang:
    // Upright, the overhang can't follow from the rise: it stays.
    if (slope.angle() != kRoofCellRightAngle)
      overhang.setDistance(qorRoofRunFromSlope(slope.angle(), overhangRise.distance()));
    break;
  // The current rise is passed as the fallback, so an upright slope leaves it as it was. An
  // overhang of 400 at 45 degrees gives a rise of 400.
  case kDeriveOverhangRise:
    overhangRise.setDistance(
        qorRoofRiseFromSlope(overhangRise.distance(), slope.angle(), overhang.distance()));
    break;
  default:
    break;
  }
}

void QorUiCellRoofEdge::loadFromEdge(const QorRoofEdge* edge)
{
  if (!edge)
    return;
  const double h0 = edge->faceHeight(0), s0 = edge->faceSlope(0), ov = edge->overhang();
  overhang.setDistance(ov);
  slope.setAngle(s0);
  // Falls back to 0 rather than to the cell's own rise, which may still belong to the edge loaded
  // before.
  overhangRise.setDistance(qorRoofRiseFromSlope(0.0, s0, ov));
  plateHeight.setDistance(h0);
  segmentCount.setValue(edge->segmentCount());
  curveDistance.setDistance(edge->isArc() ? edge->getCurveDistance() : 0.0);
  segmentCount.setLocked(!edge->isArc());
  curveDistance.setLocked(!edge->isArc());
  edgeIndex.setValue(edge->index());
  edgeIndex.setLocked(true);
  edgeIndex.setPasteProtected(true);
  const int count = edge->faceCount();
  // Comes after the slope and overhang rise are set, since growing from an empty row copies them.
  setFaceCount(count);
  // Face 0 is already covered by the sub-cells. The others lose the plate height: a face at 5000
  // on an edge with plate height 3000 is held as 2000, and applyToEdge adds the 3000 back.
  for (int i = 1; i < count; ++i)
    setFace(i, edge->faceSlope(i), edge->faceHeight(i) - h0);
}

Kymo::ErrorStatus QorUiCellRoofEdge::applyToEdge(QorRoofEdge* edge) const
{
  if (!edge)
    return Kymo::eOk;
  const double tol = KyGeContext::gTol.equalPoint();
  const double plate = plateHeight.distance();
  // All setters work on this copy, each only if the one before succeeded; the caller's edge is
  // assigned once, at the end, so a refusal halfway leaves it untouched.
  QorRoofEdge changed = *edge;
  Kymo::ErrorStatus es = changed.setOverhang(overhang.distance());
  // Both faces at once: one at a time, face 1 could be refused below a
  // face 0 that is about to rise.
  if (es == Kymo::eOk)
    es = faceCount() > 1 ? changed.setSlopes(plate, slope.angle(), faceHeight(1) + plate,
                                             faceSlope(1), true, tol)
                         : changed.setSlopes(plate, slope.angle(), 0.0, 0.0, false, tol);
  if (es == Kymo::eOk && changed.isArc())
    es = changed.setCurveDistance(curveDistance.distance());
  if (es == Kymo::eOk)
    es = changed.setSegmentCount(segmentCount.value());
  if (es == Kymo::eOk)
    *edge = changed;
  return es;
}

void QorUiCellRoofEdge::fillFaceTable(QorUiCellTable& faceTable, QorUiCellRoofFace& faceCell) const
{
  faceTable.setRowCount(faceCount());
  for (int i = 0; i < faceCount(); ++i) {
    faceCell.setSlope(faceSlope(i));
    faceCell.setHeight(faceHeight(i));
    // The run comes before riseFromSlope, which multiplies by it. `faceCell` must be the cell set
    // up as this table's column, or storeRow would not take the values set here.
    faceCell.setRun(QorDbRoof::standardRun(mDatabase));
    faceCell.riseFromSlope();
    faceTable.storeRow(i);
  }
}

void QorUiCellRoofEdge::loadFacesFromTable(QorUiCellTable& faceTable, QorUiCellRoofFace& faceCell)
{
  const int count = faceTable.rowCount();
  // Set first so that faces beyond the table's rows are dropped; row 0 then also sets the edge's
  // slope through setFace.
  setFaceCount(count);
  for (int i = 0; i < count; ++i) {
    faceTable.loadRow(i);
    setFace(i, faceCell.slopeValue(), faceCell.heightValue());
  }
}

void QorUiCellRoofEdge::setupList(QorUiCtrlReportListForCell& list, QorUiCellTable& table)
{
  const std::pair<QorUiCellBase*, unsigned> labels[] = {
      {&plateHeight, kRoofCellPlateHeight},   {&overhang, kRoofCellOverhang},
      {&overhangRise, kRoofCellOverhangRise}, {&label, kRoofCellLabel},
      {&segmentCount, kRoofCellSegmentCount}, {&curveDistance, kRoofCellCurveDistance},
  };
  // Titles must be set before the addColumn calls below, which read them back as headings.
  for (const auto& [cell, text] : labels)
    cell->setTitle(qorEdifexText(text));
  table.addColumnReference(this);
  if (QorUiCellBase* first = table.cellAt(-1, 0))
    first->setLocked(true);
  label.setLocked(true);
  list.setTable(&table);
  list.addColumn(0, qorEdifexText(kRoofCellEdgesHeader), nullptr, 0.10);
  list.addColumn(1, plateHeight.title(), &plateHeight, 0.16);
  list.addColumn(2, overhang.title(), &overhang, 0.20);
  list.addColumn(3, overhangRise.title(), &overhangRise, 0.14);
  list.addColumn(4, segmentCount.title(), &segmentCount, 0.13);
  list.addColumn(5, curveDistance.title(), &curveDistance, 0.13);
  list.setAllowInsert(false);
  list.setAllowDelete(false);
  list.setAllowDetail(false);
  initLimits();
}

void QorUiCellRoofEdge::recalcRows(QorUiCellTable& table, int mode)
{
  // After the loop the cell holds the last row, so a caller that needs another must load it again.
  for (int i = 0; i < table.rowCount(); ++i) {
    table.loadRow(i);
    recalc(mode);
    slope.setLocked(mode == kDeriveSlope);
    overhang.setLocked(mode == kDeriveOverhang);
    overhangRise.setLocked(mode == kDeriveOverhangRise);
    table.storeRow(i);
    table.setRowLabel(i, roofCellRowLabel(i));
  }
}

void QorUiCellRoofEdge::initLimits()
{
  // The bounds are shown, not enforced: the edge refuses what it can't hold.
  slope.setRange(0.0, std::numbers::pi);
  overhang.setCheckKind(kDistNotNegative);
}

// ---- face

IMPLEMENT_DYNAMIC(QorUiCellRoofFace, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellRoofFace, QorUiCellBase)

QorUiCellRoofFace::QorUiCellRoofFace(const QorUiCellRoofFace& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellRoofFace::kindName() const
{
  return qorEdifexText(kRoofCellFaceKind);
}

QorUiCellBase* QorUiCellRoofFace::subCell(int number)
{
  // Follows the face's SubCell enum and fixes the archive order; the list shows height before
  // slope, independently of it.
  return roofCellNumbered(std::array<QorUiCellBase*, kSubCellCount>{&slope, &height, &rise, &run},
                          number);
}

void QorUiCellRoofFace::archiveOwnFields(QorUiArchive& ar)
{
  for (int i = 0; i < kSubCellCount; ++i)
    ar.archiveCell(*subCell(i));
}

std::unique_ptr<QorUiCellBase> QorUiCellRoofFace::clone() const
{
  return std::make_unique<QorUiCellRoofFace>(*this);
}

void QorUiCellRoofFace::slopeFromRise()
{
  // A rise of 5 over a run of 12 gives about 22.6 degrees; atan2 also takes a zero run, giving 90
  // degrees for a positive rise.
  slope.setAngle(std::atan2(rise.distance(), run.distance()));
}

void QorUiCellRoofFace::riseFromSlope()
{
  const double angle = slope.angle();
  if (angle > std::numbers::pi - kRoofCellSlopeGuard)
    return;
  // The tangent has no usable value here, so the rise is shown as 0. Past upright its absolute
  // value is taken: 135 degrees over a run of 12 gives 12, as 45 degrees does.
  if (std::abs(angle - kRoofCellRightAngle) < kRoofCellSlopeGuard)
    rise.setDistance(0.0);
  else
    rise.setDistance(std::abs(std::tan(angle)) * run.distance());
}

void QorUiCellRoofFace::setupList(QorUiCtrlReportListForCell& list, QorUiCellTable& table)
{
  const std::pair<QorUiCellBase*, unsigned> labels[] = {{&height, kRoofCellFaceHeight},
                                                        {&slope, kRoofCellFaceSlope},
                                                        {&rise, kRoofCellFaceRise},
                                                        {&run, kRoofCellFaceRun}};
  for (const auto& [cell, text] : labels)
    cell->setTitle(qorEdifexText(text));
  table.addColumnReference(this);
  if (QorUiCellBase* first = table.cellAt(-1, 0))
    first->setLocked(true);
  // The run is no input: fillFaceTable sets it to the drawing's standard run.
  run.setLocked(true);
  list.setTable(&table);
  list.addColumn(0, qorEdifexText(kRoofCellFacesHeader), nullptr, 0.20);
  list.addColumn(1, height.title(), &height, 0.20);
  list.addColumn(2, slope.title(), &slope, 0.20);
  list.addColumn(3, rise.title(), &rise, 0.20);
  list.addColumn(4, run.title(), &run, 0.20);
  list.setAllowInsert(true);
  list.setAllowDelete(false);
  list.setAllowDetail(false);
}

void QorUiCellRoofFace::recalcRows(QorUiCellTable& table, int mode)
{
  for (int i = 0; i < table.rowCount(); ++i) {
    table.loadRow(i);
    // Set for every row, since the one cell serves them all and would otherwise stay greyed after
    // row 0.
    height.setDisabled(i == 0);
    slope.setLocked(mode == kDeriveSlope);
    rise.setLocked(mode == kDeriveRise);
    run.setLocked(true);
    // Any mode but kDeriveSlope derives the rise, unlike the edge's recalc, which ignores modes it
    // does not know.
    if (mode == kDeriveSlope)
      slopeFromRise();
    else
      riseFromSlope();
    table.storeRow(i);
    table.setRowLabel(i, roofCellRowLabel(i));
  }
}
