// KyDbXrefTest.cpp - external references: bind clones, reload of a changed
// file, detach, nested overlays, path changes, and undo of clone operations.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTestEntities.h"
#include "KyDbTestUtil.h"
#include "KyDbTransactionManager.h"
#include "KyDbXrefGraph.h"
#include "KyRxEvent.h"

namespace {
// The line is vertical, from (x, 0) to (x, 1), so the x a caller passes keeps its lines apart:
// saveSite uses 9, 5 and 0. The callers pass a layer of the block's own drawing.
KyDbObjectId addLine(KyDbObjectId block, KyDbObjectId layer, double x)
{
  return append(block, std::make_unique<KyDbLine>(KyGePoint3d(x, 0, 0), KyGePoint3d(x, 1, 0)),
                layer);
}

// The reference goes to the fixed point (1, 1, 0) and no layer is given for it. Tests that check
// the layers of a block's entities therefore treat its references apart from its lines.
KyDbObjectId addReference(KyDbObjectId space, KyDbObjectId block)
{
  return append(space, std::make_unique<KyDbBlockReference>(KyGePoint3d(1, 1, 0), block));
}

std::string nameOf(KyDbObjectId recordId)
{
  KyDbOpenGuard<KyDbSymbolTableRecord> record(recordId, KyDbOpenMode::eForRead);
  // A record that cannot be opened reads as the empty name, so a comparison with an expected name
  // fails instead of the test crashing.
  return record ? record->getName() : "";
}

KyDb::XrefStatus statusOf(KyDbObjectId blockId)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  // A null id and a block that cannot be opened give the same answer as an ordinary block. A test
  // that expects kXrfNotAnXref needs another check that the block is there, such as isNull or a
  // look at its entities.
  return block ? block->xrefStatus() : KyDb::kXrfNotAnXref;
}

/// The records of a table whose names start with the prefix.
std::vector<std::string> namesStartingWith(KyDbObjectId tableId, const std::string& prefix)
{
  KyDbOpenGuard<KyDbSymbolTable> table(tableId, KyDbOpenMode::eForRead);
  std::vector<std::string> names;
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbSymbolTableRecord> record(it.objectId(), KyDbOpenMode::eForRead);
    // rfind with position 0 can match at the very start only, so it tests for a prefix:
    // "Site|Walls" matches "Site|", while "Site$0$Walls" does not.
    if (record && record->getName().rfind(prefix, 0) == 0)
      names.push_back(record->getName());
  }
  return names;
}

/// Saves a drawing with layer "Walls" of the colour, block "Door" of one line on
/// it, and a line and a reference to "Door" in model space.
void saveSite(const std::string& path, std::uint16_t wallsColor, const std::string& extraLayer)
{
  KyDbDatabase site;
  const KyDbObjectId walls = addLayer(site, "Walls", wallsColor);
  // The extra layer gets a line of its own in model space. With "Old" the space holds three
  // entities (the lines at 9 and 0 and the reference to "Door"), with an empty name two. The
  // counts of 3u in the tests below rest on this.
  if (!extraLayer.empty())
    addLine(site.modelSpaceId(), addLayer(site, extraLayer, 2), 9);
  const KyDbObjectId door = addBlock(site, "Door");
  // This line lives inside the block and is not counted among the entities of model space. It
  // makes "Walls" a layer that is also used one level down, which the bind test checks through
  // "Door".
  addLine(door, walls, 5);
  addLine(site.modelSpaceId(), walls, 0);
  addReference(site.modelSpaceId(), door);
  // ASSERT needs a function returning void, and a failure returns from this function alone. The
  // caller goes on unless it wraps the call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(site.saveAs(path), Kymo::eOk);
}

/// The drawing as its DXF text, without the handle seed (undone objects keep
/// their handles used).
std::string drawingText(KyDbDatabase& db, const KyDbTempFile& folder)
{
  const std::string file = folder.path("snapshot.dxf");
  EXPECT_EQ(db.dxfOut(file), Kymo::eOk);
  std::ifstream in(file);
  std::string text, line;
  // The line "$HANDSEED" itself is kept and sets skip to 2, so the next two lines, the group code
  // and the handle value, are dropped while skip counts 2, 1, 0. Without this, the text after an
  // undo would differ from the one before it by the seed alone.
  for (int skip = 0; std::getline(in, line);) {
    if (skip > 0 && skip--)
      continue;
    if (line == "$HANDSEED")
      skip = 2;
    text += line + "\n";
  }
  return text;
}

/// Notes every clone and external-reference event in order, as its name with
/// the clone context or the item's activity; an item that names another block
/// or path than the one expected gets a "!".
class XrefEventLog : public KyRxEventReactor {
public:
  // The log hears events from the moment it is constructed, so a test creates it after the set-up
  // is done; the attach made by the fixture's SetUp is then not in the list.
  XrefEventLog(KyDbObjectId block, std::string path) : mBlock(block), mPath(std::move(path))
  {
    kyrxEvent()->addReactor(this);
  }
  // The event source holds a plain pointer to this object, so the removal has to happen before the
  // object goes away.
  ~XrefEventLog() override { kyrxEvent()->removeReactor(this); }
  void beginDeepClone(KyDbDatabase*, KyDbIdMapping& map) override
  {
    names.push_back("beginDeepClone" + std::to_string(map.deepCloneContext()));
  }
  void beginDeepCloneXlation(KyDbIdMapping&, Kymo::ErrorStatus* status) override
  {
    names.push_back("xlation");
    // Writing an error here is how a reactor vetoes the copy. The operation then goes to
    // abortDeepClone and returns this status, as the case "ReloadWithARefusedClone" expects.
    if (refuse)
      *status = Kymo::eInvalidInput;
  }
  void abortDeepClone(KyDbIdMapping&) override { names.push_back("abortDeepClone"); }
  void endDeepClone(KyDbIdMapping&) override { names.push_back("endDeepClone"); }
  void beginAttach(KyDbDatabase*, const char* path, KyDbDatabase* from) override
  {
    names.push_back(path == mPath ? "beginAttach" : "beginAttach!");
    // The serial number is kept, not the pointer, because the drawing may be destroyed later.
    // KyDbDatabase::fromSerial then answers null, where a stored pointer would dangle.
    readAside.push_back(from->serial());
  }
  void otherAttach(KyDbDatabase*, KyDbDatabase*) override { names.push_back("otherAttach"); }
  void abortAttach(KyDbDatabase*) override { names.push_back("abortAttach"); }
  void endAttach(KyDbDatabase*) override { names.push_back("endAttach"); }
  void xrefSubcommandBindItem(KyDbDatabase*, int activity, const KyDbObjectId& id) override
  {
    blockItem("bindItem", activity, id);
  }
  void xrefSubcommandAttachItem(KyDbDatabase*, int activity, const char* path) override
  {
    pathItem("attachItem", activity, path);
  }
  void xrefSubcommandOverlayItem(KyDbDatabase*, int activity, const char* path) override
  {
    pathItem("overlayItem", activity, path);
  }
  void xrefSubcommandDetachItem(KyDbDatabase*, int activity, const KyDbObjectId& id) override
  {
    blockItem("detachItem", activity, id);
  }
  void xrefSubcommandPathItem(int activity, const KyDbObjectId& id, const char* path) override
  {
    pathItem(id == mBlock ? "pathItem" : "pathItem!", activity, path);
  }
  void xrefSubcommandReloadItem(KyDbDatabase*, int activity, const KyDbObjectId& id) override
  {
    blockItem("reloadItem", activity, id);
  }
  void xrefSubcommandUnloadItem(KyDbDatabase*, int activity, const KyDbObjectId& id) override
  {
    blockItem("unloadItem", activity, id);
  }

