// KyQorUkLayerDescriptiveFieldTest.cpp - description trees found ignoring
// case, component lists with their tree levels, descriptions of values and
// the description order's entries.
#include <gtest/gtest.h>

#include "KyQorUkLayerStandard.h"

namespace {

// child() and hasChild() ignore case, while count() and at() on children() go by the exact code.
// That is how the test still reaches the first "WALL" once "Wall" hides it from lookups.
TEST(LayerFieldDescription, ChildrenAreFoundIgnoringCaseAndTheLastCodeOfACaseIsFound)
{
  LayerFieldDescription root;
  root.addChild("WALL", "Walls")->addChild("-F", "Full height");
  ASSERT_TRUE(root.child("wall"));
  EXPECT_EQ(root.child("wall")->description(), "Walls");
  // A code differing only in case is kept beside the first, subtree and all;
  // lookups find the one stored last.
  root.addChild("Wall", "Other walls");
  EXPECT_EQ(root.children().size(), 2u);
  EXPECT_EQ(root.child("WALL")->description(), "Other walls");
  ASSERT_TRUE(root.children().count("WALL"));
  EXPECT_TRUE(root.children().at("WALL")->hasChild("-F"));
  // Storing under the same code replaces that entry only.
  root.addChild("Wall", "Walls again");
  EXPECT_EQ(root.children().size(), 2u);
  EXPECT_EQ(root.child("wall")->description(), "Walls again");
  // "wALL" is neither of the two stored spellings. Since hasChild() ignores case and then finds
  // nothing, the removal must take out both "WALL" and "Wall"; dropping just the last one stored
  // would bring the first back into view.
  root.removeChild("wALL");
  EXPECT_FALSE(root.hasChild("WALL"));
}

TEST(LayerFieldDescription, AnArchiveWithCodesDifferingInCaseKeepsBoth)
{
  LayerFieldDescription root("top");
  root.addChild("WALL", "Walls")->addChild("-F", "Full height");
  root.addChild("Wall", "Other walls");
  CMemFile file;
  {
    // The archive lives in a block of its own because its destructor flushes what is still
    // buffered into the memory file. Reading before that could meet a cut-off tree.
    CArchive out(&file, CArchive::store);
    root.serializeFields(out, 2);
  }
  // Storing leaves the file position at the end, so loading has to start from the beginning again.
  file.SeekToBegin();
  CArchive in(&file, CArchive::load);
  LayerFieldDescription read;
  read.serializeFields(in, 2);
  ASSERT_EQ(read.children().size(), 2u);
  EXPECT_TRUE(read.children().at("WALL")->hasChild("-F"));
  EXPECT_EQ(read.children().at("Wall")->description(), "Other walls");
}

TEST(LayerFieldDescription, CloneCopiesTheWholeSubtree)
{
  LayerFieldDescription root("top");
  // addChild() returns the node it stored, so the chain goes one level deeper with each call and
  // setFlag() lands on "-W", not on "A".
  root.addChild("A", "Arch")->addChild("-W", "Walls")->setFlag(true);
  const auto copy = root.clone();
  EXPECT_EQ(copy->description(), "top");
  ASSERT_TRUE(copy->child("A") && copy->child("A")->child("-W"));
  EXPECT_EQ(copy->child("A")->child("-W")->description(), "Walls");
  EXPECT_TRUE(copy->child("A")->child("-W")->flag());
}

TEST(LayerDescriptiveField, ComponentListHoldsThirtyOneAndRefusesGaps)
{
  KyQorUkLayerDescriptiveField field;
  // A component may go in at positions 0 up to the current count. The list is empty here, so
  // position 1 would leave a gap.
  EXPECT_FALSE(field.insertComponent(1, 0, nullptr));
  for (int i = 0; i < KyQorUkLayerDescriptiveField::kMaxComponents; ++i)
    ASSERT_TRUE(field.insertComponent(i, i, nullptr)) << i;
  // Position 0 would be a valid place, so it is the full list of 31 that refuses here.
  EXPECT_FALSE(field.insertComponent(0, 3, nullptr));
  EXPECT_EQ(field.componentCount(), 31);
  EXPECT_EQ(field.componentAt(30), 30);
  // A position outside the list gives 0, which is also a real component index, the one at position
  // 0 here. Callers have to compare with componentCount() to tell the two apart.
  EXPECT_EQ(field.componentAt(31), 0);
  EXPECT_EQ(field.componentAt(-1), 0);
}

TEST(LayerDescriptiveField, InsertingWithACodeAddsATreeLevel)
{
  KyQorUkLayerDescriptiveField field;
  field.insertComponent(0, 0, nullptr);
  field.root().addChild("A", "Arch")->addChild("-W", "Walls");
  // The new level goes in at depth 1: A > -W becomes A > -X > -W.
  field.insertComponent(1, 1, "-X");
  // A keeps its description and gets a copy of itself under -X.
  const LayerFieldDescription* a = field.root().child("A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->description(), "Arch");
  // Exactly one child means "-W" no longer hangs directly under "A" as well as under "-X".
  ASSERT_EQ(a->children().size(), 1u);
  ASSERT_TRUE(a->child("-X"));
  EXPECT_EQ(a->child("-X")->description(), "Arch");
  EXPECT_TRUE(a->child("-X")->hasChild("-W"));
}

TEST(LayerDescriptiveField, RemovingALevelKeepsTheChildrenOfTheNamedCode)
{
  KyQorUkLayerDescriptiveField field;
  field.insertComponent(0, 0, nullptr);
  field.insertComponent(1, 1, nullptr);
  field.insertComponent(2, 2, nullptr);
  LayerFieldDescription* a = field.root().addChild("A", "Arch");
  a->addChild("-P", "Plan")->addChild("-1", "One");
  a->addChild("-Q", "Other")->addChild("-2", "Two");
  // The level at position 1 holds "-P" and "-Q". Both nodes go, and only the children of the named
  // "-Q" move up to "A", so "-2" stays and "-1" is lost. The component list 0, 1, 2 becomes 0, 2.
  ASSERT_TRUE(field.removeComponentAt(1, "-Q"));
  EXPECT_EQ(field.componentCount(), 2);
  EXPECT_EQ(field.componentAt(1), 2);
  ASSERT_TRUE(field.root().child("A"));
  EXPECT_TRUE(field.root().child("A")->hasChild("-2"));
  EXPECT_FALSE(field.root().child("A")->hasChild("-1"));
}

TEST(LayerDescriptiveField, ComponentRemovedRenumbersTheRest)
{
  KyQorUkLayerDescriptiveField field;
  field.insertComponent(0, 0, nullptr);
  field.insertComponent(1, 2, nullptr);
  // componentRemoved() and componentInserted() take the component's index in the standard, not a
  // position in this list. Component 1 isn't in the list 0, 2, so nothing is dropped and 2 becomes
  // 1.
  field.componentRemoved(1, nullptr);
  EXPECT_EQ(field.componentAt(1), 1);
  // Indices at or above the inserted one go up by one: 0, 1 becomes 1, 2.
  field.componentInserted(0);
  EXPECT_EQ(field.componentAt(0), 1);
  EXPECT_EQ(field.componentAt(1), 2);
  // This time component 1 is in the list, at position 0. It is dropped and the 2 behind it becomes
  // 1, leaving one entry.
  field.componentRemoved(1, nullptr);
  EXPECT_EQ(field.componentCount(), 1);
  EXPECT_EQ(field.componentAt(0), 1);
}

struct DescribeCase {
  // Used as the suffix of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> values;
  const char* description;
};

class DescribeTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeTest, DescribesByTheDeepestNodeReached)
{
  KyQorUkLayerDescriptiveField field;
  field.setName("Discipline");
  LayerFieldDescription* a = field.root().addChild("A", "Architectural");
  a->addChild("-WALL", "Walls");
  // The empty descriptions of "-DOOR" and "B" separate a node that is reached but says nothing
  // from a node that isn't there.
  a->addChild("-DOOR", "");
  field.root().addChild("B", "");
  EXPECT_EQ(field.descriptionOf(GetParam().values), GetParam().description);
}

// For A, -ROOF the walk stops at "A", the deepest node there is, and gives its text. For A, -DOOR
// it reaches "-DOOR", whose text is empty; it doesn't go back to "Architectural" but gives the
// field's name, a space and the joined values. With all values empty the result is empty too,
// without the field's name.
INSTANTIATE_TEST_SUITE_P(
    Values, DescribeTest,
    ::testing::Values(
        DescribeCase{"FullPath", {"A", "-WALL"}, "Walls"},
        DescribeCase{"MissingSecondFallsBackToFirst", {"A", "-ROOF"}, "Architectural"},
        DescribeCase{"NoDescriptionGivesNameAndValues", {"B", "-WALL"}, "Discipline B-WALL"},
        DescribeCase{"EmptyNodeDescription", {"A", "-DOOR"}, "Discipline A-DOOR"},
        DescribeCase{"AllEmptyValues", {"", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerDescriptionOrder, RemovingAFieldDropsItsEntriesAndRenumbers)
{
  KyQorUkLayerStandard standard;
  DescriptionSpecification& order = standard.descriptionOrder();
  order.append(0, "a");
  // Entries are taken for fields 1 and 2 although the standard was only just made and no
  // descriptive field has been added: append() doesn't check the index against the fields.
  order.append(1, "b");
  order.append(2, "c");
  // The entry for field 1, "b", goes, and the entry for field 2 becomes one for field 1, so "c"
  // still means the same field as before.
  order.descriptiveFieldRemoved(1);
  ASSERT_EQ(order.count(), 2);
  EXPECT_EQ(order.fieldIndexAt(0), 0);
  EXPECT_EQ(order.textAt(1), "c");
  EXPECT_EQ(order.fieldIndexAt(1), 1);
  order.descriptiveFieldInserted(1);
  EXPECT_EQ(order.fieldIndexAt(1), 2);
}

TEST(LayerDescriptionOrder, UnownedRefusesChanges)
{
  // Made on its own instead of being taken from a standard, so it has no owner.
  DescriptionSpecification loose;
  EXPECT_FALSE(loose.append(0, "x"));
  EXPECT_EQ(loose.count(), 0);
}

/// A field over components 0, 1, 2 with A (Plan: One; Other: Two) and B (Plan).
void fillThreeLevels(KyQorUkLayerDescriptiveField& field)
{
  for (int i = 0; i < 3; ++i)
    field.insertComponent(i, i, nullptr);
  LayerFieldDescription* a = field.root().addChild("A", "Arch");
  a->addChild("-P", "Plan")->addChild("-1", "One");
  a->addChild("-Q", "Other")->addChild("-2", "Two");
  // "-P" stands under both "A" and "B", so a change that handles only the first node of a level
  // shows up in the tests.
  field.root().addChild("B", "Build")->addChild("-P", "Plan")->addChild("-3", "Three");
}

TEST(LayerDescriptiveField, RemovingALevelByAnUnknownCodeKeepsTheFirstChildsChildren)
{
  KyQorUkLayerDescriptiveField field;
  fillThreeLevels(field);
  // Neither "A" nor "B" has a "-Z". Each node then keeps the children of its own first child: "-P"
  // with "-1" under "A", "-P" with "-3" under "B".
  ASSERT_TRUE(field.removeComponentAt(1, "-Z"));
  const LayerFieldDescription* a = field.root().child("A");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->hasChild("-1"));
  EXPECT_FALSE(a->hasChild("-2"));
  ASSERT_TRUE(field.root().child("B"));
  EXPECT_TRUE(field.root().child("B")->hasChild("-3")) << "every node at the level";
}

TEST(LayerDescriptiveField, ALevelInsertedReachesEveryNodeAtItsDepth)
{
  KyQorUkLayerDescriptiveField field;
  fillThreeLevels(field);
  // Component 3 goes in at position 2, giving 0, 1, 3, 2. Each node at depth 2 gets a single child
  // "-X", which takes over a copy of its description and its former children.
  ASSERT_TRUE(field.insertComponent(2, 3, "-X"));
  EXPECT_EQ(field.componentCount(), 4);
  EXPECT_EQ(field.componentAt(2), 3);
  EXPECT_EQ(field.componentAt(3), 2);
  for (const char* path : {"A/-P", "A/-Q", "B/-P"}) {
    SCOPED_TRACE(path);
    const std::string text = path;
    const LayerFieldDescription* node =
        field.root().child(text.substr(0, 1))->child(text.substr(2));
    ASSERT_TRUE(node);
    ASSERT_EQ(node->children().size(), 1u);
    const LayerFieldDescription* copy = node->child("-X");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->description(), node->description());
    EXPECT_EQ(copy->children().size(), 1u);
  }
  // At depth 0 the root itself moves down under the code.
  ASSERT_TRUE(field.insertComponent(0, 4, "Z"));
  ASSERT_EQ(field.root().children().size(), 1u);
  ASSERT_TRUE(field.root().child("Z"));
  EXPECT_TRUE(field.root().child("Z")->hasChild("B"));
}

TEST(LayerDescriptiveField, ComponentChangesLeaveLowerIndicesAndRemoveByTheCode)
{
  KyQorUkLayerDescriptiveField field;
  fillThreeLevels(field);
  // The list 0, 1, 2 becomes 0, 2, 3, as only indices from 1 upwards move.
  field.componentInserted(1);
  EXPECT_EQ(field.componentAt(0), 0);
  EXPECT_EQ(field.componentAt(1), 2);
  EXPECT_EQ(field.componentAt(2), 3);
  // Component 2 now sits at position 1, so the tree loses its level 1 and keeps what was under
  // "-Q". The 3 behind it becomes 2, leaving 0, 2.
  field.componentRemoved(2, "-Q");
  ASSERT_EQ(field.componentCount(), 2);
  EXPECT_EQ(field.componentAt(1), 2);
  EXPECT_TRUE(field.root().child("A")->hasChild("-2"));
  EXPECT_FALSE(field.root().child("A")->hasChild("-1"));
}

TEST(LayerDescriptionOrder, EntriesAreInsertedSetAndAppendedAtTheEnd)
{
  KyQorUkLayerStandard standard;
  DescriptionSpecification& order = standard.descriptionOrder();
  ASSERT_TRUE(order.append(0, "a"));
  // The arguments are the position, the field's index and the text. The entries are now "c", "a",
  // so position 3 in the next call lies past the end and is refused.
  ASSERT_TRUE(order.insertAt(0, 2, "c"));
  EXPECT_FALSE(order.insertAt(3, 1, "x"));
  ASSERT_TRUE(order.setAt(2, 1, "b")) << "at the count: appended";
  ASSERT_TRUE(order.setAt(1, 3, "d"));
  ASSERT_EQ(order.count(), 3);
  const std::vector<std::pair<int, std::string>> want = {{2, "c"}, {3, "d"}, {1, "b"}};
  for (int i = 0; i < order.count(); ++i) {
    EXPECT_EQ(order.fieldIndexAt(i), want[i].first) << i;
    EXPECT_EQ(order.textAt(i), want[i].second) << i;
  }
  // The entry for field 2 becomes one for 3 and the entry for field 3 one for 4, while the entry
  // for field 1 stays. The entries' own order doesn't change.
  order.descriptiveFieldInserted(2);
  EXPECT_EQ(order.fieldIndexAt(0), 3);
  EXPECT_EQ(order.fieldIndexAt(2), 1) << "below the new field: kept";
}

} // namespace
