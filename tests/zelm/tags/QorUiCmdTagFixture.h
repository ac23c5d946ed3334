// QorUiCmdTagFixture.h - a drawing with doors, windows and stairs to tag,
// the tag commands run with scripted answers, and the tags they made.
#pragma once
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyGeMatrix3d.h"
#include "KyWinDriver.h"
#include "QorDbAnchorTag.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"
#include "QorDbOpenings.h"
#include "QorDbStair.h"
#include "QorPromptTestInput.h"
#include "QorSpaces.h"
#include "QorTestDxf.h"
#include "QorUiCmdTag.h"
#include "QorUiDlgTagCreate.h"
#include "QorZelmModuleTest.h"
#include "QorZelmServices.h"

// Gives the tag tests a fresh drawing for each test, helpers that put doors, windows and stairs
// into its model space, and one call that runs a command on scripted answers. The run returns the
// text the command printed and keeps the prompts it asked. A test then reads model space back to
// find the tags and opens a tag's anchor to see which element it holds. Angles are written in
// degrees here and turned into radians where they reach the drawing or a comparison.
inline constexpr double kDegree = std::numbers::pi / 180.0;

/// A drawing keeps angles in one turn: −180° comes back as 180°.
inline ::testing::AssertionResult sameAngle(double actual, double expected)
{
  // The remainder folds the difference to the nearest whole turn: −180° against 180° differs by
  // −360°, which folds to 0, while 90° against −90° leaves 180° and fails.
  if (std::fabs(std::remainder(actual - expected, 2 * std::numbers::pi)) < 1e-9)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual / kDegree << "° instead of " << expected / kDegree << "°";
}

class QorUiCmdTagTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("tags.qdf")->database();
    // Drops what opening the drawing printed, so that the first run() returns its own command's
    // text alone.
    mOutput.take();
  }
  std::string run(const char* name, std::deque<std::string> answers)
  {
    // The scripted input has to exist before the command starts, and its prompts are copied while
    // it is still in scope.
    QorPromptTestInput input(std::move(answers));
    runCommand(name);
    mAsked = input.asked;
    return mOutput.take();
  }
  template <class Element>
  KyDbObjectId add(double degrees, const KyGePoint3d& at = KyGePoint3d::kOrigin)
  {
    // Failures are reported with EXPECT because gtest's ASSERT macros can't be used in a function
    // that returns a value.
    auto element = std::make_unique<Element>();
    element->setDatabaseDefaults(mDrawing);
    EXPECT_EQ(element->setLocation(at), Kymo::eOk);
    EXPECT_EQ(element->setRotation(degrees * kDegree), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(element), id, mDrawing), Kymo::eOk);
    return id;
  }
  KyDbObjectId addDoor(double degrees = 0.0, const KyGePoint3d& at = KyGePoint3d::kOrigin)
  {
    return add<QorDbDoor>(degrees, at);
  }
  std::vector<KyDbObjectId> tags() const
  {
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDrawing->modelSpaceId(), KyDbOpenMode::eForRead);
    // An entity of another class leaves the guard false and is skipped. The ids keep the
    // iterator's order, and a test that takes the last one as the newest tag relies on that.
    for (auto it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbMvBlockRef> tag(it.objectId(), KyDbOpenMode::eForRead); tag)
        ids.push_back(it.objectId());
    return ids;
  }
  /// The only tag of the drawing, open for read.
  KyDbOpenGuard<QorDbMvBlockRef> onlyTag() const
  {
    const std::vector<KyDbObjectId> all = tags();
    EXPECT_EQ(all.size(), 1u);
    // Without a tag this opens a null id, so callers check the guard before they use it.
    return KyDbOpenGuard<QorDbMvBlockRef>(all.empty() ? KyDbObjectId() : all.front(),
                                          KyDbOpenMode::eForRead);
  }
  /// The element the tag's anchor holds.
  static KyDbObjectId taggedBy(QorDbMvBlockRef& tag)
  {
    QorDbAnchor* anchor = tag.openAnchor();
    const auto* held = QorDbAnchorTag::cast(anchor);
    // The id is copied before closeAnchor(), as held points into the opened anchor.
    const KyDbObjectId id = held ? held->firstReferenceId() : KyDbObjectId();
    tag.closeAnchor();
    return id;
  }
  KyDbObjectId definitionNamed(const char* name) const
  {
    QorDictMvBlockDef definitions(mDrawing);
    KyDbObjectId id;
    if (definitions.isValid())
      definitions.getAt(name, id);
    return id;
  }
  /// A second definition besides the door's default one.
  void addDefinition(const char* name) const
  {
    const QorTagBuilder* builder = qorZelmServices()->tagBuilder(QorDbDoor::desc());
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_NE(builder, nullptr);
    ASSERT_EQ(builder->createDefinition(mDrawing, name), Kymo::eOk);
  }
  KyDbDatabase* mDrawing = nullptr;
  std::vector<std::string> mAsked;
};
