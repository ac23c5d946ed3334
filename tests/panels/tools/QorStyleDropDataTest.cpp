// QorStyleDropDataTest.cpp - dragged styles written to and read from their
// clipboard block, and where they may be dropped.
#include <gtest/gtest.h>

#include "KyAfxArchive.h"
#include "KyDbDatabase.h"
#include "QorPanelsModuleTest.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"

namespace {

// Puts style items into drop data, sends them through the byte block the clipboard carries, and
// checks both what is read back and where canDropOn lets them go. The fixture takes two registered
// style kinds and the document's database before a test starts, and adds mOtherDb, a live database
// that belongs to no open document. Blocks come from toBlock, or from foreignBlock, which writes
// the fields by hand so that a test can choose addresses, module instance and item count. The
// parameterized fixture derived from it runs a table of drop cases over the same members.
class QorStyleDropDataTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // Two different kinds are needed, as the refusals compare one with the other. A fatal failure
    // here keeps the test body from running with null kinds.
    ASSERT_GE(qorStyleRegister().registrationCount(), 2u);
    qorStyleRegister().getRegistration(0, mKind);
    qorStyleRegister().getRegistration(1, mOtherKind);
    mDb = mDocument->database();
  }
  /// A block as another process would write it: every field given.
  static std::vector<BYTE> foreignBlock(std::uint64_t database, std::uint64_t kind,
                                        std::uint64_t instance, DWORD count = 1)
  {
    // The layout is a leading text, a 64-bit zero and the item count, then for an item its
    // caption, database, kind, name and module instance. One item is written whatever the count
    // says, so a count of 2 or more promises items that the block does not hold.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << std::string("lead") << std::uint64_t(0) << count;
    ar << std::string("caption") << database << kind << std::string("Standard") << instance;
    return file.Bytes();
  }
  // Going through uintptr_t keeps the value the same at any pointer size, so it can be compared
  // with the 64-bit fields.
  static std::uint64_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

  const QorStyleRegisterData* mKind = nullptr;
  const QorStyleRegisterData* mOtherKind = nullptr;
  KyDbDatabase* mDb = nullptr;
  KyDbDatabase mOtherDb;
};

TEST_F(QorStyleDropDataTest, ABlockReadBackRestoresEveryMember)
{
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("Wall style", mDb, mKind, "Standard"));
  // A null caption is accepted and reads back as empty text, which the check on item 1 below
  // relies on.
  data.addItem(QorStyleDropDataItem(nullptr, mDb, mKind, "Tall"));
  QorStyleDropData read;
  ASSERT_TRUE(read.fromBlock(data.toBlock("leading text")));
  ASSERT_EQ(read.count(), 2u);
  QorStyleDropDataItem item;
  ASSERT_TRUE(read.getItem(0, item));
  EXPECT_EQ(item.caption(), "Wall style");
  EXPECT_EQ(item.database(), address(mDb));
  EXPECT_EQ(item.styleKind(), address(mKind));
  EXPECT_EQ(item.name(), "Standard");
  EXPECT_EQ(item.moduleInstance(), QorStyleDropData::currentModuleInstance());
  EXPECT_NE(item.moduleInstance(), 0u);
  EXPECT_EQ(read.itemAt(1).caption(), "");
  // Index 2 is one past the last item. The item keeps what index 0 gave it, and the two lookups
  // after this still work on those values.
  EXPECT_FALSE(read.getItem(2, item));
  EXPECT_EQ(item.name(), "Standard") << "a refused index leaves the item";
  EXPECT_EQ(item.openDatabase(), mDb);
  EXPECT_EQ(item.registeredStyleKind(), mKind);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // Serialize stores no leading text, while toBlock begins with one. Writing an empty string first
  // makes the two byte sequences comparable.
  ar << std::string();
  data.Serialize(ar);
  EXPECT_EQ(file.Bytes(), data.toBlock("")) << "serializing stores the block's form";
}

TEST_F(QorStyleDropDataTest, AShortOrDamagedBlockIsRefusedCleanly)
{
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("c", mDb, mKind, "Standard"));
  const std::vector<BYTE> whole = data.toBlock();
  // Tries each proper prefix, from no bytes up to one byte short of the whole, so the cut falls
  // inside every field in turn.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    QorStyleDropData read;
    // An item put in beforehand shows that a failed read empties the data instead of leaving the
    // old contents.
    read.addItem(QorStyleDropDataItem());
    EXPECT_FALSE(read.fromBlock({whole.begin(), whole.begin() + size}));
    EXPECT_EQ(read.count(), 0u);
  }
  QorStyleDropData huge;
  EXPECT_FALSE(huge.fromBlock(foreignBlock(address(mDb), address(mKind),
                                           QorStyleDropData::currentModuleInstance(), 0xFFFFFFFF)))
      << "a count far beyond the block ends at its end";
}

TEST_F(QorStyleDropDataTest, AddressesNamingNoOpenDrawingOrKindGiveNothing)
{
  QorStyleDropData read;
  // Reading succeeds although the addresses name nothing: the block's form is all that fromBlock
  // judges here. The lookups come later, in openDatabase and registeredStyleKind, which answer
  // null for an unknown address.
  ASSERT_TRUE(read.fromBlock(foreignBlock(0xDEADBEEF, 0xFEEDF00D, 1)));
  EXPECT_EQ(read.itemAt(0).openDatabase(), nullptr);
  EXPECT_EQ(read.itemAt(0).registeredStyleKind(), nullptr);
  // mOtherDb exists in memory, so the null answer depends on the open documents and not on whether
  // the address is a real database.
  const QorStyleDropDataItem closed("c", &mOtherDb, nullptr, "x");
  EXPECT_EQ(closed.openDatabase(), nullptr) << "a database of no open document";
}

