// QorInplaceEditorTest.cpp - in-place edits started by a test editor: the
// record, the table, the edit profile and its shape rules, save and
// discard, filing during an edit and the command classification.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <unistd.h>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyGeLineSeg2d.h"
#include "KyGePlane.h"
#include "QorCoreModuleTest.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorDbGeo.h"
#include "QorDbMassElem.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorDispComp.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorObjReferenceMap.h"
#include "QorOverride.h"
#include "QorScaleInfo.h"
#include "QorStreamIntersect.h"
#include "QorStreamKymo.h"
#include "QorTestGuiServices.h"
#include "QorUnitType.h"

namespace {

// The corners run counterclockwise from the origin, so for positive sizes the area is positive and
// a profile that stores its outline counterclockwise keeps it as given. Four points make four
// segments: the ring closes itself. Segment 0 is the bottom and starts at (0, 0), segment 1 is the
// right side and starts at (width, 0); the drag, split and stretch tests count on this order.
std::unique_ptr<QorGeProfile> rectangle(double width, double height)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {width, 0}, {width, height}, {0, height}}));
  return profile;
}

/// Where the test editor's components write the shape back.
std::unique_ptr<QorGeProfile> gSaved;

/// How often the shape components heard of their edit entity, saved as and discarded.
int gEntityChanges = 0, gSavedAs = 0, gDiscarded = 0;

/// Edits one shape through an edit profile; commit copies the shape back.
class QorTestShapeComponent : public QorInplaceEditorComponent {
public:
  /// The 4 by 2 shape with its hole, `scale` times as large.
  explicit QorTestShapeComponent(double scale = 1) : mScale(scale) {}
  // Builds the shape at the component's scale, has the edit entity made from it in the edited
  // object's drawing and keeps the new id. The hole is listed clockwise, against the
  // counterclockwise outline, so the areas subtract: at scale 1 that is 8 - 1 = 7, the figure the
  // cross size in the display test is worked out from.
  Kymo::ErrorStatus createEditEntity() override
  {
    KyDbObjectId id;
    const double s = mScale;
    const std::unique_ptr<QorGeProfile> shape = rectangle(4 * s, 2 * s);
    shape->addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{
        {1 * s, 0.5 * s}, {1 * s, 1.5 * s}, {2 * s, 1.5 * s}, {2 * s, 0.5 * s}}));
    if (auto es = qorCreateEditInPlaceProfile(shape.get(), editedObject()->database(),
                                              KyGeMatrix3d(), id);
        es != Kymo::eOk)
      return es;
    KyDbOpenGuard<QorDbEditInPlaceProfile> entity(id, KyDbOpenMode::eForWrite);
    // An outline with a hole has two rings and can't pass as a rectangle, so with this rule a grip
    // move on the entity is refused. Tests that need a move to succeed first replace the shape
    // with a plain 4 by 2 rectangle.
    entity->setShapeConstraint(kQorEditProfileRectangle);
    return setObjectId(id);
  }
  // Counts calls only. The relay test reads the counter to tell a refused message, which leaves it
  // at 0, from one that reached the component.
  Kymo::ErrorStatus onEditEntityModified() override
  {
    ++gEntityChanges;
    return Kymo::eOk;
  }
  // Takes the parameters unread: whether null parameters get this far is decided by the editor,
  // and the counter shows the outcome.
  Kymo::ErrorStatus saveComponentAs(const QorInplaceEditingParams*) override
  {
    ++gSavedAs;
    return Kymo::eOk;
  }
  Kymo::ErrorStatus discardResult() override
  {
    ++gDiscarded;
    return Kymo::eOk;
  }
  /// A mark far off the shape, so a picture shows whether the editor was asked.
  bool draw(QorStreamKymo& stream, void*) const override
  {
    // The recorders look for a line that starts at exactly (100, 100, 0). If this start point
    // moves, QorEditProfileRecorder::drewEditorMark and the intersection test's stream must move
    // with it.
    stream.linePrimitive({100, 100, 0}, {101, 101, 0});
    return true;
  }
  // Runs as part of a save but not of a discard, so an empty gSaved afterwards means that the
  // shape was not written back.
  Kymo::ErrorStatus applyEdit() override
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> entity(objectId(), KyDbOpenMode::eForRead);
    gSaved = std::make_unique<QorGeProfile>();
    // A copy is needed because the edit entity is erased when the edit ends, while the tests look
    // at gSaved after that.
    gSaved->copyFrom(entity->profile());
    return Kymo::eOk;
  }

private:
  double mScale;
};

/// A component that makes no edit entity.
class QorTestIdleComponent : public QorInplaceEditorComponent {};

// Adds the shape components before the idle ones, so with at least one shape componentAt(0) is a
// component that has an edit entity, which is what editEntityOf needs.
class QorTestEditor : public QorImpInplaceEditor {
public:
  explicit QorTestEditor(int shapes, int idle = 0) : mShapes(shapes), mIdle(idle) {}
  Kymo::ErrorStatus createComponents() override
  {
    for (int i = 0; i < mShapes; ++i)
      addComponent(std::make_unique<QorTestShapeComponent>());
    for (int i = 0; i < mIdle; ++i)
      addComponent(std::make_unique<QorTestIdleComponent>());
    return Kymo::eOk;
  }

private:
  int mShapes, mIdle;
};

/// Edits shapes of the given sizes, in order.
class QorTestSizedEditor : public QorImpInplaceEditor {
public:
  explicit QorTestSizedEditor(std::vector<double> scales) : mScales(std::move(scales)) {}
  Kymo::ErrorStatus createComponents() override
  {
    // The order of the sizes is the order of the components, and so lets a test put the smallest
    // shape first or last.
    for (double scale : mScales)
      addComponent(std::make_unique<QorTestShapeComponent>(scale));
    return Kymo::eOk;
  }

private:
  std::vector<double> mScales;
};

// Gives each test a drawing of its own with one box in model space, and the steps to start an edit
// on that box. The edit's results come back through the file's global variables, since the
// components belong to the editor and are gone once it ends.
class QorInplaceEditorTest : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    // A fatal failure here leaves SetUp at once, before the box exists.
    ASSERT_TRUE(loadCore());
    db.setMeasurement(1);
    hostApplicationServices()->setWorkingDatabase(&db);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    // The append fills in boxId. Model space is closed again when SetUp returns, so the tests can
    // open what they need themselves.
    space->appendKyDbEntity(boxId, QorDbMassElem::create(kQorMassElemBox));
    // Globals outlive a fixture. Without this reset a shape saved or an event counted in an
    // earlier test would show up in the next one.
    gSaved.reset();
    gEntityChanges = gSavedAs = gDiscarded = 0;
  }
  void TearDown() override
  {
    // The drawing is a member of the fixture and is destroyed after TearDown, so the host must let
    // go of its pointer first.
    hostApplicationServices()->setWorkingDatabase(nullptr);
    // A directory that was never made is no error here, so tests that don't call path() need no
    // special case.
    std::filesystem::remove_all(dir);
    QorCoreModuleTest::TearDown();
  }

  /// The steps the user interface takes to start an edit; the editor's id.
  KyDbObjectId startEdit(std::unique_ptr<QorImpInplaceEditor> imp,
                         Kymo::ErrorStatus expected = Kymo::eOk)
  {
    auto record = std::make_unique<QorDbInplaceEditor>();
    // The edited object is set before the next line hands the editor over to the record; after
    // that move `imp` is empty.
    imp->setEditedObjectId(boxId);
    record->setImp(std::move(imp));
    KyDbObjectId editorId;
    {
      // The inner scope closes the box before beginEdit runs, and the next one closes the editor
      // before the box is opened for write again. Merging these scopes would leave an object open
      // for write while the next step works with it.
      KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
      EXPECT_EQ(qorAddInplaceEditorRecord(box.get(), std::move(record), editorId), Kymo::eOk);
    }
    {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
      // beginEdit makes the components and their edit entities. With a failure expected, the
      // record stays where it was put, and its id is still returned so that the test can look at
      // it.
      EXPECT_EQ(editor->editor()->beginEdit(), expected);
    }
    // The override goes on the box only once the edit has begun, so an edit that failed to begin
    // leaves none behind.
    if (expected == Kymo::eOk) {
      KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
      qorAddInplaceEditorOverride(box.get(), editorId);
    }
    return editorId;
  }
  // Answers the first component's edit entity. The component is used unchecked, so the editor must
  // have at least one left after beginEdit.
  KyDbObjectId editEntityOf(KyDbObjectId editorId)
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
    return editor->editor()->componentAt(0)->objectId();
  }
  // Makes the directory on first use, so a write that fails in a test does not fail for want of a
  // directory.
  std::string path(const char* name)
  {
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  // `true` gives a drawing whose model space can be opened at once, as SetUp does. The drawing
  // that is later filled from a file is built with `false`.
  KyDbDatabase db{true};
  KyDbObjectId boxId;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directories, which TearDown removes whole.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qor-inplace-" + std::to_string(getpid()));
};

TEST_F(QorInplaceEditorTest, AnEditPutsItsRecordInTheObjectsDictionaryAndTheTable)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  KyDbObjectId found;
  ASSERT_TRUE(qorGetInplaceEditorForObject(boxId, found));
  EXPECT_EQ(found, editorId);
  EXPECT_TRUE(qorHasInplaceEdits(&db));
  {
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForRead);
    // This hands back an open dictionary as a bare pointer, with no guard to close it, hence the
    // explicit close() below.
    KyDbDictionary* sub =
        qorOpenExtensionSubDictionaryForRead(box.get(), "QOR_INPLACE_EDITOR_DICT");
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->has(editorId));
    sub->close();
  }
  const KyDbObjectId entity = editEntityOf(editorId);
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForRead);
  ASSERT_EQ(profile.status(), Kymo::eOk);
  // Two rings are the outline and its hole: the hole came through the making of the entity.
  EXPECT_EQ(profile->profile()->numRings(), 2);
  KyDbObjectId containing, edited;
  // From the edit entity the lookups lead both to the editor's record and on to the box that is
  // being edited.
  EXPECT_TRUE(qorFindInplaceEditorContaining(entity, containing));
  EXPECT_EQ(containing, editorId);
  EXPECT_TRUE(qorFindEditedObjectContaining(entity, edited));
  EXPECT_EQ(edited, boxId);
}

