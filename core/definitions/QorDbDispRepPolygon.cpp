// QorDbDispRepPolygon.cpp - polygon display: the model properties' six
// components, the band pieces, and the drawing of band and area.
#include "QorDbDispRepPolygon.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbPolygon.h"
#include "QorFilingConvention.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr const char* kComponentsName = "QOR_DISPLAY_COMPONENTS";
constexpr int kModelCategory = 2;

struct Slot {
  unsigned label;
  const char* fallback;
  bool hatch;
};
constexpr Slot kSlots[QorDbDispPropsPolygonModel::kCount] = {
    {13804, "Inner edge", false}, {13803, "Outer edge", false}, {13805, "Area", false},
    {13801, "Edge", false},       {13806, "Area hatch", true},  {13802, "Edge hatch", true}};

std::unique_ptr<QorImpArray> makeComponents(KyDbObject* owner)
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(kComponentsName);
  for (const Slot& slot : kSlots) {
    if (slot.hatch) {
      auto hatch = std::make_unique<QorDispCompHatch>();
      hatch->setVisible(false);
      array->append(std::move(hatch));
    } else {
      array->append(std::make_unique<QorDispCompEnt>());
    }
  }
  array->setOwnerObject(owner);
  return array;
}

/// Whether a read array has the six components of their kinds.
bool fitsSlots(const QorImpArray& array)
{
  if (array.count() != QorDbDispPropsPolygonModel::kCount)
    return false;
  for (int i = 0; i < array.count(); ++i)
    if (!QorDispCompEnt::cast(array.at(i)) ||
        (QorDispCompHatch::cast(array.at(i)) != nullptr) != kSlots[i].hatch)
      return false;
  return true;
}

std::unique_ptr<QorGeProfile> copyOf(const QorGeProfile& profile)
{
  auto copy = std::make_unique<QorGeProfile>();
  copy->appendRingCopies(profile);
  return copy;
}

std::unique_ptr<QorGeRing> orientedCopy(const QorGeRing& ring, bool clockwise)
{
  auto copy = std::make_unique<QorGeRing>();
  copy->copyFrom(&ring);
  copy->setOrientation(clockwise ? 1 : 0);
  return copy;
}

KyGePoint2d firstPointOf(const QorGeRing& ring)
{
  return ring.numSegments() ? ring.segmentAt(0)->startPoint() : KyGePoint2d::kOrigin;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsPolygonModel, QorDbDispProps, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispPropsPolygonModel; }, "QOR_DISP_PROPS_POLYGON_MODEL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsPolygonModel, QorDbDispProps, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispRepTDataPolygon, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataPolygon; })
QOR_CLASS_INFO(QorDispRepTDataPolygon, QorDispRepTData, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepPolygon, QorDbDispRep, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepPolygon; }, "QOR_DISP_REP_POLYGON",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepPolygon, QorDbDispRep, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepPolygonModel, QorDbDispRepPolygon, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepPolygonModel; }, "QOR_DISP_REP_POLYGON_MODEL",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepPolygonModel, QorDbDispRepPolygon, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepPolygon, QorDbDispRep)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepPolygonModel, QorDbDispRepPolygon)

// ---- the model properties ----

QorDbDispPropsPolygonModel::QorDbDispPropsPolygonModel() : mComponents(makeComponents(this)) {}

QorDispCompEnt* QorDbDispPropsPolygonModel::componentAt(int index) const
{
  return index >= 0 && index < mComponents->count() ? QorDispCompEnt::cast(mComponents->at(index))
                                                    : nullptr;
}

QorDispCompHatch* QorDbDispPropsPolygonModel::areaHatchComponent() const
{
  return QorDispCompHatch::cast(componentAt(kAreaHatch));
}

QorDispCompHatch* QorDbDispPropsPolygonModel::edgeHatchComponent() const
{
  return QorDispCompHatch::cast(componentAt(kEdgeHatch));
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  mComponents->audit(info);
  return es;
}

void QorDbDispPropsPolygonModel::setDatabaseDefaults(KyDbDatabase* database)
{
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsPolygonModel::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
  // The hatches start hidden whatever the registry says.
  areaHatchComponent()->setVisible(false);
  edgeHatchComponent()->setVisible(false);
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorDbDispProps::scaleBy(scale); es != Kymo::eOk)
    return es;
  areaHatchComponent()->scaleBy(scale);
  return edgeHatchComponent()->scaleBy(scale);
}

