// QorMaterialsTest.cpp - named materials, material display properties, the
// material-assignment and hatch-alignment overrides, the component-material
// lookups and render preferences, with their filing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbMaterial.h"
#include "KyDbQdfFiler.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbMaterialDef.h"
#include "QorDbPvkRenderPreferences.h"
#include "QorDispComp.h"
#include "QorGenericDbObject.h"
#include "QorObjReferenceMap.h"
#include "QorOverrideMaterial.h"
#include "QorScaleInfo.h"
#include "QorStreamTestDrawing.h"

namespace {

// Googletest builds a new fixture for each test, so each test starts with its own drawing. That is
// why many of them can create a material named "Concrete" without meeting a taken name.
class QorMaterialsTest : public ::testing::Test {
protected:
  // This runs once for each test suite. The fixture derived from this one inherits it, so the
  // set-up can run more than once in one process.
  static void SetUpTestSuite() { qorStreamTestSetUp(); }

  /// A material definition of the drawing under the name.
  KyDbObjectId material(const char* name)
  {
    // A failed creation is recorded by EXPECT_TRUE but does not stop the test, and the id comes
    // back null. Asking twice for one name within a test therefore fails that test, because the
    // creator refuses a taken name.
    KyDbObjectId id;
    EXPECT_TRUE(qorCreateMaterialDef(&db, name, id));
    return id;
  }
  /// Writes the object with a native filer of the type and reads it into `read`.
  template <class T> void qdfRoundTrip(const T& source, T& read, KyDb::FilerType type)
  {
    // The ASSERT macros return from this helper and not from the test, so a caller still goes on
    // to its own checks after a failure here. The filer must be rewound between writing and
    // reading because both use the same position. Zero bytes left over shows that the reader took
    // in exactly what the writer put out.
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(filer.bytesRemaining(), 0u);
  }
  template <class T> void dxfRoundTrip(const T& source, T& read, KyDb::FilerType type)
  {
    // This is the DXF twin of qdfRoundTrip. The end-of-file check plays the part of the byte
    // count: a group that was written but not understood by the reader would still be waiting
    // here.
    KyDbDxfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
  }

  // The reference below is bound to a member of this object, and members are initialized in the
  // order of their declaration, so drawing has to stay ahead of db.
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
};

TEST_F(QorMaterialsTest, NamedMaterialsAreMadeOnceAndATakenNameAddsNothing)
{
  KyDbObjectId concrete;
  ASSERT_TRUE(qorCreateMaterialDef(&db, "Concrete", concrete));
  ASSERT_FALSE(concrete.isNull());
  QorDictMaterialDef dictionary(&db);
  ASSERT_TRUE(dictionary.isValid(true));
  KyDbObjectId found;
  EXPECT_EQ(dictionary.getAt("Concrete", found), Kymo::eOk);
  EXPECT_EQ(found, concrete);

  // The handle seed is taken before the refused call. If it is the same afterwards, the refusal
  // happened before any object was given a handle in the database.
  const KyDbHandle before = db.handseed();
  KyDbObjectId again;
  // A taken name does not hand back the material that already has it: the call returns false and
  // the id stays null. A caller that wants the present one looks it up in the dictionary, as done
  // above.
  EXPECT_FALSE(qorCreateMaterialDef(&db, "Concrete", again));
  EXPECT_TRUE(again.isNull());
  EXPECT_EQ(db.handseed(), before);
  std::vector<std::string> names;
  dictionary.getNames(names);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Concrete"), 1);
}

TEST_F(QorMaterialsTest, AFreeNameIsOneNoMaterialHas)
{
  std::string name;
  // With no numbered material in the drawing the first free number is 1. Once "Material (1)" and
  // "Material (2)" exist, the next call has to pass both and answers 3. The call only proposes a
  // name, and material() is what takes it.
  ASSERT_TRUE(qorUniqueMaterialDefName(&db, name));
  EXPECT_EQ(name, "Material (1)");
  material(name.c_str());
  material("Material (2)");
  std::string next;
  ASSERT_TRUE(qorUniqueMaterialDefName(&db, next));
  EXPECT_EQ(next, "Material (3)");
}

TEST_F(QorMaterialsTest, TheSampleEntityIsABoxAssignedTheMaterial)
{
  const KyDbObjectId concrete = material("Concrete");
  KyDbOpenGuard<QorDbMaterialDef> definition(concrete, KyDbOpenMode::eForRead);
  ASSERT_TRUE(definition);
  // The sample is returned by unique_ptr, so the test owns it. It is inspected directly, without
  // being appended to the drawing.
  std::unique_ptr<QorDbMassElem> sample = definition->createSampleEntity();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->shapeType(), 0);
  ASSERT_EQ(sample->overrideCount(), 1);
  const auto* assignment = QorOverrideMaterialAssignment::cast(sample->getOverride(0));
  ASSERT_NE(assignment, nullptr);
  EXPECT_EQ(assignment->materialDefId(), concrete);
  EXPECT_EQ(assignment->componentIndex(), 1);
  EXPECT_EQ(assignment->assignmentKind(), 1u);
  KyDbObjectId looked;
  // The lookup used for real elements has to find the sample's assignment under kind 1 and index
  // 1, the same pair that was read from the override just above.
  EXPECT_TRUE(qorGetComponentMaterial(sample.get(), 1, 1, looked));
  EXPECT_EQ(looked, concrete);
  // It takes the defaults of the material's drawing: its standard style.
  EXPECT_FALSE(sample->styleId().isNull());
  EXPECT_EQ(sample->styleId(), qorStandardMassElemStyleId(&db));
}

