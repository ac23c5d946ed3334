// QorStairDrawingTest.cpp - stairs in a drawing: the plan's display
// properties (their ranges, both formats, copies, undo, damaged and older
// records) and what the plan draws from them; objects anchored to a landing,
// which follow it when the stair changes.
#include <algorithm>
#include <array>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "QorDbMassElem.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorDict.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorSpaces.h"
#include "QorStairDispProps.h"
#include "QorStairDisplay.h"
#include "QorStairLandingAnchor.h"
#include "QorStreamKymo.h"

namespace {

/// The polylines and texts a plan draw reaches.
class QorStairPlanRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Single lines are dropped on purpose, so the counts the tests make of `polylines` hold
  // polylines alone.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    // The points are copied, since the caller's array need not outlive the call.
    polylines.emplace_back(points, points + count);
  }
  // Text drawn without a text style of its own. It files an empty font so that `texts`, `heights`
  // and `fonts` stay in step: index i means the same text in all three.
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double height,
                      double, double, const char* message) override
  {
    texts.emplace_back(message);
    heights.push_back(height);
    fonts.emplace_back();
  }
  /// The text as far as its length says, as a viewer shows it; a raw one
  /// (control codes shown as typed) is marked.
  void text3d(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, const char* message,
              std::int32_t length, bool raw, const KyGiTextStyle& style) override
  {
    // A negative length means the message runs to its terminating null. The "raw:" mark makes a
    // raw "17" fail a comparison with "17", so a test that expects the plain number also checks
    // how it was written.
    texts.push_back((raw ? "raw:" : "") + (length < 0 ? std::string(message)
                                                      : std::string(message, std::size_t(length))));
    heights.push_back(style.textSize());
    fonts.push_back(style.fileName());
  }
  void body(const Formix::Body& body, const QorStreamColorToPropsMap*) override
  {
    // The address is kept, not a copy of the body: comparing two recorders' lists then tells a
    // body drawn again from one built anew.
    bodies.push_back(&body);
    volume += body.volume();
  }
  void drawBlock(const KyDbBlockTableRecord* block, const std::vector<const KyDbEntity*>&) override
  {
    blocks.push_back(block->objectId());
    // A local copy of the origin, because `transformBy` changes the point it is called on. The
    // transform is read here, during the call, as it is the one in force for this block.
    KyGePoint3d origin = KyGePoint3d::kOrigin;
    blockOrigins.push_back(origin.transformBy(modelTransform()));
  }
  std::vector<std::vector<KyGePoint3d>> polylines;
  std::vector<std::string> texts;
  std::vector<double> heights;
  /// The font of each text; empty for one in the drawing's "Standard".
  std::vector<std::string> fonts;
  // Not owned by the recorder; they are there to be counted and compared.
  std::vector<const Formix::Body*> bodies;
  double volume = 0.0;
  std::vector<KyDbObjectId> blocks;
  std::vector<KyGePoint3d> blockOrigins;
};

// A stair laid out and ready to draw, in no drawing yet. The order matters: the shape first, then
// the rules, which are changed in a copy and set back, then `update()`, which lays the stair out
// from both. On the straight shape a height of 3000 gives 17 risers of 176.47, and 16 treads of
// 4000 / 16 = 250.
std::unique_ptr<QorDbStair> stairDrawingStair(std::unique_ptr<QorStairShape> shape, double height)
{
  auto stair = std::make_unique<QorDbStair>();
  EXPECT_EQ(stair->setShape(std::move(shape)), Kymo::eOk);
  QorStairCalculationRules rules = stair->calculationRules();
  EXPECT_EQ(rules.setHeight(height), Kymo::eOk);
  EXPECT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
  EXPECT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
  EXPECT_EQ(stair->update(), Kymo::eOk);
  return stair;
}

// Two flights side by side, 1200 apart at their walking lines, with one half landing between them.
// At a height of 3000 they take 9 and 8 of the 17 risers, which leaves 8 + 7 = 15 treads.
std::unique_ptr<QorStairShape> stairDrawingU()
{
  auto u = std::make_unique<QorStairShapeU>();
  EXPECT_EQ(u->setStartPoint({0, 0}), Kymo::eOk);
  EXPECT_EQ(u->setEndPoint({1200, 0}), Kymo::eOk);
  EXPECT_EQ(u->setTurnType(QorStairShapeU::kHalfLanding), Kymo::eOk);
  return u;
}

// One flight along the x axis with no landing: the path has just its two ends, and both are plain
// points.
std::unique_ptr<QorStairShape> stairDrawingStraight()
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  EXPECT_EQ(path->setPathPoints({{0, 0}, {4000, 0}}), Kymo::eOk);
  return path;
}

/// A copy of the object the id opens, the caller's.
template <class Object> std::unique_ptr<Object> stairDrawingCopy(KyDbObjectId id)
{
  // The open object is closed when the function returns, while the clone lives on with the caller.
  // An id that does not open fails the test and gives a null pointer.
  KyDbOpenGuard<Object> opened(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened.status(), Kymo::eOk);
  return std::unique_ptr<Object>(opened ? Object::cast(opened->clone()) : nullptr);
}