  std::vector<std::string> names;
  /// The drawings read aside, and whether all were alive when the sub-command ended.
  std::vector<std::uint32_t> readAside;
  bool readAliveAtEnd = false;
  bool refuse = false;

private:
  void item(const std::string& name, int activity)
  {
    names.push_back(name);
    // Judged at the closing event only, while the operation is still running. With nothing read
    // aside all_of is true for the empty list, so unload, bind and detach also leave
    // readAliveAtEnd true.
    if (activity == KyRx::kXrefEnd || activity == KyRx::kXrefAbort)
      readAliveAtEnd = std::ranges::all_of(
          readAside, [](std::uint32_t serial) { return KyDbDatabase::fromSerial(serial); });
  }
  void blockItem(const std::string& kind, int activity, const KyDbObjectId& id)
  {
    // The start and end of each item and an abort must name the block; the other activities cover
    // the whole sub-command and must carry a null id. A wrong id turns for example "bindItem2"
    // into "bindItem2!", which no expected list contains.
    const bool named = activity == KyRx::kXrefItemStart || activity == KyRx::kXrefItemEnd ||
                       activity == KyRx::kXrefAbort;
    const bool right = named ? id == mBlock : id.isNull();
    item(kind + std::to_string(activity) + (right ? "" : "!"), activity);
  }
  void pathItem(const std::string& kind, int activity, const char* path)
  {
    // Unlike the block items, a path item must carry the expected path with every activity, so
    // there is no case in which an empty path counts as right.
    item(kind + std::to_string(activity) + (path == mPath ? "" : "!"), activity);
  }
  KyDbObjectId mBlock;
  std::string mPath;
};

/// A drawing with "site.qdf" attached as "Site", a line of its own on the
/// dependent layer "Site|Walls" and a reference to the block in model space.
class KyDbXrefFixture : public testing::Test {
protected:
  void SetUp() override
  {
    // Each test starts from the same state: a file with "Walls" in colour 1 and an extra layer
    // "Old", attached as "Site". The file has to exist before attachXref, which loads it at once
    // and creates "Site|Walls".
    saveSite(site(), 1, "Old");
    ASSERT_EQ(db.attachXref(xref, site(), "Site"), Kymo::eOk);
    dependentWalls = lookUp(db.layerTableId(), "Site|Walls");
    ASSERT_FALSE(dependentWalls.isNull());
    // The host's own line keeps the dependent layer in use from outside the reference. This
    // decides whether the record survives a detach and shows whether ids stay the same through
    // bind and reload.
    hostLine = addLine(db.modelSpaceId(), dependentWalls, 20);
    instance = addReference(db.modelSpaceId(), xref);
  }
  std::string site() const { return folder.path("site.qdf"); }

  // Members are destroyed in reverse order, so the drawing and whatever it has loaded go before
  // the folder object that holds the files.
  KyDbTempFile folder{"xref"};
  KyDbDatabase db;
  KyDbObjectId xref, dependentWalls, hostLine, instance;
};

TEST_F(KyDbXrefFixture, BindCopiesTheContentsUnderBoundNamesInTheHostsOrder)
{
  // Taken before the bind, because the block's id stays while its contents are replaced:
  // afterwards these ids must be erased and entitiesOf(xref) must give as many new ones.
  const std::vector<KyDbObjectId> shown = entitiesOf(xref);
  ASSERT_EQ(db.bindXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(statusOf(xref), KyDb::kXrfNotAnXref);
  EXPECT_TRUE(namesStartingWith(db.layerTableId(), "Site|").empty());
  EXPECT_TRUE(namesStartingWith(db.blockTableId(), "Site|").empty());
  EXPECT_EQ(lookUp(db.layerTableId(), "Site$0$Walls"), dependentWalls)
      << "the bound record keeps the id the drawing used";
  EXPECT_EQ(layerOf(hostLine), dependentWalls);

  const std::vector<KyDbObjectId> bound = entitiesOf(xref);
  ASSERT_EQ(bound.size(), shown.size());
  for (KyDbObjectId id : shown)
    EXPECT_TRUE(id.isErased()) << "the bind copies what the reference showed";
  const KyDbObjectId door = lookUp(db.blockTableId(), "Site$0$Door");
  ASSERT_FALSE(door.isNull());
  bool sawDoor = false;
  // Opening a line as a block reference gives an empty guard, which sorts the entities: the
  // reference must point at the bound "Door", each line must be on a layer whose name starts with
  // "Site$0$".
  for (KyDbObjectId id : bound) {
    KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForRead);
    if (reference)
      sawDoor = reference->blockTableRecord() == door;
    else
      EXPECT_EQ(nameOf(layerOf(id)).rfind("Site$0$", 0), 0u);
  }
  EXPECT_TRUE(sawDoor);
  EXPECT_EQ(layerOf(entitiesOf(door).at(0)), dependentWalls);
  // The instance in the host is not rewritten by the bind; it still points at the same block id,
  // which is now an ordinary block.
  KyDbOpenGuard<KyDbBlockReference> reference(instance, KyDbOpenMode::eForRead);
  EXPECT_EQ(reference->blockTableRecord(), xref);
}

TEST_F(KyDbXrefFixture, InsertStyleBindMergesIntoRecordsOfThePlainName)
{
  // The host gets its own "Walls" in colour 5 while the file has colour 1, so the colour tells
  // which record won. "Old" has no counterpart in the host and must come in under its plain name.
  const KyDbObjectId walls = addLayer(db, "Walls", 5);
  ASSERT_EQ(db.bindXrefs({xref}, true), Kymo::eOk);
  EXPECT_TRUE(dependentWalls.isErased());
  EXPECT_EQ(layerOf(hostLine), walls) << "references follow the merge";
  EXPECT_EQ(colorOf(walls), 5) << "the drawing's own record wins";
  for (KyDbObjectId id : entitiesOf(xref)) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    if (KyDbBlockReference::cast(entity.get()))
      continue;
    const std::string layer = nameOf(entity->layerId());
    EXPECT_TRUE(layer == "Walls" || layer == "Old") << layer;
  }
  EXPECT_FALSE(lookUp(db.blockTableId(), "Door").isNull());
  EXPECT_FALSE(lookUp(db.layerTableId(), "Old").isNull());
  // The prefix has neither "|" nor "$0$", so it rules out dependent names and plainly bound names
  // alike.
  EXPECT_TRUE(namesStartingWith(db.layerTableId(), "Site").empty());
}

