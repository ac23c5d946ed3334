// QorUiDlgGaOverridesTest.cpp - the override worksheets as a user drives
// them over a component set of two of each kind.
#include <memory>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "QorDbProfileDef.h"
#include "QorEdifexModuleTest.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorUiDlgGaOverrides.h"
#include "QorUiDlgGridAssemblyAddEdgeProfile.h"

namespace {

// Drives the infill, division and edge override worksheets, and the sheet that adds an edge
// profile, through scripted user actions. The fixture fills one component set with a Glass and a
// Stone of each kind; the tests open a worksheet on an id from that set, queue the clicks, and
// compare ids and flags once the modal loop ends. Steps have to be queued before DoModal, which
// doesn't return until the dialog closes. Teardown also fails a test during which the driver's
// failure count changed, so a step that went wrong shows even when the result looks right.
class QorUiDlgGaOverridesTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The case tables count on this order: Glass is at index 0 and Stone at index 1 of each kind.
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
        // One branch runs, so each edge is moved once, and both edge lists end up with the same
        // two names.
        boundary ? mSet.addBoundaryEdge(std::move(edge)) : mSet.addInternalEdge(std::move(edge));
      }
    }
  }
  void TearDown() override
  {
    // The driver's count runs on across tests, so it is compared with the value taken when the
    // fixture was built, not with zero.
    EXPECT_EQ(KyWinDriver::instance().failures(), mFailuresBefore);
    QorEdifexDocumentTest::TearDown();
  }
  /// The id of the component of the kind at `index`, 0 for none.
  std::uint16_t idOf(const char* kind, int index) const
  {
    const std::string k = kind;
    if (k == "infill")
      return mSet.infillAt(index)->id();
    if (k == "division")
      return mSet.divisionAt(index)->id();
    // Whatever isn't infill, division or boundary is looked up among the internal edges.
    return (k == "boundary" ? mSet.boundaryEdgeAt(index) : mSet.internalEdgeAt(index))->id();
  }
  /// Runs the worksheet of the kind opened on `initial`, picking `pick`
  /// (empty: left as it opened) then OK; the id it gives back.
  std::uint16_t choose(const char* kind, std::uint16_t initial, const std::string& pick)
  {
    const std::string k = kind;
    // Generic because the three worksheets are separate classes that share DoModal and
    // chosenComponentId.
    auto run = [&](auto& dialog, UINT templateId, int combo) {
      KyWinScript script;
      script.dialog(static_cast<int>(templateId));
      // With no pick the combo isn't touched, so the id returned is the one the worksheet selected
      // by itself on opening.
      if (!pick.empty())
        script.select(combo, pick);
      script.click(IDOK);
      EXPECT_EQ(dialog.DoModal(), IDOK);
      return dialog.chosenComponentId();
    };
    using Infill = QorUiDlgGaOverrideInfill;
    using Edge = QorUiDlgGaOverrideEdge;
    using Division = QorUiDlgGaOverrideDivision;
    if (k == "infill") {
      Infill dialog(nullptr, &mSet, initial, false, 0);
      return run(dialog, Infill::kTemplate, Infill::kCombo);
    }
    if (k == "division") {
      Division dialog(nullptr, &mSet, initial, "Column");
      return run(dialog, Division::kTemplate, Division::kCombo);
    }
    // Both edge kinds use this class; the last argument is true for a boundary edge and false for
    // an internal one.
    Edge dialog(nullptr, &mSet, initial, false, k == "boundary");
    return run(dialog, Edge::kTemplate, Edge::kCombo);
  }

  QorGaComponentSet mSet;
  // Read during construction, before SetUp, so failures in the set-up count too.
  int mFailuresBefore = KyWinDriver::instance().failures();
};

