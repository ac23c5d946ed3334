// KyQorUkLayerStandardsListTest.cpp - standards kept in the drawing's layer
// manager section, the store's cached and direct modes, and ".ldf" files
// from folders: duplicates and damaged files are skipped with a message.
#include <gtest/gtest.h>

#include <fstream>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "LayerManagerStore.h"
#include "QorDbLayerKeyStyle.h"
#include "QorLayerTestFixture.h"

namespace {

// These tests check layer standards from two ends: through KyQorUkLayerStandardsList, which holds
// standards in memory, and through LayerManagerStore, which reads and writes the drawing's
// records. A list is changed in memory and reaches the drawing with saveToDrawing(), so the tests
// build a fresh list or a direct store on the same drawing to see what was really kept. Files
// written to mFolder feed loadFile() and readTextFile(), and the two parameterised suites reuse
// this class for tables of text input. Messages are caught in mOutput, which is emptied with
// take() just before the call under test so that the next take() holds that call's messages.
class LayerStandardsListTest : public QorLayerTestFixture {
protected:
  /// Whether the layer manager section holds the entry.
  static bool stored(const char* entry)
  {
    // The false asks for direct mode, so the answer comes from the drawing's own records and not
    // from anything a list or a cache still holds.
    const LayerManagerStore direct(drawing(), false);
    const auto names = direct.drawingEntries(kQorLayerManagerSection);
    return std::find(names.begin(), names.end(), entry) != names.end();
  }
  std::string writeLdf(const char* file, const char* standardName)
  {
    KyQorUkLayerStandard standard;
    buildXyz(standard);
    standard.setName(standardName);
    // writeArchiveFile() takes no path: the file lands in the working directory under the
    // standard's name. The directory is therefore switched to mFolder for the call and put back
    // after it, as it is shared by the whole process.
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(mFolder);
    // An EXPECT, since ASSERT macros can't be used in a function that returns a value, and an
    // early return would leave the working directory switched.
    EXPECT_TRUE(standard.writeArchiveFile());
    std::filesystem::current_path(saved);
    const auto path = mFolder / file;
    // Only the file is renamed. For ("a.ldf", "Office") the archive is written as Office.ldf and
    // moved to a.ldf, while the standard inside is still called Office. The target's folder must
    // exist already.
    std::filesystem::rename(mFolder / (std::string(standardName) + ".ldf"), path);
    return path.string();
  }
};

TEST_F(LayerStandardsListTest, ADrawingWithoutTheSectionHasNoStandardsAndSavingMakesIt)
{
  KyQorUkLayerStandardsList list(drawing());
  EXPECT_EQ(list.count(), 0);
  // Building a list on a drawing without standards must only read; the entry appears with the
  // first save.
  EXPECT_FALSE(stored("Standards"));
  buildXyz(*list.appendNew("XYZ"));
  ASSERT_EQ(list.saveToDrawing(), Kymo::eOk);
  // The second save meets the entry made by the first and has to replace it: the fresh list below
  // still counts one standard.
  ASSERT_EQ(list.saveToDrawing(), Kymo::eOk);
  EXPECT_TRUE(stored("Standards"));
  const KyQorUkLayerStandardsList again(drawing());
  ASSERT_EQ(again.count(), 1);
  // The standard was saved as XYZ and is asked for as xyz, so the parser's lookup through the list
  // ignores case.
  EXPECT_TRUE(LayerNameParser(&again, "A-WALL-N", "xyz").isValid());
  // Index 5 is past the only standard, at 0; an index out of range gives the placeholder text
  // instead of failing.
  EXPECT_EQ(again.standardNameAt(5), "<none>");
}

TEST_F(LayerStandardsListTest, DefaultNameIsKeptBesideTheList)
{
  KyQorUkLayerStandardsList list(drawing());
  EXPECT_EQ(list.defaultStandardName(), "");
  // The default name is written at once, without saveToDrawing(), and needn't belong to a standard
  // in the list, which is empty here.
  ASSERT_EQ(list.setDefaultStandardName("XYZ"), Kymo::eOk);
  EXPECT_EQ(KyQorUkLayerStandardsList(drawing()).defaultStandardName(), "XYZ");
}

TEST_F(LayerStandardsListTest, AddingAStandardReplacesOneOfTheSameName)
{
  KyQorUkLayerStandardsList list(drawing());
  // This entry has the same name but for case and has no fields yet, so the three component fields
  // counted below can only come from the standard added over it.
  list.appendNew("xyz");
  KyQorUkLayerStandard other;
  buildXyz(other);
  list.addStandard(other);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.standardAt(0)->componentFieldCount(), 3);
  // The list stores a copy. Changing or destroying the caller's standard afterwards doesn't touch
  // the one in the list.
  EXPECT_NE(list.standardAt(0), &other);
  EXPECT_TRUE(list.removeStandard(0));
  EXPECT_EQ(list.count(), 0);
}

