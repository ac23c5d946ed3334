// QorMassElemProfEditorTest.cpp - editing an extrusion's or revolution's
// profile definition in place: the element follows the edited profile, a
// save keeps the result (a scaled one in a new definition), a discard puts
// everything back.
#include <gtest/gtest.h>

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemProfEditor.h"
#include "QorDbProfileDef.h"
#include "QorEditInPlaceProfile.h"
#include "QorInplaceEditCommands.h"
#include "QorMassTestProfiles.h"
#include "QorMassesTestEnv.h"

namespace {

// Takes the getter as a member pointer, so one helper reads width, depth, height or radius. A
// getter that fails is recorded as a test failure, and the test still goes on.
double sizeOf(KyDbObjectId id, Kymo::ErrorStatus (QorDbMassElem::*getter)(double&) const)
{
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  double value = 0.0;
  EXPECT_EQ(((*element).*getter)(value), Kymo::eOk);
  return value;
}

// Gives each test a drawing with one definition, "L", 4 by 3 with area 6. The usual path is
// element(), begin(), reshape(), then qorEndInplaceEdits() with true to save or false to discard,
// after which the helpers below read back what the drawing holds.
class QorMassElemProfEditorTest : public QorMassesTest {
protected:
  void SetUp() override
  {
    // The base must come first because mDb is used on the next line. A failed ASSERT in SetUp
    // makes gtest skip the test body, so no test runs with a null mDefId.
    QorMassesTest::SetUp();
    QorDictProfileDef definitions(&mDb);
    ASSERT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    ASSERT_EQ(record->setProfile(*qorTestLShape(), false, KyGePoint2d()), Kymo::eOk);
    ASSERT_EQ(definitions.setAt("L", std::move(record), &mDefId), Kymo::eOk);
  }

  /// An element of the kind on "L" at (10, 0, 0), sized (x, y) when given.
  KyDbObjectId element(int shapeType, double x = 0.0, double y = 0.0)
  {
    auto made = QorDbMassElem::createWithProfileDef(shapeType, mDefId);
    made->setLocation(KyGePoint3d(10, 0, 0));
    // With x left at 0 the element keeps the size it takes from the definition, 4 by 3 for "L".
    // Once x is given, y is applied too, so pass both.
    if (x > 0.0) {
      // The profile's X is the width of an extrusion but the height of a revolution, and its Y is
      // the depth or the radius. So (8, 6) means 8 wide and 6 deep, while (30, 2) means 30 high
      // with radius 2.
      const bool extrusion = shapeType == kQorMassElemExtrusion;
      extrusion ? made->setWidth(x) : made->setHeight(x);
      extrusion ? made->setDepth(y) : made->setRadius(y);
    }
    return append(std::move(made));
  }

  /// Begins the edit with its edit point at the element's location, or at `editPoint`.
  KyDbObjectId begin(KyDbObjectId id, const KyGePoint3d* editPoint = nullptr)
  {
    // Declared outside the block so that it outlives the read guard. The element must be closed
    // again before the edit begins, since beginning puts it on a working copy of its definition.
    std::unique_ptr<QorDbProfileDefEditor> record;
    {
      KyDbOpenGuard<QorDbMassElem> edited(id, KyDbOpenMode::eForRead);
      record = qorNewMassElemProfEditor(*edited);
      // No editor is made for an element without a definition. The null id returned here is what
      // the tests' ASSERT_FALSE(editorId.isNull()) catches.
      if (!record)
        return {};
      record->editor()->setEditedObjectId(id);
      record->setEditPoint(editPoint ? *editPoint : edited->location());
    }
    return qorBeginInplaceEdit(id, std::move(record));
  }

  // Gives null when the first component is of another class. The pointer leads into the editor's
  // own data, so callers keep the editor open while they use it.
  QorMassElemProfEditorComponent* component(QorDbProfileDefEditor& editor)
  {
    return dynamic_cast<QorMassElemProfEditorComponent*>(editor.data()->componentAt(0));
  }

  // Follows the editor to its component and on to the id of the edit profile in the drawing, which
  // is the object that reshape() changes and shown() reads.
  KyDbObjectId editProfileOf(KyDbObjectId editorId)
  {
    KyDbOpenGuard<QorDbProfileDefEditor> editor(editorId, KyDbOpenMode::eForRead);
    return editor->data()->componentAt(0)->objectId();
  }

