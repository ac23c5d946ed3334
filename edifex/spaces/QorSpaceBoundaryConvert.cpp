// QorSpaceBoundaryConvert.cpp - space boundaries from linework, slices and
// spaces, and the commands on a boundary's edges. The regions the new
// boundaries enclose are the library's to find, from all edges at once.
#include "QorSpaceBoundaryConvert.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "EdifexApp.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "KyGeContext.h"
#include "KyGeCurve2d.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlice.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorEdUtils.h"
#include "QorGeCurveSampling.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorKeywordArray.h"
#include "QorLayers.h"
#include "QorOpeningCommands.h"
#include "QorOpeningPlacement.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorToolApply.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPsSpaceBoundaryEdges.h"

namespace {

// Turns linework, slices and spaces into space boundaries and edits the edges of existing ones.
// Linework and slices are first reduced to 3D curves, which qorCreateBoundariesFromCurves groups
// by height, flattens into edges and appends as one boundary per height. Spaces are added to a
// single new boundary instead. The edge commands pick a boundary and remember edges by id, then
// reopen the boundary for write once the questions are over and finish with updateEdges. The
// exported functions are thin entries that pass a tool, or null when run as a command.
enum SpaceBoundaryConvertText : unsigned {
  kConvertSelectLinework = 4359,
  kConvertEraseQuestion = 4358,
  kConvertSelectSlices = 3790,
  kConvertSpacesNote = 3791,
  kConvertSelectSpaces = 6154,
  kConvertBoundariesMade = 6138,
  kConvertCurvesLeftOut = 7491,
  kConvertSpacesTaken = 6157,
  kEdgesPickBoundary = 6150,
  kEdgesJointPoint = 4136,
  kEdgesPickEdge = 6149,
  kEdgesPickModel = 4137,
  kEdgesNothingPicked = 7492,
  kEdgesNoEdgePicked = 7493,
  kEdgesNoEdgeOfBoundary = 4140,
  kEdgesMatchWhat = 6131,
};

bool convertIsZeroRadius(double radius)
{
  // Measured against the host's point tolerance, not against exactly 0; a negative radius is
  // judged by its size.
  return std::fabs(radius) < KyGeContext::gTol.equalPoint();
}

/// A line or an arc entity's curve; null for a zero-radius arc.
std::unique_ptr<KyGeCurve3d> convertCurve3dFromEntity(const KyDbEntity& entity)
{
  if (const auto* arc = KyDbArc::cast(&entity); arc && convertIsZeroRadius(arc->radius()))
    return nullptr;
  return qorCreateCurveFromEntity(entity);
}

// A circle becomes two half arcs, because a closed curve has no two distinct ends to build an edge
// on. For radius 2 about the origin, with `along` on X and the normal on Z, the halves run (2,0),
// (0,2), (-2,0) and (-2,0), (0,-2), (2,0).
void convertAppendCircle(const KyDbCircle& circle, std::vector<std::unique_ptr<KyGeCurve3d>>& out)
{
  if (convertIsZeroRadius(circle.radius()))
    return;
  // Both halves through the same two points, so that they close exactly.
  const KyGeVector3d normal = circle.normal().normal();
  const KyGeVector3d along = normal.perpVector().normal() * circle.radius();
  // Already as long as the radius, being the product of a unit normal and a vector of that length
  // square to it.
  const KyGeVector3d across = normal.crossProduct(along);
  const KyGePoint3d centre = circle.center();
  out.push_back(std::make_unique<KyGeCircArc3d>(centre + along, centre + across, centre - along));
  out.push_back(std::make_unique<KyGeCircArc3d>(centre - along, centre - across, centre + along));
}

/// The curves' indices by the height they lie at, in the order the heights
/// first come; curves whose ends differ in height are counted out.
struct ConvertHeightGroup {
  double height;
  std::vector<std::size_t> curves;
};
// Only the ends are compared, so what a curve does between them isn't looked at. Curves at heights
// 0, 3 and 0 give two groups: height 0 with curves 0 and 2, and height 3 with curve 1.
std::vector<ConvertHeightGroup>
convertGroupByHeight(const std::vector<std::unique_ptr<KyGeCurve3d>>& curves, std::size_t& leftOut)
{
  std::vector<ConvertHeightGroup> groups;
  // Maps to a position in `groups`, not to a pointer, as the vector may move its elements when it
  // grows.
  std::unordered_map<double, std::size_t> byHeight;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    KyGePoint3d start, end;
    // A curve without a start or an end point counts as left out as well. Ends within the
    // tolerance pass, and the start's height is then used for the curve.
    if (!curves[i]->hasStartPoint(start) || !curves[i]->hasEndPoint(end) ||
        std::fabs(start.z - end.z) >= KyGeContext::gTol.equalPoint()) {
      ++leftOut;
      continue;
    }
    // Exact heights: curves that differ by a hair stay apart, as drawn.
    const auto [at, added] = byHeight.try_emplace(start.z + 0.0, groups.size());
    if (added)
      groups.push_back({start.z, {}});
    groups[at->second].curves.push_back(i);
  }
  return groups;
}

