// QorUiDocGaSpecifierTypeChangeTest.cpp - an assignment whose index
// specifier changes type keeps what both types share: its description.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorGeIndexSpecifier.h"
#include "QorUiDocGaCompFixture.h"

namespace {

// Gives an assignment a specifier of one type with a description, has the document apply the
// choice of the other type, and checks that a different specifier object now carries the same
// description. The cases cross two owners, the grid's default cell and its default internal edge
// assignment, with both directions of change.
enum class Start { kIndexList, kLocation };

struct TypeChangeCase {
  const char* name;
  bool internalEdge; // else the grid's default cell
  Start start;
  unsigned chosenText; // 3649 index list, 3650 location
};

class QorUiDocGaSpecifierTypeChangeTest : public QorUiDocGaCompBaseTest,
                                          public ::testing::WithParamInterface<TypeChangeCase> {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    doc.selectGrid(&sender, &grid());
  }
  // The description is set through the base pointer, so one call serves both types. The check is
  // an EXPECT because an ASSERT cannot be used in a function that returns a value.
  std::unique_ptr<QorIndexSpecifier> startingSpecifier(Start start)
  {
    std::unique_ptr<QorIndexSpecifier> made;
    if (start == Start::kIndexList)
      made = std::make_unique<QorIndexSpecifierExplicit>();
    else
      made = std::make_unique<QorIndexSpecifierLocation>();
    EXPECT_EQ(made->setDescription("North bays"), Kymo::eOk);
    return made;
  }
};

TEST_P(QorUiDocGaSpecifierTypeChangeTest, TheDescriptionOutlivesTheOldType)
{
  const TypeChangeCase& c = GetParam();
  QorGeNgEdgeAssignment* edge = grid().defaultInternalEdgeAssignment();
  QorImpObj* node = c.internalEdge ? static_cast<QorImpObj*>(edge) : &defaultCell();
  // Asks the assignment afresh on each call, because the choice replaces the specifier object and
  // a pointer fetched earlier would not follow.
  const auto specifier = [&]() -> const QorIndexSpecifier* {
    return c.internalEdge ? edge->indexSpecifier() : defaultCell().indexSpecifier();
  };
  ASSERT_EQ(c.internalEdge ? edge->setIndexSpecifier(startingSpecifier(c.start))
                           : defaultCell().setIndexSpecifier(startingSpecifier(c.start)),
            Kymo::eOk);
  // Kept for its address only: the assignment may have destroyed this object by the time the two
  // pointers are compared, so it must not be read through.
  const QorIndexSpecifier* before = specifier();
  QorUiFvGridDefinitionEditor gridView;
  ASSERT_TRUE(doc.applyIndexSpecifierChoice(&sender, &gridView, node, qorEdifexText(c.chosenText)));
  ASSERT_NE(specifier(), nullptr);
  EXPECT_NE(specifier(), before) << "the assignment holds a new specifier";
  EXPECT_EQ(specifier()->description(), "North bays");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaSpecifierTypeChangeTest,
    ::testing::Values(
        TypeChangeCase{"ACellsIndexListBecomesALocation", false, Start::kIndexList, 3650},
        TypeChangeCase{"ACellsLocationBecomesAnIndexList", false, Start::kLocation, 3649},
        TypeChangeCase{"AnInternalEdgesIndexListBecomesALocation", true, Start::kIndexList, 3650},
        TypeChangeCase{"AnInternalEdgesLocationBecomesAnIndexList", true, Start::kLocation, 3649}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
