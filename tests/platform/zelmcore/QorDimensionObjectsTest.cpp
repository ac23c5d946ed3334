// QorDimensionObjectsTest.cpp - dimension styles in their dictionary,
// dimension groups and their display properties: refusals that leave them
// unchanged, every value through both file formats and copies, damaged
// records, and opening other objects as groups.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDict.h"
#include "QorEdifexTestDrawing.h"
#include "QorSpaces.h"
#include "QorZelmTestDrawing.h"

namespace {

using QorDimensionObjectsTest = QorZelmTestDrawing;

// The line runs level from x 0 to x 5000 at height y. EXPECT is used because gtest's ASSERT macros
// return without a value and cannot stand in a function that returns an id, so a failed append is
// reported and the caller still goes on with whatever id came back.
KyDbObjectId appendLine(KyDbDatabase& db, double y)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(0, y, 0), KyGePoint3d(5000, y, 0)), id, &db),
            Kymo::eOk);
  return id;
}

// The text keeps its default contents and position, since only its class matters: the refusal
// table uses it as an entity that a group does not accept.
KyDbObjectId appendText(KyDbDatabase& db)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::make_unique<KyDbText>(), id, &db), Kymo::eOk);
  return id;
}

// The three positions share one x. With x 1000 and y -500 they are (1000, 0), (1000, -400) and
// (1000, -500). The last is the one that removePointNear must match in these tests, as they search
// at the y given here.
QorDimChainPoint chainPoint(double x, double y)
{
  return {{x, 0, 0}, {x, y + 100, 0}, {x, y, 0}};
}

// Kind, text, prefix, suffix and underline are all filled in, so a format or a copy that drops one
// of them no longer compares equal to this value.
QorDimensionTextOverride prefixedText()
{
  QorDimensionTextOverride text;
  text.kind = QorDimensionTextOverride::kText;
  text.text = "overall";
  text.prefix = "ca. ";
  text.suffix = " mm";
  text.underline = 1;
  return text;
}

/// Two chains of three points, two attached lines, a text override, a point
/// record and a marker colour on the Standard style, in model space.
KyDbObjectId addFullGroup(KyDbDatabase& db, const std::vector<KyDbObjectId>& lines)
{
  // The other tests count on these exact contents. Chain 0 has points at x 0, 1000 and 2000 with y
  // -500, and chain 1 has the same x values with y -1000.
  auto group = std::make_unique<QorDbDimensionGroup>();
  EXPECT_EQ(group->setStyle(qorDefaultDimensionStyle(&db)), Kymo::eOk);
  EXPECT_EQ(group->setChainCount(2), Kymo::eOk);
  for (int chain = 0; chain < 2; ++chain)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(group->addPoint(chain, chainPoint(1000.0 * i, -500.0 * (chain + 1))), Kymo::eOk);
  // An override is refused unless its chain and dimension exist, so this must come after the
  // points. Three points give dimensions 0 and 1, which makes this the last dimension of the last
  // chain.
  EXPECT_EQ(group->setTextOverride(1, 1, prefixedText()), Kymo::eOk);
  EXPECT_EQ(group->addPointRecord({{250, 250, 0}, QorDimPointRecord::kRemoved}), Kymo::eOk);
  EXPECT_EQ(group->setMarkerColour(3), Kymo::eOk);
  EXPECT_EQ(group->setLocation({10, 20, 0}), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(group), id, &db), Kymo::eOk);
  // The move above leaves the local pointer empty, so the group has to be opened again through its
  // id to attach the lines. The guard ends with the function, and callers can then open the group
  // for write themselves.
  KyDbOpenGuard<QorDbDimensionGroup> placed(id, KyDbOpenMode::eForWrite);
  for (KyDbObjectId line : lines)
    EXPECT_EQ(placed->attach(line), Kymo::eOk);
  return id;
}

