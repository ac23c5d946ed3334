// QorGraphicsStorageTest.cpp - stored graphics records: defaults, copies,
// scaling, extents and both filing formats, damaged records included.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorAnchorsTestEnv.h"
#include "QorScaleInfo.h"
#include "QorStorageBody.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"

namespace {
// All three coordinates vary over these points, so an axis lost on the way through a filer shows
// up in the comparison. The box around them runs from (0, 0, 0) to (4, 3, 2), which the extents
// test relies on.
const std::vector<KyGePoint3d> kTriangle = {{0, 0, 0}, {4, 0, 1}, {0, 3, 2}};

// Two triangles over four vertices, the second with a hole loop inside it.
void fillShell(QorStorageShell& shell)
{
  // Attribute arrays go by loop and by edge: the list below has three loops, the hole included, so
  // there are three colours, and 3 + 3 + 3 = 9 edges, so nine visibilities and nine markers.
  // Change the face list and these lengths must follow, or setShell refuses the shell.
  QorShellFaceData faces;
  faces.colors = {1, 2, 3};
  QorShellEdgeData edges;
  edges.visibility = {1, 0, 1, 1, 1, 2, 1, 1, 1};
  edges.markers = {7, 8, 9, 10, 11, 12, 13, 14, 15};
  // In the face list a count comes first and that many vertex indexes follow. A negative count
  // marks a hole loop, so -3, 1, 2, 3 is a hole over vertices 1, 2 and 3.
  EXPECT_EQ(shell.setShell({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                           {3, 0, 1, 2, 3, 0, 2, 3, -3, 1, 2, 3}, faces, edges),
            Kymo::eOk);
}

// Writes, rewinds and reads with one filer. The final check that no byte is left catches a reader
// that takes less than the writer put out, even when the fields it did read are right. A failing
// ASSERT leaves this helper but not the test that called it, so the caller's own checks still run.
template <class Record> void roundTripQdf(const Record& out, Record& in)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(out.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  ASSERT_EQ(in.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(filer.bytesRemaining(), 0u);
}

// Uses the copy filer type because the records refuse a DXF filer of the file type. The reader has
// no byte count to go by: it must recognise the end of its record by the group 0 that follows, and
// that group must still be there to read afterwards.
template <class Record> void roundTripDxf(const Record& out, Record& in)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(out.dxfOutFields(&filer), Kymo::eOk);
  // A following record's group: readers stop at it and leave it.
  filer.writeString(0, "SEQEND");
  filer.rewind();
  ASSERT_EQ(in.dxfInFields(&filer), Kymo::eOk);
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.code, 0);
}

// None of these values is what a fresh record holds (0, 0, -2 and 0.0), so a property that a copy
// or a filer drops cannot pass expectProperties by chance.
void setProperties(QorGraphicsStorage& record)
{
  record.setSelectionMarker(17);
  record.setColorIndex(5);
  record.setLineWeight(35);
  record.setLinetypeScale(2.5);
}

void expectProperties(const QorGraphicsStorage& record)
{
  EXPECT_EQ(record.selectionMarker(), 17);
  EXPECT_EQ(record.colorIndex(), 5);
  EXPECT_EQ(record.lineWeight(), 35);
  EXPECT_DOUBLE_EQ(record.linetypeScale(), 2.5);
}
} // namespace

TEST(QorGraphicsStorageTest, AFreshRecordIsByBlockWithoutScale)
{
  QorStoragePline record;
  EXPECT_EQ(record.selectionMarker(), 0);
  EXPECT_EQ(record.colorIndex(), 0);
  EXPECT_EQ(record.lineWeight(), -2);
  EXPECT_DOUBLE_EQ(record.linetypeScale(), 0.0);
  EXPECT_TRUE(record.points().empty());
  // 256, by layer, is still a valid index, as the version 20 test shows; 257 is the first one past
  // the range. A refused value leaves the old index in place.
  EXPECT_EQ(record.setColorIndex(257), Kymo::eOutOfRange);
  EXPECT_EQ(record.colorIndex(), 0);
}

TEST(QorGraphicsStorageTest, EveryKindComesBackWholeFromTheNativeFormat)
{
  QorStoragePline pline;
  setProperties(pline);
  pline.setPoints(kTriangle);
  QorStoragePline plineIn;
  roundTripQdf(pline, plineIn);
  expectProperties(plineIn);
  EXPECT_EQ(plineIn.points(), kTriangle);

  QorStorageFace face;
  // One entry goes with each point, for the edge that starts the same way in the list: here the
  // middle edge is hidden and the other two are visible.
  face.setPointsWithVisibility(kTriangle, std::vector<int>{1, 0, 1});
  QorStorageFace faceIn;
  roundTripQdf(face, faceIn);
  EXPECT_EQ(faceIn.points(), kTriangle);
  EXPECT_EQ(faceIn.edgeVisibility(), (std::vector<int>{1, 0, 1}));

  QorStorageArc arc;
  arc.setArc(KyGeCircArc3d({1, 2, 3}, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2.0, 0.5, 2.0));
  QorStorageArc arcIn;
  roundTripQdf(arc, arcIn);
  KyGeCircArc3d read;
  ASSERT_EQ(arcIn.getArc(read), Kymo::eOk);
  EXPECT_TRUE(read.center().isEqualTo({1, 2, 3}));
  EXPECT_DOUBLE_EQ(read.radius(), 2.0);
  EXPECT_DOUBLE_EQ(read.startAng(), 0.5);
  EXPECT_DOUBLE_EQ(read.endAng(), 2.0);

  QorStorageHatch hatch;
  hatch.setKind(2);
  hatch.addSegment({0, 0, 0}, {1, 1, 0});
  hatch.addSegment({0, 1, 0}, {1, 2, 0});
  QorStorageHatch hatchIn;
  roundTripQdf(hatch, hatchIn);
  EXPECT_EQ(hatchIn.kind(), 2);
  ASSERT_EQ(hatchIn.segmentCount(), 2);
  // Reading back the second segment rather than the first also shows that the segments keep their
  // order.
  KyGePoint3d start, end;
  hatchIn.getSegment(1, start, end);
  EXPECT_EQ(start, KyGePoint3d(0, 1, 0));
  EXPECT_EQ(end, KyGePoint3d(1, 2, 0));
}

