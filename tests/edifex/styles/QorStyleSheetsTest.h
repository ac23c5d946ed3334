// QorStyleSheetsTest.h - what the tests of the wall style and opening endcap
// style sheets share: the driver that plays the user, reset around each
// test; the nine sample wall styles; walls and doors of a style; and a sheet
// run through the user's steps, some of which look at the open sheet.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDriverSteps.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiCmdWallStyle.h"
#include "QorUiPs.h"

/// A group that takes every dictionary of its accessor class offered to it.
class QorDictTakingGroup : public QorUiCmd {
public:
  explicit QorDictTakingGroup(const KyRxClass* taken) : mTaken(taken) {}
  bool editDictionary(QorDict* dictionary, CWnd*, bool*) override
  {
    offered.push_back(dictionary ? dictionary->isA() : nullptr);
    return true;
  }
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override
  {
    classes.push_back(mTaken);
  }
  std::vector<const KyRxClass*> offered;

private:
  const KyRxClass* mTaken;
};

class QorStyleSheetsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    qorHardwireSampleWallStyles();
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  template <class Dict> KyDbObjectId styleId(const char* name, KyDbDatabase* in = nullptr) const
  {
    Dict styles(in ? in : drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  KyDbObjectId wallStyle(const char* name) const { return styleId<QorDictWallStyle>(name); }
  /// A new named record of the dictionary; its id.
  template <class Dict> KyDbObjectId record(const char* name)
  {
    Dict styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    std::unique_ptr<KyDbObject> made = styles.createRecord();
    QorDbDictRecord::cast(made.get())->setRecordName(name);
    EXPECT_EQ(styles.setAt(name, std::move(made), nullptr), Kymo::eOk);
    return styleId<Dict>(name);
  }
  /// The application's command group of the class.
  template <class Group> Group* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (auto* found = dynamic_cast<Group*>(each.get()))
        return found;
    return nullptr;
  }
  /// The object `along` into the wall through `anchor`, which names `own` (null: none).
  KyDbObjectId anchoredIn(std::unique_ptr<QorDbGeo> object,
                          std::unique_ptr<QorDbAnchorOpeningBaseToWall> anchor, KyDbObjectId wall,
                          double along, KyDbObjectId own)
  {
    const KyDbObjectId id = add(std::move(object));
    EXPECT_EQ(anchor->setCurve(wall), Kymo::eOk);
    EXPECT_EQ(anchor->setOpeningEndcapStyleId(own), Kymo::eOk);
    anchor->xAnchor().setOffset(along);
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    geo->updateEcs(true);
    return id;
  }
  KyDbObjectId doorIn(KyDbObjectId wall, double along, KyDbObjectId own = {})
  {
    return anchoredIn(std::make_unique<QorDbDoor>(),
                      std::make_unique<QorDbAnchorOpeningBaseToWall>(), wall, along, own);
  }
  /// The opening endcap style the anchor of the opening names; null for none.
  KyDbObjectId ownStyleOf(KyDbObjectId opening) const
  {
    KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    return anchor ? anchor->openingEndcapStyleId() : KyDbObjectId();
  }
  /// A straight wall of the style from the point 10000 along x.
  KyDbObjectId addWall(KyDbObjectId style, double y = 0.0)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, y, 0}, {10000, y, 0}, {0, 0, 1}), Kymo::eOk);
    EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    return add(std::move(wall));
  }
  /// How far across its baseline the wall reaches, from its lowest to its highest y.
  std::pair<double, double> across(KyDbObjectId wallId) const
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    KyDbExtents extents;
    if (!wall || wall->getGeomExtents(extents) != Kymo::eOk)
      return {0.0, 0.0};
    return {extents.minPoint().y, extents.maxPoint().y};
  }
  /// One step of the user: the action it answers.
  using Step = std::function<KyWinAction()>;
  static Step act(KyWinAction action)
  {
    return [action] { return action; };
  }
  /// A look at the open window; the user then waits a moment.
  static Step look(std::function<void()> looking)
  {
    return [looking] {
      looking();
      return KyWinAction{"wait", "0"};
    };
  }
  /// A step whose action is made when it is taken, from what is open then.
  static Step later(std::function<KyWinAction()> making) { return making; }
  /// The modal window `run` opens, through the steps; its result.
  INT_PTR drive(std::deque<Step> steps, const std::function<INT_PTR()>& run)
  {
    const INT_PTR result = qorRunDriverSteps(steps, run);
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps were never taken";
    return result;
  }
  /// The property sheet of the objects with the pages the groups add, through the steps.
  INT_PTR runObjectSheet(const KyDbObjectIdArray& ids, std::deque<Step> steps)
  {
    QorUiPsObject sheet(qorEdifexApp(), 5316, nullptr, "OBJPROPS", ids, 0);
    sheet.addCustomPages();
    steps.push_front(act({"window", "Properties"}));
    return drive(std::move(steps), [&] { return sheet.DoModal(); });
  }
};
