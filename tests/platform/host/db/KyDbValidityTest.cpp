// KyDbValidityTest.cpp - one set of entity rules for both readers, AUDIT and
// saving: a drawing that saves always opens again, in either format.
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "KyDbAccess.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDictionary.h"
#include "KyDbEllipse.h"
#include "KyDbLine.h"
#include "KyDbObject.h"
#include "KyDbOcs.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbTestUtil.h"
#include "KyDbText.h"
#include "KyDbValidity.h"
#include "KyRxClass.h"

namespace {

/// Sets the value of the first group `code` of the first record of `type`.
std::string withGroup(std::string text, const std::string& type, int code, const std::string& value)
{
  // The line breaks on both sides make the type match a whole line and not part of a longer word.
  const std::size_t record = text.find("\n" + type + "\n");
  char line[8];
  // Group codes stand right-aligned in three columns, so 40 is searched as " 40" on a line of its
  // own. The eight bytes hold a code of up to five digits with its two line breaks and the closing
  // null.
  std::snprintf(line, sizeof line, "\n%3d\n", code);
  // The search begins at the record but isn't bounded by its end, so the record itself must hold
  // the group.
  const std::size_t group = text.find(line, record);
  EXPECT_NE(record, std::string::npos) << type;
  EXPECT_NE(group, std::string::npos) << type << " " << code;
  // Just the value is exchanged, from behind the code's line to the next line break, and the new
  // text may be longer or shorter.
  const std::size_t from = group + std::strlen(line);
  return text.replace(from, text.find('\n', from) - from, value);
}

/// A drawing of one circle, one arc and a reference to a block of a line.
void fill(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  // The circle must stay the first entity of model space, because the save and audit test takes
  // the first id there for the circle's.
  space->appendKyDbEntity(
      id, std::make_unique<KyDbCircle>(KyGePoint3d(1, 1, 0), KyGeVector3d::kZAxis, 2.0));
  space->appendKyDbEntity(
      id, std::make_unique<KyDbArc>(KyGePoint3d(5, 1, 0), KyGeVector3d::kZAxis, 2.0, 0.0, 1.0));
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
  auto block = std::make_unique<KyDbBlockTableRecord>();
  block->setName("B");
  KyDbObjectId blockId;
  blocks->add(std::move(block), blockId);
  {
    // The scope closes the block record before a reference to it is made.
    KyDbOpenGuard<KyDbBlockTableRecord> record(blockId, KyDbOpenMode::eForWrite);
    record->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0)));
  }
  auto reference = std::make_unique<KyDbBlockReference>(KyGePoint3d(9, 9, 0), blockId);
  space->appendKyDbEntity(id, std::move(reference));
}

// One damaged value in a DXF file: the record type, the group code and the new text. The value is
// text so that it can hold what a number can't be relied on to print alike, such as "nan". The
// name becomes part of the test's name.
struct BadGroup {
  const char* name;
  const char* type;
  int code;
  const char* value;
};

class KyDbValidityTest : public ::testing::TestWithParam<BadGroup> {};

// The entity the rules refuse stays in the drawing as it stood in the file;
// each save of it opens again, through either format and back.
TEST_P(KyDbValidityTest, ABadValueReadFromDxfSavesAndReopensThroughEitherFormat)
{
  const BadGroup& c = GetParam();
  KyDbTempFile temp("validity");
  {
    // This database ends with the scope, so what follows can depend on nothing but the file.
    KyDbDatabase db;
    fill(db);
    ASSERT_EQ(db.saveAs(temp.path("good.dxf")), Kymo::eOk) << db.lastFileMessage();
  }
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read below.
  std::ofstream(temp.path("bad.dxf"), std::ios::binary)
      << withGroup(readText(temp.path("good.dxf")), c.type, c.code, c.value);
  KyDbDatabase fromDxf(false);
  ASSERT_EQ(fromDxf.readDxfFile(temp.path("bad.dxf")), Kymo::eOk) << fromDxf.lastFileMessage();
  // From here the drawing goes from DXF to a.qdf, then to b.dxf and in again. Each step uses a new
  // database, so a value one writer lets through and the other reader refuses would stop the test
  // at that step.
  ASSERT_EQ(fromDxf.saveAs(temp.path("a.qdf")), Kymo::eOk) << fromDxf.lastFileMessage();
  KyDbDatabase fromQdf(false);
  ASSERT_EQ(fromQdf.readQdfFile(temp.path("a.qdf")), Kymo::eOk) << fromQdf.lastFileMessage();
  ASSERT_EQ(fromQdf.saveAs(temp.path("b.dxf")), Kymo::eOk) << fromQdf.lastFileMessage();
  KyDbDatabase again(false);
  ASSERT_EQ(again.readDxfFile(temp.path("b.dxf")), Kymo::eOk) << again.lastFileMessage();
  // Audits without fixing. No errors here means that the refused entity is no longer held as a
  // live entity that breaks the rules.
  KyDbAuditInfo info(false);
  ASSERT_EQ(again.audit(&info), Kymo::eOk);
  EXPECT_EQ(info.numErrors(), 0);
}