// The helpers that return an id check with EXPECT, because GoogleTest's ASSERT macros need a
// function that returns nothing. In the helpers that return void a failed ASSERT leaves the helper
// alone; the test that called it runs on.
class QorStairDrawingTest : public QorEdifexTestDrawing {
protected:
  /// The drawing saved as `name` (.qdf or .dxf) and read into `read`: the id
  /// there of the object that had `id`'s handle.
  KyDbObjectId reopened(const char* name, KyDbDatabase& read, KyDbObjectId id)
  {
    const std::string file = path(name);
    // The extension picks both the writer and the reader, so a name that does not end in ".dxf"
    // goes through the .qdf pair.
    const bool dxf = file.ends_with(".dxf");
    EXPECT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    EXPECT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    // Ids belong to one database, while handles are stored with the objects, so the handle is what
    // finds the same object in `read`. The caller owns `read` and must keep it alive as long as it
    // uses the id.
    EXPECT_EQ(read.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
    return readId;
  }
  template <class Rep = QorDbDispRepStairPlan> KyDbObjectId addPlanRep(const char* key = "Plan")
  {
    // The representation is filed in the drawing's dictionary under `key`, and the dictionary
    // takes it over. The tests reach its display properties through `propsOf` afterwards.
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(reps.isValid());
    KyDbObjectId id;
    EXPECT_EQ(reps.setAt(key, std::make_unique<Rep>(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId propsOf(KyDbObjectId repId)
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    EXPECT_EQ(rep.status(), Kymo::eOk);
    // A representation that does not open gives a null id.
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
  // The drawing takes the entity over. From here on a test reaches it through the id, opening it
  // for each use.
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &mDb), Kymo::eOk);
    return id;
  }
  KyDbObjectId addBlock(const char* name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    // The block stays empty: the recorder notes which block is drawn and where, so its contents do
    // not matter.
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
    return id;
  }
  void draw(KyDbObjectId repId, KyDbObjectId stairId, QorStairPlanRecorder& stream)
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(stair && rep);
    // The representation is given the stream and no stair: it draws the object pushed last. The
    // push must come before the draw, and the pop after it leaves the stream as it was.
    stream.pushObject(stair.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
  }
  /// Every value away from its default.
  void setEveryValue(QorDbDispPropsStairPlan& props)
  {
    // A value left at its default would hide a field lost on the way, since the reader would come
    // up with the same value by itself.
    ASSERT_EQ(props.setPlanOtherDistance1(900), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherDistance2(80), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherAngle(0.5), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherDistance4(12), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherDistance5(13), Kymo::eOk);
    ASSERT_EQ(props.setMarkShape(kQorStairMarkBlock), Kymo::eOk);
    // The block is made first, because the setter refuses an id that does not open as a block.
    // `DisplayPropertiesAreEqualAfterBothFormatsACopyAndUndo` has to map this id after reading;
    // the two style ids are not set here, so it maps no others.
    ASSERT_EQ(props.setMarkBlock(addBlock("BREAK")), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherChoice1(1), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherChoice2(kQorStairAboveOutline), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherChoice3(false), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherFlag1(false), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherFlag2(false), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherFlag3(true), Kymo::eOk);
    ASSERT_EQ(props.setPlanOtherFlag4(true), Kymo::eOk);
    // The lowest number allowed, at the very end of the sixteen-bit range: a format that lost the
    // sign or a bit would show at once.
    ASSERT_EQ(props.setNumberingValue(-32768), Kymo::eOk);
    ASSERT_EQ(props.setNumberingSize(75), Kymo::eOk);
    ASSERT_EQ(props.setNumberingOffset({-20, 60}), Kymo::eOk);
    ASSERT_EQ(props.setNumberingAttachment(9), Kymo::eOk);
    ASSERT_EQ(props.setNumberingJustification(3), Kymo::eOk);
    ASSERT_EQ(props.setNumberingChoice(2), Kymo::eOk);
    ASSERT_EQ(props.setNumberingFlag(true), Kymo::eOk);
  }
};

// The display properties.

struct StairPropsRefusal {
  const char* name;
  // A plain function pointer is enough, because the lambdas in the table capture nothing. It hands
  // back the setter's status for the test to judge.
  Kymo::ErrorStatus (*change)(QorDbDispPropsStairPlan&);
};

// Where a range has ends, the cases stand right outside them: -32769 and 32768 around a
// sixteen-bit number, 0 and 10 around the attachments 1 to 9. The NaN cases are separate because a
// comparison with NaN is false, so a check such as "less than zero" does not catch it.
const StairPropsRefusal kStairPropsRefusals[] = {
    {"NegativeCutHeight", [](QorDbDispPropsStairPlan& p) { return p.setPlanOtherDistance1(-1); }},
    {"CutHeightNotANumber",
     [](QorDbDispPropsStairPlan& p) { return p.setPlanOtherDistance1(kNaN); }},
    {"NegativeMarkSize", [](QorDbDispPropsStairPlan& p) { return p.setPlanOtherDistance2(-0.5); }},
    {"AngleNotANumber", [](QorDbDispPropsStairPlan& p) { return p.setPlanOtherAngle(kNaN); }},
    {"NegativeDistance4", [](QorDbDispPropsStairPlan& p) { return p.setPlanOtherDistance4(-1); }},
    {"NegativeDistance5", [](QorDbDispPropsStairPlan& p) { return p.setPlanOtherDistance5(-1); }},
    {"MarkShapePastTheBlock", [](QorDbDispPropsStairPlan& p) { return p.setMarkShape(4); }},
    {"NegativeMarkShape", [](QorDbDispPropsStairPlan& p) { return p.setMarkShape(-1); }},
    {"Choice1PastItsTwo", [](QorDbDispPropsStairPlan& p) { return p.setPlanOtherChoice1(2); }},
    {"Choice2PastItsThree", [](QorDbDispPropsStairPlan& p) { return p.setPlanOtherChoice2(3); }},
    {"NumberBelowSixteenBits",
     [](QorDbDispPropsStairPlan& p) { return p.setNumberingValue(-32769); }},
    {"NumberPastSixteenBits",
     [](QorDbDispPropsStairPlan& p) { return p.setNumberingValue(32768); }},
    {"SizeOfNothing", [](QorDbDispPropsStairPlan& p) { return p.setNumberingSize(0); }},
    {"OffsetNotANumber",
     [](QorDbDispPropsStairPlan& p) {
       // Just the second coordinate is bad, so a check of the first alone would let the offset
       // through.
       return p.setNumberingOffset({0, kNaN});
     }},
    {"AttachmentBelowTheFirst",
     [](QorDbDispPropsStairPlan& p) { return p.setNumberingAttachment(0); }},
    {"AttachmentPastTheNinth",
     [](QorDbDispPropsStairPlan& p) { return p.setNumberingAttachment(10); }},
    {"JustificationPastTheLast",
     [](QorDbDispPropsStairPlan& p) { return p.setNumberingJustification(9); }},
    {"ChoicePastItsThree", [](QorDbDispPropsStairPlan& p) { return p.setNumberingChoice(3); }},
};

// One record goes through all the refusals, so a setter that stored its value before checking it
// would be seen right after its own case, and under that case's name.
TEST_F(QorStairDrawingTest, OutOfRangeSettingsAreRefusedAndTheRecordKept)
{
  QorDbDispPropsStairPlan props;
  for (const StairPropsRefusal& c : kStairPropsRefusals) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(c.change(props), Kymo::eOk);
    EXPECT_TRUE(props.data() == QorStairPlanDispData{});
  }
  // Ids must open as what they name.
  const KyDbObjectId block = addBlock("BREAK");
  // A line is a genuine object of the drawing, so what is refused below is its kind and not a dead
  // id. The block plays the same part for the two style setters.
  const KyDbObjectId line = add(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  EXPECT_NE(props.setMarkBlock(line), Kymo::eOk);
  EXPECT_NE(props.setDimensionStyle(block), Kymo::eOk);
  EXPECT_NE(props.setNumberingTextStyle(block), Kymo::eOk);
  EXPECT_TRUE(props.data() == QorStairPlanDispData{});
  EXPECT_EQ(props.setMarkBlock(block), Kymo::eOk);
  EXPECT_EQ(props.markBlock(), block);
  EXPECT_EQ(props.setMarkBlock({}), Kymo::eOk) << "a block mark may have no block";
  // The drawing's own styles are taken.
  KyDbObjectId text, dimension;
  {
    // The block around the two tables closes them before the setters run; the ids found in them
    // stay good.
    KyDbOpenGuard<KyDbSymbolTable> texts(mDb.textStyleTableId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->getAt("Standard", text), Kymo::eOk);
    KyDbOpenGuard<KyDbSymbolTable> dimensions(mDb.dimStyleTableId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(dimensions);
    ASSERT_EQ(dimensions->getAt("Standard", dimension), Kymo::eOk);
  }
  EXPECT_EQ(props.setNumberingTextStyle(text), Kymo::eOk);
  EXPECT_EQ(props.numberingTextStyle(), text);
  EXPECT_EQ(props.setDimensionStyle(dimension), Kymo::eOk);
  EXPECT_EQ(props.dimensionStyle(), dimension);
  // A refused id must leave the style that was set before, not clear it. The checks above could
  // not show this, as they began from an empty record.
  EXPECT_NE(props.setDimensionStyle(text), Kymo::eOk);
  EXPECT_EQ(props.dimensionStyle(), dimension);
}

// The same written values are compared after four journeys: each file format, a clone, and an undo
// of later changes.
TEST_F(QorStairDrawingTest, DisplayPropertiesAreEqualAfterBothFormatsACopyAndUndo)
{
  const KyDbObjectId propsId = propsOf(addPlanRep());
  {
    KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(props.status(), Kymo::eOk);
    setEveryValue(*props);
  }
  // The data is copied out into `written`, so it outlives the temporary clone it is read from.
  const QorStairPlanDispData written = stairDrawingCopy<QorDbDispPropsStairPlan>(propsId)->data();
  // Guards the test itself: were the written values the defaults, the comparisons below would pass
  // without anything having been read.
  EXPECT_FALSE(written == QorStairPlanDispData{});
  for (const char* name : {"QorStairProps.qdf", "QorStairProps.dxf"}) {
    SCOPED_TRACE(name);
    // A new database for each format, declared before the guard `got` so that the guard closes its
    // object before the database goes.
    KyDbDatabase read(false);
    KyDbOpenGuard<QorDbDispPropsStairPlan> got(reopened(name, read, propsId),
                                               KyDbOpenMode::eForRead);
    ASSERT_EQ(got.status(), Kymo::eOk);
    QorStairPlanDispData data = got->data();
    // The block has another id in the database just read, so it is compared by handle. The id is
    // then replaced by the written one, which lets the single comparison below cover the remaining
    // fields.
    EXPECT_EQ(data.markBlock.handle(), written.markBlock.handle());
    data.markBlock = written.markBlock;
    EXPECT_TRUE(data == written);
  }
  EXPECT_TRUE(stairDrawingCopy<QorDbDispPropsStairPlan>(propsId)->data() == written);

  KyDbUndoController* undo = mDb.undoController();
  // Both changes go into one group, so the one `undo()` below must take back the flag and the cut
  // height together. The guard closes the properties before the group ends.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setNumberingFlag(false), Kymo::eOk);
    ASSERT_EQ(props->setPlanOtherDistance1(2500), Kymo::eOk);
  }
  undo->endGroup();
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(stairDrawingCopy<QorDbDispPropsStairPlan>(propsId)->data() == written);
}

// One damage to a DXF record: the group with this code gets this value in place of its own. The
// anchor's test at the end of the file uses it too.
struct StairPropsDamage {
  const char* name;
  int code;
  KyDbDxfItem::Value value;
};

// A reader must take in the whole record and check it before it changes the object. The tests
// damage one thing at a time and look for the values set beforehand.
TEST_F(QorStairDrawingTest, DamagedDisplayPropertiesAreRefusedAndKept)
{
  QorDbDispPropsStairPlan props;
  // Two values away from their defaults, so that a failed read which reset the record would be
  // noticed as well as one which filled it in part.
  ASSERT_EQ(props.setNumberingFlag(true), Kymo::eOk);
  ASSERT_EQ(props.setPlanOtherDistance1(1500), Kymo::eOk);
  const QorStairPlanDispData written = props.data();

  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(props.qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Half the bytes end the record in the midst of its fields. One byte short is the smallest loss
  // there is: nearly all fields can be read, and still none may be taken.
  for (std::size_t length : {bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    EXPECT_NE(props.qdfInFields(&cut), Kymo::eOk);
    EXPECT_TRUE(props.data() == written);
  }

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  // DXF groups can carry these values well enough, so the refusal has to come from the reader's
  // own ranges. Group 90, for one, holds 32-bit integers, where 40000 fits; the number it stands
  // for here ends at 32767.
  const StairPropsDamage damages[] = {
      {"NegativeCutHeight", 40, -1.0},
      {"MarkShapePastTheBlock", 70, std::int64_t(4)},
      {"AboveCutPastLeftOut", 72, std::int64_t(3)},
      {"FlagNeitherOnNorOff", 76, std::int64_t(2)},
      {"NumberPastSixteenBits", 90, std::int64_t(40000)},
      {"SizeOfNothing", 44, 0.0},
      {"AttachmentPastTheNinth", 78, std::int64_t(10)},
      {"NumbersShownNeitherOnNorOff", 92, std::int64_t(-1)},
  };
  for (const StairPropsDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(items, "QorDbDispPropsStairPlan", damage.code, 0, damage.value));
    EXPECT_NE(props.dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(props.data() == written);
  }
  // The counterpart to the damages: the same groups unchanged are taken, so the refusals above
  // came from the replaced value and not from the way the groups are handed over.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &mDb, items);
  EXPECT_EQ(props.dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_TRUE(props.data() == written);
}

// The level is the first group after the class's own marker and says which fields follow. The test
// edits it in a record written just now, once down to 40 and once up to 42.
TEST_F(QorStairDrawingTest, AnOlderLevelReadsAsTheDefaultsAndANewerOneIsRefused)
{
  QorDbDispPropsStairPlan props;
  ASSERT_EQ(props.setNumberingFlag(true), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(props.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  std::vector<KyDbDxfItem> items = dxf.items();
  // Group 100 marks where a class's part of the record begins. The name is compared too, as a
  // record may hold the markers of other classes.
  const auto level = std::find_if(items.begin(), items.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbDispPropsStairPlan";
  });
  // Both checks must come before the edits, which reach one group past the marker.
  ASSERT_NE(level, items.end());
  ASSERT_TRUE(level + 1 != items.end());
  // Copied before `items` is cut below, so the newer record keeps all its fields, the switched-on
  // numbering among them.
  std::vector<KyDbDxfItem> newer = items;
  // `level` points into `items`, so its distance from the beginning is used to find the same group
  // in the copy.
  newer[std::size_t(level - items.begin()) + 1].value = std::int64_t(42);
  // The level as a drawing of version 40 files it: the level alone.
  (level + 1)->value = std::int64_t(40);
  // Whatever follows the level goes: a reader that asked for more fields at level 40 would run out
  // of groups and fail.
  items.erase(level + 2, items.end());
  QorDbDispPropsStairPlan older;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  ASSERT_EQ(older.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_TRUE(older.data() == QorStairPlanDispData{});
  KyDbDxfMemoryFiler ahead(KyDb::kCopyFiler, &mDb, newer);
  // The newer record has the numbering on, so a reader that took fields before it judged the level
  // would leave `older` different from the defaults.
  EXPECT_NE(older.dxfInFields(&ahead), Kymo::eOk);
  EXPECT_TRUE(older.data() == QorStairPlanDispData{});
}

// What the plan draws from them.

TEST_F(QorStairDrawingTest, RiserNumbersAppearOnlyWhenSwitchedOn)
{
  const KyDbObjectId repId = addPlanRep();
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingStraight(), 3000));
  // The first draw uses the properties as the representation came with them, and gives the line
  // count the numbered plan is compared with.
  QorStairPlanRecorder plain(&mDb);
  draw(repId, stairId, plain);
  EXPECT_TRUE(plain.texts.empty());
  // Outline below and above the default cut of 1200, 16 nosings, the
  // walking line, its arrow and the break.
  EXPECT_EQ(plain.polylines.size(), 2u + 16u + 3u);
  {
    KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props.status(), Kymo::eOk);
    ASSERT_EQ(props->setNumberingFlag(true), Kymo::eOk);
    ASSERT_EQ(props->setNumberingValue(10), Kymo::eOk);
    ASSERT_EQ(props->setNumberingSize(80), Kymo::eOk);
  }
  // The stair was neither changed nor updated in between: changed properties alone must alter the
  // next draw.
  QorStairPlanRecorder numbered(&mDb);
  draw(repId, stairId, numbered);
  // One number for each of the 17 risers. Counting starts at the 10 set above, so the last is 10 +
  // 17 - 1 = 26. The size check has to stop the test on failure, because `front()` of an empty
  // vector is undefined.
  ASSERT_EQ(numbered.texts.size(), 17u);
  EXPECT_EQ(numbered.texts.front(), "10");
  EXPECT_EQ(numbered.texts.back(), "26");
  EXPECT_EQ(numbered.heights.front(), 80);
  EXPECT_EQ(numbered.polylines.size(), plain.polylines.size()) << "numbers add no lines";
}

struct StairNumbersAboveCase {
  const char* name;
  // Goes to `setPlanOtherChoice2`: what becomes of the stair above the cut.
  int aboveCut;
  // Goes to `setPlanOtherFlag2`: whether the risers above the cut get numbers.
  bool numbersAbove;
  // How many numbers are expected; as the numbering starts at 1, it is also the last number drawn.
  std::size_t numbers;
};

// The default cut of 1200 lies below riser 7's foot: 7 risers below it.
const StairNumbersAboveCase kStairNumbersAboveCases[] = {
    {"InFullNumbered", kQorStairAboveInFull, true, 17},
    {"InFullNotNumbered", kQorStairAboveInFull, false, 7},
    {"OutlineNumbered", kQorStairAboveOutline, true, 17},
    {"OutlineNotNumbered", kQorStairAboveOutline, false, 7},
    {"LeftOutNumberedHasNoneToNumber", kQorStairAboveLeftOut, true, 7},
};

// The drawing and its helpers from the one base, the case from the other.
class QorStairNumbersAboveTest : public QorStairDrawingTest,
                                 public ::testing::WithParamInterface<StairNumbersAboveCase> {};

// What is drawn above the cut and what is numbered there are separate settings. Numbers go with
// drawn risers: with the upper part left out, asking for its numbers still gives just the 7 below,
// since 1200 / 176.47 = 6.8 rounds up to 7.
TEST_P(QorStairNumbersAboveTest, TheRisersAboveTheCutAreNumberedAsThePropertiesSay)
{
  const StairNumbersAboveCase& c = GetParam();
  const KyDbObjectId repId = addPlanRep();
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingStraight(), 3000));
  {
    KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setNumberingFlag(true), Kymo::eOk);
    ASSERT_EQ(props->setPlanOtherChoice2(c.aboveCut), Kymo::eOk);
    ASSERT_EQ(props->setPlanOtherFlag2(c.numbersAbove), Kymo::eOk);
  }
  QorStairPlanRecorder stream(&mDb);
  draw(repId, stairId, stream);
  ASSERT_EQ(stream.texts.size(), c.numbers);
  EXPECT_EQ(stream.texts.front(), "1");
  EXPECT_EQ(stream.texts.back(), std::to_string(c.numbers));
}

// The case names become part of the test names, so GoogleTest needs them unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorStairNumbersAboveTest,
                         ::testing::ValuesIn(kStairNumbersAboveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStairDrawingTest, TheNumbersAreWrittenInTheirTextStyle)
{
  const KyDbObjectId repId = addPlanRep();
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingStraight(), 3000));
  KyDbObjectId styleId;
  {
    KyDbOpenGuard<KyDbSymbolTable> styles(mDb.textStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(styles);
    auto style = std::make_unique<KyDbTextStyleTableRecord>();
    style->setName("RISERS");
    style->setFileName("risers.shx");
    // The style must be in the drawing before the properties are given its id, because the setter
    // refuses an id that does not open as a text style.
    ASSERT_EQ(styles->add(std::move(style), styleId), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setNumberingFlag(true), Kymo::eOk);
    ASSERT_EQ(props->setNumberingSize(80), Kymo::eOk);
    ASSERT_EQ(props->setNumberingTextStyle(styleId), Kymo::eOk);
  }
  QorStairPlanRecorder styled(&mDb);
  draw(repId, stairId, styled);
  // The recorder's two text calls tell the ways apart: a text with a style of its own brings a
  // font name, one without leaves it empty.
  ASSERT_EQ(styled.texts.size(), 17u);
  EXPECT_EQ(styled.texts.back(), "17") << "whole and read as text";
  EXPECT_EQ(styled.fonts.front(), "risers.shx");
  EXPECT_EQ(styled.fonts.back(), "risers.shx");
  EXPECT_EQ(styled.heights.front(), 80) << "at the numbers' size, not the style's";
  // A style erased since draws them in the drawing's "Standard".
  {
    // The properties are not touched, so they go on holding the id of the erased style. The draw
    // has to notice that it no longer opens.
    KyDbOpenGuard<KyDbTextStyleTableRecord> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->erase(), Kymo::eOk);
  }
  QorStairPlanRecorder standard(&mDb);
  draw(repId, stairId, standard);
  ASSERT_EQ(standard.texts.size(), 17u);
  // An empty font shows that the numbers came through `textWithHeight`. There are still 17 of them
  // at 80: losing the style costs neither the numbers nor their size.
  EXPECT_EQ(standard.fonts.front(), "");
  EXPECT_EQ(standard.heights.front(), 80);
}