TEST(QorGraphicsStorageTest, AShellKeepsExactlyTheArraysItHasInBothFormats)
{
  QorStorageShell shell;
  fillShell(shell);
  // The hole loop counts as a face: three faces for two outer ones.
  EXPECT_EQ(shell.counts().faces, 3);
  EXPECT_EQ(shell.counts().edges, 9);
  for (bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "dxf" : "native");
    QorStorageShell in;
    // Both helpers return void, which lets the conditional expression serve as a statement.
    dxf ? roundTripDxf(shell, in) : roundTripQdf(shell, in);
    EXPECT_EQ(in.vertices(), shell.vertices());
    EXPECT_EQ(in.faceList(), shell.faceList());
    ASSERT_NE(in.faceData(), nullptr);
    ASSERT_NE(in.edgeData(), nullptr);
    EXPECT_EQ(*in.faceData(), *shell.faceData());
    EXPECT_EQ(*in.edgeData(), *shell.edgeData());
    // Colours only: no visibility comes back.
    EXPECT_TRUE(in.faceData()->visibility.empty());
    EXPECT_TRUE(in.edgeData()->colors.empty());
  }
  QorStorageShell bare;
  bare.setShell({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {3, 0, 1, 2});
  QorStorageShell bareIn;
  // The target starts with face and edge data of its own, so the null pointers below prove that
  // reading a shell without attributes removes the old arrays and does not merely leave them
  // unset.
  fillShell(bareIn);
  roundTripQdf(bare, bareIn);
  EXPECT_EQ(bareIn.faceData(), nullptr);
  EXPECT_EQ(bareIn.edgeData(), nullptr);
}

TEST(QorGraphicsStorageTest, LineWorkComesBackFromDxfButBodiesDoNot)
{
  QorStoragePline pline;
  setProperties(pline);
  pline.setPoints(kTriangle);
  QorStoragePline plineIn;
  roundTripDxf(pline, plineIn);
  expectProperties(plineIn);
  EXPECT_EQ(plineIn.points(), kTriangle);

  QorStorageFace face;
  face.setPointsWithVisibility(kTriangle, std::vector<int>{0, 1, 1});
  QorStorageFace faceIn;
  roundTripDxf(face, faceIn);
  EXPECT_EQ(faceIn.edgeVisibility(), (std::vector<int>{0, 1, 1}));

  QorStorageArc arc;
  arc.setArc(KyGeCircArc3d({5, 0, 0}, KyGeVector3d::kZAxis, 3.0));
  QorStorageArc arcIn;
  roundTripDxf(arc, arcIn);
  ASSERT_NE(arcIn.arc(), nullptr);
  EXPECT_DOUBLE_EQ(arcIn.arc()->radius(), 3.0);

  QorStorageHatch hatch;
  setProperties(hatch);
  hatch.setKind(2);
  hatch.addSegment({0, 0, 0}, {1, 0, 0});
  hatch.addSegment({0, 1, 0}, {1, 1, 2});
  QorStorageHatch hatchIn;
  roundTripDxf(hatch, hatchIn);
  expectProperties(hatchIn);
  EXPECT_EQ(hatchIn.kind(), 2);
  ASSERT_EQ(hatchIn.segmentCount(), 2);
  KyGePoint3d start, end;
  hatchIn.getSegment(1, start, end);
  EXPECT_EQ(start, KyGePoint3d(0, 1, 0));
  EXPECT_EQ(end, KyGePoint3d(1, 1, 2));

  QorStorageBody body(std::make_unique<Formix::Body>(
      Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1.0, 1.0, 1.0))));
  // The target holds a body of another size before the read. It ends up with none, so the read
  // drops the old body instead of leaving stale geometry beside newly read properties.
  QorStorageBody bodyIn(std::make_unique<Formix::Body>(
      Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(2.0, 2.0, 2.0))));
  roundTripDxf(body, bodyIn);
  EXPECT_EQ(bodyIn.body(), nullptr);
  // This round trip in the native format brings no body back either, although the target begins
  // with a copy of the very body being written.
  QorStorageBody nativeIn(std::make_unique<Formix::Body>(*body.body()));
  roundTripQdf(body, nativeIn);
  EXPECT_EQ(nativeIn.body(), nullptr);
}

