// QorTestGrips.cpp - a family module for the grip tests of the host program:
// GRIPBOX places a family block reference drawn as a 2 by 3 rectangle by two
// representations of every view. One reports the grips of its lower edge and
// right corner, the other those of its right edge and upper left corner, so two
// points are shared; either moves the whole reference. GRIPWHERE tells where
// each reference is; GRIPLIVE counts the grip records still alive. GRIPEDGE
// puts a reference into edge editing, where two grips move the whole
// reference: the right end of the lower edge, with the lower edge's editable
// length (at most 2 m), and the upper left corner, with the editable angle at
// the reference's origin from the lower edge; a typed value moves a grip by
// what its dimension gives for it.
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbGripData.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispRep.h"
#include "QorEditDimension.h"
#include "QorEditDimensions.h"
#include "QorEditState.h"
#include "QorGripDimensions.h"
#include "QorGripManager.h"
#include "QorStreamKymo.h"
#include "QorTestFamilyModule.h"
#include "QorUnitType.h"

namespace {
KyModuleHandle gModule = nullptr;

KyGePoint3d corner(const QorDbEntity* entity, double x, double y)
{
  const auto* reference = QorDbBlockRef::cast(entity);
  return reference ? reference->location() + KyGeVector3d(x, y, 0) : KyGePoint3d(x, y, 0);
}
} // namespace

/// The lower edge's ends and the right corner.
class QorTestGripRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestGripRep)
  const KyRxClass* objectClass() const override { return QorDbBlockRef::desc(); }
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData*) override
  {
    const KyGePoint3d points[] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
    for (int i = 0; i < 4; ++i)
      stream->line3d(points[i], points[(i + 1) % 4]);
    return 1;
  }
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>&, std::vector<int>&) override
  {
    for (const auto& [x, y] : corners())
      points.push_back(corner(entity, x, y));
    return Kymo::eOk;
  }
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>&,
                                     const KyGeVector3d& offset) override
  {
    auto* reference = QorDbBlockRef::cast(entity);
    return reference ? reference->setLocation(reference->location() + offset)
                     : Kymo::eNotThatKindOfClass;
  }
  virtual std::vector<std::pair<double, double>> corners() const
  {
    return {{0, 0}, {2, 0}, {2, 3}};
  }
};

/// The right edge's ends and the upper left corner.
class QorTestGripRepOther : public QorTestGripRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestGripRepOther)
  int drawGeometry(QorStreamKymo*, QorDispRepTData*) override { return 1; }
  std::vector<std::pair<double, double>> corners() const override
  {
    return {{2, 0}, {2, 3}, {0, 3}};
  }
};

KYRX_DEFINE_MEMBERS(QorTestGripRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorTestGripRep; })
QOR_CLASS_INFO(QorTestGripRep, QorDbDispRep, gModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorTestGripRepOther, QorTestGripRep, 0,
                    []() -> KyRxObject* { return new QorTestGripRepOther; })
QOR_CLASS_INFO(QorTestGripRepOther, QorTestGripRep, gModule, -1, -1);

namespace {

/// Refuses a value past its limit; the session applies the others.
class QorTestEdgeSetter : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  Kymo::ErrorStatus applyValue(KyDbEntity*, double value, KyGeVector3d&) override
  {
    const int check = editDimension()->checkValue(value);
    if (check == QorEditDimension::kInRange || check == QorEditDimension::kNoLimits)
      return Kymo::eNotImplemented;
    kyutPrintf("\nLength %g refused (%d).", value, check);
    return Kymo::eInvalidInput;
  }
  Kymo::ErrorStatus setValue(KyDbEntity*, double) override { return Kymo::eOk; }
};

/// The grip's editable dimension, made from where the grip stands.
using QorTestDimensionMaker = std::unique_ptr<QorEditDimension> (*)(const KyGePoint3d& origin,
                                                                    KyDbObjectId owner,
                                                                    void* setter);

/// The lower edge, from the origin to the grip; its record goes to the host.
std::unique_ptr<QorEditDimension> edgeLength(const KyGePoint3d& origin, KyDbObjectId owner,
                                             void* setter)
{
  auto length =
      std::make_unique<QorEditDimensionLength>(origin, origin + KyGeVector3d(2, 0, 0), false,
                                               KyGeVector3d::kZAxis, 0.0, setter, owner, false);
  length->setMaximum(2, QorUnitCode::kMeter);
  return length;
}

/// The angle at the origin from the lower edge to the grip at the upper left corner.
std::unique_ptr<QorEditDimension> cornerAngle(const KyGePoint3d& origin, KyDbObjectId owner,
                                              void* setter)
{
  return std::make_unique<QorEditDimensionAngle>(
      origin + KyGeVector3d(2, 0, 0), origin + KyGeVector3d(1, 1, 0),
      origin + KyGeVector3d(0, 3, 0), origin, QorEditDimensionAngle::kOnLegs, KyGeVector3d::kZAxis,
      0.0, setter, owner, false);
}