// The word a drawing carries in a definition comes back on saving and goes
// with a copy; only another definition can be copied from.
TEST_F(QorMaterialsTest, AMaterialsReservedWordIsFiledAndCopied)
{
  KyDbQdfMemoryFiler stored(KyDb::kFileFiler, &db);
  // The qualified call writes just the base record's part of the stream. The version and the word
  // are then laid down by hand, so the reader is tested against a known layout and not against its
  // own writer.
  QorImpMaterialDef().QorImpDictRecord::qdfOutFields(&stored);
  stored.writeInt16(QorImpMaterialDef::kCurrentVersion);
  stored.writeUInt32(0xC0FFEEu);
  stored.rewind();
  QorImpMaterialDef read;
  ASSERT_EQ(read.qdfInFields(&stored), Kymo::eOk);
  EXPECT_EQ(read.reservedWord(), 0xC0FFEEu);
  EXPECT_EQ(stored.bytesRemaining(), 0u);

  QorImpMaterialDef copy;
  ASSERT_EQ(copy.copyFrom(&read), Kymo::eOk);
  EXPECT_EQ(copy.reservedWord(), 0xC0FFEEu);
  // A base record has no reserved word to give, so copyFrom refuses it instead of copying the part
  // the two classes share.
  QorImpDictRecord plain;
  EXPECT_EQ(QorImpMaterialDef().copyFrom(&plain), Kymo::eInvalidInput);

  // The word is now written from the copy and read into a third record. This covers the writer,
  // which the hand-made stream above left out.
  KyDbQdfMemoryFiler saved(KyDb::kFileFiler, &db);
  ASSERT_EQ(copy.qdfOutFields(&saved), Kymo::eOk);
  saved.rewind();
  QorImpMaterialDef again;
  ASSERT_EQ(again.qdfInFields(&saved), Kymo::eOk);
  EXPECT_EQ(again.reservedWord(), 0xC0FFEEu);
  // A name that is no name adds nothing.
  KyDbObjectId none;
  EXPECT_FALSE(qorCreateMaterialDef(&db, nullptr, none));
  EXPECT_TRUE(none.isNull());
}

TEST_F(QorMaterialsTest, PropertiesListTheirEightComponentsInOrder)
{
  QorDbDispPropsMaterial props;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  // The list order is not the number order. The hatches come in falling order 2, 1, 0, and entity
  // component 4 stands before 3. Code that uses a place in the list must not take it for a
  // component number.
  const std::vector<QorDispComp*> expected = {props.entityComponent(0), props.entityComponent(1),
                                              props.entityComponent(2), props.hatchComponent(2),
                                              props.hatchComponent(1),  props.hatchComponent(0),
                                              props.entityComponent(4), props.entityComponent(3)};
  EXPECT_EQ(components, expected);
  EXPECT_EQ(names, (std::vector<std::string>{"Plan Linework", "Section Linework", "3D Body",
                                             "Section Hatch", "Surface Hatch", "Plan Hatch",
                                             "Surface Hatch Outline", "Sectioned Body"}));
  for (QorDispComp* component : components)
    EXPECT_NE(component, nullptr);
  // Numbers just outside the ranges, 5 for the entity components and 3 or -1 for the hatches, give
  // a null pointer, so a caller has to test the result before using it.
  EXPECT_EQ(props.entityComponent(5), nullptr);
  EXPECT_EQ(props.hatchComponent(3), nullptr);
  EXPECT_EQ(props.hatchComponent(-1), nullptr);
}

TEST_F(QorMaterialsTest, ListedComponentAnswersAsTheList)
{
  // Drawing asks one component by its place in the list; a material's
  // properties answer it without making the names, any other's from the list.
  QorDbDispPropsMaterial material;
  QorDbDispPropsMassElem other;
  // The casts give both elements the same pointer type, which the braced list needs before the
  // loop can deduce its element type.
  for (const QorDbDispProps* props : {static_cast<const QorDbDispProps*>(&material),
                                      static_cast<const QorDbDispProps*>(&other)}) {
    std::vector<std::string> names;
    std::vector<QorDispComp*> components;
    props->getDispComponents(names, components);
    ASSERT_FALSE(components.empty());
    for (std::size_t i = 0; i < components.size(); ++i)
      EXPECT_EQ(qorListedDispComponent(*props, i), components[i]) << i;
    // The place one past the end gives null, so a caller can walk the places upward until it meets
    // null without knowing the length.
    EXPECT_EQ(qorListedDispComponent(*props, components.size()), nullptr);
  }
  // Place 3 is "Section Hatch", which is hatch component 2. With eight components the places run
  // from 0 to 7, so 8 is already outside.
  EXPECT_EQ(material.listedComponent(3), material.hatchComponent(2));
  EXPECT_EQ(material.listedComponent(8), nullptr);
}

TEST_F(QorMaterialsTest, RegistryDefaultsOfProperties)
{
  QorDbDispPropsMaterial props;
  // The angle is moved off zero first. Without this the later check for 0.0 could pass even if
  // setObjectDefaults never touched the angle.
  props.hatchComponent(1)->setAngle(1.0);
  props.setObjectDefaults(&db);
  // The default mask 63 has the six lowest bits set.
  EXPECT_EQ(props.faceMask(), 63);
  EXPECT_EQ(props.mappingMode(), 1);
  EXPECT_FALSE(props.hatchComponent(1)->isVisible());
  EXPECT_TRUE(props.hatchComponent(0)->isVisible());
  EXPECT_EQ(props.hatchComponent(1)->angle(), 0.0);
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(props.hatchComponent(n)->orientation(), 1) << n;
  EXPECT_EQ(props.entityComponent(4)->colorIndex(), 1);
  EXPECT_EQ(props.entityComponent(3)->colorIndex(), 9);
}

TEST_F(QorMaterialsTest, FlagsKeepTheirOwnBits)
{
  QorDbDispPropsMaterial props;
  props.setExcludeFromBodyFilter(true);
  props.setMappingMode(2);
  // Setting 127 and then 5 shows that the setter replaces the mask: if it only added bits, the
  // result would still be 127. The filter switch and mapping mode were set earlier so that a mask
  // write spilling into their bits would show.
  props.setFaceMask(127);
  props.setFaceMask(5);
  EXPECT_EQ(props.faceMask(), 5);
  EXPECT_TRUE(props.excludeFromBodyFilter());
  EXPECT_EQ(props.mappingMode(), 2);
  // The flags word holds the mask in its low bits, the filter switch in bit 10 and the mapping
  // mode above it, with mode 2 as bit 12. Here that makes 5 + 1024 + 4096 = 5125.
  EXPECT_EQ(props.flags(), 5u | 1u << 10 | 1u << 12);
  props.setMappingMode(1);
  // Mode 1 is bit 11, and the bit of mode 2 has to go when it is set: 5 + 1024 + 2048 = 3077.
  EXPECT_EQ(props.flags(), 5u | 1u << 10 | 1u << 11);
  // A mode outside the known ones clears both mode bits and reads back as 0, leaving 5 + 1024 =
  // 1029.
  props.setMappingMode(5);
  EXPECT_EQ(props.mappingMode(), 0);
  EXPECT_EQ(props.flags(), 5u | 1u << 10);
  props.setExcludeFromBodyFilter(false);
  EXPECT_EQ(props.flags(), 5u);
}

