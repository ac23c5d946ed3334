// QorEdifexStylesTest.cpp - the eighteen style dictionaries and the element
// classes: "Standard" on first use, filing through both formats and both
// filers, refusals of newer or damaged records, and opens of the wrong class.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorEdifexElements.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorSpaces.h"
#include "QorTestBuildPath.h"

namespace {

using QorEdifexStylesTest = QorEdifexTestDrawing;

constexpr const char* kSample = "Sample";

// The number is the record's place in the dictionary table, so "record 0" belongs to the first
// entry. addSamples and expectSamples both count in table order, so a record read back under the
// wrong dictionary shows by its text as well as by its class.
std::string describe(int row)
{
  return "record " + std::to_string(row);
}

// One record named "Sample" in each dictionary, described by its row.
void addSamples(KyDbDatabase& db)
{
  // A failed ASSERT leaves this helper but not the test that called it; the test goes on and then
  // fails in expectSamples on the record that was not added.
  int row = 0;
  for (const QorEdifexStyleDictionary& entry : qorEdifexStyleDictionaries()) {
    std::unique_ptr<QorDict> dictionary = entry.makeAccessor(&db);
    ASSERT_TRUE(dictionary->isValid());
    std::unique_ptr<KyDbObject> record = dictionary->createRecord();
    auto* style = QorDbDictRecord::cast(record.get());
    ASSERT_NE(style, nullptr) << entry.name;
    // The description goes in before setAt, because the record is moved into the dictionary there
    // and style is just a view of it.
    style->imp()->setDescription(describe(row++).c_str());
    ASSERT_EQ(dictionary->setAt(kSample, std::move(record)), Kymo::eOk) << entry.name;
  }
}

void expectSamples(KyDbDatabase& db)
{
  int row = 0;
  for (const QorEdifexStyleDictionary& entry : qorEdifexStyleDictionaries()) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<QorDict> dictionary = entry.makeAccessor(&db);
    // With true, isValid asks whether the dictionary is there without making it; on a new drawing
    // the same call answers false in the first test below. A dictionary lost in filing therefore
    // fails here instead of coming back with a fresh Standard record.
    ASSERT_TRUE(dictionary->isValid(true));
    KyDbObjectId id;
    ASSERT_EQ(dictionary->getAt(kSample, id), Kymo::eOk);
    KyDbOpenGuard<KyDbObject> record(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(record.status(), Kymo::eOk);
    EXPECT_EQ(record->isA(), entry.recordClass());
    const auto* style = QorDbDictRecord::cast(record.get());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->imp()->description(), describe(row++));
  }
}

TEST_F(QorEdifexStylesTest, EachDictionaryGetsStandardOnFirstUseAndTheSameIdAgain)
{
  for (const QorEdifexStyleDictionary& entry : qorEdifexStyleDictionaries()) {
    SCOPED_TRACE(entry.name);
    ASSERT_NE(entry.recordClass(), nullptr);
    // With position 0, rfind can match at the very start and nowhere else, so 0 means the name has
    // the prefix.
    EXPECT_EQ(std::string(entry.recordClass()->dxfName()).rfind("QOR_", 0), 0u);
    EXPECT_TRUE(entry.recordClass()->isDerivedFrom(QorDbDictRecord::desc()));
    EXPECT_TRUE(entry.dictionaryClass()->isDerivedFrom(QorDict::desc()));
    // This has to come before the plain isValid() below, which makes the dictionary and its
    // Standard record.
    EXPECT_FALSE(entry.makeAccessor(&mDb)->isValid(true));
    std::unique_ptr<QorDict> first = entry.makeAccessor(&mDb);
    ASSERT_TRUE(first->isValid());
    EXPECT_EQ(first->name(), entry.name);
    const KyDbObjectId standard = first->getStandardRecordId();
    ASSERT_FALSE(standard.isNull());
    KyDbOpenGuard<KyDbObject> record(standard, KyDbOpenMode::eForRead);
    ASSERT_EQ(record.status(), Kymo::eOk);
    EXPECT_EQ(record->isA(), entry.recordClass());
    record.close();
    // A second accessor on the same drawing must find the dictionary the first one made. Were
    // Standard made again, the ids would differ and styles already referred to would be orphaned.
    std::unique_ptr<QorDict> second = entry.makeAccessor(&mDb);
    ASSERT_TRUE(second->isValid());
    EXPECT_EQ(second->getStandardRecordId(), standard);
    // The library's register finds the accessor by its record class.
    std::unique_ptr<QorDict> found = QorDict::qorFindDictForRecordClass(entry.recordClass());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->isA(), entry.dictionaryClass());
  }
}

