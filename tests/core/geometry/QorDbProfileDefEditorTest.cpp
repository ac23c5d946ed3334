// QorDbProfileDefEditorTest.cpp - profile definitions edited in place: the
// display transformations undone on save, the insertion point, discard,
// saving under a new name, the working copies and the component's filing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <unistd.h>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "QorCoreModuleTest.h"
#include "QorDbMassElem.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditCommands.h"

namespace {

/// An L: a 4 by 1 foot and a 1 by 3 leg on its left; no symmetry hides a wrong mirror.
std::unique_ptr<QorGeProfile> lShape()
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}));
  return profile;
}

/// The vertices of ring 0, each moved so that the box starts at the origin.
std::vector<KyGePoint2d> verticesOf(const QorGeProfile& profile)
{
  std::vector<KyGePoint2d> points;
  const QorGeRing& ring = *profile.ringAt(0);
  for (int i = 0; i < ring.numSegments(); ++i)
    points.push_back(ring.segmentAt(i)->startPoint());
  return points;
}

bool hasVertex(const QorGeProfile& profile, const KyGePoint2d& point)
{
  for (const KyGePoint2d& p : verticesOf(profile))
    if (p.isEqualTo(point))
      return true;
  return false;
}

class QorProfileDefEditorTest : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(loadCore());
    hostApplicationServices()->setWorkingDatabase(&db);
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
      space->appendKyDbEntity(boxId, QorDbMassElem::create(kQorMassElemBox));
    }
    QorDictProfileDef definitions(&db);
    ASSERT_TRUE(definitions.isValid());
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(&db);
    ASSERT_EQ(definition->setProfile(*lShape(), false, {0, 0}), Kymo::eOk);
    ASSERT_EQ(definitions.setAt("Sill", std::move(definition), &defId), Kymo::eOk);
  }
  void TearDown() override
  {
    hostApplicationServices()->setWorkingDatabase(nullptr);
    std::filesystem::remove_all(dir);
    QorCoreModuleTest::TearDown();
  }

  /// A component of the definition with a working copy, shown as the
  /// definition stands, placed at the point.
  std::unique_ptr<QorProfileDefEditorComponent> component(const KyGePoint3d& at = {})
  {
    auto made = std::make_unique<QorProfileDefEditorComponent>();
    KyDbObjectId copyId;
    EXPECT_EQ(qorCopyProfileDefAsCopy(defId, copyId), Kymo::eOk);
    made->setProfileDefId(defId);
    made->setWorkingCopyId(copyId);
    made->setPlacement(KyGeMatrix3d::translation(at.asVector()));
    made->setShownProfile(lShape());
    return made;
  }

  /// Begins the edit on the box; `prepare` sets the component up first.
  template <class Prepare> KyDbObjectId begin(Prepare prepare, const KyGePoint3d& editPoint = {})
  {
    auto record = std::make_unique<QorDbProfileDefEditor>();
    record->editor()->setEditedObjectId(boxId);
    record->setEditPoint(editPoint);
    std::unique_ptr<QorProfileDefEditorComponent> made = component();
    prepare(*made);
    record->editor()->addComponent(std::move(made));
    KyDbObjectId editorId;
    {
      KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
      EXPECT_EQ(qorAddInplaceEditorRecord(box.get(), std::move(record), editorId), Kymo::eOk);
    }
    {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForWrite);
      EXPECT_EQ(editor->editor()->beginEdit(), Kymo::eOk);
    }
    KyDbOpenGuard<QorDbMassElem> box(boxId, KyDbOpenMode::eForWrite);
    qorAddInplaceEditorOverride(box.get(), editorId);
    return editorId;
  }
  KyDbObjectId begin()
  {
    return begin([](QorProfileDefEditorComponent&) {});
  }

  /// Runs `use` on the editor's component, the editor open for write.
  template <class Use> void withComponent(KyDbObjectId editorId, Use use)
  {
    KyDbOpenGuard<QorDbProfileDefEditor> editor(editorId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(editor);
    use(*editor->data()->profileComponentAt(0));
  }
  KyDbObjectId editProfileOf(KyDbObjectId editorId)
  {
    KyDbObjectId id;
    withComponent(editorId, [&](QorProfileDefEditorComponent& c) { id = c.objectId(); });
    return id;
  }
  /// Gives the edit profile a new shape and insertion point, as grips would.
  void reshape(KyDbObjectId editorId, const QorGeProfile& shape, const KyGePoint2d& point = {})
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfileOf(editorId),
                                                   KyDbOpenMode::eForWrite);
    ASSERT_EQ(profile->setProfile(&shape), Kymo::eOk);
    profile->data()->setInsertionPoint(point);
  }
  /// Saves the edit profile into the working copy and carries it into the target.
  void save(KyDbObjectId editorId)
  {
    withComponent(editorId, [](QorProfileDefEditorComponent& c) {
      ASSERT_EQ(c.onEditEntityModified(), Kymo::eOk);
      ASSERT_EQ(c.applyParams(nullptr), Kymo::eOk);
    });
  }
  std::unique_ptr<QorGeProfile> definitionShape(KyDbObjectId id, KyGePoint2d* insertion = nullptr)
  {
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    auto shape = std::make_unique<QorGeProfile>();
    shape->copyFrom(definition->profile());
    if (insertion)
      *insertion = definition->insertionPoint();
    return shape;
  }

  KyDbDatabase db{true};
  KyDbObjectId boxId, defId;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qor-profedit-" + std::to_string(getpid()));
};

