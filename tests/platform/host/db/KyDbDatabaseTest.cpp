// KyDbDatabaseTest.cpp - default drawing, open modes, erase, ids, xdata,
// dictionaries, transactions and undo.
#include <unistd.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTestUtil.h"
#include "KyDbTransactionManager.h"
#include "KyRxHost.h"

namespace {

/// An object of a module that was never loaded: its class is not registered.
class KyDbTestUnloadedObject : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbTestUnloadedObject)
};
// Defining the members gives the class its runtime description, but no line here registers it. The
// refusal in the test below rests on that gap.
KYRX_DEFINE_MEMBERS(KyDbTestUnloadedObject, KyDbObject, 0, KYDB_CREATOR(KyDbTestUnloadedObject))

} // namespace

TEST(KyDbDatabase, ObjectOfAnUnregisteredClassIsRefused)
{
  // Even a new drawing, which already holds its standard objects, turns the object away. The id
  // must stay null so that a caller who misses the status can't go on with a stale one.
  KyDbDatabase db;
  KyDbObjectId id;
  EXPECT_EQ(db.addObject(std::make_unique<KyDbTestUnloadedObject>(), id), Kymo::eNoClassName);
  EXPECT_TRUE(id.isNull());
}

TEST(KyDbDatabase, NewDrawingHasStandardContents)
{
  KyDbDatabase db;
  // The guard holds its object open until it goes out of scope, so these tables and records stay
  // open for reading to the end of the test. The status is asserted first because the lines after
  // it use the guard as a pointer.
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForRead);
  ASSERT_EQ(blocks.status(), Kymo::eOk);
  KyDbObjectId id;
  // The lower-case spelling is deliberate: the lookup must ignore case and still arrive at the
  // same record as modelSpaceId().
  EXPECT_EQ(blocks->getAt("*model_space", id), Kymo::eOk);
  EXPECT_EQ(id, db.modelSpaceId());
  EXPECT_EQ(blocks->getAt("*Paper_Space", id), Kymo::eOk);
  EXPECT_EQ(blocks->getAt("nothing", id), Kymo::eKeyNotFound);
  KyDbOpenGuard<KyDbLinetypeTable> linetypes(db.linetypeTableId(), KyDbOpenMode::eForRead);
  for (const char* name : {"ByBlock", "ByLayer", "Continuous"})
    EXPECT_TRUE(linetypes->has(name)) << name;
  KyDbOpenGuard<KyDbLayerTableRecord> zero(db.layerZero(), KyDbOpenMode::eForRead);
  EXPECT_EQ(zero->getName(), "0");
  EXPECT_EQ(db.clayer(), db.layerZero());
  KyDbOpenGuard<KyDbTextStyleTableRecord> standard(db.textstyle(), KyDbOpenMode::eForRead);
  EXPECT_EQ(standard->getName(), "Standard");
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(named->has("KYMO_PLOTSTYLENAME"));
  EXPECT_EQ(db.measurement(), 1);
  EXPECT_EQ(db.insunits(), 4);
  std::string name;
  // A drawing that was neither read from a file nor saved to one has no name to give, and says so
  // by status rather than with an empty string.
  EXPECT_EQ(db.getFilename(name), Kymo::eNotApplicable);
}

