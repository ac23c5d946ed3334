// QorImpBodyTest.cpp - the solid-body holder: lazy rebuild, extents, user
// values, filing, the body file, and the modeller diagnostics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorImpBody.h"
#include "QorMassesTestEnv.h"
#include "QorModelerDiagnostics.h"

namespace {

/// A holder whose body is a 2 x 3 x 4 box from (1, 1, 0), built on demand.
class CountingBody : public QorImpBody {
public:
  // The count goes up before the failure check, so a refused build counts too, and a refused build
  // leaves the body it was handed untouched. The method is const, hence the mutable counter.
  Kymo::ErrorStatus buildBody(Formix::Body& body) const override
  {
    ++builds;
    if (fail)
      return Kymo::eInvalidInput;
    body = Formix::Body::box({1, 1, 0}, {2, 3, 4});
    return Kymo::eOk;
  }
  mutable int builds = 0;
  bool fail = false;
};

using QorImpBodyTest = QorMassesTest;

// The deviation is compared with a tolerance, not exactly: with a body built at 0.5, moving to
// 0.505 (0.005 away) keeps it, and 0.515 (0.015 away) replaces it. Only these two points are
// pinned down here, not whether the tolerance is absolute or relative.
TEST_F(QorImpBodyTest, BuildsOnFirstUseAndAgainOnlyWhenStaleOrTheDeviationMoved)
{
  setFacetDeviation(0.5);
  CountingBody holder;
  EXPECT_EQ(holder.builds, 0);
  EXPECT_DOUBLE_EQ(holder.volume(), 24.0);
  holder.body();
  KyGeBoundBlock3d extents;
  holder.getLocalExtents(extents);
  // volume(), body() and getLocalExtents() all answer from the same held body, so three questions
  // of different kinds cost one build.
  EXPECT_EQ(holder.builds, 1);
  setFacetDeviation(0.505);
  holder.body();
  EXPECT_EQ(holder.builds, 1);
  setFacetDeviation(0.515);
  holder.body();
  EXPECT_EQ(holder.builds, 2);
  // The deviation stays at 0.515 here, so the third build can come only from the stale mark.
  holder.invalidateBody();
  holder.volume();
  EXPECT_EQ(holder.builds, 3);
}

// A failed build is not remembered as a result: the holder stays stale, answers from an empty body
// (volume 0), and the next question builds again.
TEST_F(QorImpBodyTest, AFailedBuildLeavesAnEmptyBodyAndIsTriedAgain)
{
  CountingBody holder;
  holder.fail = true;
  EXPECT_EQ(holder.volume(), 0.0);
  EXPECT_TRUE(holder.isBodyStale());
  // The block starts at a recognisable place, (7, 7, 7) to (8, 8, 8). For an empty body
  // getLocalExtents() reports success yet leaves the block as it was, so a caller can't learn from
  // the status alone whether there were extents to give.
  KyGeBoundBlock3d extents(KyGePoint3d(7, 7, 7), KyGePoint3d(8, 8, 8));
  EXPECT_EQ(holder.getLocalExtents(extents), Kymo::eOk);
  KyGePoint3d low, high;
  extents.getMinMaxPoints(low, high);
  EXPECT_EQ(low, KyGePoint3d(7, 7, 7));
  holder.fail = false;
  EXPECT_DOUBLE_EQ(holder.volume(), 24.0);
  EXPECT_EQ(holder.builds, 3);
}

TEST_F(QorImpBodyTest, ExtentsInOwnAndWorldCoordinatesAndTheWorldBody)
{
  CountingBody holder;
  holder.setLocation(KyGePoint3d(10, 0, 0));
  KyGeBoundBlock3d extents;
  ASSERT_EQ(holder.getLocalExtents(extents), Kymo::eOk);
  KyGePoint3d low, high;
  extents.getMinMaxPoints(low, high);
  EXPECT_EQ(low, KyGePoint3d(1, 1, 0));
  EXPECT_EQ(high, KyGePoint3d(3, 4, 4));
  ASSERT_EQ(holder.getWorldExtents(extents), Kymo::eOk);
  extents.getMinMaxPoints(low, high);
  // The location only shifts the box: x 1 becomes 11, while y and z stay as they were.
  EXPECT_EQ(low, KyGePoint3d(11, 1, 0));
  Formix::Body world;
  ASSERT_EQ(holder.getBody(world), Kymo::eOk);
  EXPECT_DOUBLE_EQ(world.interval().lower.x, 11.0);
  // The held body stays in the entity's own coordinates.
  EXPECT_DOUBLE_EQ(holder.body()->interval().lower.x, 1.0);
}

TEST_F(QorImpBodyTest, ATurnedHolderGivesItsWorldBodyAndExtentsTurned)
{
  CountingBody holder;
  // The rotation is the right-hand factor, so it acts first: corner (1, 4, 0) turns to (-4, 1, 0)
  // and then moves to (6, 1, 0). Swapped, the shift would be turned as well and the box would lie
  // at x -4 to -1, y 11 to 13.
  ASSERT_EQ(holder.setEcs(KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0)) *
                          KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis)),
            Kymo::eOk);
  // The box (1, 1, 0) to (3, 4, 4) turned a quarter: x from 10 - 4 to 10 - 1, y from 1 to 3.
  Formix::Body world;
  ASSERT_EQ(holder.getBody(world), Kymo::eOk);
  const Formix::Interval3d box = world.interval();
  // The cosine of pi / 2 comes out tiny but not 0 in doubles, so turned corners are compared
  // within a tolerance.
  EXPECT_NEAR(box.lower.x, 6, 1e-9);
  EXPECT_NEAR(box.upper.x, 9, 1e-9);
  EXPECT_NEAR(box.lower.y, 1, 1e-9);
  EXPECT_NEAR(box.upper.y, 3, 1e-9);
  KyGeBoundBlock3d extents;
  ASSERT_EQ(holder.getWorldExtents(extents), Kymo::eOk);
  EXPECT_TRUE(extents.contains(KyGePoint3d(6.5, 2.5, 2)));
  // A box that was only shifted would span x 11 to 13 and y 1 to 4 and would hold this point.
  EXPECT_FALSE(extents.contains(KyGePoint3d(11.5, 2.5, 2))) << "moved, not turned";
  KyGePoint3d low, high;
  extents.getMinMaxPoints(low, high);
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(6, 1, 0))) << low.x << " " << low.y;
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(9, 3, 4))) << high.x << " " << high.y;
}

