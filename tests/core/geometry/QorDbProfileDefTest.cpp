// QorDbProfileDefTest.cpp - profile definitions in a drawing (normalised
// shapes, insertion point, scheme, the standard square, filing in both
// formats and old versions) and grip editing of profiles.
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbDxfTextFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbProfileDef.h"
#include "QorDesc.h"
#include "QorGeProfileGrips.h"
#include "QorGeRing.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorSubObjectFiling.h"

namespace {

using P2 = KyGePoint2d;

// Four points give four segments: the ring closes itself from the last point back to the first, so
// callers don't repeat the first point.
std::unique_ptr<QorGeRing> ringOf(const std::vector<P2>& points)
{
  return std::make_unique<QorGeRing>(points);
}

// The ring is handed over to the profile, and the profile to the caller. The result has exactly
// one ring, which is what `codesOf` reads.
std::unique_ptr<QorGeProfile> profileOf(const std::vector<P2>& points)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(ringOf(points));
  return profile;
}

// Only the first ring is read, in segment order, so the profile must have a ring and the codes of
// later rings go unchecked.
std::vector<int> codesOf(const QorGeProfile& profile)
{
  std::vector<int> codes;
  for (int i = 0; i < profile.ringAt(0)->numSegments(); ++i)
    codes.push_back(profile.ringAt(0)->segmentAt(i)->position());
  return codes;
}

// Start points are enough for a closed ring, as each segment's end is the next one's start. For an
// arc they say nothing of its bulge, so tests with arcs look at the segment itself.
std::vector<P2> verticesOf(const QorGeProfile& profile, int ring = 0)
{
  std::vector<P2> points;
  for (int i = 0; i < profile.ringAt(ring)->numSegments(); ++i)
    points.push_back(profile.ringAt(ring)->segmentAt(i)->startPoint());
  return points;
}

// A file that can't be opened gives an empty string, not an error, so a check that some text is
// absent needs another that some text is present.
std::string fileText(const std::string& file)
{
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The order counts: the same outline begun at another vertex fails. The size check protects the
// indexing below it, but a failed ASSERT leaves only this helper, and the calling test goes on.
void expectPoints(const std::vector<P2>& got, const std::vector<P2>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(want[i])) << i << ": " << got[i].x << "," << got[i].y;
}

