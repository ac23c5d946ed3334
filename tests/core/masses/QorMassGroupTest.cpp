// QorMassGroupTest.cpp - mass groups: the combined body and plan section,
// the member rules that keep groups free of cycles, filing, and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispRepMassGroup.h"
#include "QorDbMassElem.h"
#include "QorDbMassGroup.h"
#include "QorDbSlice.h"
#include "QorGeProfile.h"
#include "QorMassRecordingStream.h"
#include "QorMassTestShapes.h"
#include "QorMassesTestEnv.h"
#include "QorStreamOSnap.h"

namespace {

using QorMassGroupTest = QorMassShapesTest;

// Members are combined in list order, starting from nothing, so the same two members give 1000
// less the hole, the full 1000 or the hole alone, depending on order and operation.
TEST_F(QorMassGroupTest, ABoxLessACylinderHasTheVolumeBetweenAndOrderMatters)
{
  const KyDbObjectId box = addBox(10, 10, 10);
  const KyDbObjectId hole = addCylinder(2, 10);
  double faceted = 0;
  {
    // The block ends this open before the group is built and measured.
    KyDbOpenGuard<QorDbMassElem> cylinder(hole, KyDbOpenMode::eForRead);
    // The volume is measured rather than computed, because the cylinder's body has flat facets.
    // The checks on the group can then be far tighter than the one against the true circle.
    faceted = cylinder->volume();
  }
  // The facets lie inside the circle: within a tenth of the true volume.
  EXPECT_NEAR(faceted, std::numbers::pi * 40.0, 0.1 * std::numbers::pi * 40.0);
  const KyDbObjectId group = addGroup({{box, kQorMassGroupAdd}, {hole, kQorMassGroupSubtract}});
  EXPECT_NEAR(volumeOf(group), 1000.0 - faceted, 1e-6);
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
    // Subtracted from nothing first, the hole takes nothing away.
    EXPECT_EQ(g->moveMemberToFront(hole), Kymo::eOk);
  }
  // The list is now hole, box: nothing less the cylinder is still nothing, and adding the box
  // gives its full 10 × 10 × 10.
  EXPECT_NEAR(volumeOf(group), 1000.0, 1e-6);
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
    // This puts the box first again. Intersecting the box with the cylinder inside it then leaves
    // the cylinder alone, so the volume is the faceted one.
    g->moveMemberAfter(hole, box);
    EXPECT_EQ(g->setOperation(hole, kQorMassGroupIntersect), Kymo::eOk);
    EXPECT_EQ(g->getOperation(hole), kQorMassGroupIntersect);
  }
  EXPECT_NEAR(volumeOf(group), faceted, 1e-6);
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
    // From here the list is hole, box. The hole goes to the back again before the volume is
    // measured; left in front, it would intersect nothing and the box added after it would give
    // 1000.
    g->moveMemberBefore(hole, box);
    int operation = -1;
    // memberAt returns the id and writes the member's operation into its second argument.
    EXPECT_EQ(g->memberAt(0, operation), hole);
    // With two members the valid indexes are 0 and 1; one past the end answers a null id.
    EXPECT_TRUE(g->memberAt(2, operation).isNull());
    EXPECT_EQ(g->moveMemberToBack(hole), Kymo::eOk);
    EXPECT_EQ(g->memberAt(1, operation), hole);
    EXPECT_EQ(operation, kQorMassGroupIntersect) << "the operation moves with its member";
  }
  EXPECT_NEAR(volumeOf(group), faceted, 1e-6);
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
    EXPECT_EQ(g->removeAllMembers(), Kymo::eOk);
  }
  // An empty group has a volume of exactly zero, so no tolerance is needed.
  EXPECT_EQ(volumeOf(group), 0.0);
}

