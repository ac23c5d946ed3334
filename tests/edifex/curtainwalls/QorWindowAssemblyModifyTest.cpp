// QorWindowAssemblyModifyTest.cpp - changing the style, sizes and sill or
// head height of selected window assemblies at once: the modify dialog as
// the user drives it, the keyword prompt beside it, the design-rule colours
// of its labels, and Match.
#include "KyDbLine.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "QorCommonImages.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorOpeningShape.h"
#include "QorStreamKymo.h"
#include "QorUiDlgWinAssemblyModify.h"
#include "QorUiTextColors.h"

namespace {

using WaDialog = QorUiDlgWinAssemblyModify;
// Scripts and perform calls find the dialog window by this title, so it must match the caption the
// dialog really shows.
constexpr const char* kWaCaption = "Modify Window Assemblies";

/// The answers, but first the text the dialog queued at the command line.
class WaModifyQueuedFirst : public QorPromptTestInput {
public:
  WaModifyQueuedFirst(std::deque<std::string> answers, KyApDocument* document)
      : QorPromptTestInput(std::move(answers)), mDocument(document)
  {
  }
  // While the document holds queued text, a prompt is fed from that text and the scripted answers
  // stay untouched. Once the queue is empty, the base class hands out the scripted answers in
  // their order.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (!mDocument->hasQueuedText())
      return QorPromptTestInput::answer(prompt);
    // This branch never reaches the base class's answer, so the prompt is recorded here; modify()
    // later lists what is in asked.
    asked.push_back(prompt);
    std::string queued = mDocument->takeQueuedText();
    // Just the first line is handed back. For "A\nB" the answer is "A"; with no newline find gives
    // npos, and substr then returns the whole text.
    return queued.substr(0, queued.find('\n'));
  }

private:
  KyApDocument* mDocument;
};

/// What the dialog's viewer is given: texts, and the assemblies' sizes.
class WaModifyViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // The message alone is kept. Position, direction and height are dropped, so the tests don't
  // depend on where the preview puts its text.
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    // Entities of other kinds are ignored. An assembly is noted by its size and style and is not
    // passed on to the base class, so its own drawing never adds texts to the record.
    if (const auto* assembly = QorDbWindowAssembly::cast(entity))
      drawn.push_back({assembly->width(), assembly->height(), assembly->styleId()});
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  struct Drawn {
    double width, height;
    KyDbObjectId style;
  };
  std::vector<std::string> texts;
  std::vector<Drawn> drawn;
};

/// A window-assembly style: its shape, and the sizes its rules prescribe.
struct WaStyleMade {
  // Tests fill this struct by position, so the order of the fields matters: {kArch, rules, 900, 0,
  // 200} means width 900, height 0 and rise 200. What is left out keeps the defaults, a rectangle
  // without rules.
  int shape = QorOpeningShape::kRectangle;
  // A bit mask of the dialog's kRule values, joined with |. A prescribed size takes part in the
  // colouring when its bit is set here.
  int rules = 0;
  double width = 0.0, height = 0.0, rise = 0.0;
};

