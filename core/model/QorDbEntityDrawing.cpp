// QorDbEntityDrawing.cpp - how a family entity draws and answers the
// queries that depend on what it draws: each pushes the configuration and
// set the display manager chooses, lets the manager draw the entity's
// representations into a stream of the right kind, pops in reverse order
// and reads the stream.
#include "QorDbEntity.h"

#include <cmath>
#include <functional>
#include <optional>

#include "KyDbEllipse.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyGePlane.h"
#include "KyGiDrawable.h"
#include "QorAppEditorServices.h"
#include "QorBodySlice.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbDebugEnt.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbGeo.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorGeProfile.h"
#include "QorGeTolerance.h"
#include "QorGiAdapters.h"
#include "QorImpGeo.h"
#include "QorStreamCollectBodies.h"
#include "QorStreamCollectMaterials.h"
#include "QorStreamExplode.h"
#include "QorStreamExtent.h"
#include "QorStreamIntersect.h"
#include "QorStreamKyGi.h"
#include "QorStreamOSnap.h"
#include "QorStreamSaveAsProxy.h"

namespace {

// Why an entity drew nothing, as the host is told.
constexpr unsigned kNoDisplayManagerText = 13890;
constexpr unsigned kNoDisplaySetText = 13891;
constexpr unsigned kNothingDrawnText = 13892;

/// The shade mode representations draw bodies with in hidden and shaded views.
constexpr int kShaded = 1;

/// Sets a flag for a scope.
class QorFlagScope {
public:
  explicit QorFlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
  ~QorFlagScope() { mFlag = false; }
  QorFlagScope(const QorFlagScope&) = delete;
  QorFlagScope& operator=(const QorFlagScope&) = delete;

private:
  bool& mFlag;
};

/// The configuration and set a draw uses, open for read while this lives. A
/// null configuration id (a drawing without configurations) opens none.
class QorOpenDisplaySet {
public:
  QorOpenDisplaySet(KyDbObjectId configId, KyDbObjectId setId)
  {
    if (!configId.isNull() &&
        QorDbDispRepConfig::open(mConfig, configId, KyDbOpenMode::eForRead) != Kymo::eOk)
      return;
    if (QorDbDispRepSet::open(mSet, setId, KyDbOpenMode::eForRead) != Kymo::eOk) {
      mSet = nullptr;
      return;
    }
    mOpen = true;
  }
  ~QorOpenDisplaySet()
  {
    if (mSet)
      mSet->close();
    if (mConfig)
      mConfig->close();
  }
  QorOpenDisplaySet(const QorOpenDisplaySet&) = delete;
  QorOpenDisplaySet& operator=(const QorOpenDisplaySet&) = delete;
  bool isOpen() const { return mOpen; }
  QorDbDispRepConfig* config() const { return mConfig; }
  QorDbDispRepSet* set() const { return mSet; }

private:
  QorDbDispRepConfig* mConfig = nullptr;
  QorDbDispRepSet* mSet = nullptr;
  bool mOpen = false;
};

/// Pushes configuration, set, view direction and object on a stream, and
/// pops them in reverse order when it goes.
class QorDisplayPush {
public:
  QorDisplayPush(QorStreamKymo& stream, const QorOpenDisplaySet& display,
                 const KyGeVector3d& direction, const KyDbObject* object)
      : mStream(stream), mConfig(display.config() != nullptr)
  {
    if (mConfig)
      mStream.pushDisplayConfiguration(display.config());
    mStream.pushDisplayRepSet(display.set());
    mStream.pushViewDirection(direction);
    mStream.pushObject(object);
  }
  ~QorDisplayPush()
  {
    mStream.popObject();
    mStream.popViewDirection();
    mStream.popDisplayRepSet();
    if (mConfig)
      mStream.popDisplayConfiguration();
  }
  QorDisplayPush(const QorDisplayPush&) = delete;
  QorDisplayPush& operator=(const QorDisplayPush&) = delete;

private:
  QorStreamKymo& mStream;
  bool mConfig;
};

/// Switches the manager's error reporting off for a scope.
class QorQuietManager {
public:
  explicit QorQuietManager(QorDispRepMgr& manager) : mManager(manager)
  {
    mManager.pushErrorReporting(false);
  }
  ~QorQuietManager() { mManager.popErrorReporting(); }
  QorQuietManager(const QorQuietManager&) = delete;
  QorQuietManager& operator=(const QorQuietManager&) = delete;

private:
  QorDispRepMgr& mManager;
};

KyDbDatabase* workingDatabase()
{
  KyDbHostApplicationServices* host = hostApplicationServices();
  return host ? host->workingDatabase() : nullptr;
}

/// What draws an entity for the current view: the manager (null without
/// one), the configuration and set it chooses, and the view direction.
struct QorCurrentView {
  QorDispRepMgr* manager = nullptr;
  KyDbObjectId configId, setId;
  KyGeVector3d direction;
};

/// The manager and display set of the current viewport for the direction
/// (the current view's when none is given).
QorCurrentView currentView(const QorDbEntity& entity, KyDbDatabase* drawing,
                           std::optional<KyGeVector3d> seenAlong = {})
{
  KyDbObjectId viewport;
  if (QorAppEditorServices* editor = QorCoreServices::editorServices())
    editor->currentViewportId(viewport);
  const KyGeVector3d direction = seenAlong ? *seenAlong : qorGetCurrentViewDirection();
  QorCurrentView view;
  view.direction = direction;
  view.manager = QorDispRepMgr::forViewport(viewport, direction, entity.database(), drawing,
                                            view.configId, view.setId, view.direction);
  return view;
}

/// During plot generation through the family's own graphics, an entity on a
/// layer that is off draws nothing.
bool skippedForPlot(const QorDbEntity& entity, KyGiContext* context)
{
  if (!context || !context->isPlotGeneration() || !QorGiContext::cast(context))
    return false;
  KyDbOpenGuard<KyDbLayerTableRecord> layer(entity.layerId(), KyDbOpenMode::eForRead);
  return layer && layer->isOff();
}

/// What stands for extents that can't be measured: the entity's location
/// added to what they hold, the whole grown by 1 in every direction.
void addLocationGrown(const QorDbEntity& entity, KyDbExtents& extents)
{
  const QorDbGeo* geo = QorDbGeo::cast(&entity);
  extents.addPoint(geo ? geo->location() : KyGePoint3d::kOrigin);
  const KyGeVector3d one(1, 1, 1);
  extents = KyDbExtents(extents.minPoint() - one, extents.maxPoint() + one);
}

} // namespace

