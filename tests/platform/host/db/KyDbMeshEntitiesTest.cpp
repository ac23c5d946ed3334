// KyDbMeshEntitiesTest.cpp - meshes, multilines, images, OLE frames and
// tolerances: filing both ways, damaged files, transforms and drawing.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "KyDbDictionary.h"
#include "KyDbFcf.h"
#include "KyDbImage.h"
#include "KyDbMline.h"
#include "KyDbMlineStyle.h"
#include "KyDbOleFrame.h"
#include "KyDbPolyFaceMesh.h"
#include "KyDbTestEntities.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"

namespace {
// Binary mode keeps each "\n" as one byte on every platform. The temporary stream closes at the
// end of the statement, so the file is complete when a test reads it.
void writeText(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

/// A 3 x 2 grid rising along M, closed in N.
KyDbObjectId addPolygonMesh(KyDbDatabase& db)
{
  const KyDbObjectId id =
      append(db.modelSpaceId(),
             std::make_unique<KyDbPolygonMesh>(KyDbPolygonMesh::kSimpleMesh, 3, 2, false, true));
  KyDbOpenGuard<KyDbPolygonMesh> mesh(id, KyDbOpenMode::eForWrite);
  mesh->setSurfaceDensity(6, 6);
  KyDbObjectId vertex;
  // N runs fastest: the points go in as (0,0,0), (2,0,0), (0,1,0.5), (2,1,0.5) and so on. The mesh
  // gets no indices, so this order alone places a vertex in the grid.
  for (int m = 0; m < 3; ++m)
    for (int n = 0; n < 2; ++n)
      EXPECT_EQ(mesh->appendVertex(vertex, std::make_unique<KyDbPolygonMeshVertex>(
                                               KyGePoint3d(n * 2.0, m * 1.0, m * 0.5))),
                Kymo::eOk);
  return id;
}

/// A unit square of two triangles; the diagonal edge is invisible in both.
KyDbObjectId addPolyFaceMesh(KyDbDatabase& db)
{
  const KyDbObjectId id = append(db.modelSpaceId(), std::make_unique<KyDbPolyFaceMesh>());
  KyDbOpenGuard<KyDbPolyFaceMesh> mesh(id, KyDbOpenMode::eForWrite);
  KyDbObjectId item;
  // Face corners count vertices from 1, and edge i runs from corner i to the next. Edge 2 of
  // (1,2,3) is 3-1 and edge 0 of (1,3,4) is 1-3, which is the same diagonal.
  auto first = std::make_unique<KyDbFaceRecord>(1, 2, 3);
  first->makeEdgeInvisibleAt(2);
  auto second = std::make_unique<KyDbFaceRecord>(1, 3, 4);
  second->makeEdgeInvisibleAt(0);
  for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), KyGePoint3d(1, 1, 0)})
    mesh->appendVertex(item, std::make_unique<KyDbPolyFaceMeshVertex>(p));
  mesh->appendFaceRecord(item, std::move(first));
  mesh->appendFaceRecord(item, std::move(second));
  // Appended after the faces, still a vertex before them.
  mesh->appendVertex(item, std::make_unique<KyDbPolyFaceMeshVertex>(KyGePoint3d(0, 1, 0)));
  return id;
}

// Creates the style dictionary when the drawing has none, then files the style under its own name,
// so that the key and the name agree.
KyDbObjectId addMlineStyle(KyDbDatabase& db, const std::string& name,
                           const std::vector<KyDbMlineStyle::Element>& elements)
{
  KyDbObjectId styles, style;
  EXPECT_EQ(kydbMlineStyleDictionaryId(&db, styles, true), Kymo::eOk);
  auto made = std::make_unique<KyDbMlineStyle>();
  EXPECT_EQ(made->setName(name), Kymo::eOk);
  EXPECT_EQ(made->setElements(elements), Kymo::eOk);
  // The guard is a temporary, so the dictionary is closed again as soon as this statement ends.
  KyDbOpenGuard<KyDbDictionary>(styles, KyDbOpenMode::eForWrite)
      ->setAt(name, std::move(made), style);
  return style;
}

/// Three elements of the top-justified style "WALL" along (0,0)-(4,0)-(4,3),
/// the drawing's style of that name.
KyDbObjectId addMline(KyDbDatabase& db)
{
  addMlineStyle(db, "WALL", {{0.5, 1, "Continuous"}, {0.0}, {-0.5, 5}});
  auto mline = std::make_unique<KyDbMline>();
  // The offsets repeat those of the style added above. They have to match, because the DXF record
  // of the multiline carries none and a reader takes them from the style.
  mline->setStyle("WALL", {0.5, 0.0, -0.5});
  mline->setScale(2.0);
  mline->setSuppressEndCaps(true);
  for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(4, 3, 0)})
    mline->appendSeg(p);
  return append(db.modelSpaceId(), std::move(mline));
}

