// QorDbDispRep.cpp - the display representation base: its fields and the
// draw protocol.
#include "QorDbDispRep.h"

#include <algorithm>
#include <array>

#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbEntity.h"
#include "QorFilingConvention.h"
#include "QorObjRelGraph.h"
#include "QorStreamKymo.h"

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRep, QorDbDictRecord, 21, 0, 129, []() -> KyRxObject* { return new QorDbDispRep; },
    "QOR_DISP_REP", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRep, QorDbDictRecord, gQorCoreModule, -1, -1);

QorDbDispRep::QorDbDispRep() = default;
QorDbDispRep::~QorDbDispRep() = default;

bool QorDbDispRep::storedSwitch() const
{
  assertReadEnabled();
  return mStoredSwitch;
}

Kymo::ErrorStatus QorDbDispRep::setStoredSwitch(bool on)
{
  if (on == mStoredSwitch)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStoredSwitch = on;
  return Kymo::eOk;
}

KyDbObjectId QorDbDispRep::dispPropsId() const
{
  assertReadEnabled();
  return mDispPropsId;
}

Kymo::ErrorStatus QorDbDispRep::setDispPropsId(KyDbObjectId id)
{
  if (id == mDispPropsId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mDispPropsId = id;
  if (!id.isNull())
    setReferencesChanged();
  return Kymo::eOk;
}

QorDispRepTData* QorDbDispRep::acquireData()
{
  if (mDrawDepth <= 0 && !mDataPool.empty())
    return mDataPool.front().get();
  const KyRxClass* cls = tDataClass();
  std::unique_ptr<KyRxObject> made(cls ? cls->create() : nullptr);
  if (!QorDispRepTData::cast(made.get()))
    return nullptr;
  // The first data object made stays for every later first-level draw; a
  // nested draw's own one goes again when that draw ends.
  mDataPool.emplace_back(static_cast<QorDispRepTData*>(made.release()));
  return mDataPool.back().get();
}

void QorDbDispRep::releaseData(QorDispRepTData* data)
{
  if (mDataPool.size() > 1 && mDataPool.back().get() == data)
    mDataPool.pop_back();
}

bool QorDbDispRep::refersToOthers(QorStreamKymo* stream) const
{
  const KyDbObject* object = stream->currentObject();
  if (!object || object->objectId().isNull())
    return false;
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = services ? services->relationGraph(object->database()) : nullptr;
  const QorObjRel* node = graph ? graph->node(object->objectId()) : nullptr;
  if (!node)
    return false;
  return std::ranges::any_of(node->forward(),
                             [](const auto& link) { return link.second == 1 || link.second == 2; });
}

int QorDbDispRep::draw(QorStreamKymo* stream)
{
  QorDispRepTData* data = acquireData();
  if (!data)
    return 0;
  ++mDrawDepth;
  int result = 0;
  const Kymo::ErrorStatus status = beginDraw(stream, data);
  if (status == Kymo::eOk) {
    if (refersToOthers(stream))
      drawReferenced(stream);
    result = drawGeometry(stream, data);
  } else if (status != kSkipObject && status != kSkipQuickOsnap) {
    drawPlaceholder(stream);
    result = 1;
  }
  endDraw(stream, data);
  --mDrawDepth;
  releaseData(data);
  return result;
}

// Mask blocks attached to the object would push their outlines as clip
// profiles here; the count keeps `endDraw` paired with what was pushed.
Kymo::ErrorStatus QorDbDispRep::beginDraw(QorStreamKymo*, QorDispRepTData* data)
{
  data->maskClipCount = 0;
  return Kymo::eOk;
}

void QorDbDispRep::endDraw(QorStreamKymo*, QorDispRepTData* data)
{
  data->maskClipCount = 0;
}

int QorDbDispRep::viewDirectionIndex(const KyGeVector3d& direction) const
{
  if (direction.isCodirectionalTo(KyGeVector3d::kZAxis))
    return 0;
  if (direction.isCodirectionalTo(-KyGeVector3d::kZAxis))
    return 1;
  if (direction.isPerpendicularTo(KyGeVector3d::kZAxis))
    return 2;
  return 6;
}

bool QorDbDispRep::beginDispComp(QorStreamKymo* stream, const QorDispCompEnt* component) const
{
  if (!component)
    return true;
  if (!stream->isComponentDrawable(component))
    return false;
  stream->pushComponentProperties(component);
  return true;
}

void QorDbDispRep::endDispComp(QorStreamKymo* stream, const QorDispCompEnt* component) const
{
  if (component)
    stream->popProperties();
}

void QorDbDispRep::drawPlaceholder(QorStreamKymo* stream)
{
  qorDrawPlaceholderForObject(stream);
}

void QorDbDispRep::qorDrawSquareMarker(QorStreamKymo* stream)
{
  KyDbDatabase* database = stream->database();
  const KyDbObject* object = stream->currentObject();
  if (!database && object)
    database = object->database();
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const double size =
      editor ? editor->resolveScreenSize(stream, database ? database->pdsize() : 0.0) : 10.0;
  const double s = size * 0.5;
  const std::array<KyGePoint3d, 5> outline = {KyGePoint3d(-s, -s, 0), KyGePoint3d(s, -s, 0),
                                              KyGePoint3d(s, s, 0), KyGePoint3d(-s, s, 0),
                                              KyGePoint3d(-s, -s, 0)};
  stream->pushColorIndex(2);
  stream->pushLinetype(database ? database->continuousLinetype() : KyDbObjectId());
  stream->polyline(std::uint32_t(outline.size()), outline.data());
  stream->line3d(outline[0], outline[2]);
  stream->popLinetype();
  stream->popColor();
}

void qorDrawPlaceholderForObject(QorStreamKymo* stream)
{
  const QorDbEntity* entity = QorDbEntity::cast(stream->currentObject());
  const KyGeMatrix3d* ecs = entity ? entity->ecsMatrix() : nullptr;
  const bool pushed = ecs && stream->pushModelTransform(*ecs) == Kymo::eOk;
  QorDbDispRep::qorDrawSquareMarker(stream);
  if (pushed)
    stream->popModelTransform();
}

Kymo::ErrorStatus QorDbDispRep::open(QorDbDispRep*& rep, KyDbObjectId id, KyDbOpenMode mode,
                                     bool openErased)
{
  return qorOpenFamilyObject(rep, id, mode, openErased);
}