TEST_F(QorMaterialsTest, AChangedModeMarksTheRecordModifiedAnUnchangedOneDoesNot)
{
  auto record = std::make_unique<QorDbDispPropsMaterial>();
  KyDbObjectId id;
  ASSERT_EQ(db.addObject(std::move(record), id), Kymo::eOk);
  {
    // The inner block closes the record before the loop opens it again. Each later opening then
    // starts unmodified, and isModified tells about the one setter call made under it.
    KyDbOpenGuard<QorDbDispPropsMaterial> props(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    props->setMappingMode(1);
  }
  // The record already holds mode 1, so setting 1 again changes nothing. Mode 5 is stored as 0,
  // which differs from 1, so it counts as a change. The order matters, because the second case
  // relies on the first leaving the mode at 1.
  for (const auto& [mode, modified] : {std::pair{1, false}, std::pair{5, true}}) {
    SCOPED_TRACE(mode);
    KyDbOpenGuard<QorDbDispPropsMaterial> props(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    props->setMappingMode(mode);
    EXPECT_EQ(props->isModified(), modified);
  }
}

TEST_F(QorMaterialsTest, DrawingDefaultsReachTheComponentsOfAWritableRecord)
{
  QorDbDispPropsMaterial props;
  // The layer is checked to be null beforehand, so the layer found afterwards can only have come
  // from setDatabaseDefaults.
  ASSERT_TRUE(props.entityComponent(0)->layerId().isNull());
  props.setDatabaseDefaults(&db);
  EXPECT_EQ(props.entityComponent(0)->layerId(), db.layerZero());
  EXPECT_EQ(props.hatchComponent(2)->layerId(), db.layerZero());
}

TEST_F(QorMaterialsTest, AChangeOfUnitsScalesOnlyTheHatches)
{
  QorDbDispPropsMaterial props;
  // With a factor of 10 the hatch scale goes from 2 to 20 and the spacing from 3 to 30. The
  // linetype scale of an entity component is set to 4 to show that scaleBy leaves it alone.
  props.hatchComponent(1)->setScale(2.0);
  props.hatchComponent(1)->setSpacing(3.0);
  props.entityComponent(0)->setLinetypeScale(4.0);
  const QorScaleInfo scale(10.0);
  ASSERT_EQ(props.scaleBy(scale), Kymo::eOk);
  EXPECT_DOUBLE_EQ(props.hatchComponent(1)->scale(), 20.0);
  EXPECT_DOUBLE_EQ(props.hatchComponent(1)->spacing(), 30.0);
  EXPECT_DOUBLE_EQ(props.entityComponent(0)->linetypeScale(), 4.0);
}

TEST_F(QorMaterialsTest, PropertiesRoundTripThroughBothFormats)
{
  // Three separate materials are used so that a reader or writer that swapped two of the ids would
  // be caught.
  KyDbObjectId render, kind64, cut;
  for (KyDbObjectId* id : {&render, &kind64, &cut})
    ASSERT_EQ(db.addObject(std::make_unique<KyDbMaterial>(), *id), Kymo::eOk);
  QorDbDispPropsMaterial source;
  // The defaults go in first because setObjectDefaults resets values such as a hatch angle, and
  // would undo settings made before it. They also turn hatch 1 off, which the check below looks
  // for after reading.
  source.setObjectDefaults(&db);
  source.setFaceMask(9);
  source.setExcludeFromBodyFilter(true);
  source.setMappingMode(2);
  source.setRenderMaterialId(render);
  source.setKind64RenderMaterialId(kind64);
  source.setCutRenderMaterialId(cut);
  source.hatchComponent(0)->setAngle(0.5);
  source.entityComponent(3)->setColorIndex(5);
  // The three render materials are what the record refers to for its display.
  QorObjReferenceMap map;
  source.getReferences(map);
  KyDbObjectIdArray targets;
  // The targets are gathered first and each material is then counted, so the test depends neither
  // on the order of the references nor on what else the map may hold.
  for (int i = 0; i < map.length(); ++i)
    targets.push_back(map.at(i)->targetId());
  for (KyDbObjectId id : {render, kind64, cut})
    EXPECT_EQ(std::count(targets.begin(), targets.end(), id), 1);
  // The flags are compared as one word, which covers the mask, the filter switch and the mapping
  // mode together: 9 + 1024 + 4096 = 5129.
  const auto check = [&](const QorDbDispPropsMaterial& read) {
    EXPECT_EQ(read.flags(), source.flags());
    EXPECT_EQ(read.renderMaterialId(), render);
    EXPECT_EQ(read.kind64RenderMaterialId(), kind64);
    EXPECT_EQ(read.cutRenderMaterialId(), cut);
    EXPECT_EQ(read.hatchComponent(0)->angle(), 0.5);
    EXPECT_EQ(read.entityComponent(3)->colorIndex(), 5);
    EXPECT_FALSE(read.hatchComponent(1)->isVisible());
  };
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    QorDbDispPropsMaterial read;
    qdfRoundTrip(source, read, type);
    check(read);
  }
  // Each turn reads into a new record, so a value left from an earlier filer type cannot hide one
  // that was not read.
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    QorDbDispPropsMaterial read;
    dxfRoundTrip(source, read, type);
    check(read);
  }
  // DXF output depends on the filer type: copy and bag filers are served, while a file filer is
  // refused.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &db);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
}

/// Counts the modified notifications of the object it watches.
class QorModifiedCounter : public KyDbObjectReactor {
public:
  void modified(const KyDbObject*) override { ++count; }
  int count = 0;
};

