// QorSlabStyleSheetsAuditCommandsTest.cpp - the slab style commands, their
// editors' previews, and the cut-plane page of slab plan display properties
// as a user meets them.
#include "KyWinDriver.h"
#include "QorDbSlabBase.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSlabDisplay.h"
#include "QorSlabStyles.h"
#include "QorStreamKymo.h"
#include "QorUiCmd.h"
#include "QorUiCmdSlabStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPpDispPropsSlabPlanOther.h"
#include "QorUiPsDispProps.h"

namespace {

/// The dump's line of the control, empty when it is not there.
std::string slabAuditLine(const std::string& dump, int id)
{
  // The spaces on both sides make the match exact: looking for 12 doesn't stop at 120. The result
  // starts at the id and runs to the end of that line, or of the dump if no line break follows.
  const std::size_t at = dump.find(" id=" + std::to_string(id) + " ");
  if (at == std::string::npos)
    return {};
  return dump.substr(at, dump.find('\n', at) - at);
}

// False for a missing control too, so a test that expects a state to be absent should first make
// sure that the line exists.
bool slabAuditShows(const std::string& dump, int id, const char* state)
{
  return slabAuditLine(dump, id).find(state) != std::string::npos;
}

// Fixture for commands that open windows. The window driver plays button presses queued
// beforehand, so a test must script its answers before it starts whatever opens the dialog.
class QorSlabStyleAuditTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is one shared instance. It is reset before and after every test so that no script
    // left in it can answer a later test's dialog.
    KyWinDriver::instance().reset();
    // Turns whatever the driver objects to, such as an unanswered dialog, into a failure of the
    // running test.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  KyDbObjectId addFascia()
  {
    QorDictSlabEdgeStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    // The dictionary takes over the new style and reports its id through the last argument.
    EXPECT_EQ(styles.setAt("Fascia", std::make_unique<QorDbSlabEdgeStyle>(), &id), Kymo::eOk);
    return id;
  }
  /// A slab 100 square at the origin, its first edge (along y = 0) of the edge style.
  KyDbObjectId addSlab(KyDbObjectId edgeStyle)
  {
    auto slab = std::make_unique<QorDbSlab>();
    slab->setDatabaseDefaults(drawing());
    QorSlabRing ring = QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // One entry per side of the square. Just the first gets the edge style; the other three keep
    // what a new entry holds.
    ring.edges.resize(4);
    ring.edges[0].edgeStyleId = edgeStyle;
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(ring), Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    QorDictSlabStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    // The slab gets the standard slab style explicitly, so its style and its edge style can be
    // told apart.
    EXPECT_EQ(slab->setStyleId(styles.getStandardRecordId()), Kymo::eOk);
    return add(std::move(slab));
  }
  KyDbObjectId standardSlabStyle() const
  {
    QorDictSlabStyle styles(drawing());
    return styles.isValid(false) ? styles.getStandardRecordId() : KyDbObjectId();
  }
  // Finds the application's own command group of a type. The application keeps ownership, and null
  // comes back when no such group is registered.
  template <class Group> QorUiCmd* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (dynamic_cast<Group*>(each.get()))
        return each.get();
    return nullptr;
  }
};

// Commands.

