// QorMaskBlockDisplayTest.cpp - mask block references in a loaded library:
// what they draw under their components, what they hide of a masked object,
// the location grip, and the in-place editor of their definition's outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorCoreModuleTest.h"
#include "QorDbDispRepMaskBlockRef.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbMaskBlockRef.h"
#include "QorDbMaskBlockRefProfEditor.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditCommands.h"
#include "QorStreamKymo.h"

namespace {

/// Keeps the end points of everything drawn as lines or polylines.
class QorPointRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Each line adds two points, so a drawing of one line and nothing else holds exactly two.
  // EachComponentSwitchesItsOwnPart tells the block's line from an outline by that count.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    points.push_back(from);
    points.push_back(to);
  }
  // Adds the vertices as they were handed over and ignores the unnamed arguments, so a polyline of
  // n vertices counts as n points.
  void polylinePrimitive(const KyGePoint3d* drawn, std::uint32_t count, bool, int,
                         const KyGeVector3d*) override
  {
    points.insert(points.end(), drawn, drawn + count);
  }
  /// Lower left and upper right of what was drawn in x and y.
  std::pair<KyGePoint2d, KyGePoint2d> extents() const
  {
    // The start values are inverted so that the first point replaces both corners. Points (10, 5)
    // and (12, 8) end as low (10, 5) and high (12, 8). With nothing drawn the corners stay
    // inverted, so check that points isn't empty where that can happen.
    constexpr double big = std::numeric_limits<double>::max();
    KyGePoint2d low(big, big), high(-big, -big);
    for (const KyGePoint3d& p : points) {
      low = KyGePoint2d(std::min(low.x, p.x), std::min(low.y, p.y));
      high = KyGePoint2d(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return {low, high};
  }
  std::vector<KyGePoint3d> points;
};

// Builds a profile of one ring and leaves it to the caller. The first corner isn't repeated at the
// end of the list. Callers that pass *polygon(...) use a temporary that dies with the statement,
// so the callee has to take what it needs before it returns.
std::unique_ptr<QorGeProfile> polygon(const std::vector<KyGePoint2d>& corners)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(corners));
  return profile;
}

/// Whether the profile's first ring has a vertex at the point.
bool hasVertex(const QorGeProfile* profile, const KyGePoint2d& point)
{
  // A missing or empty profile counts as having no such vertex, so a caller gets a failed
  // expectation and not a null dereference.
  if (!profile || profile->numRings() == 0)
    return false;
  const QorGeRing& ring = *profile->ringAt(0);
  // Looking at start points alone finds the last corner too, because the ring has a segment
  // leading from it back to the first. For the triangle (0, 0), (3, 0), (0, 3) the point (0, 3) is
  // found as the start of that closing segment.
  for (int i = 0; i < ring.numSegments(); ++i)
    if (ring.segmentAt(i)->startPoint().isEqualTo(point))
      return true;
  return false;
}