TEST_F(KyDbXrefFixture, ReloadRefreshesDependentRecordsAndKeepsUsedOnes)
{
  const KyDbObjectId old = lookUp(db.layerTableId(), "Site|Old");
  ASSERT_FALSE(old.isNull());
  // This record belongs to the prefix "Site|" but to neither version of the file, and only the
  // host's line uses it. With "Old", which loses its user on reload, it shows both sides of the
  // rule: unused records go, used ones stay.
  const KyDbObjectId kept = addLayer(db, "Site|Kept", 4);
  addLine(db.modelSpaceId(), kept, 30);
  // The same path is overwritten, with colour 3 for "Walls" and "New" in place of "Old". The host
  // sees nothing of it until reloadXrefs reads the file again.
  saveSite(site(), 3, "New");

  ASSERT_EQ(db.reloadXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(lookUp(db.layerTableId(), "Site|Walls"), dependentWalls);
  EXPECT_EQ(colorOf(dependentWalls), 3) << "the record takes the new version's settings";
  EXPECT_EQ(layerOf(hostLine), dependentWalls);
  EXPECT_FALSE(lookUp(db.layerTableId(), "Site|New").isNull());
  EXPECT_TRUE(old.isErased()) << "a record the new version lacks goes";
  EXPECT_FALSE(kept.isErased()) << "unless something points at it";
  // The contents are replaced, not added to: the new version also has three entities, so a reload
  // that kept the old ones would give six.
  EXPECT_EQ(entitiesOf(xref).size(), 3u);
}

TEST_F(KyDbXrefFixture, DetachRemovesTheReferenceWithItsInstancesAndUnusedRecords)
{
  const KyDbObjectId door = lookUp(db.blockTableId(), "Site|Door");
  const KyDbObjectId holder = addBlock(db, "Holder");
  const KyDbObjectId nested = addReference(holder, xref);
  // A reference inside another block definition makes the detach fail as a whole. Nothing may be
  // erased at that point, not even the instance in model space that a successful detach removes.
  EXPECT_EQ(db.detachXrefs({xref}), Kymo::eDuplicateUsage);
  EXPECT_FALSE(xref.isErased());
  EXPECT_FALSE(instance.isErased());

  // The guard is a temporary that closes at the end of this statement, so the entity is no longer
  // open for write when detachXrefs runs again.
  KyDbOpenGuard<KyDbEntity>(nested, KyDbOpenMode::eForWrite)->erase();
  ASSERT_EQ(db.detachXrefs({xref}), Kymo::eOk);
  EXPECT_TRUE(xref.isErased());
  EXPECT_TRUE(instance.isErased());
  EXPECT_TRUE(door.isErased());
  EXPECT_TRUE(lookUp(db.layerTableId(), "Site|Old").isNull());
  EXPECT_FALSE(dependentWalls.isErased()) << "the drawing's own line still uses it";
  // Model space is a block but not an external reference, which is a different refusal from the
  // one for a block in use.
  EXPECT_EQ(db.detachXrefs({db.modelSpaceId()}), Kymo::eNotApplicable);
}

TEST_F(KyDbXrefFixture, PathToAMissingFileLeavesTheReferenceUnresolvedUntilFixed)
{
  struct Case {
    std::string path;
    Kymo::ErrorStatus status;
    KyDb::XrefStatus xrefStatus;
  };
  // Two ways to fail: a file that does not exist, and a path without a file name, which is
  // expected to fail on opening. Each has its own error and its own status on the block.
  for (const Case& c : {Case{folder.path("gone.qdf"), Kymo::eFileNotFound, KyDb::kXrfFileNotFound},
                        Case{folder.path(""), Kymo::eCantOpenFile, KyDb::kXrfUnresolved}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(db.setXrefPath(xref, c.path), c.status);
    EXPECT_EQ(statusOf(xref), c.xrefStatus);
    EXPECT_TRUE(entitiesOf(xref).empty());
    KyDbOpenGuard<KyDbBlockTableRecord> block(xref, KyDbOpenMode::eForRead);
    // The new path is stored although loading it failed, so the reference shows which file it is
    // waiting for.
    EXPECT_EQ(block->pathName(), c.path);
  }
  // An empty path is refused as an argument, in contrast to the two paths above, which are
  // accepted and then fail to load.
  EXPECT_EQ(db.setXrefPath(xref, ""), Kymo::eInvalidInput);
  ASSERT_EQ(db.setXrefPath(xref, site()), Kymo::eOk);
  EXPECT_EQ(statusOf(xref), KyDb::kXrfResolved);
  EXPECT_EQ(entitiesOf(xref).size(), 3u);
  // The host's line kept this layer record in use while the reference was unresolved, so the
  // successful load finds it again and keeps its id.
  EXPECT_EQ(lookUp(db.layerTableId(), "Site|Walls"), dependentWalls);
}

TEST(KyDbXrefOverlay, NestedOverlaysStayOutOfTheAttachingDrawing)
{
  KyDbTempFile folder("overlay");
  {
    KyDbDatabase inner;
    addLine(inner.modelSpaceId(), addLayer(inner, "Pipes", 3), 0);
    ASSERT_EQ(inner.saveAs(folder.path("inner.qdf")), Kymo::eOk);
  }
  // The middle drawing is saved anew in each round, once with an overlay and once with an
  // attachment. It has a reference to "Inner" and one line, so the host shows one entity when the
  // overlay is left out and two when the attachment is carried along.
  for (bool overlay : {true, false}) {
    SCOPED_TRACE(overlay ? "overlay" : "attachment");
    {
      KyDbDatabase middle;
      KyDbObjectId inner;
      ASSERT_EQ(middle.attachXref(inner, folder.path("inner.qdf"), "Inner", overlay), Kymo::eOk);
      addReference(middle.modelSpaceId(), inner);
      addLine(middle.modelSpaceId(), middle.layerZero(), 5);
      ASSERT_EQ(middle.saveAs(folder.path("middle.qdf")), Kymo::eOk);
    }
    KyDbDatabase db;
    KyDbObjectId xref;
    ASSERT_EQ(db.attachXref(xref, folder.path("middle.qdf"), "Middle"), Kymo::eOk);
    // One expression serves both rounds: the record must be missing for the overlay and present
    // for the attachment. The layer checked next sits two levels deep, as "Middle|Inner|Pipes".
    EXPECT_EQ(lookUp(db.blockTableId(), "Middle|Inner").isNull(), overlay);
    EXPECT_EQ(lookUp(db.layerTableId(), "Middle|Inner|Pipes").isNull(), overlay);
    EXPECT_EQ(entitiesOf(xref).size(), overlay ? 1u : 2u);
  }
}

TEST(KyDbCloneUndo, UndoTakesInsertAndBindBackAndRedoBringsThemAgain)
{
  KyDbTempFile folder("undo");
  saveSite(folder.path("site.qdf"), 1, "Old");
  KyDbDatabase source(false);
  ASSERT_EQ(source.readDrawingFile(folder.path("site.qdf")), Kymo::eOk);
  KyDbDatabase db;
  // The host's own "Walls" in colour 5 meets the layer of the same name in the source drawing, so
  // the insert has a clash of names to settle and to take back.
  addLayer(db, "Walls", 5);
  KyDbObjectId xref, other;
  ASSERT_EQ(db.attachXref(xref, folder.path("site.qdf"), "Site"), Kymo::eOk);
  // The order matters, since each operation is left redone for the next: the bind needs the
  // attached "Site", and the detach needs the id that the attach before it wrote to "other". The
  // lambdas capture by reference, so they see that id when they run.
  const std::vector<std::function<Kymo::ErrorStatus()>> operations = {
      [&] {
        KyDbObjectId block;
        return db.insert(block, "Plan", &source);
      },
      [&] { return db.bindXrefs({xref}); },
      [&] { return db.attachXref(other, folder.path("site.qdf"), "Other"); },
      [&] { return db.detachXrefs({other}); },
  };
  KyDbUndoController& undo = *db.undoController();
  for (std::size_t i = 0; i < operations.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string before = drawingText(db, folder);
    undo.beginGroup();
    ASSERT_EQ(operations[i](), Kymo::eOk);
    undo.endGroup();
    const std::string after = drawingText(db, folder);
    // An operation that changed nothing would pass the undo checks without proving anything, so a
    // difference is required first.
    ASSERT_NE(after, before);
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(drawingText(db, folder), before);
    ASSERT_EQ(undo.redo(), Kymo::eOk);
    EXPECT_EQ(drawingText(db, folder), after);
  }
}

using Names = std::vector<std::string>;

Names joined(std::initializer_list<Names> parts)
{
  Names all;
  for (const Names& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

/// What loading a reference tells between an item's start and end.
const Names kLoad = {"beginAttach", "beginDeepClone4", "otherAttach",
                     "xlation",     "endDeepClone",    "endAttach"};

using XrefOperation =
    std::function<Kymo::ErrorStatus(KyDbDatabase&, KyDbObjectId xref, const std::string& path)>;

// One run of an operation on the fixture's drawing, with the result it must return and the exact
// event list. When refuse is set the log vetoes the copy, so status must then be the error the log
// writes.
struct EventCase {
  const char* name;
  const char* file; // the path the items should name
  XrefOperation run;
  Kymo::ErrorStatus status;
  Names events;
  bool refuse = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to be in the same namespace as the
// type. Otherwise a failing parameter is shown as raw bytes.
void PrintTo(const EventCase& c, std::ostream* os)
{
  *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class KyDbXrefEvents : public KyDbXrefFixture, public testing::WithParamInterface<EventCase> {};

Kymo::ErrorStatus attachOther(KyDbDatabase& db, const std::string& path, bool overlay)
{
  // The name "Other" avoids a clash with "Site", which the fixture has attached already, even when
  // both use the same file. The new id is dropped because the events of an attachment are checked
  // by path.
  KyDbObjectId other;
  return db.attachXref(other, path, "Other", overlay);
}

TEST_P(KyDbXrefEvents, ComeInTheHostsOrderAndKeepTheReadDrawingsToTheEnd)
{
  const EventCase& c = GetParam();
  const std::string path = folder.path(c.file);
  std::vector<std::uint32_t> read;
  {
    // The log lives in an inner scope, so it is removed as a reactor before the drawings read
    // aside are looked at once more by their serial numbers.
    XrefEventLog log(xref, path);
    log.refuse = c.refuse;
    EXPECT_EQ(c.run(db, xref, path), c.status);
    EXPECT_EQ(log.names, c.events);
    EXPECT_TRUE(log.readAliveAtEnd);
    read = log.readAside;
  }
  // What was read stays while its reference shows it; a failed load lets go of it.
  for (std::uint32_t serial : read)
    EXPECT_EQ(KyDbDatabase::fromSerial(serial) != nullptr, c.status == Kymo::eOk);
}

INSTANTIATE_TEST_SUITE_P(
    Subcommands, KyDbXrefEvents,
    testing::Values(
        EventCase{"Attach", "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId, const std::string& path) {
                    return attachOther(db, path, false);
                  },
                  Kymo::eOk,
                  joined({{"attachItem0", "attachItem2"}, kLoad, {"attachItem3", "attachItem4"}})},
        EventCase{
            "Overlay", "site.qdf",
            [](KyDbDatabase& db, KyDbObjectId, const std::string& path) {
              return attachOther(db, path, true);
            },
            Kymo::eOk,
            joined({{"overlayItem0", "overlayItem2"}, kLoad, {"overlayItem3", "overlayItem4"}})},
        EventCase{"AttachOfAMissingFile",
                  "gone.qdf",
                  [](KyDbDatabase& db, KyDbObjectId, const std::string& path) {
                    // Nothing is read when the file is missing, so the list goes from the item's
                    // start straight to the abort, with no entry of kLoad and no closing pair 3
                    // and 4.
                    return attachOther(db, path, false);
                  },
                  Kymo::eFileNotFound,
                  {"attachItem0", "attachItem2", "attachItem6"}},
        EventCase{"Reload", "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                    return db.reloadXrefs({xref});
                  },
                  Kymo::eOk,
                  joined({{"reloadItem0", "reloadItem2"}, kLoad, {"reloadItem3", "reloadItem4"}})},
        EventCase{"ReloadWithARefusedClone",
                  "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                    // The veto comes at "xlation", after the drawing was read and the copy begun.
                    // Both open pairs must therefore be closed by their abort events, the inner
                    // one (clone) before the outer one (attach).
                    return db.reloadXrefs({xref});
                  },
                  Kymo::eInvalidInput,
                  {"reloadItem0", "reloadItem2", "beginAttach", "beginDeepClone4", "otherAttach",
                   "xlation", "abortDeepClone", "abortAttach", "reloadItem6"},
                  true},
        EventCase{"Unload",
                  "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                    return db.unloadXrefs({xref});
                  },
                  Kymo::eOk,
                  {"unloadItem0", "unloadItem2", "unloadItem3", "unloadItem4"}},
        EventCase{"Bind",
                  "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                    // The bind copies from the drawing already loaded, so there is a clone but no
                    // attach event. The clone context tells the operations apart: 3 here, 9 for
                    // the insert style, 4 for a load.
                    return db.bindXrefs({xref});
                  },
                  Kymo::eOk,
                  {"bindItem0", "bindItem2", "beginDeepClone3", "xlation", "endDeepClone",
                   "bindItem3", "bindItem4"}},
        EventCase{"InsertStyleBind",
                  "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                    return db.bindXrefs({xref}, true);
                  },
                  Kymo::eOk,
                  {"bindItem0", "bindItem2", "beginDeepClone9", "xlation", "endDeepClone",
                   "bindItem3", "bindItem4"}},
        EventCase{"BindOfAnUnloadedReference",
                  "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                    // The unload is part of the run, so its four events come first in the list.
                    // The bind then has no loaded drawing to copy and aborts before a clone
                    // begins.
                    db.unloadXrefs({xref});
                    return db.bindXrefs({xref});
                  },
                  Kymo::eXrefNotLoaded,
                  {"unloadItem0", "unloadItem2", "unloadItem3", "unloadItem4", "bindItem0",
                   "bindItem2", "bindItem6"}},
        EventCase{"Detach",
                  "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                    return db.detachXrefs({xref});
                  },
                  Kymo::eOk,
                  {"detachItem0", "detachItem2", "detachItem3", "detachItem4"}},
        EventCase{"DetachOfAReferenceABlockShows",
                  "site.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                    // The block "Holder" is made while the log is listening; adding it and its
                    // reference produces none of the logged events, so the list holds the detach
                    // alone.
                    addReference(addBlock(db, "Holder"), xref);
                    return db.detachXrefs({xref});
                  },
                  Kymo::eDuplicateUsage,
                  {"detachItem0", "detachItem2", "detachItem6"}},
        EventCase{"PathChange", "copy.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string& path) {
                    // The file must exist before the path is set. The change of path encloses a
                    // reload: the outer start and end are path events, the item's start and end in
                    // between are reload events.
                    saveSite(path, 2, "");
                    return db.setXrefPath(xref, path);
                  },
                  Kymo::eOk,
                  joined({{"pathItem0", "reloadItem2"}, kLoad, {"reloadItem3", "pathItem4"}})},
        EventCase{"PathToAMissingFile",
                  "gone.qdf",
                  [](KyDbDatabase& db, KyDbObjectId xref, const std::string& path) {
                    return db.setXrefPath(xref, path);
                  },
                  Kymo::eFileNotFound,
                  {"pathItem0", "reloadItem2", "pathItem6"}}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(KyDbXrefFixture, RefusedOperationsTellNothing)
{
  XrefEventLog log(xref, site());
  EXPECT_EQ(db.reloadXrefs({db.modelSpaceId()}), Kymo::eNotApplicable);
  EXPECT_EQ(db.setXrefPath(xref, ""), Kymo::eInvalidInput);
  // A block of another drawing is refused as well. Each of the three calls fails on its arguments,
  // before the first sub-command event is sent.
  KyDbDatabase other;
  EXPECT_EQ(db.unloadXrefs({other.modelSpaceId()}), Kymo::eWrongDatabase);
  EXPECT_TRUE(log.names.empty());
}