bool QorDbEntity::worldDraw(KyGiWorldDraw* worldDraw) const
{
  if (!worldDraw || worldDraw->regenAbort())
    return worldDraw != nullptr;
  // Drawn anew: what was snapped before may have moved.
  clearOsnapCache();
  // Every viewport may show another set: the work is done per viewport.
  return false;
}

void QorDbEntity::viewportDraw(KyGiViewportDraw* viewportDraw) const
{
  if (!viewportDraw || viewportDraw->regenAbort())
    return;
  KyGiContext* context = viewportDraw->context();
  if (skippedForPlot(*this, context))
    return;
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (!services)
    return;
  // Another drawing drawn last may have left the tolerance of its own unit.
  qorUpdateToleranceForDatabase(this->database());
  KyDbDatabase* database = context ? context->database() : nullptr;
  if (!database)
    database = this->database() ? this->database() : workingDatabase();
  // Drawn again through the family's own graphics, bodies keep their faces.
  const bool forceShade = context && QorGiContext::cast(context);
  const QorFlagScope drawing(mDrawing);
  QorStreamKyGi* stream = services->acquireStream(database);
  if (!stream) {
    if (context)
      context->noteNotDrawn(qorCoreMessage(kNoDisplayManagerText).c_str());
    return;
  }
  stream->setViewportDraw(viewportDraw);
  const unsigned notDrawn =
      drawForViewport(*stream, viewportDraw->viewportObjectId(), database, forceShade);
  services->releaseStream(stream);
  if (notDrawn != 0 && context)
    context->noteNotDrawn(qorCoreMessage(notDrawn).c_str());
  if (!stream->isDragging() && !impEnt()->extentsValid()) {
    KyGeBoundBlock3d block;
    getCachedExtents(block);
  }
}