// The fixture builds styles, assemblies and walls in the test drawing and then reaches the dialog
// in two ways. open() creates it directly for a test to inspect, and modify() runs the command
// with scripted answers, or with a KyWinScript set up beforehand. It tracks one open dialog at a
// time, by its window handle.
class QorWindowAssemblyModifyTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // The driver is a single shared instance, so steps left over from an earlier test would
    // otherwise run in this one.
    KyWinDriver::instance().reset();
  }
  void TearDown() override
  {
    // A failed ASSERT leaves a test before it reaches close(), so a window may still be open here.
    // IsWindow is false for a null handle as well, which covers tests that opened nothing.
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  // Adds a style under the given name and returns its id. The checks are EXPECTs because gtest's
  // ASSERT macros return without a value and so can't be used in a function that returns one.
  KyDbObjectId addStyle(const char* name, const WaStyleMade& made = {})
  {
    QorDictWindowAssemblyStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // This pointer looks into the object that record owns. All settings must be made through it
    // before record is moved into the dictionary below.
    auto* style = QorDbWindowAssemblyStyle::cast(record.get());
    EXPECT_EQ(style->setShapeCode(made.shape), Kymo::eOk);
    EXPECT_EQ(style->setDesignRules(made.rules), Kymo::eOk);
    EXPECT_EQ(style->setPrescribedSizes(made.width, made.height, made.rise), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  /// A free-standing assembly at `x`, its bottom at `sill`.
  KyDbObjectId addAssembly(double x, double width, double height, double sill = 0.0,
                           KyDbObjectId style = KyDbObjectId())
  {
    auto assembly = std::make_unique<QorDbWindowAssembly>();
    assembly->setDatabaseDefaults(drawing());
    EXPECT_EQ(assembly->setWidth(width), Kymo::eOk);
    EXPECT_EQ(assembly->setHeight(height), Kymo::eOk);
    // The sill of a free-standing assembly is simply the Z of its location; the tests read it back
    // from there.
    EXPECT_EQ(assembly->setLocation({x, 0, sill}), Kymo::eOk);
    // A null id means that the assembly keeps the style it has by default.
    if (!style.isNull())
      EXPECT_EQ(assembly->setStyleId(style), Kymo::eOk);
    return add(std::move(assembly));
  }
  /// An assembly in a new wall, its bottom (justification 2) or top (0) at `offset`.
  KyDbObjectId addInWall(double y, double height, double offset, int justification)
  {
    // The wall runs 5000 along X at the given Y. Tests that need two assemblies give the second
    // wall another Y, so the walls don't coincide.
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, y, 0}, {5000, y, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    const KyDbObjectId wallId = add(std::move(wall));
    // The assembly is made at the origin; its place in the wall comes from the anchor. With a
    // height of 2100, offset 900 with justification 2 and offset 3000 with justification 0
    // describe the same position.
    const KyDbObjectId id = addAssembly(0, 1000, height);
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wallId);
    anchor->xAnchor().setOffset(1000);
    anchor->zAnchor().setOffset(offset);
    anchor->zAnchor().setObjectJustification(justification);
    // The assembly is open for write until this function returns, so callers get the id of an
    // object that is closed again and may be opened by the dialog.
    KyDbOpenGuard<QorDbWindowAssembly> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  // Used as a temporary, the guard closes the assembly at the end of the statement. Don't keep it
  // in a variable across modify(), which has to open the same assembly for write.
  static KyDbOpenGuard<QorDbWindowAssembly> assemblyOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbWindowAssembly>(id, KyDbOpenMode::eForRead);
  }
  /// The Z part of the assembly's wall anchor: offset and justification.
  static std::pair<double, int> zPartOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(assemblyOf(id)->anchorId(),
                                                       KyDbOpenMode::eForRead);
    // An assembly without such an anchor gives a pair that no test expects, so a lost anchor shows
    // up as a failed comparison and not as a null access.
    if (!anchor)
      return {-1.0, -1};
    return {anchor->zAnchor().offset(), anchor->zAnchor().objectJustification()};
  }
  // Opens the dialog without the command. The order matters: the values are loaded first, then the
  // window is created, then the controls are filled and enabled from those values. A second call
  // overwrites mOpened, so a test that loops must call close() before it opens the next dialog.
  WaDialog* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new WaDialog(ids);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      // No window exists at this point, so the object is deleted here. The null return lets the
      // caller stop with ASSERT_NE.
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    mOpened = dialog->m_hWnd;
    return dialog;
  }
  void close()
  {
    DestroyWindow(mOpened);
    // Clearing the handle keeps TearDown from acting on a window that is already gone.
    mOpened = nullptr;
  }
  std::string text(int control) const
  {
    // The buffer starts as zeros, so a control that can't be read gives an empty string. Text
    // beyond 127 characters would be cut.
    char buffer[128] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  // Runs the command on the given assemblies and returns what it printed, followed by the prompts
  // it asked. Tests attach that text to their checks, and some search it for a prompt or message.
  // A test that drives the dialog must set up its KyWinScript before this call, because the
  // command runs to its end inside it.
  std::string modify(const KyDbObjectIdArray& ids, std::deque<std::string> answers)
  {
    // The answers are built from back to front: first the empty answer that ends the selection,
    // then the handles in reverse. For ids A and B and the answers "Width", "1000" the command
    // reads #A, #B, "", "Width", "1000".
    answers.push_front("");
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front(h(*it));
    WaModifyQueuedFirst input(std::move(answers), mDocument);
    command("-QorDoorWinAssemblyModify")->function();
    std::string said = mOutput.take();
    // Prompts are appended after the output, each on its own line, so that a search for a keyword
    // list such as "Match [" finds it.
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  // The form in which an object is picked at a prompt: # and its handle.
  static std::string h(KyDbObjectId id) { return "#" + id.handle().text(); }
  // Carries out one step on the dialog that is open now, while a KyWinScript is prepared before
  // its window exists. It returns void because ASSERT_TRUE needs that; a failure here is recorded
  // but ends this function alone, not the test that called it.
  static void perform(const KyWinAction& action)
  {
    std::string output, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  /// The text colour the dialog gives the label.
  COLORREF labelColor(int label) const
  {
    // A memory device context is enough, since the colour is a setting of the context and nothing
    // has to be painted.
    HDC dc = CreateCompatibleDC(nullptr);
    // A marker colour. If the dialog sets no colour for the label, this value comes back, and that
    // is how a test recognises a label left as it was.
    SetTextColor(dc, 0x123456);
    // Windows sends this message to a dialog before a static control is painted. Sending it by
    // hand with the label's handle makes the dialog choose the colour at once, without waiting for
    // a repaint.
    SendMessage(mOpened, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                reinterpret_cast<LPARAM>(GetDlgItem(mOpened, label)));
    const COLORREF color = GetTextColor(dc);
    DeleteDC(dc);
    return color;
  }
  HWND mOpened = nullptr;
};

// Widths that differ show "*VARIES*" and stay each its own until one is typed.
TEST_F(QorWindowAssemblyModifyTest, DifferentWidthsVaryAndWriteNoWidthUntilOneIsTyped)
{
  // The widths 900 and 1200 differ while both heights are 2100, so one box must show the varying
  // mark and the other a number.
  ASSERT_NE(open({addAssembly(0, 900, 2100), addAssembly(3000, 1200, 2100)}), nullptr);
  EXPECT_EQ(text(WaDialog::kWidthBox), "*VARIES*");
  EXPECT_EQ(text(WaDialog::kHeightBox), "2100.0000");
  close();
  const struct {
    const char* name;
    std::vector<std::pair<int, const char*>> typed;
    double left, right;
  } cases[] = {{"nothing typed", {}, 900, 1200},
               {"only the height typed", {{WaDialog::kHeightBox, "1800"}}, 900, 1200},
               {"a width typed", {{WaDialog::kWidthBox, "1000"}}, 1000, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets new assemblies, because the case before may have changed its own. The old
    // ones stay in the drawing but are not picked, as modify() selects by handle.
    const KyDbObjectId left = addAssembly(0, 900, 2100);
    const KyDbObjectId right = addAssembly(3000, 1200, 2100);
    KyWinScript script;
    script.window(kWaCaption);
    for (const auto& [box, value] : c.typed)
      script.set(box, value).key("Tab");
    // OK comes after Tab has moved the focus out of the box. The same order is used wherever a
    // value is typed into the dialog.
    script.click(IDOK);
    const std::string said = modify({left, right}, {});
    // With a typed height alone the widths must still be 900 and 1200: writing the varying width
    // back would make the two alike.
    EXPECT_EQ(assemblyOf(left)->width(), c.left) << said;
    EXPECT_EQ(assemblyOf(right)->width(), c.right) << said;
    // Unused steps must not run in the next case.
    KyWinDriver::instance().reset();
  }
}

TEST_F(QorWindowAssemblyModifyTest, MixedValuesShowVariesInThePreviewElseTheAssembly)
{
  const KyDbObjectId style = addStyle("Plain");
  // The first assembly is 900 by 2100 in the style Plain throughout. Each case after the first
  // changes one property of the second, so width, height and style are shown to count separately.
  const struct {
    const char* name;
    double otherWidth, otherHeight;
    KyDbObjectId otherStyle;
    bool varies;
  } cases[] = {{"all alike", 900, 2100, style, false},
               {"widths differ", 950, 2100, style, true},
               {"heights differ", 900, 2000, style, true},
               {"styles differ", 900, 2100, addStyle("Other"), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaDialog* dialog = open({addAssembly(0, 900, 2100, 0, style),
                             addAssembly(3000, c.otherWidth, c.otherHeight, 0, c.otherStyle)});
    ASSERT_NE(dialog, nullptr);
    WaModifyViewer viewer(drawing());
    dialog->drawInViewer(&viewer);
    if (c.varies) {
      EXPECT_EQ(viewer.texts, std::vector<std::string>{"*VARIES*"});
      EXPECT_TRUE(viewer.drawn.empty());
    } else {
      // This check is an ASSERT because the lines below read element 0. Two assemblies are
      // selected, but when they are alike one drawing stands for both.
      ASSERT_EQ(viewer.drawn.size(), 1u);
      EXPECT_EQ(viewer.drawn[0].width, 900);
      EXPECT_EQ(viewer.drawn[0].height, 2100);
      EXPECT_EQ(viewer.drawn[0].style, style);
    }
    close();
  }
}

// The rise box is offered only while the style's shape has a rise, or while
// the styles differ (some may have one).
TEST_F(QorWindowAssemblyModifyTest, AStyleWithoutARiseDisablesTheRise)
{
  const KyDbObjectId flat = addStyle("Flat");
  const KyDbObjectId arched = addStyle("Arched", {QorOpeningShape::kArch});
  const struct {
    const char* name;
    KyDbObjectId first, second;
    bool rise;
  } cases[] = {{"rectangular", flat, flat, false},
               {"arched", arched, arched, true},
               {"both, so they vary", flat, arched, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaDialog* dialog =
        open({addAssembly(0, 900, 2100, 0, c.first), addAssembly(3000, 900, 2100, 0, c.second)});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->risePossible(), c.rise);
    // IsWindowEnabled promises nonzero, not TRUE, so the result is compared with FALSE before it
    // is matched against a bool.
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(mOpened, WaDialog::kRiseBox)) != FALSE, c.rise);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(mOpened, WaDialog::kRiseLabel)) != FALSE, c.rise);
    // A box that is not offered must be empty too, so that no rise of 0 appears for a shape that
    // has none.
    if (!c.rise)
      EXPECT_EQ(text(WaDialog::kRiseBox), "");
    close();
  }
}