  /// The edit profile's shape, as a grip drag would leave it.
  void reshape(KyDbObjectId editorId, const QorGeProfile& shape)
  {
    // The element is expected to have followed by the time this returns, since tests read its new
    // size straight afterwards. A failed ASSERT leaves this helper but not the calling test.
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfileOf(editorId),
                                                   KyDbOpenMode::eForWrite);
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->setProfile(&shape), Kymo::eOk);
  }

  // The extents are in the profile's own coordinates, upper left holding the smallest x and
  // largest y, as in (-2, 1.5) and (2, -1.5). They have to go through the placement before they
  // can be compared with positions in the drawing.
  struct Shown {
    KyGePoint2d upperLeft, lowerRight;
    KyGeMatrix3d placement;
  };
  /// The edit profile's extents and placement.
  Shown shown(KyDbObjectId editorId)
  {
    Shown result;
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfileOf(editorId), KyDbOpenMode::eForRead);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the same condition is tested again before the profile is used.
    EXPECT_TRUE(profile && profile->profile());
    if (profile && profile->profile()) {
      profile->profile()->getExtents(result.upperLeft, result.lowerRight);
      profile->getEcs(result.placement);
    }
    return result;
  }

  // The answer changes over an edit: the working copy while it runs, then the source again, or a
  // new definition after a scaled save.
  KyDbObjectId definitionOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbMassElem> edited(id, KyDbOpenMode::eForRead);
    return edited->profileDefIdOrNull();
  }

  KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbMassElem> edited(id, KyDbOpenMode::eForRead);
    return edited->location();
  }

  KyGePoint2d insertionOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    // The fallback is a point no test expects, so a definition that cannot be opened fails the
    // comparison instead of being dereferenced.
    return definition ? definition->insertionPoint() : KyGePoint2d(-99, -99);
  }

  double definitionArea(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    // No area is negative, so -1 stands out as a definition that could not be opened.
    return definition ? definition->profile()->area() : -1.0;
  }

  // Tests compare this with 1 after an edit ends, which shows that the working copy did not stay
  // behind as an entry. A dictionary that cannot be opened gives -1.
  int definitionCount()
  {
    QorDictProfileDef definitions(&mDb);
    if (!definitions.isValid(true))
      return -1;
    KyDbOpenGuard<KyDbDictionary> entries = definitions.openDictionary(KyDbOpenMode::eForRead);
    return entries ? static_cast<int>(entries->numEntries()) : -1;
  }

  KyDbObjectId mDefId;
};

// The centred L (x -2..2, y -1.5..1.5) with its right end dragged out by 2.
std::unique_ptr<QorGeProfile> grownRight()
{
  // The foot is now 6 by 1 and the upright 1 by 2, so the area is 8 and the extents are 6 by 3.
  // Their middle lies at x 1 instead of 0, which is what makes the element move.
  return qorTestPolygonProfile(
      {{-2, -1.5}, {4, -1.5}, {4, -0.5}, {-1, -0.5}, {-1, 1.5}, {-2, 1.5}});
}

TEST_F(QorMassElemProfEditorTest, AnElementAtItsDefinitionsSizeEditsAPlainCentredCopy)
{
  const KyDbObjectId id = element(kQorMassElemExtrusion);
  const KyDbObjectId editorId = begin(id);
  ASSERT_FALSE(editorId.isNull());
  {
    KyDbOpenGuard<QorDbProfileDefEditor> editor(editorId, KyDbOpenMode::eForRead);
    const QorMassElemProfEditorComponent* made = component(*editor);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->scaled());
    EXPECT_EQ(made->profileDefId(), mDefId);
    // While the edit runs the element rests on the working copy, so changes to the profile do not
    // reach the shared definition before a save.
    EXPECT_EQ(definitionOf(id), made->workingCopyId());
  }
  const Shown edit = shown(editorId);
  EXPECT_TRUE(edit.upperLeft.isEqualTo({-2, 1.5})) << edit.upperLeft.x << "," << edit.upperLeft.y;
  EXPECT_TRUE(edit.lowerRight.isEqualTo({2, -1.5}))
      << edit.lowerRight.x << "," << edit.lowerRight.y;
  KyGePoint3d origin;
  // Transforming the origin yields the translation of the placement, which must be the element's
  // location.
  EXPECT_TRUE(origin.transformBy(edit.placement).isEqualTo({10, 0, 0}));
}

TEST_F(QorMassElemProfEditorTest, AnElementOfAnotherSizeEditsACopyScaledToIt)
{
  const KyDbObjectId id = element(kQorMassElemExtrusion, 8, 6);
  const KyDbObjectId editorId = begin(id);
  ASSERT_FALSE(editorId.isNull());
  KyDbOpenGuard<QorDbProfileDefEditor> editor(editorId, KyDbOpenMode::eForRead);
  EXPECT_TRUE(component(*editor)->scaled());
  // 8 by 6 is twice the definition's 4 by 3 on both axes, so the copy's area is 6 * 2 * 2 = 24.
  EXPECT_DOUBLE_EQ(definitionArea(component(*editor)->workingCopyId()), 24.0);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getWidth), 8.0);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getDepth), 6.0);
}

