// QorWallPartsTest.cpp - endcap styles, wall modifier styles, cleanup group
// definitions, the opening anchor and the wall editor records: their values
// through both file formats and copies, and refusals that change nothing.
#include <functional>
#include <limits>

#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbWall.h"
#include "QorEdifexElements.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorSpaces.h"
#include "QorWallEditors.h"

namespace {

using QorWallPartsTest = QorEdifexTestDrawing;

// Joins the points by straight segments, one fewer than there are points, and leaves the outline
// open unless the last point repeats the first.
std::unique_ptr<QorGePolyline2d> outline(const std::vector<KyGePoint2d>& points)
{
  auto made = std::make_unique<QorGePolyline2d>();
  EXPECT_EQ(made->addPoints(points), Kymo::eOk);
  return made;
}

/// Adds a record under the name and answers its id.
template <class Dictionary, class Record>
KyDbObjectId addRecord(KyDbDatabase& db, const char* name, std::unique_ptr<Record> record)
{
  Dictionary dictionary(&db);
  EXPECT_TRUE(dictionary.isValid());
  KyDbObjectId id;
  // The dictionary takes the record over, so from here on callers have to open it by its id. The
  // dictionary type is named by the caller, while the record type follows from the argument.
  EXPECT_EQ(dictionary.setAt(name, std::move(record), &id), Kymo::eOk);
  return id;
}

/// "Cavcap": two outlines, one with a hidden edge, and an offset.
KyDbObjectId addEndcapStyle(KyDbDatabase& db)
{
  // Several tests below check the values set here, so a change to them has to be made there too.
  auto style = std::make_unique<QorDbEndcapStyle>();
  auto first = outline({{0, 0}, {2, 0}, {6, 4}, {6, 6}, {2, 6}, {0, 4}});
  // Segment 2 runs from (6, 4) to (6, 6). It is hidden before the outline is handed to the style.
  first->segmentAt(2)->setVisible(false);
  EXPECT_EQ(style->addComponent(std::move(first), 0), Kymo::eOk);
  // The second outline sits at position 1 but has component index 3, so a test can tell a position
  // from an index.
  EXPECT_EQ(style->addComponent(outline({{0, 0}, {2, -2}, {6, -2}, {0, 4}}), 3), Kymo::eOk);
  EXPECT_EQ(style->setOffset(-4), Kymo::eOk);
  return addRecord<QorDictEndcapStyle>(db, "Cavcap", std::move(style));
}

// The profile runs up, across and down but has no segment back from (400, 0) to (0, 0), because a
// closed profile is refused.
KyDbObjectId addWallModStyle(KyDbDatabase& db)
{
  auto style = std::make_unique<QorDbWallModStyle>();
  EXPECT_EQ(style->setProfile(outline({{0, 0}, {0, 100}, {400, 100}, {400, 0}})), Kymo::eOk);
  return addRecord<QorDictWallModStyle>(db, "Pilaster", std::move(style));
}

/// The points a curve runs through, each segment's start, then its end.
std::vector<KyGePoint2d> pointsOf(const QorGeCompCurve2d* curve)
{
  // A null curve gives an empty list. Otherwise three segments give four points, so lists can be
  // compared with the points an outline was made from.
  std::vector<KyGePoint2d> points;
  for (int i = 0; curve && i < curve->numSegments(); ++i)
    points.push_back(curve->segmentAt(i)->startPoint());
  if (curve)
    points.push_back(curve->endPoint());
  return points;
}

/// Saves the drawing in the format and reads it back.
std::unique_ptr<KyDbDatabase> reopen(KyDbDatabase& db, const std::string& file)
{
  // The file's ending alone picks the format, for writing and for reading.
  const bool dxf = file.ends_with(".dxf");
  EXPECT_EQ(dxf ? db.dxfOut(file) : db.saveAs(file), Kymo::eOk);
  auto read = std::make_unique<KyDbDatabase>(false);
  EXPECT_EQ(dxf ? read->readDxfFile(file) : read->readQdfFile(file), Kymo::eOk)
      << read->lastFileMessage();
  // Handed back even if saving or reading failed, which is already reported. The caller must keep
  // it alive as long as objects in it are open.
  return read;
}

// An id belongs to its own drawing, but a handle is stored in the file. The handle therefore finds
// the same object in the drawing that was read back.
KyDbObjectId sameHandle(KyDbDatabase& db, KyDbObjectId id)
{
  KyDbObjectId found;
  EXPECT_EQ(db.getKyDbObjectId(found, id.handle()), Kymo::eOk);
  return found;
}

TEST_F(QorWallPartsTest, PartStylesSurviveBothFormatsFieldByField)
{
  const KyDbObjectId endcapId = addEndcapStyle(mDb);
  const KyDbObjectId modId = addWallModStyle(mDb);
  KyDbObjectId groupId;
  {
    auto group = std::make_unique<QorDbCleanupGroupDef>();
    // Both rules are set to the opposite of their defaults, so a reader that skipped them would be
    // noticed.
    EXPECT_FALSE(group->firstDesignRule());
    EXPECT_TRUE(group->secondDesignRule());
    ASSERT_EQ(group->setFirstDesignRule(true), Kymo::eOk);
    ASSERT_EQ(group->setSecondDesignRule(false), Kymo::eOk);
    groupId = addRecord<QorDictCleanupGroupDef>(mDb, "Interior", std::move(group));
  }
  for (const char* name : {"QorWallParts.qdf", "QorWallParts.dxf"}) {
    SCOPED_TRACE(name);
    // Declared before the guards of this pass, so the guards close their objects before the
    // drawing goes away.
    auto read = reopen(mDb, path(name));
    KyDbOpenGuard<QorDbEndcapStyle> endcap(sameHandle(*read, endcapId), KyDbOpenMode::eForRead);
    ASSERT_EQ(endcap.status(), Kymo::eOk);
    ASSERT_EQ(endcap->componentCount(), 2);
    EXPECT_EQ(endcap->componentIndexAt(0), 0);
    EXPECT_EQ(endcap->componentIndexAt(1), 3);
    EXPECT_EQ(pointsOf(endcap->componentAt(1)),
              (std::vector<KyGePoint2d>{{0, 0}, {2, -2}, {6, -2}, {0, 4}}));
    // Segment 1 is visible and segment 2 hidden, which shows that the flag is kept for each
    // segment and not for the whole outline.
    EXPECT_TRUE(endcap->componentAt(0)->segmentAt(1)->isVisible());
    EXPECT_FALSE(endcap->componentAt(0)->segmentAt(2)->isVisible());
    EXPECT_EQ(endcap->offset(), -4);
    KyDbOpenGuard<QorDbWallModStyle> mod(sameHandle(*read, modId), KyDbOpenMode::eForRead);
    ASSERT_EQ(mod.status(), Kymo::eOk);
    EXPECT_EQ(pointsOf(mod->profile()),
              (std::vector<KyGePoint2d>{{0, 0}, {0, 100}, {400, 100}, {400, 0}}));
    KyDbOpenGuard<QorDbCleanupGroupDef> group(sameHandle(*read, groupId), KyDbOpenMode::eForRead);
    ASSERT_EQ(group.status(), Kymo::eOk);
    EXPECT_TRUE(group->firstDesignRule());
    EXPECT_FALSE(group->secondDesignRule());
  }
}

// The copy must hold equal points at different addresses. If it shared the outlines, a change to
// one style would reach the other.
TEST_F(QorWallPartsTest, ACopyOfAnEndcapStyleOwnsOutlinesOfItsOwn)
{
  const KyDbObjectId id = addEndcapStyle(mDb);
  KyDbOpenGuard<QorDbEndcapStyle> style(id, KyDbOpenMode::eForRead);
  // The clone isn't in a drawing, so the test owns it and frees it.
  std::unique_ptr<QorDbEndcapStyle> copy(QorDbEndcapStyle::cast(style->clone()));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->componentCount(), 2);
  EXPECT_NE(copy->componentAt(0), style->componentAt(0));
  EXPECT_EQ(pointsOf(copy->componentAt(0)), pointsOf(style->componentAt(0)));
  EXPECT_EQ(copy->componentIndexAt(1), 3);
  EXPECT_EQ(copy->offset(), -4);
}