/// Display properties of two chains with three keys each, kept in the named dictionary.
KyDbObjectId addFullDispProps(KyDbDatabase& db)
{
  // Chain 0 and chain 1 get different keys on purpose. QOR_WALL_WIDTH stands only in chain 0, so
  // the refusal cases can add it there a second time and fail to remove it from chain 1.
  auto props = std::make_unique<QorDbDispPropsDimGroup>();
  EXPECT_EQ(props->setChainCount(2), Kymo::eOk);
  const std::vector<std::vector<std::string>> keys = {
      {"QOR_WALL_OUTER_BOUNDARIES_COMPLETE", "QOR_WALL_WIDTH", "QOR_KYMOTEXENTITY_ENDPOINTS"},
      {"QOR_WALL_OPENING_CENTER", "QOR_MASSELEM_EDGES", "QOR_OTHER_CENTER"}};
  for (int chain = 0; chain < 2; ++chain)
    for (const std::string& key : keys[std::size_t(chain)])
      EXPECT_EQ(props->addContentsKey(chain, key), Kymo::eOk);
  EXPECT_EQ(props->setHostDimStyleId(db.dimstyle()), Kymo::eOk);
  EXPECT_EQ(props->setLayer("A-DIMS"), Kymo::eOk);
  EXPECT_EQ(props->setDistance(750), Kymo::eOk);
  EXPECT_EQ(props->setHasDistance(true), Kymo::eOk);
  EXPECT_EQ(props->setExtensionLineMode(1), Kymo::eOk);
  EXPECT_EQ(props->setExtensionLineLength(125), Kymo::eOk);
  EXPECT_EQ(props->setOpeningHeight(true), Kymo::eOk);
  EXPECT_EQ(props->setDimensionScale(2.5), Kymo::eOk);
  // The chain count must be set before this, because an offset for a chain that does not exist is
  // refused. Chain 0 is left alone, so it shows the offset it has by default.
  EXPECT_EQ(props->setChainOffset(1, 800), Kymo::eOk);
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(named->setAt("QOR_TEST_DIM_PROPS", std::move(props), id), Kymo::eOk);
  return id;
}

/// The group's record with its ids as their handles: ids differ between
/// drawings, handles stay.
struct GroupRecord {
  // Holds the group's values after groupRecordOf has blanked the ids in it; an id left in place
  // would make equal groups from two drawings compare as different.
  QorDimGroupData data;
  // Handles in the order of the group's attached objects, so a changed order counts as a
  // difference too.
  std::vector<KyDbHandle> attached;
  KyDbHandle style;
  KyGePoint3d location;
  bool operator==(const GroupRecord&) const = default;
};

// Opens the group for read, copies its data and moves the ids out into handles. It opens the
// object itself, so callers must not hold the group open for write at that moment. If the open
// fails, the failure is recorded and an empty record comes back.
GroupRecord groupRecordOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(group.status(), Kymo::eOk);
  if (!group)
    return {};
  GroupRecord record{group->data(), {}, group->styleId().handle(), group->location()};
  // Each entry is reset but stays in the list, so the number of attached objects is still compared
  // through the data as well.
  for (QorDimAttachedObject& at : record.data.attached) {
    record.attached.push_back(at.object.handle());
    at = {};
  }
  // The style's handle was already taken from the group when the record was built, so the id in
  // the copy can go.
  record.data.style = {};
  return record;
}

/// The properties with their host dimension style as its handle.
struct PropsRecord {
  QorDimGroupDispData data;
  KyDbHandle hostDimStyle;
  bool operator==(const PropsRecord&) const = default;
};

// Works as groupRecordOf does: the host dimension style is kept as a handle and its id is blanked,
// which lets properties from two drawings be compared.
PropsRecord propsDataOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(props.status(), Kymo::eOk);
  if (!props)
    return {};
  PropsRecord record{props->data(), props->hostDimStyleId().handle()};
  record.data.hostDimStyle = {};
  return record;
}