struct DropCase {
  const char* name;
  bool kind;        // the items have a style kind
  bool sameDrawing; // the target is the items' drawing
  int targetKind;   // 0 none, 1 the items' kind, 2 another
  int items;        // 1 or 2
  bool emptyName;
  bool want;
};

// Items with a kind need that same kind on a target in their own drawing, while in another drawing
// a target without a kind will do too. Items without a kind go only into another drawing. A single
// item with an empty name is accepted even where its kind differs from the target's.
const DropCase kDropCases[] = {
    {"kindIntoOwnDrawingSameKind", true, true, 1, 1, false, true},
    {"kindIntoOwnDrawingOtherKind", true, true, 2, 1, false, false},
    {"kindIntoOwnDrawingNoKind", true, true, 0, 1, false, false},
    {"kindIntoOtherDrawingNoKind", true, false, 0, 1, false, true},
    {"kindIntoOtherDrawingSameKind", true, false, 1, 1, false, true},
    {"kindIntoOtherDrawingOtherKind", true, false, 2, 1, false, false},
    {"oneNamelessItemGoesAnywhere", true, true, 2, 1, true, true},
    {"twoNamesOfOneKindDecideAsOne", true, true, 1, 2, false, true},
    {"twoNamesOfOneKindRefusedAsOne", true, true, 2, 2, false, false},
    {"noKindIntoOwnDrawing", false, true, 0, 1, false, false},
    {"noKindIntoOtherDrawing", false, false, 1, 1, false, true},
};

class QorStyleDropDataCanDrop : public QorStyleDropDataTest,
                                public ::testing::WithParamInterface<DropCase> {};

TEST_P(QorStyleDropDataCanDrop, Decides)
{
  const DropCase& c = GetParam();
  const QorStyleRegisterData* kind = c.kind ? mKind : nullptr;
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("c", mDb, kind, c.emptyName ? "" : "Standard"));
  if (c.items == 2)
    data.addItem(QorStyleDropDataItem("c", mDb, kind, "Tall"));
  // Indexed by targetKind: the second row has 2, which picks mOtherKind, and as the drawing is the
  // items' own the drop is refused.
  const QorStyleRegisterData* targetKinds[] = {nullptr, mKind, mOtherKind};
  const QorStyleDropDataItem target("t", c.sameDrawing ? mDb : &mOtherDb, targetKinds[c.targetKind],
                                    "");
  EXPECT_EQ(data.canDropOn(target), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorStyleDropDataCanDrop, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStyleDropDataTest, NoItemsMixedItemsNoTargetDrawingOrAnotherProcessAreRefused)
{
  // A target in another drawing and without a kind accepts a plain mKind item, as the last check
  // of this group confirms. The refusals against it therefore come from the set of items alone.
  const QorStyleDropDataItem target("t", &mOtherDb, nullptr, "");
  EXPECT_FALSE(QorStyleDropData().canDropOn(target)) << "no items";
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("c", mDb, mKind, "Standard"));
  EXPECT_FALSE(data.canDropOn(QorStyleDropDataItem("t", nullptr, mKind, ""))) << "no database";
  QorStyleDropData mixedKinds = data;
  mixedKinds.addItem(QorStyleDropDataItem("c", mDb, mOtherKind, "Other"));
  EXPECT_FALSE(mixedKinds.canDropOn(target));
  QorStyleDropData mixedDrawings = data;
  mixedDrawings.addItem(QorStyleDropDataItem("c", &mOtherDb, mKind, "Other"));
  EXPECT_FALSE(mixedDrawings.canDropOn(target));
  EXPECT_TRUE(data.canDropOn(target));

  const std::uint64_t here = QorStyleDropData::currentModuleInstance();
  QorStyleDropData foreign;
  // This block and the one read into own below differ in the module instance alone, so that field
  // decides between refusal and acceptance.
  ASSERT_TRUE(foreign.fromBlock(foreignBlock(address(mDb), address(mKind), here + 1)));
  EXPECT_FALSE(foreign.canDropOn(target)) << "made by another module instance";
  QorStyleDropData own;
  ASSERT_TRUE(own.fromBlock(foreignBlock(address(mDb), address(mKind), here)));
  EXPECT_TRUE(own.canDropOn(target));
  QorStyleDropData laterForeign;
  std::vector<BYTE> two = foreignBlock(address(mDb), address(mKind), here, 2);
  const std::vector<BYTE> second = foreignBlock(address(mDb), address(mKind), here + 1);
  // The skipped 17 bytes are the header: 5 for "lead" with its length byte, 8 for the 64-bit zero
  // and 4 for the count. What remains is one item, which supplies the second that the count of 2
  // in the first block announces.
  two.insert(two.end(), second.begin() + 5 + 8 + 4, second.end()); // the item alone
  ASSERT_TRUE(laterForeign.fromBlock(two));
  ASSERT_EQ(laterForeign.count(), 2u);
  EXPECT_FALSE(laterForeign.canDropOn(target)) << "a later item of another instance";
}

TEST_F(QorStyleDropDataTest, TheClipboardFormatIsRegisteredOnceByName)
{
  // Windows returns the same number whenever a format name is registered again, so asking for the
  // name here must give the number the class holds.
  EXPECT_EQ(QorStyleDropData::clipboardFormat(), RegisterClipboardFormat("QorClipStyleData"));
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("c", mDb, mKind, "Standard"));
  CComPtr<IDataObject> drag = data.toDataObject();
  EXPECT_EQ(kyWinDataBytes(drag, QorStyleDropData::clipboardFormat()), data.toBlock());
  EXPECT_EQ(QorStyleDropData(reinterpret_cast<HWND>(0x1234)).sourceWindow(), 0u) << "no window";
}

} // namespace