TEST(QorGraphicsStorageTest, AFaceHidesOnlyItsFirst32Edges)
{
  std::vector<KyGePoint3d> points;
  // Forty points make forty edges, eight more than the 32-bit mask of hidden edges has room for. A
  // set bit means hidden, so hiding them all fills the mask to 0xffffffff, and edges 32 to 39 read
  // back as visible.
  for (int i = 0; i < 40; ++i)
    points.emplace_back(i, i % 2, 0);
  QorStorageFace face;
  ASSERT_EQ(face.setPointsWithVisibility(points, std::vector<int>(40, 0)), Kymo::eOk);
  const std::vector<int> visibility = face.edgeVisibility();
  ASSERT_EQ(visibility.size(), 40u);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(visibility[i], i < 32 ? 0 : 1) << "edge " << i;
  EXPECT_EQ(face.invisibleEdges(), 0xffffffffu);
  // One visibility for three points is refused before anything is stored: the forty points stay.
  EXPECT_EQ(face.setPointsWithVisibility(kTriangle, std::vector<int>{0}), Kymo::eInvalidInput);
  EXPECT_EQ(face.points().size(), 40u);
  // Setting points without visibility also clears the mask; otherwise the new triangle would
  // inherit hidden edges from the old outline.
  face.setPoints(kTriangle);
  EXPECT_EQ(face.invisibleEdges(), 0u);
}

TEST(QorGraphicsStorageTest, AVersionOneRecordReadsWithWeightZeroAndScaleOne)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  // The record's reader starts with the fields of this base level, so a stream written by hand
  // needs them first, before the version number of the graphics level.
  QorImpObj().qdfOutFields(&filer);
  // At version 1 the layer and linetype are followed directly by the polyline's own level, with no
  // lineweight or linetype scale between. The reader supplies 0 and 1.0 for them, which are not
  // the -2 and 0.0 of a fresh record.
  filer.writeInt16(1);
  filer.writeInt32(9);                      // selection marker
  filer.writeUInt16(3);                     // colour index
  filer.writeHardPointerId(KyDbObjectId()); // layer
  filer.writeHardPointerId(KyDbObjectId()); // linetype
  filer.writeInt16(40);                     // the polyline's level
  filer.writeUInt32(1);
  filer.writePoint3d({1, 2, 3});
  filer.rewind();
  QorStoragePline record;
  ASSERT_EQ(record.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(record.selectionMarker(), 9);
  EXPECT_EQ(record.colorIndex(), 3);
  EXPECT_EQ(record.lineWeight(), 0);
  EXPECT_DOUBLE_EQ(record.linetypeScale(), 1.0);
  EXPECT_EQ(record.points(), (std::vector<KyGePoint3d>{{1, 2, 3}}));
}

TEST(QorGraphicsStorageTest, AVersion20RecordDropsItsFlagAndKeepsWeightAndScale)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  QorImpObj().qdfOutFields(&filer);
  filer.writeInt16(20);
  // The flag sits ahead of the selection marker, so the reader has to consume it though it keeps
  // no value from it. Skipping that step would shift every later field.
  filer.writeBool(true);                    // the flag of versions 20 to 29
  filer.writeInt32(4);                      // selection marker
  filer.writeUInt16(256);                   // by layer
  filer.writeHardPointerId(KyDbObjectId()); // layer
  filer.writeHardPointerId(KyDbObjectId()); // linetype
  filer.writeInt16(50);                     // lineweight
  filer.writeDouble(0.5);                   // linetype scale
  filer.writeInt16(40);                     // the face's level
  // No points, then the mask of hidden edges. 5 has bits 0 and 2 set, and it is kept as read even
  // though the face has no edges for it to hide.
  filer.writeUInt32(0);
  filer.writeUInt32(5);
  filer.rewind();
  QorStorageFace record;
  record.setMaterialId(KyDbObjectId());
  ASSERT_EQ(record.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(record.selectionMarker(), 4);
  EXPECT_EQ(record.colorIndex(), 256);
  EXPECT_EQ(record.lineWeight(), 50);
  EXPECT_DOUBLE_EQ(record.linetypeScale(), 0.5);
  EXPECT_EQ(record.invisibleEdges(), 5u);
  EXPECT_EQ(filer.bytesRemaining(), 0u);
}

struct DamagedCase {
  // Becomes part of the generated test name, so it must be unique in the table and hold just
  // letters, digits and underscores.
  const char* name;
  std::function<void(KyDbQdfFiler*)> write;
  Kymo::ErrorStatus want;
};

// Writes a shell record whose own level is given by `shell`.
std::function<void(KyDbQdfFiler*)> shellRecord(std::function<void(KyDbQdfFiler*)> shell)
{
  // The function is captured by value because the returned lambda is kept in the table and runs
  // long after the argument is gone.
  return [shell](KyDbQdfFiler* filer) {
    // A complete, valid base level, so that the read gets as far as the shell's own data and the
    // case fails there.
    QorGraphicsStorage().qdfOutFields(filer);
    filer->writeInt16(40);
    shell(filer);
  };
}

