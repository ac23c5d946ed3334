// QorStyleSheetsTest.h - what the tests of the wall style and opening endcap
// style sheets share: the driver that plays the user, reset around each
// test; the nine sample wall styles; walls and doors of a style; and a sheet
// run through the user's steps, some of which look at the open sheet.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUiCmdWallStyle.h"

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
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      if (steps.empty())
        return std::nullopt;
      const Step step = std::move(steps.front());
      steps.pop_front();
      return step();
    });
    const INT_PTR result = run();
    KyWinDriver::instance().setSource(nullptr);
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps were never taken";
    return result;
  }
};