/// "plan.png", 200 x 100 pixels, placed at (1,1,0) with pixels 0.01 wide,
/// clipped by a triangle.
KyDbObjectId addImage(KyDbDatabase& db)
{
  KyDbObjectId images, definition;
  {
    // Both dictionaries are closed at the end of this block, before the image is given the
    // definition's id and filed.
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    named->setAt("KYMO_IMAGE_DICT", std::make_unique<KyDbDictionary>(), images);
    KyDbOpenGuard<KyDbDictionary> dictionary(images, KyDbOpenMode::eForWrite);
    auto def = std::make_unique<KyDbRasterImageDef>();
    def->setSourceFileName("plan.png");
    def->setSize({200, 100});
    def->setResolution({0.1, 0.1}, KyDbRasterImageDef::kCentimeter);
    dictionary->setAt("plan", std::move(def), definition);
  }
  auto image = std::make_unique<KyDbImage>();
  image->setImageDefId(definition);
  // The two vectors span one pixel, so 200 x 100 pixels cover 2 x 1 units, from (1,1) to (3,2).
  image->setOrientation({1, 1, 0}, {0.01, 0, 0}, {0, 0.01, 0});
  image->setImageSize({200, 100});
  image->setAdjustments(60, 40, 10);
  // The clip points are in pixels, not in drawing units.
  image->setClipBoundary({{10, 10}, {190, 10}, {100, 90}});
  return append(db.modelSpaceId(), std::move(image));
}

KyDbObjectId addOleFrame(KyDbDatabase& db)
{
  auto frame = std::make_unique<KyDbOleFrame>();
  frame->setCorners({0, 5, 0}, {3, 2, 0});
  frame->setUserType("Paintbrush Picture");
  // 300 bytes are enough for i * 7, cut to a byte, to take all 256 values, since 7 is odd. Line
  // ends and zeros are thus among the data. The damage case "OleDataCut" looks for this length in
  // the DXF text.
  std::vector<std::uint8_t> bytes(300);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = std::uint8_t(i * 7);
  frame->setData(bytes);
  return append(db.modelSpaceId(), std::move(frame));
}

/// Two rows: a position tolerance with a datum, then a flatness.
KyDbObjectId addFcf(KyDbDatabase& db)
{
  // "%%v" parts the boxes of a row and "^J" the rows. This gives three boxes, then two, the five
  // that the drawing test counts.
  auto fcf =
      std::make_unique<KyDbFcf>("{\\Fgdt;j}%%v0.5%%vA^J{\\Fgdt;c}%%v0.1", KyGePoint3d(10, 10, 0),
                                KyGeVector3d(0, 0, 1), KyGeVector3d(1, 0, 0));
  fcf->setTextHeight(0.25);
  return append(db.modelSpaceId(), std::move(fcf));
}

// Class names as the snapshot reports them. A kind added to the fixture belongs here too, or its
// absence from the drawing would go unnoticed.
const char* const kNewKinds[] = {"KyDbPolygonMesh",    "KyDbPolygonMeshVertex",
                                 "KyDbPolyFaceMesh",   "KyDbPolyFaceMeshVertex",
                                 "KyDbFaceRecord",     "KyDbMline",
                                 "KyDbRasterImageDef", "KyDbImage",
                                 "KyDbOleFrame",       "KyDbFcf",
                                 "KyDbMlineStyle"};
} // namespace

// Every test starts from a drawing with one entity of each kind and a temporary folder of its own.
class KyDbMeshEntities : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Tests pick entities by position: 0 polygon mesh, 1 polyface mesh, 2 multiline, 3 image, 4
    // OLE frame, 5 tolerance. A braced list is evaluated left to right, so the entities are also
    // created in this order.
    mIds = {addPolygonMesh(mDb), addPolyFaceMesh(mDb), addMline(mDb),
            addImage(mDb),       addOleFrame(mDb),     addFcf(mDb)};
    // The polylines are part of the drawing that gets filed, but they aren't in mIds, so the loops
    // over mIds pass them by.
    add2dPolyline(mDb);
    add3dPolyline(mDb);
  }
  // Leaves the file in the folder, so a test can read it back by the same name. The check is an
  // EXPECT because ASSERT can't be used in a function that returns a value.
  std::string dxf(KyDbDatabase& db, const std::string& file)
  {
    EXPECT_EQ(db.dxfOut(mTemp.path(file)), Kymo::eOk) << db.lastFileMessage();
    return readText(mTemp.path(file));
  }
  // The running test is already known while its fixture is constructed. Declared before the
  // drawing, the folder is destroyed after it.
  KyDbTempFile mTemp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  KyDbDatabase mDb;
  std::vector<KyDbObjectId> mIds;
};

