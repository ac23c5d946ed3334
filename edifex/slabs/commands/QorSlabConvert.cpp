// QorSlabConvert.cpp - closed polylines and walls become slabs: the shared
// placement, "QorSlabConvert" and "QorSlabToolToLinework".
#include "QorSlabConvert.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorDbSlabBase.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorGeTolerance.h"
#include "QorPanelsDocReactor.h"
#include "QorSlabAutomation.h"
#include "QorSlabHelpers.h"
#include "QorSlabKeywordPrompts.h"
#include "QorSlabStyles.h"
#include "QorSlabWallOutline.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorToolSlabBase.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Ids of the texts this code prints and prompts with; they go to qorPrintMessage and
// qorEdifexText, so each value has to match the text stored under it.
enum SlabConvertText : unsigned {
  kSlabConvertSelect = 6385,
  kRoofSlabConvertSelect = 6283,
  kSlabConvertErase = 4164,
  kSlabConvertBaseHeight = 6112,
  kSlabConvertOpenPolyline = 6410,
  kSlabConvertTooFewPoints = 6400,
  kSlabConvertNoTurn = 6406,
  kSlabConvertRefused = 6412,
  kSlabConvertCrossing = 4246,
  kSlabConvertWallRefused = 4241,
  kSlabConvertMadeOne = 6403,
  kSlabConvertMadeMany = 6404,
  kSlabConvertFailedMany = 6405,
};

/// The status the object library answers for an outline that crosses itself.
constexpr Kymo::ErrorStatus kSlabConvertOutlineCrosses = Kymo::eSetterFailed;

void slabConvertSay(unsigned text)
{
  qorPrintMessage(qorEdifexAppName(), text);
}

/// Twice the area the points enclose about the axis, positive counter-clockwise.
double slabConvertTurn(const std::vector<KyGePoint3d>& points, const KyGeVector3d& z)
{
  // Sums the cross products of neighbouring position vectors; round a closed ring the choice of
  // origin cancels out. The square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, twice its
  // area, and the same square run clockwise gives -2.
  KyGeVector3d sum(0.0, 0.0, 0.0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint3d& a = points[i];
    // The modulo joins the last point back to the first. A ring that repeats its first point at
    // the end gives the same sum, as that extra pair adds nothing.
    const KyGePoint3d& b = points[(i + 1) % points.size()];
    sum += KyGeVector3d(a.x, a.y, a.z).crossProduct(KyGeVector3d(b.x, b.y, b.z));
  }
  return sum.dotProduct(z);
}

/// The offset of the style's first component; 0 without one.
double slabConvertStyleOffset(KyDbObjectId styleId)
{
  QorSlabStyleBase* style = nullptr;
  if (styleId.isNull() ||
      QorSlabStyleBase::openStyle(style, styleId, KyDbOpenMode::eForRead) != Kymo::eOk || !style)
    return 0.0;
  const QorSlabStyleComp* first = style->componentAt(0);
  // Copied before close(), because the component belongs to the open style.
  const double offset = first ? first->offset : 0.0;
  style->close();
  return offset;
}

/// The placement of polylines, each value from the tool when it carries it.
struct SlabConvertPlacement {
  bool projected = true;
  double baseHeight = 0.0;
  int justification = kQorSlabSlopeline;
};