TEST_F(QorWindowAssemblyModifyTest, TheRiseKeywordFollowsTheStyle)
{
  const KyDbObjectId flat = addStyle("Flat");
  const KyDbObjectId arched = addStyle("Arched", {QorOpeningShape::kArch});
  const struct {
    const char* name;
    KyDbObjectId first, second;
    bool listed, written;
    // The number of the message expected in the output, or 0 where no message is looked for.
    unsigned said;
  } cases[] = {{"no rise: refused with its message", flat, flat, false, false, 4195},
               {"styles vary: said, then asked", flat, arched, true, true, 4196},
               {"a rise: asked", arched, arched, true, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray ids = {addAssembly(0, 900, 2100, 0, c.first),
                                   addAssembly(3000, 900, 2100, 0, c.second)};
    std::deque<std::string> answers{"Rise"};
    // The value is supplied just where the command should ask for it. After a refusal the next
    // prompt is for a keyword again, and a stray "300" would be read there.
    if (c.written)
      answers.push_back("300");
    answers.push_back("");
    const std::string said = modify(ids, answers);
    EXPECT_EQ(said.find("Style/Width/HEight/Rise/") != std::string::npos, c.listed) << said;
    if (c.said != 0)
      EXPECT_NE(said.find(qorEdifexText(c.said).substr(1)), std::string::npos) << said;
    const double arch = c.written ? 300.0 : 0.0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // The expected rise is worked out per assembly. In the mixed case both are selected and 300
      // is typed, yet the flat one stays at 0 and the arched one takes 300.
      const bool hasRise = (i == 0 ? c.first : c.second) == arched;
      EXPECT_EQ(assemblyOf(ids[i])->rise(), hasRise ? arch : 0.0) << i << ": " << said;
    }
  }
}