TEST_F(QorWallPartsTest, UndoPutsBackRemovedOutlinesAndTheFormerProfile)
{
  const KyDbObjectId endcapId = addEndcapStyle(mDb);
  const KyDbObjectId modId = addWallModStyle(mDb);
  KyDbUndoController* undo = mDb.undoController();
  // Groups the changes to both styles, so that the single undo below has to take back the two
  // together.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbEndcapStyle> endcap(endcapId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(endcap->removeComponent(0), Kymo::eOk);
    // Removing position 0 moves the other outline up, and it keeps its component index 3.
    ASSERT_EQ(endcap->componentIndexAt(0), 3);
    KyDbOpenGuard<QorDbWallModStyle> mod(modId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(mod->setProfile(outline({{0, 0}, {50, 50}})), Kymo::eOk);
  }
  // The block above has ended, so both guards have closed their styles before the group ends and
  // undo works on them.
  undo->endGroup();
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  KyDbOpenGuard<QorDbEndcapStyle> endcap(endcapId, KyDbOpenMode::eForRead);
  ASSERT_EQ(endcap->componentCount(), 2);
  EXPECT_EQ(endcap->componentIndexAt(0), 0);
  KyDbOpenGuard<QorDbWallModStyle> mod(modId, KyDbOpenMode::eForRead);
  // Four points are the former profile; the one set in the group had two.
  EXPECT_EQ(pointsOf(mod->profile()).size(), 4u);
}