TEST(KyDbDatabase, AnEntityJoinsOnItsOwnLayerOrTheCurrentOne)
{
  KyDbDatabase db;
  KyDbObjectId walls;
  {
    // Opened through the base table class, which is enough to add a record. The inner scope closes
    // the table and its new layer before an entity refers to it.
    KyDbOpenGuard<KyDbSymbolTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("WALLS");
    ASSERT_EQ(layers->add(std::move(layer), walls), Kymo::eOk);
  }
  auto placed = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  // The layer is set while the line is still outside the drawing. Appending must keep this choice
  // and fill in the current layer just where none was set.
  ASSERT_EQ(placed->setLayer(walls), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> model(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId placedId, plainId;
  ASSERT_EQ(model->appendKyDbEntity(placedId, std::move(placed)), Kymo::eOk);
  ASSERT_EQ(model->appendKyDbEntity(
                plainId, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
            Kymo::eOk);
  // The entities open for reading although the block that owns them is still open for writing: an
  // open counts for one object, not for its owner or children.
  KyDbOpenGuard<KyDbEntity> placedLine(placedId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbEntity> plainLine(plainId, KyDbOpenMode::eForRead);
  EXPECT_EQ(placedLine->layerId(), walls);
  EXPECT_EQ(plainLine->layerId(), db.clayer());
  // The current linetype is taken up on joining in the same way as the current layer.
  EXPECT_EQ(plainLine->linetypeId(), db.celtype());
}

TEST(KyDbDatabase, HeaderSettersRefuseOutOfRange)
{
  KyDbDatabase db;
  // Each of these five values is refused, and the reads below show that a refused setter leaves
  // the old value standing. For the last pair of settings the bound is close by: luprec refuses 9
  // here but takes 8 further down.
  EXPECT_EQ(db.setLunits(0), Kymo::eInvalidInput);
  EXPECT_EQ(db.setLuprec(9), Kymo::eInvalidInput);
  EXPECT_EQ(db.setFacetres(0.0), Kymo::eInvalidInput);
  EXPECT_EQ(db.setIsolines(2048), Kymo::eInvalidInput);
  EXPECT_EQ(db.setFillmode(2), Kymo::eInvalidInput);
  // Still the values a new drawing starts with, after the refused 0 and 2.
  EXPECT_EQ(db.lunits(), 2);
  EXPECT_EQ(db.fillmode(), 1);
  EXPECT_EQ(db.setLuprec(8), Kymo::eOk);
  EXPECT_EQ(db.luprec(), 8);
}

TEST(KyDbDatabase, LimitsAndDimensionDecimalsRefuseWhatTheyCannotHold)
{
  KyDbDatabase db;
  // The starting values are pinned first, so that the same checks at the end prove that none of
  // the refused calls changed anything.
  EXPECT_EQ(db.limmax(), KyGePoint3d(420, 297, 0));
  EXPECT_EQ(db.dimdec(), 2);
  EXPECT_EQ(db.setDimdec(9), Kymo::eInvalidInput);
  EXPECT_EQ(db.setDimdec(-1), Kymo::eInvalidInput);
  // Limits are a flat rectangle kept as 3D points: a corner with a z of 5 is refused although its
  // x and y would do.
  EXPECT_EQ(db.setLimmax(KyGePoint3d(1, 1, 5)), Kymo::eInvalidInput);
  // A NaN compares false with everything and would slip through a plain range check, so it needs a
  // refusal of its own.
  EXPECT_EQ(db.setLimmin(KyGePoint3d(std::nan(""), 0, 0)), Kymo::eInvalidInput);
  EXPECT_EQ(db.dimdec(), 2);
  EXPECT_EQ(db.limmax(), KyGePoint3d(420, 297, 0));
  EXPECT_EQ(db.limmin(), KyGePoint3d(0, 0, 0));
}

// The parameter is the file extension, which picks the format that saveAs writes and
// readDrawingFile reads back.
class KyDbLimitsFiling : public ::testing::TestWithParam<const char*> {};

TEST_P(KyDbLimitsFiling, LimitsAndDimensionDecimalsSurviveTheFile)
{
  KyDbTempFile folder("limits");
  const std::string file = folder.path(std::string("limits.") + GetParam());
  {
    // The writing drawing is gone before the reading starts, so nothing but the file can carry the
    // values over. All three differ from a new drawing's: dimdec 2 becomes 4, for example, so a
    // value that was not filed would show up as its default.
    KyDbDatabase db;
    ASSERT_EQ(db.setLimmin(KyGePoint3d(-5, -2.5, 0)), Kymo::eOk);
    ASSERT_EQ(db.setLimmax(KyGePoint3d(42000, 29700, 0)), Kymo::eOk);
    ASSERT_EQ(db.setDimdec(4), Kymo::eOk);
    ASSERT_EQ(db.saveAs(file), Kymo::eOk);
  }
  KyDbDatabase read(false);
  // The reader's own message is added on failure, since the status alone doesn't tell what in the
  // file was refused.
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  EXPECT_EQ(read.limmin(), KyGePoint3d(-5, -2.5, 0));
  EXPECT_EQ(read.limmax(), KyGePoint3d(42000, 29700, 0));
  EXPECT_EQ(read.dimdec(), 4);
}

INSTANTIATE_TEST_SUITE_P(Formats, KyDbLimitsFiling, ::testing::Values("qdf", "dxf"));

// Two opens of one object in a row: how the first is made, how the second is tried, and the status
// the second must return.
struct OpenCase {
  const char* name;
  KyDbOpenMode first;
  KyDbOpenMode second;
  Kymo::ErrorStatus want;
};
// Reads share and read and write exclude each other, with the refusal naming the mode that is in
// the way. A notify-open gets on with a write in either order, which lets a reactor look at an
// object that is being changed.
const OpenCase kOpenCases[] = {
    {"readRead", KyDbOpenMode::eForRead, KyDbOpenMode::eForRead, Kymo::eOk},
    {"readWrite", KyDbOpenMode::eForRead, KyDbOpenMode::eForWrite, Kymo::eWasOpenForRead},
    {"writeRead", KyDbOpenMode::eForWrite, KyDbOpenMode::eForRead, Kymo::eWasOpenForWrite},
    {"writeWrite", KyDbOpenMode::eForWrite, KyDbOpenMode::eForWrite, Kymo::eWasOpenForWrite},
    {"writeNotify", KyDbOpenMode::eForWrite, KyDbOpenMode::eForNotify, Kymo::eOk},
    {"notifyWrite", KyDbOpenMode::eForNotify, KyDbOpenMode::eForWrite, Kymo::eOk},
};
class KyDbOpenModes : public ::testing::TestWithParam<OpenCase> {};

TEST_P(KyDbOpenModes, SecondOpenFollowsTheRules)
{
  const OpenCase& c = GetParam();
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbObject* first = nullptr;
  KyDbObject* second = nullptr;
  ASSERT_EQ(kyDbOpenObject(first, id, c.first), Kymo::eOk);
  EXPECT_EQ(kyDbOpenObject(second, id, c.second), c.want);
  // The pointer must agree with the status: set when the open succeeded, still null when it was
  // refused. The block below relies on that to decide whether there is a second open to close.
  EXPECT_EQ(second != nullptr, c.want == Kymo::eOk);
  if (second) {
    // In "writeNotify" this ends the notify and the object stays writable. In "notifyWrite" it
    // ends the write, so the object must no longer be writable though the notify is still there.
    second->close();
    // Closing the later open leaves the first one as it was.
    EXPECT_EQ(first->isWriteEnabled(), c.first == KyDbOpenMode::eForWrite);
    EXPECT_TRUE(first->isReadEnabled());
  }
  // Needed in every case, as the first open always succeeded. Were it left, the write open that
  // follows would be refused for a read or a write.
  first->close();
  // Closed again: a write open succeeds.
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(line.status(), Kymo::eOk);
}
// The case's name becomes part of the test's name, so it has to be unique and made of characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Cases, KyDbOpenModes, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each close ends the latest read- or notify-open not closed yet: a caller's
// read stays while a reactor opens the object for notify and closes it again.
TEST(KyDbObject, ACloseEndsTheLatestOpen)
{
  constexpr KyDbOpenMode R = KyDbOpenMode::eForRead, N = KyDbOpenMode::eForNotify;
  // The opens are made in the order listed, then the given number is closed, and writeAfter is
  // what a write open must return with the rest still in place.
  struct Case {
    const char* name;
    std::vector<KyDbOpenMode> opens;
    std::size_t closes;
    Kymo::ErrorStatus writeAfter;
  };
  // The latest open goes first, as on a stack. For {N, R, N, R} with two closes the last R and
  // then the last N go, which leaves {N, R}: the read that is left refuses the writer. For {N, R}
  // with one close just the notify is left, and a writer may come in.
  const Case cases[] = {
      {"a notify on a read, closed", {R, N}, 1, Kymo::eWasOpenForRead},
      {"a read on a notify, closed", {N, R}, 1, Kymo::eOk},
      {"two of each in turn, two closed", {R, N, R, N}, 2, Kymo::eWasOpenForRead},
      {"two of each in turn, three closed", {R, N, R, N}, 3, Kymo::eWasOpenForRead},
      {"a notify first, two of each in turn, two closed", {N, R, N, R}, 2, Kymo::eWasOpenForRead},
      {"two notifies on a read, both closed", {R, N, N}, 2, Kymo::eWasOpenForRead},
      {"two reads on a notify, both closed", {N, R, R}, 2, Kymo::eOk},
      {"all closed", {R, R, N}, 3, Kymo::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase db;
    const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
    KyDbObject* object = nullptr;
    // One pointer serves for all the opens: they are of the same object, and a close goes by the
    // order of the opens, not by the pointer it is called through.
    for (KyDbOpenMode mode : c.opens)
      ASSERT_EQ(kyDbOpenObject(object, id, mode), Kymo::eOk);
    for (std::size_t i = 0; i < c.closes; ++i)
      EXPECT_EQ(object->close(), Kymo::eOk);
    KyDbObject* writer = nullptr;
    EXPECT_EQ(kyDbOpenObject(writer, id, KyDbOpenMode::eForWrite), c.writeAfter);
    // The trial write must end before the loop below, which counts on finding exactly the opens
    // that were not closed yet.
    if (writer)
      writer->close();
    for (std::size_t i = c.closes; i < c.opens.size(); ++i)
      EXPECT_EQ(object->close(), Kymo::eOk);
    // The drawing still owns the object, so the pointer stays good after the last close. One close
    // too many is answered with a status.
    EXPECT_EQ(object->close(), Kymo::eNotApplicable) << "every open was closed";
  }
}

// The read a writer downgrades to is the latest open, so it closes before a
// notify-open made earlier.
TEST(KyDbObject, ADowngradedWriteClosesBeforeAnEarlierNotify)
{
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbObject* object = nullptr;
  ASSERT_EQ(kyDbOpenObject(object, id, KyDbOpenMode::eForNotify), Kymo::eOk);
  ASSERT_EQ(kyDbOpenObject(object, id, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_EQ(object->close(), Kymo::eOk);
  ASSERT_EQ(kyDbOpenObject(object, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  // The write becomes a read that is newer than the notify. If the close below took the notify
  // instead, this read would remain and the writer would be refused with eWasOpenForRead.
  ASSERT_EQ(object->downgradeOpen(), Kymo::eOk);
  EXPECT_EQ(object->close(), Kymo::eOk);
  KyDbObject* writer = nullptr;
  EXPECT_EQ(kyDbOpenObject(writer, id, KyDbOpenMode::eForWrite), Kymo::eOk)
      << "only the notify is left";
  if (writer)
    writer->close();
  EXPECT_EQ(object->close(), Kymo::eOk);
}

TEST(KyDbObject, OpenStatusesForBadIds)
{
  KyDbObject* object = nullptr;
  EXPECT_EQ(kyDbOpenObject(object, KyDbObjectId::kNull, KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  // Declared outside the block so that it outlives its drawing; the checks after the block ask an
  // id whose database is gone.
  KyDbObjectId id;
  {
    KyDbDatabase db;
    id = addLine(db, {0, 0, 0}, {1, 1, 0});
    EXPECT_TRUE(id.isValid());
    KyDbLayerTableRecord* layer = nullptr;
    // The class is checked against the type of the pointer passed in. On a mismatch the pointer
    // stays null, so the caller has nothing to close.
    EXPECT_EQ(kyDbOpenObject(layer, id, KyDbOpenMode::eForRead), Kymo::eWrongObjectType);
    EXPECT_EQ(layer, nullptr);
    // The wrong-class open closed the object again.
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(line.status(), Kymo::eOk);
  }
  // With its drawing destroyed the id is neither valid nor erased. Both must be answered without
  // touching the old drawing, and an open gets a status of its own, different from that of a null
  // id.
  EXPECT_FALSE(id.isValid());
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(id.database(), nullptr);
  EXPECT_EQ(kyDbOpenObject(object, id, KyDbOpenMode::eForRead), Kymo::eNoDatabase);
}

TEST(KyDbObject, WritesNeedWriteOpenAndNotifyingRefusesUpgrade)
{
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
    // The setter refuses by status and leaves the point alone. Code that ignores the status of a
    // setter loses its change without any other sign.
    EXPECT_EQ(line->setStartPoint({5, 5, 5}), Kymo::eWasOpenForRead);
    EXPECT_EQ(line->startPoint(), KyGePoint3d(0, 0, 0));
    // The upgrade works because this guard is the sole reader. The object is then open for write,
    // so a second upgrade is refused, and the guard's end closes the write rather than a read.
    EXPECT_EQ(line->upgradeOpen(), Kymo::eOk);
    EXPECT_EQ(line->upgradeOpen(), Kymo::eWasOpenForWrite);
    EXPECT_EQ(line->setStartPoint({5, 5, 5}), Kymo::eOk);
  }
  // Tries to write to the object from within its own notification and keeps the status. The
  // refused open hands out no object, so there is nothing to close here.
  struct Upgrader : KyDbObjectReactor {
    Kymo::ErrorStatus seen = Kymo::eOk;
    void modified(const KyDbObject* object) override
    {
      KyDbObject* again = nullptr;
      seen = kyDbOpenObject(again, object->objectId(), KyDbOpenMode::eForWrite);
    }
  } reactor;
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
  line->addReactor(&reactor);
  line->setEndPoint({2, 0, 0});
  // The status is looked at after the close, so the check holds whether the change is told by the
  // setter or when the object closes.
  line.close();
  EXPECT_EQ(reactor.seen, Kymo::eWasOpenForNotify);
  // The reactor goes before the drawing, which would otherwise say goodbye to it.
  KyDbOpenGuard<KyDbLine>(id, KyDbOpenMode::eForRead)->removeReactor(&reactor);
}

namespace {
/// Notes its number each time the object it watches is modified.
struct NumberedReactor : KyDbObjectReactor {
  int number = 0;
  // Shared by all reactors of a case, so that the numbers land in the order of telling. Not owned,
  // and it must be set before the first change, as modified() uses it without a check.
  std::vector<int>* heard = nullptr;
  void modified(const KyDbObject*) override { heard->push_back(number); }
};

/// Reactors added (+n) and removed (-n) in turn, and who is told of a change after.
struct ReactorSteps {
  const char* name;
  // The sign gives the action and the number gives the reactor's place in the array. Zero has no
  // sign, so the reactor at place 0 can't be used in a step.
  std::vector<int> steps;
  std::vector<int> told;
};
} // namespace

// However many reactors an object has had, each one attached is told once, in
// the order added, and a removed one is not told.
TEST(KyDbObject, ReactorsAreToldOnceInTheOrderAdded)
{
  // The cases go up through several reactors and back down to few or none, so that order and
  // uniqueness hold whatever the list's size was before. In the one with five reactors, 3 leaves
  // before 4 and 5 join, which gives {1, 2, 4, 5}. Removing a reactor that was not added must
  // change nothing.
  const ReactorSteps cases[] = {
      {"one", {+1}, {1}},
      {"two", {+1, +2}, {1, 2}},
      {"three", {+1, +2, +3}, {1, 2, 3}},
      {"added twice counts once", {+1, +1, +2, +2, +3, +3}, {1, 2, 3}},
      {"first of two removed", {+1, +2, -1}, {2}},
      {"second of two removed, another added", {+1, +2, -2, +3}, {1, 3}},
      {"middle of four removed", {+1, +2, +3, +4, -2}, {1, 3, 4}},
      {"three removed, then one added", {+1, +2, +3, -1, -2, -3, +4}, {4}},
      {"down to two of many, then more", {+1, +2, +3, -3, +4, +5}, {1, 2, 4, 5}},
      {"removing one never added", {+1, -2}, {1}},
      {"none left", {+1, +2, -2, -1}, {}},
  };
  for (const ReactorSteps& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase db;
    const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
    std::vector<int> heard;
    // Six places for the numbers 0 to 5; a case that uses a higher number needs a larger array.
    // The reactors are declared after the drawing and so destroyed before it, which is why they
    // are detached at the end of each round.
    std::array<NumberedReactor, 6> reactors;
    for (int i = 0; i < int(reactors.size()); ++i) {
      reactors[i].number = i;
      reactors[i].heard = &heard;
    }
    {
      KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
      // A null reactor has to be ignored. Kept in the list, it would be called at the change
      // below.
      line->addReactor(nullptr);
      for (int step : c.steps) {
        if (step > 0)
          line->addReactor(&reactors[step]);
        else
          line->removeReactor(&reactors[-step]);
      }
    }
    {
      // A fresh open with a single change: each attached reactor should be heard exactly once, so
      // the list can be compared as a whole.
      KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
      line->setEndPoint({2, 0, 0});
    }
    EXPECT_EQ(heard, c.told);
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
    // Takes off all six, attached or not, relying on the rule that removing an absent reactor does
    // nothing. A read open is enough for this.
    for (NumberedReactor& reactor : reactors)
      line->removeReactor(&reactor);
  }
}

TEST(KyDbObject, AnEntityOnALockedLayerIsNotOpenedForWrite)
{
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  // ASSERT_EQ returns from the function it stands in, so the lambda has to return void, and a
  // failure ends the lambda rather than the whole test.
  auto lockZero = [&](bool locked) {
    KyDbOpenGuard<KyDbLayerTableRecord> zero(db.layerZero(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(zero.status(), Kymo::eOk); // the layer itself stays open to change
    zero->setIsLocked(locked);
  };
  lockZero(true);
  // The guard is a temporary that ends with the statement, so the line is closed again before the
  // next open is tried. The lock shows up as eWasOpenForNotify although nothing has the line open.
  EXPECT_EQ(KyDbOpenGuard<KyDbLine>(id, KyDbOpenMode::eForWrite).status(), Kymo::eWasOpenForNotify);
  EXPECT_EQ(KyDbOpenGuard<KyDbLine>(id, KyDbOpenMode::eForRead).status(), Kymo::eOk);
  lockZero(false);
  EXPECT_EQ(KyDbOpenGuard<KyDbLine>(id, KyDbOpenMode::eForWrite).status(), Kymo::eOk);
}

TEST(KyDbObject, EraseAndUnerase)
{
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(line->erase(), Kymo::eOk);
    // Erasing doesn't close the object: it can still be called, and it knows that it is erased
    // already.
    EXPECT_EQ(line->erase(), Kymo::eWasErased);
  }
  EXPECT_TRUE(id.isErased());
  // A refused guard holds no open. It is still alive when the line is opened for write below, and
  // doesn't get in the way.
  KyDbOpenGuard<KyDbLine> refused(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(refused.status(), Kymo::eWasErased);
  {
    // The third argument lets an erased object be opened. Without it the line could not be reached
    // to bring it back.
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite, true);
    ASSERT_EQ(line.status(), Kymo::eOk);
    EXPECT_EQ(line->erase(false), Kymo::eOk);
  }
  EXPECT_FALSE(id.isErased());
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  // The iterator starts at the first entity and by default passes over erased ones, so finding the
  // line here shows that it counts as live in its block again.
  auto it = space->newIterator();
  EXPECT_EQ(it.objectId(), id);
}

// The last entity is the last in drawing order that an iterator would
// reach: erased ones at the end are passed over, an unerased one counts
// again, and a space of only erased entities has none.
TEST(KyDbObject, TheLastEntityIsTheLastNotErased)
{
  KyDbDatabase db;
  // Opens the space anew for each question and closes it on return. Held open for reading, it
  // would keep addLine from opening it for writing.
  const auto last = [&] {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
    return space->lastEntityId();
  };
  // Asks for erased objects as well, since the same helper erases and brings back.
  const auto setErased = [](KyDbObjectId id, bool erased) {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite, true);
    ASSERT_EQ(line.status(), Kymo::eOk);
    EXPECT_EQ(line->erase(erased), Kymo::eOk);
  };
  EXPECT_TRUE(last().isNull()) << "an empty space";
  const KyDbObjectId first = addLine(db, {0, 0, 0}, {1, 0, 0});
  const KyDbObjectId second = addLine(db, {0, 1, 0}, {1, 1, 0});
  const KyDbObjectId third = addLine(db, {0, 2, 0}, {1, 2, 0});
  EXPECT_EQ(last(), third);
  setErased(third, true);
  setErased(second, true);
  // Two erased entities at the end are passed over, not just one.
  EXPECT_EQ(last(), first);
  setErased(second, false);
  // Brought back, the second line has its old place: it is last again because the third is still
  // erased, not because it was added anew.
  EXPECT_EQ(last(), second);
  setErased(second, true);
  setErased(first, true);
  EXPECT_TRUE(last().isNull()) << "only erased entities";
}

TEST(KyDbObject, AnObjectInMemoryKeepsItsOwnersDrawing)
{
  KyDbDatabase db;
  KyDbLine line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_TRUE(line.ownerId().isNull());
  // The line is on the stack and in no drawing. It can still name an owner, and through the
  // owner's id its drawing, without the block's list of entities knowing of it.
  ASSERT_EQ(line.setOwnerId(db.modelSpaceId()), Kymo::eOk);
  EXPECT_EQ(line.ownerId(), db.modelSpaceId());
  EXPECT_EQ(line.ownerId().database(), &db);
  // A copy belongs nowhere; the owner taken away leaves none.
  std::unique_ptr<KyRxObject> copy(line.clone());
  ASSERT_NE(KyDbObject::cast(copy.get()), nullptr);
  EXPECT_TRUE(KyDbObject::cast(copy.get())->ownerId().isNull());
  ASSERT_EQ(line.setOwnerId(KyDbObjectId()), Kymo::eOk);
  EXPECT_TRUE(line.ownerId().isNull());
  // Once in a drawing, the drawing's own owner counts.
  auto joining = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  KyDbDatabase other;
  // The owner set beforehand lies in another drawing altogether. Appending must replace it, or the
  // line would sit in one drawing and point to a block in the other.
  ASSERT_EQ(joining->setOwnerId(other.modelSpaceId()), Kymo::eOk);
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(id, std::move(joining)), Kymo::eOk);
  }
  EXPECT_EQ(KyDbOpenGuard<KyDbLine>(id, KyDbOpenMode::eForRead)->ownerId(), db.modelSpaceId());
}

TEST(KyDbObject, XdataNeedsRegisteredApplication)
{
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
  // The list is made of pairs of a group code and a value, and the closing 0 ends it. The code
  // tells what type of value follows: 1001 the application's name, 1000 a string, 1070 an integer.
  KyResBufPtr data(kyutBuildList(1001, "QORCORE", 1000, "hello", 1070, 7, 0));
  EXPECT_EQ(line->setXData(data.get()), Kymo::eKeyNotFound);
  {
    KyDbOpenGuard<KyDbRegAppTable> apps(db.regAppTableId(), KyDbOpenMode::eForWrite);
    auto app = std::make_unique<KyDbRegAppTableRecord>();
    app->setName("QORCORE");
    KyDbObjectId appId;
    ASSERT_EQ(apps->add(std::move(app), appId), Kymo::eOk);
  }
  // The very list that was refused before goes through now: what was lacking was the record in the
  // application table. It can be passed twice because setXData leaves it with the caller.
  EXPECT_EQ(line->setXData(data.get()), Kymo::eOk);
  // An opening brace under 1002 without its closing one makes the list invalid as a whole.
  KyResBufPtr unbalanced(kyutBuildList(1001, "QORCORE", 1002, "{", 0));
  EXPECT_EQ(line->setXData(unbalanced.get()), Kymo::eInvalidInput);
  // Found in spite of the different case, with the name returned as it was registered. The items
  // are still the earlier ones, which shows that the refused list did not replace them.
  KyResBufPtr back = line->xData("qorcore");
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->resval.rstring, "QORCORE");
  ASSERT_NE(back->rbnext, nullptr);
  EXPECT_STREQ(back->rbnext->resval.rstring, "hello");
  EXPECT_EQ(back->rbnext->rbnext->resval.rint, 7);
  // An application without items loses its xdata.
  KyResBufPtr clear(kyutBuildList(1001, "QORCORE", 0));
  EXPECT_EQ(line->setXData(clear.get()), Kymo::eOk);
  EXPECT_EQ(line->xData("QORCORE"), nullptr);
}

TEST(KyDbDictionary, EntriesKeysAndDuplicates)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId a, b, anonymous;
  // The three keys prepare the checks below: two to compare without regard to case, and a "*" that
  // asks the dictionary to make up a name.
  ASSERT_EQ(named->setAt("Zeta", std::make_unique<KyDbXrecord>(), a), Kymo::eOk);
  ASSERT_EQ(named->setAt("alpha", std::make_unique<KyDbXrecord>(), b), Kymo::eOk);
  ASSERT_EQ(named->setAt("*", std::make_unique<KyDbXrecord>(), anonymous), Kymo::eOk);
  KyDbObjectId found;
  EXPECT_EQ(named->getAt("ZETA", found), Kymo::eOk);
  EXPECT_EQ(found, a);
  EXPECT_EQ(named->getAt("missing", found), Kymo::eKeyNotFound);
  std::string key;
  EXPECT_EQ(named->nameAt(anonymous, key), Kymo::eOk);
  EXPECT_EQ(key, "*A1");
  // "zeta" collides with "Zeta", as keys are unique without regard to case. The rename is refused
  // and the entry stays "alpha", which the next call needs.
  EXPECT_EQ(named->setName("alpha", "zeta"), Kymo::eDuplicateKey);
  EXPECT_EQ(named->setName("alpha", "beta"), Kymo::eOk);
  const auto entries = named->entries();
  ASSERT_EQ(entries.size(), 5u); // with the layouts and the plot style names
  // Entries come sorted by key and not in the order they were set: "*A1" was set last of the three
  // and stands first, and "beta" stands where its new name puts it.
  EXPECT_EQ(entries[0].first, "*A1");
  EXPECT_EQ(entries[1].first, "beta");
  // Replacing an entry erases the object it held.
  KyDbObjectId replacement;
  ASSERT_EQ(named->setAt("Zeta", std::make_unique<KyDbXrecord>(), replacement), Kymo::eOk);
  EXPECT_TRUE(a.isErased());
  KyDbObjectId removed;
  // The second argument is optional and receives the id that the entry held; the call below does
  // without it.
  EXPECT_EQ(named->remove("beta", &removed), Kymo::eOk);
  EXPECT_EQ(removed, b);
  EXPECT_EQ(named->remove("beta"), Kymo::eKeyNotFound);
  // "*A" asks for an anonymous name as "*" does: a second one replaces nothing.
  KyDbObjectId first, second;
  ASSERT_EQ(named->setAt("*A", std::make_unique<KyDbXrecord>(), first), Kymo::eOk);
  ASSERT_EQ(named->setAt("*a", std::make_unique<KyDbXrecord>(), second), Kymo::eOk);
  EXPECT_FALSE(first.isErased());
  EXPECT_EQ(named->nameAt(second, key), Kymo::eOk);
  // The numbering runs on from "*A1": the "*A" request before this one has used up a number, and
  // the lower-case "*a" is read in the same way.
  EXPECT_EQ(key, "*A3");
}

TEST(KyDbSymbolTable, NamesAreCheckedAndCaseInsensitive)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  auto walls = std::make_unique<KyDbLayerTableRecord>();
  // A record checks the characters of its name by itself, before it is in any table. Whether the
  // name is taken can be found out just when it is added.
  EXPECT_EQ(walls->setName("bad<name"), Kymo::eInvalidInput);
  ASSERT_EQ(walls->setName("Walls"), Kymo::eOk);
  ASSERT_EQ(layers->add(std::move(walls), id), Kymo::eOk);
  auto again = std::make_unique<KyDbLayerTableRecord>();
  again->setName("WALLS");
  KyDbObjectId dup;
  EXPECT_EQ(layers->add(std::move(again), dup), Kymo::eDuplicateKey);
  // The record's class has to fit the table: a linetype is refused by the layer table whatever its
  // name.
  EXPECT_EQ(layers->add(std::make_unique<KyDbLinetypeTableRecord>(), dup), Kymo::eWrongObjectType);
  {
    KyDbOpenGuard<KyDbLayerTableRecord> record(id, KyDbOpenMode::eForWrite);
    // Once the record is in a table a rename is checked against its neighbours too, here the layer
    // "0" that every new drawing has.
    EXPECT_EQ(record->setName("0"), Kymo::eDuplicateKey);
    EXPECT_EQ(record->setName("Doors"), Kymo::eOk);
  }
  // The table was open throughout the rename of its record and must answer by the new name at
  // once, without being reopened.
  EXPECT_TRUE(layers->has("doors"));
  EXPECT_FALSE(layers->has("walls"));
}

TEST(KyDbSymbolTable, ARepairTurnsWhatANameCantHoldIntoUnderscores)
{
  // One case points into this string, so it has to outlive the table of cases.
  const std::string overlong(256, 'a');
  // In "everyForbiddenOne" twelve characters each turn into one underscore, so the name keeps its
  // length. A name that is empty, blank or too long can't be mended by replacing characters and is
  // refused.
  const struct {
    const char* name;
    const char* typed;
    bool pipeAllowed;
    Kymo::ErrorStatus status;
    const char* repaired;
  } cases[] = {
      {"validKept", "Wall A", false, Kymo::eOk, "Wall A"},
      {"everyForbiddenOne", "a<b>c/d\\e\"f:g;h?i*j,k=l`m", false, Kymo::eOk,
       "a_b_c_d_e_f_g_h_i_j_k_l_m"},
      {"pipeUnlessAllowed", "x|y", false, Kymo::eOk, "x_y"},
      {"pipeAllowed", "x|y", true, Kymo::eOk, "x|y"},
      {"emptyRefused", "", false, Kymo::eInvalidInput, "untouched"},
      {"blankRefused", "   ", false, Kymo::eInvalidInput, "untouched"},
      {"overlongRefused", overlong.c_str(), false, Kymo::eInvalidInput, "untouched"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker that no repair would produce: finding it unchanged after a refusal shows that the
    // output is written on success alone.
    std::string repaired = "untouched";
    EXPECT_EQ(kydbRepairSymbolName(repaired, c.typed, c.pipeAllowed), c.status);
    EXPECT_EQ(repaired, c.repaired);
    if (c.status == Kymo::eOk) {
      // Ties the two functions together: what the repair returns must pass the check under the
      // same rule for the pipe.
      EXPECT_EQ(kydbSNValid(repaired, c.pipeAllowed), Kymo::eOk);
    }
  }
}

// Lookups remember the last name found: a rename, an erase or a new record of
// the name must not leave them answering with the record it named before.
TEST(KyDbSymbolTable, RepeatedLookupsFollowRenamesErasesAndNewRecords)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  auto walls = std::make_unique<KyDbLayerTableRecord>();
  walls->setName("Walls");
  KyDbObjectId first, found;
  ASSERT_EQ(layers->add(std::move(walls), first), Kymo::eOk);
  // This lookup is there to fill the memory with "Walls", so that the rename below has something
  // to make stale.
  ASSERT_EQ(layers->getAt("Walls", found), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbLayerTableRecord> record(first, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->setName("Doors"), Kymo::eOk);
  }
  // The rename goes through the record, not the table, yet the table must no longer answer by the
  // old name.
  EXPECT_EQ(layers->getAt("Walls", found), Kymo::eKeyNotFound);
  ASSERT_EQ(layers->getAt("Doors", found), Kymo::eOk);
  EXPECT_EQ(found, first);
  {
    KyDbOpenGuard<KyDbLayerTableRecord> record(first, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->erase(), Kymo::eOk);
  }
  EXPECT_EQ(layers->getAt("Doors", found), Kymo::eKeyNotFound);
  // The third argument includes erased records. The record has kept its name, but an ordinary
  // lookup passes it over.
  ASSERT_EQ(layers->getAt("Doors", found, true), Kymo::eOk);
  EXPECT_EQ(found, first);
  auto doors = std::make_unique<KyDbLayerTableRecord>();
  doors->setName("DOORS");
  KyDbObjectId second;
  // The name is free for a new record, since an erased one doesn't count as a duplicate. Two
  // records now share it, and the lookup must return the live one.
  ASSERT_EQ(layers->add(std::move(doors), second), Kymo::eOk);
  ASSERT_EQ(layers->getAt("Doors", found), Kymo::eOk);
  EXPECT_EQ(found, second);
}

TEST(KyDbTransaction, AbortRestoresEveryObject)
{
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbTransactionManager& tm = *db.transactionManager();
  tm.startTransaction();
  KyDbObject* object = nullptr;
  // Objects obtained from the manager are not closed here: ending or aborting the transaction does
  // that. The open of the line after the abort would fail if the write were still in place.
  ASSERT_EQ(tm.getObject(object, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  KyDbLine::cast(object)->setEndPoint({9, 9, 9});
  tm.startTransaction();
  KyDbObject* again = nullptr;
  // The same line for write a second time, which kyDbOpenObject would refuse with
  // eWasOpenForWrite. Within transactions the manager allows it.
  ASSERT_EQ(tm.getObject(again, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  const KyDbObjectId added = addLine(db, {5, 5, 5}, {6, 6, 6});
  KyDbLine::cast(again)->setStartPoint({3, 3, 3});
  // Ending the inner transaction makes nothing final: its start point and its added line still
  // fall with the outer one, which is aborted next.
  EXPECT_EQ(tm.endTransaction(), Kymo::eOk);
  EXPECT_EQ(tm.abortTransaction(), Kymo::eOk);
  EXPECT_EQ(tm.numActiveTransactions(), 0);
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(line.status(), Kymo::eOk);
  EXPECT_EQ(line->startPoint(), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(line->endPoint(), KyGePoint3d(1, 0, 0));
  EXPECT_TRUE(added.isErased());
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  // The added line is not just marked as erased, it no longer counts among the block's entities.
  EXPECT_EQ(space->numEntities(), 1u);
}

TEST(KyDbUndo, UndoAndRedoAGroup)
{
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbUndoController& undo = *db.undoController();
  // The line above was added outside any group, so there is no step to undo. Changes that a user
  // should be able to take back have to stand between beginGroup() and endGroup().
  EXPECT_EQ(undo.undo(), Kymo::eNotApplicable);
  // One group with a change, an addition and an erase of the changed line. The undo has to take
  // back all three as a single step, the erase as well as the end point set before it.
  undo.beginGroup();
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    line->setEndPoint({4, 0, 0});
  }
  const KyDbObjectId added = addLine(db, {2, 2, 0}, {3, 3, 0});
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    line->erase();
  }
  undo.endGroup();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_FALSE(id.isErased());
  EXPECT_TRUE(added.isErased());
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(line->endPoint(), KyGePoint3d(1, 0, 0));
  }
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  EXPECT_TRUE(id.isErased());
  EXPECT_FALSE(added.isErased());
  EXPECT_EQ(undo.redo(), Kymo::eNotApplicable);
  // The redo has erased the line again, so it can be opened just with the flag for erased objects.
  // Its end point shows that the change was redone along with the erase.
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead, true);
  EXPECT_EQ(line->endPoint(), KyGePoint3d(4, 0, 0));
}

/// What the erase, append and modify notifications told, as one line per event.
class EraseLog : public KyDbObjectReactor {
public:
  void erased(const KyDbObject*, bool erasing) override
  {
    events.push_back(erasing ? "erased" : "unerased");
  }
  // A second reactor, for the drawing, that writes to the same list as the object's reactor. One
  // list for both is what makes their order relative to each other testable.
  struct OfDatabase : KyDbDatabaseReactor {
    // Points to the outer object's list and must be set before the reactor is added to a drawing,
    // as the methods use it without a check.
    std::vector<std::string>* events = nullptr;
    void objectErased(const KyDbDatabase*, const KyDbObject*, bool erasing) override
    {
      events->push_back(erasing ? "db erased" : "db unerased");
    }
    void objectUnAppended(const KyDbDatabase*, const KyDbObject*) override
    {
      events->push_back("db unappended");
    }
    void objectReAppended(const KyDbDatabase*, const KyDbObject*) override
    {
      events->push_back("db reappended");
    }
  } database;
  std::vector<std::string> events;
};

// Undo and redo of an erase tell reactors what the erase and unerase told;
// undo and redo of an addition tell them it left and came back.
TEST(KyDbUndo, TellsOfEraseAndAppendLikeTheOperation)
{
  EraseLog log; // outlives the drawing whose line it watches
  KyDbDatabase db;
  log.database.events = &log.events;
  db.addReactor(&log.database);
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    line->addReactor(&log);
  }
  KyDbUndoController& undo = *db.undoController();
  undo.beginGroup();
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    line->erase();
  }
  undo.endGroup();
  undo.beginGroup();
  const KyDbObjectId added = addLine(db, {2, 2, 0}, {3, 3, 0});
  undo.endGroup();
  // The added line leaves no entry, as the log has no method for a plain append. For the erase,
  // the object's reactor is told before the drawing's.
  EXPECT_EQ(log.events, (std::vector<std::string>{"erased", "db erased"}));
  log.events.clear();
  // The steps run: undo the addition, undo the erase, redo the erase, redo the addition, undo the
  // addition. That makes 1 + 2 + 2 + 1 + 1 = 7 events, because an erase is told to both reactors
  // and an addition just to the drawing's.
  for (auto step : {&KyDbUndoController::undo, &KyDbUndoController::undo, &KyDbUndoController::redo,
                    &KyDbUndoController::redo, &KyDbUndoController::undo})
    ASSERT_EQ((undo.*step)(), Kymo::eOk);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"db unappended", "unerased", "db unerased", "erased",
                                      "db erased", "db reappended", "db unappended"}));
  EXPECT_TRUE(added.isErased());
  db.removeReactor(&log.database);
}

// Returns the ids in drawing order. With skipErased false it also shows erased entities that are
// still in the block's list, which tells an entity taken out of the list from one merely erased.
// The space is opened for reading, so a caller must not have it open for writing.
std::vector<KyDbObjectId> modelSpaceIds(KyDbDatabase& db, bool skipErased = true)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  std::vector<KyDbObjectId> ids;
  for (auto it = space->newIterator(skipErased); !it.done(); it.step())
    ids.push_back(it.objectId());
  return ids;
}