void QorDbDispPropsPolygonModel::getDispComponents(std::vector<std::string>& names,
                                                   std::vector<QorDispComp*>& components) const
{
  for (int i = 0; i < kCount; ++i) {
    names.push_back(qorCoreLabel(kSlots[i].label, kSlots[i].fallback));
    components.push_back(componentAt(i));
  }
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  return mComponents->qdfOutFields(filer);
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  return qorQdfInCheckedArray(filer, this, mComponents, fitsSlots,
                              "polygon display components are damaged");
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsPolygonModel", kCurrentVersion);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsPolygonModel::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsPolygonModel", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorDxfInCheckedArray(filer, item, this, mComponents, fitsSlots, arrayStatus);
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

// ---- the band pieces ----

void qorSplitEdgeBand(const QorGeProfile* outer, const QorGeProfile* inner,
                      std::vector<std::unique_ptr<QorGeProfile>>& pieces)
{
  if (!outer || !inner || outer->numRings() == 0)
    return;
  int first = outer->numRings() - 1;
  for (int i = 0; i < outer->numRings(); ++i)
    if (!outer->ringAt(i)->isClockwise()) {
      first = i;
      break;
    }
  auto band = std::make_unique<QorGeProfile>();
  band->addRing(orientedCopy(*outer->ringAt(first), false));
  for (int i = 0; i < inner->numRings(); ++i)
    if (!inner->ringAt(i)->isClockwise())
      band->addRing(orientedCopy(*inner->ringAt(i), true));
  const std::size_t firstPiece = pieces.size();
  pieces.push_back(std::move(band));
  std::vector<bool> placed(std::size_t(outer->numRings()), false);
  for (int h = 0; h < inner->numRings(); ++h) {
    const QorGeRing& hole = *inner->ringAt(h);
    if (!hole.isClockwise())
      continue;
    auto island = std::make_unique<QorGeProfile>();
    island->addRing(orientedCopy(hole, false));
    for (int o = 0; o < outer->numRings(); ++o) {
      const QorGeRing& outerHole = *outer->ringAt(o);
      if (!outerHole.isClockwise() || hole.classifyPoint(firstPointOf(outerHole)) != 4)
        continue;
      island->addRing(orientedCopy(outerHole, true));
      placed[std::size_t(o)] = true;
    }
    pieces.push_back(std::move(island));
  }
  for (int o = 0; o < outer->numRings(); ++o)
    if (o != first && outer->ringAt(o)->isClockwise() && !placed[std::size_t(o)])
      pieces[firstPiece]->addRing(orientedCopy(*outer->ringAt(o), true));
}

// ---- the representations ----

const KyRxClass* QorDbDispRepPolygon::objectClass() const
{
  return QorDbPolygon::desc();
}

void QorDbDispRepPolygon::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                        std::vector<std::string>& names) const
{
  auto add = [&](KyDbObjectId id, const KyRxClass* cls) {
    std::string name;
    qorClassDisplayName(cls, name);
    ids.push_back(id);
    names.push_back(name);
  };
  if (const auto* polygon = QorDbPolygon::cast(object)) {
    add(polygon->objectId(), QorDbPolygon::desc());
    add(polygon->styleId(), QorDbPolygonStyle::desc());
  } else if (QorDbPolygonStyle::cast(object)) {
    add(object->objectId(), QorDbPolygonStyle::desc());
  }
}

Kymo::ErrorStatus QorDbDispRepPolygon::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataPolygon&>(*base);
  data.polygon = QorDbPolygon::cast(stream->currentObject());
  if (!data.polygon)
    return Kymo::eInvalidInput;
  if (QorDbPolygonStyle::open(data.style, data.polygon->styleId(), KyDbOpenMode::eForRead) !=
      Kymo::eOk) {
    data.polygon = nullptr;
    data.style = nullptr;
    return Kymo::eInvalidInput;
  }
  data.stream = stream;
  if (openDispPropsForPath({data.polygon, data.style}, data.props) != Kymo::eOk)
    data.props = nullptr;
  return Kymo::eOk;
}

void QorDbDispRepPolygon::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataPolygon&>(*base);
  data.polygon = nullptr;
  if (data.props)
    data.props->close();
  if (data.style)
    data.style->close();
  data.props = nullptr;
  data.style = nullptr;
  data.stream = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

void QorDbDispRepPolygon::computeEdgeOutlines(const QorGeProfile& profile,
                                              const QorDbPolygonStyle& style,
                                              std::unique_ptr<QorGeProfile>& outer,
                                              std::unique_ptr<QorGeProfile>& inner)
{
  std::unique_ptr<QorGeProfile> outline = copyOf(profile);
  qorOrientProfile(outline.get(), true);
  const double w = style.edgeWidth();
  switch (style.edgeWidthJustification()) {
  case 0:
    outer = copyOf(*outline);
    inner = outline->offset(-w);
    break;
  case 1:
    outer = outline->offset(w / 2);
    inner = outline->offset(-w / 2);
    break;
  case 2:
    outer = outline->offset(w);
    inner = std::move(outline);
    break;
  default:
    return;
  }
  if (inner && !(inner->area() > 0.0))
    inner.reset();
}