// 255 characters is the longest text taken; 256 are refused whole, not cut, and null clears the
// text.
TEST(QorImpBodyValues, TextAndValueRules)
{
  QorImpBody holder;
  EXPECT_EQ(holder.setText(std::string(256, 'a').c_str()), Kymo::eStringTooLong);
  EXPECT_EQ(holder.text(), "");
  EXPECT_EQ(holder.setText(std::string(255, 'a').c_str()), Kymo::eOk);
  EXPECT_EQ(holder.setText(nullptr), Kymo::eOk);
  EXPECT_EQ(holder.text(), "");
  double value = 1.0;
  // A negative value is no error: it is accepted and stored as 0. The variable starts at 1.0, so
  // the 0 must have come from the getter.
  EXPECT_EQ(holder.setValue(-5.0), Kymo::eOk);
  holder.value(value);
  EXPECT_EQ(value, 0.0);
  holder.setValue(2.5);
  holder.value(value);
  EXPECT_EQ(value, 2.5);
  // The base builds nothing.
  EXPECT_EQ(holder.volume(), 0.0);
  EXPECT_TRUE(holder.isBodyStale());
}

// Starting from 7 tells the two outcomes apart: a clamped value reads 0, a refused one still reads
// 7.
struct ValueCase {
  const char* name;
  double value;
  Kymo::ErrorStatus want;
  double stored; // from a holder whose value was 7
};
const ValueCase kValueCases[] = {
    {"typical", 2.5, Kymo::eOk, 2.5},
    {"negative", -5.0, Kymo::eOk, 0.0},
    {"nan", std::numeric_limits<double>::quiet_NaN(), Kymo::eInvalidInput, 7.0},
    {"infinity", std::numeric_limits<double>::infinity(), Kymo::eInvalidInput, 7.0},
    {"negativeInfinity", -std::numeric_limits<double>::infinity(), Kymo::eInvalidInput, 7.0},
};

