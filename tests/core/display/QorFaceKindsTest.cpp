// QorFaceKindsTest.cpp - face kinds of modeller bodies: the direction
// families, the segment-driven members and the box projection.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGeVector3d.h"
#include "QorFaceKinds.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"

namespace {

// The tagging tests build a body, give its faces a starting kind, run one qorTagFaces function on
// it and read the result back as a map from normal name to kind. The table-driven suite covers the
// functions that need only axes or a matrix. The separate tests cover those driven by base faces,
// profile segments or polyline codes, along with the code-to-kind mapping and the face centroid. A
// starting kind of 99 differs from the kinds the functions are expected to write, so a 99 in an
// expected map marks a face that was left alone.
const KyGeVector3d kX = KyGeVector3d::kXAxis;
const KyGeVector3d kY = KyGeVector3d::kYAxis;
const KyGeVector3d kZ = KyGeVector3d::kZAxis;

/// The kind of each face of a body by the direction of its normal ("+X" ...).
using KindsByNormal = std::map<std::string, int>;

// Only the signs of the components survive, joined in X, Y, Z order; a part within 1e-9 of zero is
// dropped. So (0, 0, -1) gives "-Z" and (-0.7, -0.7, 0) gives "-X-Y". Two slanted faces with the
// same signs get the same name.
std::string nameOf(const Formix::Vector3d& n)
{
  const char* axes[] = {"X", "Y", "Z"};
  const double parts[] = {n.x, n.y, n.z};
  std::string name;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(parts[i]) > 1e-9)
      name += (parts[i] > 0 ? "+" : "-") + std::string(axes[i]);
  return name;
}

// Faces with equal names share one entry and the later one in the list wins, so this suits bodies
// whose normals differ in their signs, as those of the box and the prism do.
KindsByNormal kindsOf(const Formix::Body& body)
{
  KindsByNormal kinds;
  Formix::Face* first = body.faceList();
  // The walk ends at a null next or on coming back to the first face, so it copes with an open
  // list and a closed ring. A body without faces gives an empty map.
  for (Formix::Face* face = first; face;) {
    kinds[nameOf(face->plane().normal)] = static_cast<int>(face->attrib());
    face = face->next();
    if (face == first)
      break;
  }
  return kinds;
}

/// A 2 x 1 x 3 box at the origin, every face of kind `kind`.
Formix::Body box(int kind = 0)
{
  Formix::Body body = Formix::Body::box({0, 0, 0}, {2, 1, 3});
  // Kind 0 counts as untagged: with its last argument true, qorTagFacesByMatrix writes over faces
  // of kind 0 but keeps those of kind 99.
  qorTagAllFaces(kind, body);
  return body;
}

// One row of the suite. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores. The expected map lists all six faces, including those the
// function leaves alone.
struct TaggingCase {
  std::string name;
  std::function<void(Formix::Body&)> tag;
  int before;
  KindsByNormal expected;
};

class QorFaceKindsTaggingTest : public ::testing::TestWithParam<TaggingCase> {};

TEST_P(QorFaceKindsTaggingTest, BoxFacesGetTheirKinds)
{
  Formix::Body body = box(GetParam().before);
  GetParam().tag(body);
  // Comparing whole maps also fails on a missing or extra face, not just on a wrong kind.
  EXPECT_EQ(kindsOf(body), GetParam().expected);
}

