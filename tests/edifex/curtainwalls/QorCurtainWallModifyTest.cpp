// QorCurtainWallModifyTest.cpp - changing the style and height of selected
// curtain walls at once: the modify dialog as the user drives it, the
// keyword prompt beside it, the height label's colour and the preview.
#include "KyDbLine.h"
#include "KyDbTransactionManager.h"
#include "KyGeContext.h"
#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorStreamKymo.h"
#include "QorUiDlgCurtainWallModify.h"
#include "QorUiTextColors.h"

namespace {

using CwDialog = QorUiDlgCurtainWallModify;

/// The answers, but first the text the dialog queued at the command line.
class CwModifyQueuedFirst : public QorPromptTestInput {
public:
  CwModifyQueuedFirst(std::deque<std::string> answers, KyApDocument* document)
      : QorPromptTestInput(std::move(answers)), mDocument(document)
  {
  }
  // While the document holds queued text, that text answers the prompt and the scripted answers
  // stay untouched; they are used only once nothing is queued. A test can therefore drive the
  // dialog alone and pass no answers beyond the selection.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (!mDocument->hasQueuedText())
      return QorPromptTestInput::answer(prompt);
    // This branch never reaches the base class's answer, so the prompt is recorded here; otherwise
    // the prompts met by queued text would be missing from asked.
    asked.push_back(prompt);
    std::string queued = mDocument->takeQueuedText();
    // Only the first line is the answer. Without a newline, find gives npos and substr returns the
    // whole text.
    return queued.substr(0, queued.find('\n'));
  }

private:
  // Not owned; the document has to outlive this input.
  KyApDocument* mDocument;
};

/// What the dialog's viewer is given: texts, and the curtain walls' lengths.
class CwModifyViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Keeps the message alone; position, direction and size play no part in the checks.
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    // The cast is null for any other entity, which is then passed over. Values are copied instead
    // of keeping the pointer, so the checks made after drawInViewer do not depend on how long the
    // previewed wall lives.
    if (const auto* wall = QorDbCurtainWallLayout::cast(entity))
      walls.push_back({wall->length(), wall->baseHeight(), wall->styleId()});
  }
  // Plain lines are dropped, so texts and walls hold everything a test compares.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  struct Drawn {
    double length, height;
    KyDbObjectId style;
  };
  std::vector<std::string> texts;
  std::vector<Drawn> walls;
};

