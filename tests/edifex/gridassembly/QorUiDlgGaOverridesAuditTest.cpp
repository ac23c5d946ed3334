// QorUiDlgGaOverridesAuditTest.cpp - what the override worksheets show and
// let the user reach as they open and after the "none" buttons are clicked.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorUiDlgGaOverrides.h"

namespace {

/// A worksheet that notes, as OK is pressed, which of `watched` are
/// enabled and what a few controls and its title say.
template <class Sheet> class QorGaOverrideWatched : public Sheet {
public:
  // The ids to watch come first and everything after them goes to the sheet's own constructor, so
  // one wrapper serves sheets that are constructed with different arguments.
  template <class... Args>
  explicit QorGaOverrideWatched(std::vector<int> watched, Args&&... args)
      : Sheet(std::forward<Args>(args)...), mWatched(std::move(watched))
  {
  }
  // The base class depends on the template parameter, so its members are reached through this->
  // here. The controls are read before the base OnOK, which ends the dialog.
  void OnOK() override
  {
    // A control the sheet does not have is noted as disabled with an empty text, instead of being
    // used through a null pointer.
    for (int id : mWatched)
      enabled[id] = this->GetDlgItem(id) && this->GetDlgItem(id)->IsWindowEnabled() != FALSE;
    for (int id : mWatched) {
      CString text;
      if (this->GetDlgItem(id))
        this->GetDlgItem(id)->GetWindowText(text);
      texts[id] = static_cast<const char*>(text);
    }
    CString title;
    this->GetWindowText(title);
    caption = static_cast<const char*>(title);
    Sheet::OnOK();
  }
  // Reading an id that was not watched adds it as false, or as an empty text below. A test that
  // expects a disabled control must therefore list its id, or it would pass without having looked.
  std::map<int, bool> enabled;
  std::map<int, std::string> texts;
  std::string caption;

private:
  std::vector<int> mWatched;
};

class QorUiDlgGaOverridesAuditTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // Two components of every kind, "Glass" at index 0 and "Stone" at index 1. Tests that open a
    // sheet on index 1 can then tell a kept choice from a fall back to the first entry.
    for (const char* name : {"Glass", "Stone"}) {
      auto infill = std::make_unique<QorGeNestedGridInfillDef>();
      infill->setName(name);
      mSet.addInfill(std::move(infill));
      auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
      division->setName(name);
      mSet.addDivision(std::move(division));
      for (bool boundary : {true, false}) {
        auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
        edge->setName(name);
        boundary ? mSet.addBoundaryEdge(std::move(edge)) : mSet.addInternalEdge(std::move(edge));
      }
    }
  }
  void TearDown() override
  {
    EXPECT_EQ(KyWinDriver::instance().failures(), mFailuresBefore);
    QorEdifexDocumentTest::TearDown();
  }

  // The sheets receive the address of this set, so it has to outlive them; they are local to the
  // tests.
  QorGaComponentSet mSet;
  int mFailuresBefore = KyWinDriver::instance().failures();
};

using Edge = QorUiDlgGaOverrideEdge;
using Infill = QorUiDlgGaOverrideInfill;
using Division = QorUiDlgGaOverrideDivision;

TEST_F(QorUiDlgGaOverridesAuditTest, TheEdgeSheetLetsTheMemberBeChosenOnlyWhileAnEdgeIsWanted)
{
  // The clicks are made in order after the sheet opens, and the last one decides: no edge and then
  // an edge ends with the member open for choosing again.
  const struct {
    const char* name;
    bool noEdgeAtStart;
    std::vector<int> clicks;
    bool none;
  } cases[] = {
      {"an edge as it opens", false, {}, false},
      {"no edge as it opens", true, {}, true},
      {"no edge clicked", false, {Edge::kNoEdgeRadio}, true},
      {"an edge clicked back", true, {Edge::kUseEdgeRadio}, false},
      {"no edge then an edge", false, {Edge::kNoEdgeRadio, Edge::kUseEdgeRadio}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGaOverrideWatched<Edge> sheet(
        {Edge::kCombo, Edge::kComboLabel, Edge::kUseEdgeRadio, Edge::kNoEdgeRadio}, nullptr, &mSet,
        mSet.internalEdgeAt(1)->id(), c.noEdgeAtStart, false);
    KyWinScript script;
    script.dialog(Edge::kTemplate);
    for (int button : c.clicks)
      script.click(button);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.isNoneChosen(), c.none);
    EXPECT_EQ(sheet.enabled[Edge::kCombo], !c.none);
    EXPECT_EQ(sheet.enabled[Edge::kComboLabel], !c.none);
    EXPECT_TRUE(sheet.enabled[Edge::kUseEdgeRadio]) << "the choice itself stays open";
    EXPECT_TRUE(sheet.enabled[Edge::kNoEdgeRadio]);
    // The edge the sheet opened with is still reported when no edge is wanted, so callers have to
    // ask isNoneChosen first.
    EXPECT_EQ(sheet.chosenEdgeId(), mSet.internalEdgeAt(1)->id());
  }
}

