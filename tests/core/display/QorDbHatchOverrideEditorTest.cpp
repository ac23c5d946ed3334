// QorDbHatchOverrideEditorTest.cpp - the hatch-alignment editor: which
// alignments get components, commit and removal on the entity, the filing
// of a working copy, and the outline drawn past sharp corners.
#include <gtest/gtest.h>

#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeLineSeg2d.h"
#include "QorCoreModuleTest.h"
#include "QorDbHatchOverrideEditor.h"
#include "QorDbMassElem.h"
#include "QorEditInPlaceProfile.h"
#include "QorFaceKinds.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditCommands.h"
#include "QorStreamKymo.h"

namespace {

// Sets only the index and the x offset and leaves the rest of the override as constructed, so
// tests tell alignments apart by these two values. The caller owns the result and moves it into
// addOverride or setAlignment.
std::unique_ptr<QorOverrideHatchAlignment> alignment(std::uint16_t index, double offsetX = 0.0)
{
  auto made = std::make_unique<QorOverrideHatchAlignment>();
  made->setAlignmentIndex(index);
  made->setOffsetX(offsetX);
  return made;
}

class QorHatchOverrideEditorTest : public QorCoreModuleTest {
protected:
  // Leaves one box in model space with no hatch alignment on it. Tests keep only boxId and open
  // the box again for each step.
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    // A fatal failure here keeps the test body from running, so no test works on a box that was
    // never made.
    ASSERT_TRUE(loadCore());
    hostApplicationServices()->setWorkingDatabase(&db);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(boxId, QorDbMassElem::create(kQorMassElemBox));
  }
  void TearDown() override
  {
    // The fixture's database is destroyed after TearDown, so the host services must let go of it
    // here or they would keep a dangling pointer.
    hostApplicationServices()->setWorkingDatabase(nullptr);
    QorCoreModuleTest::TearDown();
  }
  /// The box's hatch alignments as (index, offset x), in override order.
  std::vector<std::pair<int, double>> alignments()
  {
    // Overrides of other kinds give a null cast and are left out. The box is opened for read, so
    // the tests call this only after their write guard on it has gone out of scope.
    std::vector<std::pair<int, double>> found;
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForRead);
    for (int i = 0; i < box->overrideCount(); ++i)
      if (const auto* a = QorOverrideHatchAlignment::cast(box->getOverride(i)))
        found.emplace_back(a->alignmentIndex(), a->offsetX());
    return found;
  }

  KyDbDatabase db{true};
  KyDbObjectId boxId;
};

// Index 0 stands for every alignment. Any other index picks the alignments that carry it, which
// may be none, as with 7.
TEST_F(QorHatchOverrideEditorTest, ComponentsAreMadeForTheAskedIndexOrEveryAlignment)
{
  {
    // The block closes the box for writing before the loop below opens it for read.
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
    box->addOverride(alignment(1));
    box->addOverride(alignment(2, 0.5));
    box->addOverride(alignment(3));
  }
  for (const auto& [index, expected] :
       std::vector<std::pair<std::uint16_t, std::vector<int>>>{{2, {2}}, {0, {1, 2, 3}}, {7, {}}}) {
    SCOPED_TRACE(index);
    // A new editor for each row, so components made for one index can't be counted for the next.
    QorImpHatchOverrideEditor editor;
    editor.setAlignmentIndex(index);
    // Components are read from the open entity, so the call is refused until setOpenedEditedObject
    // has been given one.
    EXPECT_EQ(editor.createComponents(), Kymo::eInvalidInput) << "no entity is open";
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForRead);
    editor.setOpenedEditedObject(box.get());
    // An index that matches nothing is still a success: for 7 the status is eOk and the component
    // count is 0.
    ASSERT_EQ(editor.createComponents(), Kymo::eOk);
    std::vector<int> made;
    for (int i = 0; i < editor.componentCount(); ++i) {
      const auto* component = QorHatchOverrideEditorComponent::cast(editor.componentAt(i));
      ASSERT_NE(component, nullptr);
      ASSERT_NE(component->alignment(), nullptr);
      made.push_back(component->alignment()->alignmentIndex());
    }
    // The comparison covers order too: for index 0 the components follow the order in which the
    // overrides were added, 1, 2, 3.
    EXPECT_EQ(made, expected);
    // The box guard was declared after the editor and is destroyed before it. Clearing the pointer
    // here keeps the editor from holding a closed box while it is itself destroyed.
    editor.setOpenedEditedObject(nullptr);
  }
}