// One refused change and the status it must answer. Each change is given both styles, though it
// uses just one, so a single table serves both kinds.
struct StyleRefusal {
  const char* name;
  std::function<Kymo::ErrorStatus(QorDbEndcapStyle&, QorDbWallModStyle&)> change;
  Kymo::ErrorStatus status;
};

// The drawing fixture already is a GoogleTest fixture, so the parameter comes in through the
// interface class, not through a second fixture base.
class QorWallPartStyleRefusalTest : public QorWallPartsTest,
                                    public testing::WithParamInterface<StyleRefusal> {};

TEST_P(QorWallPartStyleRefusalTest, IsRefusedWithAStatusAndChangesNothing)
{
  const KyDbObjectId endcapId = addEndcapStyle(mDb);
  const KyDbObjectId modId = addWallModStyle(mDb);
  KyDbOpenGuard<QorDbEndcapStyle> endcap(endcapId, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDbWallModStyle> mod(modId, KyDbOpenMode::eForWrite);
  // Kept as plain points, since a change that wrongly succeeded would replace the profile the
  // style holds.
  const std::vector<KyGePoint2d> profile = pointsOf(mod->profile());
  EXPECT_EQ(GetParam().change(*endcap, *mod), GetParam().status);
  ASSERT_EQ(endcap->componentCount(), 2);
  EXPECT_EQ(endcap->componentIndexAt(0), 0);
  EXPECT_EQ(endcap->componentIndexAt(1), 3);
  EXPECT_EQ(endcap->offset(), -4);
  EXPECT_EQ(pointsOf(mod->profile()), profile);
}

using Endcap = QorDbEndcapStyle;
using Mod = QorDbWallModStyle;

// Each row breaks one rule and keeps the other arguments valid, so the status can come from that
// rule alone. Positions are tested at -1 and at 2, the first past the two components.
const StyleRefusal kStyleRefusals[] = {
    {"EndcapWithoutOutline", [](Endcap& e, Mod&) { return e.addComponent(nullptr, 1); },
     Kymo::eInvalidInput},
    {"EndcapOutlineWithoutSegments",
     [](Endcap& e, Mod&) { return e.addComponent(std::make_unique<QorGePolyline2d>(), 1); },
     Kymo::eInvalidInput},
    {"EndcapOutlineClosed",
     [](Endcap& e, Mod&) {
       // The last point repeats the first, which closes the outline.
       return e.addComponent(outline({{0, 0}, {1, 1}, {0, 2}, {0, 0}}), 1);
     },
     Kymo::eInvalidInput},
    {"EndcapComponentIndexNegative",
     [](Endcap& e, Mod&) {
       return e.addComponent(outline({{0, 0}, {0, 1}}), -1);
     },
     Kymo::eInvalidInput},
    {"EndcapComponentIndexPastSixteenBits",
     [](Endcap& e, Mod&) {
       // 0x10000 is 65536, one more than sixteen bits can hold.
       return e.addComponent(outline({{0, 0}, {0, 1}}), 0x10000);
     },
     Kymo::eInvalidInput},
    {"EndcapComponentIndexTaken",
     [](Endcap& e, Mod&) {
       // Index 3 is taken by the second outline, which gives its own status, different from that
       // of an index out of range.
       return e.addComponent(outline({{0, 0}, {0, 1}}), 3);
     },
     Kymo::eDuplicateKey},
    {"EndcapOffsetNotFinite", [](Endcap& e, Mod&) { return e.setOffset(kNaN); },
     Kymo::eInvalidInput},
    {"EndcapRemovePastTheEnd", [](Endcap& e, Mod&) { return e.removeComponent(2); },
     Kymo::eInvalidIndex},
    {"EndcapRemoveBeforeTheStart", [](Endcap& e, Mod&) { return e.removeComponent(-1); },
     Kymo::eInvalidIndex},
    {"ModifierWithoutProfile", [](Endcap&, Mod& m) { return m.setProfile(nullptr); },
     Kymo::eInvalidInput},
    {"ModifierProfileWithoutSegments",
     [](Endcap&, Mod& m) { return m.setProfile(std::make_unique<QorGePolyline2d>()); },
     Kymo::eInvalidInput},
    {"ModifierProfileClosed",
     [](Endcap&, Mod& m) {
       return m.setProfile(outline({{0, 0}, {5, 5}, {10, 0}, {0, 0}}));
     },
     Kymo::eInvalidInput},
};

INSTANTIATE_TEST_SUITE_P(PartStyles, QorWallPartStyleRefusalTest, testing::ValuesIn(kStyleRefusals),
                         [](const testing::TestParamInfo<StyleRefusal>& info) {
                           // GoogleTest wants a std::string, and the row names hold letters alone,
                           // as test names need.
                           return std::string(info.param.name);
                         });

// Both ends of the range, 65535 and 0, are accepted. Position 0 still holds 65535 afterwards, so
// outlines stay in the order they were added and are not sorted by index.
TEST_F(QorWallPartsTest, AnEndcapStyleTakesEverySixteenBitComponentIndex)
{
  QorDbEndcapStyle style;
  EXPECT_EQ(style.addComponent(outline({{0, 0}, {0, 1}}), 0xFFFF), Kymo::eOk);
  EXPECT_EQ(style.addComponent(outline({{0, 0}, {0, 1}}), 0), Kymo::eOk);
  EXPECT_EQ(style.componentIndexAt(0), 0xFFFF);
  EXPECT_EQ(style.componentCount(), 2);
}

TEST_F(QorWallPartsTest, AnEndcapStyleWhoseComponentIndicesRepeatIsRefusedWhenRead)
{
  const KyDbObjectId id = addEndcapStyle(mDb);
  KyDbOpenGuard<QorDbEndcapStyle> style(id, KyDbOpenMode::eForWrite);
  // Makes the indices 0, 3 and 5. Three are needed so that a repeat can be placed away from its
  // twin, where comparing neighbours alone would miss it.
  ASSERT_EQ(style->addComponent(outline({{0, 0}, {0, 2}}), 5), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style->dxfOutFields(&dxf), Kymo::eOk);
  // A copy to damage; the filer keeps the intact items for the last read below.
  std::vector<KyDbDxfItem> items = dxf.items();
  // The component indices are the groups 90 just before each outline, at
  // the depth of brackets of the first one.
  std::vector<std::size_t> indices;
  int depth = 0;
  int indexDepth = -1;
  // Looks one item ahead, so it stops before the last. Writing the bound as i + 1 also keeps an
  // empty list from wrapping below zero.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i].code == 102)
      depth += items[i].asString().starts_with("{") ? 1 : -1;
    // Code 90 also serves for other numbers, so an index is known by the sub-object that opens
    // right after it.
    const bool beforeOutline = items[i].code == 90 && items[i + 1].code == 102 &&
                               items[i + 1].asString().starts_with("{QOR_SUBOBJECT");
    // The first match sets the depth. Later matches inside deeper brackets belong to something
    // nested and are passed over.
    if (beforeOutline && indexDepth < 0)
      indexDepth = depth;
    if (beforeOutline && depth == indexDepth)
      indices.push_back(i);
  }
  ASSERT_EQ(indices.size(), 3u);
  // The last repeats the first (0, 3, 0), apart from each other in the list.
  items[indices[2]].value = std::int64_t(0);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  EXPECT_NE(style->dxfInFields(&in), Kymo::eOk);
  // The refused read changed nothing: position 2 still has index 5, not the 0 from the damaged
  // items.
  EXPECT_EQ(style->componentIndexAt(2), 5);
  // The same items without the damage are accepted, so the refusal above came from the repeated
  // index.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, dxf.items());
  EXPECT_EQ(style->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
}

TEST_F(QorWallPartsTest, DamagedPartStylesAreRefusedAndTheStyleKept)
{
  const KyDbObjectId id = addEndcapStyle(mDb);
  KyDbOpenGuard<QorDbEndcapStyle> style(id, KyDbOpenMode::eForWrite);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style->dxfOutFields(&dxf), Kymo::eOk);
  const std::vector<KyDbDxfItem> items = dxf.items();
  // Searching starts at the style's own marker, because groups written ahead of it may use the
  // same codes.
  const auto marker = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbEndcapStyle";
  });
  ASSERT_NE(marker, items.end());
  const auto firstOf = [&](int code) {
    return std::find_if(marker, items.end(), [&](const KyDbDxfItem& i) { return i.code == code; });
  };
  // Each row replaces the value of the first group with that code after the marker: the offset,
  // the number of components and the opening of an outline.
  const struct {
    const char* name;
    int code;
    KyDbDxfItem::Value value;
  } damages[] = {{"offset", 40, kNaN},
                 {"component count", 90, std::int64_t(-1)},
                 {"outline marker", 102, std::string("{QOR_NOTACURVE")}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::vector<KyDbDxfItem> changed = items;
    // The search runs over the intact items, so its result is turned into a position before it is
    // used on the changed copy.
    changed[std::size_t(firstOf(damage.code) - items.begin())].value = damage.value;
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, changed);
    EXPECT_NE(style->dxfInFields(&in), Kymo::eOk);
    // Both values must be as before after each failure, which also gives the next row the same
    // style to start from.
    EXPECT_EQ(style->componentCount(), 2);
    EXPECT_EQ(style->offset(), -4);
  }
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(style->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Cuts the record in the middle and one byte short of its end. The second catches a reader that
  // doesn't check its very last value.
  for (std::size_t length : {bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    EXPECT_NE(style->qdfInFields(&cut), Kymo::eOk);
    EXPECT_EQ(style->componentCount(), 2);
  }
}

// A straight wall, 4000 long, put into model space. The drawing owns it afterwards, so just its id
// is answered.
KyDbObjectId addWall(KyDbDatabase& db)
{
  auto wall = std::make_unique<QorDbWall>();
  EXPECT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &db), Kymo::eOk);
  return id;
}

