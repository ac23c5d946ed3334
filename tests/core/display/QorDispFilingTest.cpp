// QorDispFilingTest.cpp - display components, display properties,
// representations and display sets filed in the native format and in DXF:
// round trips, older versions, damaged records and whole drawings.
#include <gtest/gtest.h>

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepSet.h"
#include "QorDbGeo.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorDispComp.h"
#include "QorStreamTestDrawing.h"
#include "QorTestFile.h"
#include "QorTestRegistryDir.h"

/// DXF of the drawings of version 21 and older.
class QorOldDrawingFiler : public KyDbDxfMemoryFiler {
public:
  using KyDbDxfMemoryFiler::KyDbDxfMemoryFiler;
  // The same filer object is written, rewound and read, so both halves of a round trip see version
  // 21.
  int drawingVersion() const override { return 21; }
};

/// A representation whose default display properties hold one entity component.
class QorTestPropsRep : public QorDbDispRep {
public:
  // This pairs with the definition after the class. The fixture also has to call rxInit before the
  // class can be used in casts or filed in a drawing.
  KYRX_DECLARE_MEMBERS(QorTestPropsRep)
  const KyRxClass* dispPropsClass() const override { return QorDbDispPropsEnt::desc(); }
  // The two hooks only log their calls. A test can then check that both ran, how often, and that
  // prepare came before complete.
  void prepareDispProps(QorDbDispProps*) override { hooks.push_back("prepare"); }
  void completeDispProps(QorDbDispProps*) override { hooks.push_back("complete"); }
  std::vector<std::string> hooks;
};
// The factory returns a blank instance. Reading a saved drawing needs a way to build the object
// before its fields are filled in.
KYRX_DEFINE_MEMBERS(QorTestPropsRep, QorDbDispRep, 0,
                    []() -> KyRxObject* { return new QorTestPropsRep; })

namespace {

// Each test gets a drawing of its own, so objects added or erased in one test can't affect
// another. Class registration is shared by the whole suite and is done once.
class QorDispFilingTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    qorStreamTestSetUp();
    // The class is registered before the hierarchy is built. In the other order it would be left
    // out, and casts and class checks on it could not work.
    QorTestPropsRep::rxInit();
    kyrxBuildClassHierarchy();
  }

  QorStreamTestDrawing drawing;
  // This is a shorthand bound to a member of drawing. Members are initialised in declaration
  // order, so it must stay declared after drawing.
  KyDbDatabase& db = drawing.db;
};

/// A hatch component with a value in every field that differs from its default.
std::unique_ptr<QorDispCompHatch> makeHatch(KyDbObjectId layer, KyDbObjectId linetype)
{
  // A field that a filer forgets comes back with its default. Since no value here is a default,
  // expectSameHatch then sees the difference.
  auto hatch = std::make_unique<QorDispCompHatch>();
  hatch->setLayerId(layer);
  hatch->setLinetypeId(linetype);
  hatch->setColorIndex(5);
  hatch->setVisible(false);
  hatch->setLineWeight(30);
  hatch->setLinetypeScale(2.5);
  hatch->setUseMaterial(true);
  hatch->setListed(false);
  hatch->setPatternType(QorDispCompHatch::kCustom);
  hatch->setPatternName("BRICK");
  hatch->setScale(3.0);
  hatch->setAngle(0.5);
  hatch->setOrientation(1);
  hatch->setSpacing(7.0);
  hatch->setDouble(true);
  // The two offsets differ in size and sign, so reading them in swapped order would show up.
  hatch->setOffsetX(1.5);
  hatch->setOffsetY(-2.0);
  return hatch;
}

/// What every format carries; `full` adds what only the native format does.
void expectSameHatch(const QorDispCompHatch& a, const QorDispCompHatch& b, bool full)
{
  EXPECT_EQ(a.layerId(), b.layerId());
  EXPECT_EQ(a.linetypeId(), b.linetypeId());
  EXPECT_EQ(a.colorIndex(), b.colorIndex());
  EXPECT_EQ(a.isVisible(), b.isVisible());
  EXPECT_EQ(a.lineWeight(), b.lineWeight());
  // Doubles are compared for exact equality here and below. A round trip has to return the very
  // value that was written, not a close one.
  EXPECT_EQ(a.linetypeScale(), b.linetypeScale());
  EXPECT_EQ(a.isListed(), b.isListed());
  EXPECT_EQ(a.patternType(), b.patternType());
  EXPECT_EQ(a.patternName(), b.patternName());
  EXPECT_EQ(a.scale(), b.scale());
  EXPECT_EQ(a.angle(), b.angle());
  EXPECT_EQ(a.orientation(), b.orientation());
  EXPECT_EQ(a.spacing(), b.spacing());
  EXPECT_EQ(a.isDouble(), b.isDouble());
  if (!full)
    return;
  EXPECT_EQ(a.useMaterial(), b.useMaterial());
  EXPECT_EQ(a.offsetX(), b.offsetX());
  EXPECT_EQ(a.offsetY(), b.offsetY());
}