// Follows a single component through its states: unlinked, where commit adds; linked, where commit
// changes what is there; and discarded, where the alignment leaves the box.
TEST_F(QorHatchOverrideEditorTest, ANewAlignmentIsAddedOnceThenChangedInPlaceThenRemoved)
{
  QorImpHatchOverrideEditor editor;
  auto made = std::make_unique<QorHatchOverrideEditorComponent>();
  made->setAlignment(alignment(4, 1.0));
  // Unlinked means the box has no alignment for this component yet, so the first commit adds one.
  made->setIsLinked(false);
  // The editor takes ownership and `made` is empty afterwards, which is why the component is
  // fetched back from the editor below.
  ASSERT_EQ(editor.addComponent(std::move(made)), Kymo::eOk);
  auto& component = *QorHatchOverrideEditorComponent::cast(editor.componentAt(0));
  // Lends the open box to the editor for one commit and takes it back before the guard closes it.
  // When the lambda returns, the box is closed and alignments() can read it.
  const auto commit = [&] {
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
    editor.setOpenedEditedObject(box.get());
    const Kymo::ErrorStatus es = component.commit();
    editor.setOpenedEditedObject(nullptr);
    return es;
  };
  ASSERT_EQ(commit(), Kymo::eOk);
  EXPECT_EQ(alignments(), (std::vector<std::pair<int, double>>{{4, 1.0}}));

  // Set by hand, so the next commit looks for the alignment already on the box. The expected list
  // then has one entry, {4, 2.5}, and not {4, 1.0} followed by {4, 2.5}.
  component.setIsLinked(true);
  // Changes the component's working copy only; the box keeps 1.0 until the commit.
  component.alignment()->setOffsetX(2.5);
  ASSERT_EQ(commit(), Kymo::eOk);
  EXPECT_EQ(alignments(), (std::vector<std::pair<int, double>>{{4, 2.5}}))
      << "the second commit changes the alignment in place";

  {
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
    editor.setOpenedEditedObject(box.get());
    // Removal works on the edited entity as commit does, so the box has to be open for write and
    // lent to the editor.
    ASSERT_EQ(component.discardResult(), Kymo::eOk);
    editor.setOpenedEditedObject(nullptr);
  }
  EXPECT_TRUE(alignments().empty());
  EXPECT_FALSE(component.hasEditEntity());
  // After the removal the component is unlinked again, the state in which a commit adds an
  // alignment.
  EXPECT_FALSE(component.isLinked());
}