// Faces untouched by a member keep the 99 they had.
INSTANTIATE_TEST_SUITE_P(
    Members, QorFaceKindsTaggingTest,
    ::testing::Values(
        TaggingCase{"ByFrame",
                    [](Formix::Body& b) { qorTagFacesByFrame(kX, kY, kZ, b); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 32}, {"-Y", 16}, {"+X", 8}, {"-X", 4}}},
        TaggingCase{"ByFrameTurned",
                    [](Formix::Body& b) { qorTagFacesByFrame(kY, -kX, kZ, b); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"-X", 32}, {"+X", 16}, {"+Y", 8}, {"-Y", 4}}},
        TaggingCase{"DoricSwapsTheXSides",
                    [](Formix::Body& b) { qorTagFacesDoric(kX, kY, kZ, b); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 32}, {"-Y", 16}, {"+X", 4}, {"-X", 8}}},
        TaggingCase{"ByAxisLeavesTheSides",
                    [](Formix::Body& b) { qorTagFacesByAxis(b, kX); },
                    99,
                    {{"+Z", 99}, {"-Z", 99}, {"+Y", 99}, {"-Y", 99}, {"+X", 1}, {"-X", 2}}},
        TaggingCase{"AxisVariant2",
                    [](Formix::Body& b) { qorTagFacesByAxisVariant(kZ, 2, b); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 16}, {"-Y", 16}, {"+X", 16}, {"-X", 16}}},
        TaggingCase{"AxisVariant0",
                    [](Formix::Body& b) { qorTagFacesByAxisVariant(kZ, 0, b); },
                    99,
                    {{"+Z", 4}, {"-Z", 8}, {"+Y", 16}, {"-Y", 16}, {"+X", 16}, {"-X", 16}}},
        TaggingCase{"AxisOtherVariant",
                    [](Formix::Body& b) { qorTagFacesByAxisVariant(kZ, 1, b); },
                    99,
                    {{"+Z", 32}, {"-Z", 16}, {"+Y", 1}, {"-Y", 1}, {"+X", 1}, {"-X", 1}}},
        TaggingCase{"Gable",
                    [](Formix::Body& b) { qorTagFacesGable(kX, kY, kZ, b); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 32}, {"-Y", 16}, {"+X", 8}, {"-X", 4}}},
        TaggingCase{"ArchFallsBackToBottom",
                    [](Formix::Body& b) { qorTagFacesArch(kX, kY, kX.crossProduct(kY), b); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 32}, {"-Y", 16}, {"+X", 8}, {"-X", 4}}},
        TaggingCase{"BarrelVault",
                    [](Formix::Body& b) { qorTagFacesBarrelVault(kX, kZ, b); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 1}, {"-Y", 1}, {"+X", 8}, {"-X", 4}}},
        TaggingCase{"Cylinder",
                    [](Formix::Body& b) { qorTagFacesCylinder(kY, b); },
                    99,
                    {{"+Z", 16}, {"-Z", 16}, {"+Y", 1}, {"-Y", 2}, {"+X", 16}, {"-X", 16}}},
        TaggingCase{"Cone",
                    [](Formix::Body& b) { qorTagFacesCone(kZ, b); },
                    99,
                    {{"+Z", 16}, {"-Z", 2}, {"+Y", 16}, {"-Y", 16}, {"+X", 16}, {"-X", 16}}},
        TaggingCase{"Dome",
                    [](Formix::Body& b) { qorTagFacesDome(kZ, b); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 1}, {"-Y", 1}, {"+X", 1}, {"-X", 1}}},
        TaggingCase{"Isoc",
                    [](Formix::Body& b) { qorTagFacesIsoc(kX, kY, kZ, b); },
                    99,
                    {{"+Z", 16}, {"-Z", 2}, {"+Y", 32}, {"-Y", 16}, {"+X", 8}, {"-X", 4}}},
        TaggingCase{"ByMatrixTurnedToX",
                    [](Formix::Body& b) {
                      KyGeMatrix3d m;
                      // World X is handed over as the third axis, so +X and -X take the end kinds
                      // 1 and 2 that +Z and -Z get under the identity matrix.
                      m.setCoordSystem(KyGePoint3d::kOrigin, kY, kZ, kX);
                      qorTagFacesByMatrix(b, m, false);
                    },
                    99,
                    {{"+Z", 16}, {"-Z", 16}, {"+Y", 16}, {"-Y", 16}, {"+X", 1}, {"-X", 2}}},
        TaggingCase{"ByMatrixSkipsTaggedFaces",
                    [](Formix::Body& b) { qorTagFacesByMatrix(b, KyGeMatrix3d::kIdentity, true); },
                    99,
                    {{"+Z", 99}, {"-Z", 99}, {"+Y", 99}, {"-Y", 99}, {"+X", 99}, {"-X", 99}}},
        TaggingCase{"ByMatrixTagsUntaggedFaces",
                    [](Formix::Body& b) { qorTagFacesByMatrix(b, KyGeMatrix3d::kIdentity, true); },
                    0,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 16}, {"-Y", 16}, {"+X", 16}, {"-X", 16}}},
        TaggingCase{"BoxProjection",
                    [](Formix::Body& b) { qorTagFacesBoxProjection(b, KyGeMatrix3d::kIdentity); },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 32}, {"-Y", 16}, {"+X", 4}, {"-X", 8}}},
        TaggingCase{"BoxProjectionTurned",
                    [](Formix::Body& b) {
                      KyGeMatrix3d m;
                      // The kinds follow the matrix's axes: its first axis is world Y, so +Y gets
                      // the 4 that +X has under the identity, and its second is world -X, so -X
                      // gets 32.
                      m.setCoordSystem(KyGePoint3d::kOrigin, kY, -kX, kZ);
                      qorTagFacesBoxProjection(b, m);
                    },
                    99,
                    {{"+Z", 1}, {"-Z", 2}, {"+Y", 4}, {"-Y", 8}, {"+X", 16}, {"-X", 32}}}),
    [](const auto& info) { return info.param.name; });

