// QorDbLayerKeyStyleTest.cpp - layer key styles: the keys a new style has,
// the layer a key maps to in the style the drawing's set-up names, the
// standard the set-up notes from the style, and the style's filing.
#include <gtest/gtest.h>

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbMassElem.h"
#include "QorDbVarsQdfSetup.h"
#include "QorLayers.h"
#include "QorModelTestClasses.h"
#include "QorSpaces.h"

namespace {

// Each test builds its own layer key style in the fixture's drawing `mDb` and checks what the
// style code makes of it. Two things must be in place before a key leads to its own layer:
// `addStyle` files a style in the dictionary, and `nameStyle` writes that style's name into the
// drawing's set-up, where `getLayerForKey` and `qorApplyLayerKey` find it. Filing a style alone
// changes no layer. The later tests need no dictionary and work directly on `QorImpLayerKeyStyle`
// and `QorLayerKeyDefinition`, filing them through memory filers. The drawing and layer name
// callbacks are set class-wide, so the tests that set one also clear it.
class QorDbLayerKeyStyleTest : public QorWorkingDrawingTest {
protected:
  /// A style made as the dictionary makes records, added under the name.
  KyDbObjectId addStyle(const char* name, const std::string& info = {})
  {
    QorDictLayerKeyStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    // The unique_ptr owns the record until `setAt` takes it. `style` only points into it, so both
    // texts are set before the move.
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto* style = QorDbLayerKeyStyle::cast(record.get());
    EXPECT_NE(style, nullptr);
    style->styleImp()->setLayerStandardName("Office");
    style->styleImp()->setLayerStandardInfo(info.c_str());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }

  /// Runs `change` on the WALL key of the style.
  template <class Change> void changeWall(KyDbObjectId styleId, Change change)
  {
    // The ASSERT macros return from this helper only, so the calling test carries on after a
    // failure here.
    QorDbLayerKeyStyle* style = nullptr;
    ASSERT_EQ(QorDbLayerKeyStyle::open(style, styleId, KyDbOpenMode::eForWrite), Kymo::eOk);
    // The lower-case name finds the key WALL because key lookup ignores case.
    QorLayerKeyDefinition* wall = style->styleImp()->findDefinition("wall");
    ASSERT_NE(wall, nullptr);
    change(*wall);
    style->close();
  }

  void nameStyle(const char* name)
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    // The status is left unchecked on purpose. Some tests name a style that does not exist, for
    // which the set-up returns `eKeyNotFound` but still keeps the name.
    setUp->setLayerStandard(name);
    setUp->close();
  }
};