double valueOf(const QorImpBody& holder)
{
  double value = 0.0;
  holder.value(value);
  return value;
}

// A native file reads NaN and infinity back as 0: they must never get in.
TEST(QorImpBodyValues, NonFiniteValuesAreRefusedAndTheValueKept)
{
  for (const ValueCase& c : kValueCases) {
    SCOPED_TRACE(c.name);
    QorImpBody holder;
    ASSERT_EQ(holder.setValue(7.0), Kymo::eOk);
    EXPECT_EQ(holder.setValue(c.value), c.want);
    EXPECT_EQ(valueOf(holder), c.stored);

    // DXF takes the group through the same rule, as other bad values are taken.
    QorImpBody source;
    // The source gets a plain 1.0, as its setter would refuse the bad values; the bad one is then
    // written straight into group 140 of the recorded items, which is how a damaged record would
    // bring it in.
    source.setValue(1.0);
    KyDbDxfMemoryFiler out(KyDb::kBagFiler, nullptr);
    ASSERT_EQ(source.dxfOutFields(&out), Kymo::eOk);
    std::vector<KyDbDxfItem> items = out.takeItems();
    const auto group = std::ranges::find(items, 140, &KyDbDxfItem::code);
    ASSERT_NE(group, items.end());
    group->value = c.value;
    KyDbDxfMemoryFiler in(KyDb::kBagFiler, nullptr, std::move(items));
    QorImpBody read;
    ASSERT_EQ(read.setValue(7.0), Kymo::eOk);
    // Unlike the setter, the reader answers eOk for a refused value: NaN in the group leaves 7 in
    // place, while -5 is stored as 0 just as the setter does.
    EXPECT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
    EXPECT_EQ(valueOf(read), c.stored);
  }
}

TEST_F(QorImpBodyTest, ACopyTakesTextAndValueButBuildsItsOwnBody)
{
  CountingBody source;
  source.setText("north wing");
  source.setValue(3.0);
  // Builds the source's body, so that the copy would have one to take over if bodies were copied.
  source.volume();
  CountingBody copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.text(), "north wing");
  double value = 0.0;
  copy.value(value);
  EXPECT_EQ(value, 3.0);
  EXPECT_TRUE(copy.isBodyStale());
  copy.volume();
  EXPECT_EQ(copy.builds, 1);
  // QorImpGeo is a base of QorImpBody and has no text or value to give, so it is refused as a
  // source.
  QorImpGeo other;
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);
}

TEST(QorImpBodyFiling, NativeRoundTripsByFilerAndNewerRecordsAreRefused)
{
  QorImpBody source;
  source.setText("kept");
  source.setValue(7.0);
  for (const KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler out(type, nullptr);
    ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
    KyDbQdfMemoryFiler in(type, nullptr, out.buffer());
    QorImpBody read;
    ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
    EXPECT_EQ(in.bytesRemaining(), 0u);
    EXPECT_EQ(read.text(), "kept");
    double value = 0.0;
    read.value(value);
    EXPECT_EQ(value, 7.0);
    EXPECT_TRUE(read.isBodyStale());
  }
  // A copy record without text or value still carries the deviation the body
  // was built with, and a negative zero value, back out unchanged.
  KyDbQdfMemoryFiler bare(KyDb::kUndoFiler, nullptr);
  // The qualified call writes the base level alone; this level then follows by hand in its filed
  // order: version, text, value and, in this undo record, the deviation.
  QorImpBody().QorImpGeo::qdfOutFields(&bare);
  bare.writeInt16(QorImpBody::kCurrentVersion);
  bare.writeString("");
  bare.writeDouble(-0.0);
  bare.writeDouble(0.5);
  {
    KyDbQdfMemoryFiler in(KyDb::kUndoFiler, nullptr, bare.buffer());
    QorImpBody read;
    ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
    KyDbQdfMemoryFiler again(KyDb::kUndoFiler, nullptr);
    ASSERT_EQ(read.qdfOutFields(&again), Kymo::eOk);
    // Whole buffers are compared because -0.0 == 0.0: a check on the number would miss a lost
    // sign.
    EXPECT_EQ(again.buffer(), bare.buffer());
  }
  // A record of version 41 at this level.
  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, nullptr);
  source.QorImpGeo::qdfOutFields(&newer);
  newer.writeInt16(41);
  newer.writeString("new");
  newer.writeDouble(1.0);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, newer.buffer());
  QorImpBody read;
  // The newer version is refused before a field of this level is kept, so the text stays empty
  // though the record holds one.
  EXPECT_EQ(read.qdfInFields(&in), Kymo::eMakeMeProxy);
  EXPECT_EQ(read.text(), "");
}