TEST_F(LayerStandardsListTest, CachedStoreWritesOnlyWhenFlushed)
{
  // Cached mode is asked for with a null database, and the store then works on the fixture's
  // drawing, as the flush below shows.
  LayerManagerStore cached(nullptr, true);
  ASSERT_TRUE(cached.cached());
  const std::uint8_t bytes[] = {1, 2, 3};
  ASSERT_EQ(cached.putBinary(kQorSnapshotSection, "K1", bytes, 3), Kymo::eOk);
  EXPECT_TRUE(LayerManagerStore(drawing(), false).drawingEntries(kQorSnapshotSection).empty());
  // The cache answers for its own pending writes, so a caller sees its record before the drawing
  // has it.
  const auto read = cached.getBinaryRecord(kQorSnapshotSection, "K1");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  ASSERT_EQ(cached.flush(), Kymo::eOk);
  // This direct store is kept for the rest of the test. It reads the drawing at each call, so it
  // also sees what the second flush changes.
  const LayerManagerStore direct(drawing(), false);
  EXPECT_EQ(direct.drawingEntries(kQorSnapshotSection), std::vector<std::string>{"K1"});
  // A removal marked in the cache reaches the drawing at the next flush.
  ASSERT_EQ(cached.remove(kQorSnapshotSection, "K1"), Kymo::eOk);
  // Between remove() and flush() the two modes disagree on purpose: the cache already hides K1
  // while the drawing still holds it.
  EXPECT_FALSE(cached.getBinaryRecord(kQorSnapshotSection, "K1"));
  EXPECT_TRUE(direct.getBinaryRecord(kQorSnapshotSection, "K1"));
  cached.flush();
  EXPECT_FALSE(direct.getBinaryRecord(kQorSnapshotSection, "K1"));
}

// Records of data items are cached as raw records are; a removal marked
// before a new write is dropped, so the new record reaches the drawing.
TEST_F(LayerStandardsListTest, CachedItemsAndRewrittenRemovalsReachTheDrawingAtTheFlush)
{
  const LayerManagerStore direct(drawing(), false);
  LayerManagerStore cached(nullptr, true);
  // The chain is one string item, XYZ, under code 1000; the 0 ends the argument list.
  const KyResBufPtr chain(kyutBuildList(1000, "XYZ", 0));
  ASSERT_EQ(cached.putXrecord(kQorLayerManagerSection, "DefaultStandard", chain.get()), Kymo::eOk);
  EXPECT_FALSE(direct.getXrecord(kQorLayerManagerSection, "DefaultStandard"));
  const KyResBufPtr held = cached.getXrecord(kQorLayerManagerSection, "DefaultStandard");
  ASSERT_TRUE(held);
  EXPECT_STREQ(held->resval.rstring, "XYZ");
  // Item records and binary records are separate kinds: an entry cached as items isn't found when
  // asked for as bytes.
  EXPECT_FALSE(cached.getBinaryRecord(kQorLayerManagerSection, "DefaultStandard"));

  const std::uint8_t first[] = {1}, second[] = {2, 2};
  // K is put into the drawing first, past the cache, so that the removal marked next has a real
  // record to act on.
  ASSERT_EQ(LayerManagerStore(drawing(), false).putBinary(kQorSnapshotSection, "K", first, 1),
            Kymo::eOk);
  ASSERT_EQ(cached.remove(kQorSnapshotSection, "K"), Kymo::eOk);
  // Writing K again must cancel its pending removal. If the mark survived, the flush could erase
  // the new record; if the write were lost, the bytes would still be {1}. The check for {2, 2}
  // rules out both.
  ASSERT_EQ(cached.putBinary(kQorSnapshotSection, "K", second, 2), Kymo::eOk);
  ASSERT_EQ(cached.flush(), Kymo::eOk);
  EXPECT_EQ(KyQorUkLayerStandardsList(drawing()).defaultStandardName(), "XYZ");
  const auto written = direct.getBinaryRecord(kQorSnapshotSection, "K");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->bytes, (std::vector<std::uint8_t>{2, 2}));
}