TEST_F(QorInplaceEditorTest, AnEditedObjectRefersToItsEditorForItsLook)
{
  QorObjReferenceMap before;
  // Without an edit the call fails and adds nothing to the map, so a caller can ask for any object
  // and keep its map as it was.
  EXPECT_EQ(qorAddInplaceEditorReference(boxId, before), Kymo::eNullObjectId) << "no edit yet";
  EXPECT_EQ(before.length(), 0);
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  QorObjReferenceMap during;
  ASSERT_EQ(qorAddInplaceEditorReference(boxId, during), Kymo::eOk);
  ASSERT_EQ(during.length(), 1);
  // The reference points at the editor's record, not at the edit entity.
  EXPECT_EQ(during.at(0)->targetId(), editorId);
}

TEST_F(QorInplaceEditorTest, AnEditEntityNamesItsEditorAndEditedObjectWithTheirClasses)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  const KyDbObjectId entity = editEntityOf(editorId);
  KyDbObjectId found;
  const KyRxClass* cls = nullptr;
  ASSERT_TRUE(qorGetInplaceEditorClassContaining(entity, found, cls));
  EXPECT_EQ(found, editorId);
  EXPECT_EQ(cls, QorDbInplaceEditor::desc());
  ASSERT_TRUE(qorGetEditedObjectClassContaining(entity, found, cls));
  EXPECT_EQ(found, boxId);
  EXPECT_EQ(cls, QorDbMassElem::desc());
  // The edited object is no edit entity.
  EXPECT_FALSE(qorGetInplaceEditorClassContaining(boxId, found, cls));
  // `cls` still held the box's class from the successful call above, so null here shows that a
  // failed lookup clears the class.
  EXPECT_EQ(cls, nullptr);
  EXPECT_FALSE(qorGetEditedObjectClassContaining(boxId, found, cls));
  EXPECT_EQ(cls, nullptr);
}

// One placement to take back from the 4 by 2 rectangle. The mirrors, scales and rotation are those
// of the placement; the function applies their inverse.
struct UnplaceCase {
  const char* name;
  bool mirrorX, mirrorY;
  double scaleX, scaleY, rotation;
  KyGePoint2d corner; // where the corner (4, 2) of the 4 by 2 rectangle ends up
  bool clockwise;
};

class QorUnapplyPlacementTest : public testing::TestWithParam<UnplaceCase> {};

// The corner is searched for among all segment starts, because a ring that is turned round after a
// mirror need not keep its segment numbers. The comparison has a tolerance, which the quarter turn
// needs: the cosine of pi / 2 does not come out as exactly 0.
TEST_P(QorUnapplyPlacementTest, MirrorsThenTurnsThenScalesBack)
{
  const UnplaceCase& c = GetParam();
  std::unique_ptr<QorGeProfile> profile = rectangle(4, 2);
  qorUnapplyProfilePlacement(profile.get(), c.mirrorX, c.mirrorY, c.scaleX, c.scaleY, c.rotation);
  const QorGeRing& ring = *profile->ringAt(0);
  bool found = false;
  for (int i = 0; i < ring.numSegments(); ++i)
    found = found || ring.segmentAt(i)->startPoint().isEqualTo(c.corner);
  EXPECT_TRUE(found);
  // One mirror alone would leave the ring clockwise. The cases expect counterclockwise throughout,
  // so the function has to turn the ring round after a single mirror.
  EXPECT_EQ(ring.isClockwise(), c.clockwise);
}

// Traced for the corner (4, 2): undoing a quarter turn rotates by -90 degrees, and (x, y) becomes
// (y, -x), which gives (2, -4). Undoing scales of 2 and 0.5 gives (4 / 2, 2 / 0.5) = (2, 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUnapplyPlacementTest,
    testing::Values(
        UnplaceCase{"Nothing", false, false, 1, 1, 0, {4, 2}, false},
        UnplaceCase{"MirrorXFlipsXAndKeepsTheTurn", true, false, 1, 1, 0, {-4, 2}, false},
        UnplaceCase{"MirrorYFlipsY", false, true, 1, 1, 0, {4, -2}, false},
        UnplaceCase{"BothMirrorsMakeAHalfTurn", true, true, 1, 1, 0, {-4, -2}, false},
        UnplaceCase{"TurnIsUndone", false, false, 1, 1, std::numbers::pi / 2, {2, -4}, false},
        UnplaceCase{"ScalesAreDividedOut", false, false, 2, 0.5, 0, {2, 4}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorInplaceEditorTest, BeginningAnEditMeasuresItsProfilesForTheHatchScale)
{
  // The measure is global and survives earlier edits, so it is put back to its starting state
  // before the edit begins.
  qorInplaceSizeMeasure() = QorInplaceSizeMeasure{};
  startEdit(std::make_unique<QorTestEditor>(1));
  // A twentieth of the mean side of the 4 by 2 shape.
  EXPECT_FALSE(qorInplaceSizeMeasure().open);
  // The outline's sides 4 and 2 have a mean of 3, and 3 / 20 = 0.15. The 1 by 1 hole has no part
  // in it: the mean over all eight sides would be 2 and the measure 0.1.
  EXPECT_DOUBLE_EQ(qorInplaceSizeMeasure().value, 0.15);
}

// Forty times the shape is 160 by 80, with a mean side of 120 and a measure of 6. The last case
// starts from a measure below that and still ends at 6, so the starting value must not be taken
// for a smallest profile.
TEST_F(QorInplaceEditorTest, TheSmallestProfileSetsTheMeasureWhateverItsPlace)
{
  struct Case {
    const char* name;
    std::vector<double> scales;
    double measure;
  };
  // A twentieth of the mean side: 0.15 for the 4 by 2 shape, 6 for one forty times as large.
  const Case cases[] = {{"LargeThenSmall", {10, 1}, 0.15},
                        {"SmallThenLarge", {1, 10}, 0.15},
                        {"OneAboveTheStartingValue", {40}, 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the 0.15 of an earlier case would carry over into the next one.
    qorInplaceSizeMeasure() = QorInplaceSizeMeasure{};
    startEdit(std::make_unique<QorTestSizedEditor>(c.scales));
    EXPECT_FALSE(qorInplaceSizeMeasure().open);
    EXPECT_DOUBLE_EQ(qorInplaceSizeMeasure().value, c.measure);
    // Ends the edit before the next round, so that each case begins on a box with no edit running.
    ASSERT_EQ(qorEndInplaceEdits(&db, false), Kymo::eOk);
  }
}

// Three components are made in the first edit, and the two without an edit entity are gone after
// beginEdit. When that leaves none, beginEdit itself answers eInvalidInput.
TEST_F(QorInplaceEditorTest, ComponentsWithoutEditEntityAreDroppedAndNoneLeftFails)
{
  const KyDbObjectId mixed = startEdit(std::make_unique<QorTestEditor>(1, 2));
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(mixed, KyDbOpenMode::eForRead);
    EXPECT_EQ(editor->editor()->componentCount(), 1);
    EXPECT_TRUE(editor->editor()->hasAtMostOneActiveComponent());
    int index = 0;
    // The box is the edited object and not a component's edit entity, so it is not found. The
    // index went in as 0 and comes back as -1, so a caller can't mistake it for the first
    // component.
    EXPECT_EQ(editor->editor()->findComponent(boxId, index), Kymo::eInvalidInput);
    EXPECT_EQ(index, -1);
  }
  // The box still has the mixed edit here; adding a second record to it succeeds, and only
  // beginning the edit fails.
  const KyDbObjectId idle = startEdit(std::make_unique<QorTestEditor>(0, 2), Kymo::eInvalidInput);
  KyDbOpenGuard<QorDbInplaceEditor> editor(idle, KyDbOpenMode::eForRead);
  EXPECT_EQ(editor->editor()->componentCount(), 0);
}

TEST_F(QorInplaceEditorTest, SaveWritesTheShapeBackAndErasesTheEditProfile)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  const KyDbObjectId entity = editEntityOf(editorId);
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForWrite);
    // (2, 0) is the middle of the bottom side, so the split turns four segments into five, the
    // number looked for in the saved shape. The vertex is taken although the entity's rule is the
    // rectangle.
    ASSERT_EQ(profile->addVertexAt({2, 0}), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(editor->editor()->saveEdit(), Kymo::eOk);
    // After the save the component no longer counts as active, while the editor itself can still
    // be asked.
    EXPECT_EQ(editor->editor()->activeComponentCount(), 0);
  }
  ASSERT_TRUE(gSaved);
  EXPECT_EQ(gSaved->ringAt(0)->numSegments(), 5);
  // The third argument opens the entity even though it is erased. Without it there would be no
  // open object on which to ask isErased.
  KyDbOpenGuard<KyDbEntity> erased(entity, KyDbOpenMode::eForRead, true);
  EXPECT_TRUE(erased->isErased());
}

// Ending with `false` discards: applyEdit does not run, and the box loses its override. The edit
// entity and the editor's record are both erased, so nothing of the edit stays in the drawing.
TEST_F(QorInplaceEditorTest, DiscardLeavesTheObjectAndEndsTheEdit)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  const KyDbObjectId entity = editEntityOf(editorId);
  EXPECT_EQ(qorEndInplaceEdits(&db, false), Kymo::eOk);
  EXPECT_FALSE(gSaved);
  EXPECT_FALSE(qorHasInplaceEdits(&db));
  {
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForRead);
    EXPECT_EQ(box->overrideCount(), 0);
  }
  KyDbOpenGuard<KyDbEntity> erased(entity, KyDbOpenMode::eForRead, true);
  EXPECT_TRUE(erased->isErased());
  KyDbOpenGuard<KyDbObject> record(editorId, KyDbOpenMode::eForRead, true);
  EXPECT_TRUE(record->isErased());
}

TEST_F(QorInplaceEditorTest, SaveAllEndsEveryEditWithItsResult)
{
  startEdit(std::make_unique<QorTestEditor>(1));
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
  EXPECT_TRUE(gSaved);
  EXPECT_FALSE(qorHasInplaceEdits(&db));
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk) << "nothing to end is no failure";
}