TEST_F(QorDispFilingTest, HatchRecordRoundTripsInEveryFilerOfBothFormats)
{
  const QorDbDispPropsEnt source(makeHatch(drawing.l1, db.continuousLinetype()));
  // The cast needs no check because the component was made as a hatch one line earlier. The
  // reference points into source, which has to outlive it.
  const auto& hatch = static_cast<const QorDispCompHatch&>(*source.component());
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    // One filer serves for writing and reading, so its position must go back to the start first.
    filer.rewind();
    QorDbDispPropsEnt read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // Nothing may be left over. A reader that skipped a trailing field would still return eOk, but
    // would leave bytes here.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    // The record read into was default-constructed, so the hatch can only come from the filed
    // data. A reader that kept or made a plain entity component would yield null here.
    const auto* copy = QorDispCompHatch::cast(read.component());
    ASSERT_NE(copy, nullptr);
    // The new component has to point at the record that now holds it, not at the source's record.
    EXPECT_EQ(copy->ownerObject(), &read);
    expectSameHatch(hatch, *copy, true);
  }
  // The file filer is missing from this list because DXF output to it is refused, as the next test
  // shows.
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbDispPropsEnt read;
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    const auto* copy = QorDispCompHatch::cast(read.component());
    ASSERT_NE(copy, nullptr);
    // Passing false leaves out the material flag and the offsets, which a DXF round trip doesn't
    // have to keep.
    expectSameHatch(hatch, *copy, false);
    EXPECT_EQ(copy->offsetX(), 0.0); // DXF carries no offsets
  }
}

TEST_F(QorDispFilingTest, DxfFileFilerIsRefusedBothWays)
{
  const QorDbDispPropsEnt source;
  KyDbDxfMemoryFiler out(KyDb::kFileFiler, &db);
  EXPECT_EQ(source.dxfOutFields(&out), Kymo::eNotImplemented);
  // The refusal comes before any output, so no half-written record is left in the filer.
  EXPECT_TRUE(out.items().empty());
  QorDispCompEnt component;
  // The input opens with a subclass marker (group code 100). The component still refuses it, with
  // a different status from the one the record gives on output.
  KyDbDxfMemoryFiler in(KyDb::kFileFiler, &db, {{100, std::string("QorImpObj")}});
  EXPECT_EQ(component.dxfInFields(&in), Kymo::eDxfNotSupported);
}

/// The native record of an entity component of the given version, written by hand.
std::vector<std::uint8_t> oldEntityRecord(std::int16_t version, KyDbObjectId layer)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  // Levels are filed from the base outwards. The innermost one is written by a temporary object,
  // and the component base and entity levels follow by hand.
  QorImpObj().qdfOutFields(&filer);
  filer.writeInt16(40); // the component base
  filer.writeBool(true);
  filer.writeBool(false);
  filer.writeInt16(version);
  // Only versions 20 to 29 have this extra value. A version 25 record contains it and a version 39
  // record doesn't, so a reader that ignores the version would misread every field after it.
  if (version >= 20 && version <= 29)
    filer.writeBool(true); // the legacy Boolean
  // This is the visibility flag. False is not the default, so finding it after the read proves
  // that the value came from the record.
  filer.writeBool(false);
  filer.writeHardPointerId(layer);
  filer.writeUInt16(3); // colour index
  filer.writeHardPointerId(KyDbObjectId());
  // Version 1 stops before this block, so its linetype scale stays at 1.0. Versions 25 and 39 go
  // on and deliver 4.0.
  if (version >= 20) {
    filer.writeInt16(KyDb::kLnWtByLayer);
    filer.writeDouble(4.0);
    filer.writeInt16(KyDb::kPlotStyleNameByLayer);
    filer.writeHardPointerId(KyDbObjectId());
  }
  return filer.buffer();
}

