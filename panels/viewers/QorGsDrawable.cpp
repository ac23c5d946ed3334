// QorGsDrawable.cpp - the viewer drawables: the stream set up for a draw,
// the display configuration around the content, extents, and what each
// kind draws.
#include "QorGsDrawable.h"

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGsManager.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorGsViewerWindowBased.h"
#include "QorLayers.h"
#include "QorObjExPtr.h"
#include "QorPanelsApp.h"
#include "QorStreamExtent.h"
#include "QorStreamGS.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorUiDlgFloatingViewerBased.h"

#define QOR_GS_DRAWABLE(CLASS, PARENT)                                                             \
  KYRX_DEFINE_MEMBERS(CLASS, PARENT, kQorRxProxyFlags, []() -> KyRxObject* { return new CLASS; })  \
  QOR_CLASS_INFO(CLASS, PARENT, gQorPanelsModule, -1, -1)

QOR_GS_DRAWABLE(QorGsDrawable, KyGiDrawable);
QOR_GS_DRAWABLE(QorGsQorGeDrawable, QorGsDrawable);
QOR_GS_DRAWABLE(QorGsCellGraficsDrawable, QorGsDrawable);
QOR_GS_DRAWABLE(QorGsContentViewerDrawable, QorGsDrawable);
QOR_GS_DRAWABLE(QorGsModelExplorerDrawable, QorGsDrawable);
QOR_GS_DRAWABLE(QorGsObjectViewerDrawable, QorGsDrawable);
QOR_GS_DRAWABLE(QorGsFloatingViewerDrawable, QorGsDrawable);
QOR_GS_DRAWABLE(QorToolGsDrawable, QorGsDrawable);
QOR_GS_DRAWABLE(QorGsViewerWindowBasedDrawable, QorGsDrawable);

namespace {

/// The drawable's attribute bits: an entity that draws nested entities.
constexpr std::uint32_t kDrawableAttributes =
    KyGiDrawable::kDrawableIsAnEntity | KyGiDrawable::kDrawableUsesNesting;

/// The first layer neither off nor frozen (in the current viewport too);
/// layer 0 when every layer is hidden.
KyDbObjectId firstShownLayer(const KyDbDatabase& database)
{
  KyDbOpenGuard<KyDbLayerTable> table(database.layerTableId(), KyDbOpenMode::eForRead);
  if (table)
    for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step()) {
      bool off = false, frozen = false, plottable = false;
      if (qorGetLayerState(it.objectId(), off, frozen, plottable, true) == Kymo::eOk && !off &&
          !frozen)
        return it.objectId();
    }
  return database.layerZero();
}

/// Locks the host's current document for reading while the viewer draws,
/// unless a command holds a lock already.
class DrawLock {
public:
  DrawLock()
  {
    KyApDocManager* documents = kyDocManagerPtr();
    KyApDocument* document = documents ? documents->curDocument() : nullptr;
    if (document && document->lockMode() == KyAp::kNotLocked &&
        documents->lockDocument(document, KyAp::kRead, nullptr, nullptr, false) == Kymo::eOk)
      mDocument = document;
  }
  ~DrawLock()
  {
    if (mDocument)
      kyDocManagerPtr()->unlockDocument(mDocument);
  }
  DrawLock(const DrawLock&) = delete;
  DrawLock& operator=(const DrawLock&) = delete;

private:
  KyApDocument* mDocument = nullptr;
};

KyGeVector3d unitOrZero(KyGeVector3d vector)
{
  return vector.isZeroLength() ? vector : vector.normal();
}

/// Whether the set holds the representation; false when it does not open.
bool setHolds(KyDbObjectId setId, KyDbObjectId rep)
{
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
  int index = 0;
  return set && set->findDispRep(rep, index);
}

/// The set of the configuration that shows the representation: the first
/// of its view entries that holds it, else its default set when that does.
KyDbObjectId setShowing(KyDbObjectId configurationId, KyDbObjectId rep)
{
  KyDbOpenGuard<QorDbDispRepConfig> config(configurationId, KyDbOpenMode::eForRead);
  if (!config)
    return {};
  for (int i = 0; i < config->directionCount(); ++i) {
    KyGeVector3d direction;
    KyDbObjectId setId;
    if (config->getDirection(i, direction, setId) == Kymo::eOk && setHolds(setId, rep))
      return setId;
  }
  return setHolds(config->defaultSetId(), rep) ? config->defaultSetId() : KyDbObjectId();
}

} // namespace