/// Asks what the tool left open; false when a question was cancelled.
bool slabConvertAskPlacement(SlabConvertPlacement& placement, QorToolSlabBase* tool,
                             QorDbSlabBase& slabTemplate)
{
  // Empty without a tool as well as for a setting the tool lacks, so both cases lead to the
  // question.
  const auto carried = [&](DISPID id) {
    return tool ? tool->carriedSetting(id) : std::optional<double>();
  };
  const std::optional<double> mode = carried(kQorSlabMode);
  const std::optional<double> height = carried(kQorSlabBaseHeight);
  const std::optional<double> justify = carried(kQorSlabJustify);
  // The offsets have no question of their own. They go on the template, and each slab cloned from
  // it takes them over.
  if (const std::optional<double> offset = carried(kQorSlabVerticalOffset))
    slabTemplate.setVerticalOffset(*offset);
  if (const std::optional<double> offset = carried(kQorSlabHorizontalOffset))
    slabTemplate.setHorizontalOffset(*offset);
  if (mode) {
    placement.projected = *mode != 0.0;
  } else {
    int answer = 1;
    if (qorSlabAskProjection(&answer) != kQorPromptValue)
      return false;
    placement.projected = answer != 0;
  }
  if (height) {
    // Without projection no height is asked for, since qorPlaceSlabOutline then counts the height
    // as 0, even one the tool carries.
    placement.baseHeight = *height;
  } else if (placement.projected) {
    QorUiPrDistDef ask(qorEdifexText(kSlabConvertBaseHeight).c_str(), nullptr, 0,
                       placement.baseHeight);
    if (ask.acquire() != kQorPromptValue)
      return false;
    placement.baseHeight = ask.value();
  }
  if (justify) {
    placement.justification = static_cast<int>(*justify);
  } else if (qorSlabAskVerticalJustification(&placement.justification) != kQorPromptValue) {
    return false;
  }
  return true;
}

/// Prints how many slabs the conversion made and how many of the objects
/// it tried gave none.
void slabConvertReport(std::size_t made, std::size_t failed)
{
  if (made == 1)
    slabConvertSay(kSlabConvertMadeOne);
  else
    qorPrintMessage(qorEdifexAppName(), kSlabConvertMadeMany, static_cast<int>(made));
  if (failed > 0)
    qorPrintMessage(qorEdifexAppName(), kSlabConvertFailedMany, static_cast<int>(failed));
}

} // namespace