TEST_F(QorDimensionObjectsTest, TheStyleDictionaryGetsStandardOnce)
{
  const KyDbObjectId first = qorDefaultDimensionStyle(&mDb);
  ASSERT_FALSE(first.isNull());
  // The second call must find the style made by the first. A second entry would show up in the
  // list of names below, which has to hold the standard name alone.
  EXPECT_EQ(qorDefaultDimensionStyle(&mDb), first);
  QorDictDimensionStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  std::vector<std::string> names;
  ASSERT_EQ(styles.getNames(names), Kymo::eOk);
  EXPECT_EQ(names, std::vector<std::string>{QorDict::standardName()});
  KyDbOpenGuard<QorDbDimensionStyle> standard(first, KyDbOpenMode::eForRead);
  // PointsAndAttachedObjectsComeAndGo builds on this count: completing a group of this style must
  // bring it back to two chains.
  EXPECT_EQ(standard->chainCount(), 2);
}

// Display sets filter by a style's classifications, asking any entity.
TEST_F(QorDimensionObjectsTest, AGroupAnswersItsStyleAsAnyEntity)
{
  QorDbDimensionGroup group;
  ASSERT_EQ(group.setStyle(qorDefaultDimensionStyle(&mDb)), Kymo::eOk);
  // The call goes through the base class reference to reach the form of styleId that returns a
  // status and fills an id, where the group's own form, used in groupRecordOf, returns the id
  // directly.
  const QorDbEntity& entity = group;
  KyDbObjectId answered;
  EXPECT_EQ(entity.styleId(answered), Kymo::eOk);
  EXPECT_EQ(answered, qorDefaultDimensionStyle(&mDb));
}

// Each row supplies both values, but at most one of them is out of range, so a refusal can be put
// down to that value. The expected status is eOk only if both setters accept.
struct StyleCase {
  const char* name;
  int chains;
  double markerSize;
  Kymo::ErrorStatus expected;
};
// The rows fix the range of chains at 1 to 10 by testing both ends and their neighbours 0 and 11.
// A marker size must be a number greater than zero.
const StyleCase kStyleCases[] = {
    {"NoChain", 0, 100, Kymo::eInvalidInput},
    {"OneChain", 1, 100, Kymo::eOk},
    {"TenChains", 10, 100, Kymo::eOk},
    {"ElevenChains", 11, 100, Kymo::eInvalidInput},
    {"NegativeChains", -2, 100, Kymo::eInvalidInput},
    {"ZeroMarker", 3, 0, Kymo::eInvalidInput},
    {"NegativeMarker", 3, -5, Kymo::eInvalidInput},
    {"MarkerNoNumber", 3, kNaN, Kymo::eInvalidInput},
    {"SmallMarker", 3, 0.5, Kymo::eOk},
};
class QorDimStyleCaseTest : public QorZelmTestDrawing,
                            public ::testing::WithParamInterface<StyleCase> {};

