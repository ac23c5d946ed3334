// QorGaBlockPagesTest.cpp - the custom-block pages of the grid-assembly
// model and plan display properties, driven as the user drives them: which
// sheets get them, entries added, edited and removed through the custom
// block dialog, and the model's length and flag.
#include <functional>
#include <string>
#include <vector>

#include "KyAfxPropertySheet.h"
#include "KyWinDriver.h"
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
#include "QorUiPpDispPropsGridAssemblyBlocks.h"
#include "QorUiPs.h"
#include "QorUiPsDispProps.h"

namespace {

using GaModelPage = QorUiPpDispPropsGridAssemblyModel;
using GaPlanPage = QorUiPpDispPropsGridAssemblyPlan;
using GaBlockDialog = QorUiDlgCustomGaCompCustom;
// Both blocks pages are reached under this one caption, so the tab alone does not tell the model
// page from the plan page; run() tells them apart by page class. A caption that no longer matches
// the sheet's tab would leave the scripted steps without their page.
constexpr const char* kGaBlocksTab = "Custom Blocks";

// Each test stores display properties in the fixture's drawing, queues user actions in a
// KyWinScript, lets the sheet's DoModal play them, and then reads the stored properties back.
// Actions the driver could not carry out do not stop the script; they land in failures, which a
// test either expects to be empty or searches for a disabled control.
class QorGaBlockPagesTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    resetDriver();
  }
  void TearDown() override
  {
    // The driver is a singleton and its failure handler holds a pointer to this fixture, so it is
    // reset before the fixture goes away.
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A fresh driver that still collects what it could not do.
  void resetDriver()
  {
    // The reset has to come before the handler is set, since it puts the driver back to a fresh
    // state. Tests that loop over cases call this at the end of each pass, so that one case's
    // failures are not counted against the next.
    KyWinDriver::instance().reset();
    failures.clear();
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { failures.push_back(what); });
  }
  /// Display properties of the kind holding entries of those component names.
  template <class Props> KyDbObjectId addProps(const std::vector<std::string>& names)
  {
    auto props = std::make_unique<Props>();
    for (const std::string& name : names) {
      QorGaCustomBlockEntry entry;
      // Both names get the same text, and namesOf() later compares the component name. The kind
      // and the other fields keep their defaults, which the edit test relies on.
      entry.displayName = entry.componentName = name;
      // EXPECT rather than ASSERT, because a GoogleTest ASSERT returns without a value and cannot
      // be used in a function that returns an id.
      EXPECT_EQ(props->addCustomBlockEntry(entry), Kymo::eOk);
    }
    KyDbObjectId id;
    // The drawing takes over the object here; from now on it is reached only by opening the id.
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  // The object stays open for as long as the returned guard lives. Used as a temporary, as in
  // namesOf(*open<Props>(id).get()), it lasts to the end of that full expression, so nothing
  // referring into the object may be kept beyond it.
  template <class Props> static KyDbOpenGuard<Props> open(KyDbObjectId id)
  {
    return KyDbOpenGuard<Props>(id, KyDbOpenMode::eForRead);
  }
  static std::vector<std::string> namesOf(const QorDbDispPropsGridAssembly& props)
  {
    std::vector<std::string> names;
    for (const QorGaCustomBlockEntry& entry : props.customBlocks().entries)
      names.push_back(entry.componentName);
    return names;
  }
  // Queues the choice of the tab, the caller's steps and the closing click, and only then runs the
  // sheet, because DoModal does not return until the sheet is closed. The page returned belongs to
  // the sheet and may be used only while the sheet exists; it is null when the sheet has no page
  // of that class.
  template <class Page>
  const Page* run(QorUiPsDispProps& sheet, const std::function<void(KyWinScript&)>& steps,
                  int end = IDOK)
  {
    KyWinScript script;
    script.select(AFX_IDC_TAB_CONTROL, kGaBlocksTab);
    steps(script);
    script.click(end);
    EXPECT_EQ(sheet.DoModal(), end);
    for (const auto& page : sheet.pages())
      if (auto* found = dynamic_cast<const Page*>(page.get()))
        return found;
    return nullptr;
  }
  /// Whether the failures name the control as disabled.
  bool refused(int control) const
  {
    // The words after the number keep one control id from matching the start of another: "control
    // 12 is disabled" does not contain "control 1 is disabled", nor "control 2 is disabled".
    const std::string said = "control " + std::to_string(control) + " is disabled";
    for (const std::string& failure : failures)
      if (failure.find(said) != std::string::npos)
        return true;
    return false;
  }
  std::vector<std::string> failures;
};

