// QorSysVarEditorReactorTest.cpp - which multi-view block references a change
// of the current dimension style or of DIMDEC queues for the next update.
#include <functional>

#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorMVBToUCS.h"
#include "QorDbAnchorTag.h"
#include "QorDbMvBlockRef.h"
#include "QorObjRelGraph.h"
#include "QorSpaces.h"
#include "QorSysVarEditorReactor.h"
#include "QorZelmModuleTest.h"

namespace {

// What the tests observe is the list of delayed updates in the drawing's relation graph. A
// reference counts as marked when its id is in that list.
class QorSysVarEditorReactorTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("plan.qdf")->database();
    mOutput.take();
  }
  /// A reference in model space, anchored by what `anchor` makes (none for null).
  KyDbObjectId addReference(const std::function<std::unique_ptr<QorDbAnchor>()>& anchor)
  {
    auto reference = std::make_unique<QorDbMvBlockRef>();
    if (anchor) {
      // An EXPECT, since the fatal ASSERT macros cannot be used in a function that returns a
      // value.
      EXPECT_EQ(reference->setAnchor(anchor()), Kymo::eOk);
    }
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(reference), id), Kymo::eOk);
    return id;
  }
  QorObjRelGraph* graph() const
  {
    return QorCoreServices::existingInstance()->relationGraph(mDrawing);
  }
  /// The references of every anchor kind; those the reactor queues.
  KyDbObjectIdArray addEveryKind()
  {
    // The ids of these first two, without an anchor and anchored to a curve, are dropped on
    // purpose: they must not turn up in the queue.
    addReference(nullptr);
    addReference([] { return std::make_unique<QorDbAnchorEntToCurve>(); });
    const KyDbObjectId ucs = addReference([] { return std::make_unique<QorDbAnchorMVBToUCS>(); });
    const KyDbObjectId tag = addReference([] { return std::make_unique<QorDbAnchorTag>(); });
    // A kind of tag anchor counts as one.
    const KyDbObjectId opening =
        addReference([] { return std::make_unique<QorDbAnchorOpeningTag>(); });
    // Clears what adding the references may have queued, so that whatever is found later comes
    // from the variable change.
    graph()->clearDelayedUpdates();
    // In the order of creation. The tests compare whole arrays, so the queue has to match in order
    // as well as in content.
    return {ucs, tag, opening};
  }
  KyDbDatabase* mDrawing = nullptr;
};

struct SysVarCase {
  const char* name;
  const char* variable;
  bool success;
  bool marks;
};
// The whole name has to match, without regard to case: "dimdec" marks, "DIMDECX" does not. A
// change reported as refused marks just the same.
const SysVarCase kSysVarCases[] = {
    {"DimDec", "DIMDEC", true, true},
    {"DimStyle", "DIMSTYLE", true, true},
    {"LowerCase", "dimdec", true, true},
    {"MixedCase", "DimStyle", true, true},
    {"RefusedChangeStillMarks", "DIMDEC", false, true},
    {"OtherDimensionVariable", "DIMSCALE", true, false},
    {"OtherVariable", "LTSCALE", true, false},
    {"LongerName", "DIMDECX", true, false},
};

class QorSysVarCaseTest : public QorSysVarEditorReactorTest,
                          public ::testing::WithParamInterface<SysVarCase> {};

TEST_P(QorSysVarCaseTest, OnlyTheDimensionStyleAndDecimalsMarkTheAnchoredReferences)
{
  const SysVarCase& c = GetParam();
  const KyDbObjectIdArray anchored = addEveryKind();
  // Calls the reactor directly, which lets a case report a refused change without having to
  // provoke one at the host.
  qorTazmirApp()->sysVarReactor()->sysVarChanged(c.variable, c.success);
  EXPECT_EQ(graph()->delayedUpdates(), c.marks ? anchored : KyDbObjectIdArray{});
}

INSTANTIATE_TEST_SUITE_P(Variables, QorSysVarCaseTest, ::testing::ValuesIn(kSysVarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSysVarEditorReactorTest, SettingDimDecAtTheHostReachesTheReactor)
{
  const KyDbObjectIdArray anchored = addEveryKind();
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = 3;
  // Goes through the host this time, so it also proves that the reactor is registered there, which
  // the direct calls above cannot show.
  ASSERT_EQ(kyedSetVar("DIMDEC", &value), kKyEdNormal);
  EXPECT_EQ(mDrawing->dimdec(), 3);
  EXPECT_EQ(graph()->delayedUpdates(), anchored);
}

TEST_F(QorSysVarEditorReactorTest, UnloadedTheModuleNoLongerHearsTheVariables)
{
  addEveryKind();
  ASSERT_TRUE(linker()->unloadApp("QorZelm40", false)) << mOutput.take();
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = 2;
  ASSERT_EQ(kyedSetVar("DIMDEC", &value), kKyEdNormal);
  EXPECT_EQ(mDrawing->dimdec(), 2);
  // After the unload the services or the graph may be gone, and either is accepted. If the graph
  // is still there, its queue has to be as empty as `addEveryKind` left it.
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    if (QorObjRelGraph* left = services->relationGraph(mDrawing))
      EXPECT_TRUE(left->delayedUpdates().empty());
}

TEST_F(QorSysVarEditorReactorTest, AfterTheChangeEveryAnchorCanBeEditedAgain)
{
  const KyDbObjectIdArray anchored = addEveryKind();
  qorTazmirApp()->sysVarReactor()->sysVarChanged("DIMSTYLE", true);
  for (KyDbObjectId id : anchored) {
    KyDbOpenGuard<QorDbMvBlockRef> reference(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(reference);
    // The reactor has to look at the anchor to learn its kind. Opening the same anchor for writing
    // shows whether it was closed again.
    const KyDbObjectId anchorId = reference->anchorId();
    ASSERT_FALSE(anchorId.isNull());
    // Moving the tag writes its anchor: nothing may still hold it open.
    KyDbOpenGuard<QorDbAnchor> anchor(anchorId, KyDbOpenMode::eForWrite);
    EXPECT_EQ(anchor.status(), Kymo::eOk) << "an anchor left open by the notification";
  }
}

TEST_F(QorSysVarEditorReactorTest, ADrawingWithoutReferencesQueuesNothing)
{
  // The result is the number of references queued. No drawing at all gives 0, just like a drawing
  // without references.
  EXPECT_EQ(qorQueueAnchoredMvBlockRefs(mDrawing), 0);
  EXPECT_EQ(qorQueueAnchoredMvBlockRefs(nullptr), 0);
  EXPECT_TRUE(graph()->delayedUpdates().empty());
}

} // namespace