// The first three cases stop at a version number and ask for a proxy. The other four have good
// versions and break inside the shell's data: contradictory content gives eInvalidInput, while
// counts or attributes that the remaining bytes cannot cover give eOutOfRange.
const DamagedCase kDamagedCases[] = {
    {"newerBaseVersion",
     [](KyDbQdfFiler* f) {
       QorImpObj().qdfOutFields(f);
       f->writeInt16(41);
     },
     Kymo::eMakeMeProxy},
    {"unknownBaseVersion",
     [](KyDbQdfFiler* f) {
       QorImpObj().qdfOutFields(f);
       // 35 is lower than 41 and is refused all the same: the reader accepts particular versions,
       // not everything up to the newest.
       f->writeInt16(35);
     },
     Kymo::eMakeMeProxy},
    {"newerKindVersion",
     [](KyDbQdfFiler* f) {
       QorGraphicsStorage().qdfOutFields(f);
       f->writeInt16(41);
     },
     Kymo::eMakeMeProxy},
    {"vertexIndexBeyondVertices", shellRecord([](KyDbQdfFiler* f) {
       // The vertex count and the length of the face list come first, then the points, the list
       // and last the attribute mask. Three vertices allow the indexes 0 to 2, so the final entry
       // 3 points past them.
       f->writeUInt32(3);
       f->writeUInt32(4);
       for (int i = 0; i < 3; ++i)
         f->writePoint3d({double(i), 0, 0});
       for (int entry : {3, 0, 1, 3})
         f->writeInt32(entry);
       f->writeUInt32(0);
     }),
     Kymo::eInvalidInput},
    {"loopPastTheListEnd", shellRecord([](KyDbQdfFiler* f) {
       f->writeUInt32(3);
       f->writeUInt32(3);
       for (int i = 0; i < 3; ++i)
         f->writePoint3d({double(i), 0, 0});
       // The loop announces three indexes, but the list length of 3 includes the count itself, so
       // just two indexes are left.
       for (int entry : {3, 0, 1})
         f->writeInt32(entry);
       f->writeUInt32(0);
     }),
     Kymo::eInvalidInput},
    {"vertexCountBeyondTheData", shellRecord([](KyDbQdfFiler* f) {
       // The count promises 2,147,483,647 points and none follows. The read has to end with a
       // status, not with an attempt to hold that many.
       f->writeUInt32(0x7fffffff);
       f->writeUInt32(0);
     }),
     Kymo::eOutOfRange},
    {"attributesCutShort", shellRecord([](KyDbQdfFiler* f) {
       // Vertices and face list are valid here, so the failure comes late in the read. That makes
       // this the case where a reader storing its results as it goes would already have replaced
       // the shell.
       f->writeUInt32(3);
       f->writeUInt32(4);
       for (int i = 0; i < 3; ++i)
         f->writePoint3d({double(i), 0, 0});
       for (int entry : {3, 0, 1, 2})
         f->writeInt32(entry);
       f->writeUInt32(64 | 1024); // face normals announced, none follow
     }),
     Kymo::eOutOfRange},
};

class QorStorageShellDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(QorStorageShellDamaged, IsRefusedAndTheShellKept)
{
  const DamagedCase& c = GetParam();
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  c.write(&filer);
  filer.rewind();
  // The shell is filled before the failing read. The damaged records carry three vertices or none,
  // so finding four afterwards shows that no part of the record was taken over.
  QorStorageShell shell;
  fillShell(shell);
  EXPECT_EQ(shell.qdfInFields(&filer), c.want);
  QorStorageShell fresh;
  fillShell(fresh);
  EXPECT_EQ(shell.faceList(), fresh.faceList());
  EXPECT_EQ(shell.vertices().size(), 4u);
  ASSERT_NE(shell.faceData(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorStorageShellDamaged, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGraphicsStorageTest, AShellThatDoesNotFitItsVerticesIsRefused)
{
  QorStorageShell shell;
  fillShell(shell);
  EXPECT_EQ(shell.setShell({{0, 0, 0}}, {3, 0, 0, 1}), Kymo::eInvalidInput);
  // The lowest 32-bit integer as a loop count: its sign says hole, but its absolute value does not
  // fit the type, so it cannot simply be negated. It is written as a subtraction because
  // 2147483648 itself is not an int.
  EXPECT_EQ(shell.setShell({{0, 0, 0}}, {-2147483647 - 1}), Kymo::eInvalidInput);
  // Two colours for three loops. The refusal leaves the three colours set earlier, and the loop
  // counts do not change either.
  QorShellFaceData wrongLength;
  wrongLength.colors = {1, 2};
  EXPECT_EQ(shell.setFaceData(wrongLength), Kymo::eInvalidInput);
  EXPECT_EQ(shell.faceData()->colors.size(), 3u);
  EXPECT_EQ(shell.counts().faces, 3);
  // An empty loop is a face of no edges.
  const auto counts = QorStorageShell::countFaceList(std::vector<std::int32_t>{0, 2, 0, 1}, 2);
  // The list 0, 2, 0, 1 holds a loop with no indexes and then a loop over vertices 0 and 1, hence
  // two faces and 0 + 2 edges. The result must be checked before it is dereferenced.
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->faces, 2);
  EXPECT_EQ(counts->edges, 2);
}

TEST(QorGraphicsStorageTest, ADxfShellGroupOutOfOrderFailsTheRead)
{
  QorStorageShell shell;
  fillShell(shell);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(shell.dxfOutFields(&filer), Kymo::eOk);
  std::vector<KyDbDxfItem> items = filer.takeItems();
  // Drop the last edge marker: the face colours' group comes where one was due.
  const auto marker = std::find_if(items.rbegin(), items.rend(),
                                   [](const KyDbDxfItem& item) { return item.code == 91; });
  // A reverse iterator's base() refers to the element after the one it shows, so it has to be
  // advanced once first. With the marker at index 5, base() alone would give index 6 and erase the
  // wrong group; next(marker).base() gives index 5.
  items.erase(std::next(marker).base());
  filer.reset(items);
  QorStorageShell in;
  // The two statuses differ: the read returns eInvalidDxfCode, while the filer records the more
  // precise eMissingDxfField. Nothing read before the gap is stored in the shell.
  EXPECT_EQ(in.dxfInFields(&filer), Kymo::eInvalidDxfCode);
  EXPECT_EQ(filer.filerStatus(), Kymo::eMissingDxfField);
  EXPECT_TRUE(in.vertices().empty());
}

TEST(QorGraphicsStorageTest, ARecordCutShortInDxfKeepsItsPoints)
{
  QorStoragePline pline;
  pline.setPoints(kTriangle);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(pline.dxfOutFields(&filer), Kymo::eOk);
  // Unlike roundTripDxf, nothing is written after the record. The reader runs into the end of the
  // data where it expects a following group, reports a failure, and the point set beforehand
  // survives.
  filer.rewind();
  QorStoragePline in;
  in.setPoints({{9, 9, 9}});
  EXPECT_EQ(in.dxfInFields(&filer), Kymo::eInvalidDxfCode);
  EXPECT_EQ(in.points(), (std::vector<KyGePoint3d>{{9, 9, 9}}));
}

// Hatch lines written before they went to DXF leave no groups: the record
// reads empty. An end without its start, or a start without its end, is damage.
TEST(QorGraphicsStorageTest, DxfHatchLinesReadOnlyInStartEndPairs)
{
  // The codes are the groups placed after a genuine record's base levels: 70 for the kind, 10 for
  // a segment's start and 11 for its end. The -1 in the failing cases is never compared, since a
  // failed read is checked against the old segment instead.
  struct Case {
    const char* name;
    std::vector<int> codes;
    Kymo::ErrorStatus status;
    int segments;
  };
  const Case cases[] = {
      {"no groups, as older files", {}, Kymo::eOk, 0},
      {"kind only", {70}, Kymo::eOk, 0},
      {"two pairs", {70, 10, 11, 10, 11}, Kymo::eOk, 2},
      {"end first", {11, 10}, Kymo::eInvalidDxfCode, -1},
      {"start left alone", {10, 11, 10}, Kymo::eInvalidDxfCode, -1},
      {"two starts", {10, 10, 11}, Kymo::eInvalidDxfCode, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    // Taking the groups from a real empty record gives the base levels without spelling them out
    // here. Its closing 70 is removed so that each case decides for itself whether that group is
    // present.
    ASSERT_EQ(QorStorageHatch().dxfOutFields(&filer), Kymo::eOk);
    std::vector<KyDbDxfItem> items = filer.takeItems();
    // The empty record ends with its kind flags; put the case's groups there.
    ASSERT_EQ(items.back().code, 70);
    items.pop_back();
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, nullptr, std::move(items));
    for (const int code : c.codes) {
      if (code == 70)
        in.writeInt16(70, 1);
      else
        in.writePoint3d(code, KyGePoint3d(code, 0, 0));
    }
    in.writeString(0, "SEQEND");
    in.rewind();
    QorStorageHatch hatch;
    // One segment is there before the read. It must remain after a failure, count 1, and be
    // replaced after a success, so the cases expecting 0 also prove that old segments are cleared.
    hatch.addSegment({9, 9, 9}, {8, 8, 8});
    EXPECT_EQ(hatch.dxfInFields(&in), c.status);
    EXPECT_EQ(hatch.segmentCount(), c.status == Kymo::eOk ? c.segments : 1);
    if (c.status == Kymo::eOk) {
      EXPECT_EQ(hatch.kind(), c.codes.empty() ? 1 : 2);
    }
  }
}

TEST(QorGraphicsStorageTest, TheDxfFileFilerIsRefused)
{
  QorStoragePline pline;
  pline.setPoints(kTriangle);
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  // Writing stops before the first group, so the filer stays empty. Reading is refused with a
  // different status and leaves the points alone.
  EXPECT_EQ(pline.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  EXPECT_EQ(pline.dxfInFields(&file), Kymo::eDxfNotSupported);
  EXPECT_EQ(pline.points(), kTriangle);
}

TEST(QorGraphicsStorageTest, CopiesAreDeepAndOnlyBetweenOneKind)
{
  QorStorageShell shell;
  fillShell(shell);
  // clone() hands back a raw pointer that the caller owns; the unique_ptr takes it over at once,
  // and shellCopy below just looks into it.
  std::unique_ptr<KyRxObject> copy(shell.clone());
  auto* shellCopy = QorStorageShell::cast(copy.get());
  ASSERT_NE(shellCopy, nullptr);
  EXPECT_EQ(shellCopy->faceList(), shell.faceList());
  EXPECT_EQ(*shellCopy->edgeData(), *shell.edgeData());

  QorStorageArc arc;
  arc.setArc(KyGeCircArc3d({0, 0, 0}, KyGeVector3d::kZAxis, 1.0));
  QorStorageArc arcCopy;
  ASSERT_EQ(arcCopy.copyFrom(&arc), Kymo::eOk);
  ASSERT_NE(arcCopy.arc(), nullptr);
  EXPECT_NE(arcCopy.arc(), arc.arc());

  QorStoragePline pline;
  setProperties(pline);
  QorStorageFace face;
  face.setPoints(kTriangle);
  // The kind is checked before any property is copied: the face keeps lineweight -2 and does not
  // pick up the polyline's 35.
  EXPECT_EQ(face.copyFrom(&pline), Kymo::eInvalidInput);
  EXPECT_EQ(face.lineWeight(), -2);
  EXPECT_EQ(face.points(), kTriangle);

  QorStorageHatch hatch;
  setProperties(hatch);
  hatch.setKind(2);
  hatch.addSegment({0, 0, 0}, {1, 0, 0});
  QorStorageHatch hatchCopy;
  ASSERT_EQ(hatchCopy.copyFrom(&hatch), Kymo::eOk);
  expectProperties(hatchCopy);
  EXPECT_EQ(hatchCopy.kind(), 2);
  EXPECT_EQ(hatchCopy.segmentCount(), 1);
}

TEST(QorGraphicsStorageTest, AShellWithEveryArrayKeepsEachInItsPlaceInBothFormats)
{
  // One triangle, three edges: ids are filed by handle, so plain handles do.
  const auto id = [](std::uint64_t handle) { return KyDbObjectId(1, KyDbHandle(handle)); };
  // Every optional array is filled, one entry for the single face and three for the edges, with
  // values that tell the arrays apart. A reader that mixed up two of them, such as face layers and
  // edge layers, would fail.
  QorShellFaceData faces;
  faces.colors = {4};
  faces.visibility = {1};
  faces.markers = {1000};
  faces.normals = {KyGeVector3d(0, 0, 1)};
  faces.layers = {id(0x21)};
  QorShellEdgeData edges;
  edges.visibility = {1, 0, 1};
  edges.colors = {1, 2, 3};
  edges.markers = {7, 8, 9};
  edges.linetypes = {id(0x31), id(0x32), id(0x33)};
  edges.layers = {id(0x41), id(0x42), id(0x43)};
  QorStorageShell shell;
  ASSERT_EQ(shell.setShell(kTriangle, {3, 0, 1, 2}, faces, edges), Kymo::eOk);
  std::unique_ptr<KyRxObject> copy(shell.clone());
  const auto* shellCopy = QorStorageShell::cast(copy.get());
  ASSERT_NE(shellCopy, nullptr);
  // The loop variable is a std::string so that the comparisons with == below compare text and not
  // pointers.
  for (const std::string how : {"native", "dxf", "copy"}) {
    SCOPED_TRACE(how);
    QorStorageShell read;
    if (how == "native")
      roundTripQdf(shell, read);
    else if (how == "dxf")
      roundTripDxf(shell, read);
    // Both branches are existing objects, so this binds to one of them without another copy. In
    // the copy pass, read stays empty and unused.
    const QorStorageShell& got = how == "copy" ? *shellCopy : read;
    ASSERT_NE(got.faceData(), nullptr);
    ASSERT_NE(got.edgeData(), nullptr);
    EXPECT_EQ(got.faceData()->colors, faces.colors);
    EXPECT_EQ(got.faceData()->visibility, faces.visibility);
    EXPECT_EQ(got.faceData()->markers, faces.markers);
    EXPECT_EQ(got.faceData()->normals, faces.normals);
    EXPECT_EQ(got.faceData()->layers.size(), 1u);
    EXPECT_EQ(got.edgeData()->visibility, edges.visibility);
    EXPECT_EQ(got.edgeData()->colors, edges.colors);
    EXPECT_EQ(got.edgeData()->markers, edges.markers);
    ASSERT_EQ(got.edgeData()->linetypes.size(), 3u);
    ASSERT_EQ(got.edgeData()->layers.size(), 3u);
    EXPECT_EQ(got.edgeData()->linetypes[1].handle(), KyDbHandle(0x32));
    EXPECT_EQ(got.edgeData()->layers[2].handle(), KyDbHandle(0x43));
    EXPECT_EQ(got.faceData()->layers[0].handle(), KyDbHandle(0x21));
  }
}

TEST(QorGraphicsStorageTest, TheLayerLinetypeAndMaterialTravelNativeAndTheMaterialNotInDxf)
{
  const auto id = [](std::uint64_t handle) { return KyDbObjectId(1, KyDbHandle(handle)); };
  QorStoragePline pline;
  pline.setLayerId(id(0x51));
  pline.setLinetypeId(id(0x52));
  pline.setMaterialId(id(0x53));
  QorStoragePline copy, native, dxf;
  ASSERT_EQ(copy.copyFrom(&pline), Kymo::eOk);
  roundTripQdf(pline, native);
  roundTripDxf(pline, dxf);
  for (const QorStoragePline* got : {&copy, &native}) {
    EXPECT_EQ(got->layerId().handle(), KyDbHandle(0x51));
    EXPECT_EQ(got->linetypeId().handle(), KyDbHandle(0x52));
    EXPECT_EQ(got->materialId().handle(), KyDbHandle(0x53));
  }
  EXPECT_EQ(dxf.layerId().handle(), KyDbHandle(0x51));
  EXPECT_EQ(dxf.linetypeId().handle(), KyDbHandle(0x52));
  // DXF does not carry the material, so the reading record still has a null id there.
  EXPECT_TRUE(dxf.materialId().isNull());
}

TEST(QorGraphicsStorageTest, ABodysCopyIsItsOwnAndScalingLeavesTheBody)
{
  QorStorageBody body(std::make_unique<Formix::Body>(
      Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(1.0, 2.0, 3.0))));
  setProperties(body);
  body.setFaceAttributeMask(64);
  QorStorageBody copy;
  ASSERT_EQ(copy.copyFrom(&body), Kymo::eOk);
  expectProperties(copy);
  EXPECT_EQ(copy.faceAttributeMask(), 64);
  ASSERT_NE(copy.body(), nullptr);
  EXPECT_NE(copy.body(), body.body());
  // Copying from a record without a body must remove the body the target already holds.
  QorStorageBody empty;
  ASSERT_EQ(copy.copyFrom(&empty), Kymo::eOk);
  EXPECT_EQ(copy.body(), nullptr);
  QorStoragePline pline;
  EXPECT_EQ(copy.copyFrom(&pline), Kymo::eInvalidInput);

  QorScaleInfo scale(1.0);
  scale.scale = KyGeScale3d(2.0, 3.0, 4.0);
  // Scaling reports success but does not touch the body: its far corner stays at (1, 2, 3), where
  // per-axis scaling would have put it at (2, 6, 12).
  ASSERT_EQ(body.scaleBy(scale), Kymo::eOk);
  KyDbExtents extents;
  ASSERT_EQ(body.addToExtents(extents), Kymo::eOk);
  EXPECT_TRUE(extents.maxPoint().isEqualTo({1, 2, 3}));
}

TEST(QorGraphicsStorageTest, ScalingMultipliesEachAxisAndTheArcByTheFirst)
{
  QorScaleInfo scale(1.0);
  scale.scale = KyGeScale3d(2.0, 3.0, 4.0);
  QorStoragePline pline;
  pline.setPoints({{1, 1, 1}});
  ASSERT_EQ(pline.scaleBy(scale), Kymo::eOk);
  EXPECT_EQ(pline.points().front(), KyGePoint3d(2, 3, 4));

  QorStorageShell shell;
  fillShell(shell);
  shell.scaleBy(scale);
  EXPECT_EQ(shell.vertices()[2], KyGePoint3d(2, 3, 0));

  QorStorageHatch hatch;
  hatch.addSegment({1, 1, 1}, {-1, 2, 0});
  hatch.scaleBy(scale);
  KyGePoint3d start, end;
  hatch.getSegment(0, start, end);
  EXPECT_EQ(start, KyGePoint3d(2, 3, 4));
  EXPECT_EQ(end, KyGePoint3d(-2, 6, 0));

  QorStorageArc arc;
  arc.setArc(KyGeCircArc3d({1, 1, 0}, KyGeVector3d::kZAxis, 1.0));
  arc.scaleBy(scale);
  // The first factor, 2, applies to the whole arc, so y goes from 1 to 2 and not to 3. Different
  // factors per axis would turn the circle into an ellipse, which this record's arc cannot
  // express.
  EXPECT_TRUE(arc.arc()->center().isEqualTo({2, 2, 0}));
  EXPECT_DOUBLE_EQ(arc.arc()->radius(), 2.0);

  QorStorageFace face;
  face.setPoints({{1, -1, 2}});
  face.scaleBy(scale);
  EXPECT_EQ(face.points().front(), KyGePoint3d(2, -3, 8));
}

TEST(QorGraphicsStorageTest, ExtentsCoverTheGeometry)
{
  KyDbExtents extents;
  // With no geometry the base record and the empty hatch return different statuses, and neither
  // adds anything to the extents.
  EXPECT_EQ(QorGraphicsStorage().addToExtents(extents), Kymo::eInvalidExtents);
  EXPECT_EQ(QorStorageHatch().addToExtents(extents), Kymo::eInvalidInput);
  EXPECT_TRUE(extents.isEmpty());

  QorStorageArc arc;
  arc.setArc(KyGeCircArc3d({10, 0, 0}, KyGeVector3d::kZAxis, 2.0));
  ASSERT_EQ(arc.addToExtents(extents), Kymo::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo({8, -2, 0}));
  EXPECT_TRUE(extents.maxPoint().isEqualTo({12, 2, 0}));

  QorStorageFace face;
  face.setPoints(kTriangle);
  // Extents grow and are not reset. The arc's box from (8, -2, 0) to (12, 2, 0) is widened by the
  // triangle to (0, -2, 0) and (12, 3, 2), keeping the arc's lowest y and highest x.
  face.addToExtents(extents);
  EXPECT_TRUE(extents.minPoint().isEqualTo({0, -2, 0}));
  EXPECT_TRUE(extents.maxPoint().isEqualTo({12, 3, 2}));

  // A separate box, because the earlier one already covers more. The body's far corner is its
  // origin plus its size: (1, 2, 3) + (1, 2, 3) = (2, 4, 6).
  KyDbExtents bodyBox;
  QorStorageBody body(std::make_unique<Formix::Body>(
      Formix::Body::box(Formix::Point3d(1, 2, 3), Formix::Vector3d(1.0, 2.0, 3.0))));
  ASSERT_EQ(body.addToExtents(bodyBox), Kymo::eOk);
  EXPECT_TRUE(bodyBox.minPoint().isEqualTo({1, 2, 3}));
  EXPECT_TRUE(bodyBox.maxPoint().isEqualTo({2, 4, 6}));
}

TEST(QorGraphicsStorageTest, AnEmptyShellComesBackEmptyFromBothFormats)
{
  const QorStorageShell empty;
  for (bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "dxf" : "native");
    QorStorageShell in;
    // Starting from a filled shell shows that reading an empty record clears the target.
    fillShell(in);
    dxf ? roundTripDxf(empty, in) : roundTripQdf(empty, in);
    EXPECT_TRUE(in.vertices().empty());
    EXPECT_TRUE(in.faceList().empty());
    EXPECT_EQ(in.faceData(), nullptr);
  }
}