/// One command's line in its own undo group.
KyDbObjectId lineStep(KyDbDatabase& db, double x)
{
  db.undoController()->beginGroup();
  const KyDbObjectId id = addLine(db, {x, 0, 0}, {x, 1, 0});
  db.undoController()->endGroup();
  return id;
}

TEST(KyDbUndo, AddingToALargeBlockCostsTheEntityNotTheBlock)
{
  KyDbDatabase db;
  // The lines are added without recording, so that the history measured below holds one step and
  // nothing of the preparation.
  db.undoController()->setRecording(false);
  for (int i = 0; i < 20000; ++i)
    addLine(db, {0, 0, 0}, {double(i), 1, 0});
  db.undoController()->setRecording(true);
  lineStep(db, 1);
  // A copy of the block's list would break this limit by far: 20000 entries take 20000 bytes even
  // at one byte each.
  EXPECT_LT(db.undoController()->historyBytes(), 1024u);
}

/// A block "Pair" of two lines and a reference of it in model space.
KyDbObjectId addBlockReferenceOfTwoLines(KyDbDatabase& db)
{
  KyDbObjectId blockId;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    EXPECT_EQ(record->setName("Pair"), Kymo::eOk);
    EXPECT_EQ(blocks->add(std::move(record), blockId), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    block->appendKyDbEntity(id,
                            std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
    block->appendKyDbEntity(id,
                            std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 1, 0)));
  }
  auto reference = std::make_unique<KyDbBlockReference>();
  // The reference learns its block before it joins model space, so it is not in the drawing at any
  // time without one.
  EXPECT_EQ(reference->setBlockTableRecord(blockId), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, std::move(reference)), Kymo::eOk);
  return id;
}

