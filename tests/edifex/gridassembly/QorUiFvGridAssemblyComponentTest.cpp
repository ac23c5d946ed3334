// QorUiFvGridAssemblyComponentTest.cpp - what every component view shares:
// its name boxes check against the names of the kind it edits, and a
// committed name is applied once, through the document.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"
#include "QorUiFvGridAssemblyComponent.h"

namespace {

/// A view of the division names, as the division editor is.
class NamingView : public QorUiFvGridAssemblyComponent {
public:
  NamingView() : QorUiFvGridAssemblyComponent(1973) {}
  QorUniqueNameValidator* nameValidator() override
  {
    // The view has no document before AddView and none after RemoveView, so the validator is
    // looked up afresh on each call and is null while the view is detached.
    return GetDocument() ? GetDocument()->validatorForKind(kQorGaCompDivision) : nullptr;
  }
  /// Applies the box's name to the division; `reenter` commits again from
  /// inside the rename, as a box losing the focus meanwhile would.
  Kymo::ErrorStatus commit(QorEditBoxSymbolName& box, QorGeNestedGridDivision* division,
                           bool canRename, bool reenter)
  {
    // With `reenter` the inner applyName runs while the outer one is still inside its callback, on
    // the same box. The inner callback only counts, so a count of 0 shows that the second commit
    // was turned away before it reached a rename.
    return applyName(box, canRename, [&](QorEditBoxSymbolName& named) {
      if (reenter)
        nested = applyName(named, true, [&](QorEditBoxSymbolName&) {
          ++innerRenames;
          return Kymo::eOk;
        });
      return GetDocument()->renameDivision(this, division, named.name());
    });
  }
  // Starts as eOk, so an eInvalidInput found here later can only come from a nested commit that
  // ran and was refused.
  Kymo::ErrorStatus nested = Kymo::eOk;
  int innerRenames = 0;
};

class QorUiFvGridAssemblyComponentTest : public QorUiDocGaCompBaseTest {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    doc.AddView(&naming);
    division = set().divisionAt(0);
    ASSERT_NE(division, nullptr);
    second = doc.newDivision(nullptr);
    ASSERT_NE(second, nullptr);
  }
  void TearDown() override
  {
    // The document holds a pointer to naming, a plain member of the fixture, so the view has to be
    // taken out before the fixture goes away.
    doc.RemoveView(&naming);
    QorUiDocGaCompBaseTest::TearDown();
  }
  NamingView naming;
  QorGeNestedGridDivision* division = nullptr;
  QorGeNestedGridDivision* second = nullptr;
  QorEditBoxSymbolName box{"Name"};
};

TEST_F(QorUiFvGridAssemblyComponentTest, ANameBoxRefusesTheNamesOfItsKindButTheShownOne)
{
  naming.setupNameBox(box);
  std::string taken = second->name();
  EXPECT_FALSE(box.parseName(taken, false)) << "another division holds it";
  std::string free = "Bays Of Nine";
  EXPECT_TRUE(box.parseName(free, false));
  // From here on the shown name is exempt from the check, while the name of the second division
  // must still be refused.
  naming.refreshNameBox(box, division->name());
  std::string own = division->name();
  EXPECT_TRUE(box.parseName(own, false)) << "the shown division may keep its name";
  taken = second->name();
  EXPECT_FALSE(box.parseName(taken, false));
}

struct NameCommitCase {
  const char* name;
  bool canRename;
  bool reenter;
  Kymo::ErrorStatus status;
  bool renamed;
  // The box's valueChanged expected after the commit: cleared once the name is applied, still set
  // when it is refused.
  bool flagStaysSet;
};

class QorUiFvNameCommitTest : public QorUiFvGridAssemblyComponentTest,
                              public ::testing::WithParamInterface<NameCommitCase> {};

TEST_P(QorUiFvNameCommitTest, ACommittedNameIsAppliedOnceThroughTheDocument)
{
  const NameCommitCase& c = GetParam();
  const std::string before = division->name();
  box.setName("Bays Of Nine", true);
  // Adding the second division may already have sent hints; dropping them leaves only those that
  // this commit causes.
  view.heard_.clear();
  EXPECT_EQ(naming.commit(box, division, c.canRename, c.reenter), c.status);
  EXPECT_EQ(division->name() == "Bays Of Nine", c.renamed);
  EXPECT_EQ(division->name() == before, !c.renamed);
  EXPECT_EQ(box.valueChanged, c.flagStaysSet) << "a refused name is offered again";
  EXPECT_EQ(naming.innerRenames, 0) << "a commit while renaming is ignored";
  EXPECT_FALSE(naming.isRenaming());
  const bool heard = std::ranges::any_of(view.heard_, [](const HeardHint& h) {
    return h.hint == QorUiDocGaCompBase::kHintDivisionRenamed;
  });
  EXPECT_EQ(heard, c.renamed) << "the other views hear of the new name";
  if (c.reenter)
    EXPECT_EQ(naming.nested, Kymo::eInvalidInput);
}

// In the third case the outer rename returns eOk and takes effect although the commit made inside
// it gets eInvalidInput: refusing the inner one must not spoil the outer one.
INSTANTIATE_TEST_SUITE_P(Cases, QorUiFvNameCommitTest,
                         ::testing::Values(NameCommitCase{"AFreeName", true, false, Kymo::eOk, true,
                                                          false},
                                           NameCommitCase{"AComponentThatTakesNoName", false, false,
                                                          Kymo::eInvalidInput, false, true},
                                           NameCommitCase{"ASecondCommitWhileRenaming", true, true,
                                                          Kymo::eOk, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