// Codes 40, 41 and 50 are the radius, the X scale and the rotation. 1e308 is still a finite
// double, so that case needs a limit on size and not just a check for NaN. The last argument names
// the cases; gtest wants these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, KyDbValidityTest,
                         ::testing::Values(BadGroup{"CircleRadiusZero", "CIRCLE", 40, "0.0"},
                                           BadGroup{"CircleRadiusNegative", "CIRCLE", 40, "-2.0"},
                                           BadGroup{"CircleRadiusNan", "CIRCLE", 40, "nan"},
                                           BadGroup{"ArcRadiusNegative", "ARC", 40, "-1.0"},
                                           BadGroup{"InsertRotationNan", "INSERT", 50, "nan"},
                                           BadGroup{"InsertRotationHuge", "INSERT", 50, "1e308"},
                                           BadGroup{"InsertScaleZero", "INSERT", 41, "0.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Puts a radius in the circle as a damaged file would, past its setter.
void damageRadius(KyDbCircle& circle, double radius)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, circle.database());
  circle.qdfOutFields(&out);
  // A copy to patch: the last 16 bytes are the radius and the thickness, 8 bytes each, so the
  // radius starts 16 bytes before the end. A field filed after the thickness would shift this.
  std::vector<std::uint8_t> bytes = out.buffer();
  // The radius is filed second to last, before the thickness.
  std::memcpy(bytes.data() + bytes.size() - 2 * sizeof(double), &radius, sizeof radius);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, circle.database(), bytes);
  circle.qdfInFields(&in);
}

// A line is refused when either end is not a number, whichever end it is.
TEST(KyDbValidityRulesTest, ALineWithEitherEndNotANumberIsRefused)
{
  // Counted back from the end, the start point takes doubles 10 to 8, the end point 7 to 5, the
  // normal 4 to 2 and the thickness 1. So 10 is the start's x, 80 bytes from the end, and 5 is the
  // end's z.
  const struct {
    const char* name;
    int doublesFromEnd; // where the bad coordinate is filed; 0 for none
    const char* why;
  } cases[] = {
      {"start x", 10, "line end is not a number"},
      {"end z", 5, "line end is not a number"},
      {"both finite", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDatabase db;
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
      space->appendKyDbEntity(
          id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0)));
    }
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(line.status(), Kymo::eOk);
    // The case with 0 skips the damage and shows that an intact line breaks no rule.
    if (c.doublesFromEnd) {
      // Points, normal and thickness are filed last: ten doubles.
      KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
      line->qdfOutFields(&out);
      std::vector<std::uint8_t> bytes = out.buffer();
      const double nan = std::nan("");
      std::memcpy(bytes.data() + bytes.size() - c.doublesFromEnd * sizeof(double), &nan,
                  sizeof nan);
      KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, bytes);
      // Reading the fields accepts NaN and answers eOk; refusing the value is left to
      // kydbWhyInvalid.
      ASSERT_EQ(line->qdfInFields(&in), Kymo::eOk);
    }
    // A null answer means that no rule is broken. It is turned into an empty string to match the
    // table.
    const char* why = kydbWhyInvalid(*line.get());
    EXPECT_STREQ(why ? why : "", c.why);
  }
}