TEST_F(QorMaterialsTest, AChangedRenderMaterialMarksThePropertiesModified)
{
  KyDbObjectId render, id, other;
  ASSERT_EQ(db.addObject(std::make_unique<KyDbMaterial>(), render), Kymo::eOk);
  ASSERT_EQ(db.addObject(std::make_unique<QorDbDispPropsMaterial>(), id), Kymo::eOk);
  ASSERT_EQ(db.addObject(std::make_unique<QorDbDispPropsMaterial>(), other), Kymo::eOk);
  QorModifiedCounter heard;
  // The temporary guard lasts to the end of this statement. The record is closed again before the
  // block below opens it for reading.
  KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForWrite)->addReactor(&heard);
  {
    KyDbOpenGuard<KyDbMaterial> sender(render, KyDbOpenMode::eForRead);
    KyDbOpenGuard<KyDbObject> notMaterial(other, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispPropsMaterial> props(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(sender && props && notMaterial);
    // The first two messages each have one thing wrong: a material sending code 2, then code 1
    // from an object that is not a material. Neither may notify. Code 1 from a material is the one
    // that does, and it does so once.
    EXPECT_EQ(props->message(sender.get(), 2, 0), Kymo::eOk);
    EXPECT_EQ(props->message(notMaterial.get(), 1, 0), Kymo::eOk);
    EXPECT_EQ(heard.count, 0);
    EXPECT_EQ(props->message(sender.get(), 1, 0), Kymo::eOk);
    EXPECT_EQ(heard.count, 1);
    // The properties were opened for reading, and the notification must get out without leaving
    // them open for writing.
    EXPECT_FALSE(props->isWriteEnabled());
  }
  // The counter is a local of this test and dies before the fixture's drawing does, so it has to
  // be taken off the record or the record would keep a pointer to a dead object.
  KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForWrite)->removeReactor(&heard);
}

TEST_F(QorMaterialsTest, TheMaterialRepresentationStandsForMaterials)
{
  QorDbDispRepMaterial rep;
  EXPECT_EQ(rep.objectClass(), QorDbMaterialDef::desc());
  EXPECT_EQ(rep.dispPropsClass(), QorDbDispPropsMaterial::desc());
  EXPECT_EQ(rep.similarTo(), "QorDbDispRepMvBlockRef;QorDbDispRepEntRef");
  const KyDbObjectId concrete = material("Concrete");
  KyDbOpenGuard<QorDbMaterialDef> definition(concrete, KyDbOpenMode::eForRead);
  KyDbObjectIdArray ids;
  std::vector<std::string> names;
  rep.collectObject(definition.get(), ids, names);
  // A null object adds neither an id nor a name, so the two arrays stay the same length and still
  // match place by place.
  rep.collectObject(nullptr, ids, names);
  EXPECT_EQ(ids, KyDbObjectIdArray{concrete});
  EXPECT_EQ(names.size(), 1u);
  EXPECT_EQ(rep.drawGeometry(nullptr, nullptr), 1);
}

// An assignment on an entity is checked against its material: an erased one
// is reported, nulled when fixing, and makes a checking purge drop the
// assignment; a purge without the check drops only one naming no material.
TEST_F(QorMaterialsTest, AssignmentsOfAnErasedMaterialAreReportedAndPurged)
{
  const KyDbObjectId concrete = material("Concrete");
  std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(0);
  auto assignment = std::make_unique<QorOverrideMaterialAssignment>();
  ASSERT_EQ(assignment->setMaterialDefId(concrete), Kymo::eOk);
  box->addOverride(std::move(assignment));
  const KyDbObjectId boxId = drawing.append(db.modelSpaceId(), std::move(box));
  // The assignment is the box's first override, so it is fetched anew by place 0 each time the
  // entity is opened.
  const auto assignmentOf = [](QorDbEntity& entity) {
    return QorOverrideMaterialAssignment::cast(entity.getOverride(0));
  };
  // The address of this flag asks purgeReferences to check that the material still exists. A null
  // pointer in its place asks for no check.
  int checking = 1, removed = 0;
  {
    // While the material is alive, the audit finds nothing and even the checking purge has nothing
    // to drop. The later failures can therefore be put down to the erasure alone.
    KyDbOpenGuard<QorDbMassElem> entity(boxId, KyDbOpenMode::eForWrite);
    ASSERT_NE(assignmentOf(*entity), nullptr);
    KyDbAuditInfo audit(true);
    EXPECT_EQ(assignmentOf(*entity)->audit(&audit), Kymo::eOk);
    EXPECT_EQ(audit.numErrors(), 0);
    EXPECT_EQ(assignmentOf(*entity)->purgeReferences(removed, &checking), 0);
  }
  {
    KyDbOpenGuard<KyDbObject> gone(concrete, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  // The pass without fixing has to come first. It leaves the id in place, so the second pass still
  // finds the error. Fixing first would null the id, and the unchecked purge in the next pass
  // would then no longer answer 0.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbOpenGuard<QorDbMassElem> entity(boxId, KyDbOpenMode::eForWrite);
    QorOverrideMaterialAssignment* found = assignmentOf(*entity);
    ASSERT_NE(found, nullptr);
    // purgeReferences only reports that the assignment should go. It does not take it off the
    // entity, which is why the same pointer can still be used in the lines after it.
    EXPECT_EQ(found->purgeReferences(removed, &checking), Kymo::eRemoveSubObject);
    EXPECT_EQ(found->purgeReferences(removed, nullptr), 0);
    KyDbAuditInfo audit(fix);
    EXPECT_NE(found->audit(&audit), Kymo::eOk);
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(audit.numFixes(), fix ? 1 : 0);
    EXPECT_EQ(found->materialDefId().isNull(), fix);
  }
  // The fixing pass has nulled the id. The purge without a check, which answered 0 for an erased
  // material, now asks for the removal because no material is named at all.
  KyDbOpenGuard<QorDbMassElem> entity(boxId, KyDbOpenMode::eForWrite);
  EXPECT_EQ(assignmentOf(*entity)->purgeReferences(removed, nullptr), Kymo::eRemoveSubObject);
}

TEST_F(QorMaterialsTest, AssignmentSettersRefuseNullAndZero)
{
  QorOverrideMaterialAssignment assignment;
  EXPECT_EQ(assignment.setMaterialDefId(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(assignment.setComponentIndex(0), Kymo::eInvalidInput);
  EXPECT_EQ(assignment.setAssignmentKind(0), Kymo::eInvalidInput);
  // Both values start at 0, which their setters refuse, so 0 means not yet set. A refused call
  // leaves the old value as it was.
  EXPECT_EQ(assignment.componentIndex(), 0);
  EXPECT_EQ(assignment.assignmentKind(), 0u);
  const KyDbObjectId concrete = material("Concrete");
  EXPECT_EQ(assignment.setMaterialDefId(concrete), Kymo::eOk);
  EXPECT_EQ(assignment.setComponentIndex(7), Kymo::eOk);
  EXPECT_EQ(assignment.setAssignmentKind(3), Kymo::eOk);
  EXPECT_EQ(assignment.materialDefId(), concrete);
  EXPECT_EQ(assignment.componentIndex(), 7);
  EXPECT_EQ(assignment.assignmentKind(), 3u);

  QorOverrideMaterialAssignment copy;
  EXPECT_EQ(copy.copyFrom(&assignment), Kymo::eOk);
  EXPECT_EQ(copy.materialDefId(), concrete);
  EXPECT_EQ(copy.componentIndex(), 7);
  EXPECT_EQ(copy.assignmentKind(), 3u);
  // Both classes are overrides, yet neither accepts the other as a source. The refusal is tested
  // in both directions because each class has its own copyFrom.
  QorOverrideHatchAlignment other;
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);
  EXPECT_EQ(other.copyFrom(&copy), Kymo::eInvalidInput);
}

// Moving an alignment's origin keeps its face kind and direction.
TEST_F(QorMaterialsTest, AnAlignmentsOriginMovesAlone)
{
  QorOverrideHatchAlignment alignment;
  ASSERT_EQ(alignment.setPlanar(32, KyGePoint3d(1, 0, 0), KyGeVector3d::kYAxis), Kymo::eOk);
  ASSERT_EQ(alignment.setOrigin(KyGePoint3d(1, 2, 3)), Kymo::eOk);
  // Setting the origin it already has is not an error and gives the same answer as a real move.
  ASSERT_EQ(alignment.setOrigin(KyGePoint3d(1, 2, 3)), Kymo::eOk);
  KyGePoint3d origin;
  // getFaceKind returns the kind and also writes the alignment's origin into its argument, so the
  // point checked next comes from this call.
  EXPECT_EQ(alignment.getFaceKind(origin), 32);
  EXPECT_EQ(origin, KyGePoint3d(1, 2, 3));
  KyGeVector3d direction;
  alignment.getPlanar(origin, direction);
  EXPECT_EQ(direction, KyGeVector3d::kYAxis);
}

TEST_F(QorMaterialsTest, AssignmentsRoundTripThroughBothFormats)
{
  QorOverrideMaterialAssignment source;
  source.setMaterialDefId(material("Concrete"));
  // The index is a 16-bit number, and the remainder keeps it in range: 70000 - 65536 = 4464.
  source.setComponentIndex(70000 % 65536);
  // The kind needs more than 16 bits. Filed in a 16-bit field it would come back as 100000 - 65536
  // = 34464, and the check would fail.
  source.setAssignmentKind(100000);
  const auto check = [&](const QorOverrideMaterialAssignment& read) {
    EXPECT_EQ(read.materialDefId(), source.materialDefId());
    EXPECT_EQ(read.componentIndex(), source.componentIndex());
    EXPECT_EQ(read.assignmentKind(), 100000u);
  };
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
    QorOverrideMaterialAssignment read;
    qdfRoundTrip(source, read, type);
    check(read);
  }
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    QorOverrideMaterialAssignment read;
    dxfRoundTrip(source, read, type);
    check(read);
  }
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &db);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
}