TEST_F(QorProfileDefEditorTest, BeginningSetsTheShapeAsideAndLaysTheEditProfileInTheEditPlane)
{
  // The edit point lies 2.5 above the placement's plane: the edit profile goes there.
  const KyDbObjectId editorId = begin(
      [](QorProfileDefEditorComponent& c) {
        c.setPlacement(KyGeMatrix3d::translation({10, 0, 1}));
      },
      {12, 3, 3.5});
  withComponent(editorId, [](QorProfileDefEditorComponent& c) {
    ASSERT_NE(c.savedProfile(), nullptr);
    EXPECT_DOUBLE_EQ(c.savedProfile()->area(), 6.0);
    EXPECT_DOUBLE_EQ(c.planeOffset(), 2.5);
    EXPECT_TRUE(c.extentsCorner1().isEqualTo({0, 3}));
    EXPECT_TRUE(c.extentsCorner2().isEqualTo({4, 0}));
  });
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfileOf(editorId), KyDbOpenMode::eForRead);
  ASSERT_TRUE(profile);
  KyGeMatrix3d ecs;
  profile->getEcs(ecs);
  EXPECT_TRUE(ecs.translation().isEqualTo({10, 0, 3.5}));
  EXPECT_DOUBLE_EQ(profile->profile()->area(), 6.0);
}

struct MirrorCase {
  const char* name;
  bool mirrorY, mirrorX;
  /// Where the edit profile's far corner of the foot, (4, 0), lands in the definition.
  KyGePoint2d footCorner;
};

const MirrorCase kMirrorCases[] = {
    // The shown L is the mirror image; saving mirrors it back into the definition.
    {"mirrorY", true, false, {0, 0}},
    {"mirrorX", false, true, {4, 3}},
    // Both: a half turn, the rings keep their orientation without reversing.
    {"both", true, true, {0, 3}},
    {"none", false, false, {4, 0}},
};

class QorProfileDefEditorMirror : public QorProfileDefEditorTest,
                                  public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(QorProfileDefEditorMirror, SavingUndoesTheMirrorsAndKeepsTheRingsCounterClockwise)
{
  const MirrorCase& c = GetParam();
  const KyDbObjectId editorId = begin([&](QorProfileDefEditorComponent& component) {
    component.setMirrorY(c.mirrorY);
    component.setMirrorX(c.mirrorX);
  });
  save(editorId);
  const auto stored = definitionShape(defId);
  EXPECT_GT(stored->area(), 0.0) << "a solid ring stays counter-clockwise";
  EXPECT_DOUBLE_EQ(stored->area(), 6.0);
  EXPECT_TRUE(hasVertex(*stored, c.footCorner));
  // The inner corner of the L shows where the leg went.
  const KyGePoint2d inner(c.mirrorY ? 3 : 1, c.mirrorX ? 2 : 1);
  EXPECT_TRUE(hasVertex(*stored, inner));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorProfileDefEditorMirror, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorProfileDefEditorTest, SavingUndoesRotationAndScale)
{
  const KyDbObjectId editorId = begin([](QorProfileDefEditorComponent& c) {
    c.setRotation(M_PI / 2);
    c.setScaleX(2.0);
    c.setScaleY(0.5);
  });
  // Shown a quarter turn round and scaled by (2, 0.5): a 2 by 2 box shows a 1 by 4 one.
  QorGeProfile shown;
  shown.addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{-1, 0}, {0, 0}, {0, 4}, {-1, 4}}));
  reshape(editorId, shown);
  save(editorId);
  KyGePoint2d upperLeft, lowerRight;
  definitionShape(defId)->getExtents(upperLeft, lowerRight);
  EXPECT_NEAR(lowerRight.x - upperLeft.x, 2.0, 1e-9);
  EXPECT_NEAR(upperLeft.y - lowerRight.y, 2.0, 1e-9);
}