// A style from `createRecord` comes filled with the keys of `qorLayerKeyTable`, and at first each
// key's layer bears the key's own name.
TEST_F(QorDbLayerKeyStyleTest, ANewStyleHasTheStandardKeysEachOnItsOwnLayer)
{
  const KyDbObjectId id = addStyle("Office");
  QorDbLayerKeyStyle* style = nullptr;
  ASSERT_EQ(QorDbLayerKeyStyle::open(style, id, KyDbOpenMode::eForRead), Kymo::eOk);
  QorImpLayerKeyStyle* imp = style->styleImp();
  int standardKeys = 0;
  // The table has no length of its own: an entry with code -1 ends it and is not itself a key.
  for (const QorLayerKeyEntry* entry = qorLayerKeyTable; entry->code != -1; ++entry) {
    ++standardKeys;
    const QorLayerKeyDefinition* definition = imp->findDefinition(entry->name);
    ASSERT_NE(definition, nullptr) << entry->name;
    EXPECT_EQ(definition->layerName(), entry->name);
  }
  // The loop has shown that each table key is present, so equal counts mean that the style holds
  // no further definitions.
  EXPECT_EQ(imp->numDefinitions(), standardKeys);
  const QorLayerKeyDefinition* wall = imp->findDefinition("Wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->color().colorIndex(), 7);
  EXPECT_EQ(wall->linetype(), "Continuous");
  EXPECT_TRUE(wall->plottable());
  EXPECT_EQ(imp->findDefinition("NOSUCHKEY"), nullptr);
  style->close();
  // Another kind of object is refused and closed again.
  EXPECT_EQ(QorDbLayerKeyStyle::open(style, mDb.layerZero(), KyDbOpenMode::eForWrite),
            Kymo::eNotThatKindOfClass);
  // This second open for write shows that the refused open above did not leave the layer open.
  KyDbOpenGuard<KyDbObject> again(mDb.layerZero(), KyDbOpenMode::eForWrite);
  EXPECT_TRUE(again);
}

// The key WALL is given a layer of another name with its own properties. The first request has to
// make that layer from the definition, and the second has to find it and leave its properties
// alone.
TEST_F(QorDbLayerKeyStyleTest, AKeyGetsItsLayerMadeAsTheStyleDefinesIt)
{
  const KyDbObjectId styleId = addStyle("Office");
  changeWall(styleId, [](QorLayerKeyDefinition& wall) {
    wall.setLayerName("A-WALL");
    KyCmColor green;
    green.setColorIndex(3);
    wall.setColor(green);
    // A colour of method `kNone` must not replace the green set before it. If it were stored, the
    // check for index 3 on the new layer would fail.
    KyCmColor none;
    none.setColorMethod(KyCm::kNone);
    wall.setColor(none); // ignored
    wall.setLineweight(35);
    wall.setPlottable(false);
  });
  nameStyle("Office");
  QorDictLayerKeyStyle styles(&mDb);
  KyDbObjectId layerId;
  ASSERT_EQ(styles.getLayerForKey("WALL", layerId), Kymo::eOk);
  // The layer is looked up by the name in the definition, A-WALL, which shows that the key's own
  // name was not used.
  ASSERT_EQ(layerId, qorGetLayerId("A-WALL", &mDb));
  {
    // The block ends this write open before `getLayerForKey` has to reach the same layer again.
    KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->color().colorIndex(), 3);
    EXPECT_EQ(layer->lineWeight(), 35);
    EXPECT_FALSE(layer->isPlottable());
    // The test never sets a linetype, so this is the Continuous that a new style gives its keys.
    EXPECT_EQ(layer->linetypeObjectId(), qorGetLinetypeId("Continuous", &mDb));
    // A layer that is there is only turned on and thawed, never changed.
    layer->setIsOff(true);
    layer->setIsFrozen(true);
    KyCmColor red;
    // Index 1 differs from the definition's 3, so a second request that applied the definition
    // again would show up in the last check.
    red.setColorIndex(1);
    layer->setColor(red);
  }
  KyDbObjectId again;
  ASSERT_EQ(styles.getLayerForKey("wall", again), Kymo::eOk);
  EXPECT_EQ(again, layerId);
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  EXPECT_FALSE(layer->isOff());
  EXPECT_FALSE(layer->isFrozen());
  // Still the red set by hand, not the style's green.
  EXPECT_EQ(layer->color().colorIndex(), 1);
}

// A key's linetype the drawing lacks comes from the linetype file of the
// drawing's units: inches take the inch file, every other unit the metric one.
TEST_F(QorDbLayerKeyStyleTest, AMissingLinetypeIsLoadedFromTheFileOfTheDrawingsUnits)
{
  const KyDbObjectId styleId = addStyle("Office");
  nameStyle("Office");
  struct Case {
    const char* key;
    const char* linetype;
    int unit;
    double pattern;
  };
  // Each case takes a fresh key and a fresh linetype, because the cases share one drawing. A layer
  // that exists is not redefined, and a linetype loaded once is no longer missing.
  for (const Case& c :
       {Case{"WALL", "DASHED", 25, 12.7 + 6.35}, Case{"DOOR", "HIDDEN", 31, 0.375}}) {
    SCOPED_TRACE(c.key);
    {
      QorDbLayerKeyStyle* style = nullptr;
      ASSERT_EQ(QorDbLayerKeyStyle::open(style, styleId, KyDbOpenMode::eForWrite), Kymo::eOk);
      style->styleImp()->findDefinition(c.key)->setLinetype(c.linetype);
      style->close();
      // The unit has to be in the set-up before the layer is requested, since it decides which
      // file the linetype is read from.
      QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
      ASSERT_NE(setUp, nullptr);
      setUp->setLinearUnit(c.unit);
      setUp->close();
    }
    KyDbObjectId layerId;
    ASSERT_EQ(QorDictLayerKeyStyle(&mDb).getLayerForKey(c.key, layerId), Kymo::eOk);
    const KyDbObjectId linetype = qorGetLinetypeId(c.linetype, &mDb);
    // A non-null id shows that the request itself brought the linetype into the drawing.
    ASSERT_FALSE(linetype.isNull());
    EXPECT_EQ(
        KyDbOpenGuard<KyDbLayerTableRecord>(layerId, KyDbOpenMode::eForRead)->linetypeObjectId(),
        linetype);
    // The pattern length tells which file was read, as the name alone cannot. DASHED has to
    // measure 12.7 + 6.35 = 19.05, a metric size, and HIDDEN 0.375, an inch size.
    EXPECT_NEAR(
        KyDbOpenGuard<KyDbLinetypeTableRecord>(linetype, KyDbOpenMode::eForRead)->patternLength(),
        c.pattern, 1e-9);
  }
}