// A drawing holding what the readers refuse isn't saved; AUDIT names it, and
// with fixing takes it out, after which it saves and opens in both formats.
TEST(KyDbValidityRulesTest, SaveRefusesAndAuditRepairsWhatTheReadersRefuse)
{
  KyDbTempFile temp("rules");
  KyDbDatabase db;
  fill(db);
  KyDbObjectId circleId;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
    // The first id in model space is the circle, since fill appends it first. The scope then
    // closes the space before the circle is opened.
    circleId = space->newIterator().objectId();
  }
  {
    KyDbOpenGuard<KyDbCircle> circle(circleId, KyDbOpenMode::eForWrite);
    damageRadius(*circle.get(), -1.0);
    // Checked while the circle is still open, so the later refusals are known to come from this
    // value.
    EXPECT_STREQ(kydbWhyInvalid(*circle.get()), "circle radius is not a positive number");
  }
  for (const char* name : {"a.qdf", "a.dxf"}) {
    EXPECT_EQ(db.saveAs(temp.path(name)), Kymo::eInvalidInput) << name;
    EXPECT_NE(db.lastFileMessage().find("circle radius"), std::string::npos)
        << db.lastFileMessage();
    // A refused save must leave no file behind, not even an empty or partial one.
    EXPECT_FALSE(std::filesystem::exists(temp.path(name)));
  }
  // Without fixing, the audit counts the one damaged circle and leaves it in the drawing. The arc,
  // the line and the reference keep the rules and aren't counted.
  KyDbAuditInfo report(false);
  ASSERT_EQ(db.audit(&report), Kymo::eOk);
  EXPECT_EQ(report.numErrors(), 1);
  EXPECT_FALSE(circleId.isErased());
  // A second info object, so its counts start afresh. With fixing, the repair is to erase the
  // circle, not to give it another radius.
  KyDbAuditInfo fix(true);
  ASSERT_EQ(db.audit(&fix), Kymo::eOk);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_TRUE(circleId.isErased());
  // The same two names as above, which are still free because the refused saves wrote nothing.
  for (const char* name : {"a.qdf", "a.dxf"}) {
    ASSERT_EQ(db.saveAs(temp.path(name)), Kymo::eOk) << db.lastFileMessage();
    KyDbDatabase reopened(false);
    EXPECT_EQ(reopened.readDrawingFile(temp.path(name)), Kymo::eOk) << reopened.lastFileMessage();
  }
}

/// Files the object, puts `value` where it filed `marker`, and reads it back,
/// as a damaged file would give it past the setters.
void damageValue(KyDbObject& object, double marker, double value)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, object.database());
  object.qdfOutFields(&out);
  std::vector<std::uint8_t> bytes = out.buffer();
  const auto* from = reinterpret_cast<const std::uint8_t*>(&marker);
  // Looks for the marker's eight bytes at any offset and takes the first match, so the object must
  // have been given kMarker in the one field that is to be damaged.
  const auto at = std::search(bytes.begin(), bytes.end(), from, from + sizeof marker);
  // An ASSERT leaves just this function, and the caller goes on with an undamaged object. It fails
  // when the object doesn't file the marker as a plain double.
  ASSERT_NE(at, bytes.end()) << object.isA()->name();
  std::memcpy(&*at, &value, sizeof value);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, object.database(), bytes);
  object.qdfInFields(&in);
}

// A value no entity below takes unless damaged there.
constexpr double kMarker = 1.375;

// One object and the answer expected for it. make puts kMarker into the field under test through
// the usual constructor or setter, and the test later swaps it for the bad value in the filed
// bytes. The block id is for the cases that build a reference; the others ignore it.
struct RuleCase {
  const char* name;
  std::function<std::unique_ptr<KyDbObject>(KyDbObjectId block)> make;
  /// Filed in place of the marker; none (NaN is a value here) when `damage` is false.
  bool damage;
  double value;
  // When false, the object is checked as made, without a database, and damage and value aren't
  // looked at.
  bool inDrawing;
  const char* why; // null: keeps every rule
};

// Must stay above the tables that copy it: globals of one source file are initialised in the order
// of their definitions.
const double kNan = std::nan("");
// Compared letter by letter with the answer of kydbWhyInvalid, so a change of wording there has to
// be made here too.
const char* const kBadReference = "block reference position, scale, normal or rotation is invalid";
const char* const kPastTheBound = "it lies outside the drawing's coordinate range";

std::unique_ptr<KyDbObject> scaledReference(KyDbObjectId block, const KyGeScale3d& scale)
{
  auto reference = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), block);
  // EXPECT and not ASSERT, because a gtest ASSERT can't be used in a function that returns a
  // value. The factors passed here are ones the setter takes; bad ones come in later, through the
  // damage.
  EXPECT_EQ(reference->setScaleFactors(scale), Kymo::eOk);
  return reference;
}