TEST_F(QorEdifexStylesTest, EveryRecordClassSurvivesBothFileFormats)
{
  addSamples(mDb);
  for (const char* name : {"QorEdifexStyles.qdf", "QorEdifexStyles.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    // The extension alone picks the format, for the writing here and for the reading below.
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    expectSamples(read);
  }
}

TEST_F(QorEdifexStylesTest, RecordsCopyThroughTheMemoryFilers)
{
  for (const QorEdifexStyleDictionary& entry : qorEdifexStyleDictionaries()) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<KyDbObject> source(KyDbObject::cast(entry.recordClass()->create()));
    auto* style = QorDbDictRecord::cast(source.get());
    ASSERT_NE(style, nullptr);
    style->imp()->setDescription("copied");
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
    ASSERT_EQ(style->dxfOutFields(&dxf), Kymo::eOk);
    // The same filer serves for writing and reading, so it has to go back to its first item before
    // dxfInFields.
    dxf.rewind();
    std::unique_ptr<KyDbObject> fromDxf(KyDbObject::cast(entry.recordClass()->create()));
    ASSERT_EQ(fromDxf->dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
    EXPECT_EQ(QorDbDictRecord::cast(fromDxf.get())->imp()->description(), "copied");
    // Another class's marker is refused.
    KyDbDxfMemoryFiler again(KyDb::kCopyFiler, &mDb, dxf.items());
    // The address comparison works because entry is a reference into the table and not a copy. The
    // first entry is tried against the last and the others against the first, so the two classes
    // differ.
    const QorEdifexStyleDictionary& other = &entry == &qorEdifexStyleDictionaries().front()
                                                ? qorEdifexStyleDictionaries().back()
                                                : qorEdifexStyleDictionaries().front();
    std::unique_ptr<KyDbObject> wrong(KyDbObject::cast(other.recordClass()->create()));
    EXPECT_NE(wrong->dxfInFields(&again), Kymo::eOk);
  }
}

// The object level reads its version at a fixed place: after the host's
// fields, before the implementation object, whose own version is 41.
TEST_F(QorEdifexStylesTest, NewerObjectLevelsAreRefusedTheImplementationLevelsOwn41Reads)
{
  for (const QorEdifexStyleDictionary& entry : qorEdifexStyleDictionaries()) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<KyDbObject> source(KyDbObject::cast(entry.recordClass()->create()));
    auto* style = QorDbDictRecord::cast(source.get());
    ASSERT_EQ(style->imp()->currentVersion(), 41);
    KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(style->qdfOutFields(&whole), Kymo::eOk);
    whole.rewind();
    std::unique_ptr<KyDbObject> read(KyDbObject::cast(entry.recordClass()->create()));
    EXPECT_EQ(read->qdfInFields(&whole), Kymo::eOk) << whole.errorMessage();
    // Nothing left over means the reader took exactly what the writer put out; a field written but
    // not read would show here even when the status is eOk.
    EXPECT_EQ(whole.bytesRemaining(), 0u);

    KyDbQdfMemoryFiler newer(KyDb::kFileFiler, &mDb);
    // The qualified call skips the virtual one and files just the host's part. The 42 that follows
    // then stands where the object level looks for its version, one above the 41 it knows.
    style->KyDbObject::qdfOutFields(&newer);
    newer.writeInt16(42);
    newer.rewind();
    std::unique_ptr<KyDbObject> refused(KyDbObject::cast(entry.recordClass()->create()));
    EXPECT_EQ(refused->qdfInFields(&newer), Kymo::eMakeMeProxy);

    // Cut anywhere, a record fails without a crash.
    std::vector<std::uint8_t> bytes = whole.buffer();
    // An empty record, one cut in the middle and one a single byte short. The last is the hardest
    // to notice, since all the fields but the end of the final one read well.
    for (std::size_t length : {std::size_t(0), bytes.size() / 2, bytes.size() - 1}) {
      KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
      std::unique_ptr<KyDbObject> damaged(KyDbObject::cast(entry.recordClass()->create()));
      EXPECT_NE(damaged->qdfInFields(&cut), Kymo::eOk) << length;
    }
  }
}