// A style whose rules prescribe a width of 900 colours the width label by
// whether the width meets it.
TEST_F(QorWindowAssemblyModifyTest, TheLabelsShowWhetherTheValuesMeetTheStylesRules)
{
  // Width and rise have their rule bits set, with 900 and 200 prescribed. The height has no bit,
  // so its state must stay kNormal in all three cases.
  const KyDbObjectId ruled = addStyle(
      "Ruled", {QorOpeningShape::kArch, WaDialog::kRuleWidth | WaDialog::kRuleRise, 900, 0, 200});
  const struct {
    const char* name;
    std::vector<double> widths;
    double rise;
    int width, height, riseState;
  } cases[] = {
      {"the prescribed width",
       {900},
       200,
       QorUiTextColors::kSame,
       QorUiTextColors::kNormal,
       QorUiTextColors::kSame},
      {"another width",
       {950},
       250,
       QorUiTextColors::kDifferent,
       QorUiTextColors::kNormal,
       QorUiTextColors::kDifferent},
      {"widths varying",
       {900, 950},
       200,
       QorUiTextColors::kNormal,
       QorUiTextColors::kNormal,
       QorUiTextColors::kSame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray ids;
    for (double width : c.widths) {
      // The number of ids so far gives the place: the first assembly stands at X 0, the second at
      // 3000.
      ids.push_back(addAssembly(3000.0 * double(ids.size()), width, 2100, 0, ruled));
      // The guard is a temporary, so the assembly is closed again before the dialog loads it.
      KyDbOpenGuard<QorDbWindowAssembly>(ids.back(), KyDbOpenMode::eForWrite)->setRise(c.rise);
    }
    WaDialog* dialog = open(ids);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ruleState(WaDialog::kRuleWidth), c.width);
    EXPECT_EQ(dialog->ruleState(WaDialog::kRuleHeight), c.height) << "no height rule";
    EXPECT_EQ(dialog->ruleState(WaDialog::kRuleRise), c.riseState);
    // In the state kNormal the dialog must not touch the text colour, so the marker set by
    // labelColor comes back. In the other states the colour comes from the dialog's own table, so
    // a change to that table doesn't break the test.
    if (c.width != QorUiTextColors::kNormal)
      EXPECT_EQ(labelColor(WaDialog::kWidthLabel), WaDialog::getTextColors()->textColor(c.width));
    else
      EXPECT_EQ(labelColor(WaDialog::kWidthLabel), COLORREF(0x123456)) << "left as it was";
    close();
  }
}

// The width starts at 950 against a prescribed 900, so the state is first kDifferent. After 900 is
// typed and Tab leaves the box it must be kSame, before anything has been written to the assembly.
TEST_F(QorWindowAssemblyModifyTest, TypingTheWidthRecolorsItsLabel)
{
  const KyDbObjectId ruled =
      addStyle("Ruled", {QorOpeningShape::kRectangle, WaDialog::kRuleWidth, 900});
  WaDialog* dialog = open({addAssembly(0, 950, 2100, 0, ruled)});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ruleState(WaDialog::kRuleWidth), QorUiTextColors::kDifferent);
  dialog->ShowWindow(SW_SHOW);
  perform({"window", kWaCaption});
  perform({"set", std::to_string(WaDialog::kWidthBox), "900"});
  perform({"key", "Tab"});
  EXPECT_EQ(dialog->ruleState(WaDialog::kRuleWidth), QorUiTextColors::kSame);
  EXPECT_TRUE(dialog->isModified());
}

// The vertical box shows the sill of an assembly hung from its bottom, the
// head of one hung from its top, and each button turns it into the other.
TEST_F(QorWindowAssemblyModifyTest, TheSillAndHeadButtonsTurnTheValueShown)
{
  // Both cases describe one position: sill 900 plus height 2100 is head 3000. Turning must
  // therefore change the number shown but not where the assembly stands.
  const struct {
    const char* name;
    int justification;
    const char* shown;
    bool sillChecked;
    int clicked;
    const char* after;
  } cases[] = {
      {"bottom anchored: sill to head", 2, "900.0000", true, WaDialog::kHeadButton, "3000.0000"},
      {"top anchored: head to sill", 0, "3000.0000", false, WaDialog::kSillButton, "900.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double offset = c.justification == 2 ? 900 : 3000;
    WaDialog* dialog = open({addInWall(0, 2100, offset, c.justification)});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(WaDialog::kVerticalBox), c.shown);
    EXPECT_EQ(IsDlgButtonChecked(mOpened, WaDialog::kSillButton) == BST_CHECKED, c.sillChecked);
    dialog->ShowWindow(SW_SHOW);
    perform({"window", kWaCaption});
    perform({"click", std::to_string(c.clicked)});
    EXPECT_EQ(text(WaDialog::kVerticalBox), c.after);
    // Turning a common value counts as a change, so that OK rewrites the anchor for the other end
    // even though nothing was typed.
    EXPECT_TRUE(dialog->verticalBox().isValueChanged());
    close();
  }
}

// Each end's button shows its shared picture and keeps its text for the tooltip.
TEST_F(QorWindowAssemblyModifyTest, TheHeadAndSillButtonsShowTheirPictures)
{
  WaDialog* dialog = open({addAssembly(0, 1000, 2100, 900)});
  ASSERT_NE(dialog, nullptr);
  const QorCommonImages images;
  const struct {
    const char* name;
    int button;
    int icon;
  } cases[] = {
      {"head", WaDialog::kHeadButton, 80},
      {"sill", WaDialog::kSillButton, 81},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this check a missing picture would pass unnoticed, since a button without an icon
    // answers 0 and so would compare equal to a null handle.
    ASSERT_NE(images.getIconHandle(c.icon), nullptr);
    EXPECT_EQ(SendDlgItemMessage(mOpened, c.button, BM_GETIMAGE, IMAGE_ICON, 0),
              reinterpret_cast<LRESULT>(images.getIconHandle(c.icon)));
    EXPECT_FALSE(text(c.button).empty());
  }
}