// With named plot styles a key's plot style the drawing lacks gets a
// placeholder name, which its new layer takes; colour-dependent drawings and
// ByLayer get none.
TEST_F(QorDbLayerKeyStyleTest, AKeysPlotStyleIsNamedInTheDrawingOnlyWhenStylesAreNamed)
{
  const KyDbObjectId styleId = addStyle("Office");
  nameStyle("Office");
  struct Case {
    const char* key;
    const char* plotStyle;
    bool colourDependent;
    bool named;
  };
  // The cases share one drawing, so each uses its own key and gets a new layer. ROOF has named
  // plot styles switched on and still gets no name, because its plot style is ByLayer.
  for (const Case& c : {Case{"WALL", "Thick", false, true}, Case{"DOOR", "Thin", true, false},
                        Case{"ROOF", "ByLayer", false, false}}) {
    SCOPED_TRACE(c.key);
    {
      QorDbLayerKeyStyle* style = nullptr;
      ASSERT_EQ(QorDbLayerKeyStyle::open(style, styleId, KyDbOpenMode::eForWrite), Kymo::eOk);
      style->styleImp()->findDefinition(c.key)->setPlotStyle(c.plotStyle);
      style->close();
    }
    // True makes the drawing colour-dependent, false gives it named plot styles. The mode must be
    // set before the layer is made.
    mDb.setPlotStyleMode(c.colourDependent);
    KyDbObjectId layerId;
    ASSERT_EQ(QorDictLayerKeyStyle(&mDb).getLayerForKey(c.key, layerId), Kymo::eOk);
    if (c.named) {
      EXPECT_EQ(
          KyDbOpenGuard<KyDbLayerTableRecord>(layerId, KyDbOpenMode::eForRead)->plotStyleName(),
          c.plotStyle);
    }
    KyDbOpenGuard<KyDbDictionary> names(mDb.plotStyleNameDictionaryId(), KyDbOpenMode::eForRead);
    KyDbObjectId entry;
    // A dictionary that cannot be opened counts as holding no name. The `names &&` test comes
    // first so that nothing is looked up through an empty guard.
    EXPECT_EQ(names && names->getAt(c.plotStyle, entry) == Kymo::eOk, c.named);
  }
}

// An empty or unknown style name is no error: the request returns `eOk` with the current layer. A
// key that the named style lacks returns `eKeyNotFound`, yet the id is still set to the current
// layer, so a caller can use it in either case.
TEST_F(QorDbLayerKeyStyleTest, TheCurrentLayerStaysWhenNoStyleOrKeyGivesOne)
{
  addStyle("Office");
  const KyDbObjectId current = mDb.clayer();
  struct Case {
    const char* styleName;
    const char* key;
    Kymo::ErrorStatus status;
  };
  for (const Case& c : {Case{"", "WALL", Kymo::eOk}, Case{"Missing", "WALL", Kymo::eOk},
                        Case{"Office", "NOSUCHKEY", Kymo::eKeyNotFound}}) {
    SCOPED_TRACE(std::string(c.styleName) + " " + c.key);
    nameStyle(c.styleName);
    KyDbObjectId layerId;
    EXPECT_EQ(QorDictLayerKeyStyle(&mDb).getLayerForKey(c.key, layerId), c.status);
    EXPECT_EQ(layerId, current);
  }
  // Falling back must not make a layer named after the key as a side effect.
  EXPECT_TRUE(qorGetLayerId("WALL", &mDb).isNull());
}

// Gives a null id when the entity cannot be opened. The open ends on return, so callers must have
// closed their own write open first.
KyDbObjectId layerOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  return entity ? entity->layerId() : KyDbObjectId();
}