TEST_F(KyDbMeshEntities, NativeAndDxfFilesKeepEveryKind)
{
  const auto before = kydbSnapshot(mDb);
  // Without this check a kind missing from the drawing would be missing from both snapshots, and
  // the comparisons below would still pass.
  for (const char* kind : kNewKinds)
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&](const auto& entry) {
      return entry.second.first == kind;
    })) << kind;
  ASSERT_EQ(mDb.saveAs(mTemp.path("a.qdf")), Kymo::eOk) << mDb.lastFileMessage();
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(mTemp.path("a.qdf")), Kymo::eOk) << native.lastFileMessage();
  EXPECT_EQ(kydbSnapshot(native), before);

  const std::string first = dxf(mDb, "a.dxf");
  // The two 70 groups tell the meshes apart: 48 is 16 for a polygon mesh plus 32 for closed in N,
  // and 64 is a polyface mesh.
  for (const char* record : {"  0\nMLINE\n", "  0\nIMAGE\n", "  0\nIMAGEDEF\n", "  0\nOLE2FRAME\n",
                             "  0\nTOLERANCE\n", " 70\n48\n", " 70\n64\n"})
    EXPECT_NE(first.find(record), std::string::npos) << record;
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(mTemp.path("a.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(kydbSnapshot(reopened), before);
  // Writing the reopened drawing must give the same text to the byte, which also covers groups
  // that the snapshot may not hold.
  EXPECT_EQ(dxf(reopened, "b.dxf"), first);
}

TEST_F(KyDbMeshEntities, PolyFaceVerticesComeBeforeFacesAndFaceNumbersHold)
{
  KyDbOpenGuard<KyDbPolyFaceMesh> mesh(mIds[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(mesh->numVertices(), 4u);
  EXPECT_EQ(mesh->numFaces(), 2u);
  std::vector<KyGePoint3d> points;
  std::vector<std::int32_t> faces;
  std::vector<std::uint8_t> edges;
  ASSERT_EQ(mesh->getShell(points, faces, edges), Kymo::eOk);
  // The vertex appended after both faces is the fourth point, so the 4 in the second face refers
  // to it.
  EXPECT_EQ(points.back(), KyGePoint3d(0, 1, 0));
  // Each face is its corner count followed by indices from 0: face (1,2,3) becomes 3, 0, 1, 2 and
  // face (1,3,4) becomes 3, 0, 2, 3.
  EXPECT_EQ(faces, (std::vector<std::int32_t>{3, 0, 1, 2, 3, 0, 2, 3}));
  // One flag per edge in face order, 0 for invisible: 1, 1, 0 for the first face and 0, 1, 1 for
  // the second, both hiding the diagonal.
  EXPECT_EQ(edges, (std::vector<std::uint8_t>{1, 1, 0, 0, 1, 1}));
}

TEST_F(KyDbMeshEntities, TransformsMoveEveryKind)
{
  KyGeMatrix3d move;
  move.setToTranslation({10, 0, 0});
  KyGeMatrix3d twice;
  twice.setToScaling(2.0);
  KyGeMatrix3d squash;
  // Halves Y only. Such uneven scaling has no single factor by which a text height or a
  // multiline's scale could change.
  squash(1, 1) = 0.5;
  for (const KyDbObjectId id : mIds) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    SCOPED_TRACE(entity->isA()->name());
    KyDbExtents before, after;
    ASSERT_EQ(entity->getGeomExtents(before), Kymo::eOk);
    ASSERT_EQ(entity->transformBy(move), Kymo::eOk);
    ASSERT_EQ(entity->getGeomExtents(after), Kymo::eOk);
    EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint() + KyGeVector3d(10, 0, 0)));
    EXPECT_TRUE(after.maxPoint().isEqualTo(before.maxPoint() + KyGeVector3d(10, 0, 0)));
    ASSERT_EQ(entity->transformBy(twice), Kymo::eOk);
    ASSERT_EQ(entity->getGeomExtents(after), Kymo::eOk);
    // A move leaves the diagonal's length alone, so the extents from before the move still serve
    // as the measure for the doubling.
    EXPECT_NEAR((after.maxPoint() - after.minPoint()).length(),
                2 * (before.maxPoint() - before.minPoint()).length(), 1e-9);
  }
  // Text and mitred offsets can't be squashed.
  for (const KyDbObjectId id : {mIds[2], mIds[5]}) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(entity->transformBy(squash), Kymo::eInvalidInput);
  }
  KyDbOpenGuard<KyDbFcf> fcf(mIds[5], KyDbOpenMode::eForRead);
  // The height was 0.25 and was doubled in the loop. That it is still 0.5 shows that the refused
  // squash changed nothing.
  EXPECT_DOUBLE_EQ(fcf->textHeight(), 0.5);
}

TEST_F(KyDbMeshEntities, MlineElementsAreMitredAndJustified)
{
  KyDbOpenGuard<KyDbMline> mline(mIds[2], KyDbOpenMode::eForRead);
  const auto paths = mline->elementPaths();
  ASSERT_EQ(paths.size(), 3u);
  // Top justified at scale 2: the top element on the vertices, the others 1 and 2 to the right.
  EXPECT_TRUE(paths[0][1].isEqualTo({4, 0, 0}));
  // The elements span 0.5 to -0.5, so at scale 2 the last lies 2 from the top one. The first leg
  // runs along +X, which puts its right side at y = -2.
  EXPECT_TRUE(paths[2][0].isEqualTo({0, -2, 0}));
  // The second leg runs along +Y, with its right side at x = 6. The two offset lines meet at
  // (6,-2), so the corner moves by 2 in each direction, not by 2 in all.
  EXPECT_TRUE(paths[2][1].isEqualTo({6, -2, 0}));
  EXPECT_TRUE(paths[2][2].isEqualTo({6, 3, 0}));
}

namespace {
/// The records of that type in a DXF text, each up to the next record.
std::vector<std::string> recordsOf(const std::string& text, const std::string& type)
{
  std::vector<std::string> records;
  // The line end after the type keeps "MLINE" from also matching "MLINESTYLE".
  const std::string start = "  0\n" + type + "\n";
  // The last record has no next one: find then gives npos, and substr cuts the overlong length at
  // the end of the text.
  for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1))
    records.push_back(text.substr(at, text.find("  0\n", at + 1) - at));
  return records;
}

