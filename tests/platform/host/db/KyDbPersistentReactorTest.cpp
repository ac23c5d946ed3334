// KyDbPersistentReactorTest.cpp - persistent reactors: attached and detached,
// undone, kept by copies and id trades, filed natively and in DXF.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbQdfFiler.h"
#include "KyDbTestUtil.h"
#include "KyDbTransactionManager.h"

namespace {
// An id that cannot be opened for read gives an empty array, so an expectation of "empty" holds
// for an unopenable object as well as for one without reactors. The array is returned by value and
// outlives the guard.
KyDbObjectIdArray reactorsOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  return object ? object->getPersistentReactors() : KyDbObjectIdArray{};
}

// The temporary guard lasts until the return expression has been evaluated, so the object is
// released before the caller goes on. The result of the open is not looked at here: `to` must name
// an object that can be opened for write.
Kymo::ErrorStatus attach(KyDbObjectId to, KyDbObjectId reactor)
{
  return KyDbOpenGuard<KyDbObject>(to, KyDbOpenMode::eForWrite)->addPersistentReactor(reactor);
}

/// A line with two reactors, in the order "B", "A".
struct Watched {
  // The reactors are attached against the order of their names, so a list sorted by name would
  // fail the comparisons below.
  KyDbObjectId line, first, second;
};

Watched addWatchedLine(KyDbDatabase& db)
{
  // Braced initializers run from left to right, so the line, "B" and "A" are created in that order
  // in each database. Equal steps in a second new drawing then give equal handles, which the
  // wrong-database test relies on.
  Watched w{addLine(db, {0, 0, 0}, {4, 0, 0}), addXrecord(db, "B"), addXrecord(db, "A")};
  EXPECT_EQ(attach(w.line, w.first), Kymo::eOk);
  EXPECT_EQ(attach(w.line, w.second), Kymo::eOk);
  return w;
}

/// The ids of the other drawing of the same handles.
KyDbObjectIdArray sameHandlesIn(KyDbDatabase& db, const KyDbObjectIdArray& ids)
{
  // The result keeps the order and length of `ids`, so callers can index it by position. A handle
  // that is not found fails the expectation but still takes its place in the array.
  KyDbObjectIdArray found;
  for (KyDbObjectId id : ids) {
    KyDbObjectId there;
    EXPECT_EQ(db.getKyDbObjectId(there, id.handle()), Kymo::eOk);
    found.push_back(there);
  }
  return found;
}
} // namespace