TEST_F(QorDbLayerKeyStyleTest, AnEntityGoesOnTheLayerOfItsKey)
{
  changeWall(addStyle("Office"), [](QorLayerKeyDefinition& wall) { wall.setLayerName("A-WALL"); });
  nameStyle("Office");
  const KyDbObjectId id = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  {
    // The block closes the line before `layerOf` opens it for read below.
    KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(qorApplyLayerKey(line.get(), "wall"), Kymo::eOk);
    // An unknown key leaves the entity where it is.
    EXPECT_EQ(qorApplyLayerKey(line.get(), "NOSUCHKEY"), Kymo::eKeyNotFound);
    // A host entity names no key of its own.
    EXPECT_EQ(qorApplyDefaultLayerKey(line.get()), Kymo::eNotImplemented);
  }
  EXPECT_EQ(layerOf(id), qorGetLayerId("A-WALL", &mDb));

  // A family entity takes its own key, even before it is in a drawing.
  std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(kQorMassElemBox);
  // The element is given its layer while only the unique_ptr holds it. The check after appending
  // shows that the layer stays with it on its way into the drawing.
  ASSERT_EQ(qorApplyDefaultLayerKey(element.get()), Kymo::eOk);
  EXPECT_EQ(layerOf(append(std::move(element))), qorGetLayerId("MASSELEM", &mDb));

  // With no style named the entity goes on the current layer.
  nameStyle("");
  // The line is on A-WALL by now, so this shows that a missing style name moves the entity to the
  // current layer. An unknown key, by contrast, left it where it was.
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(qorApplyLayerKey(line.get(), "WALL"), Kymo::eOk);
  EXPECT_EQ(line->layerId(), mDb.clayer());
}

// A null entity, a null key and a missing dictionary each give their own status, so a caller can
// tell them apart. A null entity is also reported differently by the two functions:
// `eNullObjectId` with a key given, `eNullPtr` for the default key.
TEST_F(QorDbLayerKeyStyleTest, ApplyingAKeyRefusesWhatItCannotUse)
{
  const KyDbObjectId id = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(qorApplyLayerKey(nullptr, "WALL"), Kymo::eNullObjectId);
  EXPECT_EQ(qorApplyLayerKey(line.get(), nullptr), Kymo::eNullObjectPointer);
  EXPECT_EQ(qorApplyDefaultLayerKey(nullptr), Kymo::eNullPtr);
  // A drawing without layer key styles keeps the entity where it is.
  EXPECT_EQ(qorApplyLayerKey(line.get(), "WALL"), Kymo::eNoStyleDictionary);
  EXPECT_TRUE(qorGetLayerId("WALL", &mDb).isNull());
}

// Only `other` has a style and a set-up naming it, while `mDb` has neither. A lookup in the wrong
// drawing would therefore fail or make the layer in the wrong place.
TEST_F(QorDbLayerKeyStyleTest, TheKeyIsResolvedInTheEntitysOwnDrawing)
{
  // Static, so that the lambda can write to it without a capture.
  static KyDbDatabase* seen = nullptr;
  QorDbLayerKeyStyle::setDrawingCallback([](KyDbDatabase* db) { seen = db; });
  KyDbDatabase other;
  {
    QorDictLayerKeyStyle styles(&other);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId styleId;
    ASSERT_EQ(styles.setAt("Office", styles.createRecord(), &styleId), Kymo::eOk);
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &other);
    ASSERT_NE(setUp, nullptr);
    setUp->setLayerStandard("Office");
    setUp->close();
  }
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)),
                                  id, &other),
            Kymo::eOk);
  {
    KyDbOpenGuard<KyDbEntity> line(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(qorApplyLayerKey(line.get(), "DOOR"), Kymo::eOk);
  }
  // The callback belongs to the class and not to an object, so it would stay set for later tests.
  QorDbLayerKeyStyle::setDrawingCallback(nullptr);
  // The callback was given the drawing of the line, which shows that applying a key runs it with
  // the entity's own drawing.
  EXPECT_EQ(seen, &other);
  EXPECT_EQ(layerOf(id), qorGetLayerId("DOOR", &other));
  EXPECT_TRUE(qorGetLayerId("DOOR", &mDb).isNull());
}

// The set-up copies the style's standard info when the name is set. The name is therefore set once
// before the style exists, once after, and once for a style that does not exist.
TEST_F(QorDbLayerKeyStyleTest, TheSetUpNotesTheStandardOfTheStyleItNames)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
  ASSERT_NE(setUp, nullptr);
  // Without the dictionary the name is kept and nothing is noted.
  EXPECT_EQ(setUp->setLayerStandard("Office"), Kymo::eOk);
  EXPECT_EQ(setUp->layerStandardOld(), "");
  setUp->close();
  addStyle("Office", "Office info\twith a tab");
  setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
  // The same name is set again because the first call came before there was a style to take the
  // info from.
  EXPECT_EQ(setUp->setLayerStandard("Office"), Kymo::eOk);
  EXPECT_EQ(setUp->layerStandard(), "Office");
  EXPECT_EQ(setUp->layerStandardOld(), "Office info\twith a tab");
  // The pair files and reads back whole.
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(setUp->qdfOutFields(&filer), Kymo::eOk);
  // The filer stands at its end after writing and must go back to the start before it can be read.
  filer.rewind();
  QorDbVarsQdfSetup copy;
  ASSERT_EQ(copy.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(copy.layerStandard(), "Office");
  EXPECT_EQ(copy.layerStandardOld(), "Office info\twith a tab");
  // A name no style has keeps the name, forgets the note and says so.
  EXPECT_EQ(setUp->setLayerStandard("Other"), Kymo::eKeyNotFound);
  EXPECT_EQ(setUp->layerStandard(), "Other");
  EXPECT_EQ(setUp->layerStandardOld(), "");
  setUp->close();
}

