// QorMassTestShapes.h - boxes, cylinders and groups placed in the test's
// drawing, for the mass-group and slice tests.
#pragma once
#include <utility>
#include <vector>

#include "QorDbMassElem.h"
#include "QorDbMassGroup.h"
#include "QorMassesTestEnv.h"

class QorMassShapesTest : public QorMassesTest {
protected:
  /// A box of the sizes centred on the point in plan, standing on it.
  KyDbObjectId addBox(double w, double d, double h, const KyGePoint3d& at = KyGePoint3d::kOrigin)
  {
    std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
    box->setWidth(w);
    box->setDepth(d);
    box->setHeight(h);
    box->setLocation(at);
    return append(std::move(box));
  }
  KyDbObjectId addCylinder(double radius, double h, const KyGePoint3d& at = KyGePoint3d::kOrigin)
  {
    std::unique_ptr<QorDbMassElem> cylinder = QorDbMassElem::create(kQorMassElemCylinder);
    cylinder->setRadius(radius);
    cylinder->setHeight(h);
    cylinder->setLocation(at);
    return append(std::move(cylinder));
  }
  /// A group in the drawing with the members and their operations.
  KyDbObjectId addGroup(const std::vector<std::pair<KyDbObjectId, int>>& members)
  {
    auto made = std::make_unique<QorDbMassGroup>();
    made->setDatabaseDefaults(&mDb);
    const KyDbObjectId id = append(std::move(made));
    KyDbOpenGuard<QorDbMassGroup> group(id, KyDbOpenMode::eForWrite);
    for (const auto& [member, operation] : members)
      EXPECT_EQ(group->addMember(member, operation), Kymo::eOk);
    return id;
  }
  static double volumeOf(KyDbObjectId group)
  {
    KyDbOpenGuard<QorDbMassGroup> opened(group, KyDbOpenMode::eForRead);
    return opened->volume();
  }
};