TEST_F(QorMassElemProfEditorTest, GrowingOneSideMovesTheElementByHalfTheGrowth)
{
  const KyDbObjectId id = element(kQorMassElemExtrusion);
  const KyDbObjectId editorId = begin(id);
  ASSERT_FALSE(editorId.isNull());
  reshape(editorId, *grownRight());
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getWidth), 6.0);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getDepth), 3.0);
  // The element is centred on its location: the old profile covered x 8 to 12, the new one covers
  // 8 to 14, and the middle of that is 11.
  EXPECT_TRUE(locationOf(id).isEqualTo({11, 0, 0})) << locationOf(id).x;
  // The edit profile stays where it was drawn: the left side at x 8.
  const Shown edit = shown(editorId);
  KyGePoint3d left(edit.upperLeft.x, 0, 0);
  EXPECT_NEAR(left.transformBy(edit.placement).x, 8.0, 1e-9);
  // A second drag of the right end, by 1, from wherever the edit profile now lies.
  const double l = edit.upperLeft.x, r = edit.lowerRight.x + 1, b = edit.lowerRight.y;
  reshape(editorId, *qorTestPolygonProfile(
                        {{l, b}, {r, b}, {r, b + 1}, {l + 1, b + 1}, {l + 1, b + 3}, {l, b + 3}}));
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getWidth), 7.0);
  // The left side is still at x 8 and the width is 7, so the middle lies at 8 + 3.5 = 11.5.
  EXPECT_TRUE(locationOf(id).isEqualTo({11.5, 0, 0})) << locationOf(id).x;

  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  // This edit was not scaled, so the save writes into the source definition and the element
  // returns to it. The area becomes 7 * 1 + 1 * 2 = 9.
  EXPECT_EQ(definitionOf(id), mDefId);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getWidth), 7.0);
  EXPECT_TRUE(locationOf(id).isEqualTo({11.5, 0, 0})) << locationOf(id).x;
  EXPECT_DOUBLE_EQ(definitionArea(mDefId), 9.0);
  // The insertion point stays on the corner that did not move.
  EXPECT_TRUE(insertionOf(mDefId).isEqualTo({0, 0}))
      << insertionOf(mDefId).x << "," << insertionOf(mDefId).y;
  EXPECT_EQ(definitionCount(), 1);
}

TEST_F(QorMassElemProfEditorTest, TheEditProfileFollowsTheElementWhenItIsMovedOrResized)
{
  const KyDbObjectId id = element(kQorMassElemExtrusion);
  const KyDbObjectId editorId = begin(id);
  ASSERT_FALSE(editorId.isNull());
  {
    // Changes the element itself instead of the edit profile, to test the opposite direction. The
    // block closes the element before the profile is read.
    KyDbOpenGuard<QorDbMassElem> edited(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(edited->setLocation(KyGePoint3d(20, 5, 0)), Kymo::eOk);
    ASSERT_EQ(edited->setWidth(8), Kymo::eOk);
  }
  const Shown edit = shown(editorId);
  KyGePoint3d origin;
  EXPECT_TRUE(origin.transformBy(edit.placement).isEqualTo({20, 5, 0}));
  // A width of 8 centred on the element reaches from -4 to 4. The depth was not touched, so y
  // still ends at 1.5 and -1.5.
  EXPECT_TRUE(edit.upperLeft.isEqualTo({-4, 1.5})) << edit.upperLeft.x << "," << edit.upperLeft.y;
  EXPECT_TRUE(edit.lowerRight.isEqualTo({4, -1.5}))
      << edit.lowerRight.x << "," << edit.lowerRight.y;
}

TEST_F(QorMassElemProfEditorTest, ADiscardPutsSizePlaceAndDefinitionBack)
{
  const KyDbObjectId id = element(kQorMassElemExtrusion);
  const KyDbObjectId editorId = begin(id);
  ASSERT_FALSE(editorId.isNull());
  reshape(editorId, *grownRight());
  // False discards: the width returns from 6 to 4, the location from x 11 to 10, and the
  // definition keeps its area of 6.
  EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
  EXPECT_EQ(definitionOf(id), mDefId);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getWidth), 4.0);
  EXPECT_TRUE(locationOf(id).isEqualTo({10, 0, 0})) << locationOf(id).x;
  EXPECT_DOUBLE_EQ(definitionArea(mDefId), 6.0);
  EXPECT_EQ(definitionCount(), 1);
}