// On OK the wall anchor's Z part takes the value shown, justified by the end
// it measures.
TEST_F(QorWindowAssemblyModifyTest, OkWritesTheHeadOrSillIntoTheWallAnchor)
{
  const struct {
    const char* name;
    std::deque<std::string> answers;
    std::pair<double, int> zPart;
  } cases[] = {{"sill to head by the button", {}, {3000, 0}},
               {"the head typed", {"HEAd", "2800", ""}, {2800, 0}},
               {"the sill typed", {"SIll", "700", ""}, {700, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addInWall(0, 2100, 900, 2);
    // The first case goes through the dialog, so its script has to be ready before the command
    // runs. The other two answer at the prompt and need no window.
    if (c.answers.empty())
      KyWinScript().window(kWaCaption).click(WaDialog::kHeadButton).click(IDOK);
    const std::string said = modify({id}, c.answers);
    // A typed head of 2800 must be stored as {2800, 0} and not turned into a sill of 700 with
    // justification 2, although both would place an assembly of height 2100 alike.
    EXPECT_EQ(zPartOf(id), c.zPart) << said;
    KyWinDriver::instance().reset();
  }
}

TEST_F(QorWindowAssemblyModifyTest, AFreeStandingAssemblyTakesItsSillAsTheZOfItsLocation)
{
  const KyDbObjectId id = addAssembly(0, 900, 2100, 600);
  const std::string said = modify({id}, {"HEAd", "3000", ""});
  // A location has no justification to hold a head, so the value is converted: 3000 less the
  // height of 2100 gives Z 900.
  EXPECT_EQ(assemblyOf(id)->location().z, 900) << said;
}

// Differing heights leave no head to show once the sills are turned.
TEST_F(QorWindowAssemblyModifyTest, WithDifferentHeightsSwitchingTheModeMakesTheValueVary)
{
  // Both sills are 600, so the box starts with a common value. The heads are 600 + 2100 = 2700 and
  // 600 + 1800 = 2400, so no single head can be shown after the switch.
  WaDialog* dialog = open({addAssembly(0, 900, 2100, 600), addAssembly(3000, 900, 1800, 600)});
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(dialog->verticalBox().varies);
  dialog->setMeasureSill(false);
  EXPECT_TRUE(dialog->verticalBox().varies);
  // A varying value must not be marked as changed, or OK would have no single number to write.
  EXPECT_FALSE(dialog->verticalBox().isValueChanged());
}

// Where the sills (or heads) differ the box varies; the other end may still
// be common to the whole selection, and a click on its button shows it.
TEST_F(QorWindowAssemblyModifyTest, SwitchingAVaryingValueShowsTheOtherEndWhenAllShareIt)
{
  // In the first case 600 + 2400 and 900 + 2100 both give head 3000; in the second the heads are
  // 2700 and 3000. In the third 3000 - 2100 and 3300 - 2400 both give sill 900; in the fourth the
  // sills are 900 and 1200.
  const struct {
    const char* name;
    int justification;
    double firstHeight, firstOffset, secondHeight, secondOffset;
    int clicked;
    const char* after;
  } cases[] = {
      {"sills differ, heads alike: the head", 2, 2400, 600, 2100, 900, WaDialog::kHeadButton,
       "3000.0000"},
      {"sills and heads differ: still varying", 2, 2100, 600, 2100, 900, WaDialog::kHeadButton,
       "*VARIES*"},
      {"heads differ, sills alike: the sill", 0, 2100, 3000, 2400, 3300, WaDialog::kSillButton,
       "900.0000"},
      {"heads and sills differ: still varying", 0, 2100, 3000, 2100, 3300, WaDialog::kSillButton,
       "*VARIES*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaDialog* dialog = open({addInWall(0, c.firstHeight, c.firstOffset, c.justification),
                             addInWall(5000, c.secondHeight, c.secondOffset, c.justification)});
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(text(WaDialog::kVerticalBox), "*VARIES*");
    dialog->ShowWindow(SW_SHOW);
    perform({"window", kWaCaption});
    perform({"click", std::to_string(c.clicked)});
    EXPECT_EQ(text(WaDialog::kVerticalBox), c.after);
    EXPECT_FALSE(dialog->verticalBox().isValueChanged()) << "shown, not to be written";
    close();
  }
}

// Assemblies hung from different ends have no one end to show: neither
// button is set and the value can't be typed until one of them is clicked.
TEST_F(QorWindowAssemblyModifyTest, MixedHangingLeavesTheEndUnchosenUntilAButtonIsClicked)
{
  const struct {
    const char* name;
    int first, second;
    bool sill, head, typable;
  } cases[] = {{"both from the bottom", 2, 2, true, false, true},
               {"both from the top", 0, 0, false, true, true},
               {"one from each end", 2, 0, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both have their sill at 900 and their head at 3000.
    const auto offset = [](int justification) { return justification == 2 ? 900.0 : 3000.0; };
    WaDialog* dialog = open({addInWall(0, 2100, offset(c.first), c.first),
                             addInWall(5000, 2100, offset(c.second), c.second)});
    ASSERT_NE(dialog, nullptr);
    // The two are opposites: the value can be typed exactly when the assemblies hang from the same
    // end.
    EXPECT_EQ(dialog->justificationVaries(), !c.typable);
    EXPECT_EQ(IsDlgButtonChecked(mOpened, WaDialog::kSillButton) == BST_CHECKED, c.sill);
    EXPECT_EQ(IsDlgButtonChecked(mOpened, WaDialog::kHeadButton) == BST_CHECKED, c.head);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(mOpened, WaDialog::kVerticalBox)) != FALSE, c.typable);
    dialog->ShowWindow(SW_SHOW);
    perform({"window", kWaCaption});
    // The sill button is clicked in all three cases, also where it is already set. The outcome has
    // to be the same each time: box enabled, button checked and 900 shown.
    perform({"click", std::to_string(WaDialog::kSillButton)});
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(mOpened, WaDialog::kVerticalBox)));
    EXPECT_EQ(IsDlgButtonChecked(mOpened, WaDialog::kSillButton), BST_CHECKED);
    EXPECT_EQ(text(WaDialog::kVerticalBox), "900.0000");
    close();
  }
}