TEST_F(QorSlabStyleAuditTest, EachEditorCommandMakesItsMissingDictionary)
{
  const struct {
    const char* name;
    const char* command;
    const char* dictionary;
  } cases[] = {
      {"slab styles", "QorSlabStyle", "QOR_SLAB_STYLES"},
      {"slab edge styles", "QorSlabEdgeStyle", "QOR_SLABEDGE_STYLES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be missing at the start, otherwise finding it afterwards would prove nothing.
    ASSERT_TRUE(qorGetNamedDictionaryId(c.dictionary, false, drawing()).isNull());
    // Queued first because the command doesn't return until its dialog is closed. Leaving with
    // Cancel shows that the dictionary is made on opening, not on confirming.
    KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
    runCommand(c.command, {});
    EXPECT_FALSE(qorGetNamedDictionaryId(c.dictionary, false, drawing()).isNull());
  }
}

TEST_F(QorSlabStyleAuditTest, ASheetLeftWithCancelIsNotReportedAsEdited)
{
  const KyDbObjectId fascia = addFascia();
  const struct {
    const char* name;
    QorUiCmd* group;
    const KyRxClass* cls;
    KyDbObjectId style;
    // The window title that the script waits for; it ends with the name of the style.
    const char* sheet;
  } cases[] = {
      {"slab style", group<QorUiCmdSlabStyle>(), QorDbSlabStyle::desc(), standardSlabStyle(),
       "Slab Style Properties - Standard"},
      {"edge style", group<QorUiCmdSlabEdgeStyle>(), QorDbSlabEdgeStyle::desc(), fascia,
       "Slab Edge Style Properties - Fascia"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.group, nullptr);
    KyWinScript().window(c.sheet).click(IDCANCEL);
    // Starts as true so that a group that never writes to it fails the check below.
    bool handled = true;
    // Two separate answers: the return value tells that the group deals with this class of object,
    // and handled tells whether an edit took place, which Cancel rules out.
    EXPECT_TRUE(c.group->editObjects(c.cls, {c.style}, nullptr, &handled)) << "its own style";
    EXPECT_FALSE(handled);
  }
}

// Nothing opens: the strict driver fails on any dialog left unanswered.
TEST_F(QorSlabStyleAuditTest, GivingUpAPickOfTheEdgeCommandOpensNothing)
{
  addSlab(addFascia());
  const struct {
    const char* name;
    // The point (0,50) lies on the left side of the 100 square and so picks the slab. With no
    // further answer the prompt for the edge point is given up.
    std::deque<std::string> answers;
    bool saysNoEdge;
  } cases[] = {
      {"no slab picked", {}, false},
      {"slab picked, no point", {"0,50"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said = runCommand("QorSlabEdgeStyleEdit", c.answers);
    // Compared both ways: the message must appear once a slab was picked, and must not appear when
    // none was.
    EXPECT_EQ(said.find("That point lies on no edge of the slab.") != std::string::npos,
              c.saysNoEdge)
        << said;
  }
}

TEST_F(QorSlabStyleAuditTest, EditingAStyleInTheEditorCountsOnlyWhenItsSheetIsConfirmed)
{
  const KyDbObjectId fascia = addFascia();
  const KyDbObjectId standard = standardSlabStyle();
  // Declared ahead of the editors, which hold pointers to the dictionaries and so must be
  // destroyed first.
  QorDictSlabStyle slabStyles(drawing());
  QorDictSlabEdgeStyle edgeStyles(drawing());
  ASSERT_TRUE(slabStyles.isValid(false));
  ASSERT_TRUE(edgeStyles.isValid(false));
  QorUiDlgSlabStyleDict slabEditor(nullptr, &slabStyles);
  QorUiDlgSlabEdgeStyleDict edgeEditor(nullptr, &edgeStyles);
  const struct {
    const char* name;
    QorUiDlgDictEditor* editor;
    KyDbObjectId style;
    const char* sheet;
  } cases[] = {
      {"slab style", &slabEditor, standard, "Slab Style Properties - Standard"},
      {"edge style", &edgeEditor, fascia, "Slab Edge Style Properties - Fascia"},
  };
  QorStrListUnsorted otherNames;
  for (const auto& c : cases) {
    // Cancel goes first, so that the style is still unedited when the same sheet is opened again
    // for OK.
    for (int button : {IDCANCEL, IDOK}) {
      SCOPED_TRACE(std::string(c.name) + (button == IDOK ? ", OK" : ", Cancel"));
      // Opened for writing anew in each turn and closed at its end, since the sheet works on the
      // open record.
      KyDbOpenGuard<QorDbDictRecord> record(c.style, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(record);
      KyWinScript().window(c.sheet).click(button);
      // The editor is called directly, without showing its own dialog. A confirmed sheet gives
      // back the style's id and a cancelled one a null id.
      EXPECT_EQ(c.editor->editRecord(record.get(), otherNames),
                button == IDOK ? c.style : KyDbObjectId());
    }
  }
}

// The editors' previews.

/// The entities handed to the viewer's stream: each one's style and first edge style.
class SlabAuditViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Notes the entity instead of drawing it. Anything other than a slab is still entered, as a pair
  // of null ids, so the number of entries equals the number of entities drawn.
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    const auto* slab = QorDbSlabBase::cast(entity);
    drawn.push_back(
        slab ? std::make_pair(slab->styleId(), slab->outline().edgeAt(0, 0)
                                                   ? slab->outline().edgeAt(0, 0)->edgeStyleId
                                                   : KyDbObjectId())
             : std::make_pair(KyDbObjectId(), KyDbObjectId()));
  }
  // Loose lines are ignored; the tests count entities.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::pair<KyDbObjectId, KyDbObjectId>> drawn;
};

/// The editor's preview drawn as it opens: editable, then read-only.
template <class Editor> class SlabAuditWatchedEditor : public Editor {
public:
  // The dictionary type is deduced, so one wrapper serves both editors although their constructors
  // take different dictionaries.
  template <class Dict>
  SlabAuditWatchedEditor(Dict* styles, KyDbDatabase* database)
      : Editor(nullptr, styles), mDatabase(database)
  {
  }
  BOOL OnInitDialog() override
  {
    // The editor's own setup must run first, as the preview depends on the record it selects.
    const BOOL result = Editor::OnInitDialog();
    // Drawing happens here because the scripted Cancel ends the dialog soon after it opens. The
    // order fixes the indexes used by the test: entry 0 is the editable pass, entry 1 the
    // read-only one.
    for (bool readOnly : {false, true}) {
      // A new viewer for each pass keeps what is drawn in one from counting in the other.
      SlabAuditViewer viewer(mDatabase);
      this->setReadOnly(readOnly);
      this->drawInViewer(&viewer);
      drawn.push_back(viewer.drawn);
    }
    this->setReadOnly(false);
    return result;
  }
  std::vector<std::vector<std::pair<KyDbObjectId, KyDbObjectId>>> drawn;

private:
  KyDbDatabase* mDatabase;
};

TEST_F(QorSlabStyleAuditTest, TheEditorsShowASlabOfTheSelectedStyleUnlessReadOnly)
{
  const KyDbObjectId fascia = addFascia();
  const KyDbObjectId standard = standardSlabStyle();
  using Drawn = std::vector<std::vector<std::pair<KyDbObjectId, KyDbObjectId>>>;
  const Drawn edgeShown = {{{KyDbObjectId(), fascia}}, {}};
  {
    SCOPED_TRACE("edge style editor");
    QorDictSlabEdgeStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    SlabAuditWatchedEditor<QorUiDlgSlabEdgeStyleDict> editor(&styles, drawing());
    // Selected before the dialog runs, since the preview is drawn while it opens.
    editor.setSelectedRecordId(fascia);
    KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
    editor.DoModal();
    // Two passes show that the dialog did open, and make the indexed reads below valid.
    ASSERT_EQ(editor.drawn.size(), 2u);
    ASSERT_EQ(editor.drawn[0].size(), 1u) << "one slab shown";
    EXPECT_EQ(editor.drawn[0][0].second, fascia) << "its first edge of the style";
    EXPECT_TRUE(editor.drawn[1].empty()) << "nothing shown read-only";
  }
  {
    SCOPED_TRACE("slab style editor");
    QorDictSlabStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    SlabAuditWatchedEditor<QorUiDlgSlabStyleDict> editor(&styles, drawing());
    editor.setSelectedRecordId(standard);
    KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
    editor.DoModal();
    ASSERT_EQ(editor.drawn.size(), 2u);
    ASSERT_EQ(editor.drawn[0].size(), 1u) << "one slab shown";
    // This editor is checked by the slab's own style, the first of the pair, whereas the edge
    // style editor is checked by the second.
    EXPECT_EQ(editor.drawn[0][0].first, standard) << "the slab of the style";
    EXPECT_TRUE(editor.drawn[1].empty()) << "nothing shown read-only";
  }
}

// The plan's own cut plane on the display-property sheet of slab plans.

class QorSlabPlanAuditTest : public QorSlabStyleAuditTest {
protected:
  using Page = QorUiPpDispPropsSlabPlanOther;
  // The height and the switch are stored independently, so a plan that follows the configuration
  // still carries a height of its own.
  template <class Props> KyDbObjectId addPlan(double height, bool usesConfiguration)
  {
    auto props = std::make_unique<Props>();
    EXPECT_EQ(props->setCutPlaneHeight(height), Kymo::eOk);
    EXPECT_EQ(props->setUsesConfigurationCutPlane(usesConfiguration), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(drawing()->addObject(std::move(props), id), Kymo::eOk);
    return id;
  }
  /// The sheet over the ids on the Other tab, left with OK untouched; the dump.
  std::string openAndOk(const KyDbObjectIdArray& ids)
  {
    QorUiPsDispProps sheet(nullptr, ids);
    KyWinScript script;
    script.window("Display Properties").select(AFX_IDC_TAB_CONTROL, "Other");
    // The dump is queued between choosing the tab and pressing OK, because it has to be taken
    // while the page is showing.
    KyWinDriver::instance().queue({"dump"});
    script.click(IDOK);
    // The driver's dump goes to standard output. The capture begins right before the sheet runs,
    // and the check on its result doesn't leave the function, so the capture is always ended.
    testing::internal::CaptureStdout();
    EXPECT_EQ(sheet.DoModal(), IDOK);
    return testing::internal::GetCapturedStdout();
  }
  static std::pair<double, bool> values(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDispPropsSlabPlan> props(id, KyDbOpenMode::eForRead);
    // The height of -1 is one that no test sets, so a plan that can't be opened doesn't compare
    // equal to an expected pair.
    return props ? std::make_pair(props->cutPlaneHeight(), props->usesConfigurationCutPlane())
                 : std::make_pair(-1.0, false);
  }
};

// Ticked means the plan's own height; OK without a change keeps both values.
TEST_F(QorSlabPlanAuditTest, ThePageShowsTheSwitchOfEachKindOfPlanAndOkUntouchedKeepsIt)
{
  const struct {
    const char* name;
    bool roof;
    bool usesConfiguration;
  } cases[] = {
      {"slab, own plane", false, false},
      {"slab, configuration's plane", false, true},
      {"roof slab, own plane", true, false},
      {"roof slab, configuration's plane", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = c.roof
                                ? addPlan<QorDbDispPropsRoofSlabPlan>(1200.0, c.usesConfiguration)
                                : addPlan<QorDbDispPropsSlabPlan>(1200.0, c.usesConfiguration);
    const std::string dump = openAndOk({id});
    // Without this, a page lacking the control would look like one with the box unticked.
    ASSERT_FALSE(slabAuditLine(dump, Page::kOwnCutPlane).empty()) << dump;
    EXPECT_EQ(slabAuditShows(dump, Page::kOwnCutPlane, " checked"), !c.usesConfiguration)
        << slabAuditLine(dump, Page::kOwnCutPlane);
    // The height can be edited just when the plan uses its own plane, so box and field must change
    // together.
    EXPECT_EQ(slabAuditShows(dump, Page::kHeight, " disabled"), c.usesConfiguration)
        << slabAuditLine(dump, Page::kHeight);
    // The stored height is shown in all four cases, also where the field is disabled.
    EXPECT_NE(slabAuditLine(dump, Page::kHeight).find("1200"), std::string::npos)
        << slabAuditLine(dump, Page::kHeight);
    // OK writes back what the page holds. With nothing changed both values must return exactly,
    // without any rounding by the text field.
    EXPECT_EQ(values(id), std::make_pair(1200.0, c.usesConfiguration));
  }
}

TEST_F(QorSlabPlanAuditTest, PlansOfOneHeightShowItRatherThanVaries)
{
  const KyDbObjectId slab = addPlan<QorDbDispPropsSlabPlan>(1200.0, false);
  const KyDbObjectId roof = addPlan<QorDbDispPropsRoofSlabPlan>(1200.0, false);
  // One sheet is opened over two plans of different classes, so the page has to compare their
  // values across kinds.
  const std::string dump = openAndOk({slab, roof});
  EXPECT_EQ(slabAuditLine(dump, Page::kHeight).find("*VARIES*"), std::string::npos)
      << slabAuditLine(dump, Page::kHeight);
  // The check above would also pass if the control were missing; finding 1200 shows that the
  // common height is really there.
  EXPECT_NE(slabAuditLine(dump, Page::kHeight).find("1200"), std::string::npos)
      << slabAuditLine(dump, Page::kHeight);
  EXPECT_EQ(values(slab), std::make_pair(1200.0, false));
  EXPECT_EQ(values(roof), std::make_pair(1200.0, false));
}

} // namespace