TEST_F(QorMaterialsTest, FaceKindsOfAnAlignmentTravelAsCodes)
{
  QorOverrideHatchAlignment alignment;
  KyGePoint3d origin;
  struct Case {
    int kind, code, answer;
  };
  // The codes do not follow the size of the kinds: 8 has code 2 and 4 has code 3. A kind that is
  // not one of the seven known bits, such as 128 or the combination 3, is stored as code 0 and
  // reads back as 1.
  for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 2}, Case{8, 2, 8}, Case{4, 3, 4}, Case{16, 4, 16},
                        Case{32, 5, 32}, Case{64, 6, 64}, Case{128, 0, 1}, Case{3, 0, 1}}) {
    SCOPED_TRACE(c.kind);
    alignment.setFaceKind(c.kind);
    // The code sits in bits 8 to 15 of the flags, apart from the switches that share the word.
    EXPECT_EQ((alignment.flags() >> 8) & 0xFF, c.code);
    EXPECT_EQ(alignment.getFaceKind(origin), c.answer);
  }
}

TEST_F(QorMaterialsTest, AlignmentFormsKeepTheOtherFlags)
{
  QorOverrideHatchAlignment alignment;
  alignment.setExcluded(true);
  alignment.setByFaceKind(true);
  // The switches are set before the form so that a setter which rewrote the whole flags word would
  // lose them. The arguments are the face kind, the origin, a point on the axis, the axis
  // direction and the radius.
  alignment.setCylindrical(16, {1, 2, 3}, {1, 2, 9}, {0, 0, 1}, 2.5);
  EXPECT_TRUE(alignment.isCylindrical());
  EXPECT_TRUE(alignment.isExcluded());
  EXPECT_TRUE(alignment.isByFaceKind());
  KyGePoint3d origin, axisPoint;
  KyGeVector3d axis;
  double radius = 0.0;
  alignment.getCylindrical(origin, axisPoint, axis, radius);
  EXPECT_EQ(origin, KyGePoint3d(1, 2, 3));
  EXPECT_EQ(axisPoint, KyGePoint3d(1, 2, 9));
  EXPECT_EQ(axis, KyGeVector3d(0, 0, 1));
  EXPECT_EQ(radius, 2.5);
  EXPECT_EQ(alignment.getFaceKind(origin), 16);

  // Going from cylindrical to planar clears the cylinder mark and changes the face code, but the
  // excluded and by-face-kind switches must outlive it.
  alignment.setPlanar(32, {4, 5, 6}, {0, 1, 0});
  EXPECT_FALSE(alignment.isCylindrical());
  EXPECT_TRUE(alignment.isExcluded());
  KyGeVector3d normal;
  alignment.getPlanar(origin, normal);
  EXPECT_EQ(origin, KyGePoint3d(4, 5, 6));
  EXPECT_EQ(normal, KyGeVector3d(0, 1, 0));
  EXPECT_EQ(alignment.getFaceKind(origin), 32);
  alignment.setExcluded(false);
  EXPECT_FALSE(alignment.isExcluded());
  EXPECT_TRUE(alignment.isByFaceKind());
  alignment.setByFaceKind(false);
  // With both switches off and the form planar, only the face code is left. Kind 32 has code 5, so
  // the word is 5 * 256 = 1280.
  EXPECT_EQ(alignment.flags(), 5 << 8);
  // The new origin differs by 1e-12 in z, and what is read back still compares equal to the old
  // one.
  alignment.setOrigin({4, 5, 6 + 1e-12});
  alignment.getPlanar(origin, normal);
  EXPECT_EQ(origin, KyGePoint3d(4, 5, 6));
}