TEST_F(QorDispFilingTest, OlderEntityComponentsReadAndVersionsTwoToNineteenAreRefused)
{
  struct Case {
    std::int16_t version;
    Kymo::ErrorStatus status;
    double linetypeScale;
  };
  // The accepted versions cover three layouts: 1 is the short one, 25 has the legacy Boolean, and
  // 39 has the later fields without it. 2 and 19 are the two ends of the refused range.
  for (const Case c : {Case{1, Kymo::eOk, 1.0}, Case{25, Kymo::eOk, 4.0}, Case{39, Kymo::eOk, 4.0},
                       Case{2, Kymo::eMakeMeProxy, 1.0}, Case{19, Kymo::eMakeMeProxy, 1.0}}) {
    SCOPED_TRACE(c.version);
    const std::vector<std::uint8_t> bytes = oldEntityRecord(c.version, drawing.l2);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db, {bytes.data(), bytes.size()});
    QorDispCompEnt component;
    EXPECT_EQ(component.qdfInFields(&filer), c.status);
    // For a refused version only the status matters. The scale given in its case is a filler and
    // is not compared.
    if (c.status != Kymo::eOk)
      continue;
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_FALSE(component.isVisible());
    EXPECT_EQ(component.layerId(), drawing.l2);
    EXPECT_EQ(component.colorIndex(), 3);
    EXPECT_EQ(component.linetypeScale(), c.linetypeScale);
  }
}

/// A hatch component's native record with its hatch level written by hand.
std::vector<std::uint8_t> hatchRecord(std::int16_t version, std::uint16_t type, double scale)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  QorDispCompHatch entityPart;
  // The qualified call bypasses the hatch's own override, so only the levels up to the entity
  // component are written. The hatch level follows by hand with the version under test.
  entityPart.QorDispCompEnt::qdfOutFields(&filer);
  filer.writeInt16(version);
  filer.writeUInt16(type);
  filer.writeString("SOLID");
  filer.writeDouble(scale);
  filer.writeDouble(0.25); // angle
  filer.writeBool(false);
  filer.writeDouble(3.0); // spacing
  filer.writeBool(false);
  // The offsets come last and exist from version 40 on. A version 39 record ends with the Boolean
  // before them.
  if (version >= 40) {
    filer.writeDouble(1.0);
    filer.writeDouble(2.0);
  }
  return filer.buffer();
}

TEST_F(QorDispFilingTest, OlderHatchComponentsLackOffsetsAndKeepSolidAsAFill)
{
  // 39 is the last version without offsets and 40 the first with them, so the pair tests both
  // sides of the boundary.
  for (std::int16_t version : {39, 40}) {
    SCOPED_TRACE(version);
    const auto bytes = hatchRecord(version, QorDispCompHatch::kPredefined, 2.0);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr, {bytes.data(), bytes.size()});
    QorDispCompHatch read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    // Both records say predefined with the name SOLID. At version 39 the reader turns that into
    // the solid fill type and empties the name, while at version 40 it keeps type and name as
    // written.
    EXPECT_EQ(read.patternType(),
              version == 39 ? QorDispCompHatch::kSolidFill : QorDispCompHatch::kPredefined);
    EXPECT_EQ(read.patternName(), version == 39 ? "" : "SOLID");
    EXPECT_EQ(read.offsetY(), version == 39 ? 0.0 : 2.0);
    EXPECT_EQ(read.spacing(), 3.0);
  }
}