TEST_F(QorStairDrawingTest, ThePlanBreaksAtThePropertiesCutAndLeavesOutWhatTheySay)
{
  const KyDbObjectId repId = addPlanRep();
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingStraight(), 3000));
  {
    KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    // Away from the default of 1200, so the break can stand where it does only if the draw reads
    // this property.
    ASSERT_EQ(props->setPlanOtherDistance1(2000), Kymo::eOk);
    ASSERT_EQ(props->setPlanOtherChoice2(kQorStairAboveLeftOut), Kymo::eOk);
    // With no mark the break is a bare line of two points, which is what the search below looks
    // for.
    ASSERT_EQ(props->setMarkShape(kQorStairMarkNone), Kymo::eOk);
  }
  QorStairPlanRecorder stream(&mDb);
  draw(repId, stairId, stream);
  // 2000 / 176.47 = 11.3: the break lies on riser 12 at x = 3000, with 11
  // nosings below it.
  EXPECT_EQ(stream.polylines.size(), 1u + 11u + 3u);
  // The sum of polylines is one outline, 11 nosings, the walking line, its arrow and the break, 15
  // in all; this picks the break out of them.
  const auto breaks = std::count_if(
      stream.polylines.begin(), stream.polylines.end(), [](const std::vector<KyGePoint3d>& line) {
        // Both ends at x = 3000, which is 12 treads of 250, and more than 999 apart: the line has
        // to cross the full width of 1000. A shorter line at the same place does not count.
        return line.size() == 2 && std::abs(line[0].x - 3000) < 1e-6 &&
               std::abs(line[1].x - 3000) < 1e-6 && std::abs(line[0].y - line[1].y) > 999;
      });
  // Exactly one: a nosing drawn on top of the break would make it two.
  EXPECT_EQ(breaks, 1);
  for (const auto& line : stream.polylines)
    for (const KyGePoint3d& p : line)
      EXPECT_LE(p.x, 3000 + 1e-6) << "nothing above the cut";
}