// Gives each test a database of its own with the core module loaded, one mask block representation
// (repId) and one definition named Triangle (definitionId). The helpers work on these by id and
// open objects just for the length of a call, so a test can open the same objects again
// afterwards.
class QorMaskBlockDisplayTest : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    // The base set-up runs first and the module is loaded before a Qor class is used; the
    // definition comes last, once the database is the working one. An ASSERT here ends the set-up,
    // and Google Test then skips the test body.
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(loadCore());
    hostApplicationServices()->setWorkingDatabase(&db);
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(reps.setAt("QorDbDispRepMaskBlockRefTest",
                         std::make_unique<QorDbDispRepMaskBlockRef>(), &repId),
              Kymo::eOk);
    { // the first close gives it its default properties
      // Nothing is changed through this guard. Opening for write and closing is the whole purpose,
      // since showComponent later asks the representation for its dispPropsId.
      KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForWrite);
    }
    // The corners (3, 0) and (0, 3) are the numbers the edit tests scale: at scale (2, 4) they
    // become (6, 0) and (0, 12).
    definitionId = addDefinition("Triangle", {{0, 0}, {3, 0}, {0, 3}});
  }
  void TearDown() override
  {
    // The host services hold the address of the member db, so it is taken back here, before the
    // fixture and its database are destroyed.
    hostApplicationServices()->setWorkingDatabase(nullptr);
    QorCoreModuleTest::TearDown();
  }
  // Files a new definition under the name and answers its id. The checks are EXPECT and not ASSERT
  // because a fatal assertion needs a function returning void; after a failure the id may
  // therefore be null.
  KyDbObjectId addDefinition(const char* name, const std::vector<KyGePoint2d>& corners,
                             KyDbObjectId block = {})
  {
    auto definition = std::make_unique<QorDbMaskBlockDef>();
    EXPECT_EQ(definition->setProfile(*polygon(corners)), Kymo::eOk);
    EXPECT_EQ(definition->setBlockId(block), Kymo::eOk);
    QorDictMaskBlockDef definitions(&db);
    EXPECT_TRUE(definitions.isValid());
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, std::move(definition), &id), Kymo::eOk);
    return id;
  }
  // Sets definition, scale and location while the reference is still held by the unique_ptr, then
  // hands it to model space, which owns it from then on. The guard on model space ends with the
  // call, so references can be added one after another.
  KyDbObjectId addReference(KyDbObjectId definition, const KyGeScale3d& scale,
                            const KyGePoint3d& at = KyGePoint3d::kOrigin)
  {
    auto reference = std::make_unique<QorDbMaskBlockRef>();
    EXPECT_EQ(reference->setDefinitionId(definition), Kymo::eOk);
    EXPECT_EQ(reference->setScale(scale), Kymo::eOk);
    EXPECT_EQ(reference->setLocation(at), Kymo::eOk);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(reference)), Kymo::eOk);
    return id;
  }
  /// Draws the reference with the representation; what `draw` answered.
  int draw(KyDbObjectId id, QorPointRecorder& stream)
  {
    KyDbOpenGuard<QorDbMaskBlockRef> reference(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    // The representation's draw is given no entity, just the stream, so the reference has to be
    // pushed before the call. It is popped before the guards close it, so the stream isn't left
    // with a pointer to a closed object.
    stream.pushObject(reference.get());
    const int drawn = rep->draw(&stream);
    stream.popObject();
    return drawn;
  }
  /// Switches a component of the representation's default properties.
  void showComponent(bool boundary, bool visible)
  {
    // The id is fetched in a scope of its own, so the representation is closed again before its
    // properties are opened for write.
    KyDbObjectId propsId;
    {
      KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
      propsId = rep->dispPropsId();
    }
    // The change is made to the properties in the database and outlives this call. A test that
    // needs a certain state sets both components itself.
    KyDbOpenGuard<QorDbDispPropsMaskBlock> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    QorDispCompEnt* component = boundary ? props->boundaryComponent() : props->blockComponent();
    ASSERT_EQ(component->setVisible(visible), Kymo::eOk);
  }
  const QorGeProfile* definitionProfile(QorDbMaskBlockDef*& opened)
  {
    EXPECT_EQ(QorDbMaskBlockDef::open(opened, definitionId, KyDbOpenMode::eForRead), Kymo::eOk);
    return opened ? opened->profile() : nullptr;
  }
  /// Whether the definition's outline has a vertex at the point.
  bool definitionHasVertex(const KyGePoint2d& point)
  {
    // The answer is worked out while the guard holds the definition open, so no pointer to its
    // profile leaves the function. A definition that can't be opened answers false.
    KyDbOpenGuard<QorDbMaskBlockDef> definition(definitionId, KyDbOpenMode::eForRead);
    return definition && hasVertex(definition->profile(), point);
  }
  /// The outline editor's id on the reference; null when the edit didn't begin.
  KyDbObjectId beginEdit(KyDbObjectId reference)
  {
    auto record = std::make_unique<QorDbMaskBlockRefProfEditor>();
    // The editor learns which object it edits before the record is handed over, because components
    // can't be made without one, as OnlyAnEditedObjectGetsAComponent shows.
    record->editor()->setEditedObjectId(reference);
    return qorBeginInplaceEdit(reference, std::move(record));
  }
  KyDbObjectId editProfileOf(KyDbObjectId editorId)
  {
    // Expects exactly one component and answers the id of its edit profile. With another count, or
    // when the editor can't be opened, the id is null, and the callers' check on the opened
    // profile fails.
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
    return editor && editor->editor()->componentCount() == 1
               ? editor->editor()->componentAt(0)->objectId()
               : KyDbObjectId();
  }

  KyDbDatabase db{true};
  KyDbObjectId repId, definitionId;
};