/// A copy or an explosion in a drawing of many lines: its undo step keeps what
/// the step made and changed, not the list of every entity in the space.
struct KyDbUndoLargeSpaceCase {
  const char* name;
  /// Runs the step on the drawing's first entity; the ids it made.
  std::function<KyDbObjectIdArray(KyDbDatabase&, KyDbObjectId)> step;
};

// GoogleTest looks for this function when it prints a parameter. Without it, it would fall back on
// a dump of the object's bytes.
void PrintTo(const KyDbUndoLargeSpaceCase& step, std::ostream* out)
{
  *out << step.name;
}

class KyDbUndoLargeSpace : public ::testing::TestWithParam<KyDbUndoLargeSpaceCase> {};

TEST_P(KyDbUndoLargeSpace, CostsTheStepNotTheSpaceAndUndoesInOrder)
{
  KyDbDatabase db;
  KyDbUndoController& undo = *db.undoController();
  undo.setRecording(false);
  std::vector<KyDbObjectId> before;
  for (int i = 0; i < 20000; ++i)
    before.push_back(addLine(db, {0, 0, 0}, {double(i), 1, 0}));
  undo.setRecording(true);
  undo.beginGroup();
  const KyDbObjectIdArray made = GetParam().step(db, before.front());
  undo.endGroup();
  // A step that did nothing would pass the size limit and the undo checks as well, so it is ruled
  // out first.
  ASSERT_FALSE(made.empty());
  EXPECT_LT(undo.historyBytes(), 4096u);
  std::vector<KyDbObjectId> after = modelSpaceIds(db);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // Compares ids and order over all 20000 lines: nothing of the step is left, and no line that was
  // there before has moved.
  EXPECT_EQ(modelSpaceIds(db), before);
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  EXPECT_EQ(modelSpaceIds(db), after);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KyDbUndoLargeSpace,
    ::testing::Values(
        KyDbUndoLargeSpaceCase{"CopyOfOneLine",
                               [](KyDbDatabase& db, KyDbObjectId line) {
                                 KyDbIdMapping mapping;
                                 EXPECT_EQ(db.deepCloneObjects({line}, db.modelSpaceId(), mapping),
                                           Kymo::eOk);
                                 KyDbObjectIdArray made;
                                 // The mapping can also hold pairs that were not cloned or that
                                 // came along with the objects asked for. The filter leaves the
                                 // copies of those requested, here one line.
                                 for (const KyDbIdPair& pair : mapping.pairs())
                                   if (pair.isCloned() && pair.isPrimary())
                                     made.push_back(pair.value());
                                 return made;
                               }},
        KyDbUndoLargeSpaceCase{"ExplosionOfAReference",
                               [](KyDbDatabase& db, KyDbObjectId) {
                                 // The block and its reference are made within the measured step,
                                 // so undoing it must remove them as well as the two lines from
                                 // the explosion.
                                 const KyDbObjectId reference = addBlockReferenceOfTwoLines(db);
                                 KyDbObjectIdArray made;
                                 KyDbOpenGuard<KyDbBlockReference> opened(reference,
                                                                          KyDbOpenMode::eForRead);
                                 EXPECT_EQ(opened->explodeToOwnerSpace(made), Kymo::eOk);
                                 return made;
                               }}),
    [](const ::testing::TestParamInfo<KyDbUndoLargeSpaceCase>& info) {
      return std::string(info.param.name);
    });