TEST_F(QorDispFilingTest, DamagedRecordsAreRefusedAndTheRecordKeepsWhatItHad)
{
  const QorDbDispPropsEnt source(makeHatch(drawing.l1, db.continuousLinetype()));
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
  source.qdfOutFields(&out);
  const std::vector<std::uint8_t> bytes = out.buffer();
  // The target differs from the source in layer (l2, not l1), linetype (null) and colour (6, not
  // 5). A read that fails half way but has already stored something is therefore visible.
  auto target = [this] {
    auto record = std::make_unique<QorDbDispPropsEnt>(makeHatch(drawing.l2, KyDbObjectId()));
    record->component()->setColorIndex(6);
    return record;
  };
  auto expectKept = [this](const QorDbDispPropsEnt& record) {
    // A fatal assertion in a lambda leaves only the lambda. It protects the next two lines from a
    // null component, and the test's loop carries on.
    ASSERT_NE(record.component(), nullptr);
    EXPECT_EQ(record.component()->colorIndex(), 6);
    EXPECT_EQ(record.component()->layerId(), drawing.l2);
  };
  // The loop tries each proper prefix of the record, from no bytes up to one byte short. The full
  // length is left out because that read succeeds.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, {bytes.data(), length});
    const auto record = target();
    EXPECT_NE(record->qdfInFields(&in), Kymo::eOk);
    // The filer has to report the failure as well, so that a caller who checks only the filer
    // still notices it.
    EXPECT_NE(in.filerStatus(), Kymo::eOk);
    expectKept(*record);
  }
  // Values no component can hold: a pattern type past the last, a scale of 0.
  for (const auto& [type, scale] : {std::pair<std::uint16_t, double>{9, 1.0}, {0, 0.0}}) {
    SCOPED_TRACE(type);
    // The version is 40, so the layout is right and only the value can cause the refusal. Type 9
    // comes with a usable scale and the scale of 0 with type 0, so each pair tests one rule.
    const auto bytes = hatchRecord(40, type, scale);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, {bytes.data(), bytes.size()});
    QorDispCompHatch hatch;
    EXPECT_EQ(hatch.qdfInFields(&in), Kymo::eInvalidInput);
    // The bad record leaves a fresh hatch at its defaults. Neither the type nor the scale from the
    // record gets through.
    EXPECT_EQ(hatch.patternType(), QorDispCompHatch::kUserDefined);
    EXPECT_EQ(hatch.scale(), 1.0);
  }
}

TEST_F(QorDispFilingTest, RepresentationFieldsRoundTripAndOlderOnesLackTheName)
{
  QorTestPropsRep source;
  source.setStoredSwitch(false);
  // A layer's id stands in for display properties. Filing only carries the id, and its class is
  // not checked until the properties are opened.
  source.setDispPropsId(drawing.l1);
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorTestPropsRep read;
    // The flag is set to the opposite of what is expected, so the true found after reading must
    // come from the read itself.
    read.setUseOwnName(false);
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_FALSE(read.storedSwitch());
    EXPECT_EQ(read.dispPropsId(), drawing.l1);
    EXPECT_TRUE(read.useOwnName());
  }
  // DXF of newer drawings names the representation; of old ones it doesn't.
  for (bool old : {false, true}) {
    SCOPED_TRACE(old);
    // The pointer is to the base class, so the representation learns the version through the
    // virtual drawingVersion: 21 from the old filer, the base class's answer from the other.
    std::unique_ptr<KyDbDxfMemoryFiler> filer =
        old ? std::make_unique<QorOldDrawingFiler>(KyDb::kCopyFiler, &db)
            : std::make_unique<KyDbDxfMemoryFiler>(KyDb::kCopyFiler, &db);
    ASSERT_EQ(source.dxfOutFields(filer.get()), Kymo::eOk);
    filer->rewind();
    QorTestPropsRep read;
    ASSERT_EQ(read.dxfInFields(filer.get()), Kymo::eOk) << filer->errorMessage();
    EXPECT_FALSE(read.storedSwitch());
    EXPECT_EQ(read.dispPropsId(), drawing.l1);
    EXPECT_EQ(read.useOwnName(), !old);
  }
  // A version-29 record: the legacy Boolean, then no name and no switch.
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  // Only the dictionary record's level is written here. The representation's level follows by hand
  // in its version 29 layout.
  source.QorDbDictRecord::qdfOutFields(&filer);
  filer.writeInt16(29);
  filer.writeBool(true);
  filer.writeBool(true);
  filer.writeHardPointerId(KyDbObjectId());
  filer.rewind();
  QorTestPropsRep read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  // With no name in the record, the reader turns the flag off instead of leaving it as the
  // constructor set it.
  EXPECT_FALSE(read.useOwnName());
  EXPECT_TRUE(read.name().empty());
}

TEST_F(QorDispFilingTest, NewerRepresentationsAndSetsAreRefused)
{
  auto newer = [this](const QorDbDictRecord& base, std::int16_t version) {
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
    // The record ends right after the version number. The reader must refuse on that number alone,
    // because there are no further fields to read.
    base.QorDbDictRecord::qdfOutFields(&filer);
    filer.writeInt16(version);
    filer.rewind();
    return filer;
  };
  QorTestPropsRep rep;
  KyDbQdfMemoryFiler forRep = newer(rep, 41);
  EXPECT_EQ(QorTestPropsRep().qdfInFields(&forRep), Kymo::eMakeMeProxy);
  QorDbDispRepSet set;
  KyDbQdfMemoryFiler forSet = newer(set, 41);
  EXPECT_EQ(QorDbDispRepSet().qdfInFields(&forSet), Kymo::eMakeMeProxy);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db,
                         {{100, std::string("QorDbDispRep")}, {170, std::int64_t(41)}});
  QorTestPropsRep target;
  // The call is qualified because the items begin at this level's own marker. A read from the top
  // would first look for the levels below it.
  EXPECT_EQ(target.QorDbDispRep::dxfInFields(&dxf), Kymo::eMakeMeProxy);
}