/// A door in a wall whose anchor names an opening endcap style and an
/// endcap style for its second jamb.
struct AnchoredDoor {
  KyDbObjectId wallId, doorId, openingEndcapStyleId, endcapStyleId;
};

AnchoredDoor addAnchoredDoor(KyDbDatabase& db)
{
  AnchoredDoor made;
  // The wall and styles go into the drawing first, because the anchor looks at what an id refers
  // to and refuses the wrong kind.
  made.wallId = addWall(db);
  made.endcapStyleId = addEndcapStyle(db);
  made.openingEndcapStyleId = addRecord<QorDictOpeningEndcapStyle>(
      db, "Jambs", std::make_unique<QorDbOpeningEndcapStyle>());
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  EXPECT_EQ(anchor->setCurve(made.wallId), Kymo::eOk);
  EXPECT_EQ(anchor->setOpeningEndcapStyleId(made.openingEndcapStyleId), Kymo::eOk);
  // Only the second jamb gets a style. The first stays null, so a mix-up of the two would show
  // after reading.
  EXPECT_EQ(anchor->setEndcapStyleId2(made.endcapStyleId), Kymo::eOk);
  EXPECT_EQ(anchor->setFlipX(true), Kymo::eOk);
  anchor->zAnchor().setOffset(900);
  auto door = std::make_unique<QorDbDoor>();
  EXPECT_EQ(qorAppendToModelSpace(std::move(door), made.doorId, &db), Kymo::eOk);
  // The door is already in the drawing here, so it is opened for writing to take over the anchor.
  KyDbOpenGuard<QorDbDoor> opened(made.doorId, KyDbOpenMode::eForWrite);
  EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
  return made;
}

