// QorUiDocGaNewComponentsTest.cpp - a component the editor makes from
// another is a copy of it under a free name of its own.
#include "QorUiDocGaCompFixture.h"

namespace {

// Has the document make a new component from a template held in memory, then checks that the
// template's own value came across while its name did not. One parameterised test serves four
// kinds: the case's kind picks the template that goes in, is passed on to the document, and
// decides which value is compared at the end.
struct NewFromTemplateCase {
  const char* name;
  int kind;
};

class QorUiDocGaNewFromTemplateTest : public QorUiDocGaCompBaseTest,
                                      public ::testing::WithParamInterface<NewFromTemplateCase> {};

TEST_P(QorUiDocGaNewFromTemplateTest, TheCopyKeepsTheTemplatesValuesAndTakesAFreeName)
{
  const int kind = GetParam().kind;
  QorGeNestedGridInfillDef infill;
  ASSERT_EQ(infill.setOffset(42.5), Kymo::eOk);
  ASSERT_EQ(infill.setName("Template"), Kymo::eOk);
  QorGeNestedGridDivisionManual division; // a repeat division is what no template gives
  ASSERT_EQ(division.setName("Template"), Kymo::eOk);
  QorGeNestedGridEdgeDef edge;
  ASSERT_EQ(edge.setWidth(42.5), Kymo::eOk);
  ASSERT_EQ(edge.setName("Template"), Kymo::eOk);
  // Boundary and internal edges both take the last branch and share one edge template, so the kind
  // argument alone tells the document which of the two to make. The casts give the branches one
  // pointer type, which the conditional operator needs.
  const QorImpObj* templ = kind == kQorGaCompInfill     ? static_cast<const QorImpObj*>(&infill)
                           : kind == kQorGaCompDivision ? static_cast<const QorImpObj*>(&division)
                                                        : static_cast<const QorImpObj*>(&edge);
  QorImpObj* made = doc.newComponentOfKind(kind, templ);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(doc.displayName(made), "Template");
  // The copy's name must also be known to the validator of its own kind, so it counts as taken
  // from now on.
  EXPECT_TRUE(doc.validatorForKind(kind)->contains(doc.displayName(made)));
  if (auto* madeInfill = dynamic_cast<QorGeNestedGridInfillDef*>(made))
    EXPECT_EQ(madeInfill->offset(), 42.5);
  else if (kind == kQorGaCompDivision)
    EXPECT_EQ(QorUiDocGaCompBase::divisionKind(made), 3) << "a manual division stays manual";
  else
    EXPECT_EQ(static_cast<QorGeNestedGridEdgeDef*>(made)->width(), 42.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaNewFromTemplateTest,
    ::testing::Values(NewFromTemplateCase{"AnInfill", kQorGaCompInfill},
                      NewFromTemplateCase{"ADivision", kQorGaCompDivision},
                      NewFromTemplateCase{"ABoundaryEdge", kQorGaCompBoundaryEdge},
                      NewFromTemplateCase{"AnInternalEdge", kQorGaCompInternalEdge}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