/// A new edge of the drawing's defaults along the curve, flattened onto the
/// XY plane (the library joins ends that meet within the tolerance); false
/// when the curve gives no edge.
bool convertEdgeOf(const KyGeCurve3d& curve, KyDbDatabase* db, QorBoundaryEdge& edge)
{
  const std::unique_ptr<KyGeCurve2d> flat = qorCurve3dTo2d(curve);
  // Reset first, so the caller's edge carries nothing over from an earlier curve; on failure it
  // holds defaults and must not be used.
  edge = QorBoundaryEdge();
  edge.applyObjectDefaults(db);
  // The test of `flat` comes first because qorCurve3dTo2d may give no curve.
  return flat && edge.setCurve(*flat) == Kymo::eOk;
}

// Without a tool the entity keeps the defaults it already has.
void convertApplyTool(QorToolBase* tool, KyDbEntity& entity)
{
  if (tool)
    qorApplyToolToNewObject(tool, &entity, 1, 6);
}

/// Selected linework and whether to erase it; false when either was not answered.
bool convertSelectLinework(KyDbObjectIdArray& ids, bool& erase)
{
  QorUiPrEntitySet select(qorEdifexText(kConvertSelectLinework).c_str());
  for (const KyRxClass* cls :
       {KyDbPolyline::desc(), KyDbLine::desc(), KyDbArc::desc(), KyDbCircle::desc()})
    select.addClass(cls, 0);
  select.setOptionC(true);
  if (select.acquire() != kQorPromptValue)
    return false;
  // Both questions are put before anything is made, so ending either one leaves the drawing alone.
  int answer = 0;
  if (qorAskYesNo(qorEdifexText(kConvertEraseQuestion).c_str(), answer, 0) != kQorPromptValue)
    return false;
  erase = answer != 0;
  ids.assign(select.objectIds().begin(), select.objectIds().end());
  return !ids.empty();
}

void convertShowMade(QorToolBase* tool, const KyDbObjectIdArray& made)
{
  // Only a command run without a tool opens the palette on its results; applying a tool leaves the
  // palette as it is.
  if (tool || made.empty())
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette(made);
}

void convertLinework(QorToolBase* tool)
{
  KyDbObjectIdArray ids;
  bool erase = false;
  if (!convertSelectLinework(ids, erase))
    return;
  // The curves are read into memory first, so erasing the linework afterwards doesn't affect them.
  qorCreateBoundariesFromCurves(qorCurvesFromEntities(ids), tool);
  if (erase)
    qorEraseObjects(ids);
}