/// An editor whose save goes wrong, as a definition that can't be written would.
class QorTestRefusingEditor : public QorTestEditor {
public:
  QorTestRefusingEditor() : QorTestEditor(1) {}
  // Fails before any component is asked to apply its shape; the rest of the editor behaves like
  // QorTestEditor with one shape.
  Kymo::ErrorStatus saveEdit() override { return Kymo::eCopyFailed; }
};

// The error is passed on to the caller, but the edit is gone all the same: a save that can't
// succeed must not leave the drawing stuck in an edit.
TEST_F(QorInplaceEditorTest, SaveAllAnswersTheFailureAndStillEndsTheEdit)
{
  startEdit(std::make_unique<QorTestRefusingEditor>());
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eCopyFailed);
  EXPECT_FALSE(qorHasInplaceEdits(&db));
}

// One run of the save-all command. `refusing` has an effect only together with `running`, since
// without an edit there is no editor to refuse.
struct QorEndAllCase {
  const char* name;
  bool running, refusing;
  std::vector<std::string> said; ///< what the command says, in order
};

// An edit whose save fails is still counted in the first message; the failure follows as a message
// of its own.
const QorEndAllCase kEndAllCases[] = {
    {"NothingRunning", false, false, {"No in-place edit is running."}},
    {"AnEditSaved", true, false, {"1 in-place edit(s) saved."}},
    {"AFailureIsToldAfterTheCount",
     true,
     true,
     {"1 in-place edit(s) saved.", "An edit did not end cleanly: "}},
};

// The base fixture is already a testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class QorInplaceEditSaveAllTest : public QorInplaceEditorTest,
                                  public ::testing::WithParamInterface<QorEndAllCase> {};

TEST_P(QorInplaceEditSaveAllTest, TheCommandSaysWhatEnded)
{
  const QorEndAllCase& c = GetParam();
  if (c.running && c.refusing)
    startEdit(std::make_unique<QorTestRefusingEditor>());
  else if (c.running)
    startEdit(std::make_unique<QorTestEditor>(1));
  const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd("QorInplaceEditSaveAll");
  ASSERT_NE(command, nullptr);
  // Empties the output collected so far, so that only the command's own words are checked.
  mOutput.take();
  kyedRegCmds()->run(*command);
  const std::string said = mOutput.take();
  std::size_t at = 0;
  for (const std::string& text : c.said) {
    // Each search begins where the previous text was found, so a text that appears only before its
    // predecessor fails the test.
    at = said.find(text, at);
    ASSERT_NE(at, std::string::npos) << text << " in: " << said;
  }
  if (!c.refusing) {
    EXPECT_EQ(said.find("did not end"), std::string::npos) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorInplaceEditSaveAllTest, ::testing::ValuesIn(kEndAllCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An ender is a plain function without captures, so it can leave its notes only in globals. SetUp
// does not reset these two; the tests that read gEnderEdited clear it first.
KyDbObjectId gEnderEdited;
bool gEnderSaved = false;

TEST_F(QorInplaceEditorTest, AnEditorClassWithItsOwnEndIsEndedThroughIt)
{
  startEdit(std::make_unique<QorTestEditor>(1));
  gEnderEdited = KyDbObjectId();
  // Ends the edit the usual way but turns eOk into eNotApplicable. That unusual answer can reach
  // the caller only through this function, which shows that qorEndInplaceEdits passes on the
  // ender's result.
  qorSetInplaceEditEnder(QorDbInplaceEditor::desc(), [](KyDbObjectId edited, bool save) {
    gEnderEdited = edited;
    gEnderSaved = save;
    return qorEndInplaceEditWith(edited, save, nullptr) == Kymo::eOk ? Kymo::eNotApplicable
                                                                     : Kymo::eInvalidInput;
  });
  const Kymo::ErrorStatus es = qorEndInplaceEdits(&db, true);
  // The registration belongs to the class and not to the drawing, so it would outlive this test.
  // It is taken back before the first check.
  qorSetInplaceEditEnder(QorDbInplaceEditor::desc(), nullptr);
  EXPECT_EQ(es, Kymo::eNotApplicable) << "the ender's answer is the answer";
  EXPECT_EQ(gEnderEdited, boxId);
  EXPECT_TRUE(gEnderSaved);
  EXPECT_TRUE(gSaved);
  EXPECT_FALSE(qorHasInplaceEdits(&db));
  // The edit is over, so there is no entry for the box left to end.
  EXPECT_EQ(qorEndInplaceEditWith(boxId, true, nullptr), Kymo::eKeyNotFound);
}

// Notes what it was called with and then ends the edit, so a test can tell an edit ended through
// it from one ended without it.
Kymo::ErrorStatus recordingEnder(KyDbObjectId edited, bool save)
{
  gEnderEdited = edited;
  gEnderSaved = save;
  return qorEndInplaceEditWith(edited, save, nullptr);
}

TEST_F(QorInplaceEditorTest, AnEnderRemovedByItsFunctionNoLongerEndsTheEdits)
{
  startEdit(std::make_unique<QorTestEditor>(1));
  gEnderEdited = KyDbObjectId();
  qorSetInplaceEditEnder(QorDbInplaceEditor::desc(), &recordingEnder);
  // Removal goes by the function and needs no class. After it, gEnderEdited stays null while the
  // shape is still saved: the edit took the plain way.
  qorRemoveInplaceEditEnder(&recordingEnder);
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
  EXPECT_TRUE(gEnderEdited.isNull()) << "the plain end ended the edit";
  EXPECT_TRUE(gSaved);
  EXPECT_FALSE(qorHasInplaceEdits(&db));
}

TEST_F(QorInplaceEditorTest, AnEditProfileOnALockedLayerIsErasedAndTheLayerStaysLocked)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  const KyDbObjectId entity = editEntityOf(editorId);
  KyDbObjectId layerId;
  {
    KyDbOpenGuard<KyDbEntity> profile(entity, KyDbOpenMode::eForRead);
    layerId = profile->layerId();
  }
  {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForWrite);
    // The edit entity lies on this layer, and an erase has to get past the lock. The last check
    // makes sure that the lock is back afterwards, or that it was never lifted.
    layer->setIsLocked(true);
  }
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
    editor->editor()->eraseEditEntities();
    // The component itself stays in the editor; only its edit entity is gone.
    EXPECT_FALSE(editor->editor()->componentAt(0)->hasEditEntity());
  }
  KyDbOpenGuard<KyDbEntity> erased(entity, KyDbOpenMode::eForRead, true);
  EXPECT_TRUE(erased->isErased());
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  EXPECT_TRUE(layer->isLocked());
}

TEST_F(QorInplaceEditorTest, ADragThatBreaksTheRectangleRuleIsUndoneAndShownOnTheDragCopy)
{
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  QorGeProfile before;
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForWrite);
    before.copyFrom(profile->profile());
    // Two rings are never a rectangle: the drag is undone, the resident entity keeps nothing.
    ASSERT_EQ(qorMoveEditInPlaceProfileGrips(profile.get(), {0}, {0.5, 0}), Kymo::eOk);
    // The move answers eOk although it was refused, so a caller can't learn of the refusal from
    // the status alone.
    EXPECT_EQ(profile->rejectedProfile(), nullptr);
    KyGePoint2d upperLeft, lowerRight;
    profile->profile()->getExtents(upperLeft, lowerRight);
    EXPECT_DOUBLE_EQ(upperLeft.x, 0.0);
  }
  // The host's drag copy keeps the refused shape for the preview.
  QorDbEditInPlaceProfile copy;
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForRead);
    copy.setProfile(profile->profile());
  }
  // setProfile brings over the shape only, so the copy needs the rule set again before it can
  // refuse the drag.
  copy.setShapeConstraint(kQorEditProfileRectangle);
  ASSERT_EQ(qorMoveEditInPlaceProfileGrips(&copy, {0}, {0.5, 0}), Kymo::eOk);
  ASSERT_NE(copy.rejectedProfile(), nullptr);
  // Vertex 0 moved from x = 0 to 0.5 in the refused shape, while the copy's own profile, checked
  // next, still has it at 0.
  EXPECT_DOUBLE_EQ(copy.rejectedProfile()->ringAt(0)->segmentAt(0)->startPoint().x, 0.5);
  EXPECT_DOUBLE_EQ(copy.profile()->ringAt(0)->segmentAt(0)->startPoint().x, 0.0);
}

// One change from the 4 by 2 rectangle, judged by one rule: 0 allows anything, 1 keeps the width,
// 2 the height, 3 both, and 4 demands a rectangle. A negative width stands for a triangle.
struct RuleCase {
  const char* name;
  int constraint;
  double width, height;
  bool breaks;
};

class QorEditProfileRuleTest : public ::testing::TestWithParam<RuleCase> {};

// The entity supplies only the constraint. Both shapes are passed in, so an entity outside any
// drawing will do.
TEST_P(QorEditProfileRuleTest, TheConstraintJudgesTheNewShape)
{
  const RuleCase& c = GetParam();
  QorDbEditInPlaceProfile entity;
  entity.setShapeConstraint(c.constraint);
  const auto previous = rectangle(4, 2);
  auto next = rectangle(c.width, c.height);
  // The triangle fills the same 4 by 2 box as the previous shape, so a rule that compared only
  // width and height would let it through. That makes it a test of the ring's form.
  if (c.width < 0) { // a triangle of the same box
    next = std::make_unique<QorGeProfile>();
    next->addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {4, 0}, {4, 2}}));
  }
  EXPECT_EQ(qorEditInPlaceProfileBreaksRule(*previous, *next, entity), c.breaks);
}