// A style goes through the binary filer and the DXF filer in turn. It starts from an edited DXF
// record, because that allows the switch and an override value to be set as stored data.
TEST_F(QorDbLayerKeyStyleTest, StylesFileTheirKeysStandardAndOverrideValues)
{
  // Override values come from the layer-standard code; here from a DXF record
  // written for a style and given one value.
  QorImpLayerKeyStyle source;
  source.setLayerStandardName("Office");
  source.setLayerStandardInfo("info");
  KyDbDxfMemoryFiler written(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.dxfOutFields(&written), Kymo::eOk);
  std::vector<KyDbDxfItem> items = written.items();
  // The switch follows the standard text; the value count ends the record.
  const auto standard = std::find_if(items.begin(), items.end(),
                                     [](const KyDbDxfItem& item) { return item.code == 4; });
  ASSERT_NE(standard, items.end());
  ASSERT_EQ((standard + 1)->code, 90);
  (standard + 1)->value = std::int64_t(0);
  ASSERT_EQ(items.back().code, 70);
  // The count must agree with the pairs that follow. It is set to 1, and one pair is appended:
  // code 2 with the name Prefix, code 3 with the value A-.
  items.back().value = std::int64_t(1);
  items.push_back({2, std::string("Prefix")});
  items.push_back({3, std::string("A-")});
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb, items);
  QorImpLayerKeyStyle read;
  ASSERT_EQ(read.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(read.layerStandardName(), "Office");
  EXPECT_EQ(read.layerStandardInfo(), "info");
  // A new style has the switch at 1, so 0 can only come from the record.
  EXPECT_EQ(read.overridesOn(), 0);
  auto wall = std::make_unique<QorLayerKeyDefinition>();
  wall->setKey("WALL");
  wall->setLayerName("A-WALL");
  wall->setAuxiliaryText("aux");
  wall->setLinetype("DASHED");
  wall->setLineweight(50);
  ASSERT_EQ(read.addDefinition(std::move(wall)), Kymo::eOk);

  // Compares what the accessors show. The override values are not among these checks and are
  // compared through the DXF items in the loop instead.
  auto expectSame = [](QorImpLayerKeyStyle& style) {
    EXPECT_EQ(style.layerStandardName(), "Office");
    EXPECT_EQ(style.layerStandardInfo(), "info");
    EXPECT_EQ(style.overridesOn(), 0);
    ASSERT_EQ(style.numDefinitions(), 1);
    const QorLayerKeyDefinition* copy = style.definitionAt(0);
    EXPECT_EQ(copy->layerName(), "A-WALL");
    EXPECT_EQ(copy->auxiliaryText(), "aux");
    EXPECT_EQ(copy->linetype(), "DASHED");
    EXPECT_EQ(copy->lineweight(), 50);
  };
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &mDb);
    ASSERT_EQ(read.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorImpLayerKeyStyle copy;
    ASSERT_EQ(copy.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // Nothing may be left over: reading has to consume exactly what writing produced, for each
    // filer type.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    expectSame(copy);
    // The override values went along: written out again, they read the same.
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(copy.dxfOutFields(&out), Kymo::eOk);
    out.rewind();
    QorImpLayerKeyStyle again;
    ASSERT_EQ(again.dxfInFields(&out), Kymo::eOk) << out.errorMessage();
    expectSame(again);
    KyDbDxfMemoryFiler last(KyDb::kCopyFiler, &mDb);
    again.dxfOutFields(&last);
    // Equal item lists cover what `expectSame` leaves out, such as the Prefix value.
    EXPECT_EQ(last.items(), out.items());
  }

  // DXF filing works with a copy filer, as used above, but is refused for a file filer.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(read.dxfOutFields(&file), Kymo::eNotImplemented);
  // A newer record is refused; a record cut short fails without a crash.
  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &mDb);
  // The qualified call writes only the fields of the base record. The next number, 41, thus stands
  // where the style's own version is read.
  QorDbLayerKeyStyle().QorDbDictRecord::qdfOutFields(&newer);
  newer.writeInt16(41);
  newer.rewind();
  EXPECT_EQ(QorDbLayerKeyStyle().qdfInFields(&newer), Kymo::eMakeMeProxy);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  read.qdfOutFields(&whole);
  std::vector<std::uint8_t> bytes = whole.buffer();
  // One cut falls well inside the record and the other just before its end, so both an early and a
  // late shortage must be reported as a failure.
  for (std::size_t length : {bytes.size() / 3, bytes.size() - 3}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    QorImpLayerKeyStyle damaged;
    EXPECT_NE(damaged.qdfInFields(&cut), Kymo::eOk);
  }
}