TEST_F(QorStairDrawingTest, WithoutADisplayConfigurationItsCutIsTheStairsOwn)
{
  const KyDbObjectId repId = addPlanRep();
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingStraight(), 3000));
  // Sets the same properties on each call, so the two draws differ in nothing but the flag.
  const auto drawnWith = [&](bool configurationsCut) {
    {
      KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
      EXPECT_EQ(props->setPlanOtherDistance1(2000), Kymo::eOk);
      EXPECT_EQ(props->setPlanOtherChoice2(kQorStairAboveLeftOut), Kymo::eOk);
      EXPECT_EQ(props->setMarkShape(kQorStairMarkNone), Kymo::eOk);
      EXPECT_EQ(props->setPlanOtherFlag3(configurationsCut), Kymo::eOk);
    }
    QorStairPlanRecorder stream(&mDb);
    // The condition the test rests on: a recorder that had a display configuration would have a
    // cut to offer, and the comparison would mean something else.
    EXPECT_EQ(stream.currentDisplayConfiguration(), nullptr);
    draw(repId, stairId, stream);
    return stream.polylines;
  };
  // Asked for the display configuration's cut where there is none, the
  // stair breaks where it would at its own, not at its foot.
  EXPECT_EQ(drawnWith(true), drawnWith(false));
}