// For the width rule, 4 to 5 breaks and a height of 2 to 3 does not; the height rule is the
// reverse. With both kept, either change alone is enough to break it.
INSTANTIATE_TEST_SUITE_P(Rules, QorEditProfileRuleTest,
                         ::testing::Values(RuleCase{"FreeTakesAnyChange", 0, 9, 9, false},
                                           RuleCase{"WidthKeptBreaksOnWidth", 1, 5, 2, true},
                                           RuleCase{"WidthKeptAllowsHeight", 1, 4, 3, false},
                                           RuleCase{"HeightKeptBreaksOnHeight", 2, 4, 3, true},
                                           RuleCase{"HeightKeptAllowsWidth", 2, 5, 2, false},
                                           RuleCase{"SizeKeptBreaksOnHeightAlone", 3, 4, 3, true},
                                           RuleCase{"SizeKeptBreaksOnWidthAlone", 3, 5, 2, true},
                                           RuleCase{"SizeKeptTakesTheSameBox", 3, 4, 2, false},
                                           RuleCase{"RectangleTakesARectangle", 4, 7, 1, false},
                                           RuleCase{"RectangleRefusesATriangle", 4, -1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorInplaceEditorTest, ShapeRulesAndVertexEditsRefuseWhatTheyCannotKeep)
{
  QorDbEditInPlaceProfile entity;
  // Constraints run from 0 to 4. The values just outside are refused and leave the constraint at
  // 0, as the check after them shows.
  EXPECT_EQ(entity.setShapeConstraint(5), Kymo::eInvalidInput);
  EXPECT_EQ(entity.setShapeConstraint(-1), Kymo::eInvalidInput);
  EXPECT_EQ(entity.shapeConstraint(), 0);
  EXPECT_EQ(entity.setSegmentMode(2), Kymo::eInvalidInput);
  // Open or short outlines are refused; a closed triangle of four points is taken.
  EXPECT_EQ(entity.setOutlineFromPoints({{0, 0}, {1, 0}, {0, 0}}), Kymo::eInvalidInput);
  // The last point must repeat the first. These four corners are an open outline and are not
  // closed silently.
  EXPECT_EQ(entity.setOutlineFromPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), Kymo::eInvalidInput);
  ASSERT_EQ(entity.setOutlineFromPoints({{0, 0}, {0, 1}, {1, 0}, {0, 0}}), Kymo::eOk);
  EXPECT_GT(entity.profile()->area(), 0.0) << "a clockwise outline is turned round";
  // A triangle has no vertex to spare: removing one would leave two sides and no area.
  EXPECT_EQ(entity.removeVertexNear({1, 0}), Kymo::eInvalidInput);
  // A vertex on an existing one changes nothing.
  ASSERT_EQ(entity.addVertexAt({1, 0}), Kymo::eOk);
  // (1, 0) is already a corner. The call answers eOk without adding a segment of length zero.
  EXPECT_EQ(entity.profile()->ringAt(0)->numSegments(), 3);
  ASSERT_EQ(entity.addVertexAt({0.5, 0}), Kymo::eOk);
  EXPECT_EQ(entity.profile()->ringAt(0)->numSegments(), 4);
  // The point need not hit the vertex: (0.5, 0) is the nearest one to (0.5, 0.1) and goes.
  ASSERT_EQ(entity.removeVertexNear({0.5, 0.1}), Kymo::eOk);
  EXPECT_EQ(entity.profile()->ringAt(0)->numSegments(), 3);
  // The vertex closing the first segment counts as any other.
  ASSERT_EQ(entity.setProfile(rectangle(4, 2).get()), Kymo::eOk);
  ASSERT_EQ(entity.removeVertexNear({4, 0.1}), Kymo::eOk);
  std::vector<KyGePoint2d> left;
  for (int i = 0; i < entity.profile()->ringAt(0)->numSegments(); ++i)
    left.push_back(entity.profile()->ringAt(0)->segmentAt(i)->startPoint());
  // Removing the vertex nearest to (4, 0.1) must take (4, 0), the end of segment 0. The count for
  // (4, 2) shows that its neighbour was not taken instead.
  EXPECT_EQ(std::count(left.begin(), left.end(), KyGePoint2d(4, 0)), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), KyGePoint2d(4, 2)), 1);
  // Only translations move it.
  EXPECT_EQ(entity.transformBy(KyGeMatrix3d::rotation(1.0, KyGeVector3d::kZAxis)),
            Kymo::eNotApplicable);
  EXPECT_EQ(entity.transformBy(KyGeMatrix3d::translation({3, 0, 0})), Kymo::eOk);
}

namespace {
/// A 4 by 2 rectangle of composite segments: the bottom marked 5, the right
/// marked 6 and hidden, the top marked 7, the left unmarked.
std::unique_ptr<QorGeProfile> markedRectangle()
{
  const std::vector<KyGePoint2d> corners = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  const int markers[] = {5, 6, 7, -1};
  auto ring = std::make_unique<QorGeRing>();
  for (int i = 0; i < 4; ++i) {
    auto segment = std::make_unique<QorGeCompSegment>(
        std::make_unique<KyGeLineSeg2d>(corners[i], corners[(i + 1) % 4]));
    // -1 is the value for no marker. The segment is still a composite one, so having that type
    // does not make a side marked.
    segment->setMarker(markers[i]);
    segment->setVisible(i != 1);
    ring->insertSegment(i, std::move(segment));
  }
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}
} // namespace

TEST_F(QorInplaceEditorTest, SegmentModeOneEditsOnlyMarkedSegmentsAndKeepsTheirMarks)
{
  QorDbEditInPlaceProfile entity;
  ASSERT_EQ(entity.setProfile(markedRectangle().get()), Kymo::eOk);
  ASSERT_EQ(entity.setSegmentMode(1), Kymo::eOk);
  // This reference is read after each edit below, so it relies on vertices being added and removed
  // in this same ring, not in a replacement.
  const QorGeRing& ring = *entity.profile()->ringAt(0);

  EXPECT_EQ(entity.addVertexAt({0, 1}), Kymo::eInvalidInput) << "the left side is unmarked";
  EXPECT_EQ(ring.numSegments(), 4);
  // (4, 1) splits the right side, segment 1: the old segment now ends there and the new segment 2
  // starts there. The new half takes over marker 6 and the hidden state.
  ASSERT_EQ(entity.addVertexAt({4, 1}), Kymo::eOk);
  ASSERT_EQ(ring.numSegments(), 5);
  const auto* added = QorGeCompSegment::cast(ring.segmentAt(2));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->marker(), 6);
  EXPECT_FALSE(added->isVisible()) << "the new half shows as the old segment did";
  EXPECT_TRUE(added->startPoint().isEqualTo({4, 1}));
  EXPECT_TRUE(ring.segmentAt(1)->endPoint().isEqualTo({4, 1}));

  // (0, 2) lies between the top (marked) and the left side (unmarked).
  EXPECT_EQ(entity.removeVertexNear({0, 2}), Kymo::eInvalidInput);
  EXPECT_EQ(ring.numSegments(), 5);
  // Both neighbours of (4, 1) are halves of the marked right side, so this vertex may go, unlike
  // (0, 2) above.
  ASSERT_EQ(entity.removeVertexNear({4, 1}), Kymo::eOk);
  EXPECT_EQ(ring.numSegments(), 4);

  // Segment mode 0 splits the unmarked side into plain segments.
  ASSERT_EQ(entity.setSegmentMode(0), Kymo::eOk);
  ASSERT_EQ(entity.addVertexAt({0, 1}), Kymo::eOk);
  // With four segments, splitting the left side makes segments 3 and 4. The cast gives null
  // because the new one is no longer a composite segment.
  EXPECT_EQ(QorGeCompSegment::cast(ring.segmentAt(4)), nullptr);
}

TEST_F(QorInplaceEditorTest, AClockwiseProfileIsStoredReversed)
{
  QorDbEditInPlaceProfile entity;
  auto clockwise = std::make_unique<QorGeProfile>();
  clockwise->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {0, 2}, {2, 2}, {2, 0}}));
  // Makes sure that the input really is clockwise: the 2 by 2 square has the area -4 before it is
  // stored and 4 after.
  ASSERT_LT(clockwise->area(), 0.0);
  ASSERT_EQ(entity.setProfile(clockwise.get()), Kymo::eOk);
  EXPECT_DOUBLE_EQ(entity.profile()->area(), 4.0);
}

// One command name and the answer expected for it. A name that is not claimed goes with kind 0.
struct CommandCase {
  const char* name;
  const char* command;
  bool claimed;
  int kind;
};

class QorInplaceCommandTest : public ::testing::TestWithParam<CommandCase> {};

// `kind` starts at -1, so a 0 for an unclaimed command shows that the function wrote it. A record
// without any edit is enough, since only the name counts.
TEST_P(QorInplaceCommandTest, CommandsAreClassifiedByTheirGlobalName)
{
  const CommandCase& c = GetParam();
  QorDbInplaceEditor editor;
  int kind = -1;
  EXPECT_EQ(editor.classifyCommand(c.command, kind), c.claimed);
  EXPECT_EQ(kind, c.kind);
}