TEST_F(QorProfileDefEditorTest, TheInsertionPointFollowsTheOriginOrTheEditProfilesPoint)
{
  for (const bool keepOrigin : {false, true}) {
    SCOPED_TRACE(keepOrigin ? "keep origin" : "origin");
    const KyDbObjectId editorId =
        begin([&](QorProfileDefEditorComponent& c) { c.setKeepOrigin(keepOrigin); });
    // The L shown 2 to the right of the origin, the edit profile's point at (3, 1).
    std::unique_ptr<QorGeProfile> moved = lShape();
    moved->translateBy({2, 0});
    reshape(editorId, *moved, {3, 1});
    save(editorId);
    KyGePoint2d insertion;
    definitionShape(defId, &insertion);
    // Relative to the shape's box corner (2, 0): the origin at (-2, 0), the point at (1, 1).
    EXPECT_TRUE(insertion.isEqualTo(keepOrigin ? KyGePoint2d(1, 1) : KyGePoint2d(-2, 0)))
        << insertion.x << "," << insertion.y;
    qorEndInplaceEdits(&db, false);
  }
}

TEST_F(QorProfileDefEditorTest, DiscardAfterSeveralSavesRestoresTheStartingShapeAndPoint)
{
  {
    KyDbOpenGuard<QorDbProfileDef> definition(defId, KyDbOpenMode::eForWrite);
    definition->setInsertionPoint({0.5, 0.5});
  }
  const KyDbObjectId editorId = begin();
  QorGeProfile square;
  square.addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  reshape(editorId, square);
  save(editorId);
  reshape(editorId, *lShape(), {1, 1});
  save(editorId);
  EXPECT_DOUBLE_EQ(definitionShape(defId)->area(), 6.0);
  reshape(editorId, square);
  save(editorId);
  ASSERT_DOUBLE_EQ(definitionShape(defId)->area(), 4.0);

  EXPECT_EQ(qorEndInplaceEdits(&db, false), Kymo::eOk);
  KyGePoint2d insertion;
  const auto restored = definitionShape(defId, &insertion);
  EXPECT_DOUBLE_EQ(restored->area(), 6.0);
  EXPECT_TRUE(hasVertex(*restored, {1, 3}));
  EXPECT_TRUE(insertion.isEqualTo({0.5, 0.5}));
}

TEST_F(QorProfileDefEditorTest, SaveAllWritesTheShapeAndPurgesTheWorkingCopy)
{
  const KyDbObjectId editorId = begin();
  KyDbObjectId workingCopy, entity;
  withComponent(editorId, [&](QorProfileDefEditorComponent& c) {
    workingCopy = c.workingCopyId();
    entity = c.objectId();
  });
  QorGeProfile square;
  square.addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  reshape(editorId, square);
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
  EXPECT_DOUBLE_EQ(definitionShape(defId)->area(), 4.0);
  KyDbOpenGuard<KyDbObject> copy(workingCopy, KyDbOpenMode::eForRead, true);
  EXPECT_TRUE(copy->isErased()) << "the working copy is a temporary record";
  QorDictProfileDef definitions(&db);
  ASSERT_TRUE(definitions.isValid(true));
  std::vector<std::string> names;
  definitions.getNames(names);
  EXPECT_EQ(names, std::vector<std::string>({"Sill"}));
}