TEST_F(QorMaterialsTest, AlignmentsRoundTripThroughBothFormats)
{
  // The representation is added to the database so that the alignment refers to an object with a
  // real id, which the filers can write and find again.
  KyDbObjectId rep;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbDispRepMaterial>(), rep), Kymo::eOk);
  QorOverrideHatchAlignment source;
  source.setDispRepId(rep);
  source.setMaterialDefId(material("Concrete"));
  source.setAlignmentIndex(3);
  source.setCylindrical(64, {1, 2, 3}, {1, 2, 9}, {0, 0, 1}, 2.5);
  source.setOffsetX(0.25);
  source.setOffsetY(-0.75);
  source.setRotation(1.5);
  source.setExcluded(true);
  const auto check = [&](const QorOverrideHatchAlignment& read) {
    EXPECT_EQ(read.dispRepId(), rep);
    EXPECT_EQ(read.materialDefId(), source.materialDefId());
    EXPECT_EQ(read.alignmentIndex(), 3);
    EXPECT_EQ(read.flags(), source.flags());
    EXPECT_EQ(read.offsetX(), 0.25);
    EXPECT_EQ(read.offsetY(), -0.75);
    EXPECT_EQ(read.rotation(), 1.5);
    KyGePoint3d origin, axisPoint;
    KyGeVector3d axis;
    double radius = 0.0;
    read.getCylindrical(origin, axisPoint, axis, radius);
    EXPECT_EQ(origin, KyGePoint3d(1, 2, 3));
    EXPECT_EQ(axisPoint, KyGePoint3d(1, 2, 9));
    EXPECT_EQ(axis, KyGeVector3d(0, 0, 1));
    EXPECT_EQ(radius, 2.5);
  };
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
    QorOverrideHatchAlignment read;
    qdfRoundTrip(source, read, type);
    check(read);
  }
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kBagFiler}) {
    QorOverrideHatchAlignment read;
    dxfRoundTrip(source, read, type);
    check(read);
  }
}

// What follows an alignment in a copy belongs to the next object: reading
// stops before it and leaves it to be read.
TEST_F(QorMaterialsTest, ReadingAnAlignmentLeavesTheGroupAfterIt)
{
  QorOverrideHatchAlignment source;
  source.setAlignmentIndex(2);
  source.setOffsetX(0.5);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
  ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
  // The added string stands for the start of whatever follows in the same copy. Its group code 1
  // does not belong to an alignment.
  ASSERT_EQ(filer.writeString(1, "next"), Kymo::eOk);
  filer.rewind();
  QorOverrideHatchAlignment read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(read.offsetX(), 0.5);
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  // The reader has to read this group to see that it is not its own, and must then give it back.
  // If it kept the group, the next object would lose its first value.
  EXPECT_EQ(next.code, 1);
}

TEST_F(QorMaterialsTest, APlanarAlignmentIsFiledWithoutTheCylinder)
{
  QorOverrideHatchAlignment source;
  source.setPlanar(2, {1, 1, 1}, {0, 0, -1});
  KyDbQdfMemoryFiler planar(KyDb::kFileFiler, &db);
  source.qdfOutFields(&planar);
  source.setCylindrical(2, {1, 1, 1}, {7, 7, 7}, {0, 0, 1}, 4.0);
  KyDbQdfMemoryFiler cylindrical(KyDb::kFileFiler, &db);
  source.qdfOutFields(&cylindrical);
  planar.rewind();
  cylindrical.rewind();
  // A cylindrical alignment files four more numbers than a planar one: three for the axis point
  // and one for the radius. The direction is in both forms and adds nothing to the difference.
  EXPECT_EQ(cylindrical.bytesRemaining() - planar.bytesRemaining(), 4 * sizeof(double));

  // Read back: the cylinder's fields keep what they held.
  QorOverrideHatchAlignment read;
  // The target is given a different cylinder first. After the planar read, the axis point and
  // radius still hold 5, 5, 5 and 9, which shows that they were not touched, while the origin and
  // direction come from the stream.
  read.setCylindrical(2, {0, 0, 0}, {5, 5, 5}, {1, 0, 0}, 9.0);
  ASSERT_EQ(read.qdfInFields(&planar), Kymo::eOk);
  EXPECT_FALSE(read.isCylindrical());
  KyGePoint3d origin, axisPoint;
  KyGeVector3d axis;
  double radius = 0.0;
  read.getCylindrical(origin, axisPoint, axis, radius);
  EXPECT_EQ(axisPoint, KyGePoint3d(5, 5, 5));
  EXPECT_EQ(radius, 9.0);
  EXPECT_EQ(origin, KyGePoint3d(1, 1, 1));
  // The planar direction and the cylinder axis share one field, so the planar (0, 0, -1) is
  // returned here as the axis.
  EXPECT_EQ(axis, KyGeVector3d(0, 0, -1));
}

/// A mass element carrying assignments (kind, index, material) in that order.
class QorComponentMaterialsTest : public QorMaterialsTest {
protected:
  // The order of the calls is the order of the overrides on the element, and the lookups depend on
  // it. The setters' results are not looked at, so a zero kind or index or a null material would
  // pass unnoticed and leave an unset value.
  void assign(std::uint32_t kind, std::uint16_t index, KyDbObjectId id)
  {
    auto assignment = std::make_unique<QorOverrideMaterialAssignment>();
    assignment->setAssignmentKind(kind);
    assignment->setComponentIndex(index);
    assignment->setMaterialDefId(id);
    element->addOverride(std::move(assignment));
  }

  std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(0);
  // These initializers call a method of the base fixture. That works because the base, with its
  // drawing, is fully built before the members of this class.
  KyDbObjectId a = material("A"), b = material("B"), c = material("C");
};

TEST_F(QorComponentMaterialsTest, TheFirstAssignmentOfKindAndIndexAnswers)
{
  assign(2, 1, a);
  assign(1, 1, b);
  assign(1, 1, c);
  KyDbObjectId id;
  // The assignment of a is passed over because its kind is 2. The two that follow both fit, and
  // the first of them, b, wins over c.
  EXPECT_TRUE(qorGetComponentMaterial(element.get(), 1, 1, id));
  EXPECT_EQ(id, b);
  // Kind comes before index in the arguments. With the two swapped, this call would ask for kind 2
  // and index 1, find a and return true.
  EXPECT_FALSE(qorGetComponentMaterial(element.get(), 1, 2, id));
  EXPECT_FALSE(qorGetComponentMaterial(element.get(), 3, 1, id));
  EXPECT_FALSE(qorGetComponentMaterial(nullptr, 1, 1, id));
}