/// The face of a body whose normal has the name.
const Formix::Face* faceNamed(const Formix::Body& body, const std::string& name)
{
  // The first match wins. The result points into the body's own face list, so callers keep the
  // body in a local while they use it, and they check for null first.
  Formix::Face* first = body.faceList();
  for (Formix::Face* face = first; face;) {
    if (nameOf(face->plane().normal) == name)
      return face;
    face = face->next();
    if (face == first)
      break;
  }
  return nullptr;
}

TEST(QorFaceKindsTest, BetweenTwoFacesByVariant)
{
  // A base face looking down: the face against it is the top, the one along it the bottom.
  const Formix::Body source = box();
  const Formix::Face* base = faceNamed(source, "-Z");
  ASSERT_NE(base, nullptr);
  struct Case {
    int variant, top, bottom;
  };
  // The same face serves as both A and B here, so only the variant changes the end kinds. The
  // sides get 16 for variant 1 too, unlike qorTagFacesByAxisVariant, which gives them 1.
  for (const Case& c : {Case{2, 1, 2}, Case{0, 4, 8}, Case{1, 32, 16}}) {
    SCOPED_TRACE(c.variant);
    Formix::Body tagged = box(99);
    qorTagFacesBetween(c.variant, *base, *base, tagged);
    const KindsByNormal kinds = kindsOf(tagged);
    EXPECT_EQ(kinds.at("+Z"), c.top);
    EXPECT_EQ(kinds.at("-Z"), c.bottom);
    EXPECT_EQ(kinds.at("+X"), 16);
  }
}

// The face the top kind goes to looks against face B; the bottom kind goes
// to the face looking along face A.
TEST(QorFaceKindsTest, BetweenTellsItsTwoFacesApart)
{
  const Formix::Body source = box();
  const Formix::Face* a = faceNamed(source, "-Z");
  const Formix::Face* b = faceNamed(source, "+Y");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Formix::Body tagged = box(99);
  qorTagFacesBetween(2, *a, *b, tagged);
  // The face looking against B (+Y) is -Y, which gets 1, and the one looking along A is -Z, which
  // gets 2. +Z and +Y are neither, so they fall to the side kind 16.
  EXPECT_EQ(kindsOf(tagged),
            (KindsByNormal{{"+Z", 16}, {"-Z", 2}, {"+Y", 16}, {"-Y", 1}, {"+X", 16}, {"-X", 16}}));
  Formix::Body polyline = box(99);
  const std::vector<KyGePoint3d> loop = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  // The polyline's ends are told apart alike: against face B the top, along face A the bottom.
  qorTagFacesFromPolyline(2, *a, *b, kZ, loop, {3, 2, 5, 1}, polyline);
  const KindsByNormal kinds = kindsOf(polyline);
  EXPECT_EQ(kinds.at("-Y"), 1);
  EXPECT_EQ(kinds.at("-Z"), 2);
}