// The cases come in pairs of ideas: a value that is no usable number at all, and a finite one that
// lies too far out, each with its own message. Others show how far a rule reaches, with a derived
// class that falls under its base's rule or a class that no such rule covers.
const RuleCase kRuleCases[] = {
    {"GoodLine",
     [](KyDbObjectId) {
       // Holds the marker but isn't damaged, so it shows that the marker itself breaks no rule.
       return std::make_unique<KyDbLine>(KyGePoint3d(kMarker, 0, 0), KyGePoint3d(1, 2, 0));
     },
     false, 0, true, nullptr},
    {"LineStartNan",
     [](KyDbObjectId) {
       return std::make_unique<KyDbLine>(KyGePoint3d(kMarker, 0, 0), KyGePoint3d(1, 2, 0));
     },
     true, kNan, true, "line end is not a number"},
    {"LineEndInfinite",
     [](KyDbObjectId) {
       return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, kMarker, 0));
     },
     true, INFINITY, true, "line end is not a number"},
    {"LineOutsideADrawing",
     [](KyDbObjectId) {
       // Both ends are fine, but the line was never appended to a drawing and so has no layer.
       return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 2, 0));
     },
     false, 0, false, "entity has no layer"},
    {"PointNan",
     [](KyDbObjectId) { return std::make_unique<KyDbPoint>(KyGePoint3d(0, kMarker, 0)); }, true,
     kNan, true, "point position is not a number"},
    {"CircleRadiusNegative",
     [](KyDbObjectId) {
       return std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, kMarker);
     },
     true, -1.0, true, "circle radius is not a positive number"},
    {"ArcTakesTheCircleRules",
     [](KyDbObjectId) {
       // An arc files its radius as a circle does, and 0 brings the circle's message, not one
       // about arcs.
       return std::make_unique<KyDbArc>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, kMarker, 0.5,
                                        1.0);
     },
     true, 0.0, true, "circle radius is not a positive number"},
    {"ArcAngleNan",
     [](KyDbObjectId) {
       // The marker is the start angle here and the radius stays a good 2.0, so the circle's rule
       // passes and the arc's own rule answers.
       return std::make_unique<KyDbArc>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0, kMarker,
                                        2.0);
     },
     true, kNan, true, "arc angle is not a number"},
    {"ReferencePositionNan",
     [](KyDbObjectId block) {
       return std::make_unique<KyDbBlockReference>(KyGePoint3d(kMarker, 0, 0), block);
     },
     true, kNan, true, kBadReference},
    {"ReferenceScaleXZero",
     [](KyDbObjectId block) {
       return scaledReference(block, {kMarker, 1, 1});
     },
     true, 0.0, true, kBadReference},
    {"ReferenceScaleYZero",
     [](KyDbObjectId block) {
       return scaledReference(block, {1, kMarker, 1});
     },
     true, 0.0, true, kBadReference},
    {"ReferenceScaleYInfinite",
     [](KyDbObjectId block) {
       return scaledReference(block, {1, kMarker, 1});
     },
     true, INFINITY, true, kBadReference},
    {"ReferenceScaleZNan",
     [](KyDbObjectId block) {
       return scaledReference(block, {1, 1, kMarker});
     },
     true, kNan, true, kBadReference},
    {"ReferenceScaleXPastTheBound",
     [](KyDbObjectId block) {
       // 1e16 as a scale is reported by the reference's own rule, while a position that is too
       // large gets the range message, as in ReferencePositionPastTheBound.
       return scaledReference(block, {kMarker, 1, 1});
     },
     true, 1e16, true, kBadReference},
    // Finite but past the coordinate bound: sums of such places overflow, and
    // neither reader takes them.
    {"LineEndPastTheBound",
     [](KyDbObjectId) {
       // 1e300 is finite, so the line's check for numbers passes and the range check has to catch
       // it.
       return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(kMarker, 2, 0));
     },
     true, 1e300, true, kPastTheBound},
    {"PointPastTheBound",
     [](KyDbObjectId) { return std::make_unique<KyDbPoint>(KyGePoint3d(0, 0, kMarker)); }, true,
     -2e15, true, kPastTheBound},
    {"CircleCenterPastTheBound",
     [](KyDbObjectId) {
       return std::make_unique<KyDbCircle>(KyGePoint3d(0, kMarker, 0), KyGeVector3d::kZAxis, 2.0);
     },
     true, 1e16, true, kPastTheBound},
    {"CircleRadiusPastTheBound",
     [](KyDbObjectId) {
       // The radius is positive and finite, so the circle's own rule passes. The range covers
       // sizes as well as places.
       return std::make_unique<KyDbCircle>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, kMarker);
     },
     true, 1e300, true, kPastTheBound},
    {"TextPositionPastTheBound",
     [](KyDbObjectId) {
       auto text = std::make_unique<KyDbText>();
       text->setPosition(KyGePoint3d(kMarker, 0, 0));
       return text;
     },
     true, 1e300, true, kPastTheBound},
    {"TextHeightPastTheBound",
     [](KyDbObjectId) {
       auto text = std::make_unique<KyDbText>();
       text->setHeight(kMarker);
       return text;
     },
     true, 2e15, true, kPastTheBound},
    {"ReferencePositionPastTheBound",
     [](KyDbObjectId block) {
       return std::make_unique<KyDbBlockReference>(KyGePoint3d(kMarker, 0, 0), block);
     },
     true, 1e300, true, kPastTheBound},
    {"ReferenceMirroredKeepsTheRules",
     [](KyDbObjectId block) {
       // A negative factor mirrors the block and is allowed; of the X factors in this table, 0 and
       // 1e16 are refused and -1 is not.
       return scaledReference(block, {-1, 1, kMarker});
     },
     false, 0, true, nullptr},
    {"MultipleInsertTakesTheReferenceRules",
     [](KyDbObjectId block) {
       // Made without a block, which is then set by hand. The marker is the rotation, so this case
       // also covers that part of the reference's rule.
       auto insert = std::make_unique<KyDbMInsertBlock>();
       insert->setBlockTableRecord(block);
       insert->setRotation(kMarker);
       return insert;
     },
     true, kNan, true, kBadReference},
    {"EllipseKeepsNoneOfTheseRules",
     [](KyDbObjectId) {
       // A NaN centre still gives null: the rules for lines, circles and references don't reach an
       // ellipse, which is no class below them.
       return std::make_unique<KyDbEllipse>(KyGePoint3d(kMarker, 0, 0), KyGeVector3d::kZAxis,
                                            KyGeVector3d(2, 0, 0), 0.5);
     },
     true, kNan, true, nullptr},
    {"EllipseOutsideADrawing",
     [](KyDbObjectId) {
       // The layer rule belongs to entities in general, so it holds for the ellipse too. The
       // xrecord in the next case is no entity and needs no layer.
       return std::make_unique<KyDbEllipse>(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis,
                                            KyGeVector3d(2, 0, 0), 0.5);
     },
     false, 0, false, "entity has no layer"},
    {"ObjectOutsideADrawing", [](KyDbObjectId) { return std::make_unique<KyDbXrecord>(); }, false,
     0, false, nullptr},
};