TEST_F(QorMaskBlockDisplayTest, TheOutlineShowsAtTheReferencesScaleAndPlace)
{
  // The unit square at scale (2, 3) is 2 wide and 3 high; moved to (10, 5) it reaches from there
  // to (12, 8). Unequal factors show up a swap of x and y.
  const KyDbObjectId square = addDefinition("Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const KyDbObjectId reference = addReference(square, KyGeScale3d(2, 3, 1), {10, 5, 0});
  QorPointRecorder stream(&db);
  EXPECT_EQ(draw(reference, stream), 1);
  const auto [low, high] = stream.extents();
  EXPECT_TRUE(low.isEqualTo(KyGePoint2d(10, 5)));
  EXPECT_TRUE(high.isEqualTo(KyGePoint2d(12, 8)));
}

TEST_F(QorMaskBlockDisplayTest, EachComponentSwitchesItsOwnPart)
{
  // The guards on the block table and the record close when the lambda returns, so the block is
  // complete and closed before a definition refers to it.
  const KyDbObjectId block = [&] {
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Mark");
    KyDbObjectId id;
    KyDbOpenGuard<KyDbBlockTable> table(db.blockTableId(), KyDbOpenMode::eForWrite);
    table->add(std::move(record), id);
    KyDbOpenGuard<KyDbBlockTableRecord> opened(id, KyDbOpenMode::eForWrite);
    KyDbObjectId line;
    opened->appendKyDbEntity(
        line, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 5, 0)));
    return id;
  }();
  const KyDbObjectId marked = addDefinition("Marked", {{0, 0}, {1, 0}, {0, 1}}, block);
  const KyDbObjectId reference = addReference(marked, KyGeScale3d(2, 2, 1));
  struct Case {
    const char* name;
    bool boundary, block;
    KyGePoint2d high;
  };
  // At scale 2 the outline reaches (2, 2) and the block's line, ending at (5, 5), reaches (10,
  // 10). With the line shown the upper corner is the same with or without the outline, so the
  // number of points has to tell those two cases apart.
  for (const Case& c :
       {Case{"both", true, true, {10, 10}}, Case{"outline only", true, false, {2, 2}},
        Case{"block only", false, true, {10, 10}}}) {
    SCOPED_TRACE(c.name);
    // Both switches are set on each pass because the previous pass left its own values in the
    // database.
    showComponent(true, c.boundary);
    showComponent(false, c.block);
    QorPointRecorder stream(&db);
    EXPECT_EQ(draw(reference, stream), 1);
    ASSERT_FALSE(stream.points.empty());
    EXPECT_TRUE(stream.extents().second.isEqualTo(c.high));
    // Without its outline the block's line alone is drawn: two points.
    EXPECT_EQ(stream.points.size() == 2, !c.boundary);
  }
  // With both parts off just the absence of points is checked; what draw answers in that case is
  // left open.
  showComponent(true, false);
  showComponent(false, false);
  QorPointRecorder stream(&db);
  draw(reference, stream);
  EXPECT_TRUE(stream.points.empty());
}