/// What the user sees of a reference, and the drawing it keeps loaded (the
/// very one, so that ids into it hold).
struct XrefState {
  // The default value stands for a reference that is gone, which is what stateOf returns when the
  // block cannot be opened.
  bool erased = true;
  KyDb::XrefStatus status = KyDb::kXrfNotAnXref;
  std::size_t shown = 0;
  std::string path;
  // Compared as an address: after an undo the block must show the same drawing object as before,
  // and a fresh copy read from the file would not be equal.
  const KyDbDatabase* drawing = nullptr;
  bool operator==(const XrefState&) const = default;
};

void PrintTo(const XrefState& s, std::ostream* os)
{
  *os << (s.erased ? "erased " : "") << "status " << s.status << ", " << s.shown << " shown, \""
      << s.path << "\", drawing " << s.drawing;
}

XrefState stateOf(KyDbObjectId xref)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(xref, KyDbOpenMode::eForRead);
  if (!block)
    return {};
  return {false, block->xrefStatus(), entitiesOf(xref).size(), block->pathName(),
          block->xrefDatabase()};
}

// The split matters to the undo: what prepare does stays outside the group and must survive it,
// and what run does must be taken back completely.
struct UndoCase {
  const char* name;
  XrefOperation prepare; // outside the undo group, may be empty
  XrefOperation run;
};