class QorDbProfileDefTest : public QorWorkingDrawingTest {
protected:
  // Files a shape under a name in the drawing's dictionary and returns the new record's id. The
  // shape is moved to the origin first, so the stored insertion point is relative to the box's
  // corner: a box from (1,1) with point (3,2) is stored with (2,1). The checks are EXPECTs because
  // ASSERT can't be used in a function that returns a value.
  KyDbObjectId addDefinition(const char* name, const QorGeProfile& shape, const P2& point)
  {
    QorDictProfileDef definitions(&mDb);
    EXPECT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    EXPECT_EQ(record->setProfile(shape, true, point), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
};

// With the flag true, the lower left corner (5,5) is taken off shape and point alike, so (7,8)
// becomes (2,3) and the point (5,5) becomes (0,0). With false the point stays where it was given.
TEST_F(QorDbProfileDefTest, ShapesAreStoredFromTheOrigin)
{
  QorDbProfileDef moved, kept;
  const auto shape = profileOf({{5, 5}, {7, 5}, {7, 8}, {5, 8}});
  ASSERT_EQ(moved.setProfile(*shape, true, P2(5, 5)), Kymo::eOk);
  ASSERT_EQ(kept.setProfile(*shape, false, P2(5, 5)), Kymo::eOk);
  expectPoints(verticesOf(*moved.profile()), {{0, 0}, {2, 0}, {2, 3}, {0, 3}});
  EXPECT_TRUE(moved.insertionPoint().isEqualTo(P2(0, 0)));
  EXPECT_TRUE(kept.insertionPoint().isEqualTo(P2(5, 5)));
  // The caller keeps its profile as it was.
  EXPECT_DOUBLE_EQ(shape->ringAt(0)->startPoint().x, 5.0);
}

// A copy takes the other's shape, insertion point and scheme; anything but a
// profile definition is refused with the copy as it was.
TEST_F(QorDbProfileDefTest, ACopyTakesTheShapePointAndScheme)
{
  QorDbProfileDef source, copy;
  ASSERT_EQ(source.setProfile(*profileOf({{0, 0}, {4, 0}, {4, 2}, {0, 2}}), false, P2(1, 1)),
            Kymo::eOk);
  // A new definition has scheme 2, so scheme 1 in the copy can only have come from the source.
  ASSERT_EQ(source.setPositionScheme(1), Kymo::eOk);
  // The copy starts with a triangle of its own, so the test shows that the old shape is replaced
  // and not added to.
  ASSERT_EQ(copy.setProfile(*profileOf({{0, 0}, {1, 0}, {1, 1}}), false, P2(0, 0)), Kymo::eOk);
  ASSERT_EQ(copy.copyImpFrom(&source), Kymo::eOk);
  expectPoints(verticesOf(*copy.profile()), {{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  EXPECT_TRUE(copy.insertionPoint().isEqualTo(P2(1, 1)));
  EXPECT_EQ(copy.positionScheme(), 1);
}

// The standard square starts with the codes 2, 5, 3, 4. Replacing 5 by 7 touches the second
// segment alone, and replacing a code by itself changes nothing.
TEST_F(QorDbProfileDefTest, CodesAreReplacedOneForAnother)
{
  KyDbOpenGuard<QorDbProfileDef> definition(QorDictProfileDef::standardProfileDefId(&mDb),
                                            KyDbOpenMode::eForWrite);
  ASSERT_TRUE(definition);
  definition->replacePosition(5, 7);
  EXPECT_EQ(codesOf(*definition->profile()), (std::vector<int>{2, 7, 3, 4}));
  definition->replacePosition(3, 3);
  EXPECT_EQ(codesOf(*definition->profile()), (std::vector<int>{2, 7, 3, 4}));
  // Assigning works from the geometry and not from the present codes, so the 7 put in above gives
  // way to 5 again.
  definition->assignPositions(2);
  EXPECT_EQ(codesOf(*definition->profile()), (std::vector<int>{2, 5, 3, 4}));
  EXPECT_EQ(definition->positionScheme(), 2);
}

TEST_F(QorDbProfileDefTest, TheDescriptionEndsWithThePointAndTheSchemesName)
{
  QorDbProfileDef definition;
  ASSERT_EQ(definition.setProfile(*profileOf({{0, 0}, {4, 0}, {4, 2}, {0, 2}}), false, P2(1, 3)),
            Kymo::eOk);
  ASSERT_EQ(definition.setPositionScheme(1), Kymo::eOk);
  QorDescInfo info;
  definition.describe(info);
  // The lines are counted from the end, so whatever the description says before the point and the
  // scheme can grow without breaking this test.
  const int n = info.length();
  ASSERT_GE(n, 2);
  std::string name;
  ASSERT_EQ(qorGetPositionSchemeName(1, name), 0);
  EXPECT_EQ(info.value(n - 1), name);
  EXPECT_NE(info.label(n - 2), info.label(n - 1));
  // This definition differs from the first in its insertion point alone, so a different value in
  // the last line but one shows that the line holds the point.
  QorDbProfileDef elsewhere;
  ASSERT_EQ(elsewhere.setProfile(*profileOf({{0, 0}, {4, 0}, {4, 2}, {0, 2}}), false, P2(2, 5)),
            Kymo::eOk);
  ASSERT_EQ(elsewhere.setPositionScheme(1), Kymo::eOk);
  QorDescInfo other;
  elsewhere.describe(other);
  ASSERT_EQ(other.length(), n);
  EXPECT_NE(other.value(n - 2), info.value(n - 2));
}

TEST_F(QorDbProfileDefTest, ACrossingShapeIsRefusedAndTheOldOneKept)
{
  QorDbProfileDef definition;
  ASSERT_EQ(definition.setProfile(*profileOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), true, P2()),
            Kymo::eOk);
  // The sides (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1).
  const auto bowTie = profileOf({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  // The refusal covers the whole call: neither the shape nor the point (9,9) may be taken, so the
  // 4 by 4 square with area 16 and its point (0,0) remain.
  EXPECT_EQ(definition.setProfile(*bowTie, true, P2(9, 9)), Kymo::eInvalidInput);
  EXPECT_NEAR(definition.profile()->area(), 16, 1e-12);
  EXPECT_TRUE(definition.insertionPoint().isEqualTo(P2(0, 0)));
  // Schemes run from 0 to 2. A number on either side is refused and leaves the scheme a new
  // definition starts with, 2.
  EXPECT_EQ(definition.setPositionScheme(3), Kymo::eInvalidInput);
  EXPECT_EQ(definition.setPositionScheme(-1), Kymo::eInvalidInput);
  EXPECT_EQ(definition.positionScheme(), 2);
  EXPECT_EQ(definition.setPositionScheme(0), Kymo::eOk);
  EXPECT_EQ(definition.positionScheme(), 0);
}

TEST_F(QorDbProfileDefTest, TheStandardDefinitionIsTheCodedUnitSquare)
{
  const KyDbObjectId id = QorDictProfileDef::standardProfileDefId(&mDb);
  ASSERT_FALSE(id.isNull());
  // Asking again must find the same record, not add a second square.
  EXPECT_EQ(QorDictProfileDef::standardProfileDefId(&mDb), id);
  double width = 0, height = 0;
  ASSERT_EQ(qorGetProfileDefSize(id, width, height), Kymo::eOk);
  EXPECT_DOUBLE_EQ(width, 1.0);
  EXPECT_DOUBLE_EQ(height, 1.0);
  KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(definition);
  EXPECT_EQ(codesOf(*definition->profile()), (std::vector<int>{2, 5, 3, 4}));
  EXPECT_EQ(definition->positionScheme(), 2);
}

// Scaling takes a target size, not factors. The 2 by 1 bar brought to 6 by 3 grows by 3 both ways,
// which takes the insertion point from (2,1) to (6,3).
TEST_F(QorDbProfileDefTest, ScalingFitsTheSizeAndRefusesAFlatShape)
{
  const KyDbObjectId id =
      addDefinition("Bar", *profileOf({{0, 0}, {2, 0}, {2, 1}, {0, 1}}), P2(2, 1));
  ASSERT_EQ(qorScaleProfileDef(id, 6, 3), Kymo::eOk);
  double width = 0, height = 0;
  ASSERT_EQ(qorGetProfileDefSize(id, width, height), Kymo::eOk);
  EXPECT_NEAR(width, 6, 1e-12);
  EXPECT_NEAR(height, 3, 1e-12);
  {
    // The guard lives in a block of its own so that the record is no longer open for read when the
    // next call scales it by id.
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(definition->insertionPoint().isEqualTo(P2(6, 3)));
  }
  // Unequal factors: each axis by its own.
  ASSERT_EQ(qorScaleProfileDef(id, 3, 6), Kymo::eOk);
  ASSERT_EQ(qorGetProfileDefSize(id, width, height), Kymo::eOk);
  EXPECT_NEAR(width, 3, 1e-12);
  EXPECT_NEAR(height, 6, 1e-12);
  {
    // From 6 by 3 to 3 by 6 the factors are 0.5 for x and 2 for y, so the point goes from (6,3) to
    // (3,6) and stays on the same corner of the shape.
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(definition->insertionPoint().isEqualTo(P2(3, 6)));
  }
  KyGePoint2d upperLeft, lowerRight;
  // The corners come back as upper left and lower right, so the height is the first y less the
  // second, the other way round from the width.
  ASSERT_EQ(qorGetProfileDefExtents(id, upperLeft, lowerRight), Kymo::eOk);
  EXPECT_NEAR(lowerRight.x - upperLeft.x, 3, 1e-12);
  EXPECT_NEAR(upperLeft.y - lowerRight.y, 6, 1e-12);
  // A size of zero or one that isn't a number is refused before the shape changes: the width read
  // further down is still 3.
  EXPECT_EQ(qorScaleProfileDef(id, 0, 3), Kymo::eInvalidInput);
  EXPECT_EQ(qorScaleProfileDef(id, 6, std::nan("")), Kymo::eInvalidInput);
  // On failure the output arguments keep their values, so `width` still holds the 3 read earlier.
  EXPECT_NE(qorGetProfileDefSize(KyDbObjectId(), width, height), Kymo::eOk);
  EXPECT_NEAR(width, 3, 1e-12);
}

// Codes are not filed as truth: a definition reopened from either format
// has them again from its box and scheme. A DXF file gets no groups of the
// definition's own: the host keeps it there as a record with its native image.
TEST_F(QorDbProfileDefTest, BothFormatsKeepShapePointAndScheme)
{
  const KyDbObjectId id =
      addDefinition("L", *profileOf({{1, 1}, {5, 1}, {5, 2}, {2, 2}, {2, 4}, {1, 4}}), P2(3, 2));
  {
    // Scheme 0 differs from the 2 of a new definition, so a scheme lost in filing would show. The
    // codes are assigned under it before they are noted for the comparison, because reading works
    // them out under the filed scheme.
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(definition->setPositionScheme(0), Kymo::eOk);
    definition->assignPositions(0);
  }
  std::vector<int> codes;
  {
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    codes = codesOf(*definition->profile());
  }
  for (const char* name : {"defs.qdf", "defs.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = std::string(name).ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    if (dxf) {
      const std::string text = fileText(file);
      // This match also proves that the file was read at all; on an empty text the next check
      // would pass for nothing.
      EXPECT_NE(text.find("KYMO_PROXY_OBJECT"), std::string::npos);
      EXPECT_EQ(text.find("QorImpProfileDef"), std::string::npos);
    }
    // Each file is read into a database of its own, so the definition found below comes from the
    // file and not from the drawing that wrote it.
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readDrawingFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readId;
    QorDictProfileDef definitions(&read);
    ASSERT_TRUE(definitions.isValid(true));
    ASSERT_EQ(definitions.getAt("L", readId), Kymo::eOk);
    KyDbOpenGuard<QorDbProfileDef> definition(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(definition);
    // The L was given with its corner at (1,1), so each vertex is one less in x and y, and the
    // point (3,2) is found as (2,1).
    expectPoints(verticesOf(*definition->profile()),
                 {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_TRUE(definition->insertionPoint().isEqualTo(P2(2, 1)));
    EXPECT_EQ(definition->positionScheme(), 0);
    EXPECT_EQ(codesOf(*definition->profile()), codes);
  }
}

// Both the database object and the data object must refuse a DXF file filer, on output before a
// single group is written and on input without taking over any value.
TEST_F(QorDbProfileDefTest, TheDxfFileFilerIsRefusedBothWays)
{
  QorDbProfileDef definition;
  ASSERT_EQ(definition.setProfile(*profileOf({{0, 0}, {2, 0}, {2, 1}, {0, 1}}), false, P2(1, 1)),
            Kymo::eOk);
  QorImpProfileDef data;
  data.profile()->addRing(ringOf({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
  data.setInsertionPoint(P2(1, 1));
  std::string text;
  {
    KyDbDxfTextWriter file(&mDb, text);
    EXPECT_EQ(definition.dxfOutFields(&file), Kymo::eNotImplemented);
    EXPECT_EQ(data.dxfOutFields(&file), Kymo::eNotImplemented);
  }
  // Checked after the writer is gone, so that anything it wrote on its way out would be seen as
  // well.
  EXPECT_TRUE(text.empty());

  // Groups that a copy filer takes, handed over by a file filer, still fail.
  KyDbDxfMemoryFiler copy(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(data.dxfOutFields(&copy), Kymo::eOk);
  // The very groups that the copy filer took are passed on, so the refusal can only come from the
  // kind of filer and not from the content.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb, copy.takeItems());
  QorImpProfileDef read;
  EXPECT_EQ(read.dxfInFields(&file), Kymo::eDxfNotSupported);
  EXPECT_EQ(file.filerStatus(), Kymo::eDxfNotSupported);
  // The filed point was (1,1); the reader still has the (0,0) it started with.
  EXPECT_TRUE(read.insertionPoint().isEqualTo(P2(0, 0)));
}

// Other DXF filers carry the definition; its codes come from box and scheme.
TEST_F(QorDbProfileDefTest, DxfInputCodesTheShapeAgain)
{
  QorImpProfileDef source;
  source.profile()->addRing(ringOf({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
  source.setInsertionPoint(P2(1, 0.5));
  source.setPositionScheme(0);
  // The expected codes are worked out on a copy before the source's own are overwritten below.
  QorGeProfile want;
  want.copyFrom(source.profile());
  want.assignPositions(0);
  for (int i = 0; i < 4; ++i)
    source.profile()->ringAt(0)->segmentAt(i)->setPosition(7);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  // What goes out carries the false code 7 on each segment, so a reader that kept the filed codes
  // would be caught.
  ASSERT_EQ(source.dxfOutFields(&out), Kymo::eOk);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.takeItems());
  QorImpProfileDef read;
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(read.positionScheme(), 0);
  EXPECT_TRUE(read.insertionPoint().isEqualTo(P2(1, 0.5)));
  EXPECT_EQ(codesOf(*read.profile()), codesOf(want));
  // Guards the check above it: if scheme 0 itself gave four 7s, equal codes would prove nothing.
  EXPECT_NE(codesOf(want), (std::vector<int>{7, 7, 7, 7}));
}

// A unit change that scales x and y apart moves the insertion point with the shape.
TEST_F(QorDbProfileDefTest, UnequalUnitScalesMoveThePointWithTheShape)
{
  QorImpProfileDef definition;
  definition.profile()->addRing(ringOf({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
  definition.setInsertionPoint(P2(1, 1));
  QorScaleInfo info(2.0);
  // Set after construction, as it replaces the even scale of 2. The corner (2,1) then goes to
  // (4,3) and the point (1,1) to (2,3).
  info.scale = KyGeScale3d(2.0, 3.0, 1.0);
  ASSERT_EQ(definition.scaleBy(info), Kymo::eOk);
  EXPECT_TRUE(definition.insertionPoint().isEqualTo(P2(2, 3)));
  expectPoints(verticesOf(*definition.profile()), {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
}

// Each of the three schemes has a name of its own; any other number leaves
// the text as it was and answers how far it is from the last scheme.
TEST_F(QorDbProfileDefTest, PositionSchemesHaveNamesOfTheirOwn)
{
  std::vector<std::string> names;
  for (int scheme = 0; scheme <= 2; ++scheme) {
    std::string text;
    EXPECT_EQ(qorGetPositionSchemeName(scheme, text), 0) << scheme;
    EXPECT_FALSE(text.empty()) << scheme;
    // Only the names of earlier schemes are in the list at this moment, so a count of 0 means that
    // no two schemes share a name.
    EXPECT_EQ(std::ranges::count(names, text), 0) << text;
    names.push_back(text);
  }
  // The answer is the number less 2, the last scheme: 3 gives 1 and -1 gives -3.
  for (const auto& [scheme, result] : {std::pair{3, 1}, std::pair{-1, -3}}) {
    std::string text = "kept";
    EXPECT_EQ(qorGetPositionSchemeName(scheme, text), result) << scheme;
    EXPECT_EQ(text, "kept");
  }
}

// A definition open for write converts its codes from one scheme to another
// as its profile would.
TEST_F(QorDbProfileDefTest, CodesConvertFromSchemeToScheme)
{
  const KyDbObjectId id =
      addDefinition("Square", *profileOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), P2());
  KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForWrite);
  // The conversion reads the present codes as codes of its first scheme, so they must be those of
  // scheme 2 before converting from 2 to 0.
  definition->assignPositions(2);
  const std::vector<int> before = codesOf(*definition->profile());
  QorGeProfile want;
  want.copyFrom(definition->profile());
  want.convertPositions(2, 0);
  // Without a difference here, a conversion that did nothing would pass the final comparison.
  ASSERT_NE(codesOf(want), before);
  definition->convertPositions(2, 0);
  EXPECT_EQ(codesOf(*definition->profile()), codesOf(want));
}

/// A definition record as a version-39 file holds it: no scheme.
void writeVersion39(KyDbQdfFiler& filer, const QorImpProfileDef& source)
{
  // The order is the layout the reader expects: the base record's fields, the version, the shape,
  // the point. The call names the base class because a plain one would reach the definition's own
  // output and write a current record.
  source.QorImpDictRecord::qdfOutFields(&filer);
  filer.writeInt16(39);
  qorQdfOutSubObject(&filer, source.profile(), 39);
  filer.writePoint2d(source.insertionPoint());
}

// A version-39 record has no scheme to work codes out from, so its filed codes are kept and the
// scheme is taken as 2. A current record files the scheme and gets its codes anew.
TEST_F(QorDbProfileDefTest, OldRecordsKeepSchemeTwoAndTheirCodes)
{
  QorImpProfileDef source;
  source.profile()->addRing(ringOf({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
  for (int i = 0; i < 4; ++i)
    source.profile()->ringAt(0)->segmentAt(i)->setPosition(7);
  source.setInsertionPoint(P2(1, 0.5));
  // Scheme 0 is what the source holds but the old layout leaves out, so the 2 read back can't have
  // come from the source.
  source.setPositionScheme(0);
  KyDbQdfMemoryFiler old(KyDb::kCopyFiler, &mDb);
  writeVersion39(old, source);
  // The same filer is written and then read, so it has to go back to its start in between.
  old.rewind();
  QorImpProfileDef read;
  ASSERT_EQ(read.qdfInFields(&old), Kymo::eOk) << old.errorMessage();
  EXPECT_EQ(read.positionScheme(), 2);
  EXPECT_TRUE(read.insertionPoint().isEqualTo(P2(1, 0.5)));
  EXPECT_EQ(codesOf(*read.profile()), (std::vector<int>{7, 7, 7, 7}));

  KyDbQdfMemoryFiler current(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.qdfOutFields(&current), Kymo::eOk);
  current.rewind();
  QorImpProfileDef again;
  ASSERT_EQ(again.qdfInFields(&current), Kymo::eOk);
  EXPECT_EQ(again.positionScheme(), 0);
  EXPECT_NE(codesOf(*again.profile()), (std::vector<int>{7, 7, 7, 7}));
}

TEST_F(QorDbProfileDefTest, AnInsertionPointWithinToleranceChangesNothing)
{
  const KyDbObjectId id = addDefinition("Sq", *profileOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), P2());
  KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
  // Read-open: a change would need write access, so equal points must not ask.
  EXPECT_EQ(definition->setInsertionPoint(P2(1e-12, 0)), Kymo::eOk);
  // Compared as a plain number and not by point tolerance, which would take the new 1e-12 for the
  // old 0.
  EXPECT_DOUBLE_EQ(definition->insertionPoint().x, 0.0);
}

/// The lines that reach the stream, in order.
class LineStream : public QorStreamKymo {
public:
  // Lines in space are dropped, so only what is drawn through `line2d` is counted.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void line2d(const P2& from, const P2& to) override { lines.emplace_back(from, to); }
  // Each pair keeps its from and to as drawn, so the tests also pin down the direction of a line.
  std::vector<std::pair<P2, P2>> lines;
};

TEST_F(QorDbProfileDefTest, TheSampleIsTheShapeWithACrossSizedByItsArea)
{
  // 20 x 5: area 100, so the cross's arms reach half a unit each way.
  QorDbProfileDef definition;
  ASSERT_EQ(definition.setProfile(*profileOf({{0, 0}, {20, 0}, {20, 5}, {0, 5}}), false, P2(3, 2)),
            Kymo::eOk);
  LineStream stream;
  // With the flag true the call still succeeds but draws nothing.
  EXPECT_TRUE(definition.addSampleToViewer(stream, true));
  EXPECT_TRUE(stream.lines.empty());
  EXPECT_TRUE(definition.addSampleToViewer(stream, false));
  // Four sides come first and the two strokes of the cross last. Around the point (3,2) with half
  // a unit each way, the first stroke runs from (2.5,1.5) to (3.5,2.5) and the second from
  // (3.5,1.5) to (2.5,2.5).
  ASSERT_EQ(stream.lines.size(), 6u);
  expectPoints({stream.lines[4].first, stream.lines[4].second, stream.lines[5].first,
                stream.lines[5].second},
               {{2.5, 1.5}, {3.5, 2.5}, {3.5, 1.5}, {2.5, 2.5}});

  // No area, no cross: an empty shape draws nothing at all.
  QorDbProfileDef empty;
  LineStream nothing;
  EXPECT_TRUE(empty.addSampleToViewer(nothing, false));
  EXPECT_TRUE(nothing.lines.empty());
}

TEST_F(QorDbProfileDefTest, OpenHelpersCheckTheClassAndTheTransaction)
{
  const KyDbObjectId id = addDefinition("Sq", *profileOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), P2());
  QorDbProfileDef* definition = nullptr;
  EXPECT_EQ(QorDbProfileDef::open(definition, mDb.layerZero(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  // A null id has an error of its own, reported even though this test has not yet started a
  // transaction.
  EXPECT_EQ(QorDbProfileDef::openInTransaction(definition, KyDbObjectId(), KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  mDb.transactionManager()->startTransaction();
  EXPECT_EQ(QorDbProfileDef::openInTransaction(definition, id, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_NE(definition, nullptr);
  EXPECT_EQ(QorDbProfileDef::openInTransaction(definition, mDb.layerZero(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  // The pointer still held the definition from the successful open, so a failed open must set it
  // to null and not leave the old object in the caller's hands.
  EXPECT_EQ(definition, nullptr);
  mDb.transactionManager()->endTransaction();
}

// No automation class answers to the definition's class name here.
TEST_F(QorDbProfileDefTest, TheClassIdIsTheDefaultWithoutAnAutomationClass)
{
  GUID id{};
  EXPECT_EQ(QorDbProfileDef().getClassID(id), Kymo::eOk);
  EXPECT_EQ(std::memcmp(&id, &kQorDefaultObjectClassId, sizeof id), 0);
}

// Grips of the counter-clockwise unit square, and moves from the table.
class QorGeProfileGripTest : public ::testing::Test {
protected:
  void SetUp() override { qorModelTestSetUp(); }
  // Each test gets a new fixture object and with it a fresh square, so moves in one test don't
  // reach the next.
  std::unique_ptr<QorGeProfile> square = profileOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
};

// Grips alternate along the ring: number 2i is the start of segment i and 2i+1 its middle. The
// unit square thus has grips 0 to 7, with 7 on the left side that closes it.
TEST_F(QorGeProfileGripTest, GripsAreVerticesAndMiddles)
{
  std::vector<P2> grips;
  ASSERT_EQ(qorGetProfileGripPoints(*square, grips), Kymo::eOk);
  expectPoints(grips, {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}});
}

struct GripCase {
  const char* name;
  // The number of the profile's first grip; it is taken off each selected number before the grip
  // is looked up.
  int base;
  std::vector<int> selected;
  KyGeVector2d offset;
  // Chooses the move that leaves the middles of lines alone.
  bool keepLines;
  Kymo::ErrorStatus status;
  // The vertices expected afterwards; for a refused move these are the square's original ones.
  std::vector<P2> vertices;
};

// Some cases traced: with base 10, number 12 is grip 2, the vertex (1,0), which goes to (1,-1).
// Grip 7 is the middle of the closing side, so the last and the first vertex both move. In the
// selection 1, 0, 2 the middle already moves both vertices, and naming them again adds nothing.
// Numbers 2 and 30 with base 10 fall at -8 and 20, outside 0 to 7. The refused move would put
// (0,0) onto (1,0) and leave a side without length.
const GripCase kGripCases[] = {
    {"lineMiddleMovesBothEnds",
     0,
     {1},
     {0, -1},
     false,
     Kymo::eOk,
     {{0, -1}, {1, -1}, {1, 1}, {0, 1}}},
    {"keepLinesIgnoresLineMiddle",
     0,
     {1},
     {0, -1},
     true,
     Kymo::eOk,
     {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    {"vertexDragsItsSegments",
     0,
     {0},
     {0.5, 0.5},
     false,
     Kymo::eOk,
     {{0.5, 0.5}, {1, 0}, {1, 1}, {0, 1}}},
    {"zeroLengthRefused",
     0,
     {0},
     {1, 0},
     false,
     Kymo::eInvalidInput,
     {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    {"baseShiftsNumbers", 10, {12}, {0, -1}, false, Kymo::eOk, {{0, 0}, {1, -1}, {1, 1}, {0, 1}}},
    {"lastLineMiddleMovesTheFirstVertexToo",
     0,
     {7},
     {-1, 0},
     false,
     Kymo::eOk,
     {{-1, 0}, {1, 0}, {1, 1}, {-1, 1}}},
    {"aVertexSelectedTwiceMovesOnce",
     0,
     {1, 0, 2},
     {0, -1},
     false,
     Kymo::eOk,
     {{0, -1}, {1, -1}, {1, 1}, {0, 1}}},
    {"belowBaseIgnored", 10, {2, 30}, {0, -1}, false, Kymo::eOk, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
};

class QorGeProfileGripMove : public QorGeProfileGripTest,
                             public ::testing::WithParamInterface<GripCase> {};

// The vertices are compared after refused moves too, so a move that changed part of the shape
// before failing would be caught.
TEST_P(QorGeProfileGripMove, MovesOrRefusesWhole)
{
  const GripCase& c = GetParam();
  const Kymo::ErrorStatus es =
      c.keepLines ? qorMoveProfileGripPointsKeepLines(*square, c.base, c.selected, c.offset)
                  : qorMoveProfileGripPoints(*square, c.base, c.selected, c.offset);
  EXPECT_EQ(es, c.status);
  expectPoints(verticesOf(*square), c.vertices);
  KyGePoint2d upperLeft, lowerRight;
  square->getExtents(upperLeft, lowerRight);
  // Starting from 0 works because each case in the table has a vertex at y = 0 or lower. A case
  // lying wholly above the x axis would need another start value.
  double minY = 0;
  for (const P2& p : c.vertices)
    minY = std::min(minY, p.y);
  EXPECT_DOUBLE_EQ(lowerRight.y, minY) << "the extents follow the move";
}

// The case names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, QorGeProfileGripMove, ::testing::ValuesIn(kGripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The upper half of the unit circle, closed by its diameter. Its grips are 0 at (1,0), 1 at the
// arc's middle (0,1), 2 at (-1,0) and 3 at the line's middle (0,0).
std::unique_ptr<QorGeProfile> arcRing()
{
  auto profile = std::make_unique<QorGeProfile>();
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeCircArc2d>(P2(1, 0), P2(0, 1), P2(-1, 0))));
  // The line starts where the arc ends and ends where the arc starts; without both joints the ring
  // would not be closed.
  ring->addSegment(
      std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(P2(-1, 0), P2(1, 0))));
  profile->addRing(std::move(ring));
  return profile;
}

TEST_F(QorGeProfileGripTest, ArcsKeepTheirMiddleOrFollowIt)
{
  auto middle = arcRing();
  // Unlike a line's middle, an arc's middle moves alone: the ends stay and the arc bulges up to
  // (0,2).
  ASSERT_EQ(qorMoveProfileGripPoints(*middle, 0, {1}, {0, 1}), Kymo::eOk);
  EXPECT_TRUE(middle->ringAt(0)->segmentAt(0)->midPoint().isEqualTo(P2(0, 2)));
  EXPECT_TRUE(middle->ringAt(0)->segmentAt(0)->startPoint().isEqualTo(P2(1, 0)));

  auto vertex = arcRing();
  // With one end moved to (2,0), the arc is laid anew through its old middle (0,1) and its other
  // end. The closing line has to follow the moved vertex, or the ring would come open.
  ASSERT_EQ(qorMoveProfileGripPoints(*vertex, 0, {0}, {1, 0}), Kymo::eOk);
  const QorGeSegment2d& arc = *vertex->ringAt(0)->segmentAt(0);
  EXPECT_TRUE(arc.startPoint().isEqualTo(P2(2, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(P2(-1, 0)));
  EXPECT_TRUE(arc.isOn(P2(0, 1)));
  EXPECT_TRUE(vertex->ringAt(0)->isClosed());

  // A middle dragged onto the chord would make the arc a line: refused whole.
  auto flat = arcRing();
  // The middle would land on (0,0), in line with the ends (1,0) and (-1,0), and no circle passes
  // through three such points.
  EXPECT_EQ(qorMoveProfileGripPoints(*flat, 0, {1}, {0, -1}), Kymo::eInvalidInput);
  EXPECT_TRUE(flat->ringAt(0)->segmentAt(0)->midPoint().isEqualTo(P2(0, 1)));
}

TEST_F(QorGeProfileGripTest, BothEndsOfAnArcMovedKeepItsFormerMiddle)
{
  auto ends = arcRing();
  // Grips 0 and 2 are the arc's two ends. Both rise by 0.5 while the arc still passes through
  // (0,1), so it becomes flatter instead of moving up as a whole.
  ASSERT_EQ(qorMoveProfileGripPoints(*ends, 0, {0, 2}, {0, 0.5}), Kymo::eOk);
  const QorGeSegment2d& arc = *ends->ringAt(0)->segmentAt(0);
  EXPECT_TRUE(arc.startPoint().isEqualTo(P2(1, 0.5)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(P2(-1, 0.5)));
  EXPECT_TRUE(arc.isOn(P2(0, 1)));
  EXPECT_TRUE(ends->ringAt(0)->isClosed());

  // The middle and a vertex of an arc: the arc follows both, its line the vertex.
  auto both = arcRing();
  // The start goes to (1,1) and the middle to (0,2), while the end (-1,0) was not selected and
  // stays.
  ASSERT_EQ(qorMoveProfileGripPoints(*both, 0, {0, 1}, {0, 1}), Kymo::eOk);
  const QorGeSegment2d& reshaped = *both->ringAt(0)->segmentAt(0);
  EXPECT_TRUE(reshaped.startPoint().isEqualTo(P2(1, 1)));
  EXPECT_TRUE(reshaped.endPoint().isEqualTo(P2(-1, 0)));
  EXPECT_TRUE(reshaped.isOn(P2(0, 2)));
  EXPECT_TRUE(both->ringAt(0)->segmentAt(1)->endPoint().isEqualTo(P2(1, 1)));
}

TEST_F(QorGeProfileGripTest, LaterRingsTakeTheNumbersAfterTheFirst)
{
  square->addRing(ringOf({{5, 5}, {6, 5}, {6, 6}}));
  std::vector<P2> grips;
  ASSERT_EQ(qorGetProfileGripPoints(*square, grips), Kymo::eOk);
  // The square's four segments take the numbers 0 to 7 and the triangle's three the numbers 8 to
  // 13.
  ASSERT_EQ(grips.size(), 14u);
  EXPECT_TRUE(grips[8].isEqualTo(P2(5, 5)));
  EXPECT_TRUE(grips[9].isEqualTo(P2(5.5, 5)));
  // With a base of 10, number 20 is the second ring's second vertex.
  ASSERT_EQ(qorMoveProfileGripPoints(*square, 10, {20}, {1, 0}), Kymo::eOk);
  expectPoints(verticesOf(*square, 0), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  expectPoints(verticesOf(*square, 1), {{5, 5}, {7, 5}, {6, 6}});
}

// The controller acts when it goes out of scope, so each check of its effect stands after the
// closing brace of its block.
TEST_F(QorGeProfileGripTest, TheControllerTurnsFlippedRingsBack)
{
  {
    QorGeProfileDirectionController guard(square.get());
    // The square runs counter-clockwise, so this makes it clockwise, a change the controller has
    // to undo.
    square->ringAt(0)->reverse(false);
    EXPECT_TRUE(square->ringAt(0)->isClockwise());
  }
  EXPECT_FALSE(square->ringAt(0)->isClockwise());
  {
    QorGeProfileDirectionController guard(square.get());
    square->ringAt(0)->reverse(false);
    // The profile now has more rings than when the controller was made, and in that case even the
    // flipped first ring stays flipped.
    square->addRing(ringOf({{5, 5}, {6, 5}, {6, 6}}));
  }
  EXPECT_TRUE(square->ringAt(0)->isClockwise()) << "a ring was added: nothing turned back";
  // A null profile is accepted, both when the controller is made and when it is destroyed at the
  // end of the test.
  QorGeProfileDirectionController none(nullptr);
}

} // namespace