TEST_F(QorDispFilingTest, SetsKeepTheirRepresentationsAndLoseTheirUsageWhenCopied)
{
  QorDbDispRepSet source;
  auto* data = static_cast<QorImpDispRepSet*>(source.imp());
  ASSERT_EQ(source.addDispRep(drawing.l1), Kymo::eOk);
  ASSERT_EQ(source.addDispRep(drawing.l2), Kymo::eOk);
  // 5 is binary 101, and the marking bit is the lowest one. A copy clears it and so reads back 4,
  // which shows that the rest of the value is kept.
  data->usage.value = 5;
  data->switches = 3;
  data->clipVolumeIds = {drawing.l2};
  struct Case {
    KyDb::FilerType type;
    std::uint8_t usage;
  };
  // Outside a drawing a copy keeps the usage value without its marking bit.
  for (const Case c : {Case{KyDb::kFileFiler, 5}, Case{KyDb::kUndoFiler, 5},
                       Case{KyDb::kCopyFiler, 4}, Case{KyDb::kDeepCloneFiler, 4}}) {
    SCOPED_TRACE(c.type);
    KyDbQdfMemoryFiler filer(c.type, &db);
    ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbDispRepSet read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_EQ(read.dispRepCount(), 2);
    EXPECT_EQ(read.dispRepAt(1), drawing.l2);
    EXPECT_EQ(read.usage(), c.usage);
    const auto* readData = static_cast<const QorImpDispRepSet*>(read.imp());
    EXPECT_EQ(readData->switches, 3);
    EXPECT_EQ(readData->clipVolumeIds, KyDbObjectIdArray{drawing.l2});
  }
  for (KyDb::FilerType type : {KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, &db);
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbDispRepSet read;
    read.addDispRep(drawing.l2); // replaced by what is read
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // The set already held one entry before the read. A count of 2 and not 3 shows that reading
    // replaces the list and doesn't append to it.
    EXPECT_EQ(read.dispRepCount(), 2);
    EXPECT_EQ(read.dispRepAt(0), drawing.l1);
    EXPECT_EQ(read.usage(), 5);
  }
}

