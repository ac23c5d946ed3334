// QorMaterialsDrawingTest.cpp - a drawing's materials, their display
// properties, an element's material overrides and the render preferences
// kept whole through both file formats, a copy of the drawing and undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "QorCoreModuleTest.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbMassElem.h"
#include "QorDbMaterialDef.h"
#include "QorDbPvkRenderPreferences.h"
#include "QorDict.h"
#include "QorDispComp.h"
#include "QorFaceKinds.h"
#include "QorGenericDbObject.h"
#include "QorOverride.h"
#include "QorOverrideMaterial.h"

namespace {

/// The render preferences set: integers beyond 0 and 1, a switch, numbers and the text.
const std::vector<std::pair<int, QorPvkValue>> kPreferences = {
    {0, std::int32_t(70000)},
    {5, std::int32_t(-3)},
    {6, std::int32_t(2)},
    {7, std::int32_t(40000)},
    {19, true},
    {14, std::string("raytrace")},
    {8, 8.125},
    {23, 23.5},
};

// Builds one drawing in SetUp, and the tests send it through files, a copy or undo. expectKept
// holds the matching expectations, so a value changed in the set-up has to be changed there as
// well.
class QorMaterialsDrawingTest : public QorCoreModuleTest {
protected:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(loadCore());
    hostApplicationServices()->setWorkingDatabase(&db);
    // Brick and the representation are made first because the steps after them store brickId and
    // repId in overrides.
    ASSERT_TRUE(qorCreateMaterialDef(&db, "Brick", brickId));
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(
        reps.setAt("QorDbDispRepMaterial$Test", std::make_unique<QorDbDispRepMaterial>(), &repId),
        Kymo::eOk);
    givePropertiesToBrick();
    addElement();
    KyDbOpenGuard<QorDbPvkRenderPreferences> preferences(qorStandardRenderPreferencesId(&db),
                                                         KyDbOpenMode::eForWrite);
    ASSERT_TRUE(preferences);
    // The values are chosen to show narrowing: 70000 doesn't fit in 16 bits, 40000 doesn't fit in
    // 16 signed bits, and -3 needs its sign.
    for (const auto& [n, value] : kPreferences)
      ASSERT_EQ(preferences->preferences()->setValue(n, value), Kymo::eOk) << n;
  }
  void TearDown() override
  {
    hostApplicationServices()->setWorkingDatabase(nullptr);
    // The directory exists just for tests that called path(); for the others remove_all finds
    // nothing, which is no error.
    std::filesystem::remove_all(dir);
    QorCoreModuleTest::TearDown();
  }