// The fields are set to values a new key would not have, such as linetype DASHED instead of
// Continuous and plottable false instead of true. A field left out of `copyFrom` would then show
// its default.
TEST_F(QorDbLayerKeyStyleTest, ACopiedStyleKeepsEveryFieldOfEachKey)
{
  QorImpLayerKeyStyle style;
  style.setLayerStandardName("Office");
  auto wall = std::make_unique<QorLayerKeyDefinition>();
  wall->setKey("WALL");
  wall->setLayerName("A-WALL");
  wall->setAuxiliaryText("aux");
  KyCmColor red;
  red.setColorIndex(1);
  wall->setColor(red);
  wall->setLinetype("DASHED");
  wall->setLineweight(50);
  wall->setPlotStyle("Thick");
  wall->setPlottable(false);
  wall->addOverride("Status");
  ASSERT_EQ(wall->setDescription("walls"), Kymo::eOk);
  ASSERT_EQ(style.addDefinition(std::move(wall)), Kymo::eOk);

  QorImpLayerKeyStyle copy;
  ASSERT_EQ(copy.copyFrom(&style), Kymo::eOk);
  EXPECT_EQ(copy.layerStandardName(), "Office");
  ASSERT_EQ(copy.numDefinitions(), 1);
  // The pointer refers to a definition that `copy` owns, so it is good only as long as `copy`
  // holds that definition.
  const QorLayerKeyDefinition* key = copy.definitionAt(0);
  EXPECT_EQ(key->key(), "WALL");
  EXPECT_EQ(key->layerName(), "A-WALL");
  EXPECT_EQ(key->auxiliaryText(), "aux");
  EXPECT_EQ(key->color().colorIndex(), 1);
  EXPECT_EQ(key->linetype(), "DASHED");
  EXPECT_EQ(key->lineweight(), 50);
  EXPECT_EQ(key->plotStyle(), "Thick");
  EXPECT_FALSE(key->plottable());
  EXPECT_EQ(key->overrides(), std::vector<std::string>{"Status"});
  EXPECT_EQ(key->description(), "walls");
  // Both classes take any source object in `copyFrom`, so each must refuse the other's kind.
  EXPECT_EQ(copy.copyFrom(key), Kymo::eInvalidInput);
  EXPECT_EQ(QorLayerKeyDefinition().copyFrom(&style), Kymo::eInvalidInput);
}

TEST_F(QorDbLayerKeyStyleTest, TheDrawingCallbackRunsWhenSet)
{
  static KyDbDatabase* seen = nullptr;
  // With no callback set the call does nothing and still succeeds.
  EXPECT_EQ(QorDbLayerKeyStyle::callDrawingCallback(&mDb), Kymo::eOk);
  QorDbLayerKeyStyle::setDrawingCallback([](KyDbDatabase* db) { seen = db; });
  EXPECT_EQ(QorDbLayerKeyStyle::callDrawingCallback(&mDb), Kymo::eOk);
  EXPECT_EQ(seen, &mDb);
  QorDbLayerKeyStyle::setDrawingCallback(nullptr);
  // Cleared so that a callback still running after its removal would be noticed.
  seen = nullptr;
  QorDbLayerKeyStyle::callDrawingCallback(&mDb);
  EXPECT_EQ(seen, nullptr);
}