// Fixture that builds styles and walls in the test drawing and then works in one of two ways:
// open() shows a dialog the test holds and inspects, while modify() runs the whole command with
// scripted answers.
class QorCurtainWallModifyTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is one shared instance, so it is cleared before and after each test to keep
    // window scripts from reaching the next one.
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    // Many tests destroy their window themselves, and some never open one; IsWindow is false in
    // both cases. The window goes before the base class tears its part down.
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// A curtain-wall style whose new curtain walls are `height` high.
  KyDbObjectId addStyle(const char* name, double height = 2500.0)
  {
    QorDictCurtainWallLayoutStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // The height is set while the record is still held here, because setAt below takes ownership
    // of it.
    EXPECT_EQ(QorDbCurtainWallLayoutStyle::cast(record.get())->setDefaultHeight(height), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  /// A straight curtain wall 4000 long at `y`, of the style when one is given.
  KyDbObjectId addWall(double y, double height, KyDbObjectId style = KyDbObjectId())
  {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setDatabaseDefaults(drawing());
    // From (0, y) to (4000, y), which gives the length of 4000; different y values keep the walls
    // of one test apart.
    EXPECT_EQ(wall->setBaseline({0, y, 0}, {4000, y, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(height), Kymo::eOk);
    // With a null id no style is set after the database defaults; the label test uses such a wall
    // as its case without a style.
    if (!style.isNull())
      EXPECT_EQ(wall->setStyleId(style), Kymo::eOk);
    return add(std::move(wall));
  }
  // Used as a temporary, the guard lasts until the end of the full expression, so the wall is
  // closed again before the next statement runs a command that writes to it.
  static KyDbOpenGuard<QorDbCurtainWallLayout> wallOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbCurtainWallLayout>(id, KyDbOpenMode::eForRead);
  }
  // Loads the objects first, then creates the window, then fills and enables its controls. Returns
  // null after a recorded failure, so callers check the result before using it. An opened dialog
  // is ended through DestroyWindow, not by deleting the pointer.
  CwDialog* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new CwDialog(ids);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    // Only the latest window is remembered, which is why loops destroy mOpened before opening the
    // next dialog.
    mOpened = dialog->m_hWnd;
    return dialog;
  }
  std::string text(int control) const
  {
    // Zeroed, so a control that yields nothing reads as an empty string; longer text is cut to 127
    // characters.
    char buffer[128] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  // Runs the command on the given walls and returns what it printed followed by each prompt it
  // asked, so a failing check can show the whole conversation.
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    answers.push_front("");
    // Pushing to the front in reverse keeps the selection order. For walls A, B and answers
    // "Height", "2800", "" the queue becomes A, B, "", "Height", "2800", "": the first empty
    // answer ends the selection, the last one ends the keyword prompt.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front(h(*it));
    CwModifyQueuedFirst input(std::move(answers), mDocument);
    command("-QorCurtainWallModify")->function();
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  static std::string h(KyDbObjectId id) { return "#" + id.handle().text(); }
  // A failing ASSERT here returns from this helper only; the calling test is marked failed but
  // carries on.
  static void perform(const KyWinAction& action)
  {
    std::string output, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  HWND mOpened = nullptr;
};

// Each curtain wall keeps its style until a real one is chosen.
TEST_F(QorCurtainWallModifyTest, TwoStylesVaryAndWriteNoStyleUntilARealOneIsChosen)
{
  const KyDbObjectId first = addStyle("First");
  const KyDbObjectId second = addStyle("Second");
  // left and right are the styles expected after OK. In the last case "Second" is chosen and then
  // withdrawn, so both walls must come out as they went in.
  const struct {
    const char* name;
    std::vector<const char*> chosen;
    KyDbObjectId left, right;
  } cases[] = {{"nothing chosen", {}, first, second},
               {"a style chosen", {"Second"}, second, second},
               {"a style, then *VARIES* again", {"Second", "*VARIES*"}, first, second}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId left = addWall(0, 2500, first);
    const KyDbObjectId right = addWall(1000, 2500, second);
    KyWinScript script;
    // The script is set up before the command runs, since the command itself opens the window and
    // the test has no chance to act in between.
    script.window("Modify Curtain Walls");
    for (const char* item : c.chosen)
      script.select(CwDialog::kStyleCombo, item);
    script.click(IDOK);
    const std::string said = modify({left, right}, {});
    EXPECT_EQ(wallOf(left)->styleId(), c.left) << said;
    EXPECT_EQ(wallOf(right)->styleId(), c.right);
    KyWinDriver::instance().reset();
  }
}

// However the differing curtain walls are ordered in the selection, each
// keeps its own style on OK.
TEST_F(QorCurtainWallModifyTest, AnyWallOfAnotherStyleMakesTheStylesVary)
{
  const KyDbObjectId first = addStyle("First");
  const KyDbObjectId second = addStyle("Second");
  // Each order catches a different shortcut: comparing only the first and last wall would miss the
  // middle case, and comparing only the first two would miss the last one.
  const struct {
    const char* name;
    std::vector<KyDbObjectId> styles;
  } cases[] = {{"the other in the middle", {first, second, first}},
               {"the other last", {first, first, second}},
               {"the other first", {second, first, first}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray walls;
    for (std::size_t i = 0; i < c.styles.size(); ++i)
      walls.push_back(addWall(1000.0 * double(i), 2500, c.styles[i]));
    CwDialog* dialog = open(walls);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->styleVaries());
    EXPECT_EQ(text(CwDialog::kStyleCombo), "*VARIES*");
    // The inspected dialog is closed before the command opens its own under the same title, which
    // the script below goes by.
    DestroyWindow(mOpened);
    KyWinScript().window("Modify Curtain Walls").click(IDOK);
    const std::string said = modify(walls, {});
    for (std::size_t i = 0; i < walls.size(); ++i)
      EXPECT_EQ(wallOf(walls[i])->styleId(), c.styles[i]) << i << ": " << said;
    KyWinDriver::instance().reset();
  }
}

// Going back to "*VARIES*" in the combo makes the styles vary again: the
// preview says so and the label is plain.
TEST_F(QorCurtainWallModifyTest, ChoosingVariesAgainShowsTheVaryingStylesOnceMore)
{
  const KyDbObjectId first = addStyle("First", 2500.0);
  CwDialog* dialog = open({addWall(0, 2500, first), addWall(1000, 2500, addStyle("Second"))});
  ASSERT_NE(dialog, nullptr);
  dialog->ShowWindow(SW_SHOW);
  perform({"window", "Modify Curtain Walls"});
  perform({"select", std::to_string(CwDialog::kStyleCombo), "First"});
  // Both walls are 2500 high, so once a style is chosen nothing varies, and that height equals the
  // 2500 of "First", hence kSame.
  EXPECT_FALSE(dialog->hasMixedValues());
  EXPECT_EQ(dialog->heightState(), QorUiTextColors::kSame);
  perform({"select", std::to_string(CwDialog::kStyleCombo), "*VARIES*"});
  EXPECT_TRUE(dialog->styleVaries());
  EXPECT_TRUE(dialog->hasMixedValues());
  // With the styles varying there is no single style height to compare with, so the label falls
  // back to the plain state although the heights agree.
  EXPECT_EQ(dialog->heightState(), QorUiTextColors::kNormal);
  CwModifyViewer viewer(drawing());
  dialog->drawInViewer(&viewer);
  EXPECT_EQ(viewer.texts, std::vector<std::string>{"*VARIES*"});
  EXPECT_TRUE(viewer.walls.empty());
}

TEST_F(QorCurtainWallModifyTest, MixedStylesShowVariesInTheComboAndThePreview)
{
  CwDialog* dialog =
      open({addWall(0, 2500, addStyle("First")), addWall(1000, 2500, addStyle("Second"))});
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->styleVaries());
  // A varying style is held as a null id, so code reading styleId() has to allow for null.
  EXPECT_TRUE(dialog->styleId().isNull());
  EXPECT_EQ(text(CwDialog::kStyleCombo), "*VARIES*");
  CwModifyViewer viewer(drawing());
  dialog->drawInViewer(&viewer);
  EXPECT_EQ(viewer.texts, std::vector<std::string>{"*VARIES*"});
  EXPECT_TRUE(viewer.walls.empty());
}

TEST_F(QorCurtainWallModifyTest, DifferentHeightsVaryAndWriteNoHeightUntilOneIsGiven)
{
  // An empty answer at once leaves 2500 and 3000 as they were; giving 2800 writes it to both
  // walls. Every case adds its own pair, so one case's result cannot feed the next.
  const struct {
    const char* name;
    std::deque<std::string> answers;
    double left, right;
  } cases[] = {{"nothing given", {""}, 2500, 3000},
               {"a height given", {"Height", "2800", ""}, 2800, 2800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId left = addWall(0, 2500), right = addWall(1000, 3000);
    CwDialog* dialog = open({left, right});
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->heightBox().varies);
    EXPECT_EQ(text(CwDialog::kHeightBox), "*VARIES*");
    DestroyWindow(mOpened);
    const std::string said = modify({left, right}, c.answers);
    EXPECT_EQ(wallOf(left)->baseHeight(), c.left) << said;
    EXPECT_EQ(wallOf(right)->baseHeight(), c.right) << said;
  }
}

TEST_F(QorCurtainWallModifyTest, HeightsWithinThePointToleranceLoadAsOne)
{
  // The tolerance is global, so the old value is kept and put back after the loop.
  const KyGeTol saved = KyGeContext::gTol;
  KyGeContext::gTol = KyGeTol(1e-6, 1e-9);
  // The point tolerance is 1e-6. 2500.0000001 is off by 1e-7 and counts as equal, while 2500.00001
  // is off by 1e-5 and makes the heights vary.
  const struct {
    const char* name;
    double second;
    bool varies;
  } cases[] = {{"within the tolerance", 2500.0000001, false}, {"apart by more", 2500.00001, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CwDialog* dialog = open({addWall(0, 2500), addWall(1000, c.second)});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->heightBox().varies, c.varies);
    DestroyWindow(mOpened);
  }
  KyGeContext::gTol = saved;
}

// The height's label: plain without a style height, else the same or a
// different colour by the comparison with the chosen style's height.
TEST_F(QorCurtainWallModifyTest, TheHeightLabelComparesTheHeightWithTheStylesOwn)
{
  const KyDbObjectId tall = addStyle("Tall", 3000.0);
  // The style is 3000 high. 5e-9 above it still counts as the same, while 2999.99 is 0.01 off and
  // counts as different.
  const struct {
    const char* name;
    double height;
    KyDbObjectId style;
    int state;
  } cases[] = {
      {"equal", 3000.0, tall, QorUiTextColors::kSame},
      {"equal within 1e-8", 3000.0 + 5e-9, tall, QorUiTextColors::kSame},
      {"different", 2999.99, tall, QorUiTextColors::kDifferent},
      {"no style, so no height to compare", 3000.0, KyDbObjectId(), QorUiTextColors::kNormal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CwDialog* dialog = open({addWall(0, c.height, c.style)});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->heightState(), c.state);
    HDC dc = CreateCompatibleDC(nullptr);
    // The context starts with a colour set here, so a handler that left it alone would show up in
    // the comparison below.
    SetTextColor(dc, 0x123456);
    // Windows sends this message to a label's parent before painting the label. Sending it by hand
    // with a memory context gives the colour without waiting for a real paint.
    SendMessage(mOpened, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                reinterpret_cast<LPARAM>(GetDlgItem(mOpened, CwDialog::kHeightLabel)));
    EXPECT_EQ(GetTextColor(dc), CwDialog::getTextColors()->textColor(c.state));
    DeleteDC(dc);
    DestroyWindow(mOpened);
  }
}

TEST_F(QorCurtainWallModifyTest, ChoosingAStyleRecolorsTheLabelAndTypingAHeightToo)
{
  const KyDbObjectId tall = addStyle("Tall", 3000.0);
  const KyDbObjectId low = addStyle("Low", 2500.0);
  CwDialog* dialog = open({addWall(0, 2500, tall)});
  ASSERT_NE(dialog, nullptr);
  // The wall is 2500 high but its style "Tall" says 3000.
  EXPECT_EQ(dialog->heightState(), QorUiTextColors::kDifferent);
  dialog->ShowWindow(SW_SHOW);
  perform({"window", "Modify Curtain Walls"});
  perform({"select", std::to_string(CwDialog::kStyleCombo), "Low"});
  EXPECT_EQ(dialog->styleId(), low);
  EXPECT_EQ(dialog->heightState(), QorUiTextColors::kSame);
  EXPECT_TRUE(dialog->isModified());
  perform({"set", std::to_string(CwDialog::kHeightBox), "2700"});
  // Tab leaves the box, so the typed 2700 is taken over; against the 2500 of "Low" it is different
  // again.
  perform({"key", "Tab"});
  EXPECT_EQ(dialog->heightState(), QorUiTextColors::kDifferent);
  EXPECT_TRUE(dialog->heightBox().isValueChanged());
}

TEST_F(QorCurtainWallModifyTest, ThePreviewIsASampleThreeTimesItsDefaultHeightLong)
{
  const KyDbObjectId tall = addStyle("Tall", 3000.0);
  CwDialog* dialog = open({addWall(0, 2800, tall)});
  ASSERT_NE(dialog, nullptr);
  CwModifyViewer viewer(drawing());
  dialog->drawInViewer(&viewer);
  EXPECT_TRUE(viewer.texts.empty());
  ASSERT_EQ(viewer.walls.size(), 1u);
  // A new wall that is never added to the drawing supplies the default height. The sample's length
  // follows from that alone, not from the 2800 in the box or the 3000 of the style.
  QorDbCurtainWallLayout fresh;
  fresh.setDatabaseDefaults(drawing());
  EXPECT_DOUBLE_EQ(viewer.walls[0].length, 3.0 * fresh.baseHeight());
  EXPECT_EQ(viewer.walls[0].height, 2800.0) << "the height of the box";
  EXPECT_EQ(viewer.walls[0].style, tall);
}

// Match: "Style" copies the style alone; "Height" the height; "All" both.
TEST_F(QorCurtainWallModifyTest, MatchCopiesOnlyThePartsItNames)
{
  const KyDbObjectId first = addStyle("First");
  const KyDbObjectId second = addStyle("Second");
  const KyDbObjectId model = addWall(5000, 3300, addStyle("Model"));
  const KyDbObjectId modelStyle = wallOf(model)->styleId();
  // An empty part answer is Enter, which takes "All". The flags say which of the model's values,
  // its own style and the height 3300, both walls must end up with.
  const struct {
    const char* name;
    const char* part;
    bool takesStyle, takesHeight;
  } cases[] = {{"Style", "Style", true, false},
               {"Height", "Height", false, true},
               {"All, by Enter", "", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId left = addWall(0, 2500, first);
    const KyDbObjectId right = addWall(1000, 3000, second);
    // After the selection come the keyword, the model wall, the part to copy and an empty answer
    // that ends the prompt.
    const std::string said = modify({left, right}, {"Match", h(model), c.part, ""});
    EXPECT_EQ(wallOf(left)->styleId(), c.takesStyle ? modelStyle : first) << said;
    EXPECT_EQ(wallOf(right)->styleId(), c.takesStyle ? modelStyle : second) << said;
    EXPECT_EQ(wallOf(left)->baseHeight(), c.takesHeight ? 3300 : 2500) << said;
    EXPECT_EQ(wallOf(right)->baseHeight(), c.takesHeight ? 3300 : 3000) << said;
  }
}

TEST_F(QorCurtainWallModifyTest, MatchStyleClearsTheVaryingStylesButNotTheHeights)
{
  const KyDbObjectId model = addWall(5000, 3300, addStyle("Model"));
  const KyDbObjectId left = addWall(0, 2500, addStyle("First"));
  const KyDbObjectId right = addWall(1000, 3000, addStyle("Second"));
  CwDialog* dialog = open({left, right});
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->styleVaries());
  // The flags ask for the style but not the height. The temporary guard keeps the model open until
  // the call returns.
  dialog->matchFrom(*wallOf(model).get(), true, false);
  EXPECT_FALSE(dialog->styleVaries());
  EXPECT_EQ(dialog->styleId(), wallOf(model)->styleId());
  EXPECT_TRUE(dialog->heightBox().varies);
  // The height box must not count as changed either, or a match of the style alone would look like
  // a height the user had given.
  EXPECT_FALSE(dialog->heightBox().isValueChanged());
  EXPECT_TRUE(dialog->hasMixedValues()) << "the heights still vary";
}

TEST_F(QorCurtainWallModifyTest, TheKeywordsAreListedWithoutDboxAndEnterAppliesUnchanged)
{
  const KyDbObjectId wall = addWall(0, 2500);
  // DBOX is accepted as an answer though the prompt does not offer it; the empty answer then
  // applies with nothing changed.
  const std::string said = modify({wall}, {"DBOX", ""});
  EXPECT_NE(said.find("[Style/Height/Match]"), std::string::npos) << said;
  EXPECT_EQ(said.find("DBOX"), std::string::npos) << "not listed";
  EXPECT_EQ(wallOf(wall)->baseHeight(), 2500);
}

TEST_F(QorCurtainWallModifyTest, TheStyleKeywordWritesTheNamedStyleIntoEveryWall)
{
  const KyDbObjectId second = addStyle("Second");
  // One wall has a style of its own and the other was given none; the keyword has to reach both.
  const KyDbObjectIdArray walls = {addWall(0, 2500, addStyle("First")), addWall(1000, 2500)};
  const std::string said = modify(walls, {"Style", "Second", ""});
  for (KyDbObjectId id : walls)
    EXPECT_EQ(wallOf(id)->styleId(), second) << said;
}

TEST_F(QorCurtainWallModifyTest, AHeightNoCurtainWallTakesIsRefusedAtTheBox)
{
  const KyDbObjectId wall = addWall(0, 2500);
  // -5 and 0 are refused and the height is asked for again, so 2600 is the first value taken. Were
  // either accepted, the answers after it would land at the wrong prompts.
  const std::string said = modify({wall}, {"Height", "-5", "0", "2600", ""});
  EXPECT_EQ(wallOf(wall)->baseHeight(), 2600) << said;
}

TEST_F(QorCurtainWallModifyTest, ModifyIsReachedFromTheKeywordMenuThoughNotListed)
{
  const KyDbObjectId wall = addWall(0, 2500);
  // The same conversation as with the command itself, led by the keyword "Modify" and closed by
  // one more empty answer.
  CwModifyQueuedFirst input({"Modify", h(wall), "", "Height", "2900", "", ""}, mDocument);
  command("QorCurtainWall")->function();
  const std::string said = mOutput.take();
  EXPECT_EQ(said.find("Modify/"), std::string::npos) << said;
  EXPECT_EQ(wallOf(wall)->baseHeight(), 2900) << said;
}

// The command first asks for the curtain walls to change, as a set.
TEST_F(QorCurtainWallModifyTest, TheCommandAsksForCurtainWallsFirst)
{
  const KyDbObjectId wall = addWall(0, 2500);
  // Set up by hand instead of through modify(), because the test needs the list of prompts itself.
  CwModifyQueuedFirst input({h(wall), "", "Height", "2900", ""}, mDocument);
  command("-QorCurtainWallModify")->function();
  // Stops the test here when nothing was asked, since front() on an empty list is undefined.
  ASSERT_FALSE(input.asked.empty());
  EXPECT_NE(input.asked.front().find(qorEdifexText(5950)), std::string::npos)
      << input.asked.front();
  EXPECT_EQ(wallOf(wall)->baseHeight(), 2900);
}

TEST_F(QorCurtainWallModifyTest, OneUndoAfterApplyRestoresTheDrawingExactly)
{
  const KyDbObjectId second = addStyle("Second");
  const KyDbObjectIdArray walls = {addWall(0, 2500, addStyle("First")), addWall(1000, 3000)};
  // Taken after the styles and walls exist, so the comparison at the end covers only what the
  // command changed.
  const std::string before = dxf();
  KyDbUndoController& undo = *drawing()->undoController();
  KyWinScript()
      .window("Modify Curtain Walls")
      .select(CwDialog::kStyleCombo, "Second")
      .set(CwDialog::kHeightBox, "2750")
      .key("Tab")
      .click(12321)
      .click(IDOK);
  // The group makes all the command's writes, on both walls, a single step for the one undo below.
  undo.beginGroup(); // as the command runs
  const std::string said = modify(walls, {});
  undo.endGroup();
  // These must hold before the undo; if the command had changed nothing, the final comparison
  // would succeed without proving anything.
  ASSERT_EQ(wallOf(walls[1])->styleId(), second) << said;
  ASSERT_EQ(wallOf(walls[0])->baseHeight(), 2750) << said;
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorCurtainWallModifyTest, OtherObjectsInTheSelectionAreLeftAlone)
{
  const KyDbObjectId wall = addWall(0, 2500);
  const KyDbObjectId lineId =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)));
  // No window is created: loading and applying are called directly on the dialog object.
  CwDialog dialog({wall, lineId});
  {
    // The inner block closes the line again before loadFromObjects goes through the selection,
    // which includes that same line.
    KyDbOpenGuard<KyDbObject> other(lineId, KyDbOpenMode::eForWrite);
    dialog.loadFromObject(other.get());
    dialog.applyToObject(other.get());
  }
  dialog.loadFromObjects();
  // The line has neither a style nor a wall height, so it must not count as differing from the one
  // wall.
  EXPECT_FALSE(dialog.hasMixedValues());
}

} // namespace