// Sorts the ids by class, keeping their order. An open polyline is reported and left out, while an
// object that does not open or is of another class is passed over silently. False means that
// nothing convertible was found.
bool qorSortConvertSelection(const KyDbObjectIdArray& ids, KyDbObjectIdArray& polylines,
                             KyDbObjectIdArray& walls, KyDbObjectIdArray& roofs)
{
  for (KyDbObjectId id : ids) {
    KyDbEntity* entity = qorOpenEntityInMode(id, KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    if (const auto* polyline = KyDbPolyline::cast(entity)) {
      KyGePoint3d first, last;
      const unsigned count = polyline->numVerts();
      // A polyline drawn back to its start counts as closed even without the flag. The test count
      // > 1 keeps count - 1 from wrapping round at zero vertices and a lone vertex from matching
      // itself.
      const bool closed =
          polyline->isClosed() ||
          (count > 1 && polyline->getPointAt(0, first) == Kymo::eOk &&
           polyline->getPointAt(count - 1, last) == Kymo::eOk && first.isEqualTo(last));
      if (closed)
        polylines.push_back(id);
      else
        slabConvertSay(kSlabConvertOpenPolyline);
    } else if (QorDbRoof::cast(entity)) {
      roofs.push_back(id);
    } else if (QorDbWall::cast(entity)) {
      walls.push_back(id);
    }
    entity->close();
  }
  return !polylines.empty() || !walls.empty() || !roofs.empty();
}

// The height that the base height question starts from, chosen by the drawing's linear unit; a
// unit without a case of its own gets 240. A height carried by the tool replaces it.
double qorSlabDefaultBaseHeight(KyDbDatabase* database)
{
  switch (qorDrawingLinearUnit(database)) {
  case 2:
    return 2.4;
  case 23:
    return 24.0;
  case 25:
    return 2400.0;
  case 30:
  case 31:
    return 96.0;
  default:
    return 240.0;
  }
}

// Lifts the points by the base height along the UCS z axis and answers in base the pivot on the
// slab's top face. With fewer than three points it returns false and changes neither. For
// thickness 10, style offset 2 and a projected base height of 100, the points rise by 100 and the
// pivot lies above them by 8 for Bottom, 3 for Center, -2 for Top and 0 for Slopeline.
bool qorPlaceSlabOutline(std::vector<KyGePoint3d>& points, KyGePoint3d& base, KyDbObjectId styleId,
                         double thickness, int justification, double baseHeight, bool projected)
{
  if (points.size() < 3)
    return false;
  // Made a unit vector so that height and raise are true distances along it.
  const KyGeVector3d z = qorGetUcsZAxis(qorWorkingDatabase()).normal();
  const double height = projected ? baseHeight : 0.0;
  // The slab hangs below its top face: the outline is the top (Top, and
  // Slopeline, the slope's own line), the middle or the bottom.
  double raise = 0.0;
  if (justification == kQorSlabCenter)
    raise = thickness / 2.0;
  else if (justification == kQorSlabBottom)
    raise = thickness;
  if (justification != kQorSlabSlopeline)
    raise -= slabConvertStyleOffset(styleId);
  if (!qorIsEqualWithinTolerance(height, 0.0, KyGeContext::gTol.equalPoint()))
    for (KyGePoint3d& point : points)
      point += height * z;
  // Has to follow the lift, so that the pivot includes the base height. The raise goes to the
  // pivot alone, not to the outline's points.
  base = points.front() + raise * z;
  return true;
}

// Turns one ring of points into a slab and adds its id to made. The points come by value because
// they are lifted, shortened and perhaps reversed here. Each failure prints a message and returns
// false, so a caller can go on with its next object.
bool qorMakeSlabFromPoints(std::vector<KyGePoint3d> points, const QorDbSlabBase& slabTemplate,
                           bool projected, double baseHeight, int justification,
                           KyDbObjectIdArray& made)
{
  const KyGeVector3d z = qorGetUcsZAxis(qorWorkingDatabase()).normal();
  KyGePoint3d base;
  if (!qorPlaceSlabOutline(points, base, slabTemplate.styleId(), slabTemplate.thickness(),
                           justification, baseHeight, projected)) {
    slabConvertSay(kSlabConvertTooFewPoints);
    return false;
  }
  // Drops a repeated closing point, so a triangle given as four points becomes three. The size
  // test keeps at least three points; a three-point ring that ends where it began stays and is
  // refused below for enclosing no area.
  if (points.size() > 3 && points.back().isEqualTo(points.front()))
    points.pop_back();
  const double turn = slabConvertTurn(points, z);
  // Makes the area test relative to the squared length of the first edge, and at least 1. A first
  // edge of 1000 gives a limit of 1e-6, so rounding in large coordinates is less likely to pass
  // for an area.
  const double scale = std::max(1.0, (points[1] - points[0]).lengthSqrd());
  if (std::abs(turn) <= 1e-12 * scale) {
    slabConvertSay(kSlabConvertNoTurn);
    return false;
  }
  KyGeVector3d direction = points[1] - points[0];
  // The outline has to run counter-clockwise so that its inside lies left of direction. Reversing
  // the points turns the first drawn edge round too, hence the negated direction. The clockwise
  // square (0,0), (0,1), (1,1), (1,0) gets direction (0,-1), whose left is +x, the inside. The
  // base stays at the point drawn first.
  if (turn < 0.0) {
    direction = -direction;
    std::reverse(points.begin(), points.end());
  }
  if (!qorAddSlabFromOutline(points, slabTemplate, projected, base, direction, made)) {
    slabConvertSay(kSlabConvertRefused);
    return false;
  }
  return true;
}

// Clones the template, so one template serves many slabs and stays unchanged. The points must run
// counter-clockwise about the UCS z axis, with direction along the edge the slope starts from. The
// new id joins made only once the slab is in the drawing.
bool qorAddSlabFromOutline(const std::vector<KyGePoint3d>& points,
                           const QorDbSlabBase& slabTemplate, bool projected,
                           const KyGePoint3d& base, const KyGeVector3d& direction,
                           KyDbObjectIdArray& made)
{
  std::unique_ptr<QorDbSlabBase> slab(QorDbSlabBase::cast(slabTemplate.clone()));
  if (!slab)
    return false;
  const KyGeVector3d z = qorGetUcsZAxis(qorWorkingDatabase()).normal();
  Kymo::ErrorStatus es = Kymo::eOk;
  if (projected) {
    es = slab->setOutlineProjected({points}, z);
  } else {
    // Without projection the outline is a plan ring of the points' x and y. Their z is dropped
    // here, and the height reaches the slab through the pivot.
    std::vector<KyGePoint2d> plan;
    plan.reserve(points.size());
    for (const KyGePoint3d& p : points)
      plan.emplace_back(p.x, p.y);
    QorSlabOutline outline;
    es = outline.addRing(QorSlabOutline::ringOf(plan));
    if (es == Kymo::eOk)
      es = slab->setOutline(outline);
  }
  if (es != Kymo::eOk) {
    // A crossing outline gets its own message here; qorMakeSlabFromPoints then adds its general
    // refusal.
    if (es == kSlabConvertOutlineCrosses)
      slabConvertSay(kSlabConvertCrossing);
    return false;
  }
  slab->setPivot(base);
  // The slope rises from the first edge into the outline, on its left.
  const KyGeVector3d x = qorGetXAxisForNormal(z);
  // The quarter turn leads from the edge's direction to its left. An edge along x has angle 0, so
  // the rotation is pi/2 and the slope rises towards +y.
  slab->setRotation(x.angleTo(direction, z) + std::numbers::pi / 2.0);
  slab->update();
  KyDbObjectId id;
  // The slab is moved away here, so from now on it is reached by its id and has to be opened again
  // for changes.
  if (const Kymo::ErrorStatus appended = qorAppendToCurrentSpace(std::move(slab), id);
      appended != Kymo::eOk) {
    qorTraceErrorStatus(appended);
    return false;
  }
  // The slab tool the drawing ran last gives the slab its settings, its
  // overhang and edge styles now that the slab has edges and its styles are
  // named in its drawing.
  CComPtr<IUnknown> recorded;
  // Looks the tool up from the current document rather than taking the one the callers hold. The
  // recorded pointer keeps its reference while the raw tool pointer is in use. Without a slab tool
  // the slab stays as the template made it.
  if (qorFindDocumentTool(recorded, kyDocManagerPtr()->curDocument()))
    if (auto* tool = dynamic_cast<QorToolSlabBase*>(qorToolOf(recorded)))
      if (KyDbOpenGuard<QorDbSlabBase> added(id, KyDbOpenMode::eForWrite); added) {
        tool->applyToSlab(*added);
        added->update();
      }
  made.push_back(id);
  return true;
}

// Asks for the placement once and uses it for all the polylines. True means that the conversion
// was tried, even if no slab came of it; false means an empty list or a cancelled question. The
// ids of polylines that gave a slab join converted.
bool qorConvertPolylinesToSlabs(const KyDbObjectIdArray& polylines, KyDbObjectIdArray& converted,
                                QorDbSlabBase& slabTemplate, KyDbObjectIdArray& made,
                                QorToolSlabBase* tool)
{
  if (polylines.empty())
    return false;
  SlabConvertPlacement placement;
  placement.baseHeight = qorSlabDefaultBaseHeight(qorWorkingDatabase());
  if (!slabConvertAskPlacement(placement, tool, slabTemplate))
    return false;
  for (KyDbObjectId id : polylines) {
    std::vector<KyGePoint3d> points;
    {
      // The inner block closes the polyline before the slab is made from its points.
      KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
      if (!polyline || !qorPolylineToPoints(*polyline, points))
        continue;
    }
    if (qorMakeSlabFromPoints(std::move(points), slabTemplate, placement.projected,
                              placement.baseHeight, placement.justification, made))
      converted.push_back(id);
  }
  return true;
}

namespace {

/// The wall settings of a conversion, each from the tool when it carries it.
struct SlabConvertWallSettings {
  int justification = kQorSlabBottom;
  int side = kQorWallSideBaseline;
  // Read where walls go one by one; a chain's outline does not depend on it.
  bool left = true;
};

// Asks for what the tool left open. The side of the wall is asked even with a tool, and no height
// is asked because it comes from the walls.
bool slabConvertAskWallSettings(SlabConvertWallSettings& settings, QorToolSlabBase* tool,
                                QorDbSlabBase& slabTemplate)
{
  const auto carried = [&](DISPID id) {
    return tool ? tool->carriedSetting(id) : std::optional<double>();
  };
  const std::optional<double> justify = carried(kQorSlabJustify);
  const std::optional<double> direction = carried(kQorSlabSlopeDirection);
  if (justify)
    settings.justification = static_cast<int>(*justify);
  else if (qorSlabAskVerticalJustification(&settings.justification) != kQorPromptValue)
    return false;
  if (qorSlabAskHorizontalJustification(&settings.side) != kQorPromptValue)
    return false;
  if (direction) {
    settings.left = *direction != 0.0;
  } else {
    int left = 1;
    if (qorSlabAskSide(&left) != kQorPromptValue)
      return false;
    settings.left = left != 0;
  }
  // Set after the last question, so a cancel here leaves the template's offsets as they were.
  if (const std::optional<double> offset = carried(kQorSlabVerticalOffset))
    slabTemplate.setVerticalOffset(*offset);
  if (const std::optional<double> offset = carried(kQorSlabHorizontalOffset))
    slabTemplate.setHorizontalOffset(*offset);
  return true;
}

/// One slab over the whole chain at the first wall's height; nothing when
/// the chain gives no outline (no wall then goes one by one).
void slabConvertChain(const KyDbObjectIdArray& walls, const SlabConvertWallSettings& settings,
                      const QorDbSlabBase& slabTemplate, KyDbObjectIdArray& used,
                      KyDbObjectIdArray& made)
{
  double height = 0.0;
  {
    KyDbOpenGuard<QorDbWall> first(walls.front(), KyDbOpenMode::eForRead);
    if (!first)
      return;
    height = first->baseHeight();
  }
  std::vector<KyGePoint3d> outline;
  if (!qorWallChainOutline(walls, settings.side, outline))
    return;
  // The one slab stands for the whole chain, so all its walls count as used: four walls add four
  // ids to used and one to made.
  if (qorMakeSlabFromPoints(std::move(outline), slabTemplate, true, height, settings.justification,
                            made))
    used.insert(used.end(), walls.begin(), walls.end());
}

// Makes a slab for each wall at that wall's own base height. A wall that fails is skipped and the
// rest go on; it stays out of used and so counts as failed in the report.
void slabConvertEachWall(const KyDbObjectIdArray& walls, const SlabConvertWallSettings& settings,
                         const QorDbSlabBase& slabTemplate, KyDbObjectIdArray& used,
                         KyDbObjectIdArray& made)
{
  const KyGeVector3d z = qorGetUcsZAxis(qorWorkingDatabase());
  for (KyDbObjectId id : walls) {
    std::vector<KyGePoint3d> points;
    double height = 0.0;
    {
      KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
      if (!wall)
        continue;
      if (qorWallFaceLine(*wall, settings.side, points) != 1) {
        slabConvertSay(kSlabConvertWallRefused);
        continue;
      }
      // The face line of a wall with a straight baseline goes through qorSquareOnSegment, on the
      // side the settings name. With another baseline, or none, the points go on as they are and
      // the ring closes from the last to the first.
      const std::unique_ptr<KyDbCurve> baseline = wall->baseline();
      if (baseline && KyDbLine::cast(baseline.get()) &&
          !qorSquareOnSegment(z, settings.left, points)) {
        slabConvertSay(kSlabConvertWallRefused);
        continue;
      }
      height = wall->baseHeight();
    }
    if (qorMakeSlabFromPoints(std::move(points), slabTemplate, true, height, settings.justification,
                              made))
      used.push_back(id);
  }
}

} // namespace

// Takes the walls by value, so qorChainWalls works on a copy and the caller's list stays as it
// was. True means that the walls were tried, not that a slab was made.
bool qorConvertWallsToSlabs(KyDbObjectIdArray walls, KyDbObjectIdArray& used,
                            QorDbSlabBase& slabTemplate, KyDbObjectIdArray& made,
                            QorToolSlabBase* tool)
{
  if (walls.empty())
    return false;
  SlabConvertWallSettings settings;
  if (!slabConvertAskWallSettings(settings, tool, slabTemplate))
    return false;
  // A single slab over a chain is made only for a template without slope. The slope is tested
  // first, so with a sloped template qorChainWalls is not called and each wall gets its own slab.
  if (qorIsEqualWithinTolerance(slabTemplate.slope(), 0.0, 1e-8) && qorChainWalls(walls))
    slabConvertChain(walls, settings, slabTemplate, used, made);
  else
    slabConvertEachWall(walls, settings, slabTemplate, used, made);
  return true;
}

// Asks for the objects and whether to erase them, then converts polylines, walls and, given a step
// for them, roofs with one shared template. Cancelling the questions of the polylines does not
// stop the walls: the cancelled group is just not counted as tried.
void qorConvertToSlabs(int kind, QorToolSlabBase* tool, QorConvertRoofsStep convertRoofs)
{
  QorUiPrEntitySet select(
      qorEdifexText(convertRoofs ? kRoofSlabConvertSelect : kSlabConvertSelect).c_str());
  select.addClass(KyDbPolyline::desc(), 0);
  if (convertRoofs)
    select.addClass(QorDbRoof::desc(), 0);
  select.addClass(QorDbWall::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  int erase = 0;
  if (qorAskYesNo(qorEdifexText(kSlabConvertErase).c_str(), erase, 0) != kQorPromptValue)
    return;
  KyDbObjectIdArray polylines, walls, roofs;
  if (!qorSortConvertSelection(select.objectIds(), polylines, walls, roofs))
    return;
  // Stays out of the drawing itself; its clones are what gets appended. Offsets set on it during
  // the polylines are still there for the walls.
  std::unique_ptr<QorDbSlabBase> slabTemplate;
  if (qorCreateSlabObject(kind, slabTemplate) != Kymo::eOk)
    return;
  std::optional<QorToolPropertyScope> scope;
  if (tool) {
    scope.emplace(tool, false);
    tool->canExecute(1);
  }
  KyDbObjectIdArray used, made;
  std::size_t tried = 0;
  if (qorConvertPolylinesToSlabs(polylines, used, *slabTemplate, made, tool))
    tried += polylines.size();
  if (qorConvertWallsToSlabs(walls, used, *slabTemplate, made, tool))
    tried += walls.size();
  if (convertRoofs && convertRoofs(roofs, used, made, tool, *slabTemplate))
    tried += roofs.size();
  scope.reset();
  // With 5 polylines of which 4 gave slabs, and 3 walls chained into one, tried is 8, used 7 and
  // made 5, so 1 is reported as failed. The difference is unsigned, so a step may add to used only
  // objects that are counted in tried.
  if (tried > 0)
    slabConvertReport(made.size(), tried - used.size());
  if (!made.empty()) {
    qorShowPropertyPalette();
    qorHandIdsToPalette(made);
  }
  // Comes last, as the steps read the sources. Objects that gave no slab are not in used and stay
  // in the drawing.
  if (erase == 1)
    qorEraseObjects(used);
}

void qorSlabConvertCommand(QorToolSlabBase* tool)
{
  // The null step keeps roofs out of the selection's classes and picks the prompt without them.
  if (!qorRefuseNewerDrawing())
    qorConvertToSlabs(0, tool, nullptr);
}

// Null without a document, a recorded tool or when that tool is no slab tool. The caller has to
// keep recorded alive for as long as it uses the answer, which is a plain pointer into it.
QorToolSlabBase* qorRecordedSlabTool(CComPtr<IUnknown>& recorded)
{
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (!map || !document || FAILED(map->getPendingTool(document, &recorded)) || !recorded)
    return nullptr;
  return dynamic_cast<QorToolSlabBase*>(qorToolOf(recorded));
}

// Converts with the settings of the recorded slab tool; without one the command ends silently.
void qorSlabToolToLineworkCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  CComPtr<IUnknown> recorded;
  if (QorToolSlabBase* tool = qorRecordedSlabTool(recorded))
    qorSlabConvertCommand(tool);
}