TEST_F(QorMassGroupTest, MembersMoveRightBeforeOrAfterAnother)
{
  // The boxes stand three units apart. Their volumes play no part here; the test follows the list
  // order alone.
  const KyDbObjectId a = addBox(1, 1, 1), b = addBox(1, 1, 1, KyGePoint3d(3, 0, 0)),
                     c = addBox(1, 1, 1, KyGePoint3d(6, 0, 0));
  const KyDbObjectId group =
      addGroup({{a, kQorMassGroupAdd}, {b, kQorMassGroupAdd}, {c, kQorMassGroupAdd}});
  KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
  // The lambda reads the open group by reference, so a call after a move shows the order at that
  // moment.
  const auto order = [&] {
    std::vector<KyDbObjectId> ids;
    int operation = 0;
    for (int i = 0; i < g->memberCount(); ++i)
      ids.push_back(g->memberAt(i, operation));
    return ids;
  };
  // The steps build on one another: a, b, c becomes b, a, c here, and each later expectation
  // starts from the order the step before it left.
  EXPECT_EQ(g->moveMemberAfter(a, b), Kymo::eOk);
  EXPECT_EQ(order(), (std::vector<KyDbObjectId>{b, a, c}));
  EXPECT_EQ(g->moveMemberBefore(c, a), Kymo::eOk);
  EXPECT_EQ(order(), (std::vector<KyDbObjectId>{b, c, a}));
  EXPECT_EQ(g->moveMemberToBack(b), Kymo::eOk);
  EXPECT_EQ(order(), (std::vector<KyDbObjectId>{c, a, b}));
  EXPECT_EQ(g->moveMemberToFront(a), Kymo::eOk);
  EXPECT_EQ(order(), (std::vector<KyDbObjectId>{a, c, b}));
  // An id that is no member moves nothing.
  EXPECT_EQ(g->moveMemberAfter(group, a), Kymo::eOk);
  // The move above still answers eOk, so a caller can't tell from the status whether anything
  // moved.
  EXPECT_EQ(order(), (std::vector<KyDbObjectId>{a, c, b}));
}

TEST_F(QorMassGroupTest, AGroupWhoseFirstMemberIsSubtractedStaysEmpty)
{
  const KyDbObjectId group = addGroup({{addBox(2, 2, 2), kQorMassGroupSubtract}});
  // Nothing less a box is nothing, and no later member adds material.
  EXPECT_EQ(volumeOf(group), 0.0);
}

/// The ids of the test's objects: outer holds inner, inner holds box; free is in no group.
struct MemberIds {
  // box is thus a direct member of inner and a nested one of outer, which the cases on adding rely
  // on.
  KyDbObjectId outer, inner, box, free;
};

/// The answer of one call on the group opened for write.
template <class Call> Kymo::ErrorStatus onGroup(KyDbObjectId id, Call call)
{
  KyDbOpenGuard<QorDbMassGroup> group(id, KyDbOpenMode::eForWrite);
  // If the open fails, its status becomes the answer, so the case fails on a mismatch instead of
  // using a group that isn't there.
  return group ? call(*group) : group.status();
}

// One row of the table: a call and the status it must answer. The call is a plain function
// pointer, so the outer lambdas can't capture anything and receive the ids as an argument.
struct MemberCase {
  const char* name;
  Kymo::ErrorStatus (*call)(const MemberIds& ids);
  Kymo::ErrorStatus expected;
};