// Covers three ways a component or editor is duplicated: through a filer, by copyFrom from its own
// class, and by copyFrom from another class, which is refused.
TEST_F(QorHatchOverrideEditorTest, TheWorkingCopyIsFiledWithTheComponent)
{
  QorHatchOverrideEditorComponent filed;
  filed.setAlignment(alignment(6, 3.25));
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &db);
  ASSERT_EQ(filed.qdfOutFields(&filer), Kymo::eOk);
  // Writing leaves the filer at its end, so it must go back to the start before the same data is
  // read.
  filer.rewind();
  QorHatchOverrideEditorComponent read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  // Nothing was set on `read`, so a non-null alignment can only have been made while reading.
  ASSERT_NE(read.alignment(), nullptr);
  EXPECT_EQ(read.alignment()->alignmentIndex(), 6);
  EXPECT_DOUBLE_EQ(read.alignment()->offsetX(), 3.25);

  // A copied component holds a working copy of its own.
  QorHatchOverrideEditorComponent copied;
  ASSERT_EQ(copied.copyFrom(&filed), Kymo::eOk);
  ASSERT_NE(copied.alignment(), nullptr);
  // Different pointers with equal values: changing the copy's alignment must not reach the source.
  EXPECT_NE(copied.alignment(), filed.alignment());
  EXPECT_EQ(copied.alignment()->alignmentIndex(), 6);
  EXPECT_DOUBLE_EQ(copied.alignment()->offsetX(), 3.25);
  QorHatchOverrideEditorComponent empty;
  // Copying from a component without an alignment drops the one already held, so no stale working
  // copy survives.
  ASSERT_EQ(copied.copyFrom(&empty), Kymo::eOk);
  EXPECT_EQ(copied.alignment(), nullptr);

  QorImpHatchOverrideEditor editor, copy;
  editor.setAlignmentIndex(9);
  ASSERT_EQ(copy.copyFrom(&editor), Kymo::eOk);
  EXPECT_EQ(copy.alignmentIndex(), 9);
  // `filed` is a component and not an editor, so the copy is refused by class.
  EXPECT_EQ(copy.copyFrom(&filed), Kymo::eInvalidInput);
  // The editor keeps the index it edits through a native filer.
  KyDbQdfMemoryFiler editorFiler(KyDb::kCopyFiler, &db);
  ASSERT_EQ(editor.qdfOutFields(&editorFiler), Kymo::eOk);
  editorFiler.rewind();
  QorImpHatchOverrideEditor editorRead;
  ASSERT_EQ(editorRead.qdfInFields(&editorFiler), Kymo::eOk);
  EXPECT_EQ(editorRead.alignmentIndex(), 9);
  // Nothing left over shows that the reader takes exactly what the writer put out. A field added
  // to only one of the two would upset this balance.
  EXPECT_EQ(editorFiler.bytesRemaining(), 0u);
}

// Of several alignments with one index, commit and removal touch the first
// only; alignments of other indices stay as they were.
TEST_F(QorHatchOverrideEditorTest, CommitAndRemovalTouchTheFirstAlignmentOfTheIndex)
{
  {
    // Two alignments share index 4 and differ by offset, 1.0 and 2.0, so the lists below show
    // which of them was touched.
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
    box->addOverride(alignment(3, 0.5));
    box->addOverride(alignment(4, 1.0));
    box->addOverride(alignment(4, 2.0));
  }
  QorImpHatchOverrideEditor editor;
  auto made = std::make_unique<QorHatchOverrideEditorComponent>();
  // An offset of 9.0 occurs nowhere on the box, so it marks the alignment that the commit changed.
  made->setAlignment(alignment(4, 9.0));
  made->setIsLinked(true);
  ASSERT_EQ(editor.addComponent(std::move(made)), Kymo::eOk);
  auto& component = *QorHatchOverrideEditorComponent::cast(editor.componentAt(0));
  // Runs one step with the box open for write and lent to the editor, then takes the pointer back
  // before the box closes.
  const auto onBox = [&](auto step) {
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
    editor.setOpenedEditedObject(box.get());
    const Kymo::ErrorStatus es = step();
    editor.setOpenedEditedObject(nullptr);
    return es;
  };
  ASSERT_EQ(onBox([&] { return component.commit(); }), Kymo::eOk);
  // The first alignment of index 4 goes from 1.0 to 9.0 in its place; {4, 2.0} and {3, 0.5} are as
  // before.
  EXPECT_EQ(alignments(), (std::vector<std::pair<int, double>>{{3, 0.5}, {4, 9.0}, {4, 2.0}}));
  ASSERT_EQ(onBox([&] { return component.discardResult(); }), Kymo::eOk);
  // Discarding removes the changed alignment altogether. It does not bring back the 1.0 that stood
  // there before the commit.
  EXPECT_EQ(alignments(), (std::vector<std::pair<int, double>>{{3, 0.5}, {4, 2.0}}));
}

/// Keeps the lines that reach it.
class QorHatchLineRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Stores the line and does not pass it on to the base stream, so the list holds the points
  // exactly as they were handed over.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.emplace_back(from, to);
  }
  // Kept in drawing order, which the test relies on when it takes entries 0 and 1 as the first two
  // sides.
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
};