TEST(KyDbUndo, UndoAndRedoKeepTheBlocksOrder)
{
  KyDbDatabase db;
  // Added outside a group and therefore not part of any step: it is what stays when everything has
  // been undone.
  const KyDbObjectId first = addLine(db, {0, 0, 0}, {1, 0, 0});
  KyDbUndoController& undo = *db.undoController();
  undo.beginGroup();
  const KyDbObjectId a = addLine(db, {1, 0, 0}, {2, 0, 0});
  const KyDbObjectId b = addLine(db, {2, 0, 0}, {3, 0, 0});
  // Three or more in one step come back in their order too.
  const KyDbObjectId b2 = addLine(db, {3, 0, 0}, {4, 0, 0});
  undo.endGroup();
  const KyDbObjectId c = lineStep(db, 3);
  const std::vector<KyDbObjectId> all{first, a, b, b2, c};
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // Undone entities leave the list, not only its live view.
  EXPECT_EQ(modelSpaceIds(db, false), std::vector<KyDbObjectId>{first});
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  EXPECT_EQ(modelSpaceIds(db), all);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // Just the last step is undone, so c is missing while the three lines of the group before it
  // keep their places.
  EXPECT_EQ(modelSpaceIds(db, false), (std::vector<KyDbObjectId>{first, a, b, b2}));

  // A transaction's abort takes its entity out of the list as well.
  db.transactionManager()->startTransaction();
  addLine(db, {9, 9, 0}, {8, 8, 0});
  db.transactionManager()->abortTransaction();
  EXPECT_EQ(modelSpaceIds(db, false), (std::vector<KyDbObjectId>{first, a, b, b2}));
}