// A refused value leaves the whole style as it was.
TEST_P(QorDimStyleCaseTest, ChainCountsAndMarkerSizesOutOfRangeAreRefused)
{
  const StyleCase& c = GetParam();
  KyDbOpenGuard<QorDbDimensionStyle> style(qorDefaultDimensionStyle(&mDb), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(style);
  const QorDimStyleData before = style->data();
  // Both setters run whatever the first one answers, and each value is then checked on its own.
  // For ZeroMarker the count 3 is accepted and must be stored, while the size 0 is refused and
  // must leave the earlier marker size in place.
  const Kymo::ErrorStatus chains = style->setChainCount(c.chains);
  const Kymo::ErrorStatus marker = style->setMarkerSize(c.markerSize);
  // The two answers are folded into one: eOk when both succeed, otherwise eInvalidInput.
  EXPECT_EQ(chains == Kymo::eOk && marker == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput,
            c.expected);
  EXPECT_EQ(style->chainCount(), chains == Kymo::eOk ? c.chains : before.chainCount);
  EXPECT_EQ(style->markerSize(), marker == Kymo::eOk ? c.markerSize : before.markerSize);
}
// The name field becomes part of the test's name, so a new row needs a name that is unique in its
// table and made of letters and digits only. The same holds for the other two tables.
INSTANTIATE_TEST_SUITE_P(Cases, QorDimStyleCaseTest, ::testing::ValuesIn(kStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDimensionObjectsTest, AGroupAndItsDisplayPropertiesSurviveBothFormatsFieldByField)
{
  const KyDbObjectId group = addFullGroup(mDb, {appendLine(mDb, 0), appendLine(mDb, 3000)});
  const KyDbObjectId props = addFullDispProps(mDb);
  const GroupRecord written = groupRecordOf(group);
  // These checks make sure there is something to compare. Had the setup failed, two empty records
  // would be equal and the round trip would pass without proving anything.
  ASSERT_EQ(written.data.chains.size(), 2u);
  ASSERT_EQ(written.attached.size(), 2u);
  ASSERT_EQ(written.data.overrides.size(), 1u);
  const PropsRecord writtenProps = propsDataOf(props);
  ASSERT_FALSE(writtenProps.hostDimStyle.isNull());
  for (const char* name : {"QorDimGroup.qdf", "QorDimGroup.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    // A new drawing for each format, so what is compared below can only have come from the file
    // just written.
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readGroup, readProps;
    // Ids belong to one drawing, so the objects are found again by their handles, which both
    // formats must preserve.
    ASSERT_EQ(read.getKyDbObjectId(readGroup, group.handle()), Kymo::eOk);
    ASSERT_EQ(read.getKyDbObjectId(readProps, props.handle()), Kymo::eOk);
    EXPECT_EQ(groupRecordOf(readGroup), written);
    EXPECT_EQ(propsDataOf(readProps), writtenProps);
    KyDbOpenGuard<QorDbDimensionGroup> opened(readGroup, KyDbOpenMode::eForRead);
    QorDimensionTextOverride text;
    // The records already cover the overrides as a list; this also asks for the override by chain
    // and dimension, the way other code looks it up.
    ASSERT_TRUE(opened->textOverride(1, 1, text));
    EXPECT_EQ(text, prefixedText());
  }
}

// Display properties filed before the dimension scale came still open,
// drawing host dimensions at scale 1.
TEST_F(QorDimensionObjectsTest, DisplayPropertiesOfTheLevelBeforeTheScaleReadWithScaleOne)
{
  KyDbOpenGuard<QorDbDispPropsDimGroup> written(addFullDispProps(mDb), KyDbOpenMode::eForRead);
  ASSERT_DOUBLE_EQ(written->dimensionScale(), 2.5);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written->dxfOutFields(&out), Kymo::eOk);
  // A copy that can be edited, since the record is turned into an older one by changing its level
  // and removing one item.
  std::vector<KyDbDxfItem> items = out.items();
  // The class's own level is the last one filed.
  const auto level =
      std::ranges::find_if(items.rbegin(), items.rend(), [](const KyDbDxfItem& item) {
        return item.code == KyDbDxfCode::kClassVersion;
      });
  ASSERT_NE(level, items.rend());
  ASSERT_EQ(level->asInt(), QorDbDispPropsDimGroup::kCurrentVersion);
  level->value = std::int64_t(QorDimGroupDispData::kGrownVersion - 1);
  // The base of a reverse iterator is the item just after the one it points to, so the search for
  // code 43 begins behind this class's own level and cannot pick up an item filed earlier by a
  // base class.
  const auto scale = std::find_if(level.base(), items.end(),
                                  [](const KyDbDxfItem& item) { return item.code == 43; });
  ASSERT_NE(scale, items.end());
  // An older record has no scale item, so it must go along with the lowered level. Removing it
  // also invalidates the iterators into the list, which is why the level was changed first.
  items.erase(scale);
  auto read = std::make_unique<QorDbDispPropsDimGroup>();
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  ASSERT_EQ(read->dxfInFields(&in), Kymo::eOk);
  // Apart from the scale, which falls back from 2.5 to 1, every value must match, so an error in
  // reading what follows the missing item would show here.
  QorDimGroupDispData expected = written->data();
  expected.dimensionScale = 1.0;
  EXPECT_EQ(read->data(), expected);
}

TEST_F(QorDimensionObjectsTest, ACopyOfAGroupKeepsEveryValue)
{
  const KyDbObjectId id = addFullGroup(mDb, {appendLine(mDb, 0)});
  KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
  std::unique_ptr<QorDbDimensionGroup> copy(QorDbDimensionGroup::cast(group->clone()));
  ASSERT_NE(copy, nullptr);
  // The data is compared directly, ids included, because the copy refers to the same style and
  // line in the same drawing.
  EXPECT_EQ(copy->data(), group->data());
  EXPECT_EQ(copy->location(), group->location());
}

TEST_F(QorDimensionObjectsTest, UndoRestoresTheGroupAsItWas)
{
  const KyDbObjectId line = appendLine(mDb, 0);
  const KyDbObjectId id = addFullGroup(mDb, {line});
  const GroupRecord written = groupRecordOf(id);
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(group->detach(line), Kymo::eOk);
    ASSERT_EQ(group->addPoint(1, chainPoint(9000, -1000)), Kymo::eOk);
    ASSERT_EQ(group->setTextOverride(1, 1, {}), Kymo::eOk);
  }
  undo->endGroup();
  // Proves that the edits took effect; otherwise the comparison after the undo would hold even if
  // undo did nothing.
  EXPECT_NE(groupRecordOf(id), written);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(groupRecordOf(id), written);
}

TEST_F(QorDimensionObjectsTest, OpeningAnotherObjectAsAGroupAnswersNotThatKind)
{
  const KyDbObjectId line = appendLine(mDb, 0);
  QorDbDimensionGroup* group = nullptr;
  EXPECT_EQ(qorOpenDimensionGroup(group, line, KyDbOpenMode::eForRead), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(group, nullptr);
  // The number itself is checked as well as the name, so renumbering the status codes fails here.
  EXPECT_EQ(int(Kymo::eNotThatKindOfClass), 46);
  // Nothing was left open.
  KyDbOpenGuard<KyDbLine> again(line, KyDbOpenMode::eForWrite);
  EXPECT_EQ(again.status(), Kymo::eOk);
}

struct GroupRefusal {
  const char* name;
  Kymo::ErrorStatus expected;
  // A plain function pointer, so the lambdas in the table cannot capture anything. A row works
  // only with the group and the drawing it is handed.
  Kymo::ErrorStatus (*change)(QorDbDimensionGroup& group, KyDbDatabase& db);
};
// The rows rely on what addFullGroup builds with one line: chains 0 and 1, three points on each,
// and one attached object. Apart from the value under test, the arguments are valid, so the status
// names the one reason for the refusal.
const GroupRefusal kGroupRefusals[] = {
    {"APointPresentAlready", Kymo::eDuplicateKey,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.addPoint(0, chainPoint(1000, -500)); }},
    {"APointOnNoChain", Kymo::eInvalidIndex,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.addPoint(2, chainPoint(7000, -500)); }},
    {"APointNoNumber", Kymo::eInvalidInput,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.addPoint(0, chainPoint(kNaN, -500)); }},
    {"RemovingNoPointNearby", Kymo::eKeyNotFound,
     [](QorDbDimensionGroup& g, KyDbDatabase&) {
       // The nearest points of chain 0 lie at x 0 and x 1000, each 500 away, far outside the
       // tolerance of 10.
       return g.removePointNear(0, {500, -500, 0}, 10);
     }},
    {"AttachingTwice", Kymo::eDuplicateKey,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.attach(g.attachedObjects()[0].object); }},
    {"AttachingNothing", Kymo::eNullObjectId,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.attach({}); }},
    {"AttachingAnErasedLine", Kymo::eWasErased,
     [](QorDbDimensionGroup& g, KyDbDatabase& db) {
       const KyDbObjectId line = appendLine(db, 9000);
       // The guard is a temporary that ends with this statement, so the line is erased and closed
       // again before the group is asked to attach it.
       KyDbOpenGuard<KyDbLine>(line, KyDbOpenMode::eForWrite)->erase();
       return g.attach(line);
     }},
    {"AttachingATextNoGroupTakes", Kymo::eHostCallFailed,
     [](QorDbDimensionGroup& g, KyDbDatabase& db) { return g.attach(appendText(db)); }},
    {"AttachingItselfIsPassedOver", Kymo::eNullObjectId,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.attach(g.objectId()); }},
    {"DetachingWhatIsNotAttached", Kymo::eKeyNotFound,
     [](QorDbDimensionGroup& g, KyDbDatabase& db) { return g.detach(appendLine(db, 7000)); }},
    {"NoChains", Kymo::eInvalidInput,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.setChainCount(0); }},
    {"ElevenChains", Kymo::eInvalidInput,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.setChainCount(11); }},
    {"AStyleThatIsALine", Kymo::eNotThatKindOfClass,
     [](QorDbDimensionGroup& g, KyDbDatabase& db) { return g.setStyle(appendLine(db, 8000)); }},
    {"AMarkerColourBeyondTheHosts", Kymo::eInvalidInput,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.setMarkerColour(257); }},
    {"ANegativeMarkerColour", Kymo::eInvalidInput,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.setMarkerColour(-1); }},
    {"AnOverrideTextTooLong", Kymo::eInvalidInput,
     [](QorDbDimensionGroup& g, KyDbDatabase&) {
       QorDimensionTextOverride text = prefixedText();
       // Chain 0 and dimension 0 exist, so the length is the only thing that can be refused here.
       text.text.assign(1025, 'x');
       return g.setTextOverride(0, 0, text);
     }},
    {"AnOverrideOnNoChain", Kymo::eInvalidIndex,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.setTextOverride(5, 0, prefixedText()); }},
    {"AnOverridePastTheChainsPoints", Kymo::eInvalidIndex,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.setTextOverride(0, 3, prefixedText()); }},
    // Three points give two dimensions: the third point begins none.
    {"AnOverridePastTheLastDimension", Kymo::eInvalidIndex,
     [](QorDbDimensionGroup& g, KyDbDatabase&) { return g.setTextOverride(0, 2, prefixedText()); }},
    {"AStyleOfAnotherDrawing", Kymo::eWrongDatabase,
     [](QorDbDimensionGroup& g, KyDbDatabase&) {
       // This drawing is gone when the lambda returns. A group that kept the id would refer to a
       // style that no longer exists, which is why the refusal must leave its style unchanged.
       KyDbDatabase other;
       return g.setStyle(qorDefaultDimensionStyle(&other));
     }},
};
class QorDimGroupRefusalTest : public QorZelmTestDrawing,
                               public ::testing::WithParamInterface<GroupRefusal> {};