unsigned QorDbEntity::drawForViewport(QorStreamKymo& stream, KyDbObjectId viewportId,
                                      KyDbDatabase* database, bool forceShade) const
{
  KyGeVector3d direction;
  stream.viewDirection(direction);
  KyDbObjectId configId, setId;
  KyGeVector3d effective = direction;
  QorDispRepMgr* manager = QorDispRepMgr::forViewport(viewportId, direction, this->database(),
                                                      database, configId, setId, effective);
  if (!manager)
    return kNoDisplayManagerText;
  const QorOpenDisplaySet display(configId, setId);
  if (!display.isOpen())
    return kNoDisplaySetText;
  const QorDisplayPush pushed(stream, display, effective, this);
  stream.pushEntityProperties(this);
  const bool shade = forceShade || stream.regenType() == kKyGiHideOrShadeCommand ||
                     stream.regenType() == kKyGiShadedDisplay;
  if (shade)
    stream.pushShadeMode(kShaded);
  bool drew = false;
  manager->draw(&stream, &drew);
  if (shade)
    stream.popShadeMode();
  stream.popProperties();
  return drew ? 0 : kNothingDrawnText;
}

void QorDbEntity::saveAs(KyGiWorldDraw* worldDraw, int saveType) const
{
  KyDbDatabase* db = database();
  if (!worldDraw || (saveType != 1 && saveType != 2) || !db || db != workingDatabase() ||
      !QorCoreServices::existingInstance())
    return;
  const QorCurrentView view = currentView(*this, db);
  if (!view.manager)
    return;
  const QorQuietManager quiet(*view.manager);
  KyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  traits.setLayer(layerId());
  traits.setColor(colorIndex());
  traits.setLineType(linetypeId());
  QorStreamSaveAsProxy stream(db, worldDraw, saveType);
  stream.pushEntityProperties(this);
  if (const QorOpenDisplaySet display(view.configId, view.setId); display.isOpen()) {
    const QorDisplayPush pushed(stream, display, view.direction, this);
    stream.pushShadeMode(kShaded);
    view.manager->draw(&stream);
    stream.popShadeMode();
  }
  stream.popProperties();
}