// The fixture is set up anew for each row, so a row that changes a group, such as the one that
// adds the free box, doesn't affect the others.
const MemberCase kMemberCases[] = {
    {"NullIdIsRefused",
     [](const MemberIds& ids) {
       // The empty braces make a null id.
       return onGroup(ids.outer, [](QorDbMassGroup& g) { return g.addMember({}, 0); });
     },
     Kymo::eNullPtr},
    {"TheGroupItselfIsRefused",
     [](const MemberIds& ids) {
       return onGroup(ids.outer, [&](QorDbMassGroup& g) { return g.addMember(ids.outer, 0); });
     },
     static_cast<Kymo::ErrorStatus>(97)},
    {"AMemberOfAnotherGroupIsRefused",
     [](const MemberIds& ids) {
       // box already belongs to inner. An object may be listed in one group at a time, even when
       // the second group is an ancestor of the first.
       return onGroup(ids.outer, [&](QorDbMassGroup& g) { return g.addMember(ids.box, 0); });
     },
     Kymo::eAlreadyListed},
    {"TheTopGroupIntoItsNestedGroupIsRefused",
     [](const MemberIds& ids) {
       // inner lies inside outer, so taking outer as a member would close a loop, and walking up
       // or down the groups would not end.
       return onGroup(ids.inner, [&](QorDbMassGroup& g) { return g.addMember(ids.outer, 0); });
     },
     Kymo::eInvalidInput},
    {"AMemberTwiceIsRefused",
     [](const MemberIds& ids) {
       // Here box is in the very group that is asked, which answers eInvalidInput and not the
       // eAlreadyListed given for a member of another group.
       return onGroup(ids.inner, [&](QorDbMassGroup& g) { return g.addMember(ids.box, 1); });
     },
     Kymo::eInvalidInput},
    {"AFreeObjectIsTaken",
     [](const MemberIds& ids) {
       return onGroup(ids.outer, [&](QorDbMassGroup& g) { return g.addMember(ids.free, 0); });
     },
     Kymo::eOk},
    {"RemovingANonMemberIsKeyNotFound",
     [](const MemberIds& ids) {
       // Removing an object that is no member is an error, unlike moving one, which answers eOk.
       return onGroup(ids.outer, [&](QorDbMassGroup& g) { return g.removeMember(ids.free); });
     },
     Kymo::eKeyNotFound},
    {"RemovingANullIdIsRefused",
     [](const MemberIds& ids) {
       return onGroup(ids.outer, [&](QorDbMassGroup& g) { return g.removeMember({}); });
     },
     Kymo::eNullPtr},
    {"TheBodyOnlyCodeCantBeSet",
     [](const MemberIds& ids) {
       return onGroup(ids.inner, [&](QorDbMassGroup& g) {
         // box is a member of inner, so it is the code that is refused here. A member can still
         // carry this code when it is read from a filer, as the DXF test shows.
         return g.setOperation(ids.box, kQorMassGroupBodyOnly);
       });
     },
     Kymo::eInvalidInput},
    {"ANonMembersCodeCantBeSet",
     [](const MemberIds& ids) {
       return onGroup(ids.outer, [&](QorDbMassGroup& g) { return g.setOperation(ids.free, 0); });
     },
     Kymo::eInvalidInput},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct. It has to stay in the namespace of MemberCase.
void PrintTo(const MemberCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorMassGroupMembers : public QorMassGroupTest,
                            public ::testing::WithParamInterface<MemberCase> {};

TEST_P(QorMassGroupMembers, AddingAndChangingMembersAnswers)
{
  // The groups are built from the inside out, because a group is made from the ids of its members.
  MemberIds ids;
  ids.box = addBox(1, 1, 1);
  ids.free = addBox(1, 1, 1, KyGePoint3d(5, 0, 0));
  ids.inner = addGroup({{ids.box, kQorMassGroupAdd}});
  ids.outer = addGroup({{ids.inner, kQorMassGroupAdd}});
  EXPECT_EQ(GetParam().call(ids), GetParam().expected);
}

// The row names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, QorMassGroupMembers, ::testing::ValuesIn(kMemberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorMassGroupTest, GroupsAreFoundFromTheirMembersAndNestedSearchesGoDown)
{
  const KyDbObjectId box = addBox(1, 1, 1);
  const KyDbObjectId lone = addBox(1, 1, 1, KyGePoint3d(4, 0, 0));
  // The two groups give their members different operations, so the checks below can tell which
  // level an answer came from.
  const KyDbObjectId inner = addGroup({{box, kQorMassGroupSubtract}});
  const KyDbObjectId outer = addGroup({{inner, kQorMassGroupIntersect}});
  {
    KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForRead);
    KyDbObjectId found;
    int operation = 17;
    // The search goes upwards from the element: it answers the group that lists it directly, inner
    // and not outer, with the operation the element has there.
    EXPECT_EQ(element->massGroup(found, operation), Kymo::eOk);
    EXPECT_EQ(found, inner);
    EXPECT_EQ(operation, kQorMassGroupSubtract);
  }
  {
    KyDbOpenGuard<QorDbMassElem> element(lone, KyDbOpenMode::eForRead);
    KyDbObjectId found;
    int operation = 0;
    EXPECT_EQ(element->massGroup(found, operation), Kymo::eNoMassGroup);
  }
  KyDbOpenGuard<QorDbMassGroup> o(outer, KyDbOpenMode::eForRead);
  int operation = -1;
  // The last argument says whether to look into nested groups. Without it box isn't found, as
  // outer lists inner alone.
  EXPECT_EQ(o->findMember(box, operation, false), Kymo::eInvalidInput);
  EXPECT_EQ(o->findMember(box, operation, true), Kymo::eOk);
  // This is the operation box has in inner, not the Intersect that inner has in outer.
  EXPECT_EQ(operation, kQorMassGroupSubtract);
  // A nested search that fails answers eNoMassGroup, while a search of the direct members fails
  // with eInvalidInput.
  EXPECT_EQ(o->findMember(lone, operation, true), Kymo::eNoMassGroup);
  KyDbObjectIdArray all;
  o->collectMembers(all);
  // A nested group comes before its own members in the list.
  EXPECT_EQ(all, (KyDbObjectIdArray{inner, box}));
  KyDbOpenGuard<QorDbMassGroup> i(inner, KyDbOpenMode::eForRead);
  KyDbObjectId top;
  EXPECT_EQ(i->topGroup(top), Kymo::eOk);
  EXPECT_EQ(top, outer);
  KyDbObjectId parent;
  // The operation given back is the one inner has in its parent.
  EXPECT_EQ(i->parentGroup(parent, operation), Kymo::eOk);
  EXPECT_EQ(operation, kQorMassGroupIntersect);
  // outer is at the top and has no parent.
  EXPECT_EQ(o->parentGroup(parent, operation), Kymo::eNoMassGroup);
}

TEST_F(QorMassGroupTest, AChangedMemberRebuildsTheBody)
{
  const KyDbObjectId box = addBox(2, 2, 2);
  const KyDbObjectId group = addGroup({{box, kQorMassGroupAdd}});
  // Measuring here gets a body for the old height first, so the second volume shows that the
  // change reached the group.
  EXPECT_NEAR(volumeOf(group), 8.0, 1e-9);
  {
    // The element alone is opened and changed; the group isn't touched, yet its volume must
    // follow: 2 × 2 × 5 = 20.
    KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForWrite);
    element->setHeight(5);
  }
  EXPECT_NEAR(volumeOf(group), 20.0, 1e-9);
}