void convertSlices(QorToolBase* tool)
{
  QorUiPrEntitySet select(qorEdifexText(kConvertSelectSlices).c_str());
  select.addClass(QorDbSlice::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  // Gathered over all slices before boundaries are made, so that slices cut at the same height end
  // up in one boundary.
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  for (KyDbObjectId id : select.objectIds()) {
    KyGeMatrix3d ecs;
    std::unique_ptr<QorGeProfile> cut;
    {
      // The inner block closes the slice as soon as its ecs and section are taken; the section is
      // owned here and outlives it.
      const KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForRead);
      if (!slice) {
        qorTraceErrorStatus(slice.status());
        continue;
      }
      slice->getEcs(ecs);
      cut = slice->getSectionProfile();
    }
    if (!cut)
      continue;
    cut->countGaps(true);
    for (int r = 0; r < cut->numRings(); ++r) {
      std::vector<std::unique_ptr<KyGeCurve2d>> pieces;
      cut->ringAt(r)->getCurves(pieces);
      for (const std::unique_ptr<KyGeCurve2d>& piece : pieces)
        if (std::unique_ptr<KyGeCurve3d> curve = qorCurve2dTo3d(*piece)) {
          // The section lies in the slice's own plane. Its pieces must be moved by the ecs before
          // they are grouped, since grouping goes by their z.
          curve->transformBy(ecs);
          curves.push_back(std::move(curve));
        }
    }
  }
  qorCreateBoundariesFromCurves(curves, tool);
}

void convertSpaces(QorToolBase* tool)
{
  qorPrintMessage(qorEdifexAppName(), kConvertSpacesNote);
  QorUiPrEntitySet select(qorEdifexText(kConvertSelectSpaces).c_str());
  select.addClass(QorDbSpace::desc(), 0);
  if (select.acquire() != kQorPromptValue || select.objectIds().empty())
    return;
  KyGeMatrix3d ecs;
  {
    // The new boundary takes its coordinate system from the first space selected. The block closes
    // that space before addSpace is called with its id.
    const KyDbOpenGuard<QorDbSpace> first(select.objectIds().front(), KyDbOpenMode::eForRead);
    if (!first) {
      qorTraceErrorStatus(first.status());
      return;
    }
    first->getEcs(ecs);
  }
  KyDbDatabase* db = qorWorkingDatabase();
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  // Defaults, layer key and ecs are set before the tool is applied, so that what the tool sets
  // comes last.
  boundary->setDatabaseDefaults(db);
  qorApplyDefaultLayerKey(boundary.get());
  boundary->setEcs(ecs);
  convertApplyTool(tool, *boundary);
  KyDbObjectId id;
  int taken = 0;
  // The spaces are added by id once the boundary is in the drawing. If it is refused there, no
  // space is added and the message reports 0.
  if (qorAppendToCurrentSpace(std::move(boundary), id) == Kymo::eOk) {
    for (KyDbObjectId spaceId : select.objectIds()) {
      // Opened anew for each space and closed again before the next; `taken` counts the spaces the
      // boundary accepted.
      KyDbOpenGuard<QorDbSpaceBoundary> made(id, KyDbOpenMode::eForWrite);
      if (made && made->addSpace(spaceId) == Kymo::eOk)
        ++taken;
    }
    convertShowMade(tool, {id});
  }
  qorPrintMessage(qorEdifexAppName(), kConvertSpacesTaken, taken);
}

// The edges ------------------------------------------------------------------

/// One boundary the user picks, locked layers refused; null when none was picked.
KyDbObjectId edgesPickBoundary()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kEdgesPickBoundary).c_str());
  pick.addClass(QorDbSpaceBoundary::desc(), 0);
  pick.setOptionC(true);
  if (pick.acquire() != kQorPromptValue)
    return {};
  return pick.objectId();
}

/// A boundary and its edges picked by points on them, one or until Enter.
/// The boundary draws its edges as one: the edge of a pick is the one
/// nearest the point, as seen in the boundary's plane.
struct EdgesPicked {
  KyDbObjectId boundary;
  std::vector<int> edgeIds;
};
// Fills `picked` with a boundary and at least one edge id, or says what is missing and returns
// false. Callers rely on this when they take the first id without a test.
bool edgesPick(unsigned prompt, bool several, EdgesPicked& picked)
{
  picked.boundary = edgesPickBoundary();
  if (picked.boundary.isNull()) {
    qorPrintMessage(qorEdifexAppName(), kEdgesNothingPicked);
    return false;
  }
  for (;;) {
    QorUiPrPoint point(qorEdifexText(prompt).c_str(), nullptr);
    // Lets Enter end the prompt. Enter and cancel both leave the loop, and the edges picked up to
    // then are kept.
    point.setAllowNone(1);
    if (point.acquire() != kQorPromptValue)
      break;
    // Opened after the point is given and closed at the end of the turn, so the boundary isn't
    // held open while the user is picking.
    const KyDbOpenGuard<QorDbSpaceBoundary> boundary(picked.boundary, KyDbOpenMode::eForRead);
    if (!boundary)
      break;
    const int id = qorNearestBoundaryEdge(*boundary.get(), point.point());
    // An id of 0 means no edge was found, and an edge picked twice is kept once.
    if (id != 0 && std::ranges::find(picked.edgeIds, id) == picked.edgeIds.end())
      picked.edgeIds.push_back(id);
    if (!several)
      break;
  }
  if (picked.edgeIds.empty()) {
    qorPrintMessage(qorEdifexAppName(), kEdgesNoEdgePicked);
    return false;
  }
  return true;
}