TEST_F(QorGaBlockPagesTest, ModelAndPlanPropertiesGetTheirOwnBlocksPage)
{
  // The properties of both cases are added while the table is built, before the first sheet opens.
  // Each case checks both page classes, so a sheet that showed the other kind's page as well would
  // fail.
  const struct {
    const char* name;
    KyDbObjectId props;
    bool model, plan;
  } cases[] = {
      {"model", addProps<QorDbDispPropsGridAssemblyModel>({}), true, false},
      {"plan", addProps<QorDbDispPropsGridAssemblyPlan>({}), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiPsDispProps sheet(nullptr, {c.props});
    // The click is queued before the sheet exists and is consumed by DoModal below, so the
    // temporary script need not outlive this statement.
    KyWinScript().click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    bool model = false, plan = false;
    for (const auto& page : sheet.pages()) {
      // The result is carried over from page to page, so one page of the class anywhere in the
      // sheet is enough.
      model = model || dynamic_cast<const GaModelPage*>(page.get()) != nullptr;
      plan = plan || dynamic_cast<const GaPlanPage*>(page.get()) != nullptr;
    }
    EXPECT_EQ(model, c.model);
    EXPECT_EQ(plan, c.plan);
    resetDriver();
  }
}

// With no entry there is nothing to edit or remove.
TEST_F(QorGaBlockPagesTest, WithoutEntriesEditAndRemoveAreDisabled)
{
  // Each button gets properties and a sheet of its own, so the refusal found belongs to that
  // button alone.
  for (const int button : {GaPlanPage::kEditButton, GaPlanPage::kRemoveButton}) {
    SCOPED_TRACE(button);
    const KyDbObjectId id = addProps<QorDbDispPropsGridAssemblyPlan>({});
    QorUiPsDispProps sheet(nullptr, {id});
    const GaPlanPage* page = run<GaPlanPage>(sheet, [&](KyWinScript& s) { s.click(button); });
    ASSERT_NE(page, nullptr);
    // The click on the disabled button is recorded as a failure and the script still goes on to
    // OK, which run() checks. Here the failure is the expected result.
    EXPECT_TRUE(refused(button));
    // -1 is the page's answer when no entry is selected.
    EXPECT_EQ(page->selectedEntry(), -1);
    resetDriver();
  }
}

// Both clicks happen in one run of the sheet, so the buttons have to be updated right after the
// removal and not only when the page opens. No dialog steps follow the Edit click, because a
// disabled button opens no dialog.
TEST_F(QorGaBlockPagesTest, RemovingTheOnlyEntryLeavesNothingToEditOrRemove)
{
  // The script removes without picking a row first, so the test also depends on the page opening
  // with its only entry ready to be removed.
  const KyDbObjectId id = addProps<QorDbDispPropsGridAssemblyPlan>({"Glass"});
  QorUiPsDispProps sheet(nullptr, {id});
  const GaPlanPage* page = run<GaPlanPage>(sheet, [](KyWinScript& s) {
    s.click(GaPlanPage::kRemoveButton).click(GaPlanPage::kEditButton);
  });
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(refused(GaPlanPage::kEditButton));
  EXPECT_EQ(page->selectedEntry(), -1);
  EXPECT_TRUE(namesOf(*open<QorDbDispPropsGridAssemblyPlan>(id).get()).empty());
}

// Add opens the dialog for a new entry: OK adds it at the end, Cancel nothing.
TEST_F(QorGaBlockPagesTest, AddPutsTheDialogsEntryAtTheEndUnlessCancelled)
{
  // Only the ending of the entry dialog differs. The sheet itself is closed with OK in both cases,
  // so "Cancel" shows that the abandoned entry is missing from what the sheet writes, not merely
  // that the sheet was dropped.
  const struct {
    const char* name;
    int dialogEnd;
    std::vector<std::string> after;
  } cases[] = {{"OK", IDOK, {"Glass", "Mullion"}}, {"Cancel", IDCANCEL, {"Glass"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addProps<QorDbDispPropsGridAssemblyModel>({"Glass"});
    QorUiPsDispProps sheet(nullptr, {id});
    run<GaModelPage>(sheet, [&](KyWinScript& s) {
      // The steps after dialog() go to the entry dialog until it is closed; the OK that run() adds
      // afterwards then reaches the sheet.
      s.click(GaModelPage::kAddButton)
          .dialog(GaBlockDialog::kTemplate)
          .set(GaBlockDialog::kNameBox, "Mullion")
          .click(c.dialogEnd);
    });
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(namesOf(*open<QorDbDispPropsGridAssemblyModel>(id).get()), c.after);
    resetDriver();
  }
}

// The entry may name a component of the assembly whose override the page
// edits; the drawing's defaults belong to no assembly and offer none.
TEST_F(QorGaBlockPagesTest, AnAssemblysOverrideOffersItsComponentsToTheEntry)
{
  // Filled in by setAt() below. The inner block closes the style dictionary before the assembly
  // that uses the style is made.
  KyDbObjectId style;
  {
    QorDictWindowAssemblyStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto set = std::make_unique<QorGaComponentSet>();
    auto frame = std::make_unique<QorGeNestedGridEdgeDef>();
    // This is the name the selection list must offer and the entry must end up with. It is given
    // to a boundary edge, so the entry's kind has to be set to boundary edge to find it.
    frame->setName("Frame");
    ASSERT_EQ(set->addBoundaryEdge(std::move(frame)), Kymo::eOk);
    ASSERT_EQ(QorDbWindowAssemblyStyle::cast(record.get())->setComponentSet(std::move(set)),
              Kymo::eOk);
    ASSERT_EQ(styles.setAt("Framed", std::move(record), &style), Kymo::eOk);
  }
  auto made = std::make_unique<QorDbWindowAssembly>();
  made->setDatabaseDefaults(drawing());
  // The style link is how the assembly comes by "Frame"; the component is set on the style and not
  // on the assembly.
  ASSERT_EQ(made->setStyleId(style), Kymo::eOk);
  const KyDbObjectId assembly = add(std::move(made));
  KyDbObjectId overridden;
  {
    // The record is held as a KyDbObject pointer because addToObject() takes it in that form;
    // overridden receives the id of the stored override. The block ends the write access to the
    // assembly before the sheet is run.
    std::unique_ptr<KyDbObject> record = std::make_unique<QorDbDispPropsGridAssemblyPlan>();
    KyDbOpenGuard<KyDbObject> object(assembly, KyDbOpenMode::eForWrite);
    ASSERT_EQ(QorOverride::addToObject(object.get(), record, overridden), Kymo::eOk);
  }
  // Both cases edit the same class of properties. What differs is the owner: the first belongs to
  // the assembly made above, the second was added to the drawing on its own and so leads to no
  // component set.
  const struct {
    const char* name;
    KyDbObjectId props;
    bool offered;
    std::vector<std::string> after;
  } cases[] = {
      {"the assembly's override", overridden, true, {"Frame"}},
      {"the drawing's defaults", addProps<QorDbDispPropsGridAssemblyPlan>({}), false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiPsDispProps sheet(nullptr, {c.props});
    run<GaPlanPage>(sheet, [&](KyWinScript& s) {
      // Index 1 of the kind list is the boundary edge, as the edit test below confirms through
      // kBoundaryEdge.
      s.click(GaPlanPage::kAddButton)
          .dialog(GaBlockDialog::kTemplate)
          .selectIndex(GaBlockDialog::kKindCombo, 1)
          .click(GaBlockDialog::kChooseComponent);
      // The list opens only if the button could be pressed. Without components these two steps
      // would have no list to act on, so they are left out.
      if (c.offered)
        s.select(QorUiDlgGenericSelect::kList, "Frame").click(IDOK);
      // Without a component chosen the dialog is cancelled, which is why the second case expects
      // no entry at all.
      s.click(c.offered ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(refused(GaBlockDialog::kChooseComponent), !c.offered);
    EXPECT_EQ(namesOf(*open<QorDbDispPropsGridAssemblyPlan>(c.props).get()), c.after);
    resetDriver();
  }
}

TEST_F(QorGaBlockPagesTest, EditWritesTheDialogsValuesIntoTheSelectedEntry)
{
  // Two entries are needed to show that the edit reaches the selected row: row 1 is edited and row
  // 0 has to stay as it was.
  const KyDbObjectId id = addProps<QorDbDispPropsGridAssemblyPlan>({"Glass", "Frame"});
  QorUiPsDispProps sheet(nullptr, {id});
  run<GaPlanPage>(sheet, [](KyWinScript& s) {
    s.selectIndex(GaPlanPage::kEntryList, 1)
        .click(GaPlanPage::kEditButton)
        .dialog(GaBlockDialog::kTemplate)
        .selectIndex(GaBlockDialog::kKindCombo, 1)
        .click(IDOK);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
  const auto props = open<QorDbDispPropsGridAssemblyPlan>(id);
  // addProps() sets no kind, so kInfill here is the default of a new entry, left untouched by the
  // edit.
  EXPECT_EQ(props->customBlockEntryAt(0).kind, QorGaCustomBlockEntry::kInfill);
  EXPECT_EQ(props->customBlockEntryAt(1).kind, QorGaCustomBlockEntry::kBoundaryEdge);
}

// The length goes only where typed; the flag always, as the box shows it.
TEST_F(QorGaBlockPagesTest, TheModelsLengthIsWrittenOnlyWhenTypedAndItsFlagAlways)
{
  // A null text means that the box is not touched. The 100.0 expected then is the length new model
  // properties start with, since nothing here sets it.
  const struct {
    const char* name;
    const char* typed;
    double length;
  } cases[] = {{"left alone", nullptr, 100.0}, {"typed", "250", 250.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addProps<QorDbDispPropsGridAssemblyModel>({});
    QorUiPsDispProps sheet(nullptr, {id});
    run<GaModelPage>(sheet, [&](KyWinScript& s) {
      // Tab takes the focus out of the box after typing, so the entry is finished before the next
      // step.
      if (c.typed)
        s.set(GaModelPage::kLengthBox, c.typed).key("Tab");
      s.check(GaModelPage::kFlag);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    const auto props = open<QorDbDispPropsGridAssemblyModel>(id);
    EXPECT_EQ(props->length(), c.length);
    EXPECT_TRUE(props->flag());
    resetDriver();
  }
}

// An entry added on the plan page belongs to the plan: its block lies in
// the plan and it gets the plan's display choice; one added on the model
// page does not.
TEST_F(QorGaBlockPagesTest, AnEntryAddedOnThePlanPageIsAPlanEntry)
{
  const struct {
    const char* name;
    bool plan;
  } cases[] = {{"model", false}, {"plan", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The properties differ in class but both calls give a plain id, so the rest of the loop can
    // treat the two cases alike.
    const KyDbObjectId id = c.plan ? addProps<QorDbDispPropsGridAssemblyPlan>({})
                                   : addProps<QorDbDispPropsGridAssemblyModel>({});
    // One set of steps serves both pages, although the button is named through the model page.
    // This holds only while the plan page uses the same control id for Add.
    const auto steps = [](KyWinScript& s) {
      s.click(GaModelPage::kAddButton)
          .dialog(GaBlockDialog::kTemplate)
          .set(GaBlockDialog::kNameBox, "Mullion")
          .click(IDOK);
    };
    QorUiPsDispProps sheet(nullptr, {id});
    if (c.plan)
      run<GaPlanPage>(sheet, steps);
    else
      run<GaModelPage>(sheet, steps);
    EXPECT_TRUE(failures.empty()) << failures.front();
    // Opened through the common base class, so the same checks read model and plan properties.
    const auto props = KyDbOpenGuard<QorDbDispPropsGridAssembly>(id, KyDbOpenMode::eForRead);
    // A fatal check, because the lines below read entry 0.
    ASSERT_EQ(props->customBlockEntryCount(), 1);
    EXPECT_EQ(props->customBlockEntryAt(0).planFlag, c.plan ? 1 : 0);
    EXPECT_EQ(props->customBlockEntryAt(0).isTwoDimensional(), c.plan);
    resetDriver();
  }
}

// The model's flag shows as the drawing has it: OK without touching it
// leaves it so.
TEST_F(QorGaBlockPagesTest, OkLeavesTheModelsFlagAsItWas)
{
  // Both starting values are needed: with only one, a page that wrote a fixed value on OK could
  // still pass.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    const KyDbObjectId id = addProps<QorDbDispPropsGridAssemblyModel>({});
    {
      // The block closes the write access before the sheet is run on the same object.
      KyDbOpenGuard<QorDbDispPropsGridAssemblyModel> props(id, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(props);
      ASSERT_EQ(props->setFlag(on), Kymo::eOk);
    }
    QorUiPsDispProps sheet(nullptr, {id});
    // No steps of its own, but run() still selects the tab, so the page is really shown and takes
    // part in OK.
    run<GaModelPage>(sheet, [](KyWinScript&) {});
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(open<QorDbDispPropsGridAssemblyModel>(id)->flag(), on);
    resetDriver();
  }
}

} // namespace