/// The group written to DXF items by the filer type.
std::vector<KyDbDxfItem> dxfItemsOf(KyDbObjectId id, KyDb::FilerType type, KyDbDatabase* db)
{
  KyDbOpenGuard<QorDbMassGroup> group(id, KyDbOpenMode::eForRead);
  KyDbDxfMemoryFiler out(type, db);
  EXPECT_EQ(group->dxfOutFields(&out), Kymo::eOk);
  return out.takeItems();
}

// The items are taken by value and moved into the filer, so the caller's list stays whole and can
// be edited and read in a second time.
void readDxfItems(KyDbObjectId id, std::vector<KyDbDxfItem> items, KyDbDatabase* db)
{
  KyDbOpenGuard<QorDbMassGroup> group(id, KyDbOpenMode::eForWrite);
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, db, std::move(items));
  EXPECT_EQ(group->dxfInFields(&in), Kymo::eOk);
}

TEST_F(QorMassGroupTest, IntersectAndBodyOnlyCodesSurviveTheDxfCopyFiler)
{
  const KyDbObjectId a = addBox(2, 2, 2);
  // The shift by 1 makes the boxes overlap in a block of 1 × 2 × 2 and span 3 × 2 × 2 together,
  // which gives the 4 and 12 checked below.
  const KyDbObjectId b = addBox(2, 2, 2, KyGePoint3d(1, 0, 0));
  const KyDbObjectId group = addGroup({{a, kQorMassGroupAdd}, {b, kQorMassGroupIntersect}});
  std::vector<KyDbDxfItem> items = dxfItemsOf(group, KyDb::kCopyFiler, &mDb);
  readDxfItems(group, items, &mDb);
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForRead);
    EXPECT_EQ(g->getOperation(b), kQorMassGroupIntersect);
    // The overlap of the two boxes.
    EXPECT_NEAR(g->volume(), 4.0, 1e-9);
  }
  // A body-only member, as files bring it.
  for (KyDbDxfItem& item : items)
    if (item.code == 70 && item.asInt() == kQorMassGroupIntersect)
      item.value = std::int64_t(kQorMassGroupBodyOnly);
  // The edited list differs from the first one in the code of b alone.
  readDxfItems(group, items, &mDb);
  KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForRead);
  EXPECT_EQ(g->getOperation(b), kQorMassGroupBodyOnly);
  // In the body (2 × 2 × 2 and half of it again), not in the plan section.
  EXPECT_NEAR(g->volume(), 12.0, 1e-9);
  const auto section =
      g->groupImp()->createSectionProfile(KyGePlane(KyGePoint3d(0, 0, 1), KyGeVector3d::kZAxis));
  ASSERT_NE(section, nullptr);
  // At height 1 the plane cuts both boxes. The first alone gives 2 × 2 = 4; with the body-only one
  // the section would be 3 × 2 = 6.
  EXPECT_NEAR(section->area(), 4.0, 1e-9);
}

TEST_F(QorMassGroupTest, TheSectionCombinesMembersByTheirOperations)
{
  const KyDbObjectId box = addBox(10, 10, 10);
  const KyDbObjectId hole = addCylinder(2, 10);
  const KyDbObjectId group = addGroup({{box, kQorMassGroupAdd}, {hole, kQorMassGroupSubtract}});
  KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForRead);
  // The plane at height 5 cuts the box and the cylinder halfway up.
  const auto section =
      g->groupImp()->createSectionProfile(KyGePlane(KyGePoint3d(0, 0, 5), KyGeVector3d::kZAxis));
  ASSERT_NE(section, nullptr);
  // One ring is the outline of the box, the other the hole.
  ASSERT_EQ(section->numRings(), 2);
  // The hole's circle is cut as a true arc.
  EXPECT_NEAR(section->area(), 100.0 - std::numbers::pi * 4.0, 1e-6);
  // A plane above the 10 high body gives no profile at all, not an empty one, so callers must test
  // for null.
  EXPECT_EQ(
      g->groupImp()->createSectionProfile(KyGePlane(KyGePoint3d(0, 0, 20), KyGeVector3d::kZAxis)),
      nullptr);
}

