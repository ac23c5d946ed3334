// QorUiDlgCustomGaCompCustomTest.cpp - the custom block dialog of grid
// assemblies as the user drives it: which controls it offers when, what OK
// writes into the entry, and that Cancel leaves it alone.
#include <functional>
#include <string>
#include <vector>

#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridComponents.h"
#include "QorGridAssemblyDispProps.h"
#include "QorOverride.h"
#include "QorUiDlgCustomGaCompCustom.h"
#include "QorUiDlgGenericSelect.h"

namespace {

using GaBlockDialog = QorUiDlgCustomGaCompCustom;

// Plays scripted clicks and edits against the custom block dialog and looks at the entry that
// comes out. A test builds an entry, run() shows the dialog over a copy of it, and the returned
// copy holds what OK wrote or, after Cancel, what went in. A step the driver can't carry out, such
// as a click on a disabled control, does not end the test: its message is added to the failures,
// where refused() searches for it. The list grows from run to run, so tests that check it over
// several cases clear it before each one.
class QorUiDlgCustomGaCompCustomTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // Installed after the reset, as run() also does after its own, so that messages from the steps
    // reach the list of this fixture.
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
  }
  void TearDown() override
  {
    // The failure handler captures this fixture, so the driver is reset before the fixture goes
    // away.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  KyDbObjectId addBlock(const char* name)
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(drawing()->blockTableId(), KyDbOpenMode::eForWrite);
    // An empty block is enough here: the tests use its name in the list of blocks and its id in
    // the entry.
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
    return id;
  }
  /// The dialog run over a copy of the entry with the steps, then `end`;
  /// after OK the copy takes the dialog's values.
  QorGaCustomBlockEntry run(const QorGaCustomBlockEntry& entry, bool plan,
                            const std::function<void(KyWinScript&)>& steps, int end = IDOK,
                            KyDbObjectId owner = KyDbObjectId())
  {
    // DoModal() does not return until the dialog closes, so the whole script has to be written
    // before the dialog is shown.
    KyWinScript script;
    script.dialog(GaBlockDialog::kTemplate);
    steps(script);
    script.click(end);
    QorGaCustomBlockEntry edited = entry;
    GaBlockDialog dialog(nullptr, edited, plan, owner);
    // The values get into the copy in a step of their own, taken only after OK. Any other result
    // returns the copy without that step.
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
      dialog.applyToEntry(edited);
    // A step may close the dialog before the final click is reached. The reset keeps such
    // leftovers out of the next run, and the handler is then installed again.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
    mResult = result;
    return edited;
  }
  /// Whether the failures name the control as disabled.
  bool refused(int control) const
  {
    // This relies on the wording of the driver's message. The words on both sides of the number
    // make it match whole, so control 10 is not found in a message about control 110.
    const std::string said = "control " + std::to_string(control) + " is disabled";
    for (const std::string& failure : failures)
      if (failure.find(said) != std::string::npos)
        return true;
    return false;
  }
  /// A window-assembly style with an infill, a styled infill, a boundary
  /// edge and an internal edge.
  KyDbObjectId addComponentStyle()
  {
    QorDictWindowAssemblyStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto set = std::make_unique<QorGaComponentSet>();
    auto glass = std::make_unique<QorGeNestedGridInfillDef>();
    glass->setName("Glass");
    EXPECT_EQ(set->addInfill(std::move(glass)), Kymo::eOk);
    // The styled infill is there to be left out: the tests expect "Glass" in the list of infills
    // and "Unit" not to be in it.
    auto unit = std::make_unique<QorGeNestedGridInfillStyled>();
    unit->setName("Unit");
    EXPECT_EQ(set->addInfill(std::move(unit)), Kymo::eOk);
    auto frame = std::make_unique<QorGeNestedGridEdgeDef>();
    frame->setName("Frame");
    EXPECT_EQ(set->addBoundaryEdge(std::move(frame)), Kymo::eOk);
    auto mullion = std::make_unique<QorGeNestedGridEdgeDef>();
    mullion->setName("Mullion");
    EXPECT_EQ(set->addInternalEdge(std::move(mullion)), Kymo::eOk);
    // The set goes into the style before the record is moved into the dictionary below.
    EXPECT_EQ(QorDbWindowAssemblyStyle::cast(record.get())->setComponentSet(std::move(set)),
              Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Components", std::move(record), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addAssemblyOf(KyDbObjectId style)
  {
    // The assembly gets a style but no components of its own, so a lookup of its components has to
    // go on to the style.
    auto assembly = std::make_unique<QorDbWindowAssembly>();
    assembly->setDatabaseDefaults(drawing());
    EXPECT_EQ(assembly->setStyleId(style), Kymo::eOk);
    return add(std::move(assembly));
  }
  // With the placement on and a block chosen, OK can be clicked from the start, so tests of the
  // other controls need no steps for it.
  static QorGaCustomBlockEntry placing(KyDbObjectId block)
  {
    QorGaCustomBlockEntry entry;
    entry.hasPlacement = 1;
    entry.block = block;
    return entry;
  }
  std::vector<std::string> failures;
  INT_PTR mResult = 0;
};

// Without a placement only the component is edited: OK is offered; once the
// placement is switched on, OK waits for a block.
TEST_F(QorUiDlgCustomGaCompCustomTest, OkWaitsForABlockOnlyWhileTheEntryPlacesOne)
{
  addBlock("PANEL");
  const struct {
    const char* name;
    std::function<void(KyWinScript&)> steps;
    bool okRefused;
    int placement;
  } cases[] = {
      {"no placement: OK at once", [](KyWinScript&) {}, false, 0},
      {"placement on, no block: OK refused",
       [](KyWinScript& s) { s.check(GaBlockDialog::kPlaceBlock); }, true, 0},
      {"placement on and a block chosen",
       [](KyWinScript& s) {
         // The button opens a second dialog, and the script goes on inside it. The IDOK here
         // closes that list, not the custom block dialog.
         s.check(GaBlockDialog::kPlaceBlock)
             .click(GaBlockDialog::kChooseBlock)
             .select(QorUiDlgGenericSelect::kList, "PANEL")
             .click(IDOK);
       },
       false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    // The script clicks OK and then Cancel. An accepted OK closes the dialog with IDOK before
    // Cancel is reached; a refused one leaves it open for Cancel to close. The result therefore
    // tells the two apart as well as the failure message does.
    const QorGaCustomBlockEntry edited = run(
        QorGaCustomBlockEntry(), false,
        [&](KyWinScript& s) {
          c.steps(s);
          s.click(IDOK);
        },
        IDCANCEL);
    EXPECT_EQ(refused(IDOK), c.okRefused) << (failures.empty() ? "" : failures.front());
    EXPECT_EQ(mResult, c.okRefused ? IDCANCEL : IDOK);
    // In the refused case this is 0 although the placement was ticked, because the dialog then
    // ended with Cancel and nothing was written.
    EXPECT_EQ(edited.hasPlacement, c.placement);
  }
}

TEST_F(QorUiDlgCustomGaCompCustomTest, WithoutAPlacementThePlacementsControlsAreDisabled)
{
  // The entry is a new one, which has no placement. Each control is tried in a run of its own, so
  // one refusal can't be taken for another's. Of the two flag triples and the offset boxes, the
  // first control is tried.
  for (const int control :
       {GaBlockDialog::kChooseBlock, GaBlockDialog::kFlagsA[0], GaBlockDialog::kFlagsB[0],
        GaBlockDialog::kCoupling, GaBlockDialog::kOffsetBoxes[0], GaBlockDialog::kEntryFlag}) {
    SCOPED_TRACE(control);
    failures.clear();
    run(
        QorGaCustomBlockEntry(), false, [&](KyWinScript& s) { s.click(control); }, IDCANCEL);
    EXPECT_TRUE(refused(control));
  }
}

// Coupled, the first triple's X and Y go together: only one is offered; the
// coupling can't be set while both are.
TEST_F(QorUiDlgCustomGaCompCustomTest, TheCouplingFlagOffersOneOfXAndY)
{
  const KyDbObjectId block = addBlock("PANEL");
  // While coupled, the X flag decides which box is offered: with X set it is X, with X clear it is
  // Y. The coupling box itself is refused when X and Y are both set, since the coupled state
  // allows for just one of them.
  const struct {
    const char* name;
    int x, y, coupling;
    int tried;
    bool refusedIt;
  } cases[] = {
      {"coupled, X clear: X refused", 0, 0, 1, GaBlockDialog::kFlagsA[0], true},
      {"coupled, X clear: Y offered", 0, 0, 1, GaBlockDialog::kFlagsA[1], false},
      {"coupled, X set: Y refused", 1, 0, 1, GaBlockDialog::kFlagsA[1], true},
      {"not coupled, X and Y set: coupling refused", 1, 1, 0, GaBlockDialog::kCoupling, true},
      {"not coupled, X alone: coupling offered", 1, 0, 0, GaBlockDialog::kCoupling, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorGaCustomBlockEntry entry = placing(block);
    entry.flagsA = {c.x, c.y, 0};
    entry.coupling = c.coupling;
    run(
        entry, false, [&](KyWinScript& s) { s.click(c.tried); }, IDCANCEL);
    // Cancel discards whatever the click changed, so the failures alone show whether the control
    // was offered.
    EXPECT_EQ(refused(c.tried), c.refusedIt);
  }
}

// Each axis's items stand for codes of its own.
TEST_F(QorUiDlgCustomGaCompCustomTest, EachJustificationItemWritesItsAxissCode)
{
  const KyDbObjectId block = addBlock("PANEL");
  // A row is the item chosen in all three combos, and its codes are what each axis writes for it.
  // Item 1 gives 2, 2 and 6. The codes do not simply follow the item's position: the first axis
  // goes 0, 2, 1 from top to bottom, while the third goes 5, 6, 7.
  const struct {
    int index;
    std::array<int, 3> codes;
  } cases[] = {{0, {0, 3, 5}}, {1, {2, 2, 6}}, {2, {1, 4, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const QorGaCustomBlockEntry edited = run(placing(block), false, [&](KyWinScript& s) {
      for (const int combo : GaBlockDialog::kJustifyCombos)
        s.selectIndex(combo, c.index);
    });
    EXPECT_EQ(edited.justification, c.codes);
  }
}

// A plan entry shows its display choice and writes it; a model entry neither.
TEST_F(QorUiDlgCustomGaCompCustomTest, OnlyAPlanEntryWritesItsDisplayChoice)
{
  const KyDbObjectId block = addBlock("PANEL");
  const struct {
    const char* name;
    bool plan;
    int written;
  } cases[] = {{"plan", true, 2}, {"model", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorGaCustomBlockEntry entry = placing(block);
    // The entry's own flag and the argument that tells the dialog it edits a plan entry are
    // separate values, so they are set to agree.
    entry.planFlag = c.plan ? 1 : 0;
    const QorGaCustomBlockEntry edited =
        run(entry, c.plan, [](KyWinScript& s) { s.selectIndex(GaBlockDialog::kDisplayCombo, 2); });
    EXPECT_EQ(edited.displayChoice, c.written);
    // Both sides are compared as truth values: a plan run must have no failures, and a model run
    // must have at least one, from the step on the hidden combo.
    EXPECT_EQ(failures.empty(), c.plan) << "the combo is hidden for a model entry";
  }
}

// A plan entry's block lies in the plan: its Z controls are hidden, yet
// the Z offset it had goes back with the rest.
TEST_F(QorUiDlgCustomGaCompCustomTest, ATwoDimensionalEntryHidesItsZControlsButKeepsItsZ)
{
  QorGaCustomBlockEntry entry = placing(addBlock("PANEL"));
  entry.planFlag = 1;
  entry.offset = KyGeVector3d(10, 20, 30);
  const QorGaCustomBlockEntry edited = run(entry, true, [](KyWinScript& s) {
    // The X offset takes the 15, while the 99 meant for Z finds its box hidden. The entry must
    // come back with its old Z of 30 and its untouched Y of 20.
    s.set(GaBlockDialog::kOffsetBoxes[0], "15").set(GaBlockDialog::kOffsetBoxes[2], "99");
  });
  EXPECT_FALSE(failures.empty()) << "the Z offset box is hidden";
  EXPECT_EQ(edited.offset, KyGeVector3d(15, 20, 30));
}

TEST_F(QorUiDlgCustomGaCompCustomTest, CancelLeavesTheEntryAsItWas)
{
  QorGaCustomBlockEntry entry = placing(addBlock("PANEL"));
  entry.componentName = "Glass";
  const QorGaCustomBlockEntry edited = run(
      entry, false,
      [](KyWinScript& s) {
        // Both the name and the placement are changed before Cancel, so the comparison of the
        // whole entry below has something to catch.
        s.set(GaBlockDialog::kNameBox, "Frame").check(GaBlockDialog::kPlaceBlock, false);
      },
      IDCANCEL);
  EXPECT_EQ(edited, entry);
}

TEST_F(QorUiDlgCustomGaCompCustomTest, OkWritesTheComponentKindNameAndFlags)
{
  QorGaCustomBlockEntry entry = placing(addBlock("PANEL"));
  // Item 2 of the kind combo is the internal edge. One flag of the second triple is ticked, so the
  // result {0, 1, 0} also shows that its neighbours are left alone.
  const QorGaCustomBlockEntry edited = run(entry, false, [](KyWinScript& s) {
    s.selectIndex(GaBlockDialog::kKindCombo, 2)
        .set(GaBlockDialog::kNameBox, "Mullion")
        .check(GaBlockDialog::kFlagsB[1])
        .check(GaBlockDialog::kEntryFlag);
  });
  EXPECT_EQ(edited.kind, QorGaCustomBlockEntry::kInternalEdge);
  EXPECT_EQ(edited.componentName, "Mullion");
  EXPECT_EQ(edited.flagsB, (std::array<int, 3>{0, 1, 0}));
  EXPECT_EQ(edited.entryFlag, 1);
  // No step touches the block, so it has to come through OK as it was.
  EXPECT_EQ(edited.block, entry.block);
}

// OK with nothing changed gives every value of the entry back: the dialog
// reads each one it shows; a justification no item stands for becomes the
// axis's first, middle or last item as a new entry has it.
TEST_F(QorUiDlgCustomGaCompCustomTest, OkWithNothingChangedKeepsTheEntrysValues)
{
  const KyDbObjectId block = addBlock("PANEL");
  const auto entryOf = [&](bool plan) {
    QorGaCustomBlockEntry entry = placing(block);
    entry.componentName = "Mullion";
    entry.kind = QorGaCustomBlockEntry::kBoundaryEdge;
    entry.planFlag = plan ? 1 : 0;
    entry.entryFlag = 1;
    entry.flagsA = {1, 0, 1};
    entry.flagsB = {0, 1, 1};
    // Each code belongs to its axis: they are item 2 of the first, item 2 of the second and item 1
    // of the third, so each can be shown and read back.
    entry.justification = {1, 4, 6};
    entry.offset = KyGeVector3d(10, 20, 30);
    // A model entry has no visible control for this choice, yet the 3 must come back from it too:
    // OK may not reset what it does not show.
    entry.displayChoice = 3;
    return entry;
  };
  QorGaCustomBlockEntry coupled = entryOf(false);
  // The entry has X set and Y clear, which the coupling allows, so neither flag has to change.
  coupled.coupling = 1;
  QorGaCustomBlockEntry unknownCodes = entryOf(false);
  // None of these is a code of its axis, though 0 and 2 are codes of other axes. The first axis
  // has 0, 2 and 1, the second 3, 2 and 4, the third 5, 6 and 7. They fall back to the first,
  // first and last item, which write 0, 3 and 7.
  unknownCodes.justification = {9, 0, 2};
  QorGaCustomBlockEntry unknownCodesAfter = unknownCodes;
  unknownCodesAfter.justification = {0, 3, 7};
  const struct {
    const char* name;
    QorGaCustomBlockEntry entry;
    bool plan;
    QorGaCustomBlockEntry after;
  } cases[] = {
      {"a model entry", entryOf(false), false, entryOf(false)},
      {"a plan entry with its display choice", entryOf(true), true, entryOf(true)},
      {"coupled", coupled, false, coupled},
      {"codes no item stands for", unknownCodes, false, unknownCodesAfter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    const QorGaCustomBlockEntry edited = run(c.entry, c.plan, [](KyWinScript&) {});
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(mResult, IDOK);
    // These comparisons come before that of the whole entry so that a failure names the value that
    // differs. The last one covers the rest.
    EXPECT_EQ(edited.flagsA, c.after.flagsA);
    EXPECT_EQ(edited.flagsB, c.after.flagsB);
    EXPECT_EQ(edited.justification, c.after.justification);
    EXPECT_EQ(edited.displayChoice, c.after.displayChoice);
    EXPECT_EQ(edited, c.after);
  }
}

// Ticked in the dialog, the coupling at once offers only one of X and Y.
TEST_F(QorUiDlgCustomGaCompCustomTest, TickingTheCouplingOffersOneOfXAndYAtOnce)
{
  const KyDbObjectId block = addBlock("PANEL");
  // Here the entry starts uncoupled and the tick is made in the open dialog, so the X and Y boxes
  // have to be updated by the tick itself and not just when the dialog opens.
  const struct {
    const char* name;
    int x;
    int tried;
    bool refusedIt;
  } cases[] = {
      {"X set: Y refused", 1, GaBlockDialog::kFlagsA[1], true},
      {"X set: X offered", 1, GaBlockDialog::kFlagsA[0], false},
      {"X clear: X refused", 0, GaBlockDialog::kFlagsA[0], true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorGaCustomBlockEntry entry = placing(block);
    entry.flagsA = {c.x, 0, 0};
    // No closing click is given, so the run ends with OK. The coupling is thus written even where
    // the click after it was refused.
    const QorGaCustomBlockEntry edited = run(
        entry, false, [&](KyWinScript& s) { s.check(GaBlockDialog::kCoupling).click(c.tried); });
    EXPECT_EQ(refused(c.tried), c.refusedIt);
    EXPECT_EQ(edited.coupling, 1);
  }
}

// The component button lists the owner's components of the kind chosen (a
// styled infill is none to attach to); the name chosen becomes the entry's.
TEST_F(QorUiDlgCustomGaCompCustomTest, TheComponentButtonListsTheOwnersComponentsOfTheKind)
{
  const KyDbObjectId style = addComponentStyle();
  const KyDbObjectId assembly = addAssemblyOf(style);
  // The kind is both the index chosen in the combo and the value expected in the entry: 0 for an
  // infill, 1 for a boundary edge, 2 for an internal edge.
  const struct {
    const char* name;
    bool byAssembly;
    int kind;
    const char* chosen;
    const char* named;
  } cases[] = {
      {"an infill of the style", false, 0, "Glass", "Glass"},
      {"a boundary edge", false, 1, "Frame", "Frame"},
      {"an internal edge", false, 2, "Mullion", "Mullion"},
      {"an assembly drawn by its style lists the style's", true, 1, "Frame", "Frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorGaCustomBlockEntry entry;
    entry.componentName = "Old";
    const QorGaCustomBlockEntry edited = run(
        entry, false,
        [&](KyWinScript& s) {
          // The kind is chosen before the button is clicked, because the list holds only
          // components of the kind set at that moment.
          s.selectIndex(GaBlockDialog::kKindCombo, c.kind)
              .click(GaBlockDialog::kChooseComponent)
              .select(QorUiDlgGenericSelect::kList, c.chosen)
              .click(IDOK);
        },
        IDOK, c.byAssembly ? assembly : style);
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(edited.componentName, c.named);
    EXPECT_EQ(edited.kind, c.kind);
  }
}

TEST_F(QorUiDlgCustomGaCompCustomTest, NoComponentIsOfferedWhereTheOwnerHasNone)
{
  const KyDbObjectId style = addComponentStyle();
  // The steps fail at different points. Without an owner the click on the button is already
  // refused; with the style the list opens, but "Unit" is not in it to be selected.
  const struct {
    const char* name;
    KyDbObjectId owner;
    std::function<void(KyWinScript&)> steps;
  } cases[] = {
      {"no owner: the drawing's defaults", KyDbObjectId(),
       [](KyWinScript& s) { s.click(GaBlockDialog::kChooseComponent); }},
      {"a styled infill is not listed", style,
       [](KyWinScript& s) {
         s.click(GaBlockDialog::kChooseComponent).select(QorUiDlgGenericSelect::kList, "Unit");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failures.clear();
    QorGaCustomBlockEntry entry;
    entry.componentName = "Old";
    const QorGaCustomBlockEntry edited = run(entry, false, c.steps, IDCANCEL, c.owner);
    EXPECT_FALSE(failures.empty()) << "the step was refused";
    // The old name has to survive, which shows that a step that failed did not clear it.
    EXPECT_EQ(edited.componentName, "Old");
  }
  // The names are also asked for directly: a null owner gives an empty list, and of the style's
  // two infills only the plain one is returned.
  EXPECT_TRUE(qorGaComponentNames(KyDbObjectId(), 0).empty());
  EXPECT_EQ(qorGaComponentNames(style, 0), std::vector<std::string>{"Glass"});
}

// The pages give the dialog the assembly or style whose overrides the
// display properties are; the drawing's defaults belong to neither.
TEST_F(QorUiDlgCustomGaCompCustomTest, TheDisplayPropertiesBelongToTheAssemblyOrStyleTheyOverride)
{
  const KyDbObjectId style = addComponentStyle();
  const KyDbObjectId assembly = addAssemblyOf(style);
  const struct {
    const char* name;
    KyDbObjectId overridden;
  } cases[] = {
      {"an assembly's override", assembly},
      {"a style's override", style},
      {"the drawing's defaults", KyDbObjectId()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<KyDbObject> record = std::make_unique<QorDbDispPropsGridAssemblyPlan>();
    KyDbObjectId props;
    // A null id means the drawing's defaults, which are stored in the named objects dictionary
    // under no assembly or style. Otherwise the properties are attached to the object as its
    // override. Either way the id of the stored properties comes back for the check below.
    if (c.overridden.isNull()) {
      KyDbOpenGuard<KyDbDictionary> named(drawing()->namedObjectsDictionaryId(),
                                          KyDbOpenMode::eForWrite);
      ASSERT_EQ(named->setAt("DEFAULT_PLAN", std::move(record), props), Kymo::eOk);
    } else {
      KyDbOpenGuard<KyDbObject> object(c.overridden, KyDbOpenMode::eForWrite);
      ASSERT_EQ(QorOverride::addToObject(object.get(), record, props), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbObject> opened(props, KyDbOpenMode::eForRead);
    ASSERT_TRUE(opened);
    // The function gets nothing but the opened properties and has to find the object they override
    // from there. For the defaults it must give a null id, not the id of the dictionary that holds
    // them.
    EXPECT_EQ(qorGaDisplayPropsOwner(*opened.get()), c.overridden);
  }
}

} // namespace