// The edit entity's outline is drawn where the entity lies: its lines run on
// past square corners in the profile's plane, then are placed by its frame.
TEST_F(QorHatchOverrideEditorTest, TheOutlineIsDrawnInTheEditEntitysFrame)
{
  // Sides of 3 and 4 give a diagonal of 5, the size for which sharp corners run on by 0.25.
  QorGeProfile square;
  square.addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {3, 0}, {3, 4}, {0, 4}}));
  // The rotation acts first and the translation second, so a profile point (x, y) lands at (10 +
  // x, 0, 5 + y).
  const KyGeMatrix3d frame = KyGeMatrix3d::translation({10, 0, 5}) *
                             KyGeMatrix3d::rotation(std::acos(-1.0) / 2, KyGeVector3d::kXAxis);
  KyDbObjectId id;
  ASSERT_EQ(qorCreateEditInPlaceProfile(&square, &db, frame, id), Kymo::eOk);
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(profile);
  QorHatchLineRecorder stream(&db);
  QorHatchOverrideEditorComponent component;
  // The entity is open for read only; the cast just meets the parameter type. The component has no
  // alignment here, so the outline depends on the profile alone.
  ASSERT_TRUE(component.draw(stream, const_cast<QorDbEditInPlaceProfile*>(profile.get())));
  ASSERT_EQ(stream.lines.size(), 4u);
  // The first side, (0,0) to (3,0), runs on by 0.25 at both ends; the frame
  // turns the profile's y up to z.
  EXPECT_TRUE(stream.lines[0].first.isEqualTo({9.75, 0, 5}));
  EXPECT_TRUE(stream.lines[0].second.isEqualTo({13.25, 0, 5}));
  // The second side goes up from (3,0) to (3,4) and runs on to y = 4.25, which the frame places at
  // x = 10 + 3 and z = 5 + 4.25.
  EXPECT_TRUE(stream.lines[1].second.isEqualTo({13, 0, 9.25}));
  // Without an edit entity there is nothing to draw, and the call reports false.
  EXPECT_FALSE(component.draw(stream, nullptr));
}