namespace {

// A record held by a line of the drawing: the audit reads the owner's drawing.
class QorGraphicsStorageAudit : public QorAnchorsTest {
protected:
  void SetUp() override
  {
    // The base set-up must come first, because the steps below already use its drawing.
    QorAnchorsTest::SetUp();
    ownerId = append(std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
    KyDbOpenGuard<KyDbSymbolTable> table(mDb.layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("CUT");
    EXPECT_EQ(table->add(std::move(record), layer), Kymo::eOk);
  }
  /// The audit's finding and fix counts on the record.
  std::pair<int, int> audit(QorStoragePline& record, bool fix)
  {
    // The owner has to stay open for the whole audit, as the record reaches the drawing through
    // it. The owner pointer is cleared again before the guard goes out of scope, so the record,
    // which outlives this call, keeps no pointer to an object that has been closed.
    KyDbOpenGuard<KyDbEntity> owner(ownerId, KyDbOpenMode::eForWrite);
    record.setOwnerObject(owner.get());
    KyDbAuditInfo info(fix);
    record.audit(&info);
    record.setOwnerObject(nullptr);
    return {info.numErrors(), info.numFixes()};
  }
  KyDbObjectId ownerId, layer;
};

TEST_F(QorGraphicsStorageAudit, APurgedLayerMovesToLayerZeroWhenFixing)
{
  QorStoragePline record;
  ASSERT_EQ(record.setLayerId(layer), Kymo::eOk);
  ASSERT_EQ(record.setLinetypeId(mDb.byBlockLinetype()), Kymo::eOk);
  // A first audit without findings establishes that the single error counted later comes from the
  // erased layer.
  EXPECT_EQ(audit(record, true), std::make_pair(0, 0));
  {
    // The inner block closes the layer record before the next audit runs.
    KyDbOpenGuard<KyDbLayerTableRecord> cut(layer, KyDbOpenMode::eForWrite);
    ASSERT_EQ(cut->erase(), Kymo::eOk);
  }
  EXPECT_EQ(audit(record, false), std::make_pair(1, 0));
  EXPECT_EQ(record.layerId(), layer) << "reported only";
  EXPECT_EQ(audit(record, true), std::make_pair(1, 1));
  EXPECT_EQ(record.layerId(), mDb.layerZero());
}

TEST_F(QorGraphicsStorageAudit, AMissingLinetypeAndABadLineweightAreFixedToByBlock)
{
  QorStoragePline record;
  ASSERT_EQ(record.setLayerId(mDb.layerZero()), Kymo::eOk);
  // The id is valid but names a layer, and the setter takes it without checking the kind. The same
  // goes for lineweight 7, so it is the audit that finds both: two errors, two fixes, and nothing
  // left for the second run.
  ASSERT_EQ(record.setLinetypeId(mDb.layerZero()), Kymo::eOk); // no linetype
  ASSERT_EQ(record.setLineWeight(7), Kymo::eOk);
  EXPECT_EQ(audit(record, true), std::make_pair(2, 2));
  EXPECT_EQ(record.linetypeId(), mDb.byBlockLinetype());
  EXPECT_EQ(record.lineWeight(), KyDb::kLnWtByBlock);
  EXPECT_EQ(audit(record, true), std::make_pair(0, 0));
}

TEST_F(QorGraphicsStorageAudit, ARecordWithoutOwnerIsNotAudited)
{
  QorStoragePline record;
  record.setLineWeight(7);
  KyDbAuditInfo info(true);
  // Without an owner there is no drawing to check against, so the audit returns eOk before looking
  // at the lineweight, although 7 counts as an error in the previous test.
  EXPECT_EQ(record.audit(&info), Kymo::eOk);
  EXPECT_EQ(info.numErrors(), 0);
}

} // namespace