void edgesConvertLinework()
{
  const KyDbObjectId id = edgesPickBoundary();
  if (id.isNull())
    return;
  KyDbObjectIdArray linework;
  bool erase = false;
  if (!convertSelectLinework(linework, erase))
    return;
  // Opened for write only after the last question has been answered.
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForWrite);
  if (!boundary) {
    qorTraceErrorStatus(boundary.status());
    return;
  }
  KyGeMatrix3d inverse;
  boundary->getInverseEcs(inverse);
  std::vector<QorBoundaryEdge> edges;
  for (const std::unique_ptr<KyGeCurve3d>& curve : qorCurvesFromEntities(linework)) {
    // Edges are kept in the boundary's own coordinates, so the curves are moved there before they
    // are flattened.
    curve->transformBy(inverse);
    if (QorBoundaryEdge edge; convertEdgeOf(*curve, boundary->database(), edge))
      edges.push_back(edge);
  }
  // The edges go in with one call, and updateEdges follows only when they were accepted.
  if (!edges.empty() && boundary->appendEdges(edges) == Kymo::eOk)
    boundary->updateEdges();
  // Closed by hand, not at the end of the scope, so that the boundary isn't open for write while
  // the linework is erased.
  boundary.close();
  if (erase)
    qorEraseObjects(linework);
}

void edgesInsertJoint()
{
  const KyDbObjectId id = edgesPickBoundary();
  if (id.isNull())
    return;
  QorUiPrPoint ask(qorEdifexText(kEdgesJointPoint).c_str(), nullptr);
  if (ask.acquire() != kQorPromptValue)
    return;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(id, KyDbOpenMode::eForWrite);
  if (!boundary) {
    qorTraceErrorStatus(boundary.status());
    return;
  }
  KyGeMatrix3d inverse;
  boundary->getInverseEcs(inverse);
  // The joint is placed in the boundary's plane and the z is dropped. If the ecs is a plain move
  // by (10, 0, 3), a pick at (12, 5, 3) becomes (2, 5).
  const KyGePoint3d local = KyGePoint3d(ask.point()).transformBy(inverse);
  if (const Kymo::ErrorStatus es = boundary->insertJoint({local.x, local.y}); es == Kymo::eOk)
    boundary->updateEdges();
  else
    qorTraceErrorStatus(es);
}

void edgesShowSheet()
{
  EdgesPicked picked;
  if (!edgesPick(kEdgesPickEdge, true, picked))
    return;
  // No guard is held while the dialog runs; it gets the boundary's id and the edge ids.
  QorUiPsSpaceBoundaryEdges sheet(nullptr, {picked.boundary}, picked.edgeIds);
  sheet.DoModal();
}

void edgesRemove()
{
  EdgesPicked picked;
  if (!edgesPick(kEdgesPickEdge, true, picked))
    return;
  KyDbOpenGuard<QorDbSpaceBoundary> boundary(picked.boundary, KyDbOpenMode::eForWrite);
  if (!boundary)
    return;
  // Each id is searched for afresh because a removal shifts the indices: with ids 5, 6, 7 at 0, 1,
  // 2, removing 5 puts 6 at 0. The break leaves the inner loop before the shifted list is read on
  // with an old index.
  for (int edgeId : picked.edgeIds)
    for (int i = 0; i < boundary->edgeCount(); ++i)
      if (boundary->edgeAt(i)->id() == edgeId) {
        boundary->removeEdge(i);
        break;
      }
  // Once, after the last removal, so the regions aren't worked out for half-finished outlines.
  boundary->updateEdges();
}