TEST(QorImpBodyFiling, DxfThroughCopyAndBagFilersOnlyAndGroupsInAnyOrder)
{
  QorImpBody source;
  source.setText("dxf");
  source.setValue(2.0);
  for (const KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler out(type, nullptr);
    ASSERT_EQ(source.dxfOutFields(&out), Kymo::eOk);
    out.rewind();
    QorImpBody read;
    ASSERT_EQ(read.dxfInFields(&out), Kymo::eOk) << out.errorMessage();
    EXPECT_EQ(read.text(), "dxf");
    double value = 0.0;
    read.value(value);
    EXPECT_EQ(value, 2.0);
  }
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  // DXF files are refused in both directions: writing gives eNotImplemented without leaving a
  // single item, reading gives eDxfNotSupported.
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  KyDbDxfMemoryFiler in(KyDb::kFileFiler, nullptr, {{100, std::string("QorImpObj")}});
  QorImpBody read;
  EXPECT_EQ(read.dxfInFields(&in), Kymo::eDxfNotSupported);
}

TEST_F(QorImpBodyTest, TheBodyFileHoldsTheCarriedBody)
{
  CountingBody holder;
  KyGeMatrix3d moved;
  // The transform goes into the saved body: z starts at 0 in the holder and at 5 in the file,
  // while the volume stays 24.
  moved.setToTranslation(KyGeVector3d(0, 0, 5));
  EXPECT_EQ(holder.saveBodyToFile("/nonexistent-folder/x.fmx", moved), Kymo::eCantOpenFile);
  const std::string file = path("box.fmx");
  ASSERT_EQ(holder.saveBodyToFile(file.c_str(), moved), Kymo::eOk);
  std::FILE* in = std::fopen(file.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  Formix::Body read;
  read.restore(in);
  std::fclose(in);
  EXPECT_DOUBLE_EQ(read.volume(), 24.0);
  EXPECT_DOUBLE_EQ(read.interval().lower.z, 5.0);
}

// ---- modeller diagnostics ----

TEST(QorModelerDiagnostics, NamesAreClampedAndReportsGatedByThePreference)
{
  // Numbers outside the table take the nearest name: -4 gives the first, 100000 the last, which is
  // also the name of 139.
  EXPECT_STREQ(qorModelerErrorName(0), "eOk");
  EXPECT_STREQ(qorModelerErrorName(Formix::eBadBodyGeometry), "eBadBodyGeometry");
  EXPECT_STREQ(qorModelerErrorName(139), "eInternalError");
  EXPECT_STREQ(qorModelerErrorName(-4), "eOk");
  EXPECT_STREQ(qorModelerErrorName(100000), "eInternalError");
  qorSetGeometryDiagnostics(false);
  {
    QorPrintedText printed;
    qorReportModelerError(3);
    qorReportModelerErrorIn(3, 0);
    qorPrintDiagnostic("hidden");
    EXPECT_EQ(printed.text(), "");
  }
  qorSetGeometryDiagnostics(true);
  {
    QorPrintedText printed;
    // Even with diagnostics on, 139 and -1 print nothing, although qorModelerErrorName() has an
    // answer for numbers like these.
    qorReportModelerError(139);
    qorReportModelerError(-1);
    EXPECT_EQ(printed.text(), "");
    qorReportModelerError(41);
    EXPECT_NE(printed.text().find("eBoxSizesMustNotBeZero"), std::string::npos);
  }
  {
    QorPrintedText printed;
    qorReportModelerErrorIn(6, 0);
    EXPECT_NE(printed.text().find("Shape recognition: eBadInput"), std::string::npos);
  }
  {
    QorPrintedText printed;
    // Kind 4 lies past the four named operations and falls back to the plain word error.
    qorReportModelerErrorIn(6, 4);
    EXPECT_NE(printed.text().find("error: eBadInput"), std::string::npos);
    qorPrintDiagnostic("shown");
    EXPECT_NE(printed.text().find("shown"), std::string::npos);
  }
  // The preference outlasts the test, so it is put back to off.
  qorSetGeometryDiagnostics(false);
}

// Each kind of operation names itself before the error.
TEST(QorModelerDiagnostics, EachContextNamesItsOperation)
{
  const std::pair<int, const char*> contexts[] = {{0, "Shape recognition: eBadInput"},
                                                  {1, "Extrusion recognition: eBadInput"},
                                                  {2, "Body drawing: eBadInput"},
                                                  {3, "Body conversion: eBadInput"}};
  qorSetGeometryDiagnostics(true);
  for (const auto& [kind, want] : contexts) {
    QorPrintedText printed;
    qorReportModelerErrorIn(Formix::eBadInput, kind);
    EXPECT_NE(printed.text().find(want), std::string::npos) << printed.text();
  }
  qorSetGeometryDiagnostics(false);
}

// Curved surfaces are listed by kind with their own measures.
TEST(QorModelerDiagnostics, TheSurfacesOfCurvedBodiesAreListedByKind)
{
  Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(1, 2, 0), Formix::Vector3d(0, 0, 5)), 1.5, 16);
  Formix::Body sphere = Formix::Body::sphere({0, 0, 4}, 2.5, 12);
  struct Case {
    Formix::Body* body;
    std::vector<std::string> lines;
  } const cases[] = {
      {&cylinder,
       {"CylinderSurface[ 1]:", "Point  =    1.000    2.000    0.000", "Radius =    1.500",
        "Approx = 16"}},
      {&sphere, {"SphereSurface[ 1]:", "Center=    0.000    0.000    4.000", "Radius=    2.500"}},
  };
  for (const Case& c : cases) {
    QorPrintedText printed;
    qorDumpBody(c.body, kQorDumpSurfaces);
    for (const std::string& line : c.lines)
      EXPECT_NE(printed.text().find(line), std::string::npos) << line << "\n" << printed.text();
    // The surface headings hold only a small-letter face[, so a match here can only be a face
    // listing.
    EXPECT_EQ(printed.text().find("Face["), std::string::npos) << "faces only when asked";
  }
}

