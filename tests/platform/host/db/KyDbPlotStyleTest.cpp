// KyDbPlotStyleTest.cpp - plot style names: the dictionary with its default,
// entities' and layers' plot styles, through native and DXF files, and
// damaged or older files.
#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "KyDbAccess.h"
#include "KyDbDictionary.h"
#include "KyDbPlaceHolder.h"
#include "KyDbQdfFiler.h"
#include "KyDbTestUtil.h"

namespace {
/// A drawing with a second plot style "Thick" made the default, a layer
/// "Walls" plotting with "Normal" and one line per plot style type.
struct Sample {
  KyDbObjectId normal, thick, walls;
  // Indexed by the numeric value of KyDb::PlotStyleNameType, 0 to 3.
  KyDbObjectId lines[4];
};

// The dictionary takes ownership of the new placeholder and hands back its id. The guard closes on
// return, so callers can open the dictionary again themselves.
KyDbObjectId addPlotStyle(KyDbDatabase& db, const std::string& name)
{
  KyDbOpenGuard<KyDbDictionary> names(db.plotStyleNameDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(names->setAt(name, std::make_unique<KyDbPlaceHolder>(), id), Kymo::eOk);
  return id;
}

Sample buildSample(KyDbDatabase& db)
{
  Sample s;
  s.thick = addPlotStyle(db, "Thick");
  {
    KyDbOpenGuard<KyDbDictionaryWithDefault> names(db.plotStyleNameDictionaryId(),
                                                   KyDbOpenMode::eForWrite);
    // The old default has to be read before it is replaced: after the next call defaultId() gives
    // "Thick", and "Normal" would have to be looked up by name.
    s.normal = names->defaultId();
    EXPECT_EQ(names->setDefaultId(s.thick), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  auto walls = std::make_unique<KyDbLayerTableRecord>();
  walls->setName("Walls");
  layers->add(std::move(walls), s.walls);
  layers.close();
  // The record is opened again through its id because setting a plot style by name needs a
  // database: a record outside one answers eNoDatabase.
  KyDbOpenGuard<KyDbLayerTableRecord> layer(s.walls, KyDbOpenMode::eForWrite);
  // The upper-case spelling also checks that names are found regardless of case; the round trip
  // expects "Normal" back.
  EXPECT_EQ(layer->setPlotStyleName("NORMAL"), Kymo::eOk);
  // Both flags are set to the opposite of what layer 0 has, so a file that lost them would not
  // read back right by accident.
  EXPECT_EQ(layer->setIsPlottable(false), Kymo::eOk);
  EXPECT_EQ(layer->setVPDFLT(true), Kymo::eOk);
  layer.close();
  for (int type = 0; type < 4; ++type) {
    s.lines[type] = addLine(db, {0, double(type), 0}, {1, double(type), 0});
    KyDbOpenGuard<KyDbEntity> line(s.lines[type], KyDbOpenMode::eForWrite);
    // The id of "Normal" is passed for each type, though only the by-id type keeps it. With
    // "Thick" as the default, the by-id line and the default line show different names and cannot
    // be mistaken for each other.
    EXPECT_EQ(line->setPlotStyleName(KyDb::PlotStyleNameType(type), s.normal), Kymo::eOk);
  }
  return s;
}

// Finds the object with the same handle in another drawing, since an id itself belongs to one
// database.
KyDbObjectId idIn(KyDbDatabase& db, KyDbObjectId id)
{
  KyDbObjectId found;
  EXPECT_EQ(db.getKyDbObjectId(found, id.handle()), Kymo::eOk);
  return found;
}
} // namespace

// Holds just the temporary path. The tests create their own databases, because several need two or
// one built for reading.
class KyDbPlotStyle : public ::testing::Test {
protected:
  KyDbTempFile mTemp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(KyDbPlotStyle, NewDrawingHasNormalAsDefault)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbDictionaryWithDefault> names(db.plotStyleNameDictionaryId(),
                                                 KyDbOpenMode::eForRead);
  // The guard opens only as the requested class, so this checks that a new drawing's dictionary
  // really is one with a default.
  ASSERT_TRUE(names);
  KyDbObjectId normal;
  ASSERT_EQ(names->getAt("Normal", normal), Kymo::eOk);
  EXPECT_EQ(names->defaultId(), normal);
  KyDbOpenGuard<KyDbPlaceHolder> placeholder(normal, KyDbOpenMode::eForRead);
  EXPECT_TRUE(placeholder);
  KyDbOpenGuard<KyDbLayerTableRecord> zero(db.layerZero(), KyDbOpenMode::eForRead);
  EXPECT_EQ(zero->plotStyleNameId(), normal);
  EXPECT_EQ(zero->plotStyleName(), "Normal");
  KyDbLine line;
  // The id starts out filled, so the null check below shows that the getter clears it for a
  // by-layer entity and does not merely leave it untouched.
  KyDbObjectId id{normal};
  EXPECT_EQ(line.getPlotStyleNameId(id), KyDb::kPlotStyleNameByLayer);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(line.plotStyleName(), "ByLayer");
}

TEST_F(KyDbPlotStyle, DefaultMustBeALiveEntry)
{
  KyDbDatabase db;
  const KyDbObjectId thick = addPlotStyle(db, "Thick");
  KyDbOpenGuard<KyDbDictionaryWithDefault> names(db.plotStyleNameDictionaryId(),
                                                 KyDbOpenMode::eForWrite);
  const KyDbObjectId normal = names->defaultId();
  EXPECT_EQ(names->setDefaultId({}), Kymo::eNullObjectId);
  // Layer 0 is a live object of this drawing but no entry of the dictionary, which is a different
  // refusal from that of a null id.
  EXPECT_EQ(names->setDefaultId(db.layerZero()), Kymo::eKeyNotFound);
  EXPECT_EQ(names->defaultId(), normal);
  EXPECT_EQ(names->setDefaultId(thick), Kymo::eOk);
  // Removing the default entry leaves no default at all; the dictionary does not fall back to
  // "Normal".
  ASSERT_EQ(names->remove("thick"), Kymo::eOk);
  EXPECT_TRUE(names->defaultId().isNull());
  // The default is made valid again so that the second way of losing it, erasing the entry's
  // object, can be tried.
  ASSERT_EQ(names->setDefaultId(normal), Kymo::eOk);
  names.close();
  {
    KyDbOpenGuard<KyDbPlaceHolder> placeholder(normal, KyDbOpenMode::eForWrite);
    // The placeholder is erased directly and not through the dictionary, so the dictionary has to
    // notice that its default is no longer alive.
    placeholder->erase();
  }
  KyDbOpenGuard<KyDbDictionaryWithDefault> reread(db.plotStyleNameDictionaryId(),
                                                  KyDbOpenMode::eForRead);
  EXPECT_TRUE(reread->defaultId().isNull());
  KyDbOpenGuard<KyDbLayerTableRecord> zero(db.layerZero(), KyDbOpenMode::eForRead);
  // Layer 0 used "Normal", which is gone, and there is no default to stand in, so both its id and
  // its name come back empty.
  EXPECT_TRUE(zero->plotStyleNameId().isNull());
  EXPECT_EQ(zero->plotStyleName(), "");
}

TEST_F(KyDbPlotStyle, EntitySetByName)
{
  KyDbDatabase db;
  const KyDbObjectId thick = addPlotStyle(db, "Thick");
  KyDbOpenGuard<KyDbEntity> line(addLine(db, {0, 0, 0}, {1, 0, 0}), KyDbOpenMode::eForWrite);
  // `byId` tells whether the getter should return the id of "Thick" or a null id; `shown` is the
  // name as stored, whatever the spelling used to set it.
  struct Case {
    const char* name;
    Kymo::ErrorStatus status;
    KyDb::PlotStyleNameType type;
    bool byId;
    const char* shown;
  };
  // The rows run in order on one line and build on each other. The two refused names expect
  // "Thick" because that is what the row before them left, so a new row must not be put in between
  // without care. "normal" is stored as the default type with no id, since it names the current
  // default entry.
  const Case cases[] = {
      {"ByBlock", Kymo::eOk, KyDb::kPlotStyleNameByBlock, false, "ByBlock"},
      {"bylayer", Kymo::eOk, KyDb::kPlotStyleNameByLayer, false, "ByLayer"},
      {"BYBLOCK", Kymo::eOk, KyDb::kPlotStyleNameByBlock, false, "ByBlock"},
      {"normal", Kymo::eOk, KyDb::kPlotStyleNameIsDictDefault, false, "Normal"},
      {"THICK", Kymo::eOk, KyDb::kPlotStyleNameById, true, "Thick"},
      {"Missing", Kymo::eKeyNotFound, KyDb::kPlotStyleNameById, true, "Thick"},
      {"", Kymo::eKeyNotFound, KyDb::kPlotStyleNameById, true, "Thick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(line->setPlotStyleName(c.name), c.status);
    KyDbObjectId id;
    EXPECT_EQ(line->getPlotStyleNameId(id), c.type);
    EXPECT_EQ(id, c.byId ? thick : KyDbObjectId());
    EXPECT_EQ(line->plotStyleName(), c.shown);
  }
  KyDbLine loose;
  // Looking up a named style needs the dictionary of a database, which a line outside any drawing
  // lacks. "ByBlock" needs no lookup and is accepted.
  EXPECT_EQ(loose.setPlotStyleName("Thick"), Kymo::eNoDatabase);
  EXPECT_EQ(loose.setPlotStyleName("ByBlock"), Kymo::eOk);
}

TEST_F(KyDbPlotStyle, EntitySetByTypeChecksTheId)
{
  KyDbDatabase db, other;
  const KyDbObjectId thick = addPlotStyle(db, "Thick");
  // The same name in another drawing: a check by name alone would let this id through.
  const KyDbObjectId foreign = addPlotStyle(other, "Thick");
  KyDbOpenGuard<KyDbEntity> line(addLine(db, {0, 0, 0}, {1, 0, 0}), KyDbOpenMode::eForWrite);
  ASSERT_EQ(line->setPlotStyleName(KyDb::kPlotStyleNameById, thick), Kymo::eOk);
  // The last two ids are live objects of the right drawing, a layer and the dictionary itself, but
  // neither is an entry of the dictionary.
  const std::pair<KyDbObjectId, Kymo::ErrorStatus> refused[] = {
      {{}, Kymo::eNullObjectId},
      {foreign, Kymo::eWrongDatabase},
      {db.layerZero(), Kymo::eKeyNotFound},
      {db.plotStyleNameDictionaryId(), Kymo::eKeyNotFound},
  };
  for (const auto& [id, status] : refused)
    EXPECT_EQ(line->setPlotStyleName(KyDb::kPlotStyleNameById, id), status);
  // The types run from 0 to 3, so 4 is the first value out of range. The id passed is valid, which
  // leaves the type as the reason for refusal.
  EXPECT_EQ(line->setPlotStyleName(KyDb::PlotStyleNameType(4), thick), Kymo::eInvalidInput);
  KyDbObjectId id;
  // After five refused calls the line must still have the plot style set before them.
  EXPECT_EQ(line->getPlotStyleNameId(id), KyDb::kPlotStyleNameById);
  EXPECT_EQ(id, thick);

  // Types other than by id keep no id; a copy of the properties takes the plot style.
  ASSERT_EQ(line->setPlotStyleName(KyDb::kPlotStyleNameByBlock, thick), Kymo::eOk);
  // `id` still holds "Thick" from the check above, so a null result shows that it was cleared by
  // this call.
  EXPECT_EQ(line->getPlotStyleNameId(id), KyDb::kPlotStyleNameByBlock);
  EXPECT_TRUE(id.isNull());
  ASSERT_EQ(line->setPlotStyleName(KyDb::kPlotStyleNameById, thick), Kymo::eOk);
  KyDbOpenGuard<KyDbEntity> copy(addLine(db, {0, 0, 0}, {2, 0, 0}), KyDbOpenMode::eForWrite);
  ASSERT_EQ(copy->setPropertiesFrom(*line.get()), Kymo::eOk);
  EXPECT_EQ(copy->getPlotStyleNameId(id), KyDb::kPlotStyleNameById);
  EXPECT_EQ(id, thick);
}

TEST_F(KyDbPlotStyle, LayerSetByNameAndId)
{
  KyDbDatabase db, other;
  const KyDbObjectId thick = addPlotStyle(db, "Thick");
  KyDbOpenGuard<KyDbLayerTableRecord> zero(db.layerZero(), KyDbOpenMode::eForWrite);
  EXPECT_EQ(zero->setPlotStyleName("thick"), Kymo::eOk);
  EXPECT_EQ(zero->plotStyleNameId(), thick);
  EXPECT_EQ(zero->plotStyleName(), "Thick");
  EXPECT_EQ(zero->setPlotStyleName("Missing"), Kymo::eKeyNotFound);
  // "ByLayer" is a keyword for entities only. For a layer it is looked up like an ordinary name
  // and not found.
  EXPECT_EQ(zero->setPlotStyleName("ByLayer"), Kymo::eKeyNotFound);
  EXPECT_EQ(zero->setPlotStyleName(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(zero->setPlotStyleName(addPlotStyle(other, "Other")), Kymo::eWrongDatabase);
  EXPECT_EQ(zero->setPlotStyleName(db.layerZero()), Kymo::eKeyNotFound);
  // None of the refused calls, by name or by id, may have changed what the first one set.
  EXPECT_EQ(zero->plotStyleName(), "Thick");
  KyDbLayerTableRecord loose;
  EXPECT_EQ(loose.setPlotStyleName("Normal"), Kymo::eNoDatabase);
}

/// Native and DXF files: every plot style comes back.
class KyDbPlotStyleFile : public KyDbPlotStyle, public ::testing::WithParamInterface<bool> {
protected:
  // The parameter picks DXF when true and the native format when false. If writing fails, its
  // status is returned and nothing is read.
  Kymo::ErrorStatus saveAndReopen(KyDbDatabase& db, KyDbDatabase& reopened)
  {
    const bool dxf = GetParam();
    const std::string path = mTemp.path(dxf ? "drawing.dxf" : "drawing.qdf");
    if (auto es = dxf ? db.dxfOut(path) : db.saveAs(path); es != Kymo::eOk)
      return es;
    return dxf ? reopened.readDxfFile(path) : reopened.readQdfFile(path);
  }
};

TEST_P(KyDbPlotStyleFile, EverythingSurvivesTheRoundTrip)
{
  KyDbDatabase db;
  const Sample s = buildSample(db);
  KyDbDatabase reopened(false);
  ASSERT_EQ(saveAndReopen(db, reopened), Kymo::eOk) << reopened.lastFileMessage();

  KyDbOpenGuard<KyDbDictionaryWithDefault> names(reopened.plotStyleNameDictionaryId(),
                                                 KyDbOpenMode::eForRead);
  ASSERT_TRUE(names);
  // Ids differ between the two drawings, so the expected one is found through its handle.
  EXPECT_EQ(names->defaultId(), idIn(reopened, s.thick));
  EXPECT_EQ(names->numEntries(), 2u);
  KyDbOpenGuard<KyDbPlaceHolder> normal(idIn(reopened, s.normal), KyDbOpenMode::eForRead);
  EXPECT_TRUE(normal);
  KyDbOpenGuard<KyDbLayerTableRecord> walls(idIn(reopened, s.walls), KyDbOpenMode::eForRead);
  EXPECT_EQ(walls->plotStyleName(), "Normal");
  EXPECT_FALSE(walls->isPlottable());
  EXPECT_TRUE(walls->VPDFLT());
  KyDbOpenGuard<KyDbLayerTableRecord> zero(reopened.layerZero(), KyDbOpenMode::eForRead);
  // Layer 0 was given no plot style of its own. It reads "Normal" in a new drawing and "Thick"
  // here because it follows the default, which the sample moved.
  EXPECT_EQ(zero->plotStyleName(), "Thick");
  EXPECT_TRUE(zero->isPlottable());
  EXPECT_FALSE(zero->VPDFLT());

  // In the order of the type values: entry 2 is the default type and shows "Thick", entry 3 is by
  // id and shows "Normal".
  const char* shown[] = {"ByLayer", "ByBlock", "Thick", "Normal"};
  for (int type = 0; type < 4; ++type) {
    SCOPED_TRACE(type);
    KyDbOpenGuard<KyDbEntity> line(idIn(reopened, s.lines[type]), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    EXPECT_EQ(line->getPlotStyleNameId(id), type);
    EXPECT_EQ(id, type == KyDb::kPlotStyleNameById ? idIn(reopened, s.normal) : KyDbObjectId());
    EXPECT_EQ(line->plotStyleName(), shown[type]);
  }
}

// Bool() yields false and true, which become the suffixes "Native" and "Dxf" in the test names.
INSTANTIATE_TEST_SUITE_P(NativeAndDxf, KyDbPlotStyleFile, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dxf" : "Native"; });

TEST_F(KyDbPlotStyle, DamagedNativeDefaultIsDropped)
{
  KyDbDatabase db;
  addPlotStyle(db, "Thick");
  // A plain dictionary's fields followed by a default that is no entry.
  KyDbOpenGuard<KyDbDictionary> plain(db.plotStyleNameDictionaryId(), KyDbOpenMode::eForRead);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  // The qualified name calls the base class version directly, so the default is not filed and
  // another id can be written in its place.
  plain->KyDbDictionary::qdfOutFields(&filer);
  filer.writeHardPointerId(db.layerZero());
  plain.close();

  KyDbOpenGuard<KyDbDictionaryWithDefault> names(db.plotStyleNameDictionaryId(),
                                                 KyDbOpenMode::eForWrite);
  // The filer was left at its end by the writing, and the same buffer is now read from the start.
  filer.rewind();
  ASSERT_EQ(names->qdfInFields(&filer), Kymo::eOk);
  // The bad id has to be read and then dropped. Were it left in the buffer, whatever is filed
  // after it would be read from the wrong place.
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  EXPECT_TRUE(names->defaultId().isNull());
  EXPECT_EQ(names->numEntries(), 2u);
}

TEST_F(KyDbPlotStyle, DamagedDxfReferencesReadSafely)
{
  KyDbDatabase db;
  const Sample s = buildSample(db);
  const std::string path = mTemp.path("drawing.dxf");
  ASSERT_EQ(db.dxfOut(path), Kymo::eOk) << db.lastFileMessage();
  std::string text = readText(path);
  // The default and the line's plot style both made to name layer 0.
  const std::string zero = db.layerZero().handle().text();
  // The group code is part of the search text, so a pointer to "Thick" under another code is left
  // alone. Each pass changes the first match only. Layer 0 exists, so the new pointers resolve to
  // a live object and must be turned down for not being an entry.
  for (const std::string group : {"340", "390"}) {
    const std::string from = group + "\n" + s.thick.handle().text() + "\n";
    const std::string to = group + "\n" + zero + "\n";
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << group;
    text.replace(at, from.size(), to);
  }
  std::ofstream(path, std::ios::binary) << text;

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(path), Kymo::eOk) << reopened.lastFileMessage();
  KyDbOpenGuard<KyDbDictionaryWithDefault> names(reopened.plotStyleNameDictionaryId(),
                                                 KyDbOpenMode::eForRead);
  EXPECT_TRUE(names->defaultId().isNull());
  // Layer 0 named "Thick"; its plot style now follows the (missing) default.
  KyDbOpenGuard<KyDbLayerTableRecord> layer(reopened.layerZero(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(layer->plotStyleNameId().isNull());
  KyDbOpenGuard<KyDbEntity> line(idIn(reopened, s.lines[KyDb::kPlotStyleNameIsDictDefault]),
                                 KyDbOpenMode::eForRead);
  // The line follows the default, and with none left its name is empty while the line itself still
  // opens.
  EXPECT_EQ(line->plotStyleName(), "");
}

// Handles of objects take 32 bits: a pointer beyond names none, not the object
// its lower bits would give.
TEST_F(KyDbPlotStyle, ADxfPlotStyleBeyondEveryHandleNamesNone)
{
  KyDbDatabase db;
  const Sample s = buildSample(db);
  const std::string path = mTemp.path("drawing.dxf");
  ASSERT_EQ(db.dxfOut(path), Kymo::eOk) << db.lastFileMessage();
  std::string text = readText(path);
  const std::string from = "390\n" + s.normal.handle().text() + "\n";
  // The layer "Walls" names "Normal" too, so the search runs from the end of the file to reach the
  // by-id line's pointer and not the layer's.
  const std::size_t at = text.rfind(from);
  ASSERT_NE(at, std::string::npos);
  // Adding 2 to the power of 32 leaves the lower 32 bits unchanged: a handle 1F would become
  // 10000001F. A reader that cut the number to 32 bits would find "Normal" again and show its name
  // below.
  const KyDbHandle beyond(s.normal.handle().value() + (std::uint64_t(1) << 32));
  text.replace(at, from.size(), "390\n" + beyond.text() + "\n");
  std::ofstream(path, std::ios::binary) << text;

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(path), Kymo::eOk) << reopened.lastFileMessage();
  KyDbObjectId line;
  reopened.getKyDbObjectId(line, s.lines[KyDb::kPlotStyleNameById].handle());
  KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForRead);
  // The line itself must still be read; only its plot style is lost.
  ASSERT_EQ(entity.openStatus(), Kymo::eOk);
  EXPECT_EQ(entity->plotStyleName(), "");
}

TEST_F(KyDbPlotStyle, DamagedNativeEntityPlotStyleIsRefused)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbEntity> line(addLine(db, {0, 0, 0}, {1, 0, 0}), KyDbOpenMode::eForWrite);
  ASSERT_EQ(line->setPlotStyleName("ByBlock"), Kymo::eOk);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  line->qdfOutFields(&filer);
  // The bytes are moved out here, and the filer is cleared below before it files the same line a
  // second time for comparison.
  std::vector<std::uint8_t> bytes = filer.takeBuffer();
  // Where the by-layer filing differs is the visibility byte; the type follows it.
  ASSERT_EQ(line->setPlotStyleName("ByLayer"), Kymo::eOk);
  filer.clear();
  line->qdfOutFields(&filer);
  // The two filings differ only by the plot style, so the first differing byte marks the place
  // without a fixed offset. The next assertions make sure that a byte follows it and that it holds
  // the by-block type.
  const auto at = std::mismatch(bytes.begin(), bytes.end(), filer.buffer().begin()).first;
  ASSERT_LT(at + 1, bytes.end());
  ASSERT_EQ(at[1], KyDb::kPlotStyleNameByBlock);
  // `at` points into `bytes`, so this damages the buffer that is read next. The valid types end at
  // 3.
  at[1] = 9;
  KyDbQdfMemoryFiler damaged(KyDb::kFileFiler, &db, bytes);
  EXPECT_EQ(line->qdfInFields(&damaged), Kymo::eInvalidInput);
}

TEST_F(KyDbPlotStyle, OlderFilesStillRead)
{
  for (const char* name : {"entities.qdf", "lines.qdf"}) {
    SCOPED_TRACE(name);
    KyDbDatabase db(false);
    ASSERT_EQ(db.readQdfFile(std::string(KYDB_TEST_CORPUS) + "/KyDbQdfFuzz/" + name), Kymo::eOk)
        << db.lastFileMessage();
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
      KyDbObjectId plotStyle;
      // Entities from these files are expected to read as by layer, with no plot style of their
      // own.
      EXPECT_EQ(entity->getPlotStyleNameId(plotStyle), KyDb::kPlotStyleNameByLayer);
    }
    KyDbOpenGuard<KyDbLayerTableRecord> zero(db.layerZero(), KyDbOpenMode::eForRead);
    // Compared with the drawing's own default and not with a fixed name, so layer 0 has to follow
    // whatever default the read drawing has.
    EXPECT_EQ(zero->plotStyleNameId(), kydbDefaultPlotStyleNameId(&db));
  }
}

TEST_F(KyDbPlotStyle, InsertedDrawingBringsItsPlotStyles)
{
  KyDbDatabase source;
  buildSample(source);
  KyDbDatabase db;
  ASSERT_EQ(db.insert(KyGeMatrix3d(), &source), Kymo::eOk);

  KyDbObjectId thick;
  // The receiving drawing started with "Normal" alone, so "Thick" can only have come with the
  // inserted one.
  EXPECT_EQ(kydbGetPlotStyleNameId(&db, "Thick", thick), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  int byId = 0;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> line(it.objectId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    if (line->getPlotStyleNameId(id) != KyDb::kPlotStyleNameById)
      continue;
    ++byId;
    // The id must have been translated to the receiving drawing; one still belonging to `source`
    // would show the right name but be unusable once that drawing is gone.
    EXPECT_EQ(id.database(), &db);
    EXPECT_EQ(line->plotStyleName(), "Normal");
  }
  // The sample has one by-id line. Without this count the loop would pass even if the line had not
  // arrived or had lost its type.
  EXPECT_EQ(byId, 1);
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId walls;
  ASSERT_EQ(layers->getAt("Walls", walls), Kymo::eOk);
  KyDbOpenGuard<KyDbLayerTableRecord> layer(walls, KyDbOpenMode::eForRead);
  EXPECT_EQ(layer->plotStyleName(), "Normal");
}