TEST_F(QorStairDrawingTest, ABlockMarkIsDrawnAtTheBreaksMiddleAlongIt)
{
  const KyDbObjectId repId = addPlanRep();
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingStraight(), 3000));
  const KyDbObjectId block = addBlock("BREAK");
  {
    KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setMarkShape(kQorStairMarkBlock), Kymo::eOk);
    ASSERT_EQ(props->setMarkBlock(block), Kymo::eOk);
  }
  QorStairPlanRecorder stream(&mDb);
  draw(repId, stairId, stream);
  // One block, drawn once. The whole list is compared, so a second mark or another block fails
  // too.
  ASSERT_EQ(stream.blocks, std::vector<KyDbObjectId>{block});
  // The default cut of 1200 breaks the stair at riser 7, x = 7 x 250.
  EXPECT_TRUE(stream.blockOrigins.front().isEqualTo({1750, 0, 0}));
  {
    KyDbOpenGuard<QorDbDispPropsStairPlan> props(propsOf(repId), KyDbOpenMode::eForWrite);
    ASSERT_EQ(props->setMarkBlock({}), Kymo::eOk);
  }
  QorStairPlanRecorder none(&mDb);
  draw(repId, stairId, none);
  EXPECT_TRUE(none.blocks.empty()) << "a block mark of no block draws the line alone";
  // The break line belongs to the plan whether or not the block is there, so the number of
  // polylines stays the same.
  EXPECT_EQ(none.polylines.size(), stream.polylines.size());
}

// The bodies are compared by address. The same addresses mean that the model kept with the stair
// was drawn again, new ones that it was built anew after a change of the stair.
TEST_F(QorStairDrawingTest, TheModelTakesItsStylesStringersAndSharesItsBodiesUntilAChange)
{
  const KyDbObjectId repId = addPlanRep<QorDbDispRepStairModel>("Model");
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingStraight(), 3000));
  QorStairPlanRecorder plain(&mDb);
  draw(repId, stairId, plain);
  // One body for each tread: 17 risers have 16 treads between them.
  ASSERT_EQ(plain.bodies.size(), 16u);
  QorDictStairStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  {
    KyDbOpenGuard<QorDbStairStyle> style(styles.getStandardRecordId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style.status(), Kymo::eOk);
    auto stringer = std::make_unique<QorStairStringer>();
    // This stringer lies below the steps and sets the waist they are built with. It adds no body
    // of its own, so its effect has to be looked for in the volume.
    ASSERT_EQ(stringer->setAnchorType(QorStairStringer::kAnchorBelow), Kymo::eOk);
    ASSERT_EQ(stringer->setWaistThicknessA(300), Kymo::eOk);
    ASSERT_EQ(style->appendStringer(std::move(stringer)), Kymo::eOk);
    // A stringer with its default settings does bring a body, the seventeenth.
    ASSERT_EQ(style->appendStringer(std::make_unique<QorStairStringer>()), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    // The style is set without a call of `update()`, and the next draw must show it all the same:
    // the bodies drawn before may not be used again.
    ASSERT_EQ(stair->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
  }
  QorStairPlanRecorder styled(&mDb);
  draw(repId, stairId, styled);
  ASSERT_EQ(styled.bodies.size(), 17u) << "the steps and the stringer on the left";
  const double riser = 3000.0 / 17;
  // A waist of 300 instead of 200 under 14 of the 16 steps.
  EXPECT_GT(styled.volume, plain.volume + 250.0 * 1000 * 14 * 100 - 1e-3);
  QorStairPlanRecorder again(&mDb);
  draw(repId, stairId, again);
  EXPECT_EQ(again.bodies, styled.bodies) << "an unchanged stair draws the bodies it keeps";
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    // The new width needs `update()` to reach the components, from which the next model is built.
    ASSERT_EQ(stair->setWidthChecked(1200), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
  }
  QorStairPlanRecorder wider(&mDb);
  draw(repId, stairId, wider);
  ASSERT_EQ(wider.bodies.size(), 17u);
  EXPECT_NE(wider.bodies.front(), styled.bodies.front());
  // 200 more width on 16 treads of 250, each at least a riser of 176.47 thick, makes about
  // 141,000,000. The waist below the steps widens as well, so the real gain is larger.
  EXPECT_GT(wider.volume, styled.volume + 16 * 250.0 * 200 * riser);
}

TEST_F(QorStairDrawingTest, AStairNotLaidOutDrawsNothingInEitherRepresentation)
{
  // Neither given a shape nor updated. `drawGeometry` is called directly, as the stair and both
  // representations are in no drawing; it returns 0 for nothing drawn, where a drawn stair gives
  // 1.
  QorDbStair stair;
  QorDbDispRepStairPlan plan;
  QorDbDispRepStairModel model;
  QorStairPlanRecorder stream(&mDb);
  stream.pushObject(&stair);
  EXPECT_EQ(plan.drawGeometry(&stream, nullptr), 0);
  EXPECT_EQ(model.drawGeometry(&stream, nullptr), 0);
  stream.popObject();
  EXPECT_TRUE(stream.polylines.empty());
  EXPECT_TRUE(stream.bodies.empty());
  EXPECT_EQ(stair.modelCache(), nullptr) << "no model is kept for it";
}

// Without display properties to ask (a stair in no drawing) the plan is the
// plain one: whole, unbroken and unnumbered, not the properties' defaults,
// which would break it at 1200.
TEST_F(QorStairDrawingTest, WithoutDisplayPropertiesThePlanIsWholeAndUnnumbered)
{
  const std::unique_ptr<QorDbStair> stair = stairDrawingStair(stairDrawingU(), 3000);
  QorDbDispRepStairPlan plan;
  // The recorder has no database either, so there is nowhere to find display properties or a text
  // style.
  QorStairPlanRecorder stream(nullptr);
  stream.pushObject(stair.get());
  EXPECT_EQ(plan.drawGeometry(&stream, nullptr), 1);
  stream.popObject();
  // Three outlines, 15 nosings, the walking line and its arrow.
  EXPECT_EQ(stream.polylines.size(), 3u + 15u + 2u);
  // The flights and the landing have an outline each, and the treads make 8 + 7 nosings. There is
  // no break, so the lines that follow the nosings are two here, where a cut plan has three.
  EXPECT_TRUE(stream.texts.empty());
}

// Objects on a landing.

class QorStairLandingTest : public QorStairDrawingTest {
protected:
  /// A box 400 x 300 x 500 anchored on the U stair's landing.
  KyDbObjectId addBoxOnLanding(KyDbObjectId stairId, double along, double across)
  {
    std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
    EXPECT_EQ(box->setWidth(400), Kymo::eOk);
    EXPECT_EQ(box->setDepth(300), Kymo::eOk);
    EXPECT_EQ(box->setHeight(500), Kymo::eOk);
    // The box joins the drawing before it is anchored: the anchor is set on the open object, which
    // is found through its id.
    const KyDbObjectId id = add(std::move(box));
    auto anchor = std::make_unique<QorDbAnchorEntToStairLanding>();
    // The stair comes first, because the landing's index is checked against the stair it names.
    EXPECT_EQ(anchor->setCurve(stairId), Kymo::eOk);
    EXPECT_EQ(anchor->setLandingIndex(0), Kymo::eOk);
    EXPECT_EQ(anchor->setOffsets(along, across), Kymo::eOk);
    // As the command anchors it: the object, open for write, takes the anchor.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(geo.status(), Kymo::eOk);
    if (geo) {
      EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    }
    // The box closes as the helper returns, so the caller can open it again at once and finds it
    // placed.
    return id;
  }
  KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(geo.status(), Kymo::eOk);
    return geo ? geo->location() : KyGePoint3d();
  }
  // Takes the steps of `stairDrawingStair` on a stair in the drawing, keeping its shape. The stair
  // closes when the helper returns, and by then the objects on its landing are expected to have
  // followed.
  void climb(KyDbObjectId stairId, double height)
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair.status(), Kymo::eOk);
    QorStairCalculationRules rules = stair->calculationRules();
    ASSERT_EQ(rules.setHeight(height), Kymo::eOk);
    ASSERT_EQ(rules.recalculate(QorStairLimits(), QorStairCalculationRules::kBase), Kymo::eOk);
    ASSERT_EQ(stair->setCalculationRules(rules), Kymo::eOk);
    ASSERT_EQ(stair->update(), Kymo::eOk);
  }
  // The anchor is an object of the drawing with its own id, which the box holds. A null id comes
  // back for an object that does not open.
  KyDbObjectId anchorOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo ? geo->anchorId() : KyDbObjectId();
  }
};