// Purging takes the listed definitions nothing uses and leaves the others; a
// drawing without the dictionary, or none, is refused.
TEST_F(QorProfileDefEditorTest, PurgingDefinitionsTakesOnlyTheListedUnusedOnes)
{
  QorDictProfileDef definitions(&db);
  ASSERT_TRUE(definitions.isValid(true));
  const KyDbObjectId standard = QorDictProfileDef::standardProfileDefId(&db);
  ASSERT_FALSE(standard.isNull());
  EXPECT_EQ(qorPurgeProfileDefs(&db, {defId}), Kymo::eOk);
  std::vector<std::string> names;
  definitions.getNames(names);
  EXPECT_EQ(names, std::vector<std::string>({QorDict::standardName()}));
  EXPECT_TRUE(defId.isErased());
  KyDbDatabase empty(false);
  EXPECT_EQ(qorPurgeProfileDefs(&empty, {standard}), Kymo::eInvalidInput);
  EXPECT_EQ(qorPurgeProfileDefs(nullptr, {standard}), Kymo::eInvalidInput);
  EXPECT_FALSE(standard.isErased());
}

TEST_F(QorProfileDefEditorTest, CopiesTakeTheFirstFreeNumberedNameAndKeepTheShape)
{
  QorDictProfileDef definitions(&db);
  ASSERT_TRUE(definitions.isValid(true));
  const auto nameOf = [&](KyDbObjectId id) {
    std::string name;
    EXPECT_EQ(definitions.nameAt(id, name), Kymo::eOk);
    return name;
  };
  KyDbObjectId first, second, editCopy, secondEditCopy;
  ASSERT_EQ(qorCopyProfileDefUnderNewName(defId, first), Kymo::eOk);
  ASSERT_EQ(qorCopyProfileDefUnderNewName(defId, second), Kymo::eOk);
  ASSERT_EQ(qorCopyProfileDefAsCopy(defId, editCopy), Kymo::eOk);
  ASSERT_EQ(qorCopyProfileDefAsCopy(defId, secondEditCopy), Kymo::eOk);
  EXPECT_EQ(nameOf(first), "Sill 2");
  EXPECT_EQ(nameOf(second), "Sill 3");
  EXPECT_EQ(nameOf(editCopy), "Sill (edit copy)");
  EXPECT_EQ(nameOf(secondEditCopy), "Sill (edit copy) 2");
  EXPECT_DOUBLE_EQ(definitionShape(second)->area(), 6.0);
  EXPECT_EQ(nameOf(defId), "Sill") << "the source keeps its name";
}

TEST_F(QorProfileDefEditorTest, ACopyOfNothingOrOfARecordOutsideTheDictionaryIsRefused)
{
  KyDbObjectId copyId;
  EXPECT_EQ(qorCopyProfileDefUnderNewName(KyDbObjectId(), copyId), Kymo::eInvalidInput);
  EXPECT_EQ(qorCopyProfileDefAsCopy(KyDbObjectId(), copyId), Kymo::eInvalidInput);
  // The box is a drawing object but no entry of the profile definitions.
  EXPECT_NE(qorCopyProfileDefUnderNewName(boxId, copyId), Kymo::eOk);
  EXPECT_TRUE(copyId.isNull());
  KyDbDatabase other(false);
  QorDictProfileDef missing(&other);
  EXPECT_EQ(qorCopyRecordUnderNewName(defId, missing, copyId), Kymo::eInvalidInput)
      << "a drawing without the dictionary";
  EXPECT_FALSE(missing.exists()) << "nor is one made there";
}