// A section read ahead is served from the cache; what was never flushed is
// forgotten with the store.
TEST_F(LayerStandardsListTest, ACachedStoreReadsSectionsAheadAndForgetsWhatItDidNotFlush)
{
  const std::uint8_t one[] = {1}, two[] = {2};
  {
    LayerManagerStore direct(drawing(), false);
    ASSERT_EQ(direct.putBinary(kQorSnapshotSection, "A", one, 1), Kymo::eOk);
    ASSERT_EQ(direct.putBinary(kQorSnapshotSection, "B", two, 1), Kymo::eOk);
  }
  {
    LayerManagerStore cached(nullptr, true);
    // The whole section is read into the cache here, so later changes made to the drawing by other
    // stores aren't noticed by this one.
    cached.preloadSection(kQorSnapshotSection);
    EXPECT_EQ(cached.cachedEntries(kQorSnapshotSection), (std::vector<std::string>{"A", "B"}));
    // B is taken out of the drawing behind the cache's back; the read that follows must still give
    // its byte 2.
    ASSERT_EQ(LayerManagerStore(drawing(), false).remove(kQorSnapshotSection, "B"), Kymo::eOk);
    const auto kept = cached.getBinaryRecord(kQorSnapshotSection, "B");
    ASSERT_TRUE(kept) << "served from the cache";
    EXPECT_EQ(kept->bytes, std::vector<std::uint8_t>{2});
    // C stays pending. The store goes out of scope at the end of this block, and its destruction
    // doesn't flush.
    ASSERT_EQ(cached.putBinary(kQorSnapshotSection, "C", two, 1), Kymo::eOk);
  }
  // Only A is left: B was removed directly, and C was lost with the cached store.
  EXPECT_EQ(LayerManagerStore(drawing(), false).drawingEntries(kQorSnapshotSection),
            std::vector<std::string>{"A"});
}

// Names are found whatever their case; the drawing's default needs a name item first.
TEST_F(LayerStandardsListTest, StandardsAreFoundByNameWhateverTheCase)
{
  KyQorUkLayerStandardsList list(drawing());
  list.appendNew("Office");
  list.appendNew("Site");
  // Site was appended second, so it has index 1. A name that isn't there gives -1 from indexOf()
  // and null from find().
  EXPECT_EQ(list.indexOf("SITE"), 1);
  EXPECT_EQ(list.find("office"), list.standardAt(0));
  EXPECT_EQ(list.indexOf("Home"), -1);
  EXPECT_EQ(list.find("Home"), nullptr);
  // The record starts with the number 5 and has the name only as its second item. Only the first
  // item is taken as the default name, so the result is empty and not Office.
  const KyResBufPtr number(kyutBuildList(1070, 5, 1000, "Office", 0));
  ASSERT_EQ(LayerManagerStore(drawing(), false)
                .putXrecord(kQorLayerManagerSection, "DefaultStandard", number.get()),
            Kymo::eOk);
  EXPECT_EQ(list.defaultStandardName(), "");
}