TEST_F(QorDbLayerKeyStyleTest, AKeysOverridesAreFieldNamesHeldOnceIgnoringCase)
{
  QorLayerKeyDefinition wall;
  // The third name differs from the first only in case and is dropped. The spelling that came
  // first is the one kept.
  wall.addOverrides({"Status", "Major", "status"});
  EXPECT_EQ(wall.overrides(), (std::vector<std::string>{"Status", "Major"}));
  EXPECT_TRUE(wall.hasOverride("MAJOR"));
  EXPECT_EQ(wall.overrideAt(1), "Major");
  // Positions run from 0 to 1 here. Reading outside them gives an empty text, and removing outside
  // them, or removing a name not held, changes nothing.
  EXPECT_EQ(wall.overrideAt(2), "");
  EXPECT_EQ(wall.overrideAt(-1), "");
  wall.removeOverrideAt(2);
  wall.removeOverride("Minor");
  EXPECT_EQ(wall.numOverrides(), 2);
  wall.removeOverride("STATUS");
  EXPECT_EQ(wall.overrides(), std::vector<std::string>{"Major"});
  // Removing Status moved Major from position 1 to 0.
  wall.removeOverrideAt(0);
  EXPECT_EQ(wall.numOverrides(), 0);
}

TEST_F(QorDbLayerKeyStyleTest, OverrideValuesAreSetReplacedAndReadByPosition)
{
  QorImpLayerKeyStyle style;
  style.setOverrideValue("Status", "N");
  style.setOverrideValue("Major", "A");
  // Setting a name again replaces its value in place, so the count stays 2 and Major keeps
  // position 1.
  style.setOverrideValue("Status", "E");
  ASSERT_EQ(style.numOverrideValues(), 2);
  EXPECT_EQ(style.overrideValue("Status"), "E");
  EXPECT_EQ(style.overrideValue("Minor"), "");
  EXPECT_TRUE(style.hasOverrideValue("Major"));
  EXPECT_FALSE(style.hasOverrideValue("Minor"));
  style.setOverrideValueAt(1, "S");
  // Position 2 equals the count and is ignored: setting by position never appends.
  style.setOverrideValueAt(2, "X");
  // Filled beforehand to show that a read outside the list clears both texts instead of leaving
  // them as they were.
  std::string name = "stale", value = "stale";
  style.overrideValueAt(1, name, value);
  EXPECT_EQ(name, "Major");
  EXPECT_EQ(value, "S");
  style.overrideValueAt(2, name, value);
  EXPECT_EQ(name, "");
  EXPECT_EQ(value, "");
}

// Only 1 toggles to 0. Any other number, including 0 and the 5 read from a record below, toggles
// to 1.
TEST_F(QorDbLayerKeyStyleTest, TheOverrideSwitchTogglesAnyValueOtherThanOneToOne)
{
  QorImpLayerKeyStyle style;
  EXPECT_EQ(style.overridesOn(), 1);
  style.toggleOverrides();
  EXPECT_EQ(style.overridesOn(), 0);
  style.toggleOverrides();
  EXPECT_EQ(style.overridesOn(), 1);
  // A file may hold any number in the switch.
  KyDbDxfMemoryFiler written(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style.dxfOutFields(&written), Kymo::eOk);
  std::vector<KyDbDxfItem> items = written.items();
  // The search for code 90 starts at the class's own marker, so that a 90 written before it could
  // not be taken for the switch. If the marker were missing, the second search would also give the
  // end, and the assertion would catch it.
  const auto level = std::ranges::find_if(
      items, [](const KyDbDxfItem& item) { return item.asString() == "QorImpLayerKeyStyle"; });
  const auto overridesOn =
      std::find_if(level, items.end(), [](const KyDbDxfItem& item) { return item.code == 90; });
  ASSERT_NE(overridesOn, items.end());
  overridesOn->value = std::int64_t(5);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  QorImpLayerKeyStyle read;
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(read.overridesOn(), 5);
  read.toggleOverrides();
  EXPECT_EQ(read.overridesOn(), 1);
}