QorDbDispRepPolygonModel::QorDbDispRepPolygonModel()
{
  setSimilarTo("QorDbDispRepEntRef");
}

Kymo::ErrorStatus QorDbDispRepPolygonModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kModelCategory, name);
}

const KyRxClass* QorDbDispRepPolygonModel::dispPropsClass() const
{
  return QorDbDispPropsPolygonModel::desc();
}

namespace {

/// Draws one region under a component: the pieces filled, outlined or hatched.
class PolygonPainter {
public:
  PolygonPainter(const QorDbDispRep& rep, QorDispRepTDataPolygon& data)
      : mRep(rep), mData(data), mProps(QorDbDispPropsPolygonModel::cast(data.props))
  {
  }

  QorDispCompEnt* component(int index) const
  {
    return mProps ? mProps->componentAt(index) : nullptr;
  }
  bool visible(int index) const
  {
    const QorDispCompEnt* c = component(index);
    return c && c->isVisible();
  }
  /// Bare: no outer edge line (the inner one when there is no outer) and no hatch shows.
  bool bare() const
  {
    const int line = component(QorDbDispPropsPolygonModel::kOuterEdge)
                         ? QorDbDispPropsPolygonModel::kOuterEdge
                         : QorDbDispPropsPolygonModel::kInnerEdge;
    return !visible(line) && !visible(QorDbDispPropsPolygonModel::kAreaHatch) &&
           !visible(QorDbDispPropsPolygonModel::kEdgeHatch);
  }
  template <class Draw> void under(int index, Draw draw) const
  {
    const QorDispCompEnt* c = component(index);
    if (!c || !mRep.beginDispComp(mData.stream, c))
      return;
    draw();
    mRep.endDispComp(mData.stream, c);
  }
  void fill(int index, const QorGeProfile& profile, bool outlined) const
  {
    under(index, [&] {
      profile.drawShell(*mData.stream, 0);
      if (outlined)
        profile.draw(*mData.stream);
    });
  }
  void hatch(int index, const QorGeProfile& profile) const
  {
    under(index, [&] {
      // The hatch places itself by the polygon's coordinates.
      mData.stream->popModelTransform();
      mData.stream->hatchProfileInEcs(*mData.polygon, QorDispCompHatch::cast(component(index)),
                                      profile);
      mData.stream->pushModelTransform(*mData.polygon->ecsMatrix());
    });
  }
  void outline(int index, const QorGeProfile& profile) const
  {
    under(index, [&] { profile.draw(*mData.stream); });
  }

private:
  const QorDbDispRep& mRep;
  QorDispRepTDataPolygon& mData;
  const QorDbDispPropsPolygonModel* mProps;
};

using Index = QorDbDispPropsPolygonModel::Index;

void drawWithoutBand(const PolygonPainter& paint, const QorGeProfile& profile)
{
  paint.fill(Index::kArea, profile, false);
  paint.hatch(Index::kAreaHatch, profile);
  paint.outline(Index::kOuterEdge, profile);
}

void drawBand(const PolygonPainter& paint, const QorGeProfile* outer, const QorGeProfile* inner)
{
  const bool bare = paint.bare();
  if (outer && inner) {
    std::vector<std::unique_ptr<QorGeProfile>> pieces;
    qorSplitEdgeBand(outer, inner, pieces);
    for (const auto& piece : pieces)
      paint.fill(Index::kEdge, *piece, bare);
    for (const auto& piece : pieces)
      paint.hatch(Index::kEdgeHatch, *piece);
    paint.fill(Index::kArea, *inner, bare);
    paint.hatch(Index::kAreaHatch, *inner);
    paint.outline(Index::kOuterEdge, *outer);
    paint.outline(Index::kInnerEdge, *inner);
  } else if (outer) {
    paint.fill(Index::kEdge, *outer, false);
    paint.hatch(Index::kEdgeHatch, *outer);
    paint.outline(Index::kOuterEdge, *outer);
  } else if (inner) {
    paint.fill(Index::kArea, *inner, false);
    paint.outline(Index::kInnerEdge, *inner);
  }
}

} // namespace

int QorDbDispRepPolygonModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataPolygon&>(*base);
  if (!data.polygon || !data.style || !data.polygon->profile())
    return 0;
  const QorGeProfile& profile = *data.polygon->profile();
  const PolygonPainter paint(*this, data);
  stream->pushModelTransform(*data.polygon->ecsMatrix());
  if (data.style->edgeWidth() <= KyGeContext::gTol.equalPoint()) {
    drawWithoutBand(paint, profile);
  } else {
    std::unique_ptr<QorGeProfile> outer, inner;
    computeEdgeOutlines(profile, *data.style, outer, inner);
    drawBand(paint, outer.get(), inner.get());
  }
  stream->popModelTransform();
  return 1;
}