// A layer key style naming a standard keeps it, unless the check is skipped.
TEST_F(LayerStandardsListTest, AStandardALayerKeyStyleNamesIsRemovedOnlyWithoutTheCheck)
{
  QorDictLayerKeyStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  // The cast only borrows the object; record owns it until setAt() takes it over, and style isn't
  // used after that.
  auto* style = QorDbLayerKeyStyle::cast(record.get());
  ASSERT_NE(style, nullptr);
  style->styleImp()->applyObjectDefaults(drawing());
  // The style says office while the list has Office, so the check on removal must compare names
  // without regard to case.
  style->styleImp()->setLayerStandardName("office");
  ASSERT_EQ(styles.setAt("Keys", std::move(record)), Kymo::eOk);
  KyQorUkLayerStandardsList list(drawing());
  list.appendNew("Site");
  list.appendNew("Office");
  mOutput.take();
  // Index 1 is Office, the standard in use. The refusal prints a message and leaves the list as it
  // was.
  EXPECT_FALSE(list.removeStandard(1));
  EXPECT_NE(mOutput.take().find("used by a layer key style"), std::string::npos);
  EXPECT_EQ(list.count(), 2);
  // Site is used by no style and goes without complaint. Its removal moves Office from index 1 to
  // 0, which is why the next line also removes index 0, this time with the check skipped.
  EXPECT_TRUE(list.removeStandard(0));
  EXPECT_TRUE(list.removeStandard(0, true));
  EXPECT_EQ(list.count(), 0);
}

/// The entry's record in the section, null when there is none.
KyDbObjectId entryId(KyDbDatabase* db, const char* section, const char* entry)
{
  // Walks down from the named objects dictionary, by way of the root key and the section, to the
  // entry. Each getAt() puts the id it finds back into id, which the next round opens; the first
  // key that is missing ends the walk with a null id.
  KyDbObjectId id = db->namedObjectsDictionaryId();
  for (const char* key : {kQorLayerRootKey, section, entry}) {
    KyDbOpenGuard<KyDbDictionary> dictionary(id, KyDbOpenMode::eForRead);
    if (!dictionary || dictionary->getAt(key, id) != Kymo::eOk)
      return {};
  }
  return id;
}

// Reading makes no section; writing replaces a record, erasing the old one;
// a removal of what was never stored flushes without complaint.
TEST_F(LayerStandardsListTest, ReadsMakeNoSectionAndRewritesEraseTheOldRecord)
{
  LayerManagerStore direct(drawing(), false);
  EXPECT_FALSE(direct.getBinaryRecord(kQorSnapshotSection, "K"));
  EXPECT_FALSE(direct.getXrecord(kQorSnapshotSection, "K"));
  KyDbObjectId rootId;
  {
    KyDbOpenGuard<KyDbDictionary> named(drawing()->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForRead);
    named->getAt(kQorLayerRootKey, rootId);
  }
  KyDbObjectId sectionId;
  // The root dictionary may itself be missing. The open then fails and the check is passed over,
  // as there can be no section without a root.
  if (KyDbOpenGuard<KyDbDictionary> root(rootId, KyDbOpenMode::eForRead); root) {
    EXPECT_NE(root->getAt(kQorSnapshotSection, sectionId), Kymo::eOk)
        << "no section made by reading";
  }

  const std::uint8_t one[] = {1}, two[] = {2};
  ASSERT_EQ(direct.putBinary(kQorSnapshotSection, "K", one, 1), Kymo::eOk);
  // The id is kept because it can still be asked about after its object is erased, which tells a
  // replaced record from one rewritten in place.
  const KyDbObjectId first = entryId(drawing(), kQorSnapshotSection, "K");
  ASSERT_FALSE(first.isNull());
  ASSERT_EQ(direct.putBinary(kQorSnapshotSection, "K", two, 1), Kymo::eOk);
  EXPECT_TRUE(first.isErased());
  EXPECT_NE(entryId(drawing(), kQorSnapshotSection, "K"), first);

  LayerManagerStore cached(nullptr, true);
  ASSERT_EQ(cached.remove(kQorSnapshotSection, "Never"), Kymo::eOk);
  EXPECT_EQ(cached.flush(), Kymo::eOk);
}

TEST_F(LayerStandardsListTest, CachedModeIsRefusedForAnotherDrawing)
{
  KyDbDatabase other(true);
  // Cached mode serves the fixture's drawing only. For another database the request falls back to
  // direct mode, so the write below is in that database without a flush.
  LayerManagerStore store(&other, true);
  EXPECT_FALSE(store.cached());
  const std::uint8_t byte = 7;
  ASSERT_EQ(store.putBinary(kQorSnapshotSection, "K", &byte, 1), Kymo::eOk);
  EXPECT_EQ(store.drawingEntries(kQorSnapshotSection), std::vector<std::string>{"K"});
}