// An insert position may run from 0 to the count, the count itself meaning an append. Inserting B
// at 0, A at 0 and C at 2 gives A, B, C.
TEST_F(QorDbLayerKeyStyleTest, DefinitionsAreInsertedWithinTheListAndRemoved)
{
  QorImpLayerKeyStyle style;
  const auto keyed = [](const char* key) {
    auto definition = std::make_unique<QorLayerKeyDefinition>();
    definition->setKey(key);
    return definition;
  };
  EXPECT_EQ(style.insertDefinitionAt(1, keyed("X")), Kymo::eInvalidInput);
  EXPECT_EQ(style.insertDefinitionAt(-1, keyed("X")), Kymo::eInvalidInput);
  ASSERT_EQ(style.insertDefinitionAt(0, keyed("B")), Kymo::eOk);
  ASSERT_EQ(style.insertDefinitionAt(0, keyed("A")), Kymo::eOk);
  ASSERT_EQ(style.insertDefinitionAt(2, keyed("C")), Kymo::eOk);
  EXPECT_EQ(style.numDefinitions(), 3);
  EXPECT_EQ(style.findDefinitionIndex("c"), 2);
  EXPECT_EQ(style.findDefinitionIndex("D"), -1);
  // Position 3 equals the count and removes nothing. Position 0 then takes away A and leaves B and
  // C.
  style.removeDefinitionAt(3);
  style.removeDefinitionAt(0);
  ASSERT_EQ(style.numDefinitions(), 2);
  EXPECT_EQ(style.definitionAt(0)->key(), "B");
  EXPECT_EQ(style.findDefinition("A"), nullptr);
}

TEST_F(QorDbLayerKeyStyleTest, TheLayerNameCallbackMayRenameAKeysLayer)
{
  const KyDbObjectId styleId = addStyle("Office");
  KyCmColor cyan;
  cyan.setColorIndex(4);
  QorDbLayerKeyStyle* style = nullptr;
  ASSERT_EQ(QorDbLayerKeyStyle::open(style, styleId, KyDbOpenMode::eForWrite), Kymo::eOk);
  // Only DOOR gets index 4. WALL keeps the 7 of a new style, so the colour tells whose definition
  // made the layer.
  style->styleImp()->findDefinition("DOOR")->setColor(cyan);
  style->close();
  nameStyle("Office");
  // WALL goes on the door's layer; every other key keeps its own.
  QorDbLayerKeyStyle::setLayerNameCallback([](KyDbDatabase*, QorImpLayerKeyStyle*,
                                              QorLayerKeyDefinition* definition,
                                              std::string& name) {
    if (definition->key() != "WALL")
      return 0;
    name = "DOOR";
    return 1;
  });
  QorDictLayerKeyStyle styles(&mDb);
  KyDbObjectId wallLayer, slabLayer;
  // Both results are kept and checked only after the callback is removed. A failed assertion ends
  // the test and would otherwise leave the callback set for the next one.
  const Kymo::ErrorStatus wall = styles.getLayerForKey("WALL", wallLayer);
  const Kymo::ErrorStatus slab = styles.getLayerForKey("SLAB", slabLayer);
  QorDbLayerKeyStyle::setLayerNameCallback(nullptr);
  ASSERT_EQ(wall, Kymo::eOk);
  ASSERT_EQ(slab, Kymo::eOk);
  EXPECT_EQ(wallLayer, qorGetLayerId("DOOR", &mDb));
  EXPECT_EQ(slabLayer, qorGetLayerId("SLAB", &mDb));
  EXPECT_TRUE(qorGetLayerId("WALL", &mDb).isNull());
  KyDbOpenGuard<KyDbLayerTableRecord> layer(wallLayer, KyDbOpenMode::eForRead);
  // Renaming changes more than the name: the new layer has the colour of the DOOR key, not that of
  // WALL.
  EXPECT_EQ(layer->color().colorIndex(), 4);
}

// The definitions belong to no style, so whether a key is custom depends on its name alone. The
// comparison ignores case, as the lower-case wall shows.
TEST_F(QorDbLayerKeyStyleTest, OnlyKeysOutsideTheStandardTableAreCustom)
{
  QorLayerKeyDefinition definition;
  definition.setKey("wall");
  EXPECT_FALSE(definition.isCustomKey());
  definition.setKey("PRK-SYM");
  EXPECT_FALSE(definition.isCustomKey());
  definition.setKey("MYKEY");
  EXPECT_TRUE(definition.isCustomKey());
}

TEST_F(QorDbLayerKeyStyleTest, TheStandardStyleIsFoundByTheReservedName)
{
  // Asking before any style has been added is allowed and gives a null id.
  EXPECT_TRUE(QorDictLayerKeyStyle::standardStyleId(&mDb).isNull());
  QorDictLayerKeyStyle styles(&mDb);
  EXPECT_TRUE(styles.isValid(true));
  addStyle("Office");
  // A style under another name does not stand in for the standard one, even when it is the only
  // style there.
  EXPECT_TRUE(QorDictLayerKeyStyle::standardStyleId(&mDb).isNull());
  const KyDbObjectId standard = addStyle(QorDict::standardName());
  EXPECT_EQ(QorDictLayerKeyStyle::standardStyleId(&mDb), standard);
}

} // namespace