// Names are compared exactly: "copy" in lower case is not claimed. A leading hyphen is part of the
// name, as in "-ARRAY", and the two claimed kinds are 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Commands, QorInplaceCommandTest,
    ::testing::Values(CommandCase{"TypedExplodeAsTheHostHandsIt", "EXPLODE", true, 2},
                      CommandCase{"LowerCaseIsNotListed", "copy", false, 0},
                      CommandCase{"HyphenatedArray", "-ARRAY", true, 2},
                      CommandCase{"HyphenatedWblock", "-WBLOCK", true, 1},
                      CommandCase{"SaveAsConcernsTheWholeEdit", "SAVEAS", true, 1},
                      CommandCase{"RotateBySecondList", "ROTATE", true, 2},
                      CommandCase{"GripScaleBySecondList", "GRIP_SCALE", true, 2},
                      CommandCase{"LineIsNotClassified", "LINE", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Points picked in a wall's plane become an outline in a system of its own,
// and the outline's curve stands back where the points were.
TEST(QorEditProfileOutline, PointsOfAnUprightPlaneGiveTheOutlineInThatPlane)
{
  QorImpEditInPlaceProfile profile;
  // The plane stands upright at y = 5 with its normal along -Y. A profile lying in it has its own
  // Y axis along the drawing's Z.
  const KyGePlane wall(KyGePoint3d(0, 5, 0), KyGeVector3d(0, -1, 0));
  const std::vector<KyGePoint3d> points{{0, 5, 0}, {4, 5, 0}, {4, 5, 2}, {0, 5, 2}, {0, 5, 0}};
  // This outline is closed, so it is refused only for (4, 6, 0), which lies 1 off the plane.
  EXPECT_EQ(profile.setOutlineFromPlanarPoints({{0, 5, 0}, {4, 6, 0}, {4, 5, 2}, {0, 5, 0}}, wall),
            Kymo::eInvalidInput)
      << "a point off the plane";
  EXPECT_EQ(profile.setOutlineFromPlanarPoints({{0, 5, 0}}, wall), Kymo::eInvalidInput);
  // A refused outline leaves the profile where it was.
  EXPECT_EQ(profile.setOutlineFromPlanarPoints({{1, 5, 0}, {4, 5, 0}, {4, 5, 2}, {0, 5, 2}}, wall),
            Kymo::eInvalidInput)
      << "an open outline";
  // Still the identity after three refusals: the system must not be set before the points have
  // passed every check.
  EXPECT_EQ(profile.ecs(), KyGeMatrix3d());
  ASSERT_EQ(profile.setOutlineFromPlanarPoints(points, wall), Kymo::eOk);
  // The system starts at the first point, its X axis towards the second.
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  // With X = (1, 0, 0) and Z = (0, -1, 0), the Y axis Z x X is (0, 0, 1). The point (4, 5, 2) thus
  // becomes (4, 2) in the profile.
  profile.ecs().getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(KyGePoint3d(0, 5, 0)));
  EXPECT_TRUE(x.isEqualTo(KyGeVector3d(1, 0, 0)));
  EXPECT_TRUE(z.isEqualTo(KyGeVector3d(0, -1, 0)));
  ASSERT_NE(profile.profile(), nullptr);
  // The absolute value leaves the outline's direction open; only the size 4 x 2 = 8 is checked.
  EXPECT_NEAR(std::fabs(profile.profile()->ringAt(0)->area()), 8, 1e-9);
  const std::unique_ptr<KyDbCurve> curve = profile.createCurve();
  const auto* outline = KyDbPolyline::cast(curve.get());
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->isClosed());
  // Five points went in, and the polyline has four vertices: the repeated closing point is
  // replaced by the closed flag.
  ASSERT_EQ(outline->numVerts(), 4u);
  for (unsigned i = 0; i < 4; ++i) {
    KyGePoint3d at;
    outline->getPointAt(i, at);
    // The points are compared in the drawing's coordinates, so the curve must have been brought
    // back from the profile's system. Any order and any starting vertex will do.
    EXPECT_TRUE(std::ranges::any_of(points, [&](const auto& p) { return p.isEqualTo(at); }))
        << at.x << " " << at.y << " " << at.z;
  }
  std::string key;
  EXPECT_EQ(QorDbEditInPlaceProfile().defaultLayerKey(key), "EDITINPLACEPROF");
}

/// An edit profile with every field away from its default.
void fillEveryField(QorImpEditInPlaceProfile& profile)
{
  // The area 3 x 2 = 6 is one of the values expectEveryField looks for; the refused triangle below
  // has 0.5. Values changed here must be changed there too. A failed ASSERT leaves only this
  // function, and the calling test goes on.
  ASSERT_EQ(profile.setOutlineFromPoints({{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}}), Kymo::eOk);
  auto rejected = std::make_unique<QorGeProfile>();
  rejected->addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {1, 0}, {0, 1}}));
  ASSERT_EQ(profile.setRejectedProfile(std::move(rejected)), Kymo::eOk);
  ASSERT_EQ(profile.setShapeConstraint(kQorEditProfileKeepHeight), Kymo::eOk);
  ASSERT_EQ(profile.setSegmentMode(1), Kymo::eOk);
  ASSERT_EQ(profile.setInsertionPoint({1.5, 0.5}), Kymo::eOk);
  ASSERT_EQ(profile.setShowInsertionPoint(false), Kymo::eOk);
  ASSERT_EQ(profile.setOption(QorImpEditInPlaceProfile::kGripEditable, false), Kymo::eOk);
  ASSERT_EQ(profile.setOption(QorImpEditInPlaceProfile::kOptionBit3, true), Kymo::eOk);
}

/// Whether the read or copied profile carries every field of `fillEveryField`.
void expectEveryField(const QorImpEditInPlaceProfile& profile, bool withAllFields = true)
{
  ASSERT_NE(profile.profile(), nullptr);
  EXPECT_NEAR(std::fabs(profile.profile()->ringAt(0)->area()), 6, 1e-9);
  EXPECT_EQ(profile.shapeConstraint(), kQorEditProfileKeepHeight);
  // The DXF form carries no more than the outline and the shape rule, so the fields after this
  // point are not expected from it.
  if (!withAllFields)
    return;
  ASSERT_NE(profile.rejectedProfile(), nullptr);
  EXPECT_NEAR(std::fabs(profile.rejectedProfile()->ringAt(0)->area()), 0.5, 1e-9);
  EXPECT_EQ(profile.segmentMode(), 1);
  EXPECT_EQ(profile.insertionPoint(), KyGePoint2d(1.5, 0.5));
  EXPECT_FALSE(profile.showInsertionPoint());
  // fillEveryField doesn't touch this option, so it checks that the default comes through next to
  // the options that were changed.
  EXPECT_TRUE(profile.option(QorImpEditInPlaceProfile::kProfileDrawn));
  EXPECT_FALSE(profile.option(QorImpEditInPlaceProfile::kGripEditable));
  EXPECT_TRUE(profile.option(QorImpEditInPlaceProfile::kOptionBit3));
}

// A copy and a native filer carry every field, profiles as copies of their
// own; the DXF form carries the outline and the shape rule only.
TEST_F(QorInplaceEditorTest, EditProfileCopiesAndFilersCarryTheirFields)
{
  QorImpEditInPlaceProfile source;
  fillEveryField(source);
  QorImpEditInPlaceProfile copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  expectEveryField(copy);
  // The values are equal but the pointers differ: each profile owns its shapes, and changing or
  // destroying one leaves the other alone.
  EXPECT_NE(copy.profile(), source.profile());
  EXPECT_NE(copy.rejectedProfile(), source.rejectedProfile());
  const QorImpGeo other;
  // A source of another class is refused, and the last check of the test shows that the copy still
  // has its fields afterwards.
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);

  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorImpEditInPlaceProfile read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // The reader must use up exactly what the writer wrote. A field added on one side only would
    // shift whatever is filed after it.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    expectEveryField(read);
  }
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorImpEditInPlaceProfile read;
  ASSERT_EQ(read.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  expectEveryField(read, false);
  // The source has a refused shape and segment mode 1. Neither is in the DXF data, so the new
  // object keeps its defaults.
  EXPECT_EQ(read.rejectedProfile(), nullptr);
  EXPECT_EQ(read.segmentMode(), 0);
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &db);
  // The kind of filer decides: the copy filer above is served, while a DXF file filer is refused
  // for writing and for reading, each with its own error.
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(read.dxfInFields(&file), Kymo::eDxfNotSupported);
  // An edit profile keeps the size of what it edits.
  EXPECT_EQ(copy.scaleBy(QorScaleInfo(25.4)), Kymo::eNotApplicable);
  expectEveryField(copy);
}

TEST(QorEditProfileOutline, ANewOutlineIsMeasuredAfresh)
{
  QorImpEditInPlaceProfile profile;
  ASSERT_EQ(profile.setOutlineFromPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), Kymo::eOk);
  KyGePoint2d upperLeft, lowerRight;
  // Asking for the extents here matters: if they were remembered with the 1 by 1 square, the
  // second reading would still give 1 and not 3 by 2.
  profile.profile()->getExtents(upperLeft, lowerRight);
  ASSERT_EQ(profile.setOutlineFromPoints({{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}}), Kymo::eOk);
  profile.profile()->getExtents(upperLeft, lowerRight);
  EXPECT_EQ(std::max(upperLeft.x, lowerRight.x), 3);
  EXPECT_EQ(std::max(upperLeft.y, lowerRight.y), 2);
}

TEST(QorInplaceFilingTest, AComponentOfANewerVersionIsRefused)
{
  QorInplaceEditorComponent component;
  component.setObjectId(KyDbObjectId());
  // `base` gets only the fields of the base class. Its length is the offset at which the
  // component's own data, led by its version, begins in `filer`.
  KyDbQdfMemoryFiler base(KyDb::kCopyFiler, nullptr), filer(KyDb::kCopyFiler, nullptr);
  // The qualified name calls the base class's version directly; an ordinary call would reach the
  // component's override.
  static_cast<const QorImpObj&>(component).QorImpObj::qdfOutFields(&base);
  ASSERT_EQ(component.qdfOutFields(&filer), Kymo::eOk);
  std::vector<std::uint8_t> bytes = filer.buffer();
  const std::size_t at = base.buffer().size();
  std::int16_t version = 0;
  // The version can lie at any offset in the bytes, so it is copied out and not read through a
  // cast pointer.
  std::memcpy(&version, bytes.data() + at, sizeof version);
  // Checks the offset as well as the version. If the layout changed, the patch below would
  // otherwise damage some other field and the test would mean nothing.
  ASSERT_EQ(version, 40);
  version = 41;
  std::memcpy(bytes.data() + at, &version, sizeof version);
  KyDbQdfMemoryFiler newer(KyDb::kCopyFiler, nullptr, bytes);
  QorInplaceEditorComponent read;
  // A reader that doesn't know the newer version asks for a proxy, so data it can't interpret is
  // not misread.
  EXPECT_EQ(read.qdfInFields(&newer), Kymo::eMakeMeProxy);
}