TEST(QorModelerDiagnostics, BodyDescription)
{
  {
    QorPrintedText printed;
    qorDumpBody(nullptr, 0);
    EXPECT_NE(printed.text().find("<The body is null>"), std::string::npos);
  }
  Formix::Body box = Formix::Body::box({0, 0, 0}, {1, 2, 3});
  QorPrintedText printed;
  qorDumpBody(&box, kQorDumpFaces | kQorDumpEdges);
  const std::string& text = printed.text();
  EXPECT_NE(text.find("Face    count =   6"), std::string::npos);
  EXPECT_NE(text.find("Vertex  count =   8"), std::string::npos);
  EXPECT_NE(text.find("Interval.upper  =    1.000     2.000     3.000"), std::string::npos);
  EXPECT_NE(text.find("Volume        =    6.000"), std::string::npos);
  EXPECT_NE(text.find("Face[6]:"), std::string::npos);
  // Edges are numbered per face, not shared between neighbours: 6 faces with 4 each give 24, where
  // the box has 12 edges in space.
  EXPECT_NE(text.find("    Edge[24]: Vertex="), std::string::npos);
  EXPECT_EQ(text.find("Negative"), std::string::npos);
  // The numbers stay on the body.
  EXPECT_EQ(box.faceList()->tag(), 1);
  box.negate();
  QorPrintedText negated;
  qorDumpBody(&box, 0);
  EXPECT_NE(negated.text().find(":  Negative"), std::string::npos);
}

} // namespace
