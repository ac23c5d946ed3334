// QorTestBlockRef.cpp - a family module for the host program's tests:
// BOXREF places a family block reference whose registered representations
// draw the box its scale spans in a model view and its bottom in a plan
// view; BOXEXTENTS lists the extents of every such reference; BOXNOCONFIG
// leaves the drawing no configuration to choose; BOXSNAPDRAWS tells how
// often a snap drew a box; BOXHATCHED draws the boxes of model views from
// then on as solids of a material whose surface hatch lies on every face;
// BOXROUND as hatched cylinders standing in them; BOXCUT draws them as solids that the model set
// cuts at a height, each part under a component of its own; VIEWFROM looks
// at the drawing along a direction, so a model view's representations draw.
#include <memory>
#include <numbers>

#include "FormixBody.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDbMaterialDef.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorFaceTags.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorTestBoxDrawing.h"
#include "QorTestFamilyModule.h"

namespace {
KyModuleHandle gModule = nullptr;
int gSnapDraws = 0;
/// The material view boxes draw with; null until BOXHATCHED, BOXROUND or BOXCUT.
KyDbObjectId gMaterialView;
/// Boxes draw as the upright cylinders they hold (BOXROUND).
bool gRound = false;

/// The upright cylinder of 24 facets standing in the box, every facet
/// classed as a side.
Formix::Body cylinderIn(const KyGePoint3d& low, const KyGeVector3d& size)
{
  const double radius = std::min(size.x, size.y) / 2;
  const Formix::Point3d base(low.x + size.x / 2, low.y + size.y / 2, low.z);
  Formix::Body solid =
      Formix::Body::cylinder(Formix::Line3d(base, Formix::Vector3d(0, 0, size.z)), radius, 24);
  Formix::Face* first = solid.faceList();
  for (Formix::Face* face = first; face; face = face->next() == first ? nullptr : face->next())
    if (face->attrib() == 0)
      face->setAttrib(16);
  return solid;
}

/// The reference's box (or the cylinder it holds) as a solid of the standard
/// material seen through the hatched material view, its faces classed by
/// their direction.
int drawHatchedBox(QorStreamKymo* stream)
{
  const auto* reference = QorDbBlockRef::cast(stream->currentObject());
  KyGeBoundBlock3d box;
  if (!reference || reference->getLocalExtents(box) != Kymo::eOk)
    return 0;
  KyGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  const KyGeVector3d size = high - low;
  Formix::Body solid = gRound ? cylinderIn(low, size)
                              : Formix::Body::box(Formix::Point3d(low.x, low.y, low.z),
                                                  Formix::Vector3d(size.x, size.y, size.z));
  qorTagFacesXyz(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, solid);
  KyDbOpenGuard<QorDbMaterialDef> material(qorStandardMaterialDefId(reference->database()),
                                           KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> view(gMaterialView, KyDbOpenMode::eForRead);
  if (!material || !view)
    return 0;
  stream->pushMaterialDisplayRep(view.get());
  stream->pushMaterial(material.get());
  stream->pushModelTransform(*reference->ecsMatrix());
  stream->body(solid, nullptr);
  stream->popModelTransform();
  stream->popMaterial();
  stream->popMaterialDisplayRep();
  return 1;
}
} // namespace

/// Draws the box the reference's scale spans.
class QorTestBoxRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestBoxRep)
  const KyRxClass* objectClass() const override { return QorDbBlockRef::desc(); }
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData*) override
  {
    gSnapDraws += QorStreamOSnap::cast(stream) != nullptr;
    if (!isPlan() && !gMaterialView.isNull())
      return drawHatchedBox(stream);
    return qorTestDrawReferenceBox(stream, isPlan());
  }
  virtual bool isPlan() const { return false; }
};

/// Draws the bottom of the box.
class QorTestBoxPlanRep : public QorTestBoxRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestBoxPlanRep)
  bool isPlan() const override { return true; }
};

KYRX_DEFINE_MEMBERS(QorTestBoxRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorTestBoxRep; })
QOR_CLASS_INFO(QorTestBoxRep, QorDbDispRep, gModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorTestBoxPlanRep, QorTestBoxRep, 0,
                    []() -> KyRxObject* { return new QorTestBoxPlanRep; })
QOR_CLASS_INFO(QorTestBoxPlanRep, QorTestBoxRep, gModule, -1, -1);