TEST_F(QorMaskBlockDisplayTest, AReferenceWithoutItsDefinitionDrawsItsPlaceholder)
{
  const KyDbObjectId reference = addReference(definitionId, KyGeScale3d(4, 2, 1));
  // The temporary guard lives to the end of the statement, so the definition is erased and closed
  // again before the reference is drawn.
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(definitionId, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  QorPointRecorder stream(&db);
  EXPECT_EQ(draw(reference, stream), 1);
  // The rectangle of its extents, centred on its location, beside the placeholder's marker.
  const auto drew = [&](const KyGePoint3d& corner) {
    return std::ranges::any_of(stream.points, [&](const auto& p) { return p.isEqualTo(corner); });
  };
  // Half of the scale (4, 2) to each side of the origin gives (-2, -1) and (2, 1). Triangle's own
  // outline would have had (0, 0), (12, 0) and (0, 6), so neither corner can come from it.
  EXPECT_TRUE(drew({-2, -1, 0}));
  EXPECT_TRUE(drew({2, 1, 0}));
}

TEST_F(QorMaskBlockDisplayTest, TheOneGripMovesTheLocation)
{
  const KyDbObjectId id = addReference(definitionId, KyGeScale3d(1, 1, 1), {1, 2, 0});
  // The reference stays open for write through the whole test, since moveGripPointsAt changes the
  // opened object directly and location() is read from the same one.
  KyDbOpenGuard<QorDbMaskBlockRef> reference(id, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  std::vector<KyGePoint3d> grips;
  std::vector<int> modes, geometry;
  ASSERT_EQ(rep->getGripPoints(reference.get(), grips, modes, geometry), Kymo::eOk);
  ASSERT_EQ(grips, std::vector<KyGePoint3d>{KyGePoint3d(1, 2, 0)});
  // A zero vector is reported as eZeroLength, while a set of grips that can't be moved is answered
  // with eOk and simply has no effect. The location has to be read to tell that from a real move.
  EXPECT_EQ(rep->moveGripPointsAt(reference.get(), {0}, KyGeVector3d()), Kymo::eZeroLength);
  EXPECT_EQ(rep->moveGripPointsAt(reference.get(), {0, 1}, KyGeVector3d(5, 0, 0)), Kymo::eOk);
  EXPECT_EQ(rep->moveGripPointsAt(reference.get(), {1}, KyGeVector3d(5, 0, 0)), Kymo::eOk);
  EXPECT_TRUE(reference->location().isEqualTo(KyGePoint3d(1, 2, 0))) << "only grip 0 alone moves";
  // With grip 0 alone the vector is added to the location: (1, 2, 0) plus (5, 0, 0) is (6, 2, 0).
  EXPECT_EQ(rep->moveGripPointsAt(reference.get(), {0}, KyGeVector3d(5, 0, 0)), Kymo::eOk);
  EXPECT_TRUE(reference->location().isEqualTo(KyGePoint3d(6, 2, 0)));
}

TEST_F(QorMaskBlockDisplayTest, ReferencesAndDefinitionsAreGatheredForOverrides)
{
  const KyDbObjectId id = addReference(definitionId, KyGeScale3d(1, 1, 1));
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  // A reference gathers itself first and then its definition, a definition just itself, and an
  // object of another kind nothing. The arrays are compared element by element, so the order
  // counts.
  for (const auto& [name, object, expected] :
       std::vector<std::tuple<const char*, KyDbObjectId, KyDbObjectIdArray>>{
           {"reference", id, {id, definitionId}},
           {"definition", definitionId, {definitionId}},
           {"other", db.layerZero(), {}}}) {
    SCOPED_TRACE(name);
    // Opened as the common base class because the three cases are objects of different classes;
    // collectObject has to find out for itself what it was given.
    KyDbOpenGuard<KyDbObject> opened(object, KyDbOpenMode::eForRead);
    KyDbObjectIdArray ids;
    std::vector<std::string> names;
    rep->collectObject(opened.get(), ids, names);
    EXPECT_EQ(ids, expected);
    // Names run parallel to the ids, one for each id gathered.
    EXPECT_EQ(names.size(), expected.size());
  }
}

// The edit profile shows the definition at the reference's scale; a vertex
// moved to (2, 4) on a reference of scale (2, 4) lands on (1, 1).
TEST_F(QorMaskBlockDisplayTest, ASavedEditScalesTheOutlineBackIntoTheDefinition)
{
  const KyDbObjectId reference = addReference(definitionId, KyGeScale3d(2, 4, 1), {7, 7, 0});
  // A second reference to the same definition at scale 1, so that its scaled outline has the
  // definition's own numbers.
  const KyDbObjectId other = addReference(definitionId, KyGeScale3d(1, 1, 1));
  const KyDbObjectId editorId = beginEdit(reference);
  ASSERT_FALSE(editorId.isNull()) << mOutput.take();
  const KyDbObjectId editProfile = editProfileOf(editorId);
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfile, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(profile);
    // The triangle's corners times (2, 4): (3, 0) gives (6, 0) and (0, 3) gives (0, 12). The
    // location (7, 7) isn't part of the vertices; the profile carries it separately.
    EXPECT_TRUE(hasVertex(profile->profile(), KyGePoint2d(6, 0)));
    EXPECT_TRUE(hasVertex(profile->profile(), KyGePoint2d(0, 12)));
    EXPECT_TRUE(profile->location().isEqualTo(KyGePoint3d(7, 7, 0)));
    EXPECT_FALSE(profile->data()->showInsertionPoint());
    EXPECT_TRUE(profile->data()->option(QorImpEditInPlaceProfile::kOptionBit3));
    // The new outline is given in the scaled numbers the profile shows. On saving they are divided
    // by the scale: (2, 4) becomes (1, 1) and (0, 12) becomes (0, 3).
    ASSERT_EQ(profile->setProfile(polygon({{0, 0}, {2, 4}, {0, 12}}).get()), Kymo::eOk);
  }
  EXPECT_TRUE(definitionHasVertex(KyGePoint2d(3, 0))) << "nothing changes before the save";
  // The second argument chooses between saving the edits (true) and discarding them (false, as in
  // ADiscardedEditPutsTheOutlineOfItsStartBack).
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
  EXPECT_TRUE(definitionHasVertex(KyGePoint2d(1, 1)));
  EXPECT_TRUE(definitionHasVertex(KyGePoint2d(0, 3)));
  KyDbOpenGuard<QorDbMaskBlockRef> second(other, KyDbOpenMode::eForRead);
  EXPECT_TRUE(hasVertex(second->profileInScale().get(), KyGePoint2d(1, 1)))
      << "every reference of the definition masks with the new outline";
}

// A mirrored reference shows its outline mirrored and gives it back unmirrored.
TEST_F(QorMaskBlockDisplayTest, AMirroredReferenceGivesItsOutlineBackUnmirrored)
{
  const KyDbObjectId reference = addReference(definitionId, KyGeScale3d(-2, 4, 1));
  const KyDbObjectId editorId = beginEdit(reference);
  ASSERT_FALSE(editorId.isNull()) << mOutput.take();
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfileOf(editorId),
                                                   KyDbOpenMode::eForWrite);
    ASSERT_TRUE(profile);
    // The sign of the scale is kept: 3 times -2 puts the corner at (-6, 0). On the way back (-2,
    // 4) divided by (-2, 4) is (1, 1), positive again.
    EXPECT_TRUE(hasVertex(profile->profile(), KyGePoint2d(-6, 0)));
    ASSERT_EQ(profile->setProfile(polygon({{0, 0}, {-2, 4}, {0, 12}}).get()), Kymo::eOk);
  }
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
  EXPECT_TRUE(definitionHasVertex(KyGePoint2d(1, 1)));
  EXPECT_TRUE(definitionHasVertex(KyGePoint2d(0, 3)));
}