class KyDbPersistentReactors : public ::testing::Test {
protected:
  KyDbDatabase mDb;
  // The files are named after the running test, which keeps one test's files apart from another's.
  // The fixture is built while its test is current, so the test info is already there.
  KyDbTempFile mTemp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(KyDbPersistentReactors, AreAttachedOnceInOrderAndDetachedByName)
{
  const Watched w = addWatchedLine(mDb);
  // Attaching a reactor a second time succeeds and changes nothing: the list stays at two entries
  // with the first still in front.
  EXPECT_EQ(attach(w.line, w.first), Kymo::eOk);
  EXPECT_EQ(reactorsOf(w.line), (KyDbObjectIdArray{w.first, w.second}));
  EXPECT_TRUE(reactorsOf(w.first).empty()) << "a reactor is not watched back";

  KyDbOpenGuard<KyDbObject> line(w.line, KyDbOpenMode::eForWrite);
  EXPECT_EQ(line->removePersistentReactor(w.first), Kymo::eOk);
  EXPECT_EQ(line->getPersistentReactors(), KyDbObjectIdArray{w.second});
  // The reactor was there a moment ago, so this shows that a repeated removal is reported and not
  // quietly accepted. A null id gets the same answer on removal, whereas adding one gives
  // eNullObjectId.
  EXPECT_EQ(line->removePersistentReactor(w.first), Kymo::eKeyNotFound);
  EXPECT_EQ(line->removePersistentReactor(KyDbObjectId()), Kymo::eKeyNotFound);
}

TEST_F(KyDbPersistentReactors, RefuseWhatCannotBeAttachedOrChanged)
{
  const Watched w = addWatchedLine(mDb);
  KyDbDatabase other;
  const KyDbObjectId foreign = addWatchedLine(other).first;
  // Without equal handles the refusals below would prove little. Since the handles match, only the
  // database can tell the foreign id from the attached one.
  ASSERT_EQ(foreign.handle(), w.first.handle());
  KyDbOpenGuard<KyDbObject> line(w.line, KyDbOpenMode::eForWrite);
  EXPECT_EQ(line->addPersistentReactor(KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(line->addPersistentReactor(foreign), Kymo::eWrongDatabase);
  EXPECT_EQ(line->removePersistentReactor(foreign), Kymo::eKeyNotFound)
      << "another drawing's object of the same handle";
  // The write open is given up before the same line is opened for read below.
  line.close();

  KyDbOpenGuard<KyDbObject> read(w.line, KyDbOpenMode::eForRead);
  const KyDbObjectId third = addXrecord(mDb, "C");
  // "C" is a valid object of this drawing and not yet attached, so the open mode is the one thing
  // left to refuse. The final comparison shows that neither refused call touched the list.
  EXPECT_EQ(read->addPersistentReactor(third), Kymo::eWasOpenForRead);
  EXPECT_EQ(read->removePersistentReactor(w.first), Kymo::eWasOpenForRead);
  EXPECT_EQ(read->getPersistentReactors(), (KyDbObjectIdArray{w.first, w.second}));
}

TEST_F(KyDbPersistentReactors, AttachingAndDetachingAreUndoneAndRedone)
{
  const Watched w = addWatchedLine(mDb);
  const KyDbObjectId third = addXrecord(mDb, "C");
  KyDbUndoController& undo = *mDb.undoController();
  // The group starts after the line and its reactors exist, so one undo takes back the removal and
  // the addition together but leaves the setup alone.
  undo.beginGroup();
  {
    // The inner scope closes the line before the group is ended. The list goes from [B, A] to [A]
    // and then to [A, C].
    KyDbOpenGuard<KyDbObject> line(w.line, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line->removePersistentReactor(w.first), Kymo::eOk);
    ASSERT_EQ(line->addPersistentReactor(third), Kymo::eOk);
  }
  undo.endGroup();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // The undone removal has to put "B" back in front of "A", not append it, and "C" has to go. Redo
  // then gives [A, C] again.
  EXPECT_EQ(reactorsOf(w.line), (KyDbObjectIdArray{w.first, w.second}));
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  EXPECT_EQ(reactorsOf(w.line), (KyDbObjectIdArray{w.second, third}));
}

TEST_F(KyDbPersistentReactors, CopiesKeepThemAndTradedIdsTakeThemAlong)
{
  const Watched w = addWatchedLine(mDb);
  {
    KyDbOpenGuard<KyDbObject> line(w.line, KyDbOpenMode::eForRead);
    std::unique_ptr<KyRxObject> copy(line->clone());
    KyDbObjectId copied;
    // Ownership passes from the KyRxObject pointer through the cast to the entity pointer handed
    // to the block. The clone gets an id, received in `copied`, only with this call.
    KyDbOpenGuard<KyDbBlockTableRecord>(mDb.modelSpaceId(), KyDbOpenMode::eForWrite)
        ->appendKyDbEntity(copied, std::unique_ptr<KyDbEntity>(KyDbEntity::cast(copy.release())));
    line.close();
    EXPECT_EQ(reactorsOf(copied), (KyDbObjectIdArray{w.first, w.second}));
  }
  // A plain line taking the watched line's id is watched in its place; the
  // watched line, under the plain line's id now, is watched no more.
  const KyDbObjectId other = addLine(mDb, {0, 1, 0}, {4, 1, 0});
  {
    KyDbOpenGuard<KyDbObject> taking(other, KyDbOpenMode::eForWrite);
    ASSERT_EQ(taking->swapIdWith(w.line), Kymo::eOk);
    // `taking` still points at the same object, the plain line, but that object now answers to the
    // id in `w.line`. Reactors therefore belong to the id's place in the drawing and not to the
    // geometry.
    EXPECT_EQ(taking->getPersistentReactors(), (KyDbObjectIdArray{w.first, w.second}));
  }
  EXPECT_TRUE(reactorsOf(other).empty());
  KyDbOpenGuard<KyDbLine> moved(other, KyDbOpenMode::eForRead);
  // The watched line ended at y = 0 and the plain one at y = 1, so the end point tells which of
  // the two objects is now found under this id.
  EXPECT_EQ(moved->endPoint(), KyGePoint3d(4, 0, 0)) << "the first line went to the other id";
}

// A copy into another drawing keeps the reactors that went with it and drops
// those left behind.
TEST_F(KyDbPersistentReactors, AWriteOutKeepsOnlyTheReactorsThatWentAlong)
{
  const KyDbObjectId line = addLine(mDb, {0, 0, 0}, {4, 0, 0});
  const KyDbObjectId along = addLine(mDb, {0, 1, 0}, {4, 1, 0});
  // The reactor that stays behind is attached first, so the write-out must drop the front entry
  // and keep the one after it.
  ASSERT_EQ(attach(line, addXrecord(mDb, "LEFT")), Kymo::eOk);
  ASSERT_EQ(attach(line, along), Kymo::eOk);
  std::unique_ptr<KyDbDatabase> written;
  ASSERT_EQ(mDb.wblock(written, KyDbObjectIdArray{line, along}, KyGePoint3d()), Kymo::eOk);
  KyDbObjectIdArray lines;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(written->modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      lines.push_back(it.objectId());
  }
  // The assertion guards the indexing below, which takes the lines in the order they were passed
  // to wblock.
  ASSERT_EQ(lines.size(), 2u);
  // Comparing with an id taken from the new drawing shows that the kept reactor was translated and
  // does not point back into the source.
  EXPECT_EQ(reactorsOf(lines[0]), KyDbObjectIdArray{lines[1]});
}

TEST_F(KyDbPersistentReactors, SurviveANativeSaveInOrder)
{
  const Watched w = addWatchedLine(mDb);
  const KyDbObjectId plain = addLine(mDb, {0, 2, 0}, {4, 2, 0});
  ASSERT_EQ(mDb.saveAs(mTemp.path()), Kymo::eOk) << mDb.lastFileMessage();
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(mTemp.path()), Kymo::eOk) << reopened.lastFileMessage();
  // Positions follow the braces: 0 is the watched line, 1 and 2 its reactors in order, 3 the plain
  // line.
  const KyDbObjectIdArray read = sameHandlesIn(reopened, {w.line, w.first, w.second, plain});
  EXPECT_EQ(reactorsOf(read[0]), (KyDbObjectIdArray{read[1], read[2]}));
  EXPECT_TRUE(reactorsOf(read[3]).empty());
}

// A damaged count of reactors in a native file is refused; the drawing
// reading it keeps what it had.
TEST_F(KyDbPersistentReactors, ADamagedNativeListIsRefused)
{
  const Watched w = addWatchedLine(mDb);
  KyDbOpenGuard<KyDbObject> line(w.line, KyDbOpenMode::eForRead);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(line->qdfOutFields(&out), Kymo::eOk);
  line.close();
  std::vector<std::uint8_t> bytes = out.buffer();
  // The count of reactors starts 20 bytes into the filed fields. The assertion below finds the
  // expected 2 there, so a change of layout stops the test instead of damaging some other byte.
  constexpr std::size_t kCountAt = 8 + 8 + 4;
  ASSERT_EQ(bytes[kCountAt], 2);
  // Read as a little-endian 32-bit number, the count 2 becomes 0x7F000002, or 2,130,706,434, far
  // more than the buffer can hold.
  bytes[kCountAt + 3] = 0x7F;
  KyDbOpenGuard<KyDbObject> damaged(w.line, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, bytes);
  EXPECT_NE(damaged->qdfInFields(&in), Kymo::eOk);
  // The failed read must leave the list whole: neither emptied nor partly filled.
  EXPECT_EQ(damaged->getPersistentReactors(), (KyDbObjectIdArray{w.first, w.second}));
}

TEST_F(KyDbPersistentReactors, GoToDxfBeforeTheDictionaryAndComeBack)
{
  const Watched w = addWatchedLine(mDb);
  // The extension dictionary makes the line write a second bracketed group, which is needed to
  // check the order of the two.
  KyDbOpenGuard<KyDbObject>(w.line, KyDbOpenMode::eForWrite)->createExtensionDictionary();
  const KyDbObjectId plain = addLine(mDb, {0, 2, 0}, {4, 2, 0});
  ASSERT_EQ(mDb.dxfOut(mTemp.path("a.dxf")), Kymo::eOk) << mDb.lastFileMessage();
  const std::string text = readText(mTemp.path("a.dxf"));
  // The text is matched as one unbroken run, so it checks the reactor order, the closing bracket
  // and that the dictionary group follows at once.
  const std::string groups = "102\n{KYMO_REACTORS\n330\n" + w.first.handle().text() + "\n330\n" +
                             w.second.handle().text() + "\n102\n}\n102\n{KYMO_XDICTIONARY\n";
  EXPECT_NE(text.find(groups), std::string::npos) << text;
  // The first and last occurrence coincide only if there is exactly one, so the plain line wrote
  // no empty group.
  EXPECT_EQ(text.find("{KYMO_REACTORS"), text.rfind("{KYMO_REACTORS")) << "only the line has any";

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(mTemp.path("a.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  const KyDbObjectIdArray read = sameHandlesIn(reopened, {w.line, w.first, w.second, plain});
  EXPECT_EQ(reactorsOf(read[0]), (KyDbObjectIdArray{read[1], read[2]}));
  EXPECT_FALSE(
      KyDbOpenGuard<KyDbObject>(read[0], KyDbOpenMode::eForRead)->extensionDictionary().isNull());
  EXPECT_TRUE(reactorsOf(read[3]).empty());
}

namespace {
struct DxfGroupCase {
  const char* name;
  // Each '#' stands for the handle of the second reactor, which is known only once the drawing has
  // been built.
  const char* reactors; // the line's bracketed groups, in place of the host's
  bool refused;
  // Not looked at for refused cases, since the test returns before comparing it.
  int kept; // reactors the line keeps when read
};

class KyDbDxfReactorGroups : public KyDbPersistentReactors,
                             public ::testing::WithParamInterface<DxfGroupCase> {};

// Reactor groups of any prefix are kept, other programs' groups skipped; the
// class refuses a record whose reactor group is damaged, which is kept unread
// and named in the message while the rest of the drawing reads.
TEST_P(KyDbDxfReactorGroups, AreKeptByTheirTailOrRefused)
{
  const DxfGroupCase& c = GetParam();
  const Watched w = addWatchedLine(mDb);
  ASSERT_EQ(mDb.dxfOut(mTemp.path("a.dxf")), Kymo::eOk) << mDb.lastFileMessage();
  std::string text = readText(mTemp.path("a.dxf"));
  const std::string hostGroup = "102\n{KYMO_REACTORS\n330\n" + w.first.handle().text() + "\n330\n" +
                                w.second.handle().text() + "\n102\n}\n";
  // The line's whole group is cut out by exact text. If the writer's format changed, the assertion
  // below would stop the test before an undamaged file could pass for a damaged one.
  const std::size_t at = text.find(hostGroup);
  ASSERT_NE(at, std::string::npos);
  std::string replaced = c.reactors;
  // The search starts over after each replacement, so it ends only if the handle text put in holds
  // no '#'.
  for (std::size_t mark = replaced.find('#'); mark != std::string::npos; mark = replaced.find('#'))
    replaced.replace(mark, 1, w.second.handle().text());
  text.replace(at, hostGroup.size(), replaced);
  // The temporary stream is flushed and closed at the end of this statement, before the file is
  // read. Binary mode keeps the line ends as they are in `text`.
  std::ofstream(mTemp.path("b.dxf"), std::ios::binary) << text;

  KyDbDatabase target(false);
  ASSERT_EQ(target.readDxfFile(mTemp.path("b.dxf")), Kymo::eOk) << target.lastFileMessage();
  const KyDbObjectIdArray read = sameHandlesIn(target, {w.line, w.second});
  // Checked for the refused cases too: the reactor object is a record of its own and must read
  // whatever happens to the line.
  EXPECT_TRUE(KyDbOpenGuard<KyDbXrecord>(read[1], KyDbOpenMode::eForRead));
  if (c.refused) {
    EXPECT_NE(target.lastFileMessage().find("the LINE is kept unread"), std::string::npos)
        << target.lastFileMessage();
    // The refused line is still found under its old handle, now as a proxy.
    EXPECT_TRUE(KyDbOpenGuard<KyDbProxyEntity>(read[0], KyDbOpenMode::eForRead));
    return;
  }
  EXPECT_EQ(target.lastFileMessage(), "");
  EXPECT_EQ(reactorsOf(read[0]).size(), std::size_t(c.kept));
}

// The null case lists two pointers, 0 and a real handle, and keeps one. The last two are refused
// for different reasons: a group 40 between the brackets, and a list whose closing 102 never
// comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyDbDxfReactorGroups,
    ::testing::Values(
        DxfGroupCase{"OtherPrefix", "102\n{OTHER_REACTORS\n330\n#\n102\n}\n", false, 1},
        DxfGroupCase{"OtherProgramsGroup", "102\n{OTHER_DATA\n330\n#\n102\n}\n", false, 0},
        DxfGroupCase{"NullReactorDropped", "102\n{KYMO_REACTORS\n330\n0\n330\n#\n102\n}\n", false,
                     1},
        DxfGroupCase{"OtherGroupInside", "102\n{KYMO_REACTORS\n330\n#\n 40\n1.5\n102\n}\n", true,
                     0},
        DxfGroupCase{"NotClosed", "102\n{KYMO_REACTORS\n330\n#\n", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Many refused records name the first ten only: a message is read, not a list.
TEST_F(KyDbPersistentReactors, TheMessageNamesTheFirstTenRefusedRecords)
{
  const KyDbObjectId reactor = addXrecord(mDb, "R");
  // Eleven lines are one more than the message names, so the limit is reached with the smallest
  // possible drawing.
  for (int i = 0; i < 11; ++i)
    ASSERT_EQ(attach(addLine(mDb, {0, double(i), 0}, {4, double(i), 0}), reactor), Kymo::eOk);
  ASSERT_EQ(mDb.dxfOut(mTemp.path("a.dxf")), Kymo::eOk) << mDb.lastFileMessage();
  std::string text = readText(mTemp.path("a.dxf"));
  // The closing bracket is part of the search text, so a match is the end of a reactor group and
  // not some other pointer to the same object. The damage is the stray group 40 of the
  // "OtherGroupInside" case.
  const std::string group = "330\n" + reactor.handle().text() + "\n102\n}\n";
  const std::string damaged = "330\n" + reactor.handle().text() + "\n 40\n1.5\n102\n}\n";
  for (std::size_t at = text.find(group); at != std::string::npos;
       at = text.find(group, at + damaged.size()))
    text.replace(at, group.size(), damaged);
  std::ofstream(mTemp.path("b.dxf"), std::ios::binary) << text;
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDxfFile(mTemp.path("b.dxf")), Kymo::eOk) << read.lastFileMessage();
  const std::string& message = read.lastFileMessage();
  std::size_t named = 0;
  // Each named record contributes the phrase once, so counting the phrase counts the records.
  // Eleven were refused and ten must be found.
  for (std::size_t at = message.find("kept unread"); at != std::string::npos;
       at = message.find("kept unread", at + 1))
    ++named;
  EXPECT_EQ(named, 10u) << message;
}

} // namespace