/// The codes of a record's groups, in order.
std::vector<int> codesOf(const std::string& record)
{
  std::vector<int> codes;
  std::istringstream lines(record);
  // Lines are taken in pairs of code and value, so a value that looks like a code isn't counted.
  // An unpaired last line is dropped. stoi skips the padding, so "  2" gives 2.
  for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);)
    codes.push_back(std::stoi(code));
  return codes;
}

// Gives the value of the first match, or an empty string when there is none. The code must be
// padded to three columns as in the file: a bare "2" would also match the end of " 62".
std::string groupValue(const std::string& record, const std::string& code)
{
  const std::size_t at = record.find(code + "\n");
  if (at == std::string::npos)
    return {};
  const std::size_t from = at + code.size() + 1;
  return record.substr(from, record.find('\n', from) - from);
}
} // namespace

TEST_F(KyDbMeshEntities, MultilinesPointAtTheirStyleRecordAndCarryNoOffsetsOfTheirOwn)
{
  const std::string text = dxf(mDb, "styles.dxf");
  const auto mlines = recordsOf(text, "MLINE");
  const auto styles = recordsOf(text, "MLINESTYLE");
  ASSERT_EQ(mlines.size(), 1u);
  ASSERT_EQ(styles.size(), 2u); // WALL and the drawing's Standard
  // Group 49 holds an element's offset in a style record. A multiline must not have one, since its
  // offsets come from the style that group 340 names.
  EXPECT_EQ(mlines[0].find("\n 49\n"), std::string::npos);
  const auto wall = std::ranges::find_if(
      styles, [](const std::string& record) { return groupValue(record, "  2") == "WALL"; });
  ASSERT_NE(wall, styles.end());
  // Group 340 holds the handle of the style, and group 5 is the style's own handle.
  EXPECT_EQ(groupValue(mlines[0], "340"), groupValue(*wall, "  5"));
  const std::vector<int> codes = codesOf(*wall);
  // Starts at the name, group 2, and so skips the handles and the class marker in front.
  const std::vector<int> own(std::ranges::find(codes, 2), codes.end());
  // Seven groups describe the style, the last of them, 71, giving the element count. Then 49, 62
  // and 6 repeat for each of the three elements: offset, colour and linetype.
  EXPECT_EQ(own, (std::vector<int>{2, 70, 3, 62, 51, 52, 71, 49, 62, 6, 49, 62, 6, 49, 62, 6}));
  // Angles are in degrees in the file but in radians in the object.
  EXPECT_EQ(groupValue(*wall, " 51"), "90.0");
  EXPECT_NE(text.find("  3\nKYMO_MLINESTYLE\n"), std::string::npos);
}