TEST_P(QorDimGroupRefusalTest, ARefusedChangeLeavesTheGroupAsItWas)
{
  const GroupRefusal& c = GetParam();
  const KyDbObjectId id = addFullGroup(mDb, {appendLine(mDb, 0)});
  KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForWrite);
  // A copy and not a reference, so it still holds the old values when it is compared after the
  // attempted change.
  const QorDimGroupData before = group->data();
  EXPECT_EQ(c.change(*group, mDb), c.expected);
  EXPECT_EQ(group->data(), before);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDimGroupRefusalTest, ::testing::ValuesIn(kGroupRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDimensionObjectsTest, PointsAndAttachedObjectsComeAndGo)
{
  const KyDbObjectId line = appendLine(mDb, 0);
  const KyDbObjectId id = addFullGroup(mDb, {line});
  KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForWrite);
  // The search position is 5 away from the point at (1000, -500), within the tolerance of 10, so
  // that point goes and two remain.
  EXPECT_EQ(group->removePointNear(0, {1005, -500, 0}, 10), Kymo::eOk);
  EXPECT_EQ(group->chainPoints(0).size(), 2u);
  EXPECT_EQ(group->detach(line), Kymo::eOk);
  EXPECT_EQ(group->detach(line), Kymo::eKeyNotFound) << "a second detach";
  // Fewer chains take the overrides of the chains that go.
  EXPECT_EQ(group->setChainCount(1), Kymo::eOk);
  EXPECT_TRUE(group->textOverrides().empty());
  // The completion step gives the group its style's chains.
  EXPECT_EQ(group->complete(), Kymo::eOk);
  EXPECT_EQ(group->chainCount(), 2);
  EXPECT_TRUE(group->isComplete());
}