void PrintTo(const UndoCase& c, std::ostream* os)
{
  *os << c.name;
}

class KyDbXrefUndo : public KyDbXrefFixture, public testing::WithParamInterface<UndoCase> {};

TEST_P(KyDbXrefUndo, RestoresTheLoadStateWithTheContents)
{
  const UndoCase& c = GetParam();
  if (c.prepare)
    c.prepare(db, xref, site());
  const XrefState before = stateOf(xref);
  KyDbUndoController& undo = *db.undoController();
  undo.beginGroup();
  // The result is not checked, because some cases fail on purpose, such as a reload of a vanished
  // file. Such a failure still changes the load state, and that change must be undone too.
  c.run(db, xref, site());
  undo.endGroup();
  const XrefState after = stateOf(xref);
  ASSERT_NE(after, before);
  // The second round shows that undo and redo leave their records usable, and that the drawing let
  // go by one step can be brought back again by the next.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(stateOf(xref), before);
    ASSERT_EQ(undo.redo(), Kymo::eOk);
    EXPECT_EQ(stateOf(xref), after);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Subcommands, KyDbXrefUndo,
    testing::Values(UndoCase{"Unload",
                             {},
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                               return db.unloadXrefs({xref});
                             }},
                    UndoCase{"ReloadOfAnUnloadedReference",
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                               return db.unloadXrefs({xref});
                             },
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                               return db.reloadXrefs({xref});
                             }},
                    UndoCase{"ReloadOfAChangedFile",
                             [](KyDbDatabase&, KyDbObjectId, const std::string& site) {
                               // The file holds the new version before the undo group begins, with
                               // two entities in place of three. Undoing the reload therefore
                               // cannot get the old contents by reading the file again.
                               saveSite(site, 3, "");
                               return Kymo::eOk;
                             },
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                               return db.reloadXrefs({xref});
                             }},
                    UndoCase{"ReloadOfAVanishedFile",
                             [](KyDbDatabase&, KyDbObjectId, const std::string& site) {
                               // With the file removed the reload fails and the reference loses
                               // what it showed; the undo has to restore it although there is no
                               // file left to read.
                               std::filesystem::remove(site);
                               return Kymo::eOk;
                             },
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                               return db.reloadXrefs({xref});
                             }},
                    UndoCase{"Detach",
                             {},
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                               return db.detachXrefs({xref});
                             }},
                    UndoCase{"PathToAMissingFile",
                             {},
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string& site) {
                               return db.setXrefPath(xref, site + ".gone");
                             }},
                    UndoCase{"PathBackFromAMissingFile",
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string& site) {
                               // Starts from the broken state, so here the undo must go back to a
                               // reference without a drawing, and the redo must show the loaded
                               // one again.
                               return db.setXrefPath(xref, site + ".gone");
                             },
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string& site) {
                               return db.setXrefPath(xref, site);
                             }},
                    UndoCase{"Bind",
                             {},
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                               return db.bindXrefs({xref});
                             }},
                    UndoCase{"InsertStyleBind",
                             {},
                             [](KyDbDatabase& db, KyDbObjectId xref, const std::string&) {
                               return db.bindXrefs({xref}, true);
                             }}),
    [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST_F(KyDbXrefFixture, AbortedTransactionPutsTheLoadStateBack)
{
  KyDbTransactionManager& transactions = *db.transactionManager();
  const XrefState before = stateOf(xref);
  // The transaction takes the place of an undo group. The unload must be visible inside it, and
  // aborting must bring back status, contents and the very drawing compared in XrefState.
  transactions.startTransaction();
  ASSERT_EQ(db.unloadXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(statusOf(xref), KyDb::kXrfUnloaded);
  ASSERT_EQ(transactions.abortTransaction(), Kymo::eOk);
  EXPECT_EQ(stateOf(xref), before) << "with the drawing it showed";
  EXPECT_EQ(entitiesOf(xref).size(), 3u);
}

TEST_F(KyDbXrefFixture, LoadStateStaysOutOfFiles)
{
  ASSERT_EQ(db.unloadXrefs({xref}), Kymo::eOk);
  // The host is saved while the reference is unloaded, yet neither format may carry that state:
  // the DXF text has no "Xrecord", and the native file reads back as unresolved, not as unloaded.
  EXPECT_EQ(drawingText(db, folder).find("Xrecord"), std::string::npos);
  ASSERT_EQ(db.saveAs(folder.path("host.qdf")), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(folder.path("host.qdf")), Kymo::eOk);
  EXPECT_EQ(statusOf(lookUp(read.blockTableId(), "Site")), KyDb::kXrfUnresolved)
      << "a reference read from a file waits for its reload";
}

/// Saves "middle.qdf", which refers to the folder's "inner.qdf" as "Inner" by
/// one reference in model space.
void saveMiddle(const KyDbTempFile& folder)
{
  KyDbDatabase middle;
  KyDbObjectId inner;
  // "inner.qdf" must have been saved to the folder first, since attaching loads it. Callers wrap
  // this function in ASSERT_NO_FATAL_FAILURE, as an ASSERT here does not stop them.
  ASSERT_EQ(middle.attachXref(inner, folder.path("inner.qdf"), "Inner"), Kymo::eOk);
  addReference(middle.modelSpaceId(), inner);
  ASSERT_EQ(middle.saveAs(folder.path("middle.qdf")), Kymo::eOk);
}

/// Saves "inner.qdf" with one line on its layer "Pipes", and "middle.qdf".
void saveNested(const KyDbTempFile& folder)
{
  {
    KyDbDatabase inner;
    addLine(inner.modelSpaceId(), addLayer(inner, "Pipes", 3), 0);
    ASSERT_EQ(inner.saveAs(folder.path("inner.qdf")), Kymo::eOk);
  }
  saveMiddle(folder);
}
} // namespace

TEST(KyDbXrefNested, BindingAReferenceBindsTheReferencesItCarries)
{
  KyDbTempFile folder("nested");
  ASSERT_NO_FATAL_FAILURE(saveNested(folder));
  struct Case {
    bool insertStyle;
    const char* block;
    const char* layer;
  };
  // Each "|" of a dependent name becomes "$0$" in a plain bind, so the layer "Middle|Inner|Pipes"
  // ends as "Middle$0$Inner$0$Pipes". The insert style drops the prefixes of both levels and
  // leaves "Pipes".
  for (const Case& c :
       {Case{false, "Middle$0$Inner", "Middle$0$Inner$0$Pipes"}, Case{true, "Inner", "Pipes"}}) {
    SCOPED_TRACE(c.block);
    KyDbDatabase db;
    KyDbObjectId xref;
    ASSERT_EQ(db.attachXref(xref, folder.path("middle.qdf"), "Middle"), Kymo::eOk);
    const KyDbObjectId carried = lookUp(db.blockTableId(), "Middle|Inner");
    ASSERT_FALSE(carried.isNull());
    ASSERT_EQ(db.bindXrefs({xref}, c.insertStyle), Kymo::eOk);
    const KyDbObjectId bound = lookUp(db.blockTableId(), c.block);
    // Needed before the status check, since statusOf gives the same answer for a null id as for an
    // ordinary block.
    ASSERT_FALSE(bound.isNull());
    EXPECT_EQ(statusOf(bound), KyDb::kXrfNotAnXref) << "an ordinary block now";
    ASSERT_EQ(entitiesOf(bound).size(), 1u);
    const KyDbObjectId pipes = lookUp(db.layerTableId(), c.layer);
    ASSERT_FALSE(pipes.isNull());
    EXPECT_EQ(layerOf(entitiesOf(bound)[0]), pipes);
    EXPECT_TRUE(namesStartingWith(db.blockTableId(), "Middle|").empty());
    EXPECT_TRUE(namesStartingWith(db.layerTableId(), "Middle|").empty());
    KyDbOpenGuard<KyDbBlockReference> reference(entitiesOf(xref).at(0), KyDbOpenMode::eForRead);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->blockTableRecord(), bound);
  }
}