TEST_F(QorDispFilingTest, NewRepresentationGetsDefaultPropertiesThatAreFiledWithTheDrawing)
{
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId repId, setId;
  ASSERT_EQ(reps.setAt("QorTestPropsRep", std::make_unique<QorTestPropsRep>(), &repId), Kymo::eOk);
  KyDbObjectId propsId;
  {
    // The host closes it as it joins the drawing: that first close gives it its defaults.
    KyDbOpenGuard<QorTestPropsRep> rep(repId, KyDbOpenMode::eForWrite);
    // Each hook is logged once. The defaults were made by the first close, and opening the object
    // again for this check didn't make them a second time.
    EXPECT_EQ(rep->hooks, (std::vector<std::string>{"prepare", "complete"}));
    propsId = rep->dispPropsId();
    QorDbDispProps* props = nullptr;
    ASSERT_EQ(rep->openDefaultDispProps(props), Kymo::eOk);
    const auto* entProps = QorDbDispPropsEnt::cast(props);
    ASSERT_NE(entProps, nullptr);
    EXPECT_EQ(entProps->component()->layerId(), db.layerZero());
    EXPECT_TRUE(entProps->component()->color().isByBlock());
    // openDefaultDispProps hands the object over open, and the caller has to close it. Left open,
    // it would block the open for writing in the next block.
    props->close();
  }
  {
    KyDbOpenGuard<QorDbDispPropsEnt> props(propsId, KyDbOpenMode::eForWrite);
    // Colour 4 and layer l2 differ from the defaults seen above. After loading they prove that the
    // stored properties came back and were not made afresh.
    props->component()->setColorIndex(4);
    props->component()->setLayerId(drawing.l2);
  }
  // The dictionary is also returned open, hence the explicit close after the check.
  KyDbDictionary* defaults = qorOpenNamedDictionary("QOR_DISPLAY_PROPS_DEFAULTS", &db);
  ASSERT_NE(defaults, nullptr);
  EXPECT_TRUE(defaults->has(propsId));
  defaults->close();
  QorDict sets("QOR_DISP_REP_SETS", QorDbDispRepSet::desc(), nullptr, false, &db);
  ASSERT_TRUE(sets.isValid());
  auto set = std::make_unique<QorDbDispRepSet>();
  set->addDispRep(repId);
  ASSERT_EQ(sets.setAt("Plan", std::move(set), &setId), Kymo::eOk);

  for (const char* name : {"QorDispSaved.qdf", "QorDispSaved.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = qorTestFilePath(name);
    ASSERT_EQ(db.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
    KyDbObjectId readRep, readSet;
    // Object ids belong to one database, but handles are saved with the drawing. The objects are
    // therefore looked up by handle, and the layer further down is compared by handle too.
    ASSERT_EQ(read.getKyDbObjectId(readRep, repId.handle()), Kymo::eOk);
    ASSERT_EQ(read.getKyDbObjectId(readSet, setId.handle()), Kymo::eOk);
    KyDbOpenGuard<QorTestPropsRep> rep(readRep, KyDbOpenMode::eForRead);
    ASSERT_EQ(rep.status(), Kymo::eOk);
    QorDbDispProps* props = nullptr;
    ASSERT_EQ(rep->openDefaultDispProps(props), Kymo::eOk);
    const auto* component = QorDbDispPropsEnt::cast(props)->component();
    EXPECT_EQ(component->colorIndex(), 4);
    EXPECT_EQ(component->layerId().handle(), drawing.l2.handle());
    props->close();
    KyDbOpenGuard<QorDbDispRepSet> readSetObject(readSet, KyDbOpenMode::eForRead);
    ASSERT_EQ(readSetObject.status(), Kymo::eOk);
    // Both ids belong to the loaded database, so they can be compared directly. This shows that
    // the set's reference leads to the loaded representation.
    EXPECT_EQ(readSetObject->dispRepAt(0), readRep);
  }

  // Erasing the representation takes its properties out of the defaults.
  {
    // The inner scope closes the erased object before the dictionary is looked at.
    KyDbOpenGuard<QorTestPropsRep> rep(repId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(rep->erase(), Kymo::eOk);
  }
  defaults = qorOpenNamedDictionary("QOR_DISPLAY_PROPS_DEFAULTS", &db);
  ASSERT_NE(defaults, nullptr);
  EXPECT_FALSE(defaults->has(propsId));
  defaults->close();
}

TEST_F(QorDispFilingTest, DefaultPropertiesOfAnotherClassOrNoneAreRefused)
{
  QorTestPropsRep rep;
  QorDbDispProps* props = nullptr;
  // A representation that was never given a properties id has nothing to open.
  EXPECT_EQ(rep.openDefaultDispProps(props), Kymo::eKeyNotFound);
  KyDbObjectId plainId;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbDispProps>(), plainId), Kymo::eOk);
  rep.setDispPropsId(plainId);
  // The object exists and opens, but it is a plain QorDbDispProps, while dispPropsClass asks for
  // QorDbDispPropsEnt.
  EXPECT_EQ(rep.openDefaultDispProps(props), Kymo::eWrongObjectType);
  EXPECT_EQ(props, nullptr);
  // Opening for writing fails while someone else holds the object. Success shows that the refused
  // call closed what it had opened.
  KyDbOpenGuard<QorDbDispProps> closedAgain(plainId, KyDbOpenMode::eForWrite);
  EXPECT_EQ(closedAgain.status(), Kymo::eOk);
}

TEST_F(QorDispFilingTest, AuditRepairsComponentsRepresentationsAndSets)
{
  const KyDbObjectId gone = drawing.addLayer("Gone", 3, 25);
  auto props = std::make_unique<QorDbDispPropsEnt>();
  props->component()->setDatabaseDefaults(&db);
  props->component()->setLayerId(gone);
  KyDbObjectId propsId, repId, otherRepId, setId;
  ASSERT_EQ(db.addObject(std::move(props), propsId), Kymo::eOk);
  auto rep = std::make_unique<QorTestPropsRep>();
  rep->setDispPropsId(propsId);
  ASSERT_EQ(db.addObject(std::move(rep), repId), Kymo::eOk);
  ASSERT_EQ(db.addObject(std::make_unique<QorTestPropsRep>(), otherRepId), Kymo::eOk);
  auto set = std::make_unique<QorDbDispRepSet>();
  set->addDispRep(repId);
  set->addDispRep(otherRepId);
  set->addDispRep(propsId); // not a representation
  ASSERT_EQ(db.addObject(std::move(set), setId), Kymo::eOk);
  // The objects are erased only after the others refer to them, which leaves stale ids for the
  // audit to find. Each temporary guard closes its object at the end of the statement.
  for (KyDbObjectId id : {gone, repId})
    ASSERT_EQ(KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);

  // The pass without fixing must come first. It has to leave the faults in place, and the second
  // pass finds the same ones and repairs them.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbAuditInfo audit(fix);
    KyDbOpenGuard<QorDbDispPropsEnt> record(propsId, KyDbOpenMode::eForWrite);
    record->audit(&audit);
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(record->component()->layerId(), fix ? db.layerZero() : gone);
    // The set also lists propsId, so its audit has to examine this object. It is released first.
    record.close();
    KyDbOpenGuard<QorDbDispRepSet> readSet(setId, KyDbOpenMode::eForWrite);
    readSet->audit(&audit);
    // The audit object adds up over both calls: 1 for the erased layer and 2 for the set make 3.
    // When fixing, each of the three is also counted as a fix.
    EXPECT_EQ(audit.numErrors(), 3); // the erased representation and the properties
    EXPECT_EQ(readSet->dispRepCount(), fix ? 1 : 3);
    EXPECT_EQ(audit.numFixes(), fix ? 3 : 0);
  }
  // A representation whose default properties are gone drops them when fixing.
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(propsId, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  KyDbOpenGuard<QorTestPropsRep> other(otherRepId, KyDbOpenMode::eForWrite);
  other->setDispPropsId(propsId);
  KyDbAuditInfo audit(true);
  other->audit(&audit);
  EXPECT_EQ(audit.numErrors(), 1);
  // The stale id is cleared, and no new default properties are put in its place.
  EXPECT_TRUE(other->dispPropsId().isNull());
}

TEST_F(QorDispFilingTest, SnapCachingAndSimilarityTakeTheUsersDefaults)
{
  // Nothing stored for the class: caching on, the constructor's similarity kept.
  const QorTestRegistryDir registry;
  QorTestPropsRep rep;
  rep.setSimilarTo("QorDbDispRepOther");
  // With nothing stored, the read must not overwrite the similarity with an empty value.
  rep.readObjectDefaults();
  EXPECT_TRUE(rep.isOsnapCacheOn());
  EXPECT_EQ(rep.similarTo(), "QorDbDispRepOther");
}

TEST_F(QorDispFilingTest, TransactionsOpenOnlyRepresentationsAndPlacedObjectsMove)
{
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId repId;
  ASSERT_EQ(reps.setAt("QorTestPropsRep", std::make_unique<QorTestPropsRep>(), &repId), Kymo::eOk);
  QorDbDispRep* rep = nullptr;
  // A null id is refused with its own status, and no transaction is needed for that.
  EXPECT_EQ(QorDbDispRep::openInTransaction(rep, KyDbObjectId(), KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  db.transactionManager()->startTransaction();
  EXPECT_EQ(QorDbDispRep::openInTransaction(rep, repId, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_NE(rep, nullptr);
  EXPECT_EQ(QorDbDispRep::openInTransaction(rep, db.layerZero(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  // The pointer still held the representation from the successful call. A failed call has to reset
  // it, or the caller could go on using the wrong object.
  EXPECT_EQ(rep, nullptr);
  db.transactionManager()->endTransaction();

  QorDbGeo geo;
  geo.setLocation(KyGePoint3d(1, 1, 1));
  EXPECT_EQ(QorDbDispRep::qorMoveGeoOrigin(&geo, KyGeVector3d(1, 2, 3)), Kymo::eOk);
  // The vector is added to the location: (1,1,1) plus (1,2,3) gives (2,3,4).
  EXPECT_TRUE(geo.location().isEqualTo(KyGePoint3d(2, 3, 4)));
  QorTestPropsRep notPlaced;
  // An object that has no location is accepted as well and does not count as an error.
  EXPECT_EQ(QorDbDispRep::qorMoveGeoOrigin(&notPlaced, KyGeVector3d(1, 2, 3)), Kymo::eOk);
}

TEST_F(QorDispFilingTest, NamesKeysAndDisplayNames)
{
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId low, plain;
  ASSERT_EQ(reps.setAt("QorTestPropsRep$Low", std::make_unique<QorTestPropsRep>(), &low),
            Kymo::eOk);
  // This entry occupies the first numbered key, so the search for a unique key further down has to
  // go on to $2.
  ASSERT_EQ(reps.setAt("QorTestPropsRep$Low$1", std::make_unique<QorTestPropsRep>()), Kymo::eOk);
  {
    KyDbOpenGuard<QorTestPropsRep> rep(low, KyDbOpenMode::eForWrite);
    EXPECT_EQ(rep->setName("High"), Kymo::eOk);
    // Setting the name also renames the dictionary entry. The key is the class name, a $ and the
    // name, and the old key is freed.
    EXPECT_TRUE(reps.has("QorTestPropsRep$High"));
    EXPECT_FALSE(reps.has("QorTestPropsRep$Low"));
    EXPECT_EQ(rep->setName("High"), Kymo::eInvalidInput); // its own key is taken too
    EXPECT_EQ(rep->setName(std::string(256, 'n').c_str()), Kymo::eStringTooLong);
    EXPECT_EQ(rep->setName("Low"), Kymo::eOk);
    std::string key;
    ASSERT_EQ(rep->uniqueDictionaryKey(&db, key), Kymo::eOk);
    // After the rename back to Low, both the plain key and the one ending in $1 are taken, so the
    // next free number is 2.
    EXPECT_EQ(key, "QorTestPropsRep$Low$2");
    std::string shown;
    EXPECT_EQ(rep->getDisplayName(shown), "Low");
    // The kind is 2 while the representation goes by its own name. Without that it is 0 or 1,
    // depending on whether it has a class of display properties.
    EXPECT_EQ(rep->iconKind(), 2);
    rep->setUseOwnName(false);
    EXPECT_EQ(rep->getDisplayName(shown), "General");
    EXPECT_EQ(rep->iconKind(), 0); // it draws with display properties
    QorDbDispRep bare;             // no display properties of its own
    bare.setUseOwnName(false);
    EXPECT_EQ(bare.iconKind(), 1);
    // A null name clears it only while no entry is keyed by the class name.
    EXPECT_EQ(rep->setName(nullptr), Kymo::eOk);
    EXPECT_TRUE(rep->name().empty());
    // With the name cleared, the key shrinks to the class name alone. This entry keeps that key
    // for the rest of the test.
    EXPECT_TRUE(reps.has("QorTestPropsRep"));
    // Its own name wanted but empty: its category's.
    rep->setUseOwnName(true);
    EXPECT_EQ(rep->getDisplayName(shown), "General");
  }
  {
    // Without a name of its own or a category, the entry's name is shown,
    // and only while its own name is wanted.
    struct Uncategorised : QorDbDispRep {
      Kymo::ErrorStatus getCategoryName(std::string& name) const override
      {
        name.clear();
        return Kymo::eOk;
      }
    };
    KyDbObjectId entry;
    ASSERT_EQ(reps.setAt("Entry", std::make_unique<Uncategorised>(), &entry), Kymo::eOk);
    KyDbOpenGuard<QorDbDispRep> rep(entry, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(rep);
    rep->setUseOwnName(true);
    std::string shown;
    EXPECT_EQ(rep->getDisplayName(shown), "Entry");
    rep->setUseOwnName(false);
    EXPECT_EQ(rep->getDisplayName(shown), "");
  }
  ASSERT_EQ(reps.setAt("Another", std::make_unique<QorTestPropsRep>(), &plain), Kymo::eOk);
  KyDbOpenGuard<QorTestPropsRep> rep(plain, KyDbOpenMode::eForWrite);
  ASSERT_EQ(rep->setName("Mine"), Kymo::eOk);
  // The plain class name is still the key of the first representation, so this one cannot drop its
  // name. The refusal leaves the name as it was.
  EXPECT_EQ(rep->setName(nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(rep->name(), "Mine");
  std::string name;
  EXPECT_EQ(QorDbDispRep::qorDispRepCategoryName(11, name), Kymo::eInvalidInput);
  // Even when the number is refused, the output is filled with a placeholder and not left
  // untouched.
  EXPECT_EQ(name, "*UNKNOWN*");
  EXPECT_EQ(QorDbDispRep::qorDispRepCategoryName(1, name), Kymo::eOk);
  EXPECT_EQ(name, "Plan");
}

} // namespace