TEST_F(QorEdifexStylesTest, ADamagedFileIsRefusedAndTheDrawingKept)
{
  addSamples(mDb);
  const std::string file = path("QorEdifexStylesDamaged.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  std::vector<char> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 64u);
  bytes.resize(bytes.size() * 2 / 3);
  // The reading stream above is closed by its own braces, and this unnamed one flushes and closes
  // at the end of the statement, so the shortened file is complete on disk before it is read.
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  EXPECT_NE(mDb.readQdfFile(file), Kymo::eOk);
  // The damaged file was read into the very drawing that holds the samples, so finding them all
  // again shows that the failed read replaced nothing.
  expectSamples(mDb);
}

TEST_F(QorEdifexStylesTest, AnOpenOfTheWrongClassAnswersNotThatKindAndLeavesNothingOpen)
{
  QorDictWallStyle walls(&mDb);
  ASSERT_TRUE(walls.isValid());
  const KyDbObjectId wallStyle = walls.getStandardRecordId();
  QorDbSpaceStyle* wrong = nullptr;
  EXPECT_EQ(qorOpenSpaceStyle(wrong, wallStyle, KyDbOpenMode::eForWrite),
            Kymo::eNotThatKindOfClass);
  EXPECT_EQ(wrong, nullptr);
  QorDbWallStyle* right = nullptr;
  // This open for write doubles as the check that the refused open closed the record again: had it
  // stayed open for write, this one would fail. The pointer is a bare one, so it is closed by
  // hand.
  ASSERT_EQ(qorOpenWallStyle(right, wallStyle, KyDbOpenMode::eForWrite), Kymo::eOk);
  right->close();

  KyDbObjectId space;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<QorDbSpace>(), space, &mDb), Kymo::eOk);
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(), line, &mDb), Kymo::eOk);
  QorDbStair* stair = nullptr;
  EXPECT_EQ(qorOpenStair(stair, space, KyDbOpenMode::eForWrite), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(qorOpenStair(stair, line, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(stair, nullptr);
  QorDbSpace* opened = nullptr;
  // The space was refused as a stair for write just before; opening it for write now shows that
  // the refusal let go of it.
  ASSERT_EQ(qorOpenSpace(opened, space, KyDbOpenMode::eForWrite), Kymo::eOk);
  // Elements are host curves.
  EXPECT_NE(KyDbCurve::cast(opened), nullptr);
  opened->close();
}

/// An element of one kind that takes the style given.
struct StyledElementCase {
  const char* name;
  const char* dictionary;
  std::unique_ptr<KyDbEntity> (*make)(KyDbObjectId style);
};

// EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a function
// that returns one. The element comes back as its base, so one function pointer type fits the
// whole table.
template <class Element> std::unique_ptr<KyDbEntity> styled(KyDbObjectId style)
{
  auto element = std::make_unique<Element>();
  EXPECT_EQ(element->setStyleId(style), Kymo::eOk);
  return element;
}

const StyledElementCase kStyledElements[] = {
    {"wall", "QOR_WALL_STYLES", &styled<QorDbWall>},
    {"door", "QOR_DOOR_STYLES", &styled<QorDbDoor>},
    {"window", "QOR_WINDOW_STYLES", &styled<QorDbWindow>},
    {"slab", "QOR_SLAB_STYLES", &styled<QorDbSlab>},
    {"stair", "QOR_STAIR_STYLES", &styled<QorDbStair>},
    {"railing", "QOR_RAILING_STYLES", &styled<QorDbRailing>},
    {"space", "QOR_SPACE_STYLES", &styled<QorDbSpace>},
    {"roof slab", "QOR_ROOFSLAB_STYLES", &styled<QorDbRoofSlab>},
};

// An unknown name is recorded as a failure and gives null, which is why the callers test the
// pointer before they ask isValid.
std::unique_ptr<QorDict> dictionaryNamed(KyDbDatabase& db, const char* name)
{
  const auto entry = std::ranges::find_if(
      qorEdifexStyleDictionaries(), [&](const auto& e) { return std::string(e.name) == name; });
  EXPECT_NE(entry, qorEdifexStyleDictionaries().end()) << name;
  return entry == qorEdifexStyleDictionaries().end() ? nullptr : entry->makeAccessor(&db);
}

TEST_F(QorEdifexStylesTest, PurgeKeepsAStyleAnElementUsesAndTakesOneNothingUses)
{
  for (const StyledElementCase& c : kStyledElements) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QorDict> dictionary = dictionaryNamed(mDb, c.dictionary);
    ASSERT_TRUE(dictionary && dictionary->isValid());
    KyDbObjectId used, spare;
    ASSERT_EQ(dictionary->setAt((std::string(c.name) + " used").c_str(), dictionary->createRecord(),
                                &used),
              Kymo::eOk);
    ASSERT_EQ(dictionary->setAt((std::string(c.name) + " spare").c_str(),
                                dictionary->createRecord(), &spare),
              Kymo::eOk);
    KyDbObjectId element;
    // The element must be in the drawing before the purge, as its reference is what keeps the used
    // style.
    ASSERT_EQ(qorAppendToModelSpace(c.make(used), element, &mDb), Kymo::eOk);
    KyDbObjectIdArray ids{used, spare};
    // The array goes in as the candidates and comes out as what may go: {used, spare} is expected
    // back as {spare}.
    ASSERT_EQ(mDb.purge(ids), Kymo::eOk);
    EXPECT_EQ(ids, KyDbObjectIdArray{spare});
  }
}

// Display sets filter elements by their style's classifications, asking any
// entity for its style: each element kind answers the style it names.
TEST_F(QorEdifexStylesTest, EveryStyledElementAnswersItsStyleAsAnyEntity)
{
  for (const StyledElementCase& c : kStyledElements) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QorDict> dictionary = dictionaryNamed(mDb, c.dictionary);
    ASSERT_TRUE(dictionary && dictionary->isValid());
    const KyDbObjectId style = dictionary->getStandardRecordId();
    const std::unique_ptr<KyDbEntity> element = c.make(style);
    const QorDbEntity* entity = QorDbEntity::cast(element.get());
    ASSERT_NE(entity, nullptr);
    KyDbObjectId answered;
    // The question goes through the common base class, as code that knows nothing of walls or
    // doors would put it, and the element has not been added to a drawing.
    EXPECT_EQ(entity->styleId(answered), Kymo::eOk);
    EXPECT_EQ(answered, style);
  }
}