// A style the drawing lacks: the multiline points at "Standard" and keeps
// where its elements sit through the file.
TEST_F(KyDbMeshEntities, MultilineOfAnUnknownStyleKeepsItsElementsThroughDxf)
{
  // A drawing of its own, not the fixture's, so that neither "GONE" nor "WALL" is among its
  // styles.
  KyDbDatabase db;
  auto made = std::make_unique<KyDbMline>();
  made->setStyle("GONE", {2.0, 1.0, -1.0});
  // Bottom justified, the lowest element, -1, lies on the vertices, so the three sit at 3, 2 and
  // 0.
  made->setJustification(KyDbMline::kBottom);
  for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(4, 3, 0)})
    made->appendSeg(p);
  const KyDbObjectId id = append(db.modelSpaceId(), std::move(made));
  const auto before = KyDbOpenGuard<KyDbMline>(id, KyDbOpenMode::eForRead)->elementPaths();
  const std::string text = dxf(db, "gone.dxf");
  const auto styles = recordsOf(text, "MLINESTYLE");
  const auto standard = std::ranges::find_if(
      styles, [](const std::string& record) { return groupValue(record, "  2") == "Standard"; });
  // With no style called "GONE" to point at, group 340 must hold the handle of "Standard". The
  // name and the element positions have to survive by other groups.
  EXPECT_EQ(groupValue(recordsOf(text, "MLINE").at(0), "340"), groupValue(*standard, "  5"));
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(mTemp.path("gone.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  KyDbObjectId again;
  // Handles survive the DXF file, so the old handle finds the same multiline in the reopened
  // drawing.
  ASSERT_EQ(reopened.getKyDbObjectId(again, id.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbMline> mline(again, KyDbOpenMode::eForRead);
  ASSERT_TRUE(mline);
  EXPECT_EQ(mline->styleName(), "GONE");
  const auto after = mline->elementPaths();
  ASSERT_EQ(after.size(), before.size());
  // Compares where the elements run, not their offsets, because the positions are what has to stay
  // the same.
  for (std::size_t e = 0; e < after.size(); ++e)
    for (std::size_t i = 0; i < after[e].size(); ++i)
      EXPECT_TRUE(after[e][i].isEqualTo(before[e][i])) << e << " " << i;
}

struct ForeignStyle {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* elements; // the style's count and element groups
  // What elementOffsets() of the multiline must give after reading.
  std::vector<double> offsets;
  bool styleRead = true; // else kept as it came
};

class KyDbForeignMlineStyle : public KyDbMeshEntities,
                              public ::testing::WithParamInterface<ForeignStyle> {};

// A bottom-justified multiline of two elements 3 apart, whose own groups give
// only where they sit; its style, in the program's own dictionary, gives the
// offsets where they agree with that.
TEST_P(KyDbForeignMlineStyle, GivesTheMultilineItsOffsetsWhereTheyAgree)
{
  // Each vertex gives its point, the direction (1,0,0) and the mitre (0,1,0). For each of the two
  // elements, the first 41 is the distance along the mitre: 3.0 and 0.0.
  std::string vertices;
  for (const char* x : {"0", "5"})
    vertices += std::string(" 11\n") + x +
                "\n 21\n0\n 31\n0\n 12\n1\n 22\n0\n 32\n0\n 13\n0\n 23\n1\n 33\n0\n"
                " 74\n2\n 41\n3.0\n 41\n0\n 75\n0\n 74\n2\n 41\n0.0\n 41\n0\n 75\n0\n";
  // The multiline names style 41 before the OBJECTS section defines it, so its offsets can't be
  // settled until both have been read. The 70 of 2 is bottom justification.
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n  0\nMLINE\n  5\n30\n100\nOtDbEntity\n  8\n0\n"
      "100\nOtDbMline\n  2\nThick\n340\n41\n 40\n1.0\n 70\n2\n 71\n1\n 72\n2\n 73\n2\n"
      " 10\n0\n 20\n0\n 30\n0\n210\n0\n220\n0\n230\n1\n" +
      vertices +
      "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"
      "  0\nDICTIONARY\n  5\nC\n100\nOtDbDictionary\n  3\nOTHER_MLINESTYLE\n350\n40\n"
      "  0\nDICTIONARY\n  5\n40\n330\nC\n100\nOtDbDictionary\n  3\nThick\n350\n41\n"
      "  0\nMLINESTYLE\n  5\n41\n330\n40\n100\nOtDbMlineStyle\n  2\nThick\n 70\n0\n"
      "  3\nthick wall\n 62\n256\n 51\n90.0\n 52\n45.0\n" +
      GetParam().elements + "  0\nENDSEC\n  0\nEOF\n";
  writeText(mTemp.path("thick.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("thick.dxf")), Kymo::eOk) << db.lastFileMessage();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbMline> mline(space->newIterator().objectId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(mline);
  EXPECT_EQ(mline->elementOffsets(), GetParam().offsets);
  // The program's dictionary is the drawing's, with "Standard" added.
  KyDbObjectId styles, thick, standard;
  ASSERT_EQ(kydbMlineStyleDictionaryId(&db, styles), Kymo::eOk);
  KyDbOpenGuard<KyDbDictionary> dictionary(styles, KyDbOpenMode::eForRead);
  EXPECT_EQ(dictionary->getAt("Thick", thick), Kymo::eOk);
  EXPECT_EQ(dictionary->getAt("Standard", standard), Kymo::eOk);
  // The cast gives null for an object of another class. A style that couldn't be read is therefore
  // still in the dictionary, just not as a style.
  EXPECT_EQ(KyDbMlineStyle::cast(KyDbOpenGuard<KyDbObject>(thick, KyDbOpenMode::eForRead).get()) !=
                nullptr,
            GetParam().styleRead);
}

// Offsets 1 and -2 put bottom-justified elements at 3 and 0, as the multiline says, so they are
// taken. Offsets 1 and -1 would give 2 and 0, and three elements don't fit two, so there the
// multiline keeps 3 and 0. The last case announces three elements but has one, and isn't read as a
// style at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyDbForeignMlineStyle,
    ::testing::Values(
        ForeignStyle{"Agreeing",
                     " 71\n2\n 49\n1.0\n 62\n1\n  6\nBYLAYER\n 49\n-2.0\n 62\n3\n  6\nBYLAYER\n",
                     {1.0, -2.0}},
        ForeignStyle{"OtherSpacing",
                     " 71\n2\n 49\n1.0\n 62\n1\n  6\nBYLAYER\n 49\n-1.0\n 62\n3\n  6\nBYLAYER\n",
                     {3.0, 0.0}},
        ForeignStyle{"OtherCount",
                     " 71\n3\n 49\n1.0\n 62\n1\n  6\nBYLAYER\n 49\n0.0\n 62\n1\n"
                     "  6\nBYLAYER\n 49\n-2.0\n 62\n3\n  6\nBYLAYER\n",
                     {3.0, 0.0}},
        ForeignStyle{
            "CountWithoutElements", " 71\n3\n 49\n1.0\n 62\n1\n  6\nBYLAYER\n", {3.0, 0.0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyDbMeshEntities, ForeignStyleKeepsItsCapsFillAndElements)
{
  // The flags 273 are 1 + 16 + 256: the fill, a line cap at the start and a line cap at the end.
  const std::string text =
      "  0\nSECTION\n  2\nOBJECTS\n"
      "  0\nDICTIONARY\n  5\nC\n100\nOtDbDictionary\n  3\nOTHER_MLINESTYLE\n350\n40\n"
      "  0\nDICTIONARY\n  5\n40\n330\nC\n100\nOtDbDictionary\n  3\nThick\n350\n41\n"
      "  0\nMLINESTYLE\n  5\n41\n330\n40\n100\nOtDbMlineStyle\n  2\nThick\n 70\n273\n"
      "  3\nthick wall\n 62\n7\n 51\n90.0\n 52\n45.0\n 71\n2\n 49\n1.0\n 62\n1\n"
      "  6\nBYLAYER\n 49\n-2.0\n 62\n3\n  6\nHIDDEN\n  0\nENDSEC\n  0\nEOF\n";
  writeText(mTemp.path("style.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("style.dxf")), Kymo::eOk) << db.lastFileMessage();
  // The file spells the name "Thick", so this lookup also shows that case doesn't matter. The
  // stored spelling is checked below.
  KyDbOpenGuard<KyDbMlineStyle> style(kydbMlineStyleNamed(&db, "THICK"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->name(), "Thick");
  EXPECT_EQ(style->description(), "thick wall");
  EXPECT_EQ(style->flags(), 273);
  EXPECT_EQ(style->fillColorIndex(), 7);
  // The file's 90 and 45 degrees come out as radians.
  EXPECT_DOUBLE_EQ(style->startAngle(), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(style->endAngle(), std::numbers::pi / 4);
  using E = KyDbMlineStyle::Element;
  EXPECT_EQ(style->elements(), (std::vector<E>{{1.0, 1, "BYLAYER"}, {-2.0, 3, "HIDDEN"}}));
  // Without multilines the file's styles are all there is: no "Standard" to fall back on.
  EXPECT_TRUE(kydbMlineStyleNamed(&db, "none").isNull());
}

TEST_F(KyDbMeshEntities, DrawingUsesMeshShellFrameAndText)
{
  KyGiRecorder recorder(&mDb);
  // Gives the kinds of the primitives in the order in which the entity draws them. The entity is
  // open for reading only during the call.
  const auto kinds = [&](KyDbObjectId id) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    std::vector<KyGiPrimitiveKind> found;
    for (const KyGiPrimitive& primitive : recorder.record(*entity.get()).primitives)
      found.push_back(primitive.kind);
    return found;
  };
  using K = KyGiPrimitiveKind;
  EXPECT_EQ(kinds(mIds[0]), std::vector<K>{K::kMesh});
  EXPECT_EQ(kinds(mIds[1]), std::vector<K>{K::kShell});
  // Four polylines, one more than the three element paths.
  EXPECT_EQ(kinds(mIds[2]),
            (std::vector<K>{K::kPolyline, K::kPolyline, K::kPolyline, K::kPolyline}));
  EXPECT_EQ(kinds(mIds[3]), std::vector<K>{K::kPolyline});
  // The OLE frame gives the recorder nothing to draw, although it has extents.
  EXPECT_TRUE(kinds(mIds[4]).empty());
  const auto fcf = kinds(mIds[5]);
  // One outline and one text for each box: three in the first row, two in the second.
  EXPECT_EQ(std::count(fcf.begin(), fcf.end(), K::kPolyline), 5);
  EXPECT_EQ(std::count(fcf.begin(), fcf.end(), K::kText), 5);
}

namespace {
// Declares three vertices but only one face, while the test below adds two face records.
const std::string kPolyFaceHead = "  0\nSECTION\n  2\nENTITIES\n"
                                  "  0\nPOLYLINE\n100\nOtDbEntity\n  8\n0\n100\nOtDbPolyFaceMesh\n"
                                  " 66\n1\n 70\n64\n 71\n3\n 72\n1\n";
// The flags 192 are 128 + 64, which mark a vertex with a position of a polyface mesh. A face
// record has 128 alone.
std::string polyFaceVertex(int x, int y)
{
  return "  0\nVERTEX\n100\nOtDbEntity\n  8\n0\n100\nOtDbVertex\n100\nOtDbPolyFaceMeshVertex\n"
         " 10\n" +
         std::to_string(x) + "\n 20\n" + std::to_string(y) + "\n 30\n0\n 70\n192\n";
}
// The caller passes the corners as ready groups 71 to 73, so a test can write numbers that the
// face class itself would refuse.
std::string faceRecord(const std::string& corners)
{
  return "  0\nVERTEX\n100\nOtDbEntity\n  8\n0\n100\nOtDbVertex\n100\nOtDbFaceRecord\n"
         " 10\n0\n 20\n0\n 30\n0\n 70\n128\n" +
         corners;
}
// Ends the polyline as well as the section and the file, so it has to follow directly after vertex
// records.
const std::string kTail = "  0\nSEQEND\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";
} // namespace

TEST_F(KyDbMeshEntities, ForeignMeshesWithBadNumbersOpenAndDrawWhatHolds)
{
  // A face naming vertex 9 of 3, and a 3 x 3 mesh of four vertices.
  std::string meshVertex = "  0\nVERTEX\n100\nOtDbEntity\n  8\n0\n100\nOtDbVertex\n"
                           "100\nOtDbPolygonMeshVertex\n 10\n1\n 20\n2\n 30\n3\n 70\n64\n";
  const std::string text = kPolyFaceHead + polyFaceVertex(0, 0) + polyFaceVertex(1, 0) +
                           polyFaceVertex(1, 1) + faceRecord(" 71\n1\n 72\n2\n 73\n3\n") +
                           faceRecord(" 71\n1\n 72\n9\n 73\n-3\n") +
                           "  0\nSEQEND\n  8\n0\n"
                           "  0\nPOLYLINE\n100\nOtDbEntity\n  8\n0\n100\nOtDbPolygonMesh\n"
                           " 66\n1\n 70\n16\n 71\n3\n 72\n3\n" +
                           meshVertex + meshVertex + meshVertex + meshVertex + kTail;
  writeText(mTemp.path("other.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("other.dxf")), Kymo::eOk) << db.lastFileMessage();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  KyDbIdIterator it = space->newIterator();
  // Model space keeps the order of the file: the polyface mesh comes first and one step leads to
  // the polygon mesh.
  KyDbOpenGuard<KyDbPolyFaceMesh> faces(it.objectId(), KyDbOpenMode::eForRead);
  it.step();
  KyDbOpenGuard<KyDbPolygonMesh> grid(it.objectId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(faces);
  ASSERT_TRUE(grid);
  EXPECT_EQ(faces->numVertices(), 3u);
  // Both faces count although the header declares one, so the number comes from the records and
  // not from group 72.
  EXPECT_EQ(faces->numFaces(), 2u);
  std::vector<KyGePoint3d> points;
  std::vector<std::int32_t> faceList;
  std::vector<std::uint8_t> edges;
  // The error doesn't empty the output: the face with good corners is in the list, and the one
  // naming vertex 9 is left out. The recorder below likewise still gets one shell.
  EXPECT_EQ(faces->getShell(points, faceList, edges), Kymo::eInvalidIndex);
  EXPECT_EQ(faceList, (std::vector<std::int32_t>{3, 0, 1, 2}));
  // A 3 x 3 grid needs nine vertices and the file has four, so there is no grid and nothing to
  // draw. The extents still work.
  EXPECT_TRUE(grid->grid().empty());
  KyDbExtents extents;
  EXPECT_EQ(grid->getGeomExtents(extents), Kymo::eOk);
  KyGiRecorder recorder(&db);
  EXPECT_EQ(recorder.record(*faces.get()).primitives.size(), 1u);
  EXPECT_TRUE(recorder.record(*grid.get()).primitives.empty());
}

// The vertex flags 33 are 32 for a 3d polyline vertex plus 1 for a point added by curve fitting.
TEST_F(KyDbMeshEntities, CurveFitFlagOfA3dVertexLeavesItSimple)
{
  // The flag names a type only 2d vertices have: taken as the type, the
  // drawing could no longer be filed natively.
  const std::string text = "  0\nSECTION\n  2\nENTITIES\n"
                           "  0\nPOLYLINE\n100\nOtDbEntity\n  8\n0\n100\nOtDb3dPolyline\n"
                           " 66\n1\n 70\n8\n"
                           "  0\nVERTEX\n100\nOtDbEntity\n  8\n0\n100\nOtDbVertex\n"
                           "100\nOtDb3dPolylineVertex\n 10\n1\n 20\n2\n 30\n3\n 70\n33\n" +
                           kTail;
  writeText(mTemp.path("fit.dxf"), text);
  {
    KyDbDatabase db(false);
    ASSERT_EQ(db.readDxfFile(mTemp.path("fit.dxf")), Kymo::eOk) << db.lastFileMessage();
    // This is the step that a wrong vertex type would break. The second drawing then reads the
    // native file, to show that the vertex came through it.
    ASSERT_EQ(db.saveAs(mTemp.path("fit.qdf")), Kymo::eOk);
  }
  KyDbDatabase db(false);
  ASSERT_EQ(db.readQdfFile(mTemp.path("fit.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDb3dPolyline> polyline(space->newIterator().objectId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(polyline);
  KyDbOpenGuard<KyDb3dPolylineVertex> vertex(polyline->vertexIterator().objectId(),
                                             KyDbOpenMode::eForRead);
  ASSERT_TRUE(vertex);
  EXPECT_EQ(vertex->vertexType(), KyDbVertex::kSimple);
  EXPECT_EQ(vertex->position(), KyGePoint3d(1, 2, 3));
}

// One edit of the good DXF text: the first place where "from" occurs is replaced by "to". "from"
// must match the written text exactly, padding included.
struct MeshDamage {
  const char* name;
  const char* from;
  const char* to;
};

class KyDbMeshDamage : public KyDbMeshEntities, public ::testing::WithParamInterface<MeshDamage> {};

// One damaged record costs nothing else: it stays as it stands and goes out unchanged.
TEST_P(KyDbMeshDamage, StaysAsItStandsAndTheRestOpens)
{
  std::string text = dxf(mDb, "good.dxf");
  const std::size_t at = text.find(GetParam().from);
  // Stops here when the writer's output no longer holds the text to be damaged, as replace would
  // throw on npos.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::strlen(GetParam().from), GetParam().to);
  writeText(mTemp.path("bad.dxf"), text);
  KyDbDatabase target(false);
  ASSERT_EQ(target.readDxfFile(mTemp.path("bad.dxf")), Kymo::eOk) << target.lastFileMessage();
  int opaque = 0;
  // Walks every handle below the next free one, so that objects no dictionary or block leads to
  // are counted as well. Numbers without an object are skipped.
  for (std::uint64_t h = 1; h < target.handseed().value(); ++h) {
    KyDbObjectId id;
    if (target.getKyDbObjectId(id, KyDbHandle(h)) == Kymo::eOk)
      opaque += KyDbProxyEntity::cast(KyDbOpenGuard<KyDbObject>(id, KyDbOpenMode::eForRead).get())
                    ? 1
                    : 0;
  }
  // Exactly one: none would mean that the damage was dropped or accepted, and more that it spread
  // to other records.
  EXPECT_EQ(opaque, 1);
  EXPECT_NE(dxf(target, "again.dxf").find(GetParam().to), std::string::npos);
}

// The leading 70 group of 48 aims the first case at the polygon mesh. The face case finds -3
// because the first face's last edge is hidden, and 99999 is past the 32767 of a signed 16-bit
// number. In the image case only the start of the width is matched, so 200 becomes -200.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyDbMeshDamage,
    ::testing::Values(MeshDamage{"AbsurdMeshSize", " 70\n48\n 71\n3\n", " 70\n48\n 71\n-40000\n"},
                      MeshDamage{"MlineVertexCount", " 72\n3\n 73\n3\n", " 72\n30000\n 73\n3\n"},
                      MeshDamage{"MlineNoElements", " 72\n3\n 73\n3\n", " 72\n3\n 73\n0\n"},
                      MeshDamage{"FaceOutOfShortRange", " 71\n1\n 72\n2\n 73\n-3\n",
                                 " 71\n99999\n 72\n2\n 73\n-3\n"},
                      MeshDamage{"OleDataCut", "\n 90\n300\n", "\n 90\n99999\n"},
                      MeshDamage{"ImageWithoutPixels", "\n 13\n2", "\n 13\n-2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyDbMeshEntities, BadValuesAreRefused)
{
  KyDbOpenGuard<KyDbPolygonMesh> grid(mIds[0], KyDbOpenMode::eForWrite);
  EXPECT_EQ(grid->setSize(-1, 3), Kymo::eInvalidInput);
  EXPECT_EQ(grid->setSize(3, KyDbPolygonMesh::kMaxCount + 1), Kymo::eInvalidInput);
  // The refused calls left the old size in place.
  EXPECT_EQ(grid->mSize(), 3);
  KyDbFaceRecord face(1, 2, 3);
  // A face has four corners, 0 to 3, so position 4 is an index error, while a bad vertex number is
  // an input error.
  EXPECT_EQ(face.setVertexAt(4, 1), Kymo::eInvalidIndex);
  // The sign can't be used here to hide an edge, as it does in the file. makeEdgeInvisibleAt is
  // the way to do that.
  EXPECT_EQ(face.setVertexAt(0, -2), Kymo::eInvalidInput);
  KyDbMline mline;
  EXPECT_EQ(mline.setStyle("W", {}), Kymo::eInvalidInput);
  EXPECT_EQ(mline.setStyle("W", std::vector<double>(17, 0.0)), Kymo::eInvalidInput);
  EXPECT_EQ(mline.setScale(0.0), Kymo::eInvalidInput);
  KyDbMlineStyle style;
  EXPECT_EQ(style.setName(""), Kymo::eInvalidInput);
  EXPECT_EQ(style.setElements({}), Kymo::eInvalidInput);
  EXPECT_EQ(style.setElements(std::vector<KyDbMlineStyle::Element>(17)), Kymo::eInvalidInput);
  EXPECT_EQ(style.setElements({{std::nan("")}}), Kymo::eInvalidInput);
  // Colour numbers end at 256, which stands for the layer's colour.
  EXPECT_EQ(style.setElements({{0.0, 258}}), Kymo::eInvalidInput);
  EXPECT_EQ(style.setElements({{0.0, 1, ""}}), Kymo::eInvalidInput);
  // Angles are in radians. At 0 or pi a cap would run along the line and never cross it.
  EXPECT_EQ(style.setAngles(0.0, 1.0), Kymo::eInvalidInput);
  EXPECT_EQ(style.setAngles(1.0, std::numbers::pi), Kymo::eInvalidInput);
  // After all these refusals the style still has the two elements it was made with.
  EXPECT_EQ(style.elements().size(), 2u);
  KyDbImage image;
  // Both pixel vectors lie along X and span no area. The tolerance below fails in the same way,
  // its direction being parallel to its normal.
  EXPECT_EQ(image.setOrientation({}, {1, 0, 0}, {2, 0, 0}), Kymo::eInvalidInput);
  EXPECT_EQ(image.setAdjustments(50, 101, 0), Kymo::eInvalidInput);
  EXPECT_EQ(image.setClipBoundary({{1, 1}}), Kymo::eInvalidInput);
  EXPECT_EQ(image.setClipBoundary({{0, 0}, {1, std::nan("")}}), Kymo::eInvalidInput);
  KyDbFcf fcf;
  EXPECT_EQ(fcf.setOrientation({0, 0, 1}, {0, 0, 2}), Kymo::eInvalidInput);
  KyDbOleFrame frame;
  EXPECT_EQ(frame.setType(KyDbOleFrame::Type(0)), Kymo::eInvalidInput);
}