TEST_F(QorProfileDefEditorTest, TheEditProfileNamesItsComponentsSource)
{
  const KyDbObjectId editProfile = editProfileOf(begin());
  KyDbObjectId record, dictionary;
  bool flag = true;
  const KyRxClass* recordClass = nullptr;
  EXPECT_TRUE(qorGetComponentSource(editProfile, record, flag, dictionary, recordClass));
  EXPECT_EQ(record, defId);
  EXPECT_FALSE(flag);
  QorDictProfileDef definitions(&db);
  ASSERT_TRUE(definitions.isValid(true));
  EXPECT_EQ(dictionary, definitions.getId());
  EXPECT_EQ(recordClass, QorDbProfileDef::desc());
  EXPECT_EQ(qorComponentSourceDictionary(editProfile), definitions.getId());
  EXPECT_EQ(qorComponentSourceClass(editProfile), QorDbProfileDef::desc());
  KyDbObjectId alone;
  EXPECT_TRUE(qorComponentSourceRecord(editProfile, alone, flag));
  EXPECT_EQ(alone, defId);

  // Nothing edits the box itself.
  EXPECT_FALSE(qorComponentSourceRecord(boxId, alone, flag));
  EXPECT_TRUE(qorComponentSourceDictionary(boxId).isNull());
  EXPECT_EQ(qorComponentSourceClass(boxId), nullptr);
  const KyRxClass* none = nullptr;
  KyDbObjectId noDictionary;
  EXPECT_FALSE(qorGetComponentSource(boxId, record, flag, noDictionary, none));
}

TEST_F(QorProfileDefEditorTest, TheSourceIsFoundInWhicheverEditHoldsTheEntity)
{
  begin();
  KyDbObjectId otherBox;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    space->appendKyDbEntity(otherBox, QorDbMassElem::create(kQorMassElemBox));
  }
  auto record = std::make_unique<QorDbProfileDefEditor>();
  record->editor()->setEditedObjectId(otherBox);
  record->editor()->addComponent(component());
  const KyDbObjectId second = qorBeginInplaceEdit(otherBox, std::move(record));
  ASSERT_FALSE(second.isNull());
  KyDbObjectId source;
  bool flag = true;
  EXPECT_TRUE(qorComponentSourceRecord(editProfileOf(second), source, flag));
  EXPECT_EQ(source, defId);
}

TEST_F(QorProfileDefEditorTest, SizeRulesOfATurnedEditAreJudgedInTheDefinitionsFrame)
{
  const KyDbObjectId editorId =
      begin([](QorProfileDefEditorComponent& c) { c.setRotation(std::numbers::pi / 2); });
  const KyDbObjectId entityId = editProfileOf(editorId);
  KyDbOpenGuard<QorDbEditInPlaceProfile> entity(entityId, KyDbOpenMode::eForWrite);
  ASSERT_EQ(entity->setShapeConstraint(kQorEditProfileKeepWidth), Kymo::eOk);
  const auto box = [](double width, double height) {
    auto profile = std::make_unique<QorGeProfile>();
    profile->addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {width, 0}, {width, height}, {0, height}}));
    return profile;
  };
  const auto kept = box(4, 1), grown = box(4, 2), widened = box(5, 1);
  const QorGeProfile &before = *kept, &taller = *grown, &wider = *widened;
  // Turned a quarter, the definition's width shows as the height.
  EXPECT_TRUE(qorEditInPlaceProfileBreaksRuleFor(before, taller, entityId, *entity));
  EXPECT_FALSE(qorEditInPlaceProfileBreaksRuleFor(before, wider, entityId, *entity));
  EXPECT_FALSE(qorEditInPlaceProfileBreaksRule(before, taller, *entity)) << "as drawn";
  EXPECT_TRUE(qorEditInPlaceProfileBreaksRuleFor(before, wider, KyDbObjectId(), *entity))
      << "without a component the shape is judged as drawn";
  ASSERT_EQ(entity->setShapeConstraint(kQorEditProfileRectangle), Kymo::eOk);
  EXPECT_FALSE(qorEditInPlaceProfileBreaksRuleFor(before, wider, entityId, *entity));
}