TEST_F(QorMassElemProfEditorTest, AnUnchangedEditEndsOnTheSourceAtTheFormerSize)
{
  const KyDbObjectId id = element(kQorMassElemRevolution);
  const KyDbObjectId editorId = begin(id);
  ASSERT_FALSE(editorId.isNull());
  // The edit works on a centred copy, so a save without changes must still leave the source with
  // its insertion point at (0, 0) and the element where it was.
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  EXPECT_EQ(definitionOf(id), mDefId);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getHeight), 4.0);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getRadius), 3.0);
  EXPECT_TRUE(locationOf(id).isEqualTo({10, 0, 0}));
  EXPECT_DOUBLE_EQ(definitionArea(mDefId), 6.0);
  EXPECT_TRUE(insertionOf(mDefId).isEqualTo({0, 0}))
      << insertionOf(mDefId).x << "," << insertionOf(mDefId).y;
  EXPECT_EQ(definitionCount(), 1);
}

TEST_F(QorMassElemProfEditorTest, AScaledEditIsSavedIntoANewDefinitionAndTheSharedOneKept)
{
  const KyDbObjectId id = element(kQorMassElemExtrusion, 8, 6);
  const KyDbObjectId editorId = begin(id);
  ASSERT_FALSE(editorId.isNull());
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  const KyDbObjectId saved = definitionOf(id);
  // The element's size differs from its definition's. Writing the scaled profile back would alter
  // the definition other elements may use, so the save makes one of area 24 and leaves "L" at 6.
  EXPECT_NE(saved, mDefId);
  EXPECT_DOUBLE_EQ(definitionArea(saved), 24.0);
  EXPECT_DOUBLE_EQ(definitionArea(mDefId), 6.0);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getWidth), 8.0);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getDepth), 6.0);
}

TEST_F(QorMassElemProfEditorTest, ARevolutionGrownAtItsFootMovesDownAlongItsAxis)
{
  const KyDbObjectId id = element(kQorMassElemRevolution);
  const KyDbObjectId editorId = begin(id);
  ASSERT_FALSE(editorId.isNull());
  // The left end (the profile's X, the element's Z) dragged out by 1.
  reshape(editorId, *qorTestPolygonProfile(
                        {{-3, -1.5}, {2, -1.5}, {2, -0.5}, {-1, -0.5}, {-1, 1.5}, {-3, 1.5}}));
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getHeight), 5.0);
  EXPECT_DOUBLE_EQ(sizeOf(id, &QorDbMassElem::getRadius), 3.0);
  // A revolution's location is at the foot of its axis, not at its middle. It therefore moves by
  // the whole growth of 1, where an extrusion would move by half.
  EXPECT_TRUE(locationOf(id).isEqualTo({10, 0, -1})) << locationOf(id).z;
}

// One edit point height and the height at which the edit profile should then lie. The element
// stands at z 0, so both are also heights above its base.
struct EditPlaneCase {
  const char* name;
  int shapeType;
  double editPointZ;
  double planeZ;
};

class QorMassElemEditPlane : public QorMassElemProfEditorTest,
                             public ::testing::WithParamInterface<EditPlaneCase> {};

TEST_P(QorMassElemEditPlane, TheEditProfileLiesInAPlaneWithinTheElement)
{
  const EditPlaneCase& c = GetParam();
  const KyDbObjectId id = element(c.shapeType);
  const KyGePoint3d editPoint(10, 0, c.editPointZ);
  const KyDbObjectId editorId = begin(id, &editPoint);
  ASSERT_FALSE(editorId.isNull());
  KyGePoint3d origin;
  EXPECT_NEAR(origin.transformBy(shown(editorId).placement).z, c.planeZ, 1e-9);
}

// An edit point outside the extrusion is brought to the nearer limit: -5 becomes 0 and 100 becomes
// 4, while 1.5 is kept. gtest builds the test names from the case names, so these must be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Planes, QorMassElemEditPlane,
    ::testing::Values(EditPlaneCase{"ExtrusionAtItsPoint", kQorMassElemExtrusion, 1.5, 1.5},
                      EditPlaneCase{"ExtrusionBelowItsBase", kQorMassElemExtrusion, -5, 0},
                      // The extrusion's limit is its width, 4.
                      EditPlaneCase{"ExtrusionFarAbove", kQorMassElemExtrusion, 100, 4},
                      EditPlaneCase{"RevolutionAlwaysAtItsBase", kQorMassElemRevolution, 2, 0}),
    [](const ::testing::TestParamInfo<EditPlaneCase>& info) { return info.param.name; });

