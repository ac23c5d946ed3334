// QorTestGrips.cpp - a family module for the grip tests of the host program:
// GRIPBOX places a family block reference drawn as a 2 by 3 rectangle by two
// representations of every view. One reports the grips of its lower edge and
// right corner, the other those of its right edge and upper left corner, so two
// points are shared; either moves the whole reference. GRIPWHERE tells where
// each reference is; GRIPLIVE counts the grip records still alive.
#include <memory>

#include "KyDbGripData.h"
#include "QorClassInfoRecord.h"
#include "QorDbDispRep.h"
#include "QorStreamKymo.h"
#include "QorTestFamilyModule.h"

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

void gripLive()
{
  kyutPrintf("\n%d grip records alive.", KyDbGripData::liveCount());
}
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestGrips", "QORTESTGRIPS",
                       (std::vector<QorTestCommand>{
                           {"GRIPBOX", gripBox}, {"GRIPWHERE", gripWhere}, {"GRIPLIVE", gripLive}}),
                       (std::vector<QorTestRep>{{QorTestGripRep::desc, {"Model", "Plan"}},
                                                {QorTestGripRepOther::desc, {"Model", "Plan"}}}))