// A new edit profile is the default square of the drawing's unit system, in
// the drawing's own unit: 30 inches or 600 millimetres from its centre.
TEST_F(QorInplaceEditorTest, ANewEditProfileIsTheDefaultSquareInTheDrawingsUnit)
{
  struct Case {
    int unit;
    double size;
  };
  // The four cases describe two squares: 30 inches are 2.5 feet and 600 millimetres are 0.6
  // metres.
  for (const Case c : {Case{QorUnitCode::kInch, 30}, Case{QorUnitCode::kFoot, 2.5},
                       Case{QorUnitCode::kMillimeter, 600}, Case{QorUnitCode::kMeter, 0.6}}) {
    SCOPED_TRACE(c.unit);
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
    ASSERT_NE(setUp, nullptr);
    setUp->setLinearUnit(c.unit);
    // The variables were opened for write through a bare pointer and must be closed by hand before
    // applyObjectDefaults looks at the drawing's unit.
    setUp->close();
    QorImpEditInPlaceProfile profile;
    profile.applyObjectDefaults(&db);
    ASSERT_NE(profile.profile(), nullptr);
    KyGePoint2d upperLeft, lowerRight;
    profile.profile()->getExtents(upperLeft, lowerRight);
    EXPECT_NEAR(std::max(upperLeft.x, lowerRight.x), c.size, 1e-9);
    EXPECT_NEAR(std::min(upperLeft.y, lowerRight.y), -c.size, 1e-9);
    // `size` is the distance from the centre to a side, so a side is twice as long: for 30 inches
    // the area is 60 x 60 = 4 x 30 x 30 = 3600.
    EXPECT_NEAR(std::fabs(profile.profile()->area()), 4 * c.size * c.size, 1e-6);
  }
}

TEST_F(QorInplaceEditorTest, CopiesKeepTheEditEntityTheFlagsAndTheEditor)
{
  QorInplaceEditorComponent source;
  // Model space serves only as an id that can be told from null; it is not edited here.
  ASSERT_EQ(source.setObjectId(db.modelSpaceId()), Kymo::eOk);
  ASSERT_EQ(source.setHasEditEntity(false), Kymo::eOk);
  ASSERT_EQ(source.setIsLinked(false), Kymo::eOk);
  QorInplaceEditorComponent copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.objectId(), db.modelSpaceId());
  EXPECT_FALSE(copy.hasEditEntity());
  EXPECT_FALSE(copy.isLinked());

  QorInplaceEditorOverride mark;
  ASSERT_EQ(mark.setEditorId(db.modelSpaceId()), Kymo::eOk);
  QorInplaceEditorOverride markCopy;
  ASSERT_EQ(markCopy.copyFrom(&mark), Kymo::eOk);
  EXPECT_EQ(markCopy.editorId(), db.modelSpaceId());
  // Component and override refuse each other as a source, in both directions, though both can copy
  // from their own kind.
  EXPECT_EQ(copy.copyFrom(&mark), Kymo::eInvalidInput);
  EXPECT_EQ(markCopy.copyFrom(&source), Kymo::eInvalidInput);
}

TEST_F(QorInplaceEditorTest, RemovingAnOverrideTakesTheFirstOfItsEditorOnly)
{
  KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
  // Positions are counted from here, so overrides already on the box don't disturb the indices
  // used below.
  const int before = box->overrideCount();
  const KyDbObjectId first = db.modelSpaceId(), second = db.paperSpaceId();
  for (KyDbObjectId editor : {first, second, first})
    qorAddInplaceEditorOverride(box.get(), editor);
  // The list is first, second, first. Taking out the earliest match leaves second, first; removing
  // every match would leave a single entry.
  qorRemoveInplaceEditorOverride(box.get(), first);
  ASSERT_EQ(box->overrideCount(), before + 2);
  const auto editorOf = [&](int i) {
    // An override of another class gives a null id, which makes the comparison below fail instead
    // of the test crash.
    const auto* mark = QorInplaceEditorOverride::cast(box->getOverride(before + i));
    return mark ? mark->editorId() : KyDbObjectId();
  };
  EXPECT_EQ(editorOf(0), second);
  EXPECT_EQ(editorOf(1), first);
}

TEST_F(QorInplaceEditorTest, ASavedAndReopenedEditReentersTheTableFromTheOverride)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  const std::string file = path("edit.qdf");
  // Saves are refused during an edit; a file written mid-edit comes from elsewhere.
  std::string message;
  // Writes the drawing directly, since a save through the database is refused while an edit runs.
  ASSERT_EQ(kydbWriteQdf(db, file, message), Kymo::eOk) << message;
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(file), Kymo::eOk);
  KyDbObjectId boxAgain, editorAgain;
  // Object ids belong to one open drawing, so the box is found again by its handle, which the file
  // keeps.
  ASSERT_EQ(reopened.getKyDbObjectId(boxAgain, boxId.handle()), Kymo::eOk);
  // No edit was begun in the reopened drawing, so the entry can only have been made from what was
  // read.
  ASSERT_TRUE(qorGetInplaceEditorForObject(boxAgain, editorAgain));
  EXPECT_EQ(editorAgain.handle(), editorId.handle());
}

TEST_F(QorInplaceEditorTest, ADxfSaveDuringAnEditFailsAndWritesNoFile)
{
  startEdit(std::make_unique<QorTestEditor>(1));
  const std::string file = path("edit.dxf");
  // The refusal has to come before the file is created, as the check for the missing file shows,
  // and the edit goes on undisturbed.
  EXPECT_NE(db.saveAs(file), Kymo::eOk);
  EXPECT_NE(db.lastFileMessage().find("in-place edit"), std::string::npos) << db.lastFileMessage();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(qorHasInplaceEdits(&db));
}

TEST_F(QorInplaceEditorTest, RemovingAnOverrideOfAnotherEditorStillDropsTheEntry)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
  // The box's own id stands for an editor that has no override here. The table's entry for the box
  // goes anyway, while the override list stays as it is.
  qorRemoveInplaceEditorOverride(box.get(), boxId);
  EXPECT_FALSE(qorHasInplaceEdits(&db));
  EXPECT_EQ(box->overrideCount(), 1) << "the override of " << editorId.handle().text() << " stays";
}

TEST_F(QorInplaceEditorTest, ARecordIsSavedAsOnlyWithParameters)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
  EXPECT_EQ(editor->editor()->saveComponentAs(0, nullptr), Kymo::eInvalidInput);
  // Still 0: null parameters are turned away by the editor before the component is asked.
  EXPECT_EQ(gSavedAs, 0);
  const QorInplaceEditingParams params;
  EXPECT_EQ(editor->editor()->saveComponentAs(0, &params), Kymo::eOk);
  EXPECT_EQ(gSavedAs, 1);
  EXPECT_EQ(editor->editor()->activeComponentCount(), 1) << "the edit profile stays";
}

TEST_F(QorInplaceEditorTest, TheRelayPassesAnEditProfilesChangeToItsEditorOnly)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(1));
  const KyDbObjectId entity = editEntityOf(editorId);
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForRead);
  // Four refusals follow, each with one wrong argument: no edited object, a message other than 1,
  // a class that doesn't fit the sender, and a sender that is no edit entity.
  EXPECT_EQ(qorRelayInplaceEditorMessage(profile.get(), nullptr, 1, nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(qorRelayInplaceEditorMessage(profile.get(), box.get(), 2, nullptr),
            Kymo::eInvalidInput);
  EXPECT_EQ(qorRelayInplaceEditorMessage(profile.get(), box.get(), 1, QorDbMassElem::desc()),
            Kymo::eNotThatKindOfClass);
  // The edited object is no edit entity of any editor.
  EXPECT_EQ(qorRelayInplaceEditorMessage(box.get(), box.get(), 1, nullptr), Kymo::eInvalidInput);
  // None of the refused calls got through to the component, so the 1 after the valid call comes
  // from that call alone.
  EXPECT_EQ(gEntityChanges, 0);
  EXPECT_EQ(
      qorRelayInplaceEditorMessage(profile.get(), box.get(), 1, QorDbEditInPlaceProfile::desc()),
      Kymo::eOk);
  EXPECT_EQ(gEntityChanges, 1);
  // The box was opened for read. Passing the message on must not leave it open for write.
  EXPECT_FALSE(box->isWriteEnabled()) << "the edited object is open as it was";
}

TEST_F(QorInplaceEditorTest, TheDrawingsEditListsItsEntitiesItsRecordAndItsStartState)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(2));
  KyDbObjectIdArray entities;
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
    editor->editor()->collectEditEntityIds(entities);
    // Paper space is just a recognisable id that can be found again through the edit below.
    ASSERT_EQ(editor->editor()->setStartStateId(db.paperSpaceId()), Kymo::eOk);
  }
  ASSERT_EQ(entities.size(), 2u);
  KyDbObjectIdArray ids;
  qorCollectInplaceEditIds(&db, ids);
  // Compares the order too: the drawing-wide list gives the entities in the order of the
  // components.
  EXPECT_EQ(ids, entities);
  KyDbObjectIdArray objects;
  qorCollectInplaceEditObjects(*qorInplaceEditorTable(&db), objects);
  // The wider list also has the edited box and the editor's record, and puts them ahead of the
  // edit entities.
  EXPECT_EQ(objects, (KyDbObjectIdArray{boxId, editorId, entities[0], entities[1]}));
  KyDbObjectId start;
  // The edited object need not come first among the ids.
  ASSERT_EQ(qorGetStartStateIdOfEdit({entities[1], boxId}, start), Kymo::eOk);
  EXPECT_EQ(start, db.paperSpaceId());
  EXPECT_EQ(qorGetStartStateIdOfEdit({}, start), Kymo::eInvalidInput);
  EXPECT_FALSE(qorIsSingleComponentEdit(boxId)) << "two components are active";
  EXPECT_FALSE(qorIsSingleComponentEdit(entities[0])) << "an edit entity is edited by none";
}

TEST_F(QorInplaceEditorTest, AnEditOfOneActiveComponentIsASingleComponentEdit)
{
  // The second component has no edit entity and is dropped when the edit begins, so the edit
  // counts as having a single one.
  startEdit(std::make_unique<QorTestEditor>(1, 1));
  EXPECT_TRUE(qorIsSingleComponentEdit(boxId));
  KyDbDatabase other(true);
  KyDbObjectId start;
  EXPECT_EQ(qorGetStartStateIdOfEdit({other.modelSpaceId()}, start), Kymo::eInvalidInput)
      << "a drawing without edits";
}