/// Edits on the box through the editor record, begun and saved as the framework does.
class QorHatchOverrideEditorPickTest : public QorHatchOverrideEditorTest {
protected:
  void SetUp() override
  {
    // Creates the box and fills boxId, which the guard below needs.
    QorHatchOverrideEditorTest::SetUp();
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(box->setWidth(4), Kymo::eOk);
    ASSERT_EQ(box->setDepth(3), Kymo::eOk);
    ASSERT_EQ(box->setHeight(2), Kymo::eOk);
    // Moves the box in x and y only. Box and world coordinates then differ for a picked point,
    // while the top face is at z = 2 in both.
    box->setEcs(KyGeMatrix3d::translation({10, 20, 0}));
  }
  /// An alignment of index 5 on the top face, its origin at the point (box coordinates).
  static std::unique_ptr<QorOverrideHatchAlignment> onTop(const KyGePoint3d& origin, double offset)
  {
    auto made = alignment(5, offset);
    made->setPlanar(kQorFaceKindPlusZ, origin, KyGeVector3d::kZAxis);
    return made;
  }
  /// Begins an edit of alignment index 5; `fresh`, when given, is a new
  /// alignment's component. The editor's id, null when no edit began.
  KyDbObjectId begin(std::unique_ptr<QorOverrideHatchAlignment> fresh = nullptr)
  {
    auto record = std::make_unique<QorDbHatchOverrideEditor>();
    // The editor gets the id and not an open pointer, since the box is closed again by the time
    // beginEdit runs.
    record->editor()->setEditedObjectId(boxId);
    record->setAlignmentIndex(5);
    // A new alignment is put in as an unlinked component before the edit begins, so saving adds
    // it. Without one, the editor starts empty and works from the alignment of index 5 already on
    // the box.
    if (fresh) {
      auto component = std::make_unique<QorHatchOverrideEditorComponent>();
      component->setAlignment(std::move(fresh));
      component->setIsLinked(false);
      record->editor()->addComponent(std::move(component));
    }
    KyDbObjectId editorId;
    {
      KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
      EXPECT_EQ(qorAddInplaceEditorRecord(box.get(), std::move(record), editorId), Kymo::eOk);
    }
    // Declared outside the block so that the status outlives the guard: the editor is closed
    // before its record may be removed below.
    Kymo::ErrorStatus es = Kymo::eOk;
    {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
      es = editor->editor()->beginEdit();
    }
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
    // An edit that doesn't begin takes its record off the box again, and the null id tells the
    // caller so.
    if (es != Kymo::eOk) {
      qorRemoveInplaceEditorRecord(box.get(), editorId);
      return {};
    }
    // Reached only when the edit has begun, so a refused one never gets this override.
    qorAddInplaceEditorOverride(box.get(), editorId);
    return editorId;
  }
  /// The outline of the first component's edit profile: area and placement.
  void editProfileOf(KyDbObjectId editorId, double& area, KyGeMatrix3d& placement)
  {
    KyDbObjectId profileId;
    {
      // Only the id is taken out of the block, so the editor is closed before the profile is
      // opened. A failed assertion returns early and leaves the caller's area and placement as
      // they were.
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      ASSERT_EQ(editor->editor()->componentCount(), 1);
      profileId = editor->editor()->componentAt(0)->objectId();
    }
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(profile);
    area = profile->profile()->area();
    profile->getEcs(placement);
  }
  /// Changes the first component's working copy.
  void setOffset(KyDbObjectId editorId, double offset)
  {
    // Touches the working copy inside the editor record; the box sees the new offset when the edit
    // is ended and saved.
    KyDbOpenGuard<QorDbHatchOverrideEditor> editor(editorId, KyDbOpenMode::eForWrite);
    auto* component = QorHatchOverrideEditorComponent::cast(editor->editor()->componentAt(0));
    ASSERT_NE(component, nullptr);
    component->alignment()->setOffsetX(offset);
  }
};

TEST_F(QorHatchOverrideEditorPickTest,
       APickOnTheTopFaceIsEditedOnThatFaceThenAddedThenChangedInPlace)
{
  // The point is in box coordinates, on the top face at the box's height of 2, half a unit in from
  // two sides.
  const KyDbObjectId first = begin(onTop({0.5, 0.5, 2}, 1.0));
  ASSERT_FALSE(first.isNull()) << "the top face is found through the box's drawing";
  double area = 0.0;
  KyGeMatrix3d placement;
  editProfileOf(first, area, placement);
  // The absolute value is compared, so the ring may run either way round.
  EXPECT_NEAR(std::fabs(area), 12.0, 1e-9) << "the edit profile is the 4 x 3 top face";
  const KyGePoint3d corner = KyGePoint3d(KyGePoint3d::kOrigin).transformBy(placement);
  EXPECT_NEAR(corner.z, 2.0, 1e-9) << "the edit profile lies in the top face's plane";
  EXPECT_TRUE(KyGeVector3d(KyGeVector3d::kZAxis)
                  .transformBy(placement)
                  .isCodirectionalTo(KyGeVector3d::kZAxis));
  {
    // The profile only shows the face: no insertion point, outline or grips of its own.
    KyDbObjectId profileId;
    {
      KyDbOpenGuard<QorDbInplaceEditor> editor(first, KyDbOpenMode::eForRead);
      profileId = editor->editor()->componentAt(0)->objectId();
    }
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForRead);
    EXPECT_FALSE(profile->data()->showInsertionPoint());
    EXPECT_FALSE(profile->data()->option(QorImpEditInPlaceProfile::kProfileDrawn));
    EXPECT_FALSE(profile->data()->option(QorImpEditInPlaceProfile::kGripEditable));
  }
  // Ends the edits of the drawing and saves them, which is when the alignment first reaches the
  // box.
  ASSERT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
  EXPECT_EQ(alignments(), (std::vector<std::pair<int, double>>{{5, 1.0}}));

  // No new component this time, so the edit has to find both the alignment and its face from what
  // the first edit saved.
  const KyDbObjectId second = begin();
  ASSERT_FALSE(second.isNull()) << "the committed alignment finds its face again";
  setOffset(second, 2.5);
  ASSERT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
  EXPECT_EQ(alignments(), (std::vector<std::pair<int, double>>{{5, 2.5}}))
      << "the second commit changes the alignment in place";
}