  /// Brick draws with properties of its own in the material representation.
  void givePropertiesToBrick()
  {
    KyDbOpenGuard<KyDbObject> brick(brickId, KyDbOpenMode::eForWrite);
    auto props = std::make_unique<QorDbDispPropsMaterial>();
    // The defaults go in first so that they can't overwrite the values set after them.
    props->setObjectDefaults(&db);
    props->setFaceMask(9);
    props->setMappingMode(2);
    props->hatchComponent(0)->setAngle(0.5);
    props->entityComponent(3)->setColorIndex(5);
    // addToObject takes a reference to a pointer of the base class, so the properties are moved
    // into one. The call fills propsId, which the override below needs.
    std::unique_ptr<KyDbObject> record = std::move(props);
    ASSERT_EQ(QorOverride::addToObject(brick.get(), record, propsId), Kymo::eOk);
    auto override = std::make_unique<QorOverrideDispProps>();
    ASSERT_EQ(override->setDispRepId(repId), Kymo::eOk);
    ASSERT_EQ(override->setDispPropsId(propsId), Kymo::eOk);
    ASSERT_EQ(QorGenericDbObject(brick.get(), true).addOverride(std::move(override)), Kymo::eOk);
  }
  /// A box whose body is Brick and whose +X faces' hatch is moved and turned.
  void addElement()
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
    auto assignment = std::make_unique<QorOverrideMaterialAssignment>();
    assignment->setMaterialDefId(brickId);
    assignment->setComponentIndex(1);
    assignment->setAssignmentKind(1);
    // The order of the two overrides is part of what is tested: expectElementKept looks for the
    // assignment at index 0 and the alignment at index 1.
    ASSERT_EQ(box->addOverride(std::move(assignment)), Kymo::eOk);
    auto alignment = std::make_unique<QorOverrideHatchAlignment>();
    alignment->setAlignmentIndex(3);
    alignment->setDispRepId(repId);
    alignment->setMaterialDefId(brickId);
    alignment->setPlanar(kQorFaceKindPlusX, {1, 2, 3}, KyGeVector3d::kXAxis);
    alignment->setOffsetX(0.75);
    alignment->setOffsetY(-1.25);
    // 0.3 has no exact binary form, yet expectElementKept compares with ==. A text format
    // therefore has to write enough digits to give back the same double.
    alignment->setRotation(0.3);
    ASSERT_EQ(box->addOverride(std::move(alignment)), Kymo::eOk);
    ASSERT_EQ(space->appendKyDbEntity(boxId, std::move(box)), Kymo::eOk);
  }

  /// The object of the drawing with the handle `id` has in this one.
  static KyDbObjectId sameIn(KyDbDatabase& other, KyDbObjectId id)
  {
    // An id belongs to one database, while a handle is saved with the object, so the handle is
    // what finds the counterpart in a drawing read from a file.
    KyDbObjectId found;
    EXPECT_EQ(other.getKyDbObjectId(found, id.handle()), Kymo::eOk);
    return found;
  }
  /// Everything set up above, as found in a drawing read or copied from `db`.
  void expectKept(KyDbDatabase& other, bool sameHandles = true)
  {
    QorDictMaterialDef materials(&other);
    ASSERT_TRUE(materials.isValid());
    KyDbObjectId brick;
    // Found by name and not by handle, which also works for a copied drawing, where the handles
    // aren't expected to match.
    ASSERT_EQ(materials.getAt("Brick", brick), Kymo::eOk);
    EXPECT_TRUE(materials.has("Standard"));
    KyDbObjectId rep, props;
    {
      KyDbOpenGuard<KyDbObject> material(brick, KyDbOpenMode::eForRead);
      const QorGenericDbObject generic(material.get(), true);
      ASSERT_EQ(generic.overrideCount(), 1);
      const auto* override = QorOverrideDispProps::cast(generic.getOverride(0));
      ASSERT_NE(override, nullptr);
      rep = override->dispRepId();
      props = override->dispPropsId();
    }
    // Compared by handle for drawings read from files and for db itself after an undo, but not for
    // the copy.
    if (sameHandles) {
      EXPECT_EQ(rep, sameIn(other, repId));
    }
    {
      KyDbOpenGuard<QorDbDispPropsMaterial> read(props, KyDbOpenMode::eForRead);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->faceMask(), 9);
      EXPECT_EQ(read->mappingMode(), 2);
      EXPECT_EQ(read->hatchComponent(0)->angle(), 0.5);
      EXPECT_EQ(read->entityComponent(3)->colorIndex(), 5);
      EXPECT_FALSE(read->hatchComponent(1)->isVisible()) << "a default kept too";
    }
    // Passes the ids found in the other drawing, so the element's overrides have to point at that
    // drawing's own material and representation.
    expectElementKept(other, brick, rep);
    KyDbOpenGuard<QorDbPvkRenderPreferences> preferences(qorStandardRenderPreferencesId(&other),
                                                         KyDbOpenMode::eForRead);
    ASSERT_TRUE(preferences);
    for (const auto& [n, value] : kPreferences)
      EXPECT_EQ(preferences->preferences()->value(n), value) << n;
  }
  void expectElementKept(KyDbDatabase& other, KyDbObjectId brick, KyDbObjectId rep)
  {
    KyDbObjectId element;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(other.modelSpaceId(), KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<QorDbMassElem>(it.objectId(), KyDbOpenMode::eForRead))
          element = it.objectId();
    }
    KyDbOpenGuard<QorDbMassElem> box(element, KyDbOpenMode::eForRead);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->overrideCount(), 2);
    const auto* assignment = QorOverrideMaterialAssignment::cast(box->getOverride(0));
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->materialDefId(), brick);
    EXPECT_EQ(assignment->componentIndex(), 1);
    bool overridden = false;
    // Asks the element for the material in effect for component 1, so the assignment has to work
    // after the trip and not merely be stored.
    EXPECT_EQ(box->componentMaterial(1, overridden), brick);
    EXPECT_TRUE(overridden);
    const auto* alignment = QorOverrideHatchAlignment::cast(box->getOverride(1));
    ASSERT_NE(alignment, nullptr);
    EXPECT_EQ(alignment->alignmentIndex(), 3);
    EXPECT_EQ(alignment->dispRepId(), rep);
    EXPECT_EQ(alignment->materialDefId(), brick);
    KyGePoint3d origin;
    EXPECT_EQ(alignment->getFaceKind(origin), kQorFaceKindPlusX);
    EXPECT_TRUE(origin.isEqualTo({1, 2, 3}));
    EXPECT_EQ(alignment->offsetX(), 0.75);
    EXPECT_EQ(alignment->offsetY(), -1.25);
    EXPECT_EQ(alignment->rotation(), 0.3);
  }
  std::string path(const char* name)
  {
    // An existing directory is no error, so a test can ask for several paths.
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  KyDbDatabase db{true};
  KyDbObjectId brickId, repId, propsId, boxId;
  // The process id keeps apart test processes that run at the same time, since TearDown removes
  // the whole directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qor-materials-" + std::to_string(getpid()));
};