// Each rule applies to its class and every class below it, and to no other.
TEST(KyDbValidityRulesTest, EachRuleHoldsForItsClassAndTheClassesBelow)
{
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.name);
    // A new database for each case, so no damaged object is left over for the next one.
    KyDbDatabase db;
    KyDbObjectId block;
    {
      KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
      auto record = std::make_unique<KyDbBlockTableRecord>();
      record->setName("B");
      ASSERT_EQ(blocks->add(std::move(record), block), Kymo::eOk);
    }
    std::unique_ptr<KyDbObject> made = c.make(block);
    if (!c.inDrawing) {
      // EXPECT_STREQ takes two null pointers as equal and null as different from any string, so a
      // null answer needs no case of its own.
      EXPECT_STREQ(kydbWhyInvalid(*made), c.why);
      continue;
    }
    auto* entity = KyDbEntity::cast(made.get());
    ASSERT_NE(entity, nullptr);
    // The cast gives a second pointer to the same object and no ownership. The unique_ptr lets go
    // only after the cast is known to have worked, so a failed cast still frees the object. The
    // raw pointer is wrapped again a few lines on, where the block takes it.
    made.release();
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
      ASSERT_EQ(space->appendKyDbEntity(id, std::unique_ptr<KyDbEntity>(entity)), Kymo::eOk);
    }
    // Opened for write because the damage reads fields back into the object. The call goes through
    // the base class, so the same steps serve each entity in the table.
    KyDbOpenGuard<KyDbEntity> opened(id, KyDbOpenMode::eForWrite);
    if (c.damage)
      damageValue(*opened.get(), kMarker, c.value);
    EXPECT_STREQ(kydbWhyInvalid(*opened.get()), c.why);
  }
}