// The height of 7 is 5 above the top face, so no face is found there. The edit is refused before
// any commit, and the working copy never reaches the box.
TEST_F(QorHatchOverrideEditorPickTest, APointOffTheBoxBeginsNoEditAndAddsNothing)
{
  EXPECT_TRUE(begin(onTop({0.5, 0.5, 7}, 1.0)).isNull());
  EXPECT_TRUE(alignments().empty());
}

std::unique_ptr<QorGeSegment2d> line(KyGePoint2d from, KyGePoint2d to, bool visible = true)
{
  auto segment = std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(from, to));
  segment->setVisible(visible);
  return segment;
}

TEST(QorHatchEditLines, RightCornersRunOnByAFifthOfATenthOfTheDiagonalAndBridgesVanish)
{
  // A 4 by 3 rectangle: diagonal 5, so sharp corners run on by 0.25.
  QorGeProfile profile;
  auto ring = std::make_unique<QorGeRing>();
  // The segments go round in order and the ring is closed, so the left side's next neighbour is
  // the bottom one.
  ring->addSegment(line({0, 0}, {4, 0}));
  ring->addSegment(line({4, 0}, {4, 3}));
  ring->addSegment(line({4, 3}, {0, 3}, false));
  ring->addSegment(line({0, 3}, {0, 0}));
  profile.addRing(std::move(ring));
  const std::vector<QorHatchEditLine> lines = qorHatchEditLines(profile);
  // The bridge takes no slot in the result, so lines[2] is the fourth segment, the left side.
  ASSERT_EQ(lines.size(), 3u) << "the invisible bridge is not drawn";
  // Bottom: both neighbours visible and square to it.
  EXPECT_TRUE(lines[0].from.isEqualTo({-0.25, 0}));
  EXPECT_TRUE(lines[0].to.isEqualTo({4.25, 0}));
  // Right side: runs on at its start only; its next neighbour is the bridge.
  EXPECT_TRUE(lines[1].from.isEqualTo({4, -0.25}));
  EXPECT_TRUE(lines[1].to.isEqualTo({4, 3}));
  // The left side comes after the bridge and starts exactly at its corner; at its end it meets the
  // visible bottom at a right angle and runs on to y = -0.25.
  EXPECT_TRUE(lines[2].from.isEqualTo({0, 3}));
  EXPECT_TRUE(lines[2].to.isEqualTo({0, -0.25}));
}

TEST(QorHatchEditLines, ShallowCornersEndExactlyAtTheCorner)
{
  for (const double angle : {0.5, 0.5183627878423159}) {
    SCOPED_TRACE(angle);
    // Three segments turning by the angle at each joint: none runs on.
    const KyGePoint2d a(0, 0), b(10, 0), c(10 + 10 * std::cos(angle), 10 * std::sin(angle));
    QorGeProfile profile;
    auto ring = std::make_unique<QorGeRing>();
    ring->addSegment(line(a, b));
    ring->addSegment(line(b, c));
    // Closes the ring without being drawn, so neither a nor c has two visible neighbours.
    ring->addSegment(line(c, a, false));
    profile.addRing(std::move(ring));
    const std::vector<QorHatchEditLine> lines = qorHatchEditLines(profile);
    ASSERT_EQ(lines.size(), 2u);
    // Both sides of the joint are checked, since each segment decides for itself whether its end
    // runs on.
    EXPECT_TRUE(lines[0].to.isEqualTo(b));
    EXPECT_TRUE(lines[1].from.isEqualTo(b));
  }
}

} // namespace
