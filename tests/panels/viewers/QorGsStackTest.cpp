// QorGsStackTest.cpp - the viewer's unbounded stacks and the doubly linked
// nodes they are made of: linking a free node on either side, refusing one
// that is not free, and unlinking from the middle of a chain.
#include "QorGsStack.h"

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

/// Walks the chain forwards from `first` and backwards from the last node,
/// naming each node by its position in `nodes`; the two walks must agree.
std::string chainFrom(QorGs_Link* first, const std::vector<QorGs_Link*>& nodes)
{
  const auto name = [&nodes](const QorGs_Link* node) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i] == node)
        return std::string(1, char('a' + i));
    return std::string("?");
  };
  std::string forwards, backwards;
  QorGs_Link* last = first;
  for (QorGs_Link* node = first; node; node = node->next()) {
    forwards += name(node);
    last = node;
  }
  for (QorGs_Link* node = last; node; node = node->previous())
    backwards = name(node) + backwards;
  return forwards == backwards ? forwards : forwards + " but back " + backwards;
}

class QorGsLinkTest : public ::testing::Test {
protected:
  QorGs_Link a, b, c, d;
  std::vector<QorGs_Link*> nodes{&a, &b, &c, &d};
};

TEST_F(QorGsLinkTest, AFreeNodeGoesBetweenTwoLinkedOnes)
{
  ASSERT_EQ(a.insertAfter(&c), &c);
  EXPECT_EQ(chainFrom(&a, nodes), "ac");
  EXPECT_EQ(c.insertBefore(&b), &b) << "before the second: in the middle";
  EXPECT_EQ(chainFrom(&a, nodes), "abc");
  EXPECT_EQ(a.insertAfter(&d), &d) << "after the first: in the middle";
  EXPECT_EQ(chainFrom(&a, nodes), "adbc");
}

TEST_F(QorGsLinkTest, BeforeTheFirstANodeStartsTheChain)
{
  ASSERT_EQ(a.insertAfter(&b), &b);
  EXPECT_EQ(a.insertBefore(&c), &c);
  EXPECT_EQ(chainFrom(&c, nodes), "cab");
  EXPECT_EQ(c.previous(), nullptr);
}

TEST_F(QorGsLinkTest, ANodeNotFreeOrItselfIsRefusedAndNothingMoves)
{
  ASSERT_EQ(a.insertAfter(&b), &b);
  ASSERT_EQ(b.insertAfter(&c), &c);
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "before" : "after");
    const auto insert = [before](QorGs_Link& at, QorGs_Link* node) {
      return before ? at.insertBefore(node) : at.insertAfter(node);
    };
    EXPECT_EQ(insert(d, &b), nullptr) << "linked already";
    EXPECT_EQ(insert(c, &a), nullptr) << "the end of a chain is linked too";
    EXPECT_EQ(insert(d, &d), nullptr) << "itself";
    EXPECT_EQ(insert(d, nullptr), nullptr);
    EXPECT_EQ(chainFrom(&a, nodes), "abc");
    EXPECT_TRUE(d.isFree());
  }
}

TEST_F(QorGsLinkTest, UnlinkingJoinsTheNeighboursAndFreesTheNode)
{
  ASSERT_EQ(a.insertAfter(&b), &b);
  ASSERT_EQ(b.insertAfter(&c), &c);
  b.unlink();
  EXPECT_TRUE(b.isFree());
  EXPECT_EQ(chainFrom(&a, nodes), "ac");
  c.unlink();
  EXPECT_EQ(chainFrom(&a, nodes), "a");
  EXPECT_TRUE(a.isFree()) << "alone again";
  EXPECT_EQ(a.insertAfter(&b), &b) << "and it links again";
}

TEST(QorGsStack, PopsInReverseOrderAndGivesTheDefaultWhenEmpty)
{
  QorGs_Stack<int> stack;
  EXPECT_TRUE(stack.isEmpty());
  EXPECT_EQ(stack.pop(), 0);
  EXPECT_EQ(stack.top(), 0);
  constexpr int kMany = 1000; // no depth limit
  for (int i = 1; i <= kMany; ++i)
    stack.push(i);
  EXPECT_EQ(stack.count(), std::size_t(kMany));
  EXPECT_EQ(stack.top(), kMany);
  for (int i = kMany; i > kMany - 3; --i)
    EXPECT_EQ(stack.pop(), i);
  stack.push(7);
  EXPECT_EQ(stack.pop(), 7);
  EXPECT_EQ(stack.top(), kMany - 3);
  stack.clear();
  EXPECT_TRUE(stack.isEmpty());
  EXPECT_EQ(stack.pop(), 0);
}

} // namespace