TEST_F(QorStairLandingTest, TheLandingsLineRunsAcrossItAtTheHeightItIsReached)
{
  const std::unique_ptr<QorDbStair> stair = stairDrawingStair(stairDrawingU(), 3000);
  KyGePoint3d start, end;
  double height = 0.0;
  // The height comes back apart from the line, which lies flat at z = 0. Whoever places something
  // on the landing has to add it.
  ASSERT_TRUE(qorStairLandingLine(*stair, 0, start, end, height));
  // 9 risers of 3000 / 17 up the first flight.
  EXPECT_NEAR(height, 9 * 3000.0 / 17, 1e-9);
  EXPECT_EQ(start.z, 0.0);
  EXPECT_EQ(end.z, 0.0);
  // The length is compared without its sign, so this check does not fix which flight the line
  // starts from.
  EXPECT_NEAR(std::abs(end.x - start.x), 1200, 1e-6)
      << "as long as the walking line from one flight to the other";
  // The landing spans y -2256.47 - 500 .. -2256.47 - 1500 (its depth the
  // width): the line runs through its middle.
  EXPECT_NEAR(start.y, -8 * stair->calculationRules().tread() - 500, 1e-6);
  EXPECT_NEAR(end.y, start.y, 1e-6);
  EXPECT_NEAR((start.x + end.x) / 2, 600, 1e-6);
  // Indexes count landings from 0, so the first one refused is the number of landings. The
  // straight stair below has none and refuses even 0.
  EXPECT_FALSE(qorStairLandingLine(*stair, 1, start, end, height)) << "the U has one landing";
  EXPECT_FALSE(
      qorStairLandingLine(*stairDrawingStair(stairDrawingStraight(), 3000), 0, start, end, height));
}

TEST_F(QorStairLandingTest, AnObjectOnTheLandingFollowsTheHeightAndUndoPutsItBack)
{
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingU(), 3000));
  const KyDbObjectId boxId = addBoxOnLanding(stairId, 300, 100);
  // Where the box stands from the start of the landing's line: along it,
  // across it (to the left) and up from the stair's base.
  const auto placed = [&] {
    KyGePoint3d start, end;
    double height = 0.0;
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    EXPECT_TRUE(qorStairLandingLine(*stair, 0, start, end, height));
    // The direction is brought to length 1, so that the products below give plain distances.
    const KyGeVector3d along = (end - start).normal();
    // Up crossed with the line's direction points to its left: for a line along +x that is +y.
    const KyGeVector3d left = KyGeVector3d::kZAxis.crossProduct(along);
    const KyGeVector3d from = locationOf(boxId) - start;
    // The box is measured from the landing, not from the origin, so the first two figures should
    // stay put however the landing moves. The landing's height goes along as the fourth, for
    // comparison with the box's own.
    return std::array<double, 4>{from.dotProduct(along), from.dotProduct(left), from.z, height};
  };
  const std::array<double, 4> before = placed();
  // Its start side at the offset: its middle half its 400 further along.
  EXPECT_NEAR(before[0], 300 + 200, 1e-6);
  EXPECT_NEAR(before[1], 100, 1e-6);
  EXPECT_NEAR(before[2], before[3], 1e-6) << "the box stands on the landing";
  EXPECT_NEAR(before[3], 9 * 3000.0 / 17, 1e-6);
  // The place in the drawing, needed besides the figures from `placed`: those are the same before
  // and after, while this has to change and then come back.
  const KyGePoint3d where = locationOf(boxId);

  KyDbUndoController* undo = mDb.undoController();
  // The group takes in the change of the stair and the box's following it. One `undo()` must put
  // both back, which would fail if the box were moved outside the group.
  undo->beginGroup();
  climb(stairId, 3600);
  undo->endGroup();
  // 20 risers of 180, 10 up to the landing, which lies further out now.
  const std::array<double, 4> after = placed();
  EXPECT_NEAR(after[3], 1800, 1e-6);
  EXPECT_NEAR(after[2], 1800, 1e-6) << "the box went up with the landing";
  EXPECT_NEAR(after[0], before[0], 1e-6);
  EXPECT_NEAR(after[1], before[1], 1e-6);
  // Shows that the box itself moved, as the landing it stands on rose from 1588.24 to 1800.
  EXPECT_FALSE(locationOf(boxId).isEqualTo(where));
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(locationOf(boxId).isEqualTo(where));
}