TEST_F(QorComponentMaterialsTest, ListedIndicesTakeTheLastAssignment)
{
  assign(1, 5, a);
  assign(1, 2, b);
  assign(2, 2, a);
  assign(1, 5, c);
  assign(1, 9, a);
  // Index 7 has no assignment and 5 is listed twice, to cover a missing and a repeated index.
  const std::vector<std::uint16_t> indices = {2, 5, 7, 5};
  KyDbObjectIdArray ids(indices.size());
  std::vector<std::uint16_t> found;
  qorGetComponentMaterialsEx(element.get(), 1, indices, ids, found);
  // Index 2 gets b. Index 5 gets a and then c, so the later one stays. The second 5 stays null,
  // because an index fills the first place where it is listed.
  EXPECT_EQ(ids, (KyDbObjectIdArray{b, c, KyDbObjectId(), KyDbObjectId()}));
  // The found indices follow the assignments and not the request: 5, 2 and 5 again, with the
  // repeat kept. Index 9 was not asked for, and the assignment of kind 2 is skipped.
  EXPECT_EQ(found, (std::vector<std::uint16_t>{5, 2, 5}));

  // Entries past the listed indices are no index's place.
  KyDbObjectIdArray longer(indices.size() + 2);
  // The id array has six entries but one index is listed, so c goes into the first entry and the
  // other five are left null.
  qorGetComponentMaterials(element.get(), 1, {5}, longer);
  EXPECT_EQ(longer, (KyDbObjectIdArray{c, {}, {}, {}, {}, {}}));

  // The array is filled with a beforehand. Places without an assignment of kind 2 still hold a
  // afterwards, so the lookup does not clear them. A caller that wants null for a missing index
  // must pass in nulls.
  KyDbObjectIdArray plain(indices.size(), a);
  qorGetComponentMaterials(element.get(), 2, indices, plain);
  EXPECT_EQ(plain, (KyDbObjectIdArray{a, a, a, a}));
}

TEST_F(QorComponentMaterialsTest, NextAlignmentIndexFollowsTheLargest)
{
  // The wrapper is made once, before any override exists, and the second call below still sees the
  // overrides added in between.
  const QorGenericDbObject object(element.get(), true);
  EXPECT_EQ(qorNextAlignmentIndex(object), 1);
  // The larger index is added first, so the answer has to be 4 + 1 = 5. Counting on from the last
  // one added would give 3. The material assignment added afterwards is no alignment and does not
  // count.
  for (std::uint16_t index : {4, 2}) {
    auto alignment = std::make_unique<QorOverrideHatchAlignment>();
    alignment->setAlignmentIndex(index);
    element->addOverride(std::move(alignment));
  }
  assign(1, 1, a);
  EXPECT_EQ(qorNextAlignmentIndex(object), 5);
}

TEST_F(QorMaterialsTest, RenderPreferencesKeepTheir24ValuesThroughEveryFiler)
{
  QorDbPvkRenderPreferences source;
  QorImpPvkRenderPreferences& values = *source.preferences();
  // Integers beyond 0 and 1, switches, numbers and the text.
  ASSERT_EQ(values.setValue(0, std::int32_t(70000)), Kymo::eOk);
  ASSERT_EQ(values.setValue(5, std::int32_t(-3)), Kymo::eOk);
  ASSERT_EQ(values.setValue(6, std::int32_t(2)), Kymo::eOk);
  // 70000 does not fit in 16 bits, and 40000 does not fit in a signed 16-bit number. A filer that
  // wrote these integers too short would change them.
  ASSERT_EQ(values.setValue(7, std::int32_t(40000)), Kymo::eOk);
  ASSERT_EQ(values.setValue(2, true), Kymo::eOk);
  ASSERT_EQ(values.setValue(19, true), Kymo::eOk);
  ASSERT_EQ(values.setValue(14, std::string("raytrace")), Kymo::eOk);
  // Adding 0.125 gives numbers that binary floating point holds exactly, so they can be compared
  // for equality. Each differs from the others, so two swapped values would show.
  for (int n : {8, 13, 15, 18, 20, 23})
    ASSERT_EQ(values.setValue(n, n + 0.125), Kymo::eOk);
  // A value keeps its type: number 0 is an integer and refuses a double. The next two calls go
  // just past either end of the table, where the number itself is refused.
  EXPECT_EQ(values.setValue(0, 1.5), Kymo::eInvalidInput);
  EXPECT_EQ(values.setValue(24, 1.5), Kymo::eInvalidInput);
  EXPECT_EQ(values.setValue(-1, std::int32_t(1)), Kymo::eInvalidInput);
  // All values are compared, including those left at their defaults, so a shift in the filing
  // order shows even where the test set nothing.
  const auto check = [&](const QorDbPvkRenderPreferences& read) {
    for (int n = 0; n < QorImpPvkRenderPreferences::kValueCount; ++n)
      EXPECT_EQ(read.preferences()->value(n), values.value(n)) << n;
  };
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    QorDbPvkRenderPreferences read;
    qdfRoundTrip(source, read, type);
    check(read);
  }
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    QorDbPvkRenderPreferences read;
    dxfRoundTrip(source, read, type);
    check(read);
  }
}