/// The values of one edge a match copies.
struct EdgesMatched {
  double width = 0.0, height = 0.0, justification = 0.0;
};
// Bits that can be combined: All is 1 | 2 | 4 = 7, which leaves 0 free to mean no answer.
enum EdgesMatchWhich : unsigned { kMatchWidth = 1, kMatchHeight = 2, kMatchJustify = 4 };

/// Width, Height, Justify or All (the default); 0 when not answered.
unsigned edgesAskWhatToMatch()
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5284u, "Width", 4698u, 1, 1);
  keywords.add(5269u, "Height", 4683u, 1, 1);
  keywords.add(5271u, "Justify", 4685u, 1, 1);
  keywords.add(5262u, "All", 4676u, 1, 1);
  // Index 3 is All. The order of the keywords above must stay that of kWhich below, which turns
  // the index found into bits.
  keywords.setDefault(3);
  std::string list, defaultGlobal, defaultShown, keywordString;
  keywords.bracketList(list, defaultGlobal, defaultShown, true);
  keywords.keywordString(keywordString);
  const std::string prompt = qorEdifexText(kEdgesMatchWhat) + " " + list;
  QorUiPrKeyWordDef ask(prompt.c_str(), keywordString.c_str(), defaultGlobal.c_str(),
                        defaultShown.c_str());
  if (ask.acquire() != kQorPromptValue)
    return 0;
  int index = -1;
  // When the prompt gives no keyword, the default's global name is looked up instead.
  if (!keywords.findGlobal(ask.keyword() ? ask.keyword() : defaultGlobal.c_str(), index))
    return 0;
  constexpr unsigned kWhich[] = {kMatchWidth, kMatchHeight, kMatchJustify,
                                 kMatchWidth | kMatchHeight | kMatchJustify};
  return index >= 0 && index < 4 ? kWhich[index] : 0;
}

void edgesMatch()
{
  EdgesPicked changed, model;
  // The edges to change are picked first and the model second; the model may lie on another
  // boundary.
  if (!edgesPick(kEdgesPickEdge, true, changed) || !edgesPick(kEdgesPickModel, false, model))
    return;
  EdgesMatched values;
  // The guard ends with this statement, so the model is closed before the changed boundary is
  // opened for write. The two may be the same object.
  if (const KyDbOpenGuard<QorDbSpaceBoundary> from(model.boundary, KyDbOpenMode::eForRead); from) {
    const QorDbSpaceBoundary& boundary = *from.get();
    const QorBoundaryEdge* edge = boundary.edgeById(model.edgeIds.front());
    // Falls back to the boundary's first edge when the picked id is no longer found.
    if (!edge)
      edge = boundary.edgeAt(0);
    if (edge)
      values = {edge->width(), edge->height(), edge->justification()};
  } else {
    qorTraceErrorStatus(from.status());
  }
  const unsigned which = edgesAskWhatToMatch();
  if (which == 0)
    return;
  KyDbOpenGuard<QorDbSpaceBoundary> to(changed.boundary, KyDbOpenMode::eForWrite);
  if (!to) {
    qorTraceErrorStatus(to.status());
    return;
  }
  for (int edgeId : changed.edgeIds) {
    QorBoundaryEdge* edge = to->edgeById(edgeId);
    // An edge that has gone since it was picked is passed over, and the others still get the
    // values.
    if (!edge)
      continue;
    if (which & kMatchWidth)
      edge->setWidth(values.width);
    if (which & kMatchHeight)
      edge->setHeight(values.height);
    if (which & kMatchJustify)
      edge->setJustification(values.justification);
  }
  to->updateEdges();
}

} // namespace

