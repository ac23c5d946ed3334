// KyGiMLeaderTest.cpp - multileaders from hand-written DXF: what their groups
// say, what they draw, how they move and what goes back out.
#include "KyDbMLeader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <sstream>
#include <utility>

#include "KyDbLine.h"
#include "KyGiRecorder.h"
#include "KyGiTestUtil.h"

namespace {

using Group = std::pair<int, std::string>;
using Groups = std::vector<Group>;

// Spells a point as three groups in DXF's numbering, x at the code, y ten above and z twenty
// above, so kPointAt(110, 0, 0) gives 110, 120 and 130. z stays 0.
const Groups kPointAt(int code, double x, double y)
{
  return {{code, std::to_string(x)}, {code + 10, std::to_string(y)}, {code + 20, "0.0"}};
}

// The left list is taken by value, so chained sums build up a copy and leave named lists such as a
// test's own groups untouched.
Groups operator+(Groups a, const Groups& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// One leader of two vertices from (0, 0) to the landing (3, 2), a dogleg of
/// 0.5 to the right and a two-line note hanging from (4, 2.25), 0.5 high.
Groups leaderGroups(const std::string& arrow = "0.25", const Groups& properties = {})
{
  // Order carries the meaning here, because codes repeat. The first 290 flags the note and the
  // second the block. The first 40 is the scale of 2, while the 40 inside LEADER{ is the dogleg
  // length. Code 10 is a landing inside LEADER{ and a vertex inside LEADER_LINE{. The extra
  // properties land after the closing 301, outside the context data.
  return Groups{{270, "2"}, {300, "CONTEXT_DATA{"}, {40, "2.0"}} + kPointAt(10, 4, 2) +
         Groups{{41, "0.5"}, {140, arrow}, {145, "0.1"}, {290, "1"}, {304, "Room\\Pnote"}} +
         Groups{{11, "0.0"}, {21, "0.0"}, {31, "1.0"}} + kPointAt(12, 4, 2.25) +
         kPointAt(13, 1, 0) + Groups{{290, "0"}} + kPointAt(110, 0, 0) +
         Groups{{302, "LEADER{"}, {290, "1"}, {291, "1"}} + kPointAt(10, 3, 2) +
         kPointAt(11, 1, 0) + Groups{{90, "0"}, {40, "0.5"}, {304, "LEADER_LINE{"}} +
         kPointAt(10, 0, 0) + kPointAt(10, 1, 1) +
         Groups{{91, "0"}, {305, "}"}, {271, "0"}, {303, "}"}, {301, "}"}} + properties +
         Groups{{170, "1"}, {291, "1"}, {172, "2"}};
}

// Wraps each record's groups in the header an entity needs, with handles counting up from A0.
// Objects are written as given, so they bring their own 0 and 5 groups, and their handles must not
// meet the counted ones. Without objects the OBJECTS section is left out.
std::string dxfOf(const std::vector<std::pair<std::string, Groups>>& records,
                  const Groups& objects = {})
{
  std::ostringstream out;
  const auto put = [&out](const Group& g) { out << g.first << "\n" << g.second << "\n"; };
  put({0, "SECTION"}), put({2, "ENTITIES"});
  int handle = 0xA0;
  for (const auto& [type, groups] : records) {
    std::ostringstream h;
    h << std::hex << std::uppercase << handle++;
    for (const Group& g : Groups{{0, type}, {5, h.str()}, {100, "OtDbEntity"}, {8, "0"}})
      put(g);
    for (const Group& g : groups)
      put(g);
  }
  put({0, "ENDSEC"});
  if (!objects.empty()) {
    put({0, "SECTION"}), put({2, "OBJECTS"});
    for (const Group& g : objects)
      put(g);
    put({0, "ENDSEC"});
  }
  put({0, "EOF"});
  return out.str();
}

// Keeps each drawing open for the whole test, because the ids that open() returns are resolved
// later against their database. The folder is declared before the drawings and so is destroyed
// after them.
class KyGiMLeaderTest : public ::testing::Test {
protected:
  /// Opens the text as a drawing (a fresh one for each) and answers the ids
  /// of model space's entities.
  std::vector<KyDbObjectId> open(const std::string& text)
  {
    // The stream is a temporary that closes at the end of this statement, so the text is fully on
    // disk before it is read. A second call in the same test overwrites the file.
    std::ofstream(folder.path("in.dxf")) << text;
    drawings.push_back(std::make_unique<KyDbDatabase>());
    KyDbDatabase& db = *drawings.back();
    // An ASSERT can't be used in a function that returns a value, so a failed read is reported
    // here and the ids are still collected.
    EXPECT_EQ(db.readDxfFile(folder.path("in.dxf")), Kymo::eOk) << db.lastFileMessage();
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
    return ids;
  }
  KyDbMLeader::Geometry geometryOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbMLeader> leader(id, KyDbOpenMode::eForRead);
    // When the entity doesn't open as a multileader, the test fails here and goes on with an empty
    // geometry instead of dereferencing nothing.
    EXPECT_TRUE(leader);
    return leader ? leader->geometry() : KyDbMLeader::Geometry{};
  }
  KyGiDisplayList draw(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    KyGiRecorder recorder(entity->database());
    return recorder.record(*entity.get());
  }

  KyGiTempFolder folder{std::string("mleader-") +
                        testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::vector<std::unique_ptr<KyDbDatabase>> drawings;
};

// Compares x and y only; a test that cares about z checks it separately.
void expectPoint(const KyGePoint3d& p, double x, double y)
{
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(KyGiMLeaderTest, GroupsReadIntoLeadersLandingDoglegAndNote)
{
  const auto ids = open(dxfOf({{"MULTILEADER", Groups{{100, "OtDbMLeader"}} + leaderGroups()}}));
  ASSERT_EQ(ids.size(), 1u);
  const KyDbMLeader::Geometry g = geometryOf(ids[0]);
  ASSERT_EQ(g.leaders.size(), 1u);
  const KyDbMLeader::Leader& leader = g.leaders[0];
  ASSERT_EQ(leader.lines.size(), 1u);
  ASSERT_EQ(leader.lines[0].size(), 2u);
  expectPoint(leader.lines[0][1], 1, 1);
  EXPECT_TRUE(leader.hasLanding);
  expectPoint(leader.landing, 3, 2);
  EXPECT_EQ(leader.doglegLength, 0.5);
  // The scale and the dogleg length above both come from code 40, so the two values differing
  // shows that the braces were respected.
  EXPECT_EQ(g.scale, 2.0);
  EXPECT_EQ(g.arrowSize, 0.25);
  EXPECT_TRUE(g.hasText);
  EXPECT_FALSE(g.hasBlock);
  // The paragraph break stays in the stored text as \P; it is split into lines only when drawn.
  EXPECT_EQ(g.text, "Room\\Pnote");
  expectPoint(g.textLocation, 4, 2.25);
  EXPECT_EQ(g.textHeight, 0.5);
}

TEST_F(KyGiMLeaderTest, DrawsLinesToTheLandingArrowDoglegAndNoteLines)
{
  const auto ids = open(dxfOf({{"MULTILEADER", Groups{{100, "OtDbMLeader"}} + leaderGroups()}}));
  const KyGiDisplayList list = draw(ids.at(0));
  std::vector<const KyGiPrimitive*> lines, arrows, texts;
  // Whatever is neither polyline nor polygon counts as text, so an unexpected kind would upset the
  // text count below. The pointers refer into the list, which must outlive them.
  for (const KyGiPrimitive& p : list.primitives)
    (p.kind == KyGiPrimitiveKind::kPolyline  ? lines
     : p.kind == KyGiPrimitiveKind::kPolygon ? arrows
                                             : texts)
        .push_back(&p);
  ASSERT_EQ(lines.size(), 2u);
  // The line's own two vertices plus the landing, which is added as its end.
  ASSERT_EQ(lines[0]->points.size(), 3u);
  expectPoint(lines[0]->points[2], 3, 2);
  expectPoint(lines[1]->points[0], 3, 2);
  // The dogleg runs 0.5 along (1, 0) from the landing at (3, 2); the scale of 2 doesn't lengthen
  // it.
  expectPoint(lines[1]->points[1], 3.5, 2);
  ASSERT_EQ(arrows.size(), 1u);
  expectPoint(arrows[0]->points[0], 0, 0);
  // The arrowhead lies along the first segment, as long as the arrow size.
  const KyGeVector3d body = arrows[0]->points[1] +
                            (arrows[0]->points[2] - arrows[0]->points[1]) / 2 -
                            KyGePoint3d::kOrigin;
  // The tip is at the origin, so the middle of the edge between the other two corners gives the
  // arrow's axis. Its length is the entity's own 0.25, not multiplied by the scale, and equal x
  // and y put it on the way to (1, 1).
  EXPECT_NEAR(body.length(), 0.25, 1e-9);
  EXPECT_NEAR(body.x, body.y, 1e-9);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "Room");
  EXPECT_EQ(texts[1]->text, "note");
  // The note's location is its top, so the first baseline is one text height lower: 2.25 - 0.5 =
  // 1.75. The next is 5/3 of the height further down, at about 0.917.
  expectPoint(texts[0]->points[0], 4, 1.75);
  expectPoint(texts[1]->points[0], 4, 1.75 - 0.5 * 5 / 3);
  EXPECT_EQ(texts[0]->height, 0.5);
}

// A multileader whose content is no note draws no text, whatever text groups it keeps.
TEST_F(KyGiMLeaderTest, TextWithoutTheNoteFlagIsNotDrawn)
{
  Groups groups = leaderGroups();
  // The search stops at the first 290, the note's flag; the later ones belong to the block and the
  // landing and must stay as they are.
  const auto flag = std::ranges::find(groups, 290, &Group::first);
  ASSERT_NE(flag, groups.end());
  flag->second = "0";
  const auto ids = open(dxfOf({{"MULTILEADER", Groups{{100, "OtDbMLeader"}} + groups}}));
  const KyGiDisplayList list = draw(ids.at(0));
  // The leader itself must still be drawn, or the loop below would pass on an empty list.
  EXPECT_FALSE(list.primitives.empty());
  for (const KyGiPrimitive& p : list.primitives)
    EXPECT_NE(p.kind, KyGiPrimitiveKind::kText);
}

TEST_F(KyGiMLeaderTest, ArrowsTakeTheStyleSizeAtTheScaleWhenTheirOwnIsNone)
{
  const Groups style{{0, "MLEADERSTYLE"}, {5, "F1"},   {100, "OtDbMLeaderStyle"},
                     {170, "2"},          {44, "0.4"}, {45, "0.3"}};
  // An arrow size of 0.0 stands for none, and the 340 group names the style by its handle F1.
  const auto ids = open(dxfOf(
      {{"MULTILEADER", Groups{{100, "OtDbMLeader"}} + leaderGroups("0.0", {{340, "F1"}})}}, style));
  const KyDbMLeader::Geometry g = geometryOf(ids.at(0));
  KyDbOpenGuard<KyDbMLeaderStyle> record(g.style, KyDbOpenMode::eForRead);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->arrowSize(), 0.4);
  EXPECT_EQ(record->textHeight(), 0.3);
  int arrows = 0;
  for (const KyGiPrimitive& p : draw(ids.at(0)).primitives)
    if (p.kind == KyGiPrimitiveKind::kPolygon) {
      ++arrows;
      // The style's 0.4 at the scale of 2 gives an arrow 0.8 long. The measured side runs from the
      // tip to a back corner, which lies a sixth of the length off the axis, hence the hypotenuse
      // of 1 and 1/6, about 0.811 in all.
      EXPECT_NEAR(p.points[0].distanceTo(p.points[1]), 0.8 * std::hypot(1.0, 1.0 / 6.0), 1e-9);
    }
  EXPECT_EQ(arrows, 1);
}

TEST_F(KyGiMLeaderTest, BlockContentStandsAtItsPositionScaledAndTurned)
{
  // A block "Tag" of a unit line along x and one along y, in a file of ours.
  std::string dxf;
  {
    KyDbDatabase source;
    KyDbOpenGuard<KyDbBlockTable> blocks(source.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Tag");
    KyDbObjectId tag;
    ASSERT_EQ(blocks->add(std::move(record), tag), Kymo::eOk);
    blocks.close();
    KyDbOpenGuard<KyDbBlockTableRecord> block(tag, KyDbOpenMode::eForWrite);
    KyDbObjectId line;
    // The order of the two lines matters, as the checks below expect the x line as primitive 0 and
    // the y line as primitive 1. The id is overwritten by the second call and not needed.
    block->appendKyDbEntity(line,
                            std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
    block->appendKyDbEntity(line,
                            std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 1, 0)));
    block.close();
    ASSERT_EQ(source.dxfOut(folder.path("tag.dxf")), Kymo::eOk);
    std::ifstream in(folder.path("tag.dxf"));
    dxf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Placed at (5, 5), twice as large, turned a quarter.
    const Groups groups =
        Groups{{0, "MULTILEADER"},   {5, "FFF0"}, {100, "OtDbEntity"},    {8, "0"},
               {100, "OtDbMLeader"}, {270, "2"},  {300, "CONTEXT_DATA{"}, {40, "1.0"},
               {290, "0"},           {290, "1"},  {341, hex(tag)}} +
        Groups{{14, "0.0"}, {24, "0.0"}, {34, "1.0"}} + kPointAt(15, 5, 5) +
        Groups{{16, "2.0"}, {26, "2.0"}, {36, "1.0"}, {46, "1.5707963267948966"},
               {301, "}"},  {172, "1"}};
    std::ostringstream record2;
    for (const Group& g : groups)
      record2 << g.first << "\n" << g.second << "\n";
    const std::size_t entities = dxf.find("ENTITIES\n");
    ASSERT_NE(entities, std::string::npos);
    // Nine is the length of "ENTITIES" and its newline, so the record goes in right after the
    // section's name, ahead of anything else there.
    dxf.insert(entities + 9, record2.str());
  }
  const auto ids = open(dxf);
  ASSERT_EQ(ids.size(), 1u);
  const KyDbMLeader::Geometry g = geometryOf(ids[0]);
  ASSERT_TRUE(g.hasBlock);
  const KyGiDisplayList list = draw(ids[0]);
  ASSERT_EQ(list.primitives.size(), 2u);
  // Recorded points are in the block's own coordinates; the primitive's transform takes them to
  // where they are seen.
  const auto placed = [&](std::size_t i, std::size_t at) {
    KyGePoint3d p = list.primitives[i].points.at(at);
    return p.transformBy(list.primitives[i].transform);
  };
  expectPoint(placed(0, 0), 5, 5);
  // The end (1, 0) is doubled to (2, 0), turned to (0, 2) and moved to (5, 7). Likewise (0, 1)
  // goes through (0, 2) and (-2, 0) to (3, 5).
  expectPoint(placed(0, 1), 5, 7);
  expectPoint(placed(1, 1), 3, 5);
  EXPECT_NEAR(placed(1, 1).z, 0.0, 1e-9);
}

TEST_F(KyGiMLeaderTest, MovesAndTurnsButRefusesScaleAndMirror)
{
  // The properties' block scale (group 10 after the content's braces) is no point.
  const auto ids = open(dxfOf(
      {{"MULTILEADER", Groups{{100, "OtDbMLeader"}} + leaderGroups("0.25", kPointAt(10, 1, 1))}}));
  KyDbOpenGuard<KyDbMLeader> leader(ids.at(0), KyDbOpenMode::eForWrite);
  // A copy taken before the refused transforms, to show that they leave no group half changed.
  const KyDbDxfGroupList before = leader->groups();
  EXPECT_EQ(leader->transformBy(KyGeMatrix3d::scaling(2.0)), Kymo::eNotApplicable);
  EXPECT_EQ(leader->transformBy(KyGeMatrix3d().setToMirroring(
                KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis))),
            Kymo::eNotApplicable);
  EXPECT_EQ(leader->groups(), before);
  // The rotation applies first, then the shift, so (x, y) goes to (10 - y, x): the vertex (1, 1)
  // to (9, 1), the landing (3, 2) to (8, 3) and the note (4, 2.25) to (7.75, 4).
  const KyGeMatrix3d turn = KyGeMatrix3d::translation({10, 0, 0}) *
                            KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis);
  ASSERT_EQ(leader->transformBy(turn), Kymo::eOk);
  const KyDbMLeader::Geometry g = leader->geometry();
  expectPoint(g.leaders.at(0).lines.at(0).at(1), 9, 1);
  expectPoint(g.leaders.at(0).landing, 8, 3);
  // Directions turn but don't shift: (1, 0) becomes (0, 1). Adding the origin only makes a point
  // of the vector for the comparison.
  expectPoint(KyGePoint3d::kOrigin + g.leaders.at(0).dogleg, 0, 1);
  expectPoint(g.textLocation, 7.75, 4);
  expectPoint(KyGePoint3d::kOrigin + g.textDirection, 0, 1);
  // The normal stays; sizes and the properties' groups are as they came.
  EXPECT_EQ(g.normal, KyGeVector3d(0, 0, 1));
  EXPECT_EQ(g.textHeight, 0.5);
  EXPECT_EQ(leader->groups().size(), before.size());
  const KyDbDxfGroupList moved = leader->groups();
  const auto planeOrigin = std::ranges::find(moved, 110, &KyDbDxfItem::code);
  ASSERT_NE(planeOrigin, moved.end());
  expectPoint(planeOrigin->asPoint(), 10, 0);
  // Searching from the back finds the properties' 10, past all those inside the braces. Moved as a
  // point, it would have become (9, 1).
  const auto blockScale = std::find_if(moved.rbegin(), moved.rend(),
                                       [](const KyDbDxfItem& item) { return item.code == 10; });
  ASSERT_NE(blockScale, moved.rend());
  expectPoint(blockScale->asPoint(), 1, 1);
  KyDbExtents extents;
  ASSERT_EQ(leader->getGeomExtents(extents), Kymo::eOk);
  // The box spans the moved arrow tip (10, 0) and the note's location (7.75, 4); the note counts
  // as that point, without the width of its text.
  expectPoint(extents.minPoint(), 7.75, 0);
  expectPoint(extents.maxPoint(), 10, 4);
}