TEST_F(QorMaterialsTest, RenderPreferencesGroupsGoOutInTheirOrder)
{
  QorDbPvkRenderPreferences source;
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
  ASSERT_EQ(source.preferences()->dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  std::vector<int> groups;
  KyDbDxfItem item;
  bool counting = false;
  while (filer.readItem(&item) == Kymo::eOk) {
    // Groups of the base record come before this subclass marker and are not collected. Group 170
    // is left out as well, so the list holds the groups of the values.
    if (item.code == 100 && item.asString() == "QorImpPvkRenderPreferences")
      counting = true;
    else if (counting && item.code != 170)
      groups.push_back(item.code);
  }
  // The place in this list is the number of the value: place 2 is group 65, place 14 is the text
  // in group 4, and place 19 is the switch in group 72. The codes do not simply count up, and 67
  // and 48 are not among them.
  EXPECT_EQ(groups, (std::vector<int>{63, 64, 65, 66, 68, 69, 70,  71, 40,  41,  42,  43,
                                      44, 45, 4,  46, 47, 49, 140, 72, 141, 142, 143, 144}));
}

// Readers of a copy take a switch's group as 0 or 1.
TEST_F(QorMaterialsTest, ASwitchOfTheRenderPreferencesGoesOutAsOne)
{
  QorDbPvkRenderPreferences source;
  ASSERT_EQ(source.preferences()->setValue(2, true), Kymo::eOk);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
  ASSERT_EQ(source.preferences()->dxfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  KyDbDxfItem item;
  std::vector<std::int64_t> written;
  // Group 65 carries value 2. The expected list has one entry, so this also fails if the switch is
  // written twice or not at all.
  while (filer.readItem(&item) == Kymo::eOk)
    if (item.code == 65)
      written.push_back(item.asInt());
  EXPECT_EQ(written, std::vector<std::int64_t>{1});
}

TEST_F(QorMaterialsTest, AGroupOutsideTheTableEndsTheRenderPreferences)
{
  QorDbPvkRenderPreferences source;
  source.preferences()->setValue(9, 2.5);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
  ASSERT_EQ(source.preferences()->dxfOutFields(&filer), Kymo::eOk);
  // 67 and 48 fall into gaps of the table, between 66 and 68 and between 47 and 49. The reader
  // must not take either for a value just because its neighbours are.
  filer.writeInt16(67, 1);
  filer.writeDouble(48, 3.0);
  filer.rewind();
  QorImpPvkRenderPreferences read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.value(9), QorPvkValue(2.5));
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  // Reading stops at the first foreign group and leaves it unread, yet still reports success with
  // the values taken up to there.
  EXPECT_EQ(next.code, 67);
}

TEST_F(QorMaterialsTest, NewerRenderPreferencesAreRefusedAndLegacyOnesDropASwitch)
{
  QorImpPvkRenderPreferences source;
  source.setValue(0, std::int32_t(12));
  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &db);
  source.QorImpDictRecord::qdfOutFields(&newer);
  // A version above the one this class knows is answered with eMakeMeProxy, without any values
  // having to follow.
  newer.writeInt16(41);
  newer.rewind();
  EXPECT_EQ(QorImpPvkRenderPreferences().qdfInFields(&newer), Kymo::eMakeMeProxy);

  KyDbQdfMemoryFiler legacy(KyDb::kFileFiler, &db);
  source.QorImpDictRecord::qdfOutFields(&legacy);
  // In a stream of version 25 a switch stands ahead of the values. The true written next is that
  // switch, and the 12 after it is value 0.
  legacy.writeInt16(25);
  legacy.writeBool(true);
  legacy.writeInt32(12);
  // The loop starts at 1 because value 0 was written by hand above. The visitor picks the write
  // call by the type each value holds, so the stream has the layout the reader expects.
  for (int n = 1; n < QorImpPvkRenderPreferences::kValueCount; ++n)
    std::visit(
        [&legacy](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>)
            legacy.writeInt32(v);
          else if constexpr (std::is_same_v<T, bool>)
            legacy.writeBool(v);
          else if constexpr (std::is_same_v<T, double>)
            legacy.writeDouble(v);
          else
            legacy.writeString(v);
        },
        source.value(n));
  legacy.rewind();
  QorImpPvkRenderPreferences read;
  ASSERT_EQ(read.qdfInFields(&legacy), Kymo::eOk);
  // If the reader did not skip the old switch, its byte would be taken as part of value 0 and
  // everything after it would shift. The right value here and no bytes left over rule that out.
  EXPECT_EQ(read.value(0), QorPvkValue(std::int32_t(12)));
  EXPECT_EQ(legacy.bytesRemaining(), 0u);
}

// A copy takes every value and another kind of record is refused; the
// drawing file's DXF is neither written nor read; a native read cut short
// keeps the values the record had.
TEST_F(QorMaterialsTest, RenderPreferencesCopyEveryValueAndSurviveAFailedRead)
{
  QorImpPvkRenderPreferences source;
  ASSERT_EQ(source.setValue(0, std::int32_t(7)), Kymo::eOk);
  ASSERT_EQ(source.setValue(4, true), Kymo::eOk);
  ASSERT_EQ(source.setValue(14, std::string("scanline")), Kymo::eOk);
  ASSERT_EQ(source.setValue(23, 0.75), Kymo::eOk);
  QorImpPvkRenderPreferences copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  for (int n = 0; n < QorImpPvkRenderPreferences::kValueCount; ++n)
    EXPECT_EQ(copy.value(n), source.value(n)) << n;
  QorImpDictRecord plain;
  EXPECT_EQ(QorImpPvkRenderPreferences().copyFrom(&plain), Kymo::eInvalidInput);

  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &db);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
  // The refused write must leave the filer empty, with no half-written record behind.
  file.rewind();
  EXPECT_TRUE(file.atEOF());
  EXPECT_EQ(copy.dxfInFields(&file), Kymo::eDxfNotSupported);

  KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &db);
  // The stream holds the base part, a good version and just the first value, so the read starts
  // well and runs out at the second one.
  QorImpPvkRenderPreferences().QorImpDictRecord::qdfOutFields(&cut);
  cut.writeInt16(QorImpPvkRenderPreferences::kCurrentVersion);
  cut.writeInt32(99);
  cut.rewind();
  EXPECT_NE(copy.qdfInFields(&cut), Kymo::eOk);
  // Value 0 is still 7 and not the 99 that could be read. The values are thus taken over as a
  // whole after a complete read, never one at a time.
  for (int n = 0; n < QorImpPvkRenderPreferences::kValueCount; ++n)
    EXPECT_EQ(copy.value(n), source.value(n)) << n;
}

TEST_F(QorMaterialsTest, TheStandardRenderPreferencesLiveInTheirDictionary)
{
  const KyDbObjectId id = qorStandardRenderPreferencesId(&db);
  ASSERT_FALSE(id.isNull());
  // Asking again gives the same id, so a second call does not make another record.
  EXPECT_EQ(qorStandardRenderPreferencesId(&db), id);
  QorDbPvkRenderPreferences* record = nullptr;
  // This way of opening gives a bare pointer with no guard, so the record has to be closed by hand
  // before it is opened again elsewhere.
  ASSERT_EQ(QorDbPvkRenderPreferences::open(record, id, KyDbOpenMode::eForRead), Kymo::eOk);
  record->close();
  // The layer is a valid object of another class, so opening it fails on its kind and not on a
  // missing id. Nothing is opened, and there is nothing to close.
  EXPECT_EQ(QorDbPvkRenderPreferences::open(record, db.layerZero(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
}

} // namespace