Kymo::ErrorStatus QorDbEntity::getGeomExtents(KyDbExtents& extents) const
{
  // The cache is measured by the model set and stays valid while the objects
  // a drawing depends on change: it only seeds the fallbacks below, and what
  // the current view draws takes its place.
  if (impEnt()->extentsValid()) {
    KyGeBoundBlock3d cached;
    if (getCachedExtents(cached) == Kymo::eOk) {
      KyGeMatrix3d ecs;
      getEcs(ecs);
      cached.transformBy(ecs);
      KyGePoint3d low, high;
      cached.getMinMaxPoints(low, high);
      extents = KyDbExtents(low, high);
    }
  }
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (!editor)
    return Kymo::eInvalidExtents;
  KyDbDatabase* drawing = database() ? database() : workingDatabase();
  const QorCurrentView view = currentView(*this, drawing);
  if (!view.manager)
    return Kymo::eInvalidExtents;
  const QorQuietManager quiet(*view.manager);
  const QorOpenDisplaySet display(view.configId, view.setId);
  if (!display.isOpen()) {
    addLocationGrown(*this, extents);
    return Kymo::eOk;
  }
  QorStreamExtent stream(drawing);
  int drawn = 0;
  {
    const QorDisplayPush pushed(stream, display, view.direction, this);
    drawn = view.manager->draw(&stream);
  }
  const QorGeExtents3d& measured = stream.extents();
  if (drawn != 0) {
    addLocationGrown(*this, extents);
    return Kymo::eOk;
  }
  KyGePoint3d start;
  if (measured.isValid())
    extents = KyDbExtents(measured.minPoint(), measured.maxPoint());
  else if (getStartPoint(start) == Kymo::eOk)
    extents.addPoint(start);
  else
    addLocationGrown(*this, extents);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntity::getElevationRange(double& bottom, double& top) const
{
  KyDbDatabase* drawing = database() ? database() : workingDatabase();
  const QorCurrentView view = currentView(*this, drawing, KyGeVector3d(-1, -1, 1).normal());
  if (view.manager) {
    const QorQuietManager quiet(*view.manager);
    const QorOpenDisplaySet display(view.configId, view.setId);
    if (display.isOpen()) {
      QorStreamExtent stream(drawing);
      int failed = 0;
      {
        const QorDisplayPush pushed(stream, display, view.direction, this);
        failed = view.manager->draw(&stream);
      }
      if (failed == 0 && stream.extents().isValid()) {
        bottom = stream.extents().minPoint().z;
        top = stream.extents().maxPoint().z;
        return Kymo::eOk;
      }
    }
  }
  return KyDbCurve::getElevationRange(bottom, top);
}

Kymo::ErrorStatus QorDbEntity::explode(std::vector<std::unique_ptr<KyDbEntity>>& pieces) const
{
  // A boundary search wants the outlines where they are drawn.
  bool boundary = false;
  if (QorAppEditorServices* editor = QorCoreServices::editorServices())
    for (const char* command : {"BPOLY", "BOUNDARY", "-BOUNDARY", "BHATCH", "HATCH"})
      boundary = boundary || editor->isCurrentCommand(command);
  KyDbDatabase* drawing = database() ? database() : workingDatabase();
  const QorCurrentView view = currentView(*this, drawing);
  if (!view.manager)
    return Kymo::eNoDisplayManager;
  const QorOpenDisplaySet display(view.configId, view.setId);
  if (!display.isOpen())
    return Kymo::eNoDisplayManager;
  const std::size_t first = pieces.size();
  QorStreamExplode stream(drawing, &pieces);
  // A boundary search takes the pieces where they are drawn; an explode
  // gets one reference to a new block of them, placed below.
  if (boundary)
    stream.setCollectOnly(1);
  else
    stream.setExplodeTransform(*inverseEcsMatrix());
  {
    const QorDisplayPush pushed(stream, display, view.direction, this);
    stream.pushEntityProperties(this);
    view.manager->draw(&stream);
    stream.finishIntoBlock();
    stream.popProperties();
  }
  if (!boundary)
    for (std::size_t i = first; i < pieces.size(); ++i)
      pieces[i]->transformBy(*ecsMatrix());
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorDbEntity::getOsnapPoints(int snapMode, std::intptr_t selectionMarker,
                            const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                            const KyGeMatrix3d& viewTransform, std::vector<KyGePoint3d>& points,
                            std::vector<int>& geometryIds, const KyGeMatrix3d& insertion) const
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (!editor)
    return Kymo::eInvalidInput;
  KyDbDatabase* working = workingDatabase();
  if (editor->documentStateH(working))
    return Kymo::eOk;
  KyDbDatabase* drawing = database() ? database() : working;
  const QorCurrentView view = currentView(*this, drawing);
  if (!view.manager)
    return Kymo::eInvalidInput;
  // Nodes are what the representations name themselves, not what they draw.
  if (snapMode == kQorOsnapNode) {
    const std::size_t first = points.size();
    view.manager->getRepOsnapPoints(const_cast<QorDbEntity*>(this), view.setId, snapMode,
                                    selectionMarker, pickPoint, lastPoint, viewTransform, points,
                                    geometryIds);
    for (std::size_t i = first; i < points.size(); ++i)
      points[i].transformBy(insertion);
    return Kymo::eOk;
  }
  // Snaps that follow the pick or last point are never kept, nor those seen
  // through a block reference: the cache holds the entity's own points.
  const bool keepable = snapMode != kQorOsnapQuadrant && snapMode != kQorOsnapPerpendicular &&
                        snapMode != kQorOsnapTangent && snapMode != kQorOsnapNearest &&
                        insertion.isEqualTo(KyGeMatrix3d::kIdentity);
  const QorOpenDisplaySet display(view.configId, view.setId);
  if (!display.isOpen())
    return Kymo::eOk;
  if (keepable && database() && osnapCache())
    return view.manager->getOsnapPoints(this, view.setId, view.configId, view.direction, snapMode,
                                        selectionMarker, pickPoint, lastPoint, viewTransform,
                                        points, geometryIds, insertion);
  // The drawing's own snap stream, unless it serves an enclosing request.
  QorStreamOSnap* stream = nullptr;
  if (const QorCoreServices* services = QorCoreServices::existingInstance())
    if (QorDatabaseDataQorCore* packet = services->databaseData(drawing))
      stream = packet->m_osnapStream.get();
  std::optional<QorStreamOSnap> local;
  if (!stream || stream->objectDepth() != 0)
    stream = &local.emplace(drawing);
  stream->init(working, snapMode, selectionMarker, pickPoint, lastPoint, viewTransform, &points,
               &geometryIds);
  if (stream->pushModelTransform(insertion) != Kymo::eOk)
    return Kymo::eInvalidInput;
  {
    const QorDisplayPush pushed(*stream, display, view.direction, this);
    view.manager->draw(stream);
  }
  stream->popModelTransform();
  // The caller's arrays outlive this request only in the caller's hands.
  stream->setOutputArrays(nullptr, nullptr);
  return Kymo::eOk;
}

namespace {

/// An ellipse whose axes are equal as the circle or circular arc it is.
bool drawRoundEllipse(QorStreamKymo& stream, const KyDbEntity& entity)
{
  const KyDbEllipse* ellipse = KyDbEllipse::cast(&entity);
  if (!ellipse || std::abs(1.0 - ellipse->radiusRatio()) * ellipse->majorAxis().length() >
                      KyGeContext::gTol.equalPoint())
    return false;
  const double radius = ellipse->majorAxis().length();
  KyGeCircArc3d arc(ellipse->center(), ellipse->normal(), ellipse->majorAxis(), radius, 0,
                    2 * M_PI);
  if (!ellipse->isClosed())
    arc.setAngles(ellipse->startAngle(), ellipse->endAngle());
  stream.circArc3d(arc);
  return true;
}

/// The curves of the entity as its temporary curve, or a host entity as it draws.
void drawAsCurve(QorStreamIntersect& stream, const KyDbEntity& entity)
{
  if (const QorDbEntity* family = QorDbEntity::cast(&entity)) {
    if (const std::unique_ptr<KyDbCurve> curve = family->createCurve())
      stream.drawEntity(curve.get(), false);
    return;
  }
  stream.drawEntity(&entity, false);
}

/// Where the two meet as curves, seen along the plane's normal when there is one.
void meetAsCurves(const QorDbEntity& entity, const KyDbEntity& other, const KyGePlane* plane,
                  std::vector<KyGePoint3d>& points)
{
  KyDbDatabase* drawing = entity.database() ? entity.database() : workingDatabase();
  QorStreamIntersect mine(drawing, 0), theirs(drawing, 0);
  drawAsCurve(mine, entity);
  drawAsCurve(theirs, other);
  if (plane) {
    mine.projectOnto(*plane);
    theirs.projectOnto(*plane);
  }
  mine.intersectWith(theirs, points);
}

} // namespace

Kymo::ErrorStatus QorDbEntity::intersectWith(const KyDbEntity* other, int type,
                                             std::vector<KyGePoint3d>& points,
                                             std::intptr_t thisMarker,
                                             std::intptr_t otherMarker) const
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (!other || !editor)
    return Kymo::eInvalidInput;
  // The host has no extended intersection to hand these to.
  if (type != 0)
    return Kymo::eNotApplicable;
  KyDbDatabase* working = workingDatabase();
  if (editor->documentStateB(working)) {
    meetAsCurves(*this, *other, nullptr, points);
    return Kymo::eOk;
  }
  KyDbDatabase* drawing = database() ? database() : working;
  const QorCurrentView view = currentView(*this, drawing);
  if (!view.manager)
    return Kymo::eInvalidInput;
  const QorOpenDisplaySet display(view.configId, view.setId);
  if (!display.isOpen())
    return Kymo::eOk;
  QorStreamIntersect mine(drawing, thisMarker), theirs(drawing, otherMarker);
  {
    const QorDisplayPush pushed(mine, display, view.direction, this);
    view.manager->draw(&mine);
  }
  if (QorDbEntity::cast(other)) {
    const QorDisplayPush pushed(theirs, display, view.direction, other);
    view.manager->draw(&theirs);
  } else if (!drawRoundEllipse(theirs, *other)) {
    theirs.drawEntity(other, false);
  }
  mine.intersectWith(theirs, points);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbEntity::intersectWith(const KyDbEntity* other, int type,
                                             const KyGePlane& projection,
                                             std::vector<KyGePoint3d>& points,
                                             std::intptr_t thisMarker,
                                             std::intptr_t otherMarker) const
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (!other || !editor || !editor->documentStateB(database()))
    return intersectWith(other, type, points, thisMarker, otherMarker);
  if (type != 0)
    return Kymo::eNotApplicable;
  meetAsCurves(*this, *other, &projection, points);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorExplodeEntity(const KyDbEntity& entity,
                                   std::vector<std::unique_ptr<KyDbEntity>>& pieces)
{
  if (const auto* debug = QorDbDebugEnt::cast(&entity))
    return debug->explodeSegments(pieces);
  const QorDbEntity* family = QorDbEntity::cast(&entity);
  return family ? family->explode(pieces) : Kymo::eWrongObjectType;
}

Kymo::ErrorStatus qorEntitySnapPoints(const KyDbEntity& entity, int snapMode,
                                      const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                      std::vector<KyGePoint3d>& points)
{
  const QorDbEntity* family = QorDbEntity::cast(&entity);
  if (!family)
    return Kymo::eWrongObjectType;
  std::vector<int> geometryIds;
  return family->getOsnapPoints(snapMode, 0, pickPoint, lastPoint, qorGetCurrentViewTransform(),
                                points, geometryIds, KyGeMatrix3d::kIdentity);
}

bool qorEntityWorldDraw(const KyDbEntity& entity, KyGiWorldDraw& worldDraw)
{
  // Debug segments stay invisible until exploded: nothing more to draw.
  if (QorDbDebugEnt::cast(&entity))
    return true;
  const QorDbEntity* family = QorDbEntity::cast(&entity);
  return !family || family->worldDraw(&worldDraw);
}

void qorEntityViewportDraw(const KyDbEntity& entity, KyGiViewportDraw& viewportDraw)
{
  if (QorDbDebugEnt::cast(&entity))
    return;
  if (const QorDbEntity* family = QorDbEntity::cast(&entity))
    family->viewportDraw(&viewportDraw);
}

namespace {

/// The drawing's model set, open for read while this lives (none without a
/// manager or set).
class QorModelSet {
public:
  explicit QorModelSet(KyDbDatabase* database)
      : mManager(managerOf(database)),
        mSet(mManager ? mManager->drawingSetId() : KyDbObjectId(), KyDbOpenMode::eForRead)
  {
  }
  QorDispRepMgr* manager() const { return mManager; }
  QorDbDispRepSet* set() const { return mSet.get(); }

private:
  static QorDispRepMgr* managerOf(KyDbDatabase* database)
  {
    const QorCoreServices* services = QorCoreServices::existingInstance();
    return services && database ? services->dispRepMgr(database) : nullptr;
  }

  QorDispRepMgr* mManager;
  KyDbOpenGuard<QorDbDispRepSet> mSet;
};

/// Draws the entity with its properties by the model set (when it opens)
/// into the stream.
void drawByModelSet(QorStreamKymo& stream, const QorModelSet& model, const KyDbEntity& entity)
{
  if (model.set())
    stream.pushDisplayRepSet(model.set());
  stream.drawEntity(&entity, true);
  if (model.set())
    stream.popDisplayRepSet();
}

} // namespace

void qorDrawByModelSet(QorStreamKymo& stream, KyDbDatabase* database,
                       const std::function<void()>& draw)
{
  KyDbOpenGuard<QorDbDispRepSet> set(database ? qorModelDispRepSetId(database) : KyDbObjectId(),
                                     KyDbOpenMode::eForRead);
  if (set)
    stream.pushDisplayRepSet(set.get());
  draw();
  if (set)
    stream.popDisplayRepSet();
}

KyDbObjectId qorDrawnMaterial(const KyDbEntity& entity, KyDbDatabase* database)
{
  // An object that asks for its own material while being drawn gets none.
  static bool looking = false;
  if (looking)
    return {};
  looking = true;
  QorStreamCollectMaterials stream(database);
  qorDrawByModelSet(stream, database, [&] { stream.drawEntity(&entity, true); });
  looking = false;
  return stream.materialIdAt(0);
}

Kymo::ErrorStatus QorImpEnt::computeExtents(KyGeBoundBlock3d& block, const KyGeMatrix3d& ecs) const
{
  // Process-wide: a representation that measures another entity while this
  // one is measured gets the coordinate-system box instead of recursing.
  static bool measuring = false;
  const QorDbEntity* owner = QorDbEntity::cast(ownerObject());
  if (measuring || !owner) {
    if (owner) {
      KyGePoint3d origin;
      KyGeVector3d x, y, z;
      owner->ecsMatrix()->getCoordSystem(origin, x, y, z);
      block.set(KyGePoint3d::kOrigin - x / 2 - y / 2, x, y, z);
    }
    return Kymo::eInvalidInput;
  }
  const QorFlagScope scope(measuring);
  KyDbDatabase* database = owner->database();
  if (!database)
    return Kymo::eNoDatabase;
  const QorModelSet model(database);
  if (!model.set())
    return Kymo::eInvalidInput;
  QorStreamExtent stream(database);
  if (stream.pushModelTransform(ecs.inverse()) != Kymo::eOk)
    return Kymo::eInvalidInput;
  drawByModelSet(stream, model, *owner);
  stream.popModelTransform();
  const QorGeExtents3d& measured = stream.extents();
  if (!measured.isValid())
    return Kymo::eInvalidExtents;
  block.set(measured.minPoint(), measured.maxPoint());
  return Kymo::eOk;
}

std::unique_ptr<QorGeProfile> QorImpEnt::createSectionProfile(const KyGePlane& plane) const
{
  const QorDbEntity* owner = QorDbEntity::cast(ownerObject());
  if (!owner)
    return nullptr;
  KyDbDatabase* database = owner->database() ? owner->database() : workingDatabase();
  const QorModelSet model(database);
  if (!model.manager())
    return nullptr;
  KyGePoint3d origin;
  KyGeVector3d x, y;
  plane.getCoordSystem(origin, x, y);
  QorStreamSlice stream(database, origin, x, y);
  drawByModelSet(stream, model, *owner);
  auto profile = std::make_unique<QorGeProfile>();
  stream.getProfile(*profile);
  if (profile->numRings() == 0)
    return nullptr;
  return profile;
}

void qorDrawnBody(const KyDbEntity& entity, KyDbDatabase* database, Formix::Body& body)
{
  QorStreamCollectBodies stream(database);
  drawByModelSet(stream, QorModelSet(database), entity);
  body.init(true);
  stream.getBody(body, false);
}

Kymo::ErrorStatus QorImpEnt::getBody(Formix::Body& body) const
{
  const QorDbEntity* owner = QorDbEntity::cast(ownerObject());
  if (!owner)
    return Kymo::eNotApplicable;
  qorDrawnBody(*owner, owner->database() ? owner->database() : workingDatabase(), body);
  return Kymo::eOk;
}

std::unique_ptr<QorGeProfile> QorImpEnt::createProfileFromBody(const KyGePlane& plane) const
{
  Formix::Body body;
  if (getBody(body) != Kymo::eOk)
    return nullptr;
  KyGePoint3d origin;
  KyGeVector3d x, y;
  plane.getCoordSystem(origin, x, y);
  const KyGeVector3d normal = x.crossProduct(y);
  KyGeMatrix3d toWorld;
  toWorld.setCoordSystem(origin, x, y, normal);
  return qorSliceBodyToProfile(body, plane, toWorld.inverse());
}

std::unique_ptr<QorGeProfile> QorDbEntity::createSectionProfile(const KyGePlane& plane) const
{
  return impEnt()->createSectionProfile(plane);
}

Kymo::ErrorStatus QorDbEntity::getBody(Formix::Body& body) const
{
  return impEnt()->getBody(body);
}

std::unique_ptr<QorGeProfile> QorDbEntity::createProfileFromBody(const KyGePlane& plane) const
{
  return impEnt()->createProfileFromBody(plane);
}