// The curves come in the order of the ids. Entities that can't be opened are passed over, as are
// zero-radius arcs and circles; a polyline can add several curves, a circle two.
std::vector<std::unique_ptr<KyGeCurve3d>> qorCurvesFromEntities(const KyDbObjectIdArray& ids)
{
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  for (KyDbObjectId id : ids) {
    const KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    // An arc is a circle to the class tree: it is asked for first.
    if (const auto* polyline = KyDbPolyline::cast(entity.get()))
      qorExplodePolyline(*polyline, curves, true);
    else if (KyDbLine::cast(entity.get()) || KyDbArc::cast(entity.get())) {
      if (std::unique_ptr<KyGeCurve3d> curve = convertCurve3dFromEntity(*entity.get()))
        curves.push_back(std::move(curve));
    } else if (const auto* circle = KyDbCircle::cast(entity.get()))
      convertAppendCircle(*circle, curves);
  }
  return curves;
}

QorBoundariesFromCurves
qorCreateBoundariesFromCurves(const std::vector<std::unique_ptr<KyGeCurve3d>>& curves,
                              QorToolBase* tool)
{
  QorBoundariesFromCurves result;
  KyDbDatabase* db = qorWorkingDatabase();
  // One turn makes at most one boundary, and a failure skips that height only. The call also fills
  // the count of curves left out.
  for (const ConvertHeightGroup& group : convertGroupByHeight(curves, result.leftOut)) {
    // Curves at height 3 are moved down by 3 to lie at 0, and the boundary's ecs moves up by 3, so
    // the edges appear where they were drawn.
    const KyGeMatrix3d down = KyGeMatrix3d::translation({0.0, 0.0, -group.height});
    std::vector<QorBoundaryEdge> edges;
    for (std::size_t index : group.curves) {
      // A copy is moved, so the caller's curves stay where they are.
      const std::unique_ptr<KyGeCurve3d> curve = curves[index]->copy();
      curve->transformBy(down);
      if (QorBoundaryEdge edge; convertEdgeOf(*curve, db, edge))
        edges.push_back(edge);
    }
    if (edges.empty())
      continue;
    auto boundary = std::make_unique<QorDbSpaceBoundary>();
    boundary->setDatabaseDefaults(db);
    boundary->setEcs(KyGeMatrix3d::translation({0.0, 0.0, group.height}));
    // The boundary isn't in the drawing yet, so leaving here simply frees it.
    if (boundary->appendEdges(edges) != Kymo::eOk)
      continue;
    qorApplyDefaultLayerKey(boundary.get());
    convertApplyTool(tool, *boundary);
    KyDbObjectId id;
    // A boundary the drawing refuses is gone with the refusal (said there).
    if (qorAppendToCurrentSpace(std::move(boundary), id) == Kymo::eOk)
      result.made.push_back(id);
  }
  // The palette gets the boundaries of all heights at once, and nothing when none was made.
  convertShowMade(tool, result.made);
  qorPrintMessage(qorEdifexAppName(), kConvertBoundariesMade, static_cast<int>(result.made.size()));
  if (result.leftOut > 0)
    qorPrintMessage(qorEdifexAppName(), kConvertCurvesLeftOut, static_cast<int>(result.leftOut));
  return result;
}

void qorConvertLineworkToBoundaries(QorToolBase* tool)
{
  convertLinework(tool);
}

void qorConvertSlicesToBoundaries(QorToolBase* tool)
{
  convertSlices(tool);
}

void qorConvertSpacesToBoundary(QorToolBase* tool)
{
  convertSpaces(tool);
}

// Makes new boundaries from linework. With a null tool they keep the drawing's defaults and are
// shown on the palette.
void qorSpaceBoundaryConvertEdgeCommand()
{
  convertLinework(nullptr);
}

void qorSpaceBoundaryConvertSliceCommand()
{
  convertSlices(nullptr);
}

void qorSpaceBoundaryConvertSpaceCommand()
{
  convertSpaces(nullptr);
}

// Adds linework to a boundary that already exists, unlike qorSpaceBoundaryConvertEdgeCommand,
// which makes new ones.
void qorSpaceBoundaryConvertEdgesCommand()
{
  edgesConvertLinework();
}

void qorSpaceBoundaryInsertJointCommand()
{
  edgesInsertJoint();
}

void qorSpaceBoundaryEdgeCommand()
{
  edgesShowSheet();
}

void qorSpaceBoundaryMatchEdgesCommand()
{
  edgesMatch();
}

void qorSpaceBoundaryRemoveEdgesCommand()
{
  edgesRemove();
}