TEST_F(QorMassGroupTest, MembersAndCodesTravelThroughTheNativeFormatAndDamageIsRefused)
{
  const KyDbObjectId a = addBox(2, 2, 2);
  const KyDbObjectId b = addBox(2, 2, 2, KyGePoint3d(1, 0, 0));
  const KyDbObjectId group = addGroup({{a, kQorMassGroupAdd}, {b, kQorMassGroupIntersect}});
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForRead);
    ASSERT_EQ(g->qdfOutFields(&out), Kymo::eOk);
  }
  // The bytes are kept because they are read twice, once whole and once cut short.
  const std::vector<std::uint8_t> bytes = out.buffer();
  // The reading group is a local object that was never added to the database; the database is
  // given to the filer instead.
  QorDbMassGroup read;
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, bytes);
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  ASSERT_EQ(read.memberCount(), 2);
  int operation = -1;
  EXPECT_EQ(read.memberAt(1, operation), b);
  EXPECT_EQ(operation, kQorMassGroupIntersect);
  // Cut short inside the member list: refused, the read members kept.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 12);
  KyDbQdfMemoryFiler damaged(KyDb::kFileFiler, &mDb, cut);
  EXPECT_NE(read.qdfInFields(&damaged), Kymo::eOk);
  EXPECT_EQ(read.memberCount(), 2);
  // A copy keeps the material and leaves the members.
  KyDbQdfMemoryFiler copy(KyDb::kCopyFiler, &mDb);
  read.qdfOutFields(&copy);
  QorDbMassGroup copied;
  KyDbQdfMemoryFiler copyIn(KyDb::kCopyFiler, &mDb, copy.buffer());
  ASSERT_EQ(copied.qdfInFields(&copyIn), Kymo::eOk);
  // An object may be in one group at a time, so a copy that kept the members would list them
  // twice.
  EXPECT_EQ(copied.memberCount(), 0);
  EXPECT_EQ(copied.materialId(), read.materialId());
}

TEST_F(QorMassGroupTest, CopyFromTakesTheMaterialButNoMembers)
{
  const KyDbObjectId group = addGroup({{addBox(1, 1, 1), kQorMassGroupAdd}});
  KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForRead);
  // Without this check, two null ids would also pass as an equal material.
  ASSERT_FALSE(g->materialId().isNull());
  QorDbMassGroup copy;
  ASSERT_EQ(copy.copyImpFrom(g.get()), Kymo::eOk);
  EXPECT_EQ(copy.materialId(), g->materialId());
  EXPECT_EQ(copy.memberCount(), 0);
}

/// Draws the group with the representation into the stream.
void drawGroup(QorDbDispRep& rep, KyDbObjectId id, QorMassRecordingStream& stream)
{
  // The representation draws the object on top of the stream's stack, so the group is pushed
  // before the draw and popped after it. The guard keeps the group open for as long as the stream
  // holds the pointer.
  KyDbOpenGuard<QorDbMassGroup> group(id, KyDbOpenMode::eForRead);
  stream.pushObject(group.get());
  rep.draw(&stream);
  stream.popObject();
}

/// Display properties in the drawing with a marker of that size.
KyDbObjectId addMarkerProps(KyDbDatabase& db, double size)
{
  auto props = std::make_unique<QorDbDispPropsMassGroup>();
  // The defaults go in first, so that the size and the material choice set below are the ones that
  // stand.
  props->setObjectDefaults(&db);
  props->setMarkerSize(size);
  // Drawn with the stream's properties: the test drawing shows no material view.
  props->bodyComponent()->setUseMaterial(false);
  KyDbObjectId id;
  // Ownership passes to the database here; from then on the properties are reached through the id.
  EXPECT_EQ(db.addObject(std::move(props), id), Kymo::eOk);
  return id;
}

TEST_F(QorMassGroupTest, TheFlatMarkerIsTwoSquaresAndShadedViewsShowOnlyTheBody)
{
  const KyDbObjectId group = addGroup({{addBox(1, 1, 1), kQorMassGroupAdd}});
  QorDbDispRepMassGroupPlan plan;
  plan.setDispPropsId(addMarkerProps(mDb, 4.0));
  QorMassRecordingStream stream(&mDb);
  drawGroup(plan, group, stream);
  EXPECT_EQ(stream.bodies, 1);
  // A marker of 4: the front square from -1 to 2, the back outline to -2.
  ASSERT_EQ(stream.polylines.size(), 2u);
  const auto& front = stream.polylines[0].points;
  // Five points draw four sides: the outline returns to its start by its points, which is why the
  // closed flag is off.
  ASSERT_EQ(front.size(), 5u);
  EXPECT_TRUE(front[0].isEqualTo(KyGePoint3d(-1, -1, 0)));
  EXPECT_TRUE(front[2].isEqualTo(KyGePoint3d(2, 2, 0)));
  EXPECT_TRUE(stream.polylines[1].points[2].isEqualTo(KyGePoint3d(-2, -2, 0)));
  EXPECT_FALSE(stream.polylines[0].closed);

  QorMassRecordingStream shaded(&mDb);
  // In a shaded view the body is still drawn, but the marker's lines are left out.
  shaded.pushShadeMode(kQorDrawShaded);
  drawGroup(plan, group, shaded);
  EXPECT_EQ(shaded.bodies, 1);
  EXPECT_TRUE(shaded.polylines.empty());
}