TEST(KyDbUndo, TheHistoryKeepsItsLimitAndSaysSoOnce)
{
  KyDbDatabase db;
  KyDbUndoController& undo = *db.undoController();
  std::string said;
  // The sink writes to a local string, so the previous one has to be put back before the test
  // ends.
  const KyutSink previous = kyutSetOutputSink([&said](std::string_view text) { said += text; });
  undo.setHistoryLimit(3);
  std::vector<KyDbObjectId> ids;
  // Five steps against a limit of 3: the fourth and the fifth each push out the oldest, yet the
  // message may appear once.
  for (int i = 0; i < 5; ++i)
    ids.push_back(lineStep(db, i));
  kyutSetOutputSink(previous);
  EXPECT_EQ(undo.undoSteps(), 3u);
  EXPECT_EQ(said, "\nUndo keeps the last 3 steps: older ones can no longer be undone.");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(undo.undo(), Kymo::eNotApplicable);
  // The first two lines stay, as their steps were dropped and can no longer be undone. The three
  // kept steps have taken back ids[2] to ids[4].
  EXPECT_EQ(modelSpaceIds(db), (std::vector<KyDbObjectId>{ids[0], ids[1]}));

  // A lower limit drops the oldest done steps at once, then the furthest redo
  // steps: what can still be redone follows on from the drawing as it is.
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  // At this point one step is done, that of ids[2], and two can be redone. Down to 1, the done
  // step goes first and then the redo of ids[4], which leaves the redo of ids[3].
  undo.setHistoryLimit(1);
  EXPECT_EQ(undo.undoSteps(), 0u);
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  EXPECT_EQ(undo.redo(), Kymo::eNotApplicable);
  EXPECT_EQ(modelSpaceIds(db), (std::vector<KyDbObjectId>{ids[0], ids[1], ids[2], ids[3]}));
}