TEST_F(QorUiDlgGaOverridesTest, EachWorksheetOpensOnTheComponentInUseOrElseOnTheFirst)
{
  const struct {
    const char* name;
    const char* kind;
    int initial; // -1: an id the set no longer has
    std::string pick;
    int expected;
  } cases[] = {
      {"infill in use kept", "infill", 1, "", 1},
      {"infill no longer there", "infill", -1, "", 0},
      {"infill picked", "infill", 0, "Stone", 1},
      {"division in use kept", "division", 1, "", 1},
      {"division no longer there", "division", -1, "", 0},
      {"division picked", "division", 1, "Glass", 0},
      {"boundary edge in use kept", "boundary", 1, "", 1},
      {"boundary edge no longer there", "boundary", -1, "", 0},
      {"internal edge in use kept", "internal", 1, "", 1},
      {"internal edge picked", "internal", 0, "Stone", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 999 plays the id of a component since removed; such an id has to fall back to the component
    // at index 0, as the rows with -1 expect.
    const std::uint16_t initial = c.initial < 0 ? 999 : idOf(c.kind, c.initial);
    // Take the row "division picked": it opens on Stone at index 1, picks Glass, and must give
    // back the id at index 0.
    EXPECT_EQ(choose(c.kind, initial, c.pick), idOf(c.kind, c.expected));
  }
}

TEST_F(QorUiDlgGaOverridesTest, NoEdgeAndNoInfillAreChosenByTheirButtonsAndKeepTheFlagsSet)
{
  using Edge = QorUiDlgGaOverrideEdge;
  Edge edge(nullptr, &mSet, idOf("internal", 1), false, false);
  KyWinScript().dialog(Edge::kTemplate).click(Edge::kNoEdgeRadio).click(IDOK);
  ASSERT_EQ(edge.DoModal(), IDOK);
  EXPECT_TRUE(edge.isNoneChosen());
  EXPECT_EQ(edge.chosenEdgeId(), idOf("internal", 1)) << "the component stays shown";

  // The opposite way: this sheet opens with no edge chosen, and the other radio button has to undo
  // that.
  Edge back(nullptr, &mSet, idOf("internal", 0), true, false);
  KyWinScript().dialog(Edge::kTemplate).click(Edge::kUseEdgeRadio).click(IDOK);
  ASSERT_EQ(back.DoModal(), IDOK);
  EXPECT_FALSE(back.isNoneChosen());

  using Infill = QorUiDlgGaOverrideInfill;
  // The flags start as 0x04 | 0x20, which is 0x24; ticking box 1309 adds 0x08, so 0x2C is
  // expected. Choosing no infill mustn't clear them.
  Infill infill(nullptr, &mSet, idOf("infill", 0), false, 0x04 | 0x20);
  KyWinScript().dialog(Infill::kTemplate).check(1309).click(Infill::kNoInfillRadio).click(IDOK);
  ASSERT_EQ(infill.DoModal(), IDOK);
  EXPECT_TRUE(infill.isNoneChosen());
  EXPECT_EQ(infill.edgeFlags(), 0x04 | 0x08 | 0x20);
}

TEST_F(QorUiDlgGaOverridesTest, ACancelIsTheWorksheetsAnswer)
{
  using Division = QorUiDlgGaOverrideDivision;
  Division dialog(nullptr, &mSet, idOf("division", 0), "Column");
  KyWinScript().dialog(Division::kTemplate).click(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(QorUiDlgGaOverridesTest, TheEdgeProfileSheetNamesANewProfileFreelyOrTakesAnExistingOne)
{
  using Sheet = QorUiDlgGridAssemblyAddEdgeProfile;
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid());
  KyDbObjectId taken;
  // Takes the name that text 4307 gives, so a new profile has to be offered a different name that
  // starts with the same text.
  ASSERT_EQ(definitions.setAt(qorEdifexText(4307).c_str(), definitions.createRecord(), &taken),
            Kymo::eOk);
  const struct {
    const char* name;
    std::string typed;              // typed into the name box first
    std::vector<std::string> picks; // entries chosen in turn
    bool isNew;
    bool thisEdgeOnly;
  } cases[] = {
      {"the new entry as it opens", "", {}, true, false},
      {"an existing profile", "", {qorEdifexText(4307)}, false, false},
      {"there and back forgets the typed name",
       "Typed",
       {qorEdifexText(4307), qorEdifexText(6622)},
       true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet(nullptr, false, false);
    KyWinScript script;
    script.dialog(Sheet::kTemplate);
    // Typing comes before the picks: in the last case "Typed" is entered, the existing profile is
    // chosen, then the entry for a new one, and the name must again begin with text 4307.
    if (!c.typed.empty())
      script.set(Sheet::kNameBox, c.typed);
    for (const std::string& pick : c.picks)
      script.select(Sheet::kProfileCombo, pick);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.isNewProfileIndex(sheet.currentIndex()), c.isNew);
    EXPECT_EQ(sheet.editsAfterwards(), c.isNew);
    EXPECT_EQ(sheet.isThisEdgeOnly(), c.thisEdgeOnly);
    if (c.isNew) {
      // A new profile has no record yet, so its id is null and the sheet has just a name to give.
      EXPECT_TRUE(sheet.profileId().isNull());
      EXPECT_NE(sheet.name(), qorEdifexText(4307)) << "a free name";
      EXPECT_NE(sheet.name(), qorEdifexText(6622));
      // rfind with position 0 can match at the start alone, which makes this a prefix test.
      EXPECT_EQ(sheet.name().rfind(qorEdifexText(4307), 0), 0u) << sheet.name();
    } else {
      EXPECT_EQ(sheet.profileId(), taken);
      EXPECT_EQ(sheet.name(), qorEdifexText(4307));
    }
  }
  Sheet own(nullptr, true, true);
  KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
  ASSERT_EQ(own.DoModal(), IDOK);
  EXPECT_TRUE(own.isThisEdgeOnly()) << "an edge's own profile stays its own";
}

} // namespace