// Answers a null id if the door can't be opened. The door is closed again on return, so the anchor
// can be opened on its own.
KyDbObjectId anchorOf(KyDbObjectId doorId)
{
  KyDbOpenGuard<QorDbDoor> door(doorId, KyDbOpenMode::eForRead);
  return door ? door->anchorId() : KyDbObjectId();
}

TEST_F(QorWallPartsTest, AnOpeningAnchorKeepsItsWallAndStylesThroughBothFormats)
{
  const AnchoredDoor door = addAnchoredDoor(mDb);
  for (const char* name : {"QorOpeningAnchor.qdf", "QorOpeningAnchor.dxf"}) {
    SCOPED_TRACE(name);
    auto read = reopen(mDb, path(name));
    // Opened through a plain pointer, with no guard, so the test has to close it itself before the
    // drawing is destroyed at the end of the pass.
    QorDbAnchorOpeningBaseToWall* anchor = nullptr;
    ASSERT_EQ(qorOpenAnchorOpeningBaseToWall(anchor, anchorOf(sameHandle(*read, door.doorId)),
                                             KyDbOpenMode::eForRead),
              Kymo::eOk);
    // Compares handles, as the ids belong to two different drawings.
    EXPECT_EQ(anchor->curveId().handle(), door.wallId.handle());
    EXPECT_EQ(anchor->openingEndcapStyleId().handle(), door.openingEndcapStyleId.handle());
    EXPECT_TRUE(anchor->endcapStyleId1().isNull());
    EXPECT_EQ(anchor->endcapStyleId2().handle(), door.endcapStyleId.handle());
    EXPECT_TRUE(anchor->flipX());
    EXPECT_EQ(anchor->zAnchor().offset(), 900);
    anchor->close();
  }
}