// A refused "Rise" asks nothing: the next answer is the next keyword.
TEST_F(QorWindowAssemblyModifyTest, AfterRiseTheNextKeywordIsTakenAsOne)
{
  const KyDbObjectId flat = addStyle("Flat");
  const KyDbObjectId arched = addStyle("Arched", {QorOpeningShape::kArch});
  const struct {
    const char* name;
    KyDbObjectId style;
    std::deque<std::string> answers;
    // If the refused keyword did ask for a value, it would swallow "Width" and "1100" would land
    // at the keyword prompt. The width would then stay 900, which the check below would catch.
    double rise;
  } cases[] = {{"no rise: refused", flat, {"Rise", "Width", "1100", ""}, 0.0},
               {"a rise: asked first", arched, {"Rise", "250", "Width", "1100", ""}, 250.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addAssembly(0, 900, 2100, 0, c.style);
    const std::string said = modify({id}, c.answers);
    EXPECT_EQ(assemblyOf(id)->width(), 1100) << said;
    EXPECT_EQ(assemblyOf(id)->rise(), c.rise) << said;
  }
}

TEST_F(QorWindowAssemblyModifyTest, MatchCopiesThePartsItNames)
{
  const KyDbObjectId own = addStyle("Own");
  const KyDbObjectId modelStyle = addStyle("Model", {QorOpeningShape::kArch});
  // The sill of the model is 750 and its height 2400, so its head is at 3150. Its style, width and
  // height all differ from those of the assemblies that copy from it, so a copied part can be told
  // from one left alone.
  const KyDbObjectId model = addAssembly(9000, 1500, 2400, 750, modelStyle);
  KyDbOpenGuard<QorDbWindowAssembly>(model, KyDbOpenMode::eForWrite)->setRise(300);
  const struct {
    const char* name;
    const char* part;
    bool style, width, height;
    double z;
  } cases[] = {{"All, by Enter: style, sizes and sill", "", true, true, true, 750},
               {"Width alone", "Width", false, true, false, 0},
               {"the head, here of its own height", "HEAd", false, false, false, 3150 - 2100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addAssembly(0, 900, 2100, 0, own);
    // The answers name the keyword, the model, the part to copy and the empty answer that ends the
    // command. An empty part accepts the default, All.
    const std::string said = modify({id}, {"Match", h(model), c.part, ""});
    EXPECT_EQ(assemblyOf(id)->styleId(), c.style ? modelStyle : own) << said;
    EXPECT_EQ(assemblyOf(id)->width(), c.width ? 1500 : 900) << said;
    EXPECT_EQ(assemblyOf(id)->height(), c.height ? 2400 : 2100) << said;
    // For the head alone the assembly keeps its own height, so its Z becomes 3150 - 2100 = 1050
    // and not the model's sill of 750.
    EXPECT_EQ(assemblyOf(id)->location().z, c.z) << said;
  }
}

// Match offers the rise only when both the selection and the picked
// assembly can have one.
TEST_F(QorWindowAssemblyModifyTest, MatchOffersTheRiseOnlyWhenBothSidesHaveOne)
{
  const KyDbObjectId flat = addStyle("Flat");
  const KyDbObjectId arched = addStyle("Arched", {QorOpeningShape::kArch});
  const struct {
    const char* name;
    std::vector<KyDbObjectId> own;
    KyDbObjectId model;
    bool listed;
  } cases[] = {{"both arched", {arched}, arched, true},
               {"the picked one flat", {arched}, flat, false},
               {"the selection flat", {flat}, arched, false},
               {"the selection's styles vary", {flat, arched}, arched, true},
               {"styles vary, the picked one flat", {flat, arched}, flat, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray ids;
    for (KyDbObjectId style : c.own)
      ids.push_back(addAssembly(3000.0 * double(ids.size()), 900, 2100, 0, style));
    const KyDbObjectId model = addAssembly(9000, 1500, 2400, 750, c.model);
    // Width is chosen in all cases because it is valid whether or not Rise is offered. The check
    // at the end then shows that Match went through.
    const std::string said = modify(ids, {"Match", h(model), "Width", ""});
    const std::size_t asked = said.find("Match [");
    ASSERT_NE(asked, std::string::npos) << said;
    // The text is cut from "Match [" to its closing bracket. The main keyword prompt may list Rise
    // as well and must not count here.
    const std::string parts = said.substr(asked, said.find(']', asked) - asked);
    EXPECT_EQ(parts.find("Rise") != std::string::npos, c.listed) << parts;
    for (KyDbObjectId id : ids)
      EXPECT_EQ(assemblyOf(id)->width(), 1500) << said;
  }
}

TEST_F(QorWindowAssemblyModifyTest, MatchAllLeavesTheDialogInSillModeAndHeadInHeadMode)
{
  const KyDbObjectId model = addAssembly(9000, 1500, 2400, 750);
  const struct {
    const char* name;
    // The flags are given by position: All sets the first five and leaves out the last, which is
    // the head. Sill and head are not taken together, as the dialog measures one end at a time.
    WaDialog::MatchParts parts;
    bool sill;
    double shown;
  } cases[] = {{"All", {true, true, true, true, true, false}, true, 750},
               {"Head", {false, false, false, false, false, true}, false, 3150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Hung from its top, the assembly opens the dialog in head mode. The All case thus proves a
    // real switch to the sill, while the Head case must stay where it is.
    WaDialog* dialog = open({addInWall(0, 2100, 3000, 0)});
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->measuresSill());
    // The guard is a temporary that lives to the end of this statement, so the model stays open
    // for read during the whole call.
    dialog->matchFrom(*assemblyOf(model).get(), c.parts);
    EXPECT_EQ(dialog->measuresSill(), c.sill);
    // All shows the model's sill of 750, Head shows 750 + 2400 = 3150.
    EXPECT_EQ(dialog->verticalBox().value(), c.shown);
    EXPECT_TRUE(dialog->verticalBox().isValueChanged());
    close();
  }
}

// The rule is tried through the command and then on a dialog object. The width alone can't tell an
// unneeded write of 900 from no write, so the second part asks isModified(). The dialog left open
// is destroyed by TearDown.
TEST_F(QorWindowAssemblyModifyTest, TypingTheWidthShownMarksNothing)
{
  const KyDbObjectId id = addAssembly(0, 900, 2100);
  const std::string said = modify({id}, {"Width", "900", "DBOX", ""});
  EXPECT_EQ(assemblyOf(id)->width(), 900) << said;
  WaDialog* dialog = open({id});
  ASSERT_NE(dialog, nullptr);
  dialog->promptBox(dialog->widthBox(), true);
  EXPECT_FALSE(dialog->isModified());
}

// Typing over a box the very value it shows is no change to apply.
TEST_F(QorWindowAssemblyModifyTest, TypingTheValueShownInTheDialogMarksNothing)
{
  const KyDbObjectId arched = addStyle("Arched", {QorOpeningShape::kArch});
  const struct {
    const char* name;
    int box;
    // The boxes show four decimals, as in "2100.0000", so the typed text differs from the text
    // shown though the number is the same. The comparison has to be by value.
    const char* typed;
  } cases[] = {{"the width", WaDialog::kWidthBox, "1000"},
               {"the height", WaDialog::kHeightBox, "2100"},
               {"the rise", WaDialog::kRiseBox, "300"},
               {"the sill", WaDialog::kVerticalBox, "900"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addInWall(0, 2100, 900, 2);
    {
      // The inner block closes the assembly before open() loads it.
      KyDbOpenGuard<QorDbWindowAssembly> arch(id, KyDbOpenMode::eForWrite);
      arch->setStyleId(arched);
      arch->setRise(300);
    }
    WaDialog* dialog = open({id});
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(SW_SHOW);
    perform({"window", kWaCaption});
    perform({"set", std::to_string(c.box), c.typed});
    perform({"key", "Tab"});
    EXPECT_FALSE(dialog->isModified());
    close();
  }
}

TEST_F(QorWindowAssemblyModifyTest, TheStyleKeywordWritesTheNamedStyleIntoEveryAssembly)
{
  const KyDbObjectId second = addStyle("Second");
  // The two assemblies start with different styles, one with First and one with its default, so
  // the keyword is tested on a selection whose styles vary.
  const KyDbObjectIdArray ids = {addAssembly(0, 900, 2100, 0, addStyle("First")),
                                 addAssembly(3000, 900, 2100)};
  const std::string said = modify(ids, {"Style", "Second", ""});
  for (KyDbObjectId id : ids)
    EXPECT_EQ(assemblyOf(id)->styleId(), second) << said;
}

// Each value keyword asks its own box and its value goes into the assembly.
TEST_F(QorWindowAssemblyModifyTest, EachValueKeywordWritesItsOwnValue)
{
  const KyDbObjectId arched = addStyle("Arched", {QorOpeningShape::kArch});
  const struct {
    const char* name;
    std::deque<std::string> answers;
    // The head is converted with the assembly's height: 2400 - 2100 gives Z 300. In the last case
    // the height typed just before already counts, so 2400 - 1900 gives 500. A new height alone
    // leaves the sill at 600.
    double width, height, rise, z;
  } cases[] = {{"Width", {"Width", "1100"}, 1100, 2100, 300, 600},
               {"HEight", {"HEight", "1900"}, 900, 1900, 300, 600},
               {"Rise", {"Rise", "250"}, 900, 2100, 250, 600},
               {"SIll", {"SIll", "450"}, 900, 2100, 300, 450},
               {"HEAd", {"HEAd", "2400"}, 900, 2100, 300, 300},
               {"HEight, then the head", {"HEight", "1900", "HEAd", "2400"}, 900, 1900, 300, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addAssembly(0, 900, 2100, 600, arched);
    KyDbOpenGuard<QorDbWindowAssembly>(id, KyDbOpenMode::eForWrite)->setRise(300);
    // The cases are const, so the answers are copied before the empty one that ends the command is
    // added.
    std::deque<std::string> answers = c.answers;
    answers.push_back("");
    const std::string said = modify({id}, answers);
    EXPECT_EQ(assemblyOf(id)->width(), c.width) << said;
    EXPECT_EQ(assemblyOf(id)->height(), c.height) << said;
    EXPECT_EQ(assemblyOf(id)->rise(), c.rise) << said;
    EXPECT_EQ(assemblyOf(id)->location().z, c.z) << said;
  }
}

// What is typed in the dialog's boxes goes into the assembly on OK.
TEST_F(QorWindowAssemblyModifyTest, AValueTypedInTheDialogIsWrittenOnOk)
{
  const KyDbObjectId arched = addStyle("Arched", {QorOpeningShape::kArch});
  const struct {
    const char* name;
    int box;
    const char* typed;
    double height, rise;
    // The sill part of the anchor must stay {900, 2} when the height or rise changes: the assembly
    // grows or shrinks at its head.
    std::pair<double, int> zPart;
  } cases[] = {{"the height", WaDialog::kHeightBox, "1900", 1900, 300, {900, 2}},
               {"the rise", WaDialog::kRiseBox, "250", 2100, 250, {900, 2}},
               {"the sill", WaDialog::kVerticalBox, "750", 2100, 300, {750, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addInWall(0, 2100, 900, 2);
    {
      KyDbOpenGuard<QorDbWindowAssembly> arch(id, KyDbOpenMode::eForWrite);
      arch->setStyleId(arched);
      arch->setRise(300);
    }
    // The script object is gone after this statement, yet its steps are carried out when modify()
    // opens the dialog. They wait in the shared driver, which is why the driver is reset after
    // each case.
    KyWinScript().window(kWaCaption).set(c.box, c.typed).key("Tab").click(IDOK);
    const std::string said = modify({id}, {});
    EXPECT_EQ(assemblyOf(id)->height(), c.height) << said;
    EXPECT_EQ(assemblyOf(id)->rise(), c.rise) << said;
    EXPECT_EQ(zPartOf(id), c.zPart) << said;
    KyWinDriver::instance().reset();
  }
}

// An arch drawn without a rise still takes what is typed for it: the rise
// box, untouched, holds the 0 it shows and refuses nothing.
TEST_F(QorWindowAssemblyModifyTest, AnArchWithoutARiseTakesTheHeightTypedOnOk)
{
  const KyDbObjectId arched = addStyle("Arched", {QorOpeningShape::kArch});
  const KyDbObjectId id = addInWall(0, 2100, 900, 2);
  // The style is set without a rise, so the rise stays 0 when the dialog reads it.
  KyDbOpenGuard<QorDbWindowAssembly>(id, KyDbOpenMode::eForWrite)->setStyleId(arched);
  KyWinScript().window(kWaCaption).set(WaDialog::kHeightBox, "1900").key("Tab").click(IDOK);
  const std::string said = modify({id}, {});
  EXPECT_EQ(assemblyOf(id)->height(), 1900) << said;
  EXPECT_EQ(assemblyOf(id)->rise(), 0) << said;
}

// A name that is no style of the drawing changes no assembly's style.
TEST_F(QorWindowAssemblyModifyTest, AnUnknownStyleNameLeavesTheStyles)
{
  const KyDbObjectId first = addStyle("First");
  const KyDbObjectId id = addAssembly(0, 900, 2100, 0, first);
  // The unknown name uses up one answer and the command returns to its keywords. The width of 1100
  // proves that "Width" was read as a keyword and not as a second try at the name.
  const std::string said = modify({id}, {"Style", "Nowhere", "Width", "1100", ""});
  EXPECT_EQ(assemblyOf(id)->styleId(), first) << said;
  EXPECT_EQ(assemblyOf(id)->width(), 1100) << said;
}

TEST_F(QorWindowAssemblyModifyTest, ASizeNoAssemblyTakesIsRefusedAtTheBox)
{
  const KyDbObjectId id = addAssembly(0, 900, 2100);
  // Both -5 and 0 must be refused and the width asked for again. If either refusal ended the
  // question, "1100" would be read as a keyword and the width would stay 900.
  const std::string said = modify({id}, {"Width", "-5", "0", "1100", ""});
  EXPECT_EQ(assemblyOf(id)->width(), 1100) << said;
}

TEST_F(QorWindowAssemblyModifyTest, ModifyIsReachedFromTheKeywordMenuThoughNotListed)
{
  const KyDbObjectId id = addAssembly(0, 900, 2100);
  // The input is built by hand because the command is a different one: the keyword comes before
  // the selection, the first empty answer ends the selection and the last two end the prompts.
  WaModifyQueuedFirst input({"Modify", h(id), "", "Width", "1300", "", ""}, mDocument);
  command("QorDoorWinAssembly")->function();
  const std::string said = mOutput.take();
  EXPECT_EQ(said.find("Modify/"), std::string::npos) << said;
  EXPECT_EQ(assemblyOf(id)->width(), 1300) << said;
}

TEST_F(QorWindowAssemblyModifyTest, OneUndoAfterApplyRestoresTheDrawingExactly)
{
  const KyDbObjectId second = addStyle("Second");
  addStyle("First");
  const KyDbObjectIdArray ids = {addInWall(0, 2100, 900, 2), addInWall(5000, 2100, 900, 2)};
  // The snapshot is taken after the styles and walls are made, so it holds exactly what the undo
  // must bring back.
  const std::string before = dxf();
  KyDbUndoController& undo = *drawing()->undoController();
  KyWinScript()
      .window(kWaCaption)
      .select(WaDialog::kStyleCombo, "Second")
      .set(WaDialog::kWidthBox, "1250")
      .key("Tab")
      .click(WaDialog::kHeadButton)
      .click(12321)
      .click(IDOK);
  // All writes made by the command fall into one group, so the single undo() below takes them back
  // together.
  undo.beginGroup(); // as the command runs
  const std::string said = modify(ids, {});
  undo.endGroup();
  // These checks make sure that the drawing did change. Without them the final comparison would
  // also pass if the dialog had written nothing.
  ASSERT_EQ(assemblyOf(ids[0])->styleId(), second) << said;
  ASSERT_EQ(assemblyOf(ids[1])->width(), 1250) << said;
  // The head button turned sill 900 into 900 + 2100 = 3000, justified from the top.
  for (KyDbObjectId id : ids)
    ASSERT_EQ(zPartOf(id), std::make_pair(3000.0, 0)) << said;
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorWindowAssemblyModifyTest, OtherObjectsInTheSelectionAreLeftAlone)
{
  const KyDbObjectId id = addAssembly(0, 900, 2100);
  const KyDbObjectId lineId =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)));
  // No window is created here. Loading and applying work on the dialog object alone, so it can
  // live on the stack.
  WaDialog dialog({id, lineId});
  {
    // The line is handed directly to both calls, which must pass over it. The block closes it
    // before loadFromObjects() goes through the whole selection.
    KyDbOpenGuard<KyDbObject> other(lineId, KyDbOpenMode::eForWrite);
    dialog.loadFromObject(other.get());
    dialog.applyToObject(other.get());
  }
  dialog.loadFromObjects();
  // One assembly and one line are no mix: had the line been counted as another set of values, the
  // dialog would show them as varying.
  EXPECT_FALSE(dialog.hasMixedValues());
}

} // namespace