/// Makes the grip's dimension when the grip turns hot; lets go of it when asked.
class QorTestEdgeDimensions : public QorGripDimensions {
public:
  QorTestEdgeDimensions(QorGrip* grip, const KyGePoint3d& origin, QorTestDimensionMaker make)
      : QorGripDimensions(grip), mSetter(grip), mOrigin(origin), mMake(make)
  {
  }
  void hoverDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override {}
  void hotGripDimension(KyDbObjectId entity, double, KyDbDimDataPtrArray& records) override
  {
    if (!mDimension) {
      mDimension = mMake(mOrigin, entity, &mSetter);
      mDimension->setEditable(true);
      mSetter.setEditDimension(mDimension.get());
      mSetter.setDimensionSet(this);
    }
    mDimension->appendDimData(records);
  }
  void update(KyDbEntity*, int) override {}
  void setSwitchedOff(bool off) override { mSwitchedOff = off; }
  void dimDataDeleted() override
  {
    mSetter.setEditDimension(nullptr);
    mDimension.reset();
  }

private:
  QorTestEdgeSetter mSetter;
  KyGePoint3d mOrigin;
  QorTestDimensionMaker mMake;
  std::unique_ptr<QorEditDimension> mDimension;
};

QorGripData gEdgeData(0, 0, 1, QorGripData::kEnabledByDefault);

/// Moves the whole reference by the grip's offset.
class QorTestEdgeGrip : public QorGrip {
public:
  QorTestEdgeGrip(QorGripFactory* factory, const KyDbEntity* entity, const KyGePoint3d& origin,
                  const KyGePoint3d& at, QorTestDimensionMaker make)
      : QorGrip(factory, entity)
  {
    setGripPoint(at);
    addDimensions(std::make_unique<QorTestEdgeDimensions>(this, origin, make));
  }
  const QorGripData* gripData() const override { return &gEdgeData; }
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override
  {
    auto* reference = QorDbBlockRef::cast(entity);
    return reference ? reference->setLocation(reference->location() + offset)
                     : Kymo::eNotThatKindOfClass;
  }
};

/// Serves references in edge editing only.
class QorTestEdgeFactory : public QorGripFactory {
public:
  QorTestEdgeFactory() : QorGripFactory("QorTestGrips", QorDbBlockRef::desc(), false)
  {
    setEditState(std::make_unique<QorEditStateGripEdge>());
  }
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double, const KyGeVector3d&,
                                QorGripPointArray2& grips) override
  {
    const auto* reference = QorDbBlockRef::cast(entity);
    if (!reference)
      return Kymo::eNotThatKindOfClass;
    const KyGePoint3d origin = corner(reference, 0, 0);
    grips.push_back(std::make_shared<QorTestEdgeGrip>(this, entity, origin, corner(reference, 2, 0),
                                                      edgeLength));
    grips.push_back(std::make_shared<QorTestEdgeGrip>(this, entity, origin, corner(reference, 0, 3),
                                                      cornerAngle));
    return Kymo::eOk;
  }
};

void gripBox()
{
  const KyDbObjectId id = qorTestPlaceReference(std::make_unique<QorDbBlockRef>());
  if (!id.isNull())
    kyutPrintf("\nGrip box %s placed.", id.handle().text().c_str());
}

void gripWhere()
{
  KyDbDatabase* db = qorTestWorking();
  if (!db)
    return;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
  for (auto it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<QorDbBlockRef> reference(it.objectId(), KyDbOpenMode::eForRead);
    if (!reference)
      continue;
    KyDbGripDataArray records;
    reference->getGripPoints(records, 0.01, 5, KyGeVector3d::kZAxis, 0);
    std::vector<KyGePoint3d> stretch;
    reference->getStretchPoints(stretch);
    reference->gripStatus(KyDbGrip::kGripsDone);
    reference->gripStatus(KyDbGrip::kGripsToBeDeleted);
    const KyGePoint3d& at = reference->location();
    kyutPrintf("\nGrip box %s at %g,%g,%g with %d grips and %d stretch points.",
               it.objectId().handle().text().c_str(), at.x, at.y, at.z, int(records.size()),
               int(stretch.size()));
  }
}

/// Edge editing lasts until the reference's grips are done.
void gripEdge()
{
  std::string text;
  if (kyedGetString(0, "\nEntity handle: ", text) != kKyEdNormal)
    return;
  KyDbDatabase* db = qorTestWorking();
  const auto handle = KyDbHandle::fromText(text);
  KyDbObjectId id;
  if (!db || !handle || db->getKyDbObjectId(id, *handle) != Kymo::eOk)
    return;
  QorEditStateManager::instance().attach(id, std::make_unique<QorEditStateGripEdge>());
  kyutPrintf("\nGrip box %s in edge editing.", text.c_str());
}

void gripLive()
{
  kyutPrintf("\n%d grip records alive.", KyDbGripData::liveCount());
}

/// Edge editing has a grip factory of its own.
void registerEdgeFactory()
{
  QorCoreServices::instance()->gripManager()->registerGripFactory(
      std::make_unique<QorTestEdgeFactory>());
}
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestGrips", "QORTESTGRIPS",
                       (std::vector<QorTestCommand>{{"GRIPBOX", gripBox},
                                                    {"GRIPWHERE", gripWhere},
                                                    {"GRIPLIVE", gripLive},
                                                    {"GRIPEDGE", gripEdge}}),
                       (std::vector<QorTestRep>{{QorTestGripRep::desc, {"Model", "Plan"}},
                                                {QorTestGripRepOther::desc, {"Model", "Plan"}}}),
                       registerEdgeFactory)