namespace {

/// A reference of 2 by 3 by 4 units at the point given.
void boxRef()
{
  auto reference = std::make_unique<QorDbBlockRef>();
  reference->setScale(KyGeScale3d(2, 3, 4));
  const KyDbObjectId id = qorTestPlaceReference(std::move(reference));
  if (!id.isNull())
    kyutPrintf("\nBlock reference %s placed.", id.handle().text().c_str());
}

void boxExtents()
{
  KyDbDatabase* db = qorTestWorking();
  if (!db)
    return;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
  for (auto it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<QorDbBlockRef> reference(it.objectId(), KyDbOpenMode::eForRead);
    KyDbExtents box;
    if (!reference || reference->getGeomExtents(box) != Kymo::eOk || box.isEmpty())
      continue;
    const KyGePoint3d& a = box.minPoint();
    const KyGePoint3d& b = box.maxPoint();
    kyutPrintf("\nExtents of %s: %g,%g,%g to %g,%g,%g", it.objectId().handle().text().c_str(), a.x,
               a.y, a.z, b.x, b.y, b.z);
  }
}

/// The "Standard" entry of the configurations becomes something else.
void noConfig()
{
  KyDbDatabase* db = qorTestWorking();
  QorDict configs(kQorDispRepConfigDictName, QorDbDispRepConfig::desc(), nullptr, false, db);
  if (!db || !configs.isValid())
    return;
  KyDbOpenGuard<KyDbDictionary> dictionary = configs.openDictionary(KyDbOpenMode::eForWrite);
  KyDbObjectId other;
  if (dictionary && dictionary->setName(QorDict::standardName(), "Old") == Kymo::eOk &&
      dictionary->setAt(QorDict::standardName(), std::make_unique<KyDbDictionary>(), other) ==
          Kymo::eOk)
    kyutPrintf("\nThe drawing has no display configuration to choose.");
}

void snapDraws()
{
  kyutPrintf("\nSnaps drew a box %d times.", gSnapDraws);
}

/// Lines a quarter apart at 45 degrees in the colour.
void setLines(QorDispCompHatch& hatch, std::uint16_t color)
{
  hatch.setPatternType(QorDispCompHatch::kUserDefined);
  hatch.setSpacing(0.25);
  hatch.setAngle(std::numbers::pi / 4);
  hatch.setVisible(true);
  hatch.setColorIndex(color);
}

/// Files the properties under the name and makes the material view of
/// boxes show them.
bool useMaterialView(const char* name, std::unique_ptr<QorDbDispPropsMaterial> props)
{
  KyDbDatabase* db = qorTestWorking();
  QorDict records("QOR_TEST_HATCHED_PROPS", QorDbDispProps::desc(), nullptr, false, db);
  QorDict views("QOR_TEST_HATCHED_VIEWS", QorDbDispRep::desc(), nullptr, false, db);
  KyDbObjectId propsId;
  if (!db || !records.isValid() || !views.isValid() ||
      records.setAt(name, std::move(props), &propsId) != Kymo::eOk)
    return false;
  auto view = std::make_unique<QorDbDispRepMaterial>();
  view->setDispPropsId(propsId);
  return views.setAt(name, std::move(view), &gMaterialView) == Kymo::eOk;
}

/// A material view whose surface hatch (red) lies on faces of every direction.
void hatched()
{
  auto props = std::make_unique<QorDbDispPropsMaterial>();
  setLines(*props->hatchComponent(1), 1);
  props->setFaceMask(63);
  if (useMaterialView("Hatched", std::move(props)))
    kyutPrintf("\nBoxes draw hatched from now on.");
}

/// Boxes draw as hatched cylinders.
void roundBoxes()
{
  gRound = true;
  hatched();
}

/// The drawing's configuration cuts from the ground to the height and its
/// model set cuts by that range, marking the faces of its cut and showing
/// what it takes away.
Kymo::ErrorStatus cutModelSet(KyDbDatabase* db, double height)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(db) : nullptr;
  const KyDbObjectId configId = manager ? manager->drawingConfigurationId() : KyDbObjectId();
  KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForWrite);
  if (!config)
    return config.status();
  Kymo::ErrorStatus es = config->setBelowRange(0.0);
  if (es == Kymo::eOk)
    es = config->setAboveRange(height);
  KyDbOpenGuard<QorDbDispRepSet> model(config->defaultSetId(), KyDbOpenMode::eForWrite);
  if (es == Kymo::eOk)
    es = model ? model->setCutByRange(true) : model.status();
  if (es == Kymo::eOk)
    es = model->setRangeFaceCut(true);
  return es == Kymo::eOk ? model->setRemovedPartHidden(false) : es;
}

/// Boxes draw as solids cut at the height asked: what the cut takes away in
/// green, the outlines of the faces it makes in blue and their hatch in magenta.
void cut()
{
  double height = 0.0;
  KyDbDatabase* db = qorTestWorking();
  if (kyedGetReal("\nCut height: ", height) != kKyEdNormal || !db)
    return;
  if (const Kymo::ErrorStatus es = cutModelSet(db, height); es != Kymo::eOk) {
    kyutPrintf("\nThe model set can't cut: status %d.", int(es));
    return;
  }
  auto props = std::make_unique<QorDbDispPropsMaterial>();
  props->entityComponent(3)->setVisible(true);
  props->entityComponent(3)->setColorIndex(3);
  props->entityComponent(4)->setVisible(true);
  props->entityComponent(4)->setColorIndex(5);
  setLines(*props->hatchComponent(0), 6);
  if (useMaterialView("Cut", std::move(props)))
    kyutPrintf("\nBoxes draw cut at %g from now on.", height);
}

/// The active view looks along the direction given as a point (from it to the origin).
void viewFrom()
{
  KyGePoint3d from;
  KyDbDatabase* db = qorTestWorking();
  kyedInitGet(kKyEdNoNull, nullptr);
  if (kyedGetPoint(nullptr, "\nView from: ", from) != kKyEdNormal || !db)
    return;
  KyDbOpenGuard<KyDbViewportTable> viewports(db->viewportTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId active;
  if (!viewports || viewports->getAt("*Active", active) != Kymo::eOk)
    return;
  KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
  if (view && view->setViewDirection(from - KyGePoint3d::kOrigin) == Kymo::eOk)
    kyutPrintf("\nViewed from %g,%g,%g.", from.x, from.y, from.z);
}
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestBlockRef", "QORTESTBLOCKREF",
                       (std::vector<QorTestCommand>{{"BOXREF", boxRef},
                                                    {"BOXEXTENTS", boxExtents},
                                                    {"BOXNOCONFIG", noConfig},
                                                    {"BOXSNAPDRAWS", snapDraws},
                                                    {"BOXHATCHED", hatched},
                                                    {"BOXROUND", roundBoxes},
                                                    {"BOXCUT", cut},
                                                    {"VIEWFROM", viewFrom}}),
                       (std::vector<QorTestRep>{{QorTestBoxRep::desc, {"Model"}},
                                                {QorTestBoxPlanRep::desc, {"Plan"}}}),
                       nullptr)