// By block (0) and by layer (256) are colours the host has.
TEST_F(QorDimensionObjectsTest, MarkersTakeEveryHostColourIndex)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(addFullGroup(mDb, {}), KyDbOpenMode::eForWrite);
  // Both ends of the accepted range with their inner neighbours; the refusal table covers -1 and
  // 257 just outside it.
  for (int colour : {0, 1, 255, 256}) {
    EXPECT_EQ(group->setMarkerColour(colour), Kymo::eOk) << colour;
    EXPECT_EQ(group->markerColour(), colour);
  }
}

TEST_F(QorDimensionObjectsTest, AnOverrideSetBackToTheMeasuredValueIsGone)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(addFullGroup(mDb, {}), KyDbOpenMode::eForWrite);
  ASSERT_EQ(group->textOverrides().size(), 1u);
  // A default override stands for the measured value, so setting it removes the entry and the
  // lookup then answers false.
  ASSERT_EQ(group->setTextOverride(1, 1, QorDimensionTextOverride()), Kymo::eOk);
  QorDimensionTextOverride text;
  EXPECT_FALSE(group->textOverride(1, 1, text));
  EXPECT_TRUE(group->textOverrides().empty());
  // A hidden text is an override of its own.
  QorDimensionTextOverride hidden;
  // Visibility is the only difference from the default, and that is enough for the override to be
  // stored.
  hidden.visible = 0;
  ASSERT_EQ(group->setTextOverride(0, 1, hidden), Kymo::eOk);
  EXPECT_TRUE(group->textOverride(0, 1, text));
  EXPECT_EQ(text, hidden);
}