// A face turned from both of the triangle's axes keeps its kind.
TEST(QorFaceKindsTest, IsoscelesTaggingLeavesSlantedFaces)
{
  // A right triangle with its corner at (1, 1), raised from z = 0 to z = 1. Its long side runs
  // from (0, 1) to (1, 0) and looks outward along (-1, -1, 0).
  const Formix::Point3d corners[] = {{1, 1, 0}, {0, 1, 0}, {1, 0, 0},
                                     {1, 1, 1}, {0, 1, 1}, {1, 0, 1}};
  Formix::Body prism = Formix::Body::convexHull(corners, 6);
  qorTagAllFaces(99, prism);
  qorTagFacesIsoc(kX, kY, kZ, prism);
  const KindsByNormal kinds = kindsOf(prism);
  // Stops here if the hull has no such face, because at() would throw on the missing key.
  ASSERT_TRUE(kinds.count("-X-Y"));
  EXPECT_EQ(kinds.at("-X-Y"), 99);
  EXPECT_EQ(kinds.at("+X"), 8);
  EXPECT_EQ(kinds.at("+Y"), 32);
  EXPECT_EQ(kinds.at("-Z"), 2);
  EXPECT_EQ(kinds.at("+Z"), 16);
}

TEST(QorFaceKindsTest, PositionCodesMapToKinds)
{
  // The index is the position code, so code 3 gives 32 and code 4 gives 8. The profile, curve and
  // polyline tests below rest on this table.
  const int expected[] = {0, 128, 16, 32, 8, 4, 1, 2};
  for (int code = 0; code < 8; ++code)
    EXPECT_EQ(qorFaceKindOfPosition(code), expected[code]) << code;
  // Codes outside 0 to 7 give kind 0, the same as code 0, on either side of the range.
  EXPECT_EQ(qorFaceKindOfPosition(8), 0);
  EXPECT_EQ(qorFaceKindOfPosition(-1), 0);
}

TEST(QorFaceKindsTest, BoxProjectionTieKeepsTheEarlierDirection)
{
  // A prism whose sloped side looks exactly between -X and -Y.
  const Formix::Point3d corners[] = {{1, 1, 0}, {0, 1, 0}, {1, 0, 0},
                                     {1, 1, 1}, {0, 1, 1}, {1, 0, 1}};
  Formix::Body prism = Formix::Body::convexHull(corners, 6);
  qorTagAllFaces(99, prism);
  qorTagFacesBoxProjection(prism, KyGeMatrix3d::kIdentity);
  const KindsByNormal kinds = kindsOf(prism);
  ASSERT_TRUE(kinds.count("-X-Y"));
  // The normal scores about 0.707 against both -X (kind 8) and -Y (kind 16). The result 8 pins the
  // order in which directions are tried: a later equal score must not replace an earlier one.
  EXPECT_EQ(kinds.at("-X-Y"), 8);
  EXPECT_EQ(kinds.at("+X"), 4);
  EXPECT_EQ(kinds.at("+Y"), 32);
}

/// A 2 x 1 rectangle profile whose sides carry the codes bottom, right, top, left.
std::unique_ptr<QorGeProfile> rectangle(int bottom, int right, int top, int left)
{
  // The corners run counterclockwise from the origin, so segment 0 is the bottom, 1 the right, 2
  // the top and 3 the closing left side. The order of the codes below depends on this.
  auto ring = std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  const int codes[] = {bottom, right, top, left};
  for (int i = 0; i < ring->numSegments() && i < 4; ++i)
    ring->segmentAt(i)->setPosition(codes[i]);
  auto profile = std::make_unique<QorGeProfile>();
  // The profile takes over the ring, so the codes have to be set before this move leaves the local
  // pointer empty.
  profile->addRing(std::move(ring));
  return profile;
}

TEST(QorFaceKindsTest, ProfileSidesTakeTheirSegmentsKinds)
{
  const auto profile = rectangle(2, 4, 3, 1);
  Formix::Body body = box(99);
  // The sweep of 3 along Z matches the height of the box, and the rectangle matches its base.
  // Codes 2, 4, 3, 1 become 16 on -Y, 8 on +X, 32 on +Y and 128 on -X.
  qorTagFacesFromProfile(*profile, kZ * 3.0, 0, body);
  // Variant 0 ends: along the axis 8, against it 4.
  EXPECT_EQ(kindsOf(body),
            (KindsByNormal{{"+Z", 8}, {"-Z", 4}, {"-Y", 16}, {"+X", 8}, {"+Y", 32}, {"-X", 128}}));
}