TEST_F(QorUiDlgGaOverridesAuditTest, TheEdgeSheetSpeaksOfTheKindOfEdgePicked)
{
  // Indexed by the boundary flag: 0 holds the texts for an internal edge, 1 those for a boundary
  // edge.
  std::map<int, std::string> said[2];
  std::string titles[2];
  for (const bool boundary : {true, false}) {
    QorGaOverrideWatched<Edge> sheet({Edge::kComboLabel, Edge::kUseEdgeRadio, Edge::kNoEdgeRadio},
                                     nullptr, &mSet, 0, false, boundary);
    KyWinScript().dialog(Edge::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    said[boundary] = sheet.texts;
    titles[boundary] = sheet.caption;
    // Opened with id 0, the sheet settles on the first edge of the kind asked for, taken from the
    // matching list of the set.
    EXPECT_EQ(sheet.chosenEdgeId(),
              boundary ? mSet.boundaryEdgeAt(0)->id() : mSet.internalEdgeAt(0)->id());
  }
  EXPECT_EQ(said[false][Edge::kUseEdgeRadio], qorEdifexText(4303));
  EXPECT_EQ(said[false][Edge::kComboLabel], qorEdifexText(4304));
  EXPECT_EQ(said[false][Edge::kNoEdgeRadio], qorEdifexText(4310));
  EXPECT_EQ(titles[false], qorEdifexText(4305));
  EXPECT_EQ(said[true][Edge::kUseEdgeRadio], qorEdifexText(4302));
  EXPECT_EQ(said[true][Edge::kNoEdgeRadio], qorEdifexText(4309));
  // Each text has to differ between the two kinds, which also covers the boundary label that is
  // not compared with a text id above.
  for (int id : {Edge::kUseEdgeRadio, Edge::kComboLabel, Edge::kNoEdgeRadio})
    EXPECT_NE(said[true][id], said[false][id]) << id;
  EXPECT_NE(titles[true], titles[false]);
}

TEST_F(QorUiDlgGaOverridesAuditTest, TheInfillSheetLetsTheInfillAndSidesBeChosenOnlyWithAnInfill)
{
  // The combo and the controls that must open and close together with it, given by their ids in
  // the sheet's template.
  const std::vector<int> chosenWithInfill = {Infill::kCombo, 7003, 2304, 1466, 1309, 1387, 1419};
  const struct {
    const char* name;
    bool noInfillAtStart;
    std::vector<int> clicks;
    bool none;
  } cases[] = {
      {"an infill as it opens", false, {}, false},
      {"no infill as it opens", true, {}, true},
      {"no infill clicked", false, {Infill::kNoInfillRadio}, true},
      {"an infill clicked back", true, {Infill::kUseInfillRadio}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two radio buttons are watched as well but kept out of the group, since they have to stay
    // enabled in every case.
    std::vector<int> watched = chosenWithInfill;
    watched.push_back(Infill::kUseInfillRadio);
    watched.push_back(Infill::kNoInfillRadio);
    QorGaOverrideWatched<Infill> sheet(watched, nullptr, &mSet, mSet.infillAt(1)->id(),
                                       c.noInfillAtStart, 0x10);
    KyWinScript script;
    script.dialog(Infill::kTemplate);
    for (int button : c.clicks)
      script.click(button);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.isNoneChosen(), c.none);
    for (int id : chosenWithInfill)
      EXPECT_EQ(sheet.enabled[id], !c.none) << id;
    EXPECT_TRUE(sheet.enabled[Infill::kUseInfillRadio]);
    EXPECT_TRUE(sheet.enabled[Infill::kNoInfillRadio]);
    EXPECT_EQ(sheet.chosenInfillId(), mSet.infillAt(1)->id());
    // Holds with no infill chosen too: closing the side controls must not drop the flags passed
    // in.
    EXPECT_EQ(sheet.edgeFlags(), 0x10) << "the sides as they came";
  }
}

TEST_F(QorUiDlgGaOverridesAuditTest, TheInfillSheetHandsBackEachSideItOpenedWith)
{
  // Four single bits, then all of them together, 0x04 + 0x08 + 0x10 + 0x20 = 0x3C, then none. One
  // bit at a time shows two sides that are swapped, which 0x3C alone would hide.
  for (const std::uint8_t flags : {0x04, 0x08, 0x10, 0x20, 0x3C, 0x00}) {
    // Cast because a std::uint8_t would be written to the trace as a character and not as a
    // number.
    SCOPED_TRACE(static_cast<int>(flags));
    // The plain sheet is enough here, as the flags can still be read after the dialog has closed.
    Infill sheet(nullptr, &mSet, mSet.infillAt(0)->id(), false, flags);
    KyWinScript().dialog(Infill::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.edgeFlags(), flags);
  }
}

TEST_F(QorUiDlgGaOverridesAuditTest, TheDivisionSheetNamesTheNestedGrid)
{
  QorGaOverrideWatched<Division> sheet({Division::kGridLabel, Division::kCombo}, nullptr, &mSet,
                                       mSet.divisionAt(1)->id(), "North column");
  KyWinScript().dialog(Division::kTemplate).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.texts[Division::kGridLabel], qorEdifexText(4318, std::string("North column")));
  // The comparison above would also hold if the text had no place for the name, so the name is
  // looked for on its own.
  EXPECT_NE(sheet.texts[Division::kGridLabel].find("North column"), std::string::npos);
  EXPECT_TRUE(sheet.enabled[Division::kCombo]);
  // The sheet was opened on the second division; the first one's id here would mean the id passed
  // in was not used.
  EXPECT_EQ(sheet.chosenDivisionId(), mSet.divisionAt(1)->id());
}

} // namespace