TEST_F(QorProfileDefEditorTest, SavingUnderANewNameRetargetsAndKeepsTheEarlierIds)
{
  const KyDbObjectId editorId = begin();
  KyDbObjectId newId;
  {
    QorDictProfileDef definitions(&db);
    ASSERT_TRUE(definitions.isValid());
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(&db);
    ASSERT_EQ(definitions.setAt("Sill 2", std::move(definition), &newId), Kymo::eOk);
  }
  QorGeProfile square;
  square.addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {3, 0}, {3, 3}, {0, 3}}));
  reshape(editorId, square);

  QorProfileDefEditorParams unrelated;
  unrelated.addProfileIdPair(newId, defId);
  KyDbObjectId firstCopy;
  withComponent(editorId, [&](QorProfileDefEditorComponent& c) {
    firstCopy = c.workingCopyId();
    ASSERT_EQ(c.onEditEntityModified(), Kymo::eOk);
    EXPECT_EQ(c.saveComponentAs(&unrelated), Kymo::eInvalidInput);
    EXPECT_EQ(c.workingCopyId(), firstCopy) << "a refused save changes nothing";
    EXPECT_TRUE(c.targetId().isNull());
  });
  QorProfileDefEditorParams params;
  params.addProfileIdPair(defId, newId);
  withComponent(editorId, [&](QorProfileDefEditorComponent& c) {
    ASSERT_EQ(c.saveComponentAs(&params), Kymo::eOk);
    EXPECT_EQ(c.targetId(), newId);
    EXPECT_NE(c.workingCopyId(), firstCopy);
    EXPECT_EQ(c.earlierWorkingCopies(), KyDbObjectIdArray{firstCopy});
    KyDbObjectId target;
    bool flag = true;
    EXPECT_TRUE(c.sourceRecord(target, flag));
    EXPECT_EQ(target, newId);
    EXPECT_FALSE(flag);
  });
  EXPECT_DOUBLE_EQ(definitionShape(newId)->area(), 9.0);
  EXPECT_DOUBLE_EQ(definitionShape(defId)->area(), 6.0) << "the edited definition is left alone";
  KyDbOpenGuard<QorDbProfileDefEditor> editor(editorId, KyDbOpenMode::eForRead);
  KyDbObjectIdArray copies, targets;
  editor->collectWorkingCopies(copies);
  editor->collectTargets(targets);
  EXPECT_EQ(copies.size(), 2u);
  EXPECT_EQ(targets, KyDbObjectIdArray{newId});
}

TEST_F(QorProfileDefEditorTest, AComponentFiledWithBothMirrorsReadsThemBack)
{
  QorProfileDefEditorComponent filed;
  filed.setMirrorY(false);
  filed.setMirrorX(true);
  filed.setRotation(0.25);
  filed.setScaleX(3.0);
  filed.setPlaneOffset(1.5);
  filed.setUserFlag(true);
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &db);
  ASSERT_EQ(filed.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorProfileDefEditorComponent read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_TRUE(read.mirrorX());
  EXPECT_FALSE(read.mirrorY());
  EXPECT_DOUBLE_EQ(read.rotation(), 0.25);
  EXPECT_DOUBLE_EQ(read.scaleX(), 3.0);
  EXPECT_DOUBLE_EQ(read.planeOffset(), 1.5);
  EXPECT_TRUE(read.userFlag());
}

// Mirror X shares its file slot with nothing: a reopened edit undoes the
// mirror it was begun with, and the definition keeps its orientation.
TEST_F(QorProfileDefEditorTest, AMirroredEditSavedReopenedAndSavedKeepsItsOrientation)
{
  for (const MirrorCase& c : {kMirrorCases[0], kMirrorCases[1]}) {
    SCOPED_TRACE(c.name);
    hostApplicationServices()->setWorkingDatabase(&db);
    begin([&](QorProfileDefEditorComponent& component) {
      component.setMirrorY(c.mirrorY);
      component.setMirrorX(c.mirrorX);
    });
    std::filesystem::create_directories(dir);
    const std::string file = (dir / (std::string(c.name) + ".qdf")).string();
    // The command module refuses saves during an edit: a file written
    // mid-edit comes from elsewhere, as the native writer writes it.
    std::string message;
    ASSERT_EQ(kydbWriteQdf(db, file, message), Kymo::eOk) << message;
    qorEndInplaceEdits(&db, false);
    KyDbDatabase reopened(false);
    ASSERT_EQ(reopened.readQdfFile(file), Kymo::eOk);
    hostApplicationServices()->setWorkingDatabase(&reopened);
    EXPECT_EQ(qorEndInplaceEdits(&reopened, true), Kymo::eOk);
    QorDictProfileDef definitions(&reopened);
    KyDbObjectId sill;
    ASSERT_TRUE(definitions.isValid(true));
    ASSERT_EQ(definitions.getAt("Sill", sill), Kymo::eOk);
    const auto stored = definitionShape(sill);
    EXPECT_GT(stored->area(), 0.0);
    EXPECT_TRUE(hasVertex(*stored, c.footCorner));
    hostApplicationServices()->setWorkingDatabase(&db);
  }
}