TEST_F(LayerStandardsListTest, ARecordOfAnotherClassCountsAsMissing)
{
  const KyResBufPtr chain(kyutBuildList(1000, "x", 0));
  LayerManagerStore store(drawing(), false);
  // The entry name is the one the list reads its standards from, but the record is a chain of
  // items and not bytes. Both readers treat it as absent rather than trying to read it.
  ASSERT_EQ(store.putXrecord(kQorLayerManagerSection, "Standards", chain.get()), Kymo::eOk);
  EXPECT_FALSE(store.getBinaryRecord(kQorLayerManagerSection, "Standards"));
  EXPECT_EQ(KyQorUkLayerStandardsList(drawing()).count(), 0);
}

TEST_F(LayerStandardsListTest, FirstFolderWinsADuplicateName)
{
  const std::string first = writeLdf("a.ldf", "Office");
  // The folder has to be there before writeLdf() moves its file into it.
  std::filesystem::create_directories(mFolder / "second");
  const std::string second = writeLdf("second/b.ldf", "OFFICE");
  KyQorUkLayerStandardsList list(drawing());
  ASSERT_TRUE(list.loadFile(first));
  mOutput.take();
  // Unlike addStandard(), which replaces, loadFile() keeps the standard already in the list.
  // OFFICE clashes with Office whatever the case, and the message names the path of the file that
  // was skipped.
  EXPECT_FALSE(list.loadFile(second));
  EXPECT_NE(mOutput.take().find(second), std::string::npos);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.standardAt(0)->name(), "Office");
}

TEST_F(LayerStandardsListTest, DamagedFileIsSkippedWithAMessage)
{
  const std::string good = writeLdf("good.ldf", "Good");
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto damaged = mFolder / "damaged.ldf";
  // Half the bytes leave the file's start intact and cut off its end. The stream is a temporary,
  // closed at the end of the statement, so the file is fully written before it is loaded.
  std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  KyQorUkLayerStandardsList list(drawing());
  mOutput.take();
  EXPECT_FALSE(list.loadFile(damaged.string()));
  EXPECT_NE(mOutput.take().find("damaged.ldf"), std::string::npos);
  EXPECT_EQ(list.count(), 0);
  EXPECT_FALSE(list.loadFile((mFolder / "missing.ldf").string()));
}