// A step keeps the name its outermost group was given (or that a nested one
// gave it, or the naming found) through undo and redo; an empty one stays unnamed.
TEST(KyDbUndo, AStepKeepsItsNameThroughUndoAndRedo)
{
  KyDbDatabase db;
  KyDbUndoController& undo = *db.undoController();
  EXPECT_EQ(undo.undoName(), "");
  // Two nested groups around one line make a single step, so that the outer and the inner name
  // compete for it.
  const auto step = [&](std::string_view outer, std::string_view inner, double x) {
    undo.beginGroup(outer);
    undo.beginGroup(inner);
    addLine(db, {x, 0, 0}, {x, 1, 0});
    undo.endGroup();
    undo.endGroup();
  };
  // The outer name wins in the first step, the inner one fills in for an empty outer one in the
  // second, and the third has none.
  step("MOVE", "GRIP", 0);
  step("", "COPY", 1);
  step("", "", 2);
  EXPECT_EQ(undo.undoName(), "");
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(undo.undoName(), "COPY");
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(undo.undoName(), "MOVE");
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  EXPECT_EQ(undo.undoName(), "COPY") << "redone, the step is still the copy";
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(undo.undoName(), "COPY");

  // Groups begun without a name take the naming's, while it is set.
  KyDbUndoController::setGroupNaming([] { return std::string("LINE"); });
  step("", "", 3);
  step("OFFSET", "", 4);
  KyDbUndoController::setGroupNaming({});
  EXPECT_EQ(undo.undoName(), "OFFSET");
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // The naming has been cleared by now: the name was stored with the step and isn't asked for
  // again when it is read.
  EXPECT_EQ(undo.undoName(), "LINE");
}