TEST_F(QorProfileDefEditorTest, AReopenedMirroredEditsSaveIsUndoneWholeAndRedoneMirroredBack)
{
  begin([](QorProfileDefEditorComponent& component) { component.setMirrorY(true); });
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "mirrorY-undo.qdf").string();
  std::string message; // written mid-edit, as by a session that allows it
  ASSERT_EQ(kydbWriteQdf(db, file, message), Kymo::eOk) << message;
  qorEndInplaceEdits(&db, false);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(file), Kymo::eOk);
  hostApplicationServices()->setWorkingDatabase(&reopened);
  QorDictProfileDef definitions(&reopened);
  KyDbObjectId sill;
  ASSERT_TRUE(definitions.isValid(true));
  ASSERT_EQ(definitions.getAt("Sill", sill), Kymo::eOk);
  KyDbUndoController& undo = *reopened.undoController();
  undo.beginGroup();
  EXPECT_EQ(qorEndInplaceEdits(&reopened, true), Kymo::eOk);
  undo.endGroup();
  // The shown L was the mirror image: saved, its leg stands at the right,
  // the inner corner at 3,1 instead of 1,1.
  const auto saved = definitionShape(sill);
  EXPECT_TRUE(hasVertex(*saved, {3, 1}));
  EXPECT_FALSE(hasVertex(*saved, {1, 1}));

  ASSERT_EQ(undo.undo(), Kymo::eOk);
  const auto before = definitionShape(sill);
  EXPECT_DOUBLE_EQ(before->area(), 6.0);
  EXPECT_TRUE(hasVertex(*before, {1, 1})) << "the definition as it was before the save";
  EXPECT_FALSE(hasVertex(*before, {3, 1}));
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  const auto after = definitionShape(sill);
  EXPECT_GT(after->area(), 0.0) << "the ring stays counter-clockwise";
  EXPECT_TRUE(hasVertex(*after, {3, 1})) << "the leg stays mirrored";
  hostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(QorProfileDefEditorTest, ACopiedComponentTakesEveryField)
{
  QorProfileDefEditorComponent source;
  source.setShownProfile(lShape());
  source.setProfileDefId(defId);
  source.setWorkingCopyId(boxId);
  source.setTargetId(db.modelSpaceId());
  source.setPlacement(KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3)));
  source.setScaleX(2.0);
  source.setScaleY(3.0);
  source.setRotation(0.5);
  source.setPlaneOffset(4.0);
  source.setMirrorY(true);
  source.setMirrorX(true);
  source.setKeepOrigin(true);
  source.setEntityFlag(false);
  source.setUserFlag(true);
  QorProfileDefEditorComponent copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  ASSERT_NE(copy.shownProfile(), nullptr);
  EXPECT_NE(copy.shownProfile(), source.shownProfile());
  EXPECT_DOUBLE_EQ(copy.shownProfile()->area(), 6.0);
  EXPECT_EQ(copy.savedProfile(), nullptr);
  EXPECT_EQ(copy.profileDefId(), defId);
  EXPECT_EQ(copy.workingCopyId(), boxId);
  EXPECT_EQ(copy.targetId(), db.modelSpaceId());
  EXPECT_TRUE(copy.placement().isEqualTo(KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3))));
  EXPECT_EQ(copy.scaleX(), 2.0);
  EXPECT_EQ(copy.scaleY(), 3.0);
  EXPECT_EQ(copy.rotation(), 0.5);
  EXPECT_EQ(copy.planeOffset(), 4.0);
  EXPECT_TRUE(copy.mirrorY());
  EXPECT_TRUE(copy.mirrorX());
  EXPECT_TRUE(copy.keepOrigin());
  EXPECT_FALSE(copy.entityFlag());
  EXPECT_TRUE(copy.userFlag());
  QorImpObj stranger;
  EXPECT_EQ(copy.copyFrom(&stranger), Kymo::eInvalidInput);
  EXPECT_EQ(copy.profileDefId(), defId);

  // The editor's own part: its edit point.
  QorImpProfileDefEditor editor, editorCopy;
  ASSERT_EQ(editor.setEditPoint(KyGePoint3d(5, 6, 7)), Kymo::eOk);
  ASSERT_EQ(editorCopy.copyFrom(&editor), Kymo::eOk);
  EXPECT_TRUE(editorCopy.editPoint().isEqualTo(KyGePoint3d(5, 6, 7)));
  EXPECT_EQ(editorCopy.copyFrom(&stranger), Kymo::eInvalidInput);
}