TEST_F(QorStairLandingTest, TheAcrossReferenceStandsTheObjectAtEitherSideOfTheLanding)
{
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingU(), 3000));
  const auto acrossWith = [&](int reference) {
    std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
    const KyDbObjectId id = add(std::move(box));
    auto anchor = std::make_unique<QorDbAnchorEntToStairLanding>();
    EXPECT_EQ(anchor->setCurve(stairId), Kymo::eOk);
    // Set before the anchor is handed over: after the move the pointer is empty.
    anchor->yAnchor().setBaseReference(reference);
    {
      // The inner block closes the box before `locationOf` opens it for reading below.
      KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
      EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    }
    KyGePoint3d start, end;
    double height = 0.0;
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    EXPECT_TRUE(qorStairLandingLine(*stair, 0, start, end, height));
    const KyGeVector3d left = KyGeVector3d::kZAxis.crossProduct((end - start).normal());
    // How far the box stands to the left of the landing's middle line, negative to the right of
    // it.
    return (locationOf(id) - start).dotProduct(left);
  };
  // The results are compared with this one, so that an offset common to the three boxes drops out.
  const double middle = acrossWith(0);
  // The landing is 1000 deep across its line.
  EXPECT_NEAR(acrossWith(1) - middle, 500, 1e-6);
  // Half the landing's depth of 1000 to either side: reference 1 is the left of the line, 2 the
  // right.
  EXPECT_NEAR(acrossWith(2) - middle, -500, 1e-6);
}

TEST_F(QorStairLandingTest, AnObjectOnTheLandingGoesWithAMovedAndTurnedStair)
{
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingU(), 3000));
  const KyDbObjectId boxId = addBoxOnLanding(stairId, 300, 100);
  // Along, across and up from the landing's line as the world has it.
  const auto placed = [&] {
    KyGePoint3d start, end;
    double height = 0.0;
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForRead);
    EXPECT_TRUE(qorStairLandingLine(*stair, 0, start, end, height));
    // The landing's line is in the stair's own coordinates, the box's location in the drawing's. A
    // stair without a matrix needs no conversion; for one that was moved, leaving this out would
    // compare points of two systems.
    if (const KyGeMatrix3d* ecs = stair->ecsMatrix()) {
      start.transformBy(*ecs);
      end.transformBy(*ecs);
    }
    const KyGeVector3d along = (end - start).normal();
    const KyGeVector3d left = KyGeVector3d::kZAxis.crossProduct(along);
    const KyGeVector3d from = locationOf(boxId) - start;
    return std::array<double, 3>{from.dotProduct(along), from.dotProduct(left), from.z};
  };
  const std::array<double, 3> before = placed();
  {
    KyDbOpenGuard<QorDbStair> stair(stairId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(stair.status(), Kymo::eOk);
    // The turn acts first, then the move. The landing's line at y = -2756.47 is turned to x =
    // 2756.47 and moved to x = 7756.47.
    const KyGeMatrix3d turn =
        KyGeMatrix3d::translation(KyGeVector3d(5000, 2000, 0)) *
        KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis, KyGePoint3d::kOrigin);
    ASSERT_EQ(stair->transformBy(turn), Kymo::eOk);
  }
  const std::array<double, 3> after = placed();
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(after[i], before[i], 1e-6) << "part " << i;
  // The box began between the flights' walking lines, at an x from 0 to 1200, so an x past 2000
  // shows that it did move. The figures relative to the landing could not show that.
  EXPECT_GT(locationOf(boxId).x, 2000) << "the box went with the stair";
}

TEST_F(QorStairLandingTest, ALandingOnAStraightPathIsCrossedAlongIt)
{
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  // The two marked points bound the landing, from 2000 to 3000; the plain ones are the ends of the
  // stair.
  ASSERT_EQ(path->setPath({{{0, 0}, kQorStairPlain},
                           {{2000, 0}, kQorStairLandingStart},
                           {{3000, 0}, kQorStairLandingEnd},
                           {{5000, 0}, kQorStairPlain}}),
            Kymo::eOk);
  const std::unique_ptr<QorDbStair> stair = stairDrawingStair(std::move(path), 3000);
  const QorStairLanding* landing = nullptr;
  // Components count flights and landings alike, so a landing's index is not its component's
  // index. The loop stops at the first landing, which stays the stair's own.
  for (int i = 0; i < stair->componentCount() && !landing; ++i)
    landing = QorStairLanding::cast(stair->component(i));
  ASSERT_NE(landing, nullptr);
  KyGePoint3d start, end;
  double height = 0.0;
  ASSERT_TRUE(qorStairLandingLine(*stair, 0, start, end, height));
  EXPECT_NEAR(start.y, 0, 1e-6) << "through the landing's middle";
  EXPECT_NEAR(end.y, 0, 1e-6);
  // The direction matters to an anchored object: its offset along the line is measured from
  // `start`.
  EXPECT_GT(end.x, start.x) << "the way the stair climbs";
  EXPECT_GE(start.x, 2000 - 1e-6);
  EXPECT_LE(end.x, 3000 + 1e-6);
  EXPECT_GT(height, 0);
}

TEST_F(QorStairLandingTest, ALaterLandingIsReachedByTheFlightsBeforeIt)
{
  // Three flights of 1500 with landings of 1000 between: 6, 6 and 5 of the
  // 17 risers.
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  ASSERT_EQ(path->setPath({{{0, 0}, kQorStairPlain},
                           {{1500, 0}, kQorStairLandingStart},
                           {{2500, 0}, kQorStairLandingEnd},
                           {{4000, 0}, kQorStairLandingStart},
                           {{5000, 0}, kQorStairLandingEnd},
                           {{6500, 0}, kQorStairPlain}}),
            Kymo::eOk);
  const std::unique_ptr<QorDbStair> stair = stairDrawingStair(std::move(path), 3000);
  KyGePoint3d start, end;
  double height = 0.0;
  ASSERT_TRUE(qorStairLandingLine(*stair, 1, start, end, height));
  // 6 + 6 risers of 176.47 come to 2117.65. The risers of both earlier flights count, not just
  // those of the flight that ends at this landing.
  EXPECT_NEAR(height, 12 * 3000.0 / 17, 1e-9);
  EXPECT_NEAR(start.x, 4000, 1e-6);
  EXPECT_NEAR(end.x, 5000, 1e-6);
  ASSERT_TRUE(qorStairLandingLine(*stair, 0, start, end, height));
  EXPECT_NEAR(height, 6 * 3000.0 / 17, 1e-9);
  EXPECT_NEAR(start.x, 1500, 1e-6);
  // Two landings, so 2 is the first index past them. The call gives false and no line.
  EXPECT_FALSE(qorStairLandingLine(*stair, 2, start, end, height));
}