QorGsDrawable::QorGsDrawable(KyDbDatabase* database)
    : mStream(std::make_unique<QorStreamGS>(
          database ? database : hostApplicationServices()->workingDatabase(), this))
{
  // A viewer shows objects whole: no display set's cut applies.
  mStream->setCutUnderWay(true);
}

QorGsDrawable::~QorGsDrawable() = default;

std::uint32_t QorGsDrawable::setAttributes(KyGiDrawableTraits* traits)
{
  // The working drawing's, not the drawable's own: the host draws it there.
  const KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  if (!database || !traits)
    return kDrawableAttributes;
  traits->setLayer(firstShownLayer(*database));
  traits->setColor(7);
  traits->setLineType(database->continuousLinetype());
  traits->setLineWeight(KyDb::LineWeight(database->celweight()));
  traits->setLineTypeScale(database->celtscale());
  return kDrawableAttributes;
}

void QorGsDrawable::viewportDraw(KyGiViewportDraw* draw)
{
  if (!draw)
    return;
  DrawLock lock;
  prepareStream(draw, mShaded);
  KyGeVector3d direction;
  mStream->viewDirection(direction);
  direction = unitOrZero(direction);
  drawConfigured(*mStream, direction, direction);
}

void QorGsDrawable::prepareStream(KyGiViewportDraw* draw, bool shaded)
{
  mStream->setViewportDraw(draw);
  mStream->pushShadeMode(shaded ? kQorDrawShaded : kQorDrawWireframe);
  mStream->setSkipFrozenLayers(true);
  mStream->setResolveByBlock(true);
  mStream->setResolveByLayerColors(true);
}

