// QorTestBlockRef.cpp - a family module for the host program's tests:
// BOXREF places a family block reference whose registered representations
// draw the box its scale spans in a model view and its bottom in a plan
// view; BOXEXTENTS lists the extents of every such reference; BOXNOCONFIG
// leaves the drawing no configuration to choose; BOXSNAPDRAWS tells how
// often a snap drew a box.
#include <memory>

#include "QorClassInfoRecord.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepSet.h"
#include "QorDict.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorTestBoxDrawing.h"
#include "QorTestFamilyModule.h"

namespace {
KyModuleHandle gModule = nullptr;
int gSnapDraws = 0;
} // namespace

/// Draws the box the reference's scale spans.
class QorTestBoxRep : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorTestBoxRep)
  const KyRxClass* objectClass() const override { return QorDbBlockRef::desc(); }
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData*) override
  {
    gSnapDraws += QorStreamOSnap::cast(stream) != nullptr;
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
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestBlockRef", "QORTESTBLOCKREF",
                       (std::vector<QorTestCommand>{{"BOXREF", boxRef},
                                                    {"BOXEXTENTS", boxExtents},
                                                    {"BOXNOCONFIG", noConfig},
                                                    {"BOXSNAPDRAWS", snapDraws}}),
                       (std::vector<QorTestRep>{{QorTestBoxRep::desc, {"Model"}},
                                                {QorTestBoxPlanRep::desc, {"Plan"}}}),
                       nullptr)