TEST_F(QorMaterialsDrawingTest, EverythingComesBackFromBothFileFormats)
{
  const std::string qdf = path("materials.qdf");
  const std::string dxf = path("materials.dxf");
  ASSERT_EQ(db.saveAs(qdf), Kymo::eOk);
  ASSERT_EQ(db.dxfOut(dxf), Kymo::eOk);
  for (const std::string& file : {qdf, dxf}) {
    SCOPED_TRACE(file);
    KyDbDatabase read(false);
    // The loop variable holds one of the two paths, so comparing it with qdf picks the reader that
    // belongs to the format.
    const Kymo::ErrorStatus es = file == qdf ? read.readQdfFile(file) : read.readDxfFile(file);
    ASSERT_EQ(es, Kymo::eOk) << read.lastFileMessage();
    expectKept(read);
  }
}

TEST_F(QorMaterialsDrawingTest, ACopyOfTheDrawingKeepsEverything)
{
  std::unique_ptr<KyDbDatabase> copy;
  ASSERT_EQ(db.wblock(copy), Kymo::eOk);
  ASSERT_NE(copy, nullptr);
  // The handles aren't compared here; names and the overrides' own ids lead to the copied objects.
  expectKept(*copy, false);
}

TEST_F(QorMaterialsDrawingTest, UndoPutsBackRenderPreferencesOtherThanZeroAndOne)
{
  KyDbUndoController& undo = *db.undoController();
  undo.beginGroup();
  {
    // The scope closes the preferences before the group ends, so the change lies wholly inside the
    // group that is undone.
    KyDbOpenGuard<QorDbPvkRenderPreferences> preferences(qorStandardRenderPreferencesId(&db),
                                                         KyDbOpenMode::eForWrite);
    ASSERT_EQ(preferences->preferences()->setValue(6, std::int32_t(5)), Kymo::eOk);
    ASSERT_EQ(preferences->preferences()->setValue(0, std::int32_t(1)), Kymo::eOk);
  }
  undo.endGroup();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // Preference 6 has to go back from 5 to 2 and preference 0 from 1 to 70000. The whole drawing is
  // checked, so an undo that reached beyond the group would show as well.
  expectKept(db);
}

} // namespace