TEST_F(QorDimensionObjectsTest, EachChainKeepsItsOwnOffset)
{
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(addFullDispProps(mDb), KyDbOpenMode::eForWrite);
  // The setup gave chain 1 its 800. The 500 of chain 0 is the default offset, unaffected by the
  // distance of 750 set there.
  EXPECT_EQ(props->chainOffsets(), (std::vector<double>{500, 800}));
  ASSERT_EQ(props->setChainOffset(0, 250), Kymo::eOk);
  EXPECT_EQ(props->chainOffsets(), (std::vector<double>{250, 800}));
  // With two chains the valid indices are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(props->setChainOffset(2, 100), Kymo::eInvalidIndex);
  EXPECT_EQ(props->chainOffsets(), (std::vector<double>{250, 800}));
}

TEST_F(QorDimensionObjectsTest, AStyleTakesOnlyDisplayPropertiesOfDimensionGroups)
{
  const KyDbObjectId props = addFullDispProps(mDb);
  const KyDbObjectId line = appendLine(mDb, 0);
  KyDbOpenGuard<QorDbDimensionStyle> style(qorDefaultDimensionStyle(&mDb), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(style);
  // The line is tried twice, here while the style has no properties and again once it has some, to
  // show that a refusal neither sets an id nor clears the one present.
  EXPECT_EQ(style->setDispPropsId(line), Kymo::eNotThatKindOfClass);
  EXPECT_TRUE(style->dispPropsId().isNull());
  ASSERT_EQ(style->setDispPropsId(props), Kymo::eOk);
  EXPECT_EQ(style->dispPropsId(), props);
  EXPECT_EQ(style->setDispPropsId(line), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(style->dispPropsId(), props);
  // Null gives the group the drawing's own again.
  ASSERT_EQ(style->setDispPropsId({}), Kymo::eOk);
  EXPECT_TRUE(style->dispPropsId().isNull());
}

struct PropsRefusal {
  const char* name;
  Kymo::ErrorStatus expected;
  // The row gets the properties alone. A row that needs the drawing takes it from their database,
  // which works because addFullDispProps has already placed them in one.
  Kymo::ErrorStatus (*change)(QorDbDispPropsDimGroup& props);
};
// A contents key must be upper case, begin with QOR_ and occur once within its chain. A host
// dimension style of the wrong class answers eWrongObjectType, unlike the group's own style, which
// answers eNotThatKindOfClass.
const PropsRefusal kPropsRefusals[] = {
    {"AKeyInLowerCase", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.addContentsKey(0, "qor_wall_width"); }},
    {"AKeyWithoutThePrefix", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.addContentsKey(0, "WALL_WIDTH"); }},
    {"AKeyTwice", Kymo::eDuplicateKey,
     [](QorDbDispPropsDimGroup& p) { return p.addContentsKey(0, "QOR_WALL_WIDTH"); }},
    {"AKeyOnNoChain", Kymo::eInvalidIndex,
     [](QorDbDispPropsDimGroup& p) { return p.addContentsKey(2, "QOR_WALL_WIDTH"); }},
    {"RemovingAKeyNotThere", Kymo::eKeyNotFound,
     [](QorDbDispPropsDimGroup& p) { return p.removeContentsKey(1, "QOR_WALL_WIDTH"); }},
    {"ANegativeDistance", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.setDistance(-1); }},
    {"AnExtensionLineOfNoLength", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.setExtensionLineLength(0); }},
    {"AnExtensionLineModeOfTwo", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.setExtensionLineMode(2); }},
    {"AnOffsetNoNumber", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.setChainOffset(0, kNaN); }},
    {"ADimensionScaleOfNought", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.setDimensionScale(0.0); }},
    {"ADimensionScaleNoNumber", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.setDimensionScale(kNaN); }},
    {"ElevenChains", Kymo::eInvalidInput,
     [](QorDbDispPropsDimGroup& p) { return p.setChainCount(11); }},
    {"AHostDimStyleThatIsALine", Kymo::eWrongObjectType,
     [](QorDbDispPropsDimGroup& p) { return p.setHostDimStyleId(appendLine(*p.database(), 0)); }},
    {"AHostDimStyleOfAnotherDrawing", Kymo::eWrongDatabase,
     [](QorDbDispPropsDimGroup& p) {
       // The style is a real dimension style, so only its belonging to a different drawing can
       // cause the refusal.
       KyDbDatabase other;
       return p.setHostDimStyleId(other.dimstyle());
     }},
};
class QorDimPropsRefusalTest : public QorZelmTestDrawing,
                               public ::testing::WithParamInterface<PropsRefusal> {};