TEST_F(QorStairLandingTest, ALandingsMiddleIsTheMiddleOfItsDepthWhateverItsEdgesPoints)
{
  const std::unique_ptr<QorDbStair> stair = stairDrawingStair(stairDrawingU(), 3000);
  KyGePoint3d start, end;
  double height = 0.0;
  ASSERT_TRUE(qorStairLandingLine(*stair, 0, start, end, height));
  // The landing's left edge given again in six points along the same line:
  // the landing is the same, and so is its middle.
  const int index = 1;
  ASSERT_NE(QorStairLanding::cast(stair->component(index)), nullptr);
  // In a U the components are a flight, the landing and a flight, hence index 1. The edge is
  // copied out, so setting the custom one below cannot change it.
  const std::vector<KyGePoint2d> edge = stair->component(index)->getLeftEdge();
  ASSERT_EQ(edge.size(), 2u);
  std::vector<KyGePoint2d> many;
  // Fractions 0, 0.2 up to 1 of the way: the first and last points are the old ends, and the four
  // between lie on the line they make.
  for (int i = 0; i <= 5; ++i)
    many.push_back(edge.front() + (edge.back() - edge.front()) * (i / 5.0));
  ASSERT_EQ(stair->setCustomEdge(index, QorStairComponent::kLeft, many), Kymo::eOk);
  KyGePoint3d start2, end2;
  // A middle taken as the average of all the edges' points would now lean to the left edge, which
  // has six of them in place of two. The line has to come from where the edges lie.
  ASSERT_TRUE(qorStairLandingLine(*stair, 0, start2, end2, height));
  EXPECT_NEAR(start2.distanceTo(start), 0, 1e-6);
  EXPECT_NEAR(end2.distanceTo(end), 0, 1e-6);
}

TEST_F(QorStairLandingTest, TheOpenHelperOpensOnlyLandingAnchors)
{
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingU(), 3000));
  const KyDbObjectId anchorId = anchorOf(addBoxOnLanding(stairId, 0, 0));
  QorDbAnchorEntToStairLanding* anchor = nullptr;
  // The helper gives back a bare open pointer and no guard, so whoever calls it has to close the
  // object, as is done two lines below.
  ASSERT_EQ(qorOpenAnchorEntToStairLanding(anchor, anchorId, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_EQ(anchor->stairId(), stairId);
  anchor->close();
  // The stair's id opens well enough, but not as an anchor, and the status says so.
  EXPECT_EQ(qorOpenAnchorEntToStairLanding(anchor, stairId, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
}

TEST_F(QorStairLandingTest, TheAnchorRefusesWhatTheStairHasNot)
{
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingU(), 3000));
  QorDbAnchorEntToStairLanding anchor;
  // Without this there would be no stair to check the indexes below against.
  ASSERT_EQ(anchor.setCurve(stairId), Kymo::eOk);
  EXPECT_EQ(anchor.setLandingIndex(1), Kymo::eInvalidIndex);
  EXPECT_EQ(anchor.setLandingIndex(-1), Kymo::eInvalidIndex);
  // The refused 1 and -1 have left the index where it began.
  EXPECT_EQ(anchor.landingIndex(), 0);
  EXPECT_EQ(anchor.setOffsets(kNaN, 0), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.xAnchor().offset(), 0);
  const KyDbObjectId line = add(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
  // A line is a curve in the geometric sense, but no stair, so it cannot carry a landing. The
  // stair set before is kept.
  EXPECT_EQ(anchor.setCurve(line), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor.stairId(), stairId);
}

TEST_F(QorStairLandingTest, TheAnchorIsEqualAfterBothFormatsAndACopy)
{
  const KyDbObjectId stairId = add(stairDrawingStair(stairDrawingU(), 3000));
  const KyDbObjectId boxId = addBoxOnLanding(stairId, 250, -80);
  const KyDbObjectId anchorId = anchorOf(boxId);
  {
    KyDbOpenGuard<QorDbAnchorEntToStairLanding> anchor(anchorId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(anchor.status(), Kymo::eOk);
    // Both values are moved off their defaults, for the flag and the angle to be worth comparing
    // later.
    ASSERT_EQ(anchor->setLandingFlag(true), Kymo::eOk);
    ASSERT_EQ(anchor->setRotationAngle(0.25), Kymo::eOk);
  }
  // The stair is compared by handle, because an anchor read from a file names it by its id in the
  // other database. The numbers are ones a double holds exactly, so they can be compared without a
  // tolerance.
  const auto expectSame = [&](QorDbAnchorEntToStairLanding& got) {
    // The landing's index 0 and the flag on. The inner parentheses are needed: the preprocessor
    // would take the comma between the braces for one between macro arguments.
    EXPECT_TRUE((got.data() == QorStairLandingAnchorData{0, 1}));
    EXPECT_EQ(got.stairId().handle(), stairId.handle());
    EXPECT_EQ(got.xAnchor().offset(), 250);
    EXPECT_EQ(got.yAnchor().offset(), -80);
    EXPECT_EQ(got.rotationAngle(), 0.25);
  };
  for (const char* name : {"QorStairLanding.qdf", "QorStairLanding.dxf"}) {
    SCOPED_TRACE(name);
    KyDbDatabase read(false);
    KyDbOpenGuard<QorDbAnchorEntToStairLanding> got(reopened(name, read, anchorId),
                                                    KyDbOpenMode::eForRead);
    ASSERT_EQ(got.status(), Kymo::eOk);
    expectSame(*got);
  }
  const auto copy = stairDrawingCopy<QorDbAnchorEntToStairLanding>(anchorId);
  ASSERT_NE(copy, nullptr);
  expectSame(*copy);
}

TEST_F(QorStairLandingTest, ADamagedAnchorIsRefusedAndKept)
{
  QorDbAnchorEntToStairLanding anchor;
  // Away from its default, so that a refused read which reset the anchor would be seen.
  ASSERT_EQ(anchor.setLandingFlag(true), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(anchor.dxfOutFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  const std::vector<KyDbDxfItem> items = dxf.items();
  const StairPropsDamage damages[] = {
      {"NegativeLanding", 90, std::int64_t(-1)},
      {"FlagNeitherOnNorOff", 70, std::int64_t(2)},
  };
  for (const StairPropsDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each damage starts from the intact groups, so one case does not carry over into the next.
    KyDbDxfMemoryFiler in(
        KyDb::kCopyFiler, &mDb,
        qorReplacedDxfGroup(items, "QorDbAnchorEntToStairLanding", damage.code, 0, damage.value));
    EXPECT_NE(anchor.dxfInFields(&in), Kymo::eOk);
    EXPECT_TRUE((anchor.data() == QorStairLandingAnchorData{0, 1}));
  }
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(anchor.qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Short by its last byte, the smallest cut there can be.
  KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), bytes.size() - 1});
  // A new anchor, so that what it holds after the refused read can be compared with plain
  // defaults: a value taken from the cut record, such as the flag, would show.
  QorDbAnchorEntToStairLanding damaged;
  EXPECT_NE(damaged.qdfInFields(&cut), Kymo::eOk);
  EXPECT_TRUE(damaged.data() == QorStairLandingAnchorData{});
}

} // namespace