namespace {
KyDbDatabase* xrefDatabaseOf(KyDbObjectId blockId)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  return block ? block->xrefDatabase() : nullptr;
}

/// Notes, when an unload item ends, whether the drawing the block showed is still alive.
class UnloadWatch : public KyRxEventReactor {
public:
  explicit UnloadWatch(std::uint32_t serial) : mSerial(serial) { kyrxEvent()->addReactor(this); }
  ~UnloadWatch() override { kyrxEvent()->removeReactor(this); }
  void xrefSubcommandUnloadItem(KyDbDatabase*, int activity, const KyDbObjectId&) override
  {
    // Recorded at the end of the item, the last point where a reactor may still want to name
    // objects of the unloaded drawing.
    if (activity == KyRx::kXrefItemEnd)
      aliveAtItemEnd = KyDbDatabase::fromSerial(mSerial) != nullptr;
  }
  bool aliveAtItemEnd = false;

private:
  std::uint32_t mSerial;
};

TEST_F(KyDbXrefFixture, ALoadedReferenceKeepsItsDrawingUntilItIsLetGo)
{
  KyDbDatabase* shown = xrefDatabaseOf(xref);
  ASSERT_NE(shown, nullptr);
  // The link goes both ways: the block names its drawing, and the drawing names the block that
  // shows it. The host is shown by no block, so its own link is null.
  EXPECT_EQ(shown->xrefBlockId(), xref);
  EXPECT_TRUE(db.xrefBlockId().isNull());
  EXPECT_EQ(namesStartingWith(shown->layerTableId(), "Walls").size(), 1u) << "its own names";
  EXPECT_EQ(xrefDatabaseOf(db.modelSpaceId()), nullptr) << "no reference";

  const std::uint32_t first = shown->serial();
  UnloadWatch watch(first);
  ASSERT_EQ(db.unloadXrefs({xref}), Kymo::eOk);
  EXPECT_TRUE(watch.aliveAtItemEnd) << "the unload's events can still name its objects";
  // No undo group is open here, so nothing else holds the drawing and it is gone once the call
  // returns. Only the serial may be used from here on; the pointer in "shown" is stale until it is
  // set again.
  EXPECT_EQ(KyDbDatabase::fromSerial(first), nullptr);
  EXPECT_EQ(xrefDatabaseOf(xref), nullptr);

  ASSERT_EQ(db.reloadXrefs({xref}), Kymo::eOk);
  shown = xrefDatabaseOf(xref);
  ASSERT_NE(shown, nullptr);
  const std::uint32_t second = shown->serial();
  ASSERT_EQ(db.reloadXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(KyDbDatabase::fromSerial(second), nullptr) << "a reload reads the drawing anew";
  ASSERT_EQ(db.detachXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(xrefDatabaseOf(xref), nullptr);
  // Counts the open drawings other than the host. None may remain after the detach, which shows
  // that the loads above did not leave one behind.
  EXPECT_EQ(
      std::ranges::count_if(kydbActiveDatabaseArray(), [&](KyDbDatabase* d) { return d != &db; }),
      0);
}

/// What a bind's mapping makes of the given ids when the clone ends.
class BindWatch : public KyRxEventReactor {
public:
  explicit BindWatch(std::vector<KyDbObjectId> ids) : mIds(std::move(ids))
  {
    kyrxEvent()->addReactor(this);
  }
  ~BindWatch() override { kyrxEvent()->removeReactor(this); }
  void endDeepClone(KyDbIdMapping& map) override
  {
    // The mapping is only handed in for the duration of the event, so the ids are translated here
    // and the results kept in the order of mIds. More than one clone would append more results;
    // the tests check the count for that reason.
    for (KyDbObjectId id : mIds)
      translated.push_back(map.translated(id));
  }
  std::vector<KyDbObjectId> translated;

private:
  std::vector<KyDbObjectId> mIds;
};
/// Names the drawing being copied by the host's graph as the copy begins, and
/// fails the copy when asked.
class LoadWatch : public KyRxEventReactor {
public:
  LoadWatch(KyDbDatabase& host, Kymo::ErrorStatus failWith) : mHost(host), mFailWith(failWith)
  {
    kyrxEvent()->addReactor(this);
  }
  ~LoadWatch() override { kyrxEvent()->removeReactor(this); }
  void beginDeepClone(KyDbDatabase*, KyDbIdMapping& map) override
  {
    // The graph is built from the host in the middle of the load, and the drawing being copied is
    // looked up in it. "(none)" means that the host was not yet linked to that drawing when the
    // copy began.
    KyDbXrefGraph graph;
    const KyDbXrefGraphNode* node =
        kydbGetXrefGraph(graph, &mHost) == Kymo::eOk ? graph.xrefNode(map.origDb()) : nullptr;
    name = node ? node->name() : "(none)";
  }
  void beginDeepCloneXlation(KyDbIdMapping&, Kymo::ErrorStatus* es) override { *es = mFailWith; }
  std::string name;

private:
  KyDbDatabase& mHost;
  Kymo::ErrorStatus mFailWith;
};

// What copies a reference's records can name its drawing already; a copy that
// fails leaves the block linked to no drawing.
TEST_F(KyDbXrefFixture, TheDrawingIsNamedWhileItsLoadCopiesItAndUnlinkedWhenTheCopyFails)
{
  for (const Kymo::ErrorStatus es : {Kymo::eOk, Kymo::eInvalidInput}) {
    SCOPED_TRACE(es == Kymo::eOk ? "copied" : "failed");
    KyDbDatabase host;
    KyDbObjectId block;
    LoadWatch watch(host, es);
    EXPECT_EQ(host.attachXref(block, site(), "Site"), es);
    EXPECT_EQ(watch.name, "Site");
    // After a failed attach the id may not have been handed back, but the block is in the table
    // all the same and is found by its name.
    if (block.isNull())
      block = lookUp(host.blockTableId(), "Site");
    EXPECT_EQ(xrefDatabaseOf(block) != nullptr, es == Kymo::eOk);
    KyDbXrefGraph graph;
    ASSERT_EQ(kydbGetXrefGraph(graph, &host), Kymo::eOk);
    // The root and "Site" are both there whether or not the copy succeeded; a failed load only
    // leaves the second node without a drawing.
    ASSERT_EQ(graph.numNodes(), 2u);
    EXPECT_EQ(graph.node(1)->database() != nullptr, es == Kymo::eOk);
  }
}

TEST_F(KyDbXrefFixture, ABindMapsTheReferencedDrawingsObjectsToTheirCopies)
{
  for (const bool insertStyle : {false, true}) {
    SCOPED_TRACE(insertStyle ? "insert-style" : "plain");
    KyDbDatabase host;
    KyDbObjectId block;
    ASSERT_EQ(host.attachXref(block, site(), "Site"), Kymo::eOk);
    KyDbDatabase* shown = xrefDatabaseOf(block);
    ASSERT_NE(shown, nullptr);
    std::vector<KyDbObjectId> there = entitiesOf(shown->modelSpaceId());
    ASSERT_FALSE(there.empty());
    // The layer goes last on purpose: the loop below stops one short of the end to check the
    // entities, and the layer is then checked by back().
    there.push_back(lookUp(shown->layerTableId(), "Walls"));
    // Looked up before the bind, because the name "Site|Walls" no longer exists afterwards. A
    // plain bind renames that record and keeps its id, and the insert style gives the host's
    // "Walls" instead.
    const KyDbObjectId dependent = lookUp(host.layerTableId(), "Site|Walls");
    // Created after the attach, so the load's own clone is not recorded and the results come from
    // the bind alone.
    BindWatch watch(there);
    ASSERT_EQ(host.bindXrefs({block}, insertStyle), Kymo::eOk);
    ASSERT_EQ(watch.translated.size(), there.size());
    const std::vector<KyDbObjectId> bound = entitiesOf(block);
    for (std::size_t i = 0; i + 1 < there.size(); ++i)
      EXPECT_NE(std::ranges::find(bound, watch.translated[i]), bound.end()) << i;
    EXPECT_EQ(watch.translated.back(),
              insertStyle ? lookUp(host.layerTableId(), "Walls") : dependent);
  }
}

TEST(KyDbXrefNested, CarriedReferencesLoadTheirOwnDrawingsSharedWithTheHost)
{
  KyDbTempFile folder("carried");
  const auto saveInner = [&](int lines) {
    KyDbDatabase inner;
    for (int i = 0; i < lines; ++i)
      addLine(inner.modelSpaceId(), addLayer(inner, "Pipes" + std::to_string(i), 3), i);
    ASSERT_EQ(inner.saveAs(folder.path("inner.qdf")), Kymo::eOk);
  };
  saveInner(1);
  ASSERT_NO_FATAL_FAILURE(saveMiddle(folder));
  // The middle drawing was saved when "inner.qdf" had one line. The count of 2 further down thus
  // proves that the file itself is read, not something kept in "middle.qdf".
  saveInner(2); // changed since the middle drawing was saved

  KyDbDatabase db;
  KyDbObjectId xref;
  ASSERT_EQ(db.attachXref(xref, folder.path("middle.qdf"), "Middle"), Kymo::eOk);
  KyDbDatabase* middle = xrefDatabaseOf(xref);
  ASSERT_NE(middle, nullptr);
  const KyDbObjectId ownInner = lookUp(middle->blockTableId(), "Inner");
  KyDbDatabase* inner = xrefDatabaseOf(ownInner);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->xrefBlockId(), ownInner);
  const KyDbObjectId carried = lookUp(db.blockTableId(), "Middle|Inner");
  // Two blocks share one drawing: "Inner" in the middle drawing and "Middle|Inner" in the host.
  // The drawing's back link names the first, which loaded it.
  EXPECT_EQ(xrefDatabaseOf(carried), inner);
  EXPECT_EQ(statusOf(carried), KyDb::kXrfResolved);
  EXPECT_EQ(entitiesOf(carried).size(), 2u) << "the file as it is now";

  ASSERT_EQ(db.unloadXrefs({xref}), Kymo::eOk);
  EXPECT_EQ(xrefDatabaseOf(carried), nullptr);
  EXPECT_EQ(statusOf(carried), KyDb::kXrfUnloaded);
}

// What a reference carries is mapped through both loads to what the bind keeps.
TEST(KyDbXrefNested, ABindMapsTheCarriedDrawingsObjectsToTheirCopiesHere)
{
  KyDbTempFile folder("nestedmap");
  ASSERT_NO_FATAL_FAILURE(saveNested(folder));
  for (const bool insertStyle : {false, true}) {
    SCOPED_TRACE(insertStyle ? "insert-style" : "plain");
    KyDbDatabase host;
    KyDbObjectId block;
    ASSERT_EQ(host.attachXref(block, folder.path("middle.qdf"), "Middle"), Kymo::eOk);
    const KyDbObjectId carried = lookUp(host.blockTableId(), "Middle|Inner");
    KyDbDatabase* inner = xrefDatabaseOf(carried);
    ASSERT_NE(inner, nullptr);
    const std::vector<KyDbObjectId> there = entitiesOf(inner->modelSpaceId());
    ASSERT_EQ(there.size(), 1u);
    BindWatch watch(there);
    ASSERT_EQ(host.bindXrefs({block}, insertStyle), Kymo::eOk);
    ASSERT_EQ(watch.translated.size(), 1u);
    // An id left in the inner or the middle drawing would mean that only one of the two loads was
    // followed back; the copy must be in the host.
    EXPECT_EQ(watch.translated[0].database(), &host);
    EXPECT_EQ(watch.translated[0], entitiesOf(carried).at(0));
  }
}

// A bind taken back leaves what the loads mapped, so that the next bind maps
// the drawings' objects (the carried drawing's too) to their copies again.
TEST(KyDbXrefNested, ABindTakenBackLeavesTheLoadsMappingForTheNextBind)
{
  KyDbTempFile folder("takenback");
  ASSERT_NO_FATAL_FAILURE(saveNested(folder));
  const auto bound = [](KyDbDatabase& db, KyDbObjectId block) {
    KyDbUndoController& undo = *db.undoController();
    undo.beginGroup();
    EXPECT_EQ(db.bindXrefs({block}), Kymo::eOk);
    undo.endGroup();
    // The local is a reference to the controller owned by the drawing, so its address stays valid
    // after the lambda returns, as long as the drawing lives.
    return &undo;
  };
  struct Way {
    const char* name;
    std::function<void(KyDbDatabase&, KyDbObjectId)> bindAndTakeBack;
  };
  const Way ways[] = {
      {"Undo", [&](KyDbDatabase& db, KyDbObjectId block) { bound(db, block)->undo(); }},
      {"UndoOfTheRedo",
       [&](KyDbDatabase& db, KyDbObjectId block) {
         KyDbUndoController* undo = bound(db, block);
         undo->undo();
         undo->redo();
         // The second undo takes back a bind that came from redo and not from bindXrefs, so the
         // load's mapping has to survive that path as well.
         undo->undo();
       }},
      {"AbortedTransaction",
       [](KyDbDatabase& db, KyDbObjectId block) {
         db.transactionManager()->startTransaction();
         EXPECT_EQ(db.bindXrefs({block}), Kymo::eOk);
         db.transactionManager()->abortTransaction();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    KyDbDatabase host;
    KyDbObjectId block;
    ASSERT_EQ(host.attachXref(block, folder.path("middle.qdf"), "Middle"), Kymo::eOk);
    const KyDbObjectId carried = lookUp(host.blockTableId(), "Middle|Inner");
    ASSERT_NE(xrefDatabaseOf(block), nullptr);
    ASSERT_NE(xrefDatabaseOf(carried), nullptr);
    const std::vector<KyDbObjectId> there = {
        entitiesOf(xrefDatabaseOf(block)->modelSpaceId()).at(0),
        entitiesOf(xrefDatabaseOf(carried)->modelSpaceId()).at(0)};
    way.bindAndTakeBack(host, block);
    ASSERT_EQ(statusOf(block), KyDb::kXrfResolved);
    // The watch starts after the first bind was taken back, so the two results it collects come
    // from the second bind. The ids in "there" were read before either of them.
    BindWatch watch(there);
    ASSERT_EQ(host.bindXrefs({block}), Kymo::eOk);
    ASSERT_EQ(watch.translated.size(), 2u);
    EXPECT_EQ(watch.translated[0], entitiesOf(block).at(0)) << "the middle drawing's reference";
    EXPECT_EQ(watch.translated[1], entitiesOf(carried).at(0)) << "the carried drawing's line";
  }
}

TEST(KyDbXrefNested, DrawingsThatReferToEachOtherLoadOnce)
{
  KyDbTempFile folder("circle");
  // Both files must exist before either can refer to the other, so they are first saved with a
  // line each; the second loop reopens them and adds the references.
  for (const char* name : {"a", "b"}) {
    KyDbDatabase drawing;
    addLine(drawing.modelSpaceId(), drawing.layerZero(), 0);
    ASSERT_EQ(drawing.saveAs(folder.path(std::string(name) + ".qdf")), Kymo::eOk);
  }
  for (const auto& [from, to] : {std::pair{"a", "b"}, std::pair{"b", "a"}}) {
    KyDbDatabase drawing(false);
    ASSERT_EQ(drawing.readDrawingFile(folder.path(std::string(from) + ".qdf")), Kymo::eOk);
    KyDbObjectId other;
    drawing.attachXref(other, folder.path(std::string(to) + ".qdf"), to);
    addReference(drawing.modelSpaceId(), other);
    ASSERT_EQ(drawing.saveAs(folder.path(std::string(from) + ".qdf")), Kymo::eOk);
  }
  KyDbDatabase db;
  KyDbObjectId xref;
  ASSERT_EQ(db.attachXref(xref, folder.path("a.qdf"), "A"), Kymo::eOk);
  KyDbDatabase* a = xrefDatabaseOf(xref);
  ASSERT_NE(a, nullptr);
  KyDbDatabase* b = xrefDatabaseOf(lookUp(a->blockTableId(), "b"));
  ASSERT_NE(b, nullptr);
  // The chain a, b, a is cut at the second "a": that block stays unresolved and is given no
  // drawing of its own, which keeps the load from running in a circle.
  EXPECT_EQ(statusOf(lookUp(b->blockTableId(), "a")), KyDb::kXrfUnresolved);
}

/// The graph as text: each node "name status" (the root by "*"), then each
/// edge "from>to", in the graph's order.
std::vector<std::string> describe(const KyDbXrefGraph& graph)
{
  const auto label = [&](const KyDbXrefGraphNode* node) {
    return node == graph.rootNode() ? std::string("*") : node->name();
  };
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < graph.numNodes(); ++i)
    lines.push_back(label(graph.node(i)) + " " + std::to_string(graph.node(i)->xrefStatus()));
  // All nodes are listed before the first edge, so the host with its two nested references gives
  // "* 1", "Middle 1", "Middle|Inner 1", then "*>Middle" and "Middle>Middle|Inner".
  for (std::size_t i = 0; i < graph.numNodes(); ++i)
    for (const KyDbXrefGraphNode* to : graph.node(i)->out())
      lines.push_back(label(graph.node(i)) + ">" + label(to));
  return lines;
}

/// The host refers to "Middle", which refers to "Inner", each by one
/// reference in model space.
class KyDbXrefGraphFixture : public testing::Test {
protected:
  void SetUp() override
  {
    KyDbDatabase inner;
    addLine(inner.modelSpaceId(), inner.layerZero(), 0);
    ASSERT_EQ(inner.saveAs(folder.path("inner.qdf")), Kymo::eOk);
    ASSERT_NO_FATAL_FAILURE(saveMiddle(folder));
    ASSERT_EQ(db.attachXref(xref, folder.path("middle.qdf"), "Middle"), Kymo::eOk);
    instance = addReference(db.modelSpaceId(), xref);
  }
  KyDbTempFile folder{"graph"};
  KyDbDatabase db;
  KyDbObjectId xref, instance;
};

TEST(KyDbXrefGraph, ADrawingWithoutReferencesIsItsOwnRoot)
{
  KyDbTempFile folder("alone");
  KyDbDatabase db;
  KyDbXrefGraph graph;
  ASSERT_EQ(kydbGetXrefGraph(graph, &db), Kymo::eOk);
  EXPECT_EQ(describe(graph), (std::vector<std::string>{"* 1"}));
  EXPECT_EQ(graph.rootNode()->name(), "") << "never saved";
  EXPECT_TRUE(graph.rootNode()->btrId().isNull());
  EXPECT_EQ(graph.xrefNode(&db), graph.rootNode());
  EXPECT_EQ(graph.xrefNode(nullptr), nullptr);

  ASSERT_EQ(db.saveAs(folder.path("alone.qdf")), Kymo::eOk);
  ASSERT_EQ(kydbGetXrefGraph(graph, &db), Kymo::eOk);
  EXPECT_EQ(graph.numNodes(), 1u) << "filled anew";
  EXPECT_EQ(graph.rootNode()->name(), folder.path("alone.qdf"));

  // A null drawing is reported as an error, and the graph is emptied, so the result of the
  // previous call cannot be mistaken for the new one.
  EXPECT_EQ(kydbGetXrefGraph(graph, nullptr), Kymo::eNoDatabase);
  EXPECT_TRUE(graph.isEmpty());
}

// The carried reference's block holds the reference copied from the middle
// drawing: that drawing references it, not the host.
TEST_F(KyDbXrefGraphFixture, NestedReferencesHangBelowTheDrawingThatHoldsThem)
{
  addReference(db.modelSpaceId(), xref); // a second reference adds no edge
  KyDbXrefGraph graph;
  ASSERT_EQ(kydbGetXrefGraph(graph, &db), Kymo::eOk);
  EXPECT_EQ(describe(graph), (std::vector<std::string>{"* 1", "Middle 1", "Middle|Inner 1",
                                                       "*>Middle", "Middle>Middle|Inner"}));
  const KyDbXrefGraphNode* middle = graph.node(1);
  EXPECT_EQ(middle->btrId(), xref);
  EXPECT_EQ(middle->database(), xrefDatabaseOf(xref));
  EXPECT_EQ(middle->in(), (std::vector<KyDbXrefGraphNode*>{graph.rootNode()}));
  const KyDbXrefGraphNode* carried = graph.node(2);
  EXPECT_EQ(graph.xrefNode(carried->database()), carried);
  // The carried node is listed under the host's name for it, but its drawing links back to the
  // block "Inner" of the middle drawing.
  EXPECT_EQ(carried->database()->xrefBlockId(),
            lookUp(middle->database()->blockTableId(), "Inner"));

  // The middle drawing's own graph: it is the root there.
  ASSERT_EQ(kydbGetXrefGraph(graph, middle->database()), Kymo::eOk);
  EXPECT_EQ(describe(graph), (std::vector<std::string>{"* 1", "Inner 1", "*>Inner"}));
}

TEST_F(KyDbXrefGraphFixture, ReferencesNotLoadedHaveTheirStatusAndNoOutgoingEdge)
{
  KyDbObjectId missing;
  EXPECT_EQ(db.attachXref(missing, folder.path("gone.qdf"), "Gone"), Kymo::eFileNotFound);
  addReference(db.modelSpaceId(), missing);
  ASSERT_EQ(db.unloadXrefs({xref}), Kymo::eOk);
  KyDbXrefGraph graph;
  ASSERT_EQ(kydbGetXrefGraph(graph, &db), Kymo::eOk);
  // "Middle" has status 2 for unloaded and "Gone" 4 for a file not found. The host's references
  // still give edges to both, while "Middle" has no drawing from which an edge to "Middle|Inner"
  // could be taken.
  EXPECT_EQ(describe(graph), (std::vector<std::string>{"* 1", "Middle 2", "Middle|Inner 2",
                                                       "Gone 4", "*>Middle", "*>Gone"}));
  EXPECT_EQ(graph.node(3)->database(), nullptr);
}

TEST_F(KyDbXrefGraphFixture, ErasedReferencesLinkNothing)
{
  // The block stays attached and loaded; only its instance in model space goes. So the node
  // remains and the edge "*>Middle" disappears, because edges come from references and not from
  // attachments.
  ASSERT_EQ(KyDbOpenGuard<KyDbEntity>(instance, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  KyDbXrefGraph graph;
  ASSERT_EQ(kydbGetXrefGraph(graph, &db), Kymo::eOk);
  EXPECT_EQ(describe(graph),
            (std::vector<std::string>{"* 1", "Middle 1", "Middle|Inner 1", "Middle>Middle|Inner"}));
}

} // namespace