void QorGsDrawable::drawConfigured(QorStreamKymo& stream, const KyGeVector3d& lookup,
                                   const KyGeVector3d& drawn)
{
  if (mConfiguration.isNull()) {
    drawContents(&stream);
    return;
  }
  QorDbDispRepConfig* config = nullptr;
  if (QorDbDispRepConfig::open(config, mConfiguration, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  KyDbObjectId setId;
  KyGeVector3d effective;
  config->getDispRepSetFor(lookup, setId, effective);
  const bool followsView = config->isViewDependent() || config->usesViewDirection();
  stream.pushDisplayConfiguration(config);
  stream.pushViewDirection(followsView ? drawn : config->fixedViewDirection());
  QorDbDispRepSet* set = nullptr;
  const bool setOpen = QorDbDispRepSet::open(set, setId, KyDbOpenMode::eForRead) == Kymo::eOk;
  if (setOpen)
    stream.pushDisplayRepSet(set);
  drawContents(&stream);
  if (setOpen) {
    stream.popDisplayRepSet();
    set->close();
  }
  stream.popViewDirection();
  stream.popDisplayConfiguration();
  config->close();
}

void QorGsDrawable::drawContents(QorStreamKymo*) {}

void QorGsDrawable::setView(KyGsView* view, KyGsModel* model)
{
  mView = view;
  mModel = model;
}

void QorGsDrawable::addToView()
{
  if (!mView)
    return;
  mView->add(this, mModel);
  mView->invalidate();
  mView->update();
}

void QorGsDrawable::eraseFromView()
{
  if (!mView)
    return;
  mView->erase(this);
  mView->invalidate();
  mView->update();
}

bool QorGsDrawable::getExtents(KyDbExtents& extents) const
{
  extents = mExtents;
  return mExtentsValid;
}

bool QorGsDrawable::computeExtents(const KyGeVector3d& direction, bool useDirection)
{
  QorStreamExtent measure(mStream->database());
  // Texts count by their strokes, not only by where they stand.
  measure.pushMeasureText(true);
  mExtentsValid = false;
  drawConfigured(measure, unitOrZero(mViewVector), useDirection ? direction : mViewVector);
  measure.popMeasureText();
  const QorGeExtents3d& box = measure.extents();
  mExtents = box.isValid() ? KyDbExtents(box.minPoint(), box.maxPoint()) : KyDbExtents();
  mExtentsValid = true;
  return true;
}

void QorGsDrawable::resetExtents()
{
  mExtents = KyDbExtents();
  mExtentsValid = false;
}

void QorGsDrawable::addExtents(const KyDbExtents& box, bool recompute)
{
  if (recompute)
    resetExtents();
  if (mExtents.isEmpty())
    mExtents = box;
  else
    mExtents.addExt(box);
  mExtentsValid = true;
}

void QorGsDrawable::setDatabase(KyDbDatabase* database)
{
  if (database)
    mStream->setDatabase(database);
}

Kymo::ErrorStatus QorGsQorGeDrawable::copyPolyline(const QorGeCompCurve2d& curve)
{
  return mPolyline.copyFrom(&curve);
}

void QorGsQorGeDrawable::drawContents(QorStreamKymo* stream)
{
  if (!stream)
    return;
  if (!mUseSource) {
    mPolyline.draw(*stream);
    return;
  }
  if (mSource)
    mSource->draw(stream);
}

void QorGsCellGraficsDrawable::drawContents(QorStreamKymo* stream)
{
  if (stream && mSource)
    mSource->draw(stream);
}

void QorGsIdListDrawable::drawContents(QorStreamKymo* stream)
{
  if (!stream)
    return;
  for (KyDbObjectId id : mIds) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (entity)
      stream->drawEntity(entity.get(), true);
  }
}

void QorGsModelExplorerDrawable::drawContents(QorStreamKymo* stream)
{
  if (!stream)
    return;
  const bool frozen = stream->skipFrozenLayers(), off = stream->skipOffLayers();
  stream->setSkipFrozenLayers(skipHiddenLayers() != 0);
  stream->setSkipOffLayers(skipHiddenLayers() != 0);
  QorGsIdListDrawable::drawContents(stream);
  stream->setSkipFrozenLayers(frozen);
  stream->setSkipOffLayers(off);
}

void QorGsFloatingViewerDrawable::drawContents(QorStreamKymo* stream)
{
  if (stream && mDialog && !isSkipDrawing())
    mDialog->drawInViewer(stream);
}

bool QorToolGsDrawable::heldObject(CComPtr<IUnknown>& held) const
{
  // Without a tool of its own the drawable shows what the palette edits in
  // the current document, else the document's tool.
  if (mTool)
    return mTool->propertyStateInterface(held, false) && held;
  return qorDocumentEditedToolHeldObject(held) || qorDocumentToolHeldObject(held);
}

void QorToolGsDrawable::drawContents(QorStreamKymo* stream)
{
  if (!stream || isSkipDrawing())
    return;
  CComPtr<IUnknown> held;
  if (!heldObject(held))
    return;
  QorObjExPtr<KyDbEntity> entity(held.p, KyDbOpenMode::eForWrite);
  if (!entity)
    return;
  if (!entity->objectId().isNull()) {
    stream->drawEntity(entity.get(), true);
    return;
  }
  // An object of no drawing with an owner stands for a style: the tool
  // shows that style as it would apply it.
  if (!entity->ownerId().isNull() && mTool && mTool->exportHeldStyle(stream))
    return;
  drawAsMade(*entity, stream);
}

void QorToolGsDrawable::drawAsMade(KyDbEntity& entity, QorStreamKymo* stream) const
{
  // The tool whose object it is: a tool of its own is never shown with
  // another tool of the drawing applied.
  CComPtr<IUnknown> found;
  QorToolBase* tool = mTool;
  if (!tool && qorFindDocumentTool(found, nullptr))
    tool = qorToolOf(found);
  std::unique_ptr<KyRxObject> clone(entity.clone());
  auto* made = QorDbEntity::cast(clone.get());
  if (!made || !tool) {
    stream->drawEntity(&entity, true);
    return;
  }
  qorApplyToolToNewObject(tool, made, 1, kQorApplyGiveOwner);
  tool->adoptStyleObject(made);
  stream->drawEntity(made, true);
}

void QorGsViewerWindowBasedDrawable::viewportDraw(KyGiViewportDraw* draw)
{
  if (mDispRep.isNull()) {
    QorGsDrawable::viewportDraw(draw);
    return;
  }
  if (!draw)
    return;
  const int mode = mOwner ? mOwner->viewerRenderMode() : 0;
  prepareStream(draw, mode >= 1 && mode <= 3);
  // The chosen representation goes last, so it draws over the rest of its set.
  QorDbDispRepSet temporary;
  if (const KyDbObjectId setId = setShowing(displayConfiguration(), mDispRep); !setId.isNull()) {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    for (int i = 0; set && i < set->dispRepCount(); ++i)
      if (set->dispRepAt(i) != mDispRep)
        temporary.addDispRep(set->dispRepAt(i));
  }
  temporary.addDispRep(mDispRep);
  stream()->pushDisplayRepSet(&temporary);
  drawContents(stream());
  stream()->popDisplayRepSet();
}

void QorGsViewerWindowBasedDrawable::drawContents(QorStreamKymo* stream)
{
  if (stream && mOwner)
    mOwner->drawInViewer(stream);
}
