// QorUiFvRefusedRenameTest.cpp - a name that the document refuses leaves the
// name box marked as changed, so that the name is offered again, and the
// component keeps its name.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"
#include "QorUiFvGridAssemblyComponent.h"

namespace {

/// A view that renames divisions through the document.
class DivisionNamingView : public QorUiFvGridAssemblyComponent {
public:
  DivisionNamingView() : QorUiFvGridAssemblyComponent(1973) {}
  QorUniqueNameValidator* nameValidator() override
  {
    return GetDocument() ? GetDocument()->validatorForKind(kQorGaCompDivision) : nullptr;
  }
  Kymo::ErrorStatus commit(QorEditBoxSymbolName& box, QorGeNestedGridDivision* division)
  {
    return applyName(box, true, [&](QorEditBoxSymbolName& named) {
      return GetDocument()->renameDivision(this, division, named.name());
    });
  }
};

class QorUiFvRefusedRenameTest : public QorUiDocGaCompBaseTest {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    doc.AddView(&naming);
  }
  void TearDown() override
  {
    doc.RemoveView(&naming);
    QorUiDocGaCompBaseTest::TearDown();
  }
  DivisionNamingView naming;
  QorEditBoxSymbolName box{"Name"};
};

TEST_F(QorUiFvRefusedRenameTest, ANameTooLongForTheDivisionStaysOfferedAndChangesNothing)
{
  QorGeNestedGridDivision* division = set().divisionAt(0);
  ASSERT_NE(division, nullptr);
  const std::string before = division->name();
  box.setName(std::string(QorImpObj::kMaxNameLength + 1, 'B'), true);
  view.heard_.clear();
  EXPECT_NE(naming.commit(box, division), Kymo::eOk);
  EXPECT_EQ(division->name(), before);
  EXPECT_TRUE(box.valueChanged) << "offered again at the next exchange";
  EXPECT_TRUE(view.heard_.empty()) << "no view hears of a rename";
  EXPECT_FALSE(naming.isRenaming());
}

} // namespace