TEST_F(QorWallPartsTest, AnOpeningAnchorRefusesWhatIsNoWallOrStyleOfItsKind)
{
  const AnchoredDoor door = addAnchoredDoor(mDb);
  KyDbObjectId lineId;
  ASSERT_EQ(
      qorAppendToModelSpace(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)),
                            lineId, &mDb),
      Kymo::eOk);
  QorDbAnchorOpeningBaseToWall* anchor = nullptr;
  ASSERT_EQ(qorOpenAnchorOpeningBaseToWall(anchor, anchorOf(door.doorId), KyDbOpenMode::eForWrite),
            Kymo::eOk);
  // A line is a curve but not a wall. A null id is refused too, so the anchor can't lose its wall
  // this way and keeps the former one.
  EXPECT_EQ(anchor->setCurve(lineId), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor->setCurve(KyDbObjectId()), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor->curveId(), door.wallId);
  // The two kinds of style are not interchangeable: an endcap style is refused as an opening
  // endcap style, and below the other way round.
  EXPECT_EQ(anchor->setOpeningEndcapStyleId(door.endcapStyleId), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor->openingEndcapStyleId(), door.openingEndcapStyleId);
  EXPECT_EQ(anchor->setEndcapStyleId1(door.openingEndcapStyleId), Kymo::eNotThatKindOfClass);
  EXPECT_TRUE(anchor->endcapStyleId1().isNull());
  // Null hands the choice back to the wall style.
  EXPECT_EQ(anchor->setOpeningEndcapStyleId(KyDbObjectId()), Kymo::eOk);
  EXPECT_TRUE(anchor->openingEndcapStyleId().isNull());
  anchor->close();
}

} // namespace
