// QorRefDocTest.cpp - reference documents and text notes: their text
// rules, long notes in DXF pieces, and notes kept with other objects.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorClassificationTestEnv.h"
#include "QorDbRefDoc.h"

namespace {

using QorRefDocTest = QorClassificationTest;

// Both refusals leave the stored name alone: after the 256-byte attempt the 255 d's set just
// before are still there. That longest name then goes through a native and a DXF round trip, so
// neither may shorten it.
TEST_F(QorRefDocTest, ADocumentNameIsNeverEmptyNorLongerThan255Bytes)
{
  QorDbRefDoc document;
  EXPECT_EQ(document.setDocumentName(""), Kymo::eInvalidInput);
  EXPECT_EQ(document.setDocumentName(std::string(255, 'd')), Kymo::eOk);
  EXPECT_EQ(document.setDocumentName(std::string(256, 'e')), Kymo::eStringTooLong);
  EXPECT_EQ(document.documentName(), std::string(255, 'd'));
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(document.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbRefDoc read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.documentName(), std::string(255, 'd'));
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(document.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorDbRefDoc dxfRead;
  ASSERT_EQ(dxfRead.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(dxfRead.documentName(), std::string(255, 'd'));
}

// The count of bytes left matters as much as the text: anything over zero would mean that reading
// and writing disagree on the layout of the record.
TEST_F(QorRefDocTest, ANoteKeepsItsTextNatively)
{
  QorDbTextNote note;
  ASSERT_EQ(note.setText("see detail 4"), Kymo::eOk);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(note.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbTextNote read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.text(), "see detail 4");
  EXPECT_EQ(in.bytesRemaining(), 0u);
}

struct NoteCase {
  const char* name;
  std::string text;
  // The expected text groups in file order, as group code and byte count. Code 3 carries a piece
  // with more to follow, code 1 the last or only piece.
  std::vector<std::pair<int, std::size_t>> pieces;
  // GoogleTest calls this to print a parameter, so a failure shows the case name and not the bytes
  // of the struct.
  friend void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.name; }
};

class QorTextNoteDxfTest : public QorRefDocTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(QorTextNoteDxfTest, LongNotesGoOutInPiecesAndComeBackWhole)
{
  QorDbTextNote note;
  ASSERT_EQ(note.setText(GetParam().text), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(note.dxfOutFields(&dxf), Kymo::eOk);
  std::vector<std::pair<int, std::size_t>> pieces;
  // Codes 1 and 3 count only under the note's own class marker (code 100), so a string group of
  // another class cannot change the result.
  bool ownGroups = false;
  for (const KyDbDxfItem& item : dxf.items()) {
    if (item.code == 100)
      ownGroups = item.asString() == "QorDbTextNote";
    else if (ownGroups && (item.code == 1 || item.code == 3))
      pieces.emplace_back(item.code, item.asString().size());
  }
  EXPECT_EQ(pieces, GetParam().pieces);
  dxf.rewind();
  QorDbTextNote read;
  ASSERT_EQ(read.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(read.text(), GetParam().text);
}

/// `size` bytes with one character of `character`'s bytes at `at`.
std::string withWideCharacterAt(std::size_t at, std::size_t size,
                                std::string_view character = "\xC3\xA9")
{
  // The character replaces as many bytes as it has, so the text keeps its size while the character
  // fits. With 252, 300 and two bytes it fills bytes 252 and 253, and 46 bytes follow.
  std::string text(size, 'n');
  text.replace(at, character.size(), character);
  return text;
}

// A text of 254 bytes is one group, but 600 bytes are cut at 253: 253, 253 and 94. A cut inside a
// character moves. The two-byte one at 252 ends at 254, so the piece grows to 254; the three-byte
// one would end at 255, so the piece stops at 252 and leaves 48.
INSTANTIATE_TEST_SUITE_P(
    Lengths, QorTextNoteDxfTest,
    ::testing::Values(
        NoteCase{"Short", "a note", {{1, 6}}},
        NoteCase{"Exactly254", std::string(254, 'x'), {{1, 254}}},
        NoteCase{"SixHundred", std::string(600, 'y'), {{3, 253}, {3, 253}, {1, 94}}},
        NoteCase{"CharacterAcrossTheCut", withWideCharacterAt(252, 300), {{3, 254}, {1, 46}}},
        // Longer characters are not split and no group passes 254 bytes.
        NoteCase{"ThreeByteCharacterAcrossTheCut",
                 withWideCharacterAt(252, 300, "\xE2\x82\xAC"), {{3, 252}, {1, 48}}},
        NoteCase{"FourByteCharacterAcrossTheCut",
                 withWideCharacterAt(251, 300, "\xF0\x9F\x8F\xA0"), {{3, 251}, {1, 49}}},
        // A text that is no character at all still goes out in whole pieces.
        NoteCase{"OnlyContinuationBytes", std::string(300, '\x80'), {{3, 253}, {1, 47}}},
        // Stray bytes after a character's first byte: the cut falls before that
        // byte, however early, and the stray run goes out in whole pieces.
        NoteCase{"ACharacterStartEarlyInARunOfStrayBytes",
                 std::string("n\xC3") + std::string(298, '\x80'), {{3, 1}, {3, 253}, {1, 46}}},
        NoteCase{"FourByteCharacterEndingThePiece",
                 withWideCharacterAt(249, 300, "\xF0\x9F\x8F\xA0"), {{3, 253}, {1, 47}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A record without codes 1 and 3 is read without error and does not empty the note: the text set
// before reading stays.
TEST_F(QorRefDocTest, ANoteRecordWithoutTextGroupsLeavesTheTextAsItWas)
{
  QorDbTextNote written;
  ASSERT_EQ(written.setText("from the record"), Kymo::eOk);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.dxfOutFields(&out), Kymo::eOk);
  // The same record with its text groups left out.
  std::vector<KyDbDxfItem> items;
  bool ownGroups = false;
  for (const KyDbDxfItem& item : out.items()) {
    if (item.code == 100)
      ownGroups = item.asString() == "QorDbTextNote";
    // Drops codes 1 and 3 under the note's marker and keeps the rest, the marker itself included,
    // so the reader still finds the note's section.
    if (!ownGroups || (item.code != 1 && item.code != 3))
      items.push_back(item);
  }
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  QorDbTextNote note;
  ASSERT_EQ(note.setText("see detail 4"), Kymo::eOk);
  ASSERT_EQ(note.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(note.text(), "see detail 4");
}

// Setting an empty text has two outcomes. With no note yet nothing is created, not even an
// extension dictionary; an existing note is kept with an empty text, so a later get succeeds
// instead of answering eKeyNotFound.
TEST_F(QorRefDocTest, ANoteIsMadeOnlyForATextAndThenEmptiedRatherThanRemoved)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    auto document = std::make_unique<QorDbRefDoc>();
    document->setDocumentName("plan.pdf");
    ASSERT_EQ(named->setAt("PROBE", std::move(document), id), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
  std::string text = "kept";
  EXPECT_EQ(qorGetTextNote(object.get(), text), Kymo::eKeyNotFound);
  ASSERT_EQ(qorSetTextNote(object.get(), ""), Kymo::eOk);
  EXPECT_TRUE(object->extensionDictionary().isNull()) << "an empty text makes nothing";
  ASSERT_EQ(qorSetTextNote(object.get(), "check the fire rating"), Kymo::eOk);
  ASSERT_EQ(qorGetTextNote(object.get(), text), Kymo::eOk);
  EXPECT_EQ(text, "check the fire rating");
  ASSERT_EQ(qorSetTextNote(object.get(), "done"), Kymo::eOk);
  ASSERT_EQ(qorSetTextNote(object.get(), ""), Kymo::eOk);
  ASSERT_EQ(qorGetTextNote(object.get(), text), Kymo::eOk) << "the note stays";
  EXPECT_EQ(text, "");
}

// The probe object is added before the transaction starts, so the abort takes away the note but
// not its owner, which can be opened again to look.
TEST_F(QorRefDocTest, ANoteMadeInsideATransactionGoesWithItsAbort)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("PROBE", std::make_unique<QorDbRefDoc>(), id), Kymo::eOk);
  }
  KyDbTransactionManager* transactions = mDb.transactionManager();
  ASSERT_NE(transactions, nullptr);
  transactions->startTransaction();
  // The transaction hands out this plain pointer. It is not used after the abort; the last check
  // opens the object anew by its id.
  KyDbObject* object = nullptr;
  ASSERT_EQ(transactions->getObject(object, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(qorSetTextNote(object, "inside"), Kymo::eOk);
  std::string text;
  ASSERT_EQ(qorGetTextNote(object, text), Kymo::eOk);
  EXPECT_EQ(text, "inside");
  ASSERT_EQ(transactions->abortTransaction(), Kymo::eOk);

  KyDbOpenGuard<KyDbObject> after(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(after);
  EXPECT_EQ(qorGetTextNote(after.get(), text), Kymo::eKeyNotFound);
}

} // namespace