TEST_F(QorMassElemProfEditorTest, TheEditorsSizesAreFiledAndAnotherShapesRecordRefused)
{
  // A height equal to a new editor's first size still has its radius remembered.
  const KyDbObjectId editorId = begin(element(kQorMassElemRevolution, 30, 2));
  ASSERT_FALSE(editorId.isNull());
  KyDbOpenGuard<QorDbProfileDefEditor> editor(editorId, KyDbOpenMode::eForRead);
  const auto* data = dynamic_cast<const QorImpMassElemProfEditor*>(editor->data());
  ASSERT_NE(data, nullptr);
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(data->qdfOutFields(&filer), Kymo::eOk);
  // Writing leaves the filer at its end, so it has to go back to the start before the record can
  // be read.
  filer.rewind();
  // A fresh object, so the 30 and 2 found in it below can have come from nowhere but the record.
  QorImpMassElemRevnProfEditor read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.rememberedX(), 30.0);
  EXPECT_EQ(read.rememberedY(), 2.0);
  EXPECT_EQ(read.componentCount(), 1);
  EXPECT_NE(QorMassElemRevnProfEditorComponent::cast(read.componentAt(0)), nullptr);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(data->dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  // The record was written by a revolution's editor, so an extrusion's editor must refuse it, both
  // when reading the filer and when copying directly.
  QorImpMassElemExtrnProfEditor other;
  EXPECT_NE(other.dxfInFields(&dxf), Kymo::eOk);
  EXPECT_EQ(other.copyFrom(data), Kymo::eInvalidInput);
  QorImpMassElemRevnProfEditor copy;
  ASSERT_EQ(copy.copyFrom(data), Kymo::eOk);
  EXPECT_EQ(copy.rememberedX(), 30.0);
  EXPECT_EQ(copy.rememberedY(), 2.0);
}

TEST_F(QorMassElemProfEditorTest, ComponentsAndRecordsOfTheOtherShapeAreRefused)
{
  QorMassElemExtrnProfEditorComponent extrusion, otherExtrusion;
  QorMassElemRevnProfEditorComponent revolution, otherRevolution;
  EXPECT_EQ(extrusion.copyFrom(&revolution), Kymo::eInvalidInput);
  EXPECT_EQ(revolution.copyFrom(&extrusion), Kymo::eInvalidInput);
  EXPECT_EQ(extrusion.copyFrom(&otherExtrusion), Kymo::eOk);
  EXPECT_EQ(revolution.copyFrom(&otherRevolution), Kymo::eOk);

  const KyDbObjectId editorId = begin(element(kQorMassElemRevolution, 30, 2));
  ASSERT_FALSE(editorId.isNull());
  QorDbMassElemExtrnProfEditor* wrong = nullptr;
  // Opening as the wrong class must leave the pointer null as well as return the error. The second
  // open succeeds and uses a bare pointer, so the test closes it by hand.
  EXPECT_EQ(QorDbMassElemExtrnProfEditor::open(wrong, editorId, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(wrong, nullptr);
  QorDbMassElemRevnProfEditor* right = nullptr;
  ASSERT_EQ(QorDbMassElemRevnProfEditor::open(right, editorId, KyDbOpenMode::eForRead), Kymo::eOk);
  right->close();
}

TEST_F(QorMassElemProfEditorTest, OnlyElementsOnADefinitionAreEdited)
{
  auto own = QorDbMassElem::createWithProfile(kQorMassElemExtrusion, *qorTestLShape());
  // Both refusals are checked on elements outside the drawing. The first element owns its profile
  // and the box has none, so neither has a definition to edit.
  EXPECT_EQ(qorNewMassElemProfEditor(*own), nullptr);
  EXPECT_EQ(qorNewMassElemProfEditor(*QorDbMassElem::create(kQorMassElemBox)), nullptr);
  // An editor record set on an element that lost its definition refuses to begin.
  const KyDbObjectId ownId = append(std::move(own));
  // Making the record directly goes round the check in qorNewMassElemProfEditor(), so the refusal
  // must come from qorBeginInplaceEdit() itself, and it must add no definition.
  auto record = std::make_unique<QorDbMassElemExtrnProfEditor>();
  record->editor()->setEditedObjectId(ownId);
  EXPECT_TRUE(qorBeginInplaceEdit(ownId, std::move(record)).isNull());
  EXPECT_EQ(definitionCount(), 1);
}

} // namespace
