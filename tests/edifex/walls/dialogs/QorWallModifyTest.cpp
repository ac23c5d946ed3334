// QorWallModifyTest.cpp - changing selected walls at once: the modify dialog
// as the user drives it, the keyword prompt beside it, what is written into
// each wall and what each keeps.
#include "KyAxDbObject.h"
#include "KyDbTransactionManager.h"
#include "KyEdSelection.h"
#include "KyGeContext.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"
#include "KyWinDriver.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorStreamKymo.h"
#include "QorUiDlgWallModify.h"

namespace {

using WallDialog = QorUiDlgWallModify;

/// The answers, but first the text the dialog queued at the command line.
class WallQueuedFirst : public QorPromptTestInput {
public:
  WallQueuedFirst(std::deque<std::string> answers, KyApDocument* document)
      : QorPromptTestInput(std::move(answers)), mDocument(document)
  {
  }
  // Scripted answers are not used up while text is queued, so a command that the dialog queues
  // runs ahead of the answers meant for later prompts.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (!mDocument->hasQueuedText())
      return QorPromptTestInput::answer(prompt);
    // This branch does not go through the base class, so the prompt is recorded here; modify()
    // lists everything in `asked`.
    asked.push_back(prompt);
    std::string queued = mDocument->takeQueuedText();
    // Only the first line answers the prompt and the rest is dropped: "a\nb" gives "a". Without a
    // newline, find returns npos and the whole text is returned.
    return queued.substr(0, queued.find('\n'));
  }

private:
  // Not owned; the document has to outlive this input.
  KyApDocument* mDocument;
};

/// The texts a viewer's stream is given.
class WallViewerTexts : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Position, direction and size are ignored, so tests compare only which texts were drawn and in
  // what order.
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  // Repeats are kept, so a test expecting a single "*VARIES*" also fails when it is drawn twice.
  std::vector<std::string> texts;
};

/// A wall's width as the property palette edits it.
class WallWidthOnPalette : public IDynamicProperty2 {
public:
  using Interfaces = KyInterfaces<IDynamicProperty2>;
  HRESULT GetGUID(GUID* id) override
  {
    *id = GUID_NULL;
    return S_OK;
  }
  // The palette test sets the value under this name, so the two must stay the same. As usual for a
  // COM out parameter, the caller frees the string.
  HRESULT GetDisplayName(BSTR* name) override
  {
    *name = SysAllocString(u"Width");
    return S_OK;
  }
  HRESULT GetCategoryName(BSTR* name) override
  {
    *name = SysAllocString(u"Dimensions");
    return S_OK;
  }
  HRESULT IsPropertyEnabled(IUnknown*, std::int32_t* enabled) override
  {
    *enabled = 1;
    return S_OK;
  }
  HRESULT IsPropertyReadOnly(std::int32_t* readOnly) override
  {
    *readOnly = 0;
    return S_OK;
  }
  HRESULT GetDescription(BSTR*) override { return E_NOTIMPL; }
  // SetCurrentValueData reads `dblVal` on the strength of this type; changing one means changing
  // the other.
  HRESULT GetCurrentValueType(VARTYPE* type) override
  {
    *type = VT_R8;
    return S_OK;
  }
  // The value is read from the wall on every call and nothing is cached, so a width set elsewhere
  // shows at the next query. A wall that cannot be opened gives E_FAIL and leaves `value`
  // untouched.
  HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) override
  {
    KyDbOpenGuard<QorDbWall> wall(idOf(object), KyDbOpenMode::eForRead);
    return wall ? CComVariant(wall->width()).Detach(value) : E_FAIL;
  }
  // The wall is tested before setWidth is called, so a wall that does not open and a width the
  // wall refuses both end in E_FAIL.
  HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) override
  {
    KyDbOpenGuard<QorDbWall> wall(idOf(object), KyDbOpenMode::eForWrite);
    return wall && wall->setWidth(value.dblVal) == Kymo::eOk ? S_OK : E_FAIL;
  }
  // The notification sink is not kept, so this property never announces a change by itself.
  HRESULT Connect(IDynamicPropertyNotify2*) override { return S_OK; }
  HRESULT Disconnect() override { return S_OK; }

private:
  // The palette hands over COM objects; the id lets the getter and the setter each open the
  // database wall in the mode they need.
  static KyDbObjectId idOf(IUnknown* object)
  {
    KyDbObjectId id;
    kyComQuery<IKyaDbObject>(object)->get_ObjectID(&id);
    return id;
  }
};