// With codes, the ends of variant 2 are top and bottom, of any variant but
// 0 and 2 +Y and -Y; the sides keep their segments' kinds.
TEST(QorFaceKindsTest, ProfileEndsFollowTheVariant)
{
  struct Case {
    int variant, along, against;
  };
  const auto profile = rectangle(2, 4, 3, 1);
  // Variant 5 stands for the values without a case of their own and gives the same ends as variant
  // 1.
  for (const Case& c : {Case{2, 1, 2}, Case{1, 32, 16}, Case{5, 32, 16}}) {
    SCOPED_TRACE(c.variant);
    Formix::Body body = box(99);
    qorTagFacesFromProfile(*profile, kZ * 3.0, c.variant, body);
    EXPECT_EQ(
        kindsOf(body),
        (KindsByNormal{
            {"+Z", c.along}, {"-Z", c.against}, {"-Y", 16}, {"+X", 8}, {"+Y", 32}, {"-X", 128}}));
  }
}

TEST(QorFaceKindsTest, ProfileWithoutCodesTagsByAxisAndVariant)
{
  const auto profile = rectangle(0, 0, 0, 0);
  Formix::Body body = box(99);
  qorTagFacesFromProfile(*profile, kZ * 3.0, 0, body);
  // With code 0 on all segments the result equals the AxisVariant0 case: sides 16, +Z 4 and -Z 8.
  // The ends are the reverse of those a coded profile gets for variant 0.
  EXPECT_EQ(kindsOf(body),
            (KindsByNormal{{"+Z", 4}, {"-Z", 8}, {"-Y", 16}, {"+X", 16}, {"+Y", 16}, {"-X", 16}}));
}

TEST(QorFaceKindsTest, CurveSidesTakeTheirSegmentsKinds)
{
  const auto profile = rectangle(6, 7, 5, 4);
  Formix::Body body = box(99);
  // The ring stays owned by the profile, which must outlive the call. Codes 6, 7, 5, 4 give the
  // sides 1, 2, 4, 8, so a side may share a kind with an end.
  qorTagFacesFromCurve(*profile->ringAt(0), kZ, 2, body);
  EXPECT_EQ(kindsOf(body),
            (KindsByNormal{{"+Z", 1}, {"-Z", 2}, {"-Y", 1}, {"+X", 2}, {"+Y", 4}, {"-X", 8}}));
}

TEST(QorFaceKindsTest, PolylineSidesTakeTheirCodes)
{
  const Formix::Body source = box();
  const Formix::Face* base = faceNamed(source, "-Z");
  ASSERT_NE(base, nullptr);
  Formix::Body body = box(99);
  const std::vector<KyGePoint3d> loop = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  // Four points take four codes: the last one belongs to the closing segment from (0, 1, 0) back
  // to the start, which gives -X its 128.
  qorTagFacesFromPolyline(2, *base, *base, kZ, loop, {3, 2, 5, 1}, body);
  EXPECT_EQ(kindsOf(body),
            (KindsByNormal{{"+Z", 1}, {"-Z", 2}, {"-Y", 32}, {"+X", 16}, {"+Y", 4}, {"-X", 128}}));
}

TEST(QorFaceKindsTest, PolylineSegmentsWithoutCodesAreNoCandidates)
{
  const Formix::Body source = box();
  const Formix::Face* base = faceNamed(source, "-Z");
  ASSERT_NE(base, nullptr);
  Formix::Body body = box(99);
  const std::vector<KyGePoint3d> loop = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  // Only the first two segments carry codes: the others' faces go to them.
  qorTagFacesFromPolyline(2, *base, *base, kZ, loop, {3, 2}, body);
  // Both leftover sides take 32 from the first segment. -X does so although it is parallel to the
  // second one, so direction alone does not decide.
  EXPECT_EQ(kindsOf(body),
            (KindsByNormal{{"+Z", 1}, {"-Z", 2}, {"-Y", 32}, {"+X", 16}, {"+Y", 32}, {"-X", 32}}));
}

TEST(QorFaceKindsTest, CentroidOfAFace)
{
  const Formix::Body body = box();
  const Formix::Face* top = faceNamed(body, "+Z");
  ASSERT_NE(top, nullptr);
  KyGePoint3d centre;
  qorFaceCentroid(*top, body, centre);
  // The top face spans 2 by 1 at height 3, so its centre is (2/2, 1/2, 3).
  EXPECT_TRUE(centre.isEqualTo(KyGePoint3d(1, 0.5, 3))) << centre.x << "," << centre.y;
}

} // namespace