TEST_F(QorMassGroupTest, TheModelMarkerIsTwoBlocksOfFullAndHalfHeight)
{
  const KyDbObjectId group = addGroup({{addBox(1, 1, 1), kQorMassGroupAdd}});
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
    // The raised location shows that the marker is drawn at the group's place; the loop below
    // takes the 10 off again.
    g->setLocation(KyGePoint3d(0, 0, 10));
  }
  QorDbDispRepMassGroupModel model;
  model.setDispPropsId(addMarkerProps(mDb, 4.0));
  QorMassRecordingStream stream(&mDb);
  drawGroup(model, group, stream);
  // Front: two squares and four sides; back: two L outlines and six sides,
  // standing on the group's location.
  ASSERT_EQ(stream.polylines.size(), 14u);
  for (auto& polyline : stream.polylines)
    for (KyGePoint3d& p : polyline.points)
      p.z -= 10;
  // Index 1 is the upper front square, at the marker's full size of 4, and index 7 the upper back
  // outline, at half of it.
  double frontTop = 0, backTop = 0;
  for (const KyGePoint3d& p : stream.polylines[1].points)
    frontTop = std::max(frontTop, p.z);
  for (const KyGePoint3d& p : stream.polylines[7].points)
    backTop = std::max(backTop, p.z);
  EXPECT_EQ(frontTop, 4.0);
  EXPECT_EQ(backTop, 2.0);
  // The L outline has six corners and is closed by the flag, unlike the flat marker's squares.
  EXPECT_EQ(stream.polylines[6].points.size(), 6u);
  EXPECT_TRUE(stream.polylines[6].closed);
}

/// Keeps the selection marker each polyline is drawn under; auxiliary
/// graphics as asked.
class QorMarkedStream : public QorMassRecordingStream {
public:
  using QorMassRecordingStream::QorMassRecordingStream;
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override
  {
    // The marker has to be noted while the polyline is being drawn, as the stream is back at 0
    // once the group is done.
    markers.push_back(currentSelectionMarker());
    // Passing the call on keeps the base class recording, so polylines can be checked beside the
    // markers.
    QorMassRecordingStream::polylinePrimitive(points, count, closed, kind, normal);
  }
  bool drawsAuxiliaryGraphics() const override { return auxiliary; }
  std::vector<std::intptr_t> markers;
  // Tests can switch this off before drawing to get a stream without auxiliary graphics.
  bool auxiliary = true;
};

TEST_F(QorMassGroupTest, FlatMarkersArePickableAtTheGroupsPlaceAndTheModelMarkerIsAuxiliary)
{
  const KyDbObjectId group = addGroup({{addBox(1, 1, 1), kQorMassGroupAdd}});
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
    g->setLocation(KyGePoint3d(5, 0, 0));
  }
  const KyDbObjectId props = addMarkerProps(mDb, 4.0);
  QorDbDispRepMassGroup general;
  QorDbDispRepMassGroupPlan plan;
  // The cast gives both entries the same pointer type, which the braced list needs for its type to
  // be deduced.
  for (QorDbDispRepMassGroup* rep : {&general, static_cast<QorDbDispRepMassGroup*>(&plan)}) {
    SCOPED_TRACE(rep == &general ? "general" : "plan");
    rep->setDispPropsId(props);
    QorMarkedStream stream(&mDb);
    drawGroup(*rep, group, stream);
    EXPECT_EQ(stream.bodies, 1);
    ASSERT_EQ(stream.polylines.size(), 2u);
    // The corners of the marker at the origin, moved by the location: -1 + 5 = 4 here and -2 + 5 =
    // 3 for the back outline.
    EXPECT_TRUE(stream.polylines[0].points[0].isEqualTo(KyGePoint3d(4, -1, 0)));
    EXPECT_TRUE(stream.polylines[1].points[2].isEqualTo(KyGePoint3d(3, -2, 0)));
    // Both squares carry the same selection marker, so picking either one means the same thing.
    EXPECT_EQ(stream.markers, (std::vector<std::intptr_t>{2147483547, 2147483547}));
    // The drawing must leave the stream as it found it: the selection marker at 0 and the
    // transform at identity, or later objects would be picked or placed wrongly.
    EXPECT_EQ(stream.currentSelectionMarker(), 0);
    EXPECT_TRUE(stream.modelTransform().isEqualTo(KyGeMatrix3d::kIdentity));
  }
  QorDbDispRepMassGroupModel model;
  model.setDispPropsId(props);
  QorMarkedStream shown(&mDb), plain(&mDb);
  // With auxiliary graphics off, the model marker disappears and the body stays.
  plain.auxiliary = false;
  drawGroup(model, group, shown);
  drawGroup(model, group, plain);
  EXPECT_EQ(shown.polylines.size(), 14u);
  // The model marker's lines don't carry the selection marker that the flat one uses.
  EXPECT_EQ(std::count(shown.markers.begin(), shown.markers.end(), 2147483547), 0);
  EXPECT_TRUE(plain.polylines.empty());
  EXPECT_EQ(plain.bodies, 1);
  EXPECT_TRUE(shown.modelTransform().isEqualTo(KyGeMatrix3d::kIdentity));
  // General, model and plan are their own categories.
  const std::pair<QorDbDispRep*, int> categories[] = {{&general, 0}, {&model, 2}, {&plan, 1}};
  for (const auto& [rep, category] : categories) {
    std::string name, expected;
    rep->getCategoryName(name);
    QorDbDispRep::qorDispRepCategoryName(category, expected);
    EXPECT_EQ(name, expected) << category;
  }
}