// Tests reach the dialog in two ways. open() builds it modeless, so that its controls can be
// inspected and driven step by step; modify() runs the whole command with scripted answers, so
// that the walls can be checked afterwards.
class QorWallModifyTest : public QorEdifexDocumentTest {
protected:
  // Closes a dialog that a test left open, also after a failed ASSERT, and does so before the base
  // class tears down the document. IsWindow is false for a null handle and for a window already
  // destroyed, so tests may close theirs earlier.
  void TearDown() override
  {
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    QorEdifexDocumentTest::TearDown();
  }
  // Draws a wall 5000 long, parallel to the X axis at height `y`. The explicit values are set
  // after the database defaults, so they have the last word. A null `style` leaves the wall with
  // whatever style the defaults gave it.
  KyDbObjectId addWall(double y, double width, int justification = 1,
                       KyDbObjectId style = KyDbObjectId())
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setWidth(width), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(justification), Kymo::eOk);
    EXPECT_EQ(wall->setLine({0, y, 0}, {5000, y, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    if (!style.isNull())
      EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    return add(std::move(wall));
  }
  /// A style of one band: as wide as the wall (`ownWidth`) or fixed at `fixedWidth`.
  KyDbObjectId addStyle(const char* name, bool ownWidth, double fixedWidth = 300)
  {
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto band = std::make_unique<QorWallStyleComp>();
    band->setId(1);
    band->setName("Band");
    // With `ownWidth` the band's width is left as constructed and `fixedWidth` plays no part.
    if (!ownWidth)
      EXPECT_EQ(band->setWidth(QorInstanceBasedValue::fixed(fixedWidth)), Kymo::eOk);
    // The dictionary creates records as plain KyDbObject, hence the cast. The component goes in
    // before setAt, which takes the record away from this function.
    EXPECT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(band)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addGroup(const char* name)
  {
    QorDictCleanupGroupDef groups(drawing());
    EXPECT_TRUE(groups.isValid());
    KyDbObjectId id;
    EXPECT_EQ(groups.setAt(name, groups.createRecord(), &id), Kymo::eOk);
    return id;
  }
  // A null `group` is passed on as it is; the "no group" case relies on that.
  KyDbObjectId addWallIn(double y, KyDbObjectId group)
  {
    const KyDbObjectId id = addWall(y, 100);
    // The guard is a temporary that ends with this statement, so the wall is not still held for
    // writing when a test opens it next.
    EXPECT_EQ(KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForWrite)->setCleanupGroupDefId(group),
              Kymo::eOk);
    return id;
  }
  // Used as `wallOf(id)->width()`, the guard lasts for that one expression. Give it a name, as
  // `held` below, to keep the wall open longer.
  static KyDbOpenGuard<QorDbWall> wallOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead);
  }
  // Takes the steps in the order the dialog needs: values are loaded from the walls before the
  // window exists, and controls are filled and enabled once it does. Returns null after reporting
  // a failure, so callers check the result before going on.
  WallDialog* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new WallDialog(ids);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      // Only a dialog that never got its window is deleted here. An opened one is ended with
      // DestroyWindow, and no test touches its pointer after that.
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    // A second open() overwrites this handle, so loops destroy the window at the end of each pass.
    mOpened = dialog->m_hWnd;
    return dialog;
  }
  // The buffer starts zeroed and holds 127 characters; a longer text would come back cut.
  std::string text(int control) const
  {
    char buffer[128] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  bool enabled(int control) const { return IsWindowEnabled(GetDlgItem(mOpened, control)) != FALSE; }
  // Runs the command on `ids` and returns its output followed by the prompts it asked, so a test
  // can search both and print them on failure. `answers` holds only what comes after the walls are
  // selected.
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    // The list is built from the back: first the empty answer that ends the selection, then the
    // handles in reverse. For walls a and b with answers "Width", "250" the command gets a, b, "",
    // "Width", "250", which keeps the selection order of `ids`.
    answers.push_front("");
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front(h(*it));
    WallQueuedFirst input(std::move(answers), mDocument);
    command("-QorWallModify")->function();
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  // The form in which a wall is named at a selection prompt.
  static std::string h(KyDbObjectId id) { return "#" + id.handle().text(); }
  // Returns void because ASSERT_TRUE needs it. A failed action ends only this function; the test
  // carries on with its next line.
  static void perform(const KyWinAction& action)
  {
    std::string output, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  // The window opened last by open(), null until then. The dialog that modify() brings up is not
  // recorded here.
  HWND mOpened = nullptr;
};

/// The walls' width on the property palette while a modify dialog is open.
class QorWallModifyPaletteTest : public QorWallModifyTest {
protected:
  // The property is registered for the wall class as a whole, not for one wall, so it has to be
  // taken off again in TearDown.
  void SetUp() override
  {
    QorWallModifyTest::SetUp();
    // Another test may have left the palette showing.
    kyppPaletteSet().put_Visible(VARIANT_FALSE);
    mWidth = CComObject<WallWidthOnPalette>::create();
    ASSERT_EQ(kyppPropertyManager(QorDbWall::desc())->AddProperty(mWidth), S_OK);
  }
  // The property and the selection go first, while the walls and the dialog still exist; the base
  // class comes last because it closes the dialog and the document.
  void TearDown() override
  {
    kyppPropertyManager(QorDbWall::desc())->RemoveProperty(mWidth);
    kyedSSSetFirst(nullptr, nullptr);
    kyppPaletteSet().put_Visible(VARIANT_FALSE);
    QorWallModifyTest::TearDown();
  }
  // VARIANT_TRUE is -1, so the result is compared with VARIANT_FALSE instead of 1. The variable
  // starts false, so a query that sets nothing counts as hidden.
  static bool paletteVisible()
  {
    VARIANT_BOOL visible = VARIANT_FALSE;
    kyppPaletteSet().get_Visible(&visible);
    return visible != VARIANT_FALSE;
  }
  // Kept so that TearDown can remove the very object that SetUp added.
  CComPtr<CComObject<WallWidthOnPalette>> mWidth;
};

// Calls editOnPalette twice: the first call hands the dialog's walls to the palette, the second
// comes after a change there and has to read the walls again.
TEST_F(QorWallModifyPaletteTest, ThePaletteTakesTheWallsAndTheDialogShowsTheWidthSetThere)
{
  const KyDbObjectId left = addWall(0, 100), right = addWall(1000, 100);
  const KyDbObjectId other = addWall(2000, 100);
  WallDialog* dialog = open({left, right});
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(paletteVisible());
  // The result is 1 when the palette took the walls and 0 when it could not, as the next test
  // shows.
  ASSERT_EQ(dialog->editOnPalette(), 1);
  EXPECT_TRUE(paletteVisible());
  std::vector<KyDbObjectId> listed;
  kyedGetCurrentSelectionSet(listed);
  EXPECT_EQ(listed, (std::vector<KyDbObjectId>{left, right}));
  // An empty string means the palette accepted the value. It arrives through SetCurrentValueData
  // of the property added in SetUp.
  EXPECT_EQ(kyppSetValue("Width", "250"), "");
  EXPECT_EQ(wallOf(right)->width(), 250);
  EXPECT_EQ(wallOf(other)->width(), 100) << "a wall the dialog does not show is left alone";
  EXPECT_EQ(text(WallDialog::kWidthBox), "100.0000") << "nothing read before the palette answers";
  dialog->ShowWindow(SW_SHOW);
  perform({"window", "Modify Walls"});
  // A pending edit that differs from both the old 100 and the palette's 250, so the box shows
  // which value won.
  perform({"set", std::to_string(WallDialog::kWidthBox), "90"});
  perform({"key", "Tab"});
  EXPECT_TRUE(dialog->isModified());
  ASSERT_EQ(dialog->editOnPalette(), 1);
  EXPECT_EQ(text(WallDialog::kWidthBox), "250.0000");
  EXPECT_FALSE(dialog->isModified()) << "what the dialog held is read anew, nothing left to apply";
}

// The width is changed to 250 before the wall is erased. The box still showing 100 therefore
// proves that the dialog did not read the wall again.
TEST_F(QorWallModifyPaletteTest, WallsThePaletteCannotTakeLeaveTheDialogAsItWas)
{
  const KyDbObjectId wall = addWall(0, 100);
  WallDialog* dialog = open({wall});
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(KyDbOpenGuard<QorDbWall>(wall, KyDbOpenMode::eForWrite)->setWidth(250), Kymo::eOk);
  ASSERT_EQ(KyDbOpenGuard<QorDbWall>(wall, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  EXPECT_EQ(dialog->editOnPalette(), 0);
  EXPECT_EQ(text(WallDialog::kWidthBox), "100.0000");
}

// Wall values and list positions agree from 0 to 3, whereas for anchors the first two are swapped:
// value 1 is at position 0 and position 1 means value 0. An unknown value falls back to position
// 1; a position past the list gives the mixed value, 4 for walls and 3 for anchors.
TEST(QorWallJustifyIndexTest, ConversionsBetweenValuesAndComboPositions)
{
  const struct {
    const char* name;
    int (*convert)(int);
    int given, expected;
  } cases[] = {{"wall left", &qorWallJustifyToIndex, 0, 0},
               {"wall baseline", &qorWallJustifyToIndex, 3, 3},
               {"wall unknown value shows centre", &qorWallJustifyToIndex, 7, 1},
               {"wall position 2 is right", &qorWallJustifyFromIndex, 2, 2},
               {"wall position past the list is mixed", &qorWallJustifyFromIndex, 5, 4},
               {"anchor 1 leads the list", &qorAnchorJustifyToIndex, 1, 0},
               {"anchor unknown value shows the second", &qorAnchorJustifyToIndex, 9, 1},
               {"anchor position 1 is 0", &qorAnchorJustifyFromIndex, 1, 0},
               {"anchor position past the list is mixed", &qorAnchorJustifyFromIndex, 9, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(c.convert(c.given), c.expected) << c.name;
}

// The second widths differ from 100 by 1e-7 and 1e-5, either side of the 1e-6 set here. As 1e-7 is
// still larger than 1e-9, the first case passes only if the 1e-6 is the one applied.
TEST_F(QorWallModifyTest, WidthsWithinThePointToleranceLoadAsOne)
{
  // The host's tolerance as a drawing of coarser precision sets it.
  const KyGeTol saved = KyGeContext::gTol;
  KyGeContext::gTol = KyGeTol(1e-6, 1e-9);
  const struct {
    const char* name;
    double second;
    const char* shown;
  } cases[] = {{"within the tolerance", 100.0000001, "100.0000"},
               {"apart by more", 100.00001, "*VARIES*"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open({addWall(0, 100), addWall(1000, c.second)}), nullptr);
    // With four decimals 100.00001 would also read "100.0000", so only "*VARIES*" tells that the
    // difference was noticed.
    EXPECT_EQ(text(WallDialog::kWidthBox), c.shown);
    DestroyWindow(mOpened);
  }
  KyGeContext::gTol = saved;
}

// First looks at the dialog and its viewer, then runs the command on the same walls and changes
// only the justification. The styles must come through untouched although the dialog could not
// show one for both.
TEST_F(QorWallModifyTest, TwoStylesVaryAndKeepTheirOwnWhileACommonJustificationIsWritten)
{
  const KyDbObjectId first = addWall(0, 100, 2, addStyle("First", true));
  const KyDbObjectId second = addWall(1000, 150, 2, addStyle("Second", true));
  WallDialog* dialog = open({first, second});
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->styleMixed());
  EXPECT_EQ(text(WallDialog::kStyleCombo), "*VARIES*");
  WallViewerTexts viewer(drawing());
  dialog->drawInViewer(&viewer);
  EXPECT_EQ(viewer.texts, std::vector<std::string>{"*VARIES*"});
  DestroyWindow(mOpened);

  // Read before the command runs, to compare with afterwards.
  const KyDbObjectId firstStyle = wallOf(first)->styleId();
  const KyDbObjectId secondStyle = wallOf(second)->styleId();
  // Both walls are right-justified; make one left so that Justify shows it.
  KyDbOpenGuard<QorDbWall>(second, KyDbOpenMode::eForWrite)->setJustification(0);
  const std::string said = modify({first, second}, {"Justify", "Baseline", ""});
  EXPECT_EQ(wallOf(first)->styleId(), firstStyle) << said;
  EXPECT_EQ(wallOf(second)->styleId(), secondStyle);
  // Baseline is value 3, which neither wall had: they stood at 2 and 0.
  EXPECT_EQ(wallOf(first)->justification(), 3);
  EXPECT_EQ(wallOf(second)->justification(), 3);
  EXPECT_NE(said.find("*VARIES*"), std::string::npos) << "the mixed justification is named";
}

// Three widths are in play: the wall's 120, the typed 250 and the 300 fixed by the style. Going to
// "Fixed" and back must return 250, not the wall's 120 and not the 300 that was shown in between.
TEST_F(QorWallModifyTest, AStyleFixingTheWidthTakesTheBoxAndAnotherGivesTheTypedWidthBack)
{
  addStyle("Fixed", false);
  const KyDbObjectId wall = addWall(0, 120, 1, addStyle("Own", true));
  WallDialog* dialog = open({wall});
  ASSERT_NE(dialog, nullptr);
  dialog->ShowWindow(SW_SHOW);
  perform({"window", "Modify Walls"});
  perform({"set", std::to_string(WallDialog::kWidthBox), "250"});
  perform({"key", "Tab"});
  perform({"select", std::to_string(WallDialog::kStyleCombo), "Fixed"});
  EXPECT_FALSE(enabled(WallDialog::kWidthBox));
  EXPECT_EQ(text(WallDialog::kWidthBox), "300.0000");
  perform({"select", std::to_string(WallDialog::kStyleCombo), "Own"});
  EXPECT_TRUE(enabled(WallDialog::kWidthBox));
  EXPECT_EQ(text(WallDialog::kWidthBox), "250.0000");
  EXPECT_TRUE(dialog->widthBox().isValueChanged()) << "still the user's change";
}

// The script is prepared before the command runs, since the dialog it drives does not exist yet.
// modify() gets no answers beyond the selection because the rest happens in the dialog.
TEST_F(QorWallModifyTest, AWidthGivenBeforeAStyleFixingItIsKeptByTheWallsNotTheStylesWidth)
{
  addStyle("Fixed", false);
  const KyDbObjectId wall = addWall(0, 120, 1, addStyle("Own", true));
  KyWinScript()
      .window("Modify Walls")
      .set(WallDialog::kWidthBox, "250")
      .key("Tab")
      .select(WallDialog::kStyleCombo, "Fixed")
      .click(IDOK);
  const std::string said = modify({wall}, {});
  EXPECT_EQ(wallOf(wall)->width(), 250) << said;
}

// One wall follows its own width and the other has a style fixed at 300. The typed 250 must reach
// the first, whichever wall is selected first and whether Enter or another keyword follows.
TEST_F(QorWallModifyTest, AWidthTypedWhileTheStylesDisagreeAboutOwnWidthsReachesTheOthers)
{
  const KyDbObjectId fixed = addStyle("Fixed", false);
  const KyDbObjectId own = addStyle("Own", true);
  const struct {
    const char* name;
    bool ownFirst;
    std::deque<std::string> answers;
  } cases[] = {{"then Enter", false, {"Width", "250", ""}},
               {"the own-width wall selected first", true, {"Width", "250", ""}},
               {"then another keyword", false, {"Width", "250", "Justify", "Left", ""}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId taking = addWall(0, 120, 1, own);
    const KyDbObjectId styled = addWall(1000, 120, 1, fixed);
    const KyDbObjectIdArray walls =
        c.ownFirst ? KyDbObjectIdArray{taking, styled} : KyDbObjectIdArray{styled, taking};
    const std::string said = modify(walls, c.answers);
    // The message is searched for without its first character.
    EXPECT_NE(said.find(qorEdifexText(3904).substr(1)), std::string::npos) << said;
    EXPECT_EQ(wallOf(taking)->width(), 250) << said;
    // Held by name so that the wall stays open while its width is put to the style below.
    const KyDbOpenGuard<QorDbWall> held = wallOf(styled);
    ASSERT_EQ(held->styleId(), fixed);
    KyDbOpenGuard<QorDbWallStyle> style(fixed, KyDbOpenMode::eForRead);
    // widthFor turns the wall's stored width into the one the style yields, so the result has to
    // be 300 whatever the wall itself stores.
    EXPECT_EQ(style->widthFor(held->width()), 300) << "the style keeps its width";
  }
}

// Neither pair of walls has a group to show as current, yet the Group keyword must be accepted and
// the chosen group written into both.
TEST_F(QorWallModifyTest, GroupIsAskedOfWallsWithoutACommonGroup)
{
  const KyDbObjectId inner = addGroup("Inner");
  const KyDbObjectId outer = addGroup("Outer");
  const struct {
    const char* name;
    KyDbObjectId first, second;
  } cases[] = {{"no group", KyDbObjectId(), KyDbObjectId()},
               {"different groups", outer, KyDbObjectId()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray walls = {addWallIn(0, c.first), addWallIn(1000, c.second)};
    const std::string said = modify(walls, {"Group", "Inner", ""});
    EXPECT_EQ(said.find("Invalid option keyword."), std::string::npos) << said;
    for (KyDbObjectId id : walls)
      EXPECT_EQ(wallOf(id)->cleanupGroupDefId(), inner) << said;
  }
}

// The first case shows that choosing "Second" does reach both walls. The other can then prove that
// going back to "*VARIES*" withdraws that choice and the left wall keeps "First".
TEST_F(QorWallModifyTest, ChoosingVariesAgainLeavesEachWallItsOwnStyle)
{
  const KyDbObjectId first = addStyle("First", true);
  const KyDbObjectId second = addStyle("Second", true);
  const struct {
    const char* name;
    std::vector<const char*> chosen;
    KyDbObjectId left, right;
  } cases[] = {{"a style chosen", {"Second"}, second, second},
               {"a style, then *VARIES* again", {"Second", "*VARIES*"}, first, second}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New walls for each pass, as the pass before has already written into its own; the two styles
    // are shared.
    const KyDbObjectId left = addWall(0, 100, 1, first);
    const KyDbObjectId right = addWall(1000, 100, 1, second);
    KyWinScript script;
    script.window("Modify Walls");
    for (const char* item : c.chosen)
      script.select(WallDialog::kStyleCombo, item);
    script.click(IDOK);
    const std::string said = modify({left, right}, {});
    EXPECT_EQ(wallOf(left)->styleId(), c.left) << said;
    EXPECT_EQ(wallOf(right)->styleId(), c.right);
  }
}

// The walls start at 0 and 2, so centre, which is 1, would show as a change in either of them.
TEST_F(QorWallModifyTest, TheVariesJustificationItemLeavesEachWallItsOwn)
{
  const struct {
    const char* name;
    std::vector<const char*> chosen;
    int left, right;
  } cases[] = {{"centre chosen", {"Center"}, 1, 1},
               {"centre, then *VARIES* again", {"Center", "*VARIES*"}, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId left = addWall(0, 100, 0);
    const KyDbObjectId right = addWall(1000, 100, 2);
    KyWinScript script;
    script.window("Modify Walls");
    for (const char* item : c.chosen)
      script.select(WallDialog::kJustifyCombo, item);
    script.click(IDOK);
    const std::string said = modify({left, right}, {});
    EXPECT_EQ(wallOf(left)->justification(), c.left) << said;
    EXPECT_EQ(wallOf(right)->justification(), c.right);
  }
}

// The second text is 1e-11 away from 100, too little to count as a change. Tab leaves the box, so
// that the typed text is taken up before the checks. Nothing is applied in any pass, so the same
// wall still measures 100 each time.
TEST_F(QorWallModifyTest, TypingTheWidthShownAgainLeavesTheDialogUnmodified)
{
  const KyDbObjectId wall = addWall(0, 100);
  const struct {
    const char* name;
    const char* typed;
    bool modified;
  } cases[] = {{"the same width", "100", false},
               {"within the tolerance", "100.00000000001", false},
               {"another width", "140", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WallDialog* dialog = open({wall});
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(SW_SHOW);
    perform({"window", "Modify Walls"});
    perform({"set", std::to_string(WallDialog::kWidthBox), c.typed});
    perform({"key", "Tab"});
    EXPECT_EQ(dialog->isModified(), c.modified);
    EXPECT_EQ(dialog->widthBox().isValueChanged(), c.modified);
    DestroyWindow(mOpened);
  }
}

// DBOX has to be accepted without being offered: `said` holds the prompts asked but not the
// answers given, so finding the word there would mean it was listed. The empty answer then applies
// the dialog with nothing changed.
TEST_F(QorWallModifyTest, EnterAtTheFirstPromptAppliesUnchangedAndDbox)
{
  const KyDbObjectId wall = addWall(0, 100, 2);
  const std::string said = modify({wall}, {"DBOX", ""});
  EXPECT_NE(said.find("[Style/Group/Width/Height/Justify/Match]"), std::string::npos) << said;
  EXPECT_EQ(said.find("DBOX"), std::string::npos) << "not listed";
  EXPECT_EQ(wallOf(wall)->width(), 100);
  EXPECT_EQ(wallOf(wall)->justification(), 2);
}

// The widths start out different, 100 and 200, so this also covers a typed value replacing a mixed
// one.
TEST_F(QorWallModifyTest, KeywordsSetWidthAndHeightOfEveryWall)
{
  const KyDbObjectIdArray walls = {addWall(0, 100), addWall(1000, 200)};
  const std::string said = modify(walls, {"Width", "250", "Height", "3000", ""});
  for (KyDbObjectId id : walls) {
    EXPECT_EQ(wallOf(id)->width(), 250) << said;
    EXPECT_EQ(wallOf(id)->baseHeight(), 3000);
  }
}

// At the Match prompts the handle names the model, the first empty answer takes all its values and
// the second ends the command. Style, justification 3 and height 2800 must arrive, along with the
// message about the width.
TEST_F(QorWallModifyTest, MatchAllFromAStyleFixingTheWidthSaysSoAndCopiesTheRest)
{
  const KyDbObjectId fixed = addStyle("Fixed", false);
  const KyDbObjectId model = addWall(2000, 100, 3, fixed);
  KyDbOpenGuard<QorDbWall>(model, KyDbOpenMode::eForWrite)->setBaseHeight(2800);
  const KyDbObjectId wall = addWall(0, 120, 1, addStyle("Own", true));
  const std::string said = modify({wall}, {"Match", h(model), "", ""});
  EXPECT_NE(said.find(qorEdifexText(3876).substr(1)), std::string::npos) << said;
  EXPECT_EQ(wallOf(wall)->styleId(), fixed);
  EXPECT_EQ(wallOf(wall)->justification(), 3);
  EXPECT_EQ(wallOf(wall)->baseHeight(), 2800);
}

// The state to return to is taken after the walls are added, so the undo must remove the changes
// but not the walls.
TEST_F(QorWallModifyTest, OneUndoTakesTheWholeModifyBack)
{
  const KyDbObjectIdArray walls = {addWall(0, 100), addWall(1000, 200)};
  const std::string before = dxf();
  KyDbUndoController& undo = *drawing()->undoController();
  // modify() calls the command's function directly, so the test opens the undo group itself.
  undo.beginGroup(); // as the command runs
  modify(walls, {"Width", "250", "Justify", "Left", ""});
  undo.endGroup();
  // Without this check the comparison would also succeed if the command had changed nothing.
  ASSERT_EQ(wallOf(walls[1])->width(), 250);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

// Each pair of walls is seen twice: in an opened dialog, for what it shows, and through the
// command, for what it writes. Differing groups show "*VARIES*" and survive an Enter; a group
// chosen by keyword replaces both.
TEST_F(QorWallModifyTest, EachWallKeepsItsCleanupGroupUntilAGroupIsChosen)
{
  const KyDbObjectId outer = addGroup("Outer");
  const KyDbObjectId inner = addGroup("Inner");
  const struct {
    const char* name;
    KyDbObjectId firstHad, secondHad;
    std::deque<std::string> answers;
    KyDbObjectId first, second;
  } cases[] = {{"two groups, nothing chosen", outer, inner, {""}, outer, inner},
               {"one group, another chosen", outer, outer, {"Group", "Inner", ""}, inner, inner}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId first = addWallIn(0, c.firstHad);
    const KyDbObjectId second = addWallIn(1000, c.secondHad);
    WallDialog* dialog = open({first, second});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cleanupMixed(), c.firstHad != c.secondHad);
    EXPECT_EQ(text(WallDialog::kCleanupCombo), c.firstHad != c.secondHad ? "*VARIES*" : "Outer");
    DestroyWindow(mOpened);
    const std::string said = modify({first, second}, c.answers);
    EXPECT_EQ(wallOf(first)->cleanupGroupDefId(), c.first) << said;
    EXPECT_EQ(wallOf(second)->cleanupGroupDefId(), c.second);
  }
}

// Both walls store the same 120, so "*VARIES*" can only come from the widths their styles fix, 300
// and 200. The box is disabled either way, as neither style leaves the width to the wall.
TEST_F(QorWallModifyTest, StylesFixingDifferentWidthsShowTheWidthAsVaries)
{
  const struct {
    const char* name;
    double secondWidth;
    const char* shown;
  } cases[] = {{"the same width", 300, "300.0000"}, {"another width", 200, "*VARIES*"}};
  int styles = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Numbered because the styles of the first pass are still in the drawing: A0 and B0, then A1
    // and B1. The counter moves on only after both names are built.
    const std::string a = "A" + std::to_string(styles), b = "B" + std::to_string(styles++);
    const KyDbObjectId first = addWall(0, 120, 1, addStyle(a.c_str(), false));
    const KyDbObjectId second = addWall(1000, 120, 1, addStyle(b.c_str(), false, c.secondWidth));
    ASSERT_NE(open({first, second}), nullptr);
    EXPECT_FALSE(enabled(WallDialog::kWidthBox));
    EXPECT_EQ(text(WallDialog::kWidthBox), c.shown);
    DestroyWindow(mOpened);
  }
}

// One differing value is enough for the text, and it is drawn once; walls that agree leave the
// viewer without any text.
TEST_F(QorWallModifyTest, TheViewerShowsVariesForEveryMixedValue)
{
  const struct {
    const char* name;
    double secondWidth, secondHeight;
    bool varies;
  } cases[] = {{"nothing differs", 100, 3000, false},
               {"widths differ", 150, 3000, true},
               {"base heights differ", 100, 2500, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId first = addWall(0, 100);
    const KyDbObjectId second = addWall(1000, c.secondWidth);
    KyDbOpenGuard<QorDbWall>(first, KyDbOpenMode::eForWrite)->setBaseHeight(3000);
    KyDbOpenGuard<QorDbWall>(second, KyDbOpenMode::eForWrite)->setBaseHeight(c.secondHeight);
    WallDialog* dialog = open({first, second});
    ASSERT_NE(dialog, nullptr);
    WallViewerTexts viewer(drawing());
    dialog->drawInViewer(&viewer);
    EXPECT_EQ(viewer.texts,
              c.varies ? std::vector<std::string>{"*VARIES*"} : std::vector<std::string>{});
    DestroyWindow(mOpened);
  }
}

// Value 1 is left out because it is also what an unknown value falls back to, so a wall ending up
// at centre by mistake would look as if it had kept its own.
TEST_F(QorWallModifyTest, EnterAtJustifyKeepsTheWallsOwnJustification)
{
  for (int justification : {0, 2, 3}) {
    SCOPED_TRACE(justification);
    const KyDbObjectIdArray walls = {addWall(0, 100, justification),
                                     addWall(1000, 100, justification)};
    const std::string said = modify(walls, {"Justify", "", ""});
    for (KyDbObjectId id : walls)
      EXPECT_EQ(wallOf(id)->justification(), justification) << said;
  }
}

// Model and wall differ in all three values: 240, 2800 and 3 against 100, 3000 and 1. Each row
// therefore has exactly one value taken from the model, and copying anything more would show.
TEST_F(QorWallModifyTest, MatchCopiesOnlyTheNamedValue)
{
  const struct {
    const char* name;
    const char* part;
    double width, height;
    int justification;
  } cases[] = {{"width", "Width", 240, 3000, 1},
               {"height", "Height", 100, 2800, 1},
               {"justification", "Justify", 100, 3000, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId model = addWall(2000, 240, 3);
    KyDbOpenGuard<QorDbWall>(model, KyDbOpenMode::eForWrite)->setBaseHeight(2800);
    const KyDbObjectId wall = addWall(0, 100, 1);
    KyDbOpenGuard<QorDbWall>(wall, KyDbOpenMode::eForWrite)->setBaseHeight(3000);
    const std::string said = modify({wall}, {"Match", h(model), c.part, ""});
    EXPECT_EQ(wallOf(wall)->width(), c.width) << said;
    EXPECT_EQ(wallOf(wall)->baseHeight(), c.height);
    EXPECT_EQ(wallOf(wall)->justification(), c.justification);
  }
}

// Starts from the other command, so modify() cannot be used and the answers are written out: the
// keyword, the wall, the empty answer that ends the selection, then the width.
TEST_F(QorWallModifyTest, QorWallTakesModifyThoughItIsNotListed)
{
  const KyDbObjectId wall = addWall(0, 100);
  WallQueuedFirst input({"Modify", h(wall), "", "Width", "180", "", ""}, mDocument);
  command("QorWall")->function();
  const std::string said = mOutput.take();
  EXPECT_EQ(wallOf(wall)->width(), 180) << said;
}

} // namespace