// While the edit runs the edit profile follows the reference's scale and system.
TEST_F(QorMaskBlockDisplayTest, TheEditProfileFollowsTheReferenceWhileItIsEdited)
{
  const KyDbObjectId reference = addReference(definitionId, KyGeScale3d(2, 4, 1), {7, 7, 0});
  const KyDbObjectId editorId = beginEdit(reference);
  ASSERT_FALSE(editorId.isNull()) << mOutput.take();
  {
    // The reference is changed in a scope of its own, so it is closed when the editor's block
    // below opens it for read.
    KyDbOpenGuard<QorDbMaskBlockRef> edited(reference, KyDbOpenMode::eForWrite);
    ASSERT_EQ(edited->setScale(KyGeScale3d(1, 2, 1)), Kymo::eOk);
    ASSERT_EQ(edited->setLocation(KyGePoint3d(1, 1, 0)), Kymo::eOk);
    ASSERT_EQ(edited->setRotation(std::numbers::pi / 2), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
    KyDbOpenGuard<QorDbMaskBlockRef> edited(reference, KyDbOpenMode::eForRead);
    // The editor works on the opened reference it is given here, and the pointer is taken back
    // before the guard closes the object. Without the reset the editor would keep a pointer past
    // the time it may be used.
    editor->editor()->setOpenedEditedObject(edited.get());
    EXPECT_EQ(editor->editor()->editedObjectModified(), Kymo::eOk);
    editor->editor()->setOpenedEditedObject(nullptr);
  }
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfileOf(editorId), KyDbOpenMode::eForRead);
  ASSERT_TRUE(profile);
  // The new scale (1, 2) applied to the definition's corners gives (3, 0) and (0, 6). Had the
  // profile kept the scale of the start it would still show (6, 0) and (0, 12).
  EXPECT_TRUE(hasVertex(profile->profile(), KyGePoint2d(3, 0)));
  EXPECT_TRUE(hasVertex(profile->profile(), KyGePoint2d(0, 6)));
  KyGeMatrix3d ecs;
  profile->getEcs(ecs);
  // A quarter turn takes (1, 0) to (0, 1), and the location (1, 1) then moves it to (1, 2). One
  // point thus checks rotation and location together.
  EXPECT_TRUE(KyGePoint3d(1, 0, 0).transformBy(ecs).isEqualTo(KyGePoint3d(1, 2, 0)));
}