TEST_F(QorProfileDefEditorTest, PairsAreLookedUpFromEitherSide)
{
  QorProfileDefEditorParams params;
  params.addProfileIdPair(defId, boxId);
  params.addProfileIdPair(boxId, db.modelSpaceId());
  params.addProfileIdPair(defId, db.modelSpaceId());
  EXPECT_EQ(params.pairCount(), 3);
  KyDbObjectId found;
  ASSERT_TRUE(params.findTo(defId, found));
  EXPECT_EQ(found, boxId); // the first pair that names it
  ASSERT_TRUE(params.findFrom(db.modelSpaceId(), found));
  EXPECT_EQ(found, boxId);
  ASSERT_TRUE(params.findFrom(boxId, found));
  EXPECT_EQ(found, defId);
  EXPECT_FALSE(params.findTo(db.modelSpaceId(), found));
  EXPECT_FALSE(params.findFrom(defId, found));
}

TEST_F(QorProfileDefEditorTest, TheComponentFilesOnlyItsMarkerInDxfAndOpensByItsClass)
{
  QorProfileDefEditorComponent component;
  component.setRotation(0.5);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db);
  ASSERT_EQ(component.dxfOutFields(&dxf), Kymo::eOk);
  ASSERT_GE(dxf.items().size(), 2u);
  const auto& items = dxf.items();
  EXPECT_EQ(items[items.size() - 2].code, 100);
  EXPECT_EQ(items[items.size() - 2].asString(), "QorProfileDefEditorComponent");
  EXPECT_EQ(items.back().code, 170);
  EXPECT_EQ(items.back().asInt(), 40);
  dxf.rewind();
  QorProfileDefEditorComponent read;
  ASSERT_EQ(read.dxfInFields(&dxf), Kymo::eOk);
  EXPECT_EQ(read.version(), 40);
  EXPECT_EQ(read.rotation(), 0.0); // not carried in DXF
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &db);
  EXPECT_EQ(component.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(read.dxfInFields(&file), Kymo::eDxfNotSupported);

  QorDbProfileDefEditor* editor = nullptr;
  EXPECT_EQ(QorDbProfileDefEditor::open(editor, defId, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(editor, nullptr);
  EXPECT_EQ(
      QorDbProfileDefEditor::openInTransaction(editor, KyDbObjectId(), KyDbOpenMode::eForRead),
      Kymo::eNullObjectId);
  const KyDbObjectId editorId = begin();
  ASSERT_EQ(QorDbProfileDefEditor::open(editor, editorId, KyDbOpenMode::eForRead), Kymo::eOk);
  ASSERT_NE(editor, nullptr);
  editor->close();
}

struct SetterCase {
  const char* name;
  double scale, rotation;
  bool scaleChanges, rotationChanges;
};

const SetterCase kSetterCases[] = {
    {"withinTolerance", 1.00000001, 1e-9, false, false},
    {"zeroScaleIgnored", 0.0, 0.0, false, false},
    {"beyondTolerance", 1.0001, 1e-6, true, true},
};

TEST(QorProfileDefEditorComponentSetters, ScaleAndRotationIgnoreChangesWithinTolerance)
{
  for (const SetterCase& c : kSetterCases) {
    SCOPED_TRACE(c.name);
    QorProfileDefEditorComponent component;
    component.setScaleX(c.scale);
    component.setScaleY(c.scale);
    component.setRotation(c.rotation);
    EXPECT_EQ(component.scaleX(), c.scaleChanges ? c.scale : 1.0);
    EXPECT_EQ(component.scaleY(), c.scaleChanges ? c.scale : 1.0);
    EXPECT_EQ(component.rotation(), c.rotationChanges ? c.rotation : 0.0);
  }
}

} // namespace