// Braces that don't pair up, a line before its leader, a leader without
// lines: what the groups don't say is left out, the rest still draws.
TEST_F(KyGiMLeaderTest, UnpairedBracesReadWhatTheySay)
{
  // The expected line count serves twice: for the first leader's lines and for the primitives
  // drawn. These groups give no arrow size, landing or note, so a line that was read draws one
  // polyline and nothing else.
  const struct {
    const char* name;
    Groups groups;
    std::size_t leaders, lines;
  } cases[] = {
      {"LineOutsideLeader",
       Groups{{300, "CONTEXT_DATA{"}, {304, "LEADER_LINE{"}} + kPointAt(10, 1, 1) +
           Groups{{305, "}"}, {301, "}"}},
       0, 0},
      {"NoClosers",
       Groups{{300, "CONTEXT_DATA{"}, {302, "LEADER{"}, {304, "LEADER_LINE{"}} +
           kPointAt(10, 1, 1) + kPointAt(10, 2, 1),
       1, 1},
      {"LeaderWithoutLines", Groups{{300, "CONTEXT_DATA{"}, {302, "LEADER{"}, {303, "}"}}, 1, 0},
      {"ClosersOnly", Groups{{305, "}"}, {303, "}"}, {301, "}"}, {304, "LEADER_LINE{"}}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ids = open(dxfOf({{"MULTILEADER", Groups{{100, "OtDbMLeader"}} + c.groups}}));
    ASSERT_EQ(ids.size(), 1u);
    const KyDbMLeader::Geometry g = geometryOf(ids[0]);
    EXPECT_EQ(g.leaders.size(), c.leaders);
    EXPECT_EQ(g.leaders.empty() ? 0u : g.leaders[0].lines.size(), c.lines);
    const KyGiDisplayList list = draw(ids[0]);
    EXPECT_EQ(list.primitives.size(), c.lines);
  }
}

TEST_F(KyGiMLeaderTest, GroupsGoBackOutInTheirOrderThroughBothFormats)
{
  const Groups own = leaderGroups();
  const auto ids = open(dxfOf({{"MULTILEADER", Groups{{100, "OtDbMLeader"}} + own}}));
  ASSERT_EQ(ids.size(), 1u);
  KyDbDatabase& db = *drawings.back();
  ASSERT_EQ(db.saveAs(folder.path("out.qdf")), Kymo::eOk) << db.lastFileMessage();
  // A second database, so that what is written out can have come only from the saved file.
  KyDbDatabase native;
  ASSERT_EQ(native.readQdfFile(folder.path("out.qdf")), Kymo::eOk) << native.lastFileMessage();
  ASSERT_EQ(native.dxfOut(folder.path("out.dxf")), Kymo::eOk) << native.lastFileMessage();
  std::ifstream in(folder.path("out.dxf"));
  Groups written;
  bool inside = false;
  // DXF text is pairs of lines, a code and then its value, so both are read in each round.
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
    const int number = std::stoi(code);
    // Code 0 starts a new record and decides whether the following groups count. Each 100 marker
    // then empties the list, which leaves the groups after the last marker and drops the common
    // entity ones such as handle and layer.
    if (number == 0)
      inside = value == "MULTILEADER";
    else if (inside && number == 100)
      written.clear();
    else if (inside)
      written.emplace_back(number, value);
  }
  ASSERT_EQ(written.size(), own.size());
  for (std::size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(written[i].first, own[i].first) << i;
    // Codes are compared throughout, but values only for the strings 300 to 305, the braces and
    // the note, since a number may come back spelled differently, as 2.0 for 2.000000.
    if (written[i].first >= 300 && written[i].first <= 305) {
      EXPECT_EQ(written[i].second, own[i].second) << i;
    }
  }
}

} // namespace