/// Counts the bodies and polylines that reach a snap stream.
class QorCountingSnaps : public QorStreamOSnap {
public:
  using QorStreamOSnap::QorStreamOSnap;
  // Counts the call and hands it on, so the snap stream works as it does without the count.
  void body(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override
  {
    ++bodies;
    QorStreamOSnap::body(body, colors);
  }
  void polyline3d(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                  const KyGeVector3d* normal) override
  {
    ++polylines;
    QorStreamOSnap::polyline3d(points, count, closed, kind, normal);
  }
  int bodies = 0, polylines = 0;
};

TEST_F(QorMassGroupTest, SnapsFindTheBodyButNoFlatMarker)
{
  const KyDbObjectId group = addGroup({{addBox(1, 1, 1), kQorMassGroupAdd}});
  QorDbDispRepMassGroupPlan plan;
  plan.setDispPropsId(addMarkerProps(mDb, 4.0));
  QorCountingSnaps snaps(&mDb);
  KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForRead);
  snaps.pushObject(g.get());
  // Drawn directly and not through drawGroup, which takes a recording stream and drops the result
  // of the draw.
  EXPECT_EQ(plan.draw(&snaps), 1);
  snaps.popObject();
  EXPECT_EQ(snaps.bodies, 1);
  EXPECT_EQ(snaps.polylines, 0);
}

TEST_F(QorMassGroupTest, RenderTraitsNameTheBlockByTheDescriptionOrTheDefaultText)
{
  const KyDbObjectId group = addGroup({{addBox(1, 1, 1), kQorMassGroupAdd}});
  QorDbDispRepMassGroupPlan plan;
  plan.setDispPropsId(addMarkerProps(mDb, 4.0));
  QorMassRecordingStream unnamed(&mDb);
  // The switch must be on before the draw; the last stream in this test leaves it off and gets no
  // block name.
  unnamed.renderTraits = true;
  drawGroup(plan, group, unnamed);
  // The default text itself isn't compared, so the test doesn't depend on its wording.
  EXPECT_FALSE(unnamed.traitsBlock.empty());
  EXPECT_EQ(unnamed.traitsOverride, "0");
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
    ASSERT_EQ(g->setText("Tower"), Kymo::eOk);
  }
  // A new stream is used, so a name left from the first draw can't pass for the new one.
  QorMassRecordingStream named(&mDb);
  named.renderTraits = true;
  drawGroup(plan, group, named);
  EXPECT_EQ(named.traitsBlock, "Tower");
  EXPECT_NE(unnamed.traitsBlock, "Tower");
  QorMassRecordingStream none(&mDb);
  drawGroup(plan, group, none);
  EXPECT_TRUE(none.traitsBlock.empty());
}

TEST_F(QorMassGroupTest, ARecordOfAnotherClassDrawsThePlaceholder)
{
  const KyDbObjectId box = addBox(1, 1, 1);
  QorDbDispRepMassGroup general;
  KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForRead);
  QorMassRecordingStream stream(&mDb);
  stream.pushObject(element.get());
  general.draw(&stream);
  stream.popObject();
  // The element has a body of its own, so a count of 0 shows that a group representation doesn't
  // draw an object that is no group.
  EXPECT_EQ(stream.bodies, 0);
}

} // namespace