TEST_F(QorEdifexStylesTest, ElementClassesFollowTheirHierarchy)
{
  struct Kind {
    KyRxClass* cls;
    KyRxClass* base;
  };
  for (const Kind& kind : {Kind{QorDbDoor::desc(), QorDbOpenFiller::desc()},
                           Kind{QorDbWindow::desc(), QorDbOpenFiller::desc()},
                           Kind{QorDbOpenFiller::desc(), QorDbOpeningBase::desc()},
                           Kind{QorDbOpening::desc(), QorDbOpeningBase::desc()},
                           Kind{QorDbWall::desc(), QorDbGeo::desc()}}) {
    SCOPED_TRACE(kind.cls->name());
    // myParent is the direct parent, so this is stricter than isDerivedFrom: a class slipped in
    // between would be noticed.
    EXPECT_EQ(kind.cls->myParent(), kind.base);
    EXPECT_EQ(std::string(kind.cls->dxfName()).rfind("QOR_", 0), 0u);
  }
}

TEST_F(QorEdifexStylesTest, TheFixtureOpensSavesAndReopensThroughKymo)
{
  {
    KyDbDatabase fixture(false);
    ASSERT_EQ(fixture.readDxfFile(QOR_FIXTURE), Kymo::eOk) << fixture.lastFileMessage();
    expectSamples(fixture);
  }
  const std::string saved = path("QorEdifexKymo.qdf");
  const std::string exported = path("QorEdifexKymo.dxf");
  const std::string script = path("QorEdifexKymo.scr");
  // The unnamed stream is closed at the end of the statement, so the script is on disk before the
  // program is started with it.
  std::ofstream(script) << "replaceask 0\nappload QorEdifexCore40\nopen " << QOR_FIXTURE
                        << "\nsaveas " << saved << "\nopen " << saved << "\nsaveas " << exported
                        << "\n";
  const std::string command = std::string(KYMO_PROGRAM) + " -s '" + script + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::string output;
  // The output is read to its end before pclose, or the program could block on a full pipe. c is
  // an int so that EOF stays apart from the byte 0xFF.
  for (int c; (c = fgetc(pipe.get())) != EOF;)
    output += char(c);
  // release() takes the pipe from the unique_ptr, so its deleter does not close it a second time.
  // pclose answers the program's exit status, and 0 is success.
  EXPECT_EQ(pclose(pipe.release()), 0) << output;
  EXPECT_NE(output.find("QorEdifexCore40 loaded."), std::string::npos) << output;
  for (const std::string& file : {saved, exported}) {
    SCOPED_TRACE(file);
    KyDbDatabase read(false);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    expectSamples(read);
  }
}

} // namespace