TEST_F(QorInplaceEditorTest, AComponentOfNoRecordNamesNoSourceAndClearsWhatItWasHanded)
{
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  // The outputs start with values they must not keep, so the checks show that a failed lookup
  // overwrites them.
  KyDbObjectId record = boxId, dictionary;
  bool flag = true;
  EXPECT_FALSE(qorComponentSourceRecord(entity, record, flag));
  EXPECT_TRUE(record.isNull());
  EXPECT_FALSE(flag);
  // Filled again because the first call has already cleared them; otherwise the second call could
  // pass without doing anything.
  record = boxId;
  flag = true;
  const KyRxClass* recordClass = QorDbMassElem::desc();
  EXPECT_FALSE(qorGetComponentSource(entity, record, flag, dictionary, recordClass));
  EXPECT_TRUE(record.isNull());
  EXPECT_FALSE(flag);
  EXPECT_TRUE(dictionary.isNull());
  EXPECT_EQ(recordClass, nullptr);
}

TEST_F(QorInplaceEditorTest, ComponentsAreDiscardedRemovedAndDetachedByTheirEditEntity)
{
  const KyDbObjectId editorId = startEdit(std::make_unique<QorTestEditor>(3));
  KyDbOpenGuard<QorDbInplaceEditor> record(editorId, KyDbOpenMode::eForWrite);
  QorImpInplaceEditor& editor = *record->editor();
  const KyDbObjectId second = editor.componentAt(1)->objectId(),
                     third = editor.componentAt(2)->objectId();
  // An id that no component has is no error: the call answers eOk and discards nothing.
  EXPECT_EQ(editor.discardComponentResult(boxId), Kymo::eOk);
  EXPECT_EQ(gDiscarded, 0) << "the edited object is no component's";
  EXPECT_EQ(editor.discardComponentResult(second), Kymo::eOk);
  EXPECT_EQ(gDiscarded, 1);
  // Later components move down by one: the former second is now at 0 and the third at 1, the index
  // used for detaching.
  ASSERT_EQ(editor.removeComponentAt(0), Kymo::eOk);
  ASSERT_EQ(editor.componentCount(), 2);
  EXPECT_EQ(editor.componentAt(0)->objectId(), second);
  // A detached component passes to the caller, who now owns it with its entity id intact, whereas
  // removeComponentAt hands nothing back.
  const std::unique_ptr<QorInplaceEditorComponent> detached = editor.detachComponentAt(1);
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(detached->objectId(), third);
  EXPECT_FALSE(editor.hasComponentFor(third));
  ASSERT_EQ(editor.removeAllComponents(), Kymo::eOk);
  EXPECT_EQ(editor.componentCount(), 0);
}

} // namespace

namespace {
/// Keeps each line drawn with the colour and lineweight it was drawn in, and each hatch's scale.
class QorEditProfileRecorder : public QorStreamKymo {
public:
  // One straight piece with the colour, weight and linetype that were current when it was drawn.
  // The stream goes on changing them, so they are noted on the spot.
  struct Line {
    KyGePoint3d from, to;
    std::uint16_t color;
    int weight;
    KyDbObjectId linetype;
  };
  using QorStreamKymo::QorStreamKymo;
  bool isDragging() const override { return dragging; }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.push_back({from, to, currentColorIndex(), currentLineWeight(), currentLinetype()});
  }
  // Breaks a polyline into its sides so that all drawing can be counted alike: five points give
  // four lines, and fewer than two points give none.
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool, int,
                         const KyGeVector3d*) override
  {
    for (std::uint32_t i = 1; i < count; ++i)
      linePrimitive(points[i - 1], points[i]);
  }
  // Notes the scale and draws nothing, so no hatch lines get into the counts of `lines`.
  void hatchProfile(const KyGeMatrix3d&, const QorDispCompHatch* component,
                    const QorGeProfile&) override
  {
    hatchScales.push_back(component->scale());
  }
  int countColored(std::uint16_t color) const
  {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const Line& line) { return line.color == color; }));
  }
  // True once the line drawn by QorTestShapeComponent has come through, recognised by its start
  // point.
  bool drewEditorMark() const
  {
    return std::any_of(lines.begin(), lines.end(), [](const Line& line) {
      return line.from.isEqualTo({100, 100, 0});
    });
  }
  bool dragging = false;
  std::vector<Line> lines;
  std::vector<double> hatchScales;
};

// Adds a display representation to the fixture's drawing, so the tests can draw an edit profile
// into a recorder and change its properties or the entity between two draws.
class QorEditProfileDisplayTest : public QorInplaceEditorTest {
protected:
  void SetUp() override
  {
    QorInplaceEditorTest::SetUp();
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(reps.setAt("QorDbDispRepEditInPlaceProfileTest",
                         std::make_unique<QorDbDispRepEditInPlaceProfile>(), &repId),
              Kymo::eOk);
    { // the first close gives it its default properties
      KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForWrite);
    }
  }
  // The entity is on the stream's object stack for the length of the draw and is taken off again
  // right after. It is opened for read, so a test must not hold it open for write when calling
  // this.
  int draw(KyDbObjectId id, QorEditProfileRecorder& stream)
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> entity(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    stream.pushObject(entity.get());
    const int drawn = rep->draw(&stream);
    stream.popObject();
    return drawn;
  }
  // Finds the properties through the representation and opens them for write. That works only if
  // nothing has kept them open, so a call after a draw also shows that the draw released them.
  template <class Change> void changeProps(Change change)
  {
    KyDbObjectId propsId;
    {
      KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
      propsId = rep->dispPropsId();
    }
    KyDbOpenGuard<QorDbDispPropsEditInPlaceProfile> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    change(*props);
  }
  template <class Change> void changeEntity(KyDbObjectId id, Change change)
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> entity(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(entity);
    change(*entity);
  }

  KyDbObjectId repId;
};

TEST_F(QorEditProfileDisplayTest, TheProfileShowsHatchedAtTheEditsSizeWithItsCrossAndEditor)
{
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  QorDispCompHatch defaults;
  defaults.applyObjectDefaults(&db);
  changeProps([&](QorDbDispPropsEditInPlaceProfile& props) {
    // The scale is set relative to the default, so the test doesn't depend on the default's value:
    // the hatch is expected at 2 x 0.15 = 0.3.
    props.hatchComponent()->setScale(2 * defaults.scale());
  });
  QorEditProfileRecorder stream(&db);
  EXPECT_EQ(draw(entity, stream), 1);
  // Twice the default scale at the 4 by 2 shape's measure (0.15).
  ASSERT_EQ(stream.hatchScales.size(), 1u);
  EXPECT_NEAR(stream.hatchScales[0], 0.3, 1e-9);
  // Two rings of four sides and the two lines of the cross, all in the profile's colour.
  EXPECT_EQ(stream.countColored(151), 10);
  // The cross spans a square of a twentieth of the profile's area: 0.05 x 7 = 0.35, the root is
  // about 0.592, and half of that is about 0.296 on either side of the insertion point.
  const double h = 0.5 * std::sqrt(0.05 * 7.0); // the 4 by 2 shape less its hole
  EXPECT_TRUE(std::any_of(stream.lines.begin(), stream.lines.end(), [&](const auto& line) {
    return line.from.isEqualTo({-h, -h, 0}) && line.to.isEqualTo({h, h, 0});
  })) << "the cross sits on the insertion point";
  EXPECT_TRUE(stream.drewEditorMark());
  // The draw let go of the properties, and the profile draws with component 0.
  changeProps(
      [](QorDbDispPropsEditInPlaceProfile& props) { props.component(0)->setColorIndex(5); });
  QorEditProfileRecorder recoloured(&db);
  draw(entity, recoloured);
  EXPECT_EQ(recoloured.countColored(5), 10);

  changeEntity(entity, [](QorDbEditInPlaceProfile& profile) {
    profile.data()->setOption(QorImpEditInPlaceProfile::kProfileDrawn, false);
  });
  QorEditProfileRecorder hidden(&db);
  draw(entity, hidden);
  ASSERT_EQ(hidden.lines.size(), 1u) << "only the editor's graphics";
  EXPECT_TRUE(hidden.drewEditorMark());
  EXPECT_TRUE(hidden.hatchScales.empty());
  // The same recorder is used again with its lines cleared, so only the dragging flag differs from
  // the draw before.
  hidden.dragging = true;
  hidden.lines.clear();
  draw(entity, hidden);
  // Eight sides and the cross's two lines again, although the option that hides the profile is
  // still set.
  EXPECT_EQ(hidden.countColored(5), 10) << "a drag shows the profile anyway";
  EXPECT_FALSE(hidden.drewEditorMark()) << "but not the editor's graphics";
}

TEST_F(QorEditProfileDisplayTest, SegmentModeOneDrawsMarkedSegmentsByTheirVisibility)
{
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  changeEntity(entity, [](QorDbEditInPlaceProfile& profile) {
    ASSERT_EQ(profile.setProfile(markedRectangle().get()), Kymo::eOk);
    ASSERT_EQ(profile.setSegmentMode(1), Kymo::eOk);
    // The cross is drawn in the profile's colour and would add two lines to the count for 151.
    profile.data()->setShowInsertionPoint(false);
  });
  QorEditProfileRecorder stream(&db);
  draw(entity, stream);
  // Composite sides 5 and 7 are visible and take colour 3, side 6 is hidden and takes colour 1,
  // and the side marked -1 keeps the ordinary colour.
  EXPECT_EQ(stream.countColored(3), 2) << "bottom and top, marked and shown";
  EXPECT_EQ(stream.countColored(1), 1) << "the right side, marked and hidden";
  EXPECT_EQ(stream.countColored(151), 1) << "the unmarked left side";
}