TEST_P(QorDimPropsRefusalTest, ARefusedChangeLeavesThePropertiesAsTheyWere)
{
  const PropsRefusal& c = GetParam();
  KyDbOpenGuard<QorDbDispPropsDimGroup> props(addFullDispProps(mDb), KyDbOpenMode::eForWrite);
  const QorDimGroupDispData before = props->data();
  EXPECT_EQ(c.change(*props), c.expected);
  EXPECT_EQ(props->data(), before);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorDimPropsRefusalTest, ::testing::ValuesIn(kPropsRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A record whose chain count or colour is out of range is refused whole:
// the group keeps every value it had.
TEST_F(QorDimensionObjectsTest, ADamagedGroupRecordIsRefusedAndTheGroupKept)
{
  const KyDbObjectId id = addFullGroup(mDb, {appendLine(mDb, 0)});
  KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForWrite);
  const QorDimGroupData before = group->data();
  // The location is kept apart because it is not part of the group's data, yet a refused record
  // must leave it unchanged too.
  const KyGePoint3d location = group->location();
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(group->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
  // Each round damages one value: 11 chains is one above the limit of 10, and colour 300 lies
  // beyond 256.
  for (const auto& [code, value] : {std::pair{90, 11}, std::pair{174, 300}, std::pair{91, -1}}) {
    SCOPED_TRACE(code);
    // The filed items stay intact and each round edits a new copy, so the damage of one round does
    // not carry over to the next.
    std::vector<KyDbDxfItem> items =
        qorReplacedDxfGroup(out.items(), "QorDbDimensionGroup", code, 0, std::int64_t(value));
    // The group's location, filed before, is damaged too: it must come back.
    items = qorReplacedDxfGroup(items, "QorImpGeo", 10, 0, KyGePoint3d(12345, 0, 0));
    // The replaced location is a valid point and is read before the refusal comes, so the check
    // for the old location passes only if the group puts back what it had already taken in.
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
    EXPECT_NE(group->dxfInFields(&in), Kymo::eOk);
    // A refusal must also say why: the filer has to carry a message as well as the failed status.
    EXPECT_FALSE(in.errorMessage().empty());
    EXPECT_EQ(group->data(), before);
    EXPECT_EQ(group->location(), location);
  }
}

} // namespace