TEST_F(LayerStandardsListTest, SupportFoldersAreSearchedForLdfFiles)
{
  writeLdf("one.ldf", "One");
  writeLdf("two.LDF", "Two");
  std::ofstream(mFolder / "note.txt") << "not a standard";
  // The value is copied into a string before PATH is changed, since the pointer getenv() returns
  // may not outlive the change.
  const char* saved = std::getenv("PATH");
  const std::string path = saved ? saved : "";
  ::setenv("PATH", mFolder.c_str(), 1);
  KyQorUkLayerStandardsList list(drawing());
  // The folders searched follow PATH, here set to mFolder alone. The extension matches in either
  // case, so two.LDF is found, and note.txt adds no standard.
  list.loadSupportFolders();
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(list.names(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(LayerStandardsListTest, TextFilesNameTheirStandardsApart)
{
  const auto path = mFolder / "two.txt";
  // A line starting with two asterisks opens a standard, *c opens its component fields, a dash
  // starts one field and a lone asterisk closes the section. The three standards here are N, one
  // without a name, and N again.
  std::ofstream(path) << "# two standards\n**N\n*c\n-\nmaxwidth 3\nDelimiter\n*\n**\n*c\n-\n*\n"
                         "**N\n";
  KyQorUkLayerStandardsList list(drawing());
  ASSERT_TRUE(list.readTextFile(path.string()));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.standardAt(0)->name(), "N");
  EXPECT_EQ(list.standardAt(0)->componentFieldAt(0)->maxWidth(), 3);
  // Only the start of the made-up name is checked. The second N becomes N(1), so each standard can
  // still be found by name.
  EXPECT_EQ(list.standardAt(1)->name().rfind("Standard ", 0), 0u);
  EXPECT_EQ(list.standardAt(2)->name(), "N(1)");
}

// A fault in the text after the *d line of standard F. The cases set in the tree of codes stop the
// reading, while those in the *$ entries after it only print a message.
struct TextFaultCase {
  const char* name;
  const char* body;
  const char* message;
  bool stops = false; // the standard after it is not read
};

class LayerTextFaultTest : public LayerStandardsListTest,
                           public ::testing::WithParamInterface<TextFaultCase> {};

TEST_P(LayerTextFaultTest, PrintsItsMessage)
{
  const auto path = mFolder / "fault.txt";
  // F has a single component field, number 0, so a body that names component 4 or descriptive
  // field 3 points at something F doesn't have.
  std::ofstream(path) << "**F\n*c\n-\nName One\n*\n*d\n" << GetParam().body << "**Next\n";
  KyQorUkLayerStandardsList list(drawing());
  mOutput.take();
  list.readTextFile(path.string());
  EXPECT_NE(mOutput.take().find(GetParam().message), std::string::npos);
  // F itself is kept in both outcomes. The count is 1 when reading stopped inside it and 2 when it
  // went on to Next.
  EXPECT_EQ(list.count(), GetParam().stops ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayerTextFaultTest,
    ::testing::Values(
        TextFaultCase{"ComponentNotThere", "-\nD\n0 4\n*\n", "component field the standard", true},
        TextFaultCase{"NoComponentNumbers", "-\nD\nnone\n*\n", "lists no component", true},
        TextFaultCase{"UpPastTheTop", "-\nD\n0\nA  a\n*-\n*\n", "up past its top", true},
        TextFaultCase{"ADashAndABlankStop", "-\nD\n0\n- x\n*\n", "", true},
        TextFaultCase{"EntryForMissingField", "-\nD\n0\n*\n*$3 x\n",
                      "descriptive field the standard"},
        TextFaultCase{"EntryWithoutNumber", "-\nD\n0\n*\n*$x\n", "must start with the number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerStandardsListTest, NestingDeeperThanThirtyLevelsStopsReading)
{
  std::string body = "-\nD\n0\n";
  // Each round adds a code and steps below it with *+. The rounds run from 0 to 30, so the 31st
  // step is the first to go past the thirty levels allowed.
  for (int i = 0; i < 31; ++i)
    body += "C" + std::to_string(i) + "  d\n*+\n";
  const auto path = mFolder / "deep.txt";
  std::ofstream(path) << "**F\n*c\n-\n*\n*d\n" << body << "*\n";
  KyQorUkLayerStandardsList list(drawing());
  mOutput.take();
  list.readTextFile(path.string());
  EXPECT_NE(mOutput.take().find("more than 30"), std::string::npos);
}

TEST_F(LayerStandardsListTest, NamesAreTrimmedAndMadeUniqueIgnoringCase)
{
  const auto path = mFolder / "names.txt";
  // Blanks around a name are dropped before names are compared. The second name clashes with N and
  // becomes n(1), keeping its own case; the third clashes with N and then with n(1), so it gets
  // the next number, N(2).
  std::ofstream(path) << "**  N\n**n\n**N\n";
  KyQorUkLayerStandardsList list(drawing());
  ASSERT_TRUE(list.readTextFile(path.string()));
  EXPECT_EQ(list.names(), (std::vector<std::string>{"N", "n(1)", "N(2)"}));
}

/// The one component field of a standard read from the component lines.
struct ComponentLinesCase {
  const char* name;
  const char* lines;
  int width;
  // Zero stands for no delimiter.
  char delimiter;
  const char* pattern; // as stored, in delimited form
  bool optional, fixed;
};

class LayerComponentLinesTest : public LayerStandardsListTest,
                                public ::testing::WithParamInterface<ComponentLinesCase> {};

TEST_P(LayerComponentLinesTest, ReadAsWritten)
{
  // The lines of the case are the whole body of one field, so what they don't mention shows the
  // defaults of a new field.
  const ComponentLinesCase& c = GetParam();
  const auto path = mFolder / "lines.txt";
  std::ofstream(path) << "**S\n*c\n-\n" << c.lines << "*\n";
  KyQorUkLayerStandardsList list(drawing());
  ASSERT_TRUE(list.readTextFile(path.string()));
  ASSERT_EQ(list.count(), 1);
  ASSERT_EQ(list.standardAt(0)->componentFieldCount(), 1);
  const KyQorUkLayerComponentField& field = *list.standardAt(0)->componentFieldAt(0);
  EXPECT_EQ(field.maxWidth(), c.width);
  EXPECT_EQ(field.delimiter(), c.delimiter);
  // The stored pattern includes the delimiter, whichever of the two lines comes first: W* with a
  // dash is kept as -W*. A Delimiter line with a blank value takes it off again and leaves W*.
  EXPECT_EQ(field.wcmatch(), c.pattern);
  // A yes or no may be shortened, as n is here. A blank value leaves the switch at its default:
  // optional stays false and fixed stays true.
  EXPECT_EQ(field.optional(), c.optional);
  EXPECT_EQ(field.fixed(), c.fixed);
}

// A new field is fixed, not optional, one character wide, without a delimiter
// and matches anything.
INSTANTIATE_TEST_SUITE_P(
    Lines, LayerComponentLinesTest,
    ::testing::Values(ComponentLinesCase{"Defaults", "", 1, 0, "*", false, true},
                      ComponentLinesCase{"PatternThenDelimiter", "Wcmatch W*\nDelimiter -\n", 1,
                                         '-', "-W*", false, true},
                      ComponentLinesCase{"DelimiterThenPattern", "Delimiter -\nWcmatch W*\n", 1,
                                         '-', "-W*", false, true},
                      ComponentLinesCase{"NoDelimiterAfterOne",
                                         "Delimiter -\nWcmatch W*\nDelimiter  \n", 1, 0, "W*",
                                         false, true},
                      ComponentLinesCase{"AnyCaseCommentsAndIndents",
                                         "  # a note\n\n   maxwidth 3\nOPTIONAL yes\nfixed n\n", 3,
                                         0, "*", true, false},
                      ComponentLinesCase{"ValuesThatSayNothing",
                                         "MaxWidth wide\nOptional\nFixed   \n", 1, 0, "*", false,
                                         true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerStandardsListTest, TreeCodesTakeTheirComponentsDelimiterAndEntriesTheirText)
{
  const auto path = mFolder / "tree.txt";
  std::ofstream(path) << "**T\n*c\n-\nName X\n-\nName Y\nDelimiter -\nMaxWidth 4\n*\n*d\n-\n"
                         "Discipline\n0 1\nA    Architectural\n*+\nWALL    Walls\n*-\n"
                         "# between\nB    Building\n*\n*$0  two blanks\n*$0\tTab\n";
  KyQorUkLayerStandardsList list(drawing());
  ASSERT_TRUE(list.readTextFile(path.string()));
  ASSERT_EQ(list.count(), 1);
  const KyQorUkLayerStandard& standard = *list.standardAt(0);
  const KyQorUkLayerDescriptiveField& field = *standard.descriptiveFieldAt(0);
  const LayerFieldDescription* a = field.root().child("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->description(), "Architectural");
  // The file says WALL, but a code is stored with its component's delimiter, so the child has to
  // be looked up as -WALL.
  ASSERT_NE(a->child("-WALL"), nullptr);
  EXPECT_EQ(a->child("-WALL")->description(), "Walls");
  ASSERT_NE(field.root().child("B"), nullptr) << "back at the top after *-";
  EXPECT_EQ(field.root().child("B")->description(), "Building");
  const auto& order = standard.descriptionOrder();
  ASSERT_EQ(order.count(), 2);
  // One blank or tab after *$0 separates the number from the text, and the rest is kept as it
  // stands. Two blanks therefore leave one at the front.
  EXPECT_EQ(order.textAt(0), " two blanks");
  EXPECT_EQ(order.textAt(1), "Tab");
}

} // namespace