TEST_F(QorEditProfileDisplayTest, ARefusedShapeShowsWhileDraggingAndGoesAfter)
{
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  changeEntity(entity, [](QorDbEditInPlaceProfile& profile) {
    profile.data()->setShowInsertionPoint(false);
    // The refused shape is handed over and not copied from a drag, so the test controls exactly
    // what the preview must show: a 9 by 9 square.
    ASSERT_EQ(profile.setRejectedProfile(rectangle(9, 9)), Kymo::eOk);
  });
  QorEditProfileRecorder dragging(&db);
  dragging.dragging = true;
  const KyDbObjectId dashed = qorAddTestLinetype(db, "DASHED");
  {
    // The preview is dashed: grip linetype 3 of the user-interface services.
    QorTestGuiServices gui({}, {}, {}, dashed);
    draw(entity, dragging);
  }
  const auto preview = std::count_if(dragging.lines.begin(), dragging.lines.end(),
                                     [](const auto& line) { return line.color == 1; });
  // Four lines are the four sides of the refused square; the real shape is drawn in another
  // colour.
  EXPECT_EQ(preview, 4);
  // Both ways round: the preview's lines are dashed and of weight 5, and no other line may pick up
  // the dashed linetype.
  EXPECT_TRUE(std::all_of(dragging.lines.begin(), dragging.lines.end(), [&](const auto& line) {
    return line.color == 1 ? line.weight == 5 && line.linetype == dashed : line.linetype != dashed;
  }));
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForRead);
    EXPECT_NE(profile->rejectedProfile(), nullptr) << "a drag keeps it";
  }
  QorEditProfileRecorder still(&db);
  draw(entity, still);
  // Without a drag the refused shape is not drawn even once, and the same draw removes it from the
  // entity.
  EXPECT_EQ(still.countColored(1), 0);
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForRead);
  EXPECT_EQ(profile->rejectedProfile(), nullptr) << "the first draw after the drag clears it";
}

TEST_F(QorEditProfileDisplayTest, AProfilesOwnPropertiesDrawItAndOfferWhatItsSegmentModeUses)
{
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  KyDbObjectId propsId;
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForWrite);
    auto own = std::make_unique<QorDbDispPropsEditInPlaceProfile>();
    own->component(0)->setColorIndex(6);
    // addToObject takes the record through a pointer to the general object class, so the specific
    // one is moved into such a pointer first.
    std::unique_ptr<KyDbObject> record = std::move(own);
    ASSERT_EQ(QorOverride::addToObject(profile.get(), record, propsId), Kymo::eOk);
    auto override = std::make_unique<QorOverrideDispProps>();
    ASSERT_EQ(override->setDispRepId(repId), Kymo::eOk);
    // The override ties this one representation to the profile's own properties. Both ids are
    // needed for the draw to choose them over the representation's.
    ASSERT_EQ(override->setDispPropsId(propsId), Kymo::eOk);
    ASSERT_EQ(profile->addOverride(std::move(override)), Kymo::eOk);
  }
  QorEditProfileRecorder stream(&db);
  draw(entity, stream);
  EXPECT_EQ(stream.countColored(6), 10);
  // Opens the properties anew on each call, because the answer depends on the segment mode the
  // profile has at that moment.
  const auto offered = [&] {
    KyDbOpenGuard<QorDbDispPropsEditInPlaceProfile> props(propsId, KyDbOpenMode::eForRead);
    std::vector<std::string> names;
    std::vector<QorDispComp*> components;
    props->getDispComponents(names, components);
    return components.size();
  };
  EXPECT_EQ(offered(), 2u) << "segment mode 0 has no marked segments";
  changeEntity(entity, [](QorDbEditInPlaceProfile& profile) { profile.setSegmentMode(1); });
  // In segment mode 1 the components for marked visible and marked hidden segments are offered
  // too: 2 + 2.
  EXPECT_EQ(offered(), 4u);
}

TEST_F(QorEditProfileDisplayTest, SnapAndIntersectionPassesLeaveTheEditorsGraphicsOut)
{
  /// Notes whether the editor's mark came through.
  class Intersections : public QorStreamIntersect {
  public:
    using QorStreamIntersect::QorStreamIntersect;
    void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
    {
      // Remembers a hit and then passes every line on, so the intersection pass works as it would
      // without this class.
      marked = marked || from.isEqualTo({100, 100, 0});
      QorStreamIntersect::linePrimitive(from, to);
    }
    bool marked = false;
  };
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  Intersections stream(&db, 0);
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  stream.pushObject(profile.get());
  // The profile itself is still drawn; only the editor's additions are left out of such a pass.
  EXPECT_EQ(rep->draw(&stream), 1);
  stream.popObject();
  EXPECT_FALSE(stream.marked);
}

TEST_F(QorEditProfileDisplayTest, ComponentsOfPropertiesOpenForReadRefuseChanges)
{
  KyDbObjectId propsId;
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    propsId = rep->dispPropsId();
  }
  KyDbOpenGuard<QorDbDispPropsEditInPlaceProfile> props(propsId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(props);
  const std::uint16_t before = props->component(2)->colorIndex();
  // Picks a colour that differs from the present one, so the unchanged value afterwards can't be a
  // coincidence.
  EXPECT_NE(props->component(2)->setColorIndex(before == 5 ? 6 : 5), Kymo::eOk);
  EXPECT_EQ(props->component(2)->colorIndex(), before);
}

TEST_F(QorEditProfileDisplayTest, AuditRepairsTheComponents)
{
  changeProps([&](QorDbDispPropsEditInPlaceProfile& props) {
    // A layer's id is a real object of the wrong kind, so the audit has to look at what the id
    // leads to and not just whether it is null.
    ASSERT_EQ(props.component(3)->setLinetypeId(db.layerZero()), Kymo::eOk); // no linetype
    // `true` asks the audit to repair, and the linetype comes back as ByBlock.
    KyDbAuditInfo audit(true);
    props.audit(&audit);
    EXPECT_EQ(props.component(3)->linetypeId(), db.byBlockLinetype());
  });
}

TEST_F(QorEditProfileDisplayTest, PropertiesOfNoProfileOfferAllFourComponentsInTheirColours)
{
  QorDbDispPropsEditInPlaceProfile loose;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  // Properties that belong to no profile have no segment mode to narrow the list, so all four
  // components are offered.
  loose.getDispComponents(names, components);
  ASSERT_EQ(components.size(), 4u);
  EXPECT_EQ(names[1], "Hatch");
  EXPECT_EQ(components[1], loose.hatchComponent());
  const std::uint16_t colors[] = {151, 151, 3, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loose.component(i)->colorIndex(), colors[i]) << "component " << i;
    EXPECT_EQ(loose.component(i)->lineWeight(), 30) << "component " << i;
  }
  // Valid indices are 0 to 3. One past the end gives null, which a caller must be ready for.
  EXPECT_EQ(loose.component(4), nullptr);
}

TEST_F(QorEditProfileDisplayTest, NewPropertiesTakeTheDrawingsDefaultsForEveryComponent)
{
  QorDbDispPropsEditInPlaceProfile loose;
  // Fills in the drawing's layer zero and ByBlock linetype for each component and leaves the
  // colours from construction alone.
  loose.setDatabaseDefaults(&db);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loose.component(i)->layerId(), db.layerZero());
    EXPECT_EQ(loose.component(i)->linetypeId(), db.byBlockLinetype());
    EXPECT_EQ(loose.component(i)->colorIndex(), i < 2 ? 151 : i == 2 ? 3 : 1) << "colours kept";
  }
}

TEST_F(QorEditProfileDisplayTest, StretchingMovesGripsButKeepsTheRule)
{
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  changeEntity(entity, [](QorDbEditInPlaceProfile& profile) {
    // Replaces the shape with a hole by a single ring; with two rings the rule would refuse every
    // move below. The constraint itself stays, as the check further down confirms.
    ASSERT_EQ(profile.setProfile(rectangle(4, 2).get()), Kymo::eOk);
  });
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForWrite);
  ASSERT_EQ(profile->shapeConstraint(), kQorEditProfileRectangle);
  // A zero offset gets an error of its own, unlike a refused move, which answers eOk and leaves
  // the shape as it was.
  EXPECT_EQ(rep->moveStretchPointsAt(profile.get(), {0}, KyGeVector3d()), Kymo::eZeroLength);
  const double before = profile->profile()->area();
  // Grip 2 is vertex 1 of the outer ring: alone it would bend the rectangle.
  ASSERT_EQ(rep->moveStretchPointsAt(profile.get(), {2}, {1, 0, 0}), Kymo::eOk);
  EXPECT_DOUBLE_EQ(profile->profile()->area(), before) << "a rectangle must stay one";
  // Vertices 1 and 2 together widen it.
  ASSERT_EQ(rep->moveStretchPointsAt(profile.get(), {2, 4}, {1, 0, 0}), Kymo::eOk);
  // Both right-hand corners move by 1, so 4 by 2 becomes 5 by 2 and the area goes from 8 to 10.
  EXPECT_DOUBLE_EQ(profile->profile()->area(), before + 2.0);
  std::vector<KyGePoint3d> points;
  // Succeeds with an empty list, although moveStretchPointsAt does accept grip numbers.
  EXPECT_EQ(rep->getStretchPoints(profile.get(), points), Kymo::eOk);
  EXPECT_TRUE(points.empty());
}

// A stretch's offset is in the drawing: a turned profile takes it in its own axes.
TEST_F(QorEditProfileDisplayTest, StretchingATurnedProfileMovesItInItsOwnAxes)
{
  const KyDbObjectId entity = editEntityOf(startEdit(std::make_unique<QorTestEditor>(1)));
  changeEntity(entity, [](QorDbEditInPlaceProfile& profile) {
    ASSERT_EQ(profile.setProfile(rectangle(4, 2).get()), Kymo::eOk);
    // After a quarter turn the profile's X axis points along the drawing's Y, so the offset (0, 1,
    // 0) used below has to arrive in the profile as (1, 0).
    ASSERT_EQ(profile.setEcs(KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis)),
              Kymo::eOk);
  });
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(entity, KyDbOpenMode::eForWrite);
  const double before = profile->profile()->area();
  // Its X axis is the drawing's Y: moving its right side up the drawing widens it.
  ASSERT_EQ(rep->moveStretchPointsAt(profile.get(), {2, 4}, {0, 1, 0}), Kymo::eOk);
  // Taken without the turn, the offset would push the right side upwards into a slanted shape. The
  // rectangle rule would refuse that, and the area would stay at 8 instead of reaching 10.
  EXPECT_DOUBLE_EQ(profile->profile()->area(), before + 2.0);
}

} // namespace