TEST_F(QorMaskBlockDisplayTest, TheEditorPutsItsEditProfilesInTheProfileEditState)
{
  // The class can be asked for on a bare editor, with no edited object set and no edit begun.
  const QorDbMaskBlockRefProfEditor editor;
  EXPECT_EQ(editor.editStateClass(), QorEditStateInPlaceEditProfile::desc());
}

TEST_F(QorMaskBlockDisplayTest, ADiscardedEditPutsTheOutlineOfItsStartBack)
{
  const KyDbObjectId reference = addReference(definitionId, KyGeScale3d(2, 4, 1));
  const KyDbObjectId editorId = beginEdit(reference);
  ASSERT_FALSE(editorId.isNull());
  { // another editor's save changed the definition meanwhile
    // The change goes straight to the definition, past the running edit. It makes the stored
    // outline differ from the one at the start, so a discard that merely left the definition alone
    // would fail the checks below.
    KyDbOpenGuard<QorDbMaskBlockDef> definition(definitionId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(definition->setProfile(*polygon({{0, 0}, {9, 0}, {9, 9}})), Kymo::eOk);
  }
  EXPECT_EQ(qorEndInplaceEdits(&db, false), Kymo::eOk);
  EXPECT_TRUE(definitionHasVertex(KyGePoint2d(3, 0)));
  EXPECT_TRUE(definitionHasVertex(KyGePoint2d(0, 3)));
  EXPECT_FALSE(definitionHasVertex(KyGePoint2d(9, 9)));
  EXPECT_FALSE(KyDbOpenGuard<KyDbObject>(editProfileOf(editorId), KyDbOpenMode::eForRead))
      << "the edit profile is gone";
}

// A reference scaled to nothing in x or y can't give an outline back: the
// definition keeps its own instead of collapsing to a line.
TEST_F(QorMaskBlockDisplayTest, AReferenceScaledToNothingLeavesTheDefinitionsOutline)
{
  // One factor is exactly zero and the other just close to it. Dividing by 1e-9 would be possible
  // but would blow coordinates up a billion times, so such a factor has to be refused like zero.
  for (const KyGeScale3d& flat : {KyGeScale3d(0, 4, 1), KyGeScale3d(2, 1e-9, 1)}) {
    SCOPED_TRACE(flat.sx);
    // The edit begins at a usable scale and the reference is flattened afterwards, so the refusal
    // comes from giving the outline back and not from beginning the edit.
    const KyDbObjectId reference = addReference(definitionId, KyGeScale3d(2, 4, 1));
    const KyDbObjectId editorId = beginEdit(reference);
    ASSERT_FALSE(editorId.isNull());
    ASSERT_EQ(KyDbOpenGuard<QorDbMaskBlockRef>(reference, KyDbOpenMode::eForWrite)->setScale(flat),
              Kymo::eOk);
    {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
      KyDbOpenGuard<QorDbMaskBlockRef> edited(reference, KyDbOpenMode::eForRead);
      editor->editor()->setOpenedEditedObject(edited.get());
      // Saving and discarding are both refused, with the component asked directly while the
      // reference is open.
      EXPECT_EQ(editor->editor()->componentAt(0)->commit(), Kymo::eInvalidInput);
      EXPECT_EQ(editor->editor()->componentAt(0)->discardResult(), Kymo::eInvalidInput);
      editor->editor()->setOpenedEditedObject(nullptr);
    }
    // Ending the edit still succeeds although its component refuses; the refusal shows just in the
    // definition, which keeps its corners.
    EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
    EXPECT_TRUE(definitionHasVertex(KyGePoint2d(3, 0)));
    EXPECT_TRUE(definitionHasVertex(KyGePoint2d(0, 3)));
  }
}

TEST_F(QorMaskBlockDisplayTest, OnlyAnEditedObjectGetsAComponent)
{
  QorImpMaskBlockRefProfEditor editor;
  // Without an edited object the call fails and leaves the editor with no component.
  EXPECT_EQ(editor.createComponents(), Kymo::eInvalidInput);
  EXPECT_EQ(editor.componentCount(), 0);
}

// An editor saved in the middle of an edit keeps each component's saved outline.
TEST_F(QorMaskBlockDisplayTest, ComponentsFileTheirSavedOutline)
{
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved);
    QorMaskBlockProfileEditorComponent written;
    if (saved) {
      ASSERT_EQ(written.setSavedProfile(polygon({{0, 0}, {6, 0}, {0, 12}})), Kymo::eOk);
    }
    for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
      KyDbQdfMemoryFiler filer(type, &db);
      ASSERT_EQ(written.qdfOutFields(&filer), Kymo::eOk);
      filer.rewind();
      QorMaskBlockProfileEditorComponent read;
      // The reader starts with a saved outline of its own. When none was written, reading has to
      // clear this one, and a reader that merely skipped the missing part would keep it and fail.
      ASSERT_EQ(read.setSavedProfile(polygon({{0, 0}, {1, 0}, {1, 1}})), Kymo::eOk);
      ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
      // No bytes left over means the reader took exactly as much as the writer put in, with an
      // outline and without one.
      EXPECT_EQ(filer.bytesRemaining(), 0u);
      EXPECT_EQ(read.savedProfile() != nullptr, saved);
      if (saved) {
        EXPECT_TRUE(hasVertex(read.savedProfile(), KyGePoint2d(0, 12)));
      }
      QorMaskBlockProfileEditorComponent copy;
      // The copy is taken from the component just read, so it also shows that what was read can be
      // passed on.
      ASSERT_EQ(copy.copyFrom(&read), Kymo::eOk);
      EXPECT_EQ(copy.savedProfile() != nullptr, saved);
    }
  }
}

// A component goes through a DXF copy with its version and refuses a DXF file.
TEST_F(QorMaskBlockDisplayTest, ComponentsGoThroughDxfCopiesButNotDxfFiles)
{
  QorMaskBlockProfileEditorComponent written;
  KyDbDxfMemoryFiler copy(KyDb::kCopyFiler, &db);
  ASSERT_EQ(written.dxfOutFields(&copy), Kymo::eOk);
  copy.rewind();
  QorMaskBlockProfileEditorComponent read;
  ASSERT_EQ(read.dxfInFields(&copy), Kymo::eOk) << copy.errorMessage();
  EXPECT_TRUE(copy.atEOF());
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &db);
  // Any status other than eOk counts as the refusal; the test doesn't fix which one.
  EXPECT_NE(read.dxfInFields(&file), Kymo::eOk);
}

} // namespace