namespace {

/// Erases the entity.
void erase(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
  // The assertion returns from this helper alone and the calling test goes on. It also needs the
  // helper to return void.
  ASSERT_EQ(entity->erase(true), Kymo::eOk);
}

/// The audit's errors found and fixed on the object, checking or fixing.
template <class T> std::pair<int, int> auditOf(KyDbObjectId id, bool fix)
{
  // The flag sets both the audit and the open mode, since a fix changes the object and needs it
  // open for write.
  KyDbAuditInfo info(fix);
  KyDbOpenGuard<T> object(id, fix ? KyDbOpenMode::eForWrite : KyDbOpenMode::eForRead);
  EXPECT_EQ(object->audit(&info), Kymo::eOk);
  return {info.numErrors(), info.numFixes()};
}

TEST_F(QorMassGroupTest, AuditReportsAnErasedMemberAndDropsItWhenFixing)
{
  const KyDbObjectId kept = addBox(2, 2, 2);
  const KyDbObjectId gone = addBox(2, 2, 2, KyGePoint3d(1, 0, 0));
  const KyDbObjectId group = addGroup({{kept, kQorMassGroupAdd}, {gone, kQorMassGroupAdd}});
  // Erasing the box leaves its id in the group's member list, and that is what the audit finds.
  erase(gone);
  EXPECT_EQ(auditOf<QorDbMassGroup>(group, false), std::make_pair(1, 0));
  // The error is found again because the checking audit before it left the list alone.
  EXPECT_EQ(auditOf<QorDbMassGroup>(group, true), std::make_pair(1, 1));
  KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
  ASSERT_EQ(g->memberCount(), 1);
  int operation = -1;
  EXPECT_EQ(g->memberAt(0, operation), kept);
  EXPECT_NEAR(g->volume(), 8.0, 1e-9);
  // A purge that checks finds nothing more to remove.
  int count = 0;
  // The purge takes a pointer to this flag; a null pointer asks for no check of erased objects.
  int checking = 1;
  EXPECT_EQ(g->purgeReferences(count, &checking), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(QorMassGroupTest, ACheckingPurgeRemovesErasedMembersAndAttachedObjects)
{
  const KyDbObjectId kept = addBox(2, 2, 2);
  const KyDbObjectId gone = addBox(2, 2, 2, KyGePoint3d(1, 0, 0));
  const KyDbObjectId group = addGroup({{kept, kQorMassGroupAdd}, {gone, kQorMassGroupAdd}});
  auto made = std::make_unique<QorDbSlice>();
  const KyDbObjectId slice = append(std::move(made));
  {
    // The block closes the slice before the box is erased.
    KyDbOpenGuard<QorDbSlice> s(slice, KyDbOpenMode::eForWrite);
    s->addObject(gone);
    s->addObject(kept);
  }
  erase(gone);
  int checking = 1;
  int count = 0;
  {
    KyDbOpenGuard<QorDbMassGroup> g(group, KyDbOpenMode::eForWrite);
    EXPECT_EQ(g->purgeReferences(count, nullptr), 0);
    EXPECT_EQ(count, 0) << "without the check only null ids go";
    // The same call with the flag finds the erased member that the call without it left in place.
    EXPECT_EQ(g->purgeReferences(count, &checking), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(g->memberCount(), 1);
  }
  KyDbOpenGuard<QorDbSlice> s(slice, KyDbOpenMode::eForWrite);
  EXPECT_EQ(s->purgeReferences(count, &checking), 0);
  // The purge adds to the count it is given and doesn't reset it: 1 from the group and 1 from the
  // slice make 2.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(s->sliceImp()->attachedIds(), KyDbObjectIdArray{kept});
}

TEST_F(QorMassGroupTest, AnErasedAttachedObjectLeavesTheSliceOnAFixingAudit)
{
  const KyDbObjectId kept = addBox(2, 2, 2);
  const KyDbObjectId gone = addBox(2, 2, 2, KyGePoint3d(5, 0, 0));
  auto made = std::make_unique<QorDbSlice>();
  made->setLocation(KyGePoint3d(0, 0, 1));
  const KyDbObjectId id = append(std::move(made));
  {
    KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
    slice->addObject(kept);
    slice->addObject(gone);
  }
  erase(gone);
  EXPECT_EQ(auditOf<QorDbSlice>(id, false), std::make_pair(1, 0));
  // The slice follows the same rule as the group: checking reports 1 error and fixes none, and
  // fixing reports the same error and removes the id.
  EXPECT_EQ(auditOf<QorDbSlice>(id, true), std::make_pair(1, 1));
  KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(slice->sliceImp()->attachedIds(), KyDbObjectIdArray{kept});
}

} // namespace