// A size a setter takes is refused past the coordinate bound, as a point
// there is, and the object keeps the size it had.
struct SizeSetterCase {
  const char* name;
  /// Sets the size and answers the status and the size held after.
  std::function<std::pair<Kymo::ErrorStatus, double>(double)> set;
};

// Each function builds a new object, tries the size v and answers the status with the size held
// afterwards. The size before is 2.0 in each case, because the test expects exactly that number
// after a refusal.
const SizeSetterCase kSizeSetterCases[] = {
    {"CircleRadius",
     [](double v) {
       KyDbCircle circle(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0);
       const Kymo::ErrorStatus es = circle.setRadius(v);
       return std::pair(es, circle.radius());
     }},
    {"TextHeight",
     [](double v) {
       KyDbText text;
       text.setHeight(2.0);
       const Kymo::ErrorStatus es = text.setHeight(v);
       return std::pair(es, text.height());
     }},
    {"TextWidthFactor",
     [](double v) {
       KyDbText text;
       text.setWidthFactor(2.0);
       const Kymo::ErrorStatus es = text.setWidthFactor(v);
       return std::pair(es, text.widthFactor());
     }},
    {"PolylineBulge",
     [](double v) {
       KyDbPolyline polyline;
       polyline.addVertexAt(0, {0, 0}, 2.0);
       const Kymo::ErrorStatus es = polyline.setBulgeAt(0, v);
       double bulge = 0;
       polyline.getBulgeAt(0, bulge);
       return std::pair(es, bulge);
     }},
    {"PolylineAddedBulge",
     [](double v) {
       KyDbPolyline polyline;
       const Kymo::ErrorStatus es = polyline.addVertexAt(0, {0, 0}, v);
       // There is no earlier bulge to keep here, so the vertex count stands in for it: one vertex
       // means v was taken, none means the call was refused and 2.0 is answered.
       return std::pair(es, polyline.numVerts() == 1 ? v : 2.0);
     }},
    {"PolylineWidth",
     [](double v) {
       KyDbPolyline polyline;
       polyline.addVertexAt(0, {0, 0}, 0.0, 2.0, 2.0);
       // The start width stays at a good 2.0 and v goes into the end width, so a refusal must come
       // from the end width alone.
       const Kymo::ErrorStatus es = polyline.setWidthsAt(0, 2.0, v);
       double start = 0, end = 0;
       polyline.getWidthsAt(0, start, end);
       return std::pair(es, end);
     }},
    {"PolylineConstantWidth",
     [](double v) {
       KyDbPolyline polyline;
       // The vertex has equal widths at both ends, so the polyline has a constant width of 2.0 to
       // keep.
       polyline.addVertexAt(0, {0, 0}, 0.0, 2.0, 2.0);
       const Kymo::ErrorStatus es = polyline.setConstantWidth(v);
       double width = 0;
       polyline.getConstantWidth(width);
       return std::pair(es, width);
     }},
    {"EllipseMajorAxis",
     [](double v) {
       KyDbEllipse ellipse(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d(2, 0, 0), 0.5);
       const Kymo::ErrorStatus es =
           ellipse.set(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d(v, 0, 0), 0.5);
       // The axis lies along X, so its x component is its length.
       return std::pair(es, ellipse.majorAxis().x);
     }},
};

class KyDbSizeSetterTest : public ::testing::TestWithParam<SizeSetterCase> {};

TEST_P(KyDbSizeSetterTest, TakesSizesUpToTheBoundAndRefusesThosePastIt)
{
  const auto& set = GetParam().set;
  // The bound itself is still allowed, so the limit is inclusive. Comparing pairs checks the
  // status and the stored size at once.
  EXPECT_EQ(set(kKyDbCoordinateBound), std::pair(Kymo::eOk, kKyDbCoordinateBound));
  // One step just past the bound, a huge finite value, infinity and NaN. NaN needs its own place
  // because it is not greater than anything, so a plain comparison with the bound would let it
  // through.
  for (const double past : {kKyDbCoordinateBound * 1.01, 1e308, double(INFINITY), kNan}) {
    SCOPED_TRACE(past);
    EXPECT_EQ(set(past), std::pair(Kymo::eInvalidInput, 2.0));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KyDbSizeSetterTest, ::testing::ValuesIn(kSizeSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