// Past its limit the history tells that it dropped steps and how many it kept.
TEST(KyDbUndo, TheHistoryTellsWhetherTheLimitDroppedSteps)
{
  KyDbDatabase db;
  KyDbUndoController& undo = *db.undoController();
  // Silences the message about the limit, which is not what this test looks at.
  const KyutSink previous = kyutSetOutputSink([](std::string_view) {});
  undo.setHistoryLimit(2);
  lineStep(db, 0);
  lineStep(db, 1);
  EXPECT_FALSE(undo.droppedSteps()) << "two steps fit";
  lineStep(db, 2);
  kyutSetOutputSink(previous);
  EXPECT_TRUE(undo.droppedSteps());
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // Counts both directions: one step that is done and one that can be redone.
  EXPECT_EQ(undo.keptSteps(), 2u) << "an undone step is still kept, for redo";
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(undo.undo(), Kymo::eNotApplicable);
  // With everything kept undone, this is still true: it tells the caller that the start reached
  // here is not that of the drawing.
  EXPECT_TRUE(undo.droppedSteps());
}

TEST(KyDbUndo, MarksSurviveUndoAndRedoAndFollowTheTrimmedHistory)
{
  KyDbDatabase db;
  KyDbUndoController& undo = *db.undoController();
  EXPECT_EQ(undo.undoToMark(), Kymo::eKeyNotFound);
  const KyDbObjectId first = lineStep(db, 0);
  ASSERT_EQ(undo.setMark(), Kymo::eOk);
  lineStep(db, 1);
  lineStep(db, 2);
  // Undone and redone past, the mark still stands where it was set.
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  ASSERT_EQ(undo.redo(), Kymo::eOk);
  // Takes back the two steps made since the mark was set and uses the mark up, so a second call
  // would need a new one.
  ASSERT_EQ(undo.undoToMark(), Kymo::eOk);
  EXPECT_EQ(modelSpaceIds(db), (std::vector<KyDbObjectId>{first}));
  EXPECT_FALSE(undo.hasMark());
  // A mark whose state was undone and then replaced by new work is gone.
  ASSERT_EQ(undo.setMark(), Kymo::eOk);
  // Goes back behind the mark. It could still be reached by a redo, but the new step that follows
  // takes the redo away and the mark with it.
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  lineStep(db, 3);
  EXPECT_EQ(undo.undoToMark(), Kymo::eKeyNotFound);
  // Trimming the oldest steps moves the mark with the history.
  undo.setHistoryLimit(2);
  ASSERT_EQ(undo.setMark(), Kymo::eOk);
  // The mark stands after one step. The second of these two additions makes three, so the limit of
  // 2 drops the oldest and the mark moves from position 1 to 0. Undoing to it takes back both
  // steps; with its old position it would stop one step short.
  lineStep(db, 4);
  lineStep(db, 5);
  ASSERT_EQ(undo.undoToMark(), Kymo::eOk);
  EXPECT_EQ(undo.undoSteps(), 0u);
  undo.beginGroup();
  // Inside an open group the step isn't complete, so there is no state that a mark could stand for
  // or return to.
  EXPECT_EQ(undo.setMark(), Kymo::eNotApplicable);
  EXPECT_EQ(undo.undoToMark(), Kymo::eNotApplicable);
  undo.endGroup();
}

// Reading a file replaces the drawing's objects: those that go say goodbye, so
// nothing keeps watching them; a read that fails keeps them, silent.
TEST(KyDbDatabase, ReadingAFileSaysGoodbyeToTheObjectsItReplaces)
{
  struct Farewells : KyDbObjectReactor {
    void goodbye(const KyDbObject*) override { ++count; }
    int count = 0;
  } farewells; // outlives the drawing whose line it watches
  KyDbTempFile folder("goodbye");
  {
    KyDbDatabase other;
    ASSERT_EQ(other.saveAs(folder.path("other.qdf")), Kymo::eOk);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before it is read.
  std::ofstream(folder.path("text.qdf")) << "not a drawing";
  KyDbDatabase db;
  const KyDbObjectId id = addLine(db, {0, 0, 0}, {1, 0, 0});
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    line->addReactor(&farewells);
  }
  // The failed read must leave the line in place, open as before and with its reactor not told.
  EXPECT_NE(db.readDrawingFile(folder.path("text.qdf")), Kymo::eOk);
  EXPECT_EQ(farewells.count, 0);
  EXPECT_TRUE(KyDbOpenGuard<KyDbLine>(id, KyDbOpenMode::eForRead));
  ASSERT_EQ(db.readDrawingFile(folder.path("other.qdf")), Kymo::eOk);
  // Exactly one goodbye for the one watched line that was replaced.
  EXPECT_EQ(farewells.count, 1);
}
