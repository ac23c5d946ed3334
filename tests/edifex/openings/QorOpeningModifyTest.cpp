// QorOpeningModifyTest.cpp - changing selected doors, windows and plain
// openings at once: the modify dialogs as the user drives them, the keyword
// prompts beside them, what is written into each opening and what is kept.
#include <array>

#include "KyDbDictionary.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorStreamKymo.h"
#include "QorUiDlgOpenFillerModify.h"
#include "QorUiDlgOpeningModify.h"

namespace {

using Filler = QorUiDlgOpenFillerModify;
using Plain = QorUiDlgOpeningModify;

/// The answers, but first the text the dialog queued at the command line,
/// as the host's command line reads it.
class QueuedFirst : public QorPromptTestInput {
public:
  // The document is kept as a bare pointer and is not owned, so it has to outlive this object.
  QueuedFirst(std::deque<std::string> answers, KyApDocument* document)
      : QorPromptTestInput(std::move(answers)), mDocument(document)
  {
  }
  // Queued text goes ahead of the scripted answers and uses none of them up. A test whose dialog
  // does all the work can therefore pass no answers at all, and a scripted answer stays in line
  // until the queue is empty.
  std::optional<std::string> answer(const std::string& prompt) override
  {
    if (!mDocument->hasQueuedText())
      return QorPromptTestInput::answer(prompt);
    // The prompt is recorded here because this path returns without calling the base, and modify()
    // later lists everything in `asked`.
    asked.push_back(prompt);
    // Taking the text empties the queue, and the part up to the first newline becomes the answer.
    // With no newline, find() gives npos and substr() returns the whole text.
    std::string queued = mDocument->takeQueuedText();
    return queued.substr(0, queued.find('\n'));
  }

private:
  KyApDocument* mDocument;
};

/// The texts a viewer's stream is given.
class OpeningViewerTexts : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Position, direction and sizes are dropped and the message alone is kept, so a test can compare
  // `texts` with the exact list it expects.
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double, double,
                      double, const char* message) override
  {
    texts.emplace_back(message);
  }
  // Lines are swallowed, so an opening that is drawn as an outline leaves `texts` empty. The tests
  // read an empty list as "nothing varies".
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  std::vector<std::string> texts;
};

/// Where an opening stands in its wall: the Z offset and justification.
struct Up {
  // In the tests below, a justification of 2 goes with the sill standing at the offset and 0 with
  // the top standing there. The same opening can thus be held by 900 and 2, or by 3000 and 0 when
  // it is 2100 high.
  double offset;
  int justification;
};

// Builds a drawing with a wall and openings, then looks at it from two sides: open() shows a
// dialog whose controls can be read, while modify() runs the whole command with scripted answers.
// The static readers open an object, copy a value and close it again, so a test can call them
// between commands.
class QorOpeningModifyTest : public QorEdifexDocumentTest {
protected:
  void TearDown() override
  {
    // A test may have destroyed the window itself, and mOpened is not cleared when it does.
    // IsWindow() is false for such a handle and for null, so the window is not destroyed twice.
    // This comes before the base's teardown so that no dialog is left open over the drawing it
    // shows.
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    QorEdifexDocumentTest::TearDown();
  }
  // The wall runs 10000 along the X axis from the origin, which is the room the `along` values of
  // the tests have to fit into.
  KyDbObjectId addWall()
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setWidth(200), Kymo::eOk);
    EXPECT_EQ(wall->setLine({0, 0, 0}, {10000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// An opening of the class in the wall, `along` from its start, its sill
  /// at `sill` (bottom-justified).
  template <class Opening>
  KyDbObjectId addIn(KyDbObjectId wall, double along, double width, double height = 2100,
                     double sill = 0.0)
  {
    auto opening = std::make_unique<Opening>();
    EXPECT_EQ(opening->setWidth(width), Kymo::eOk);
    EXPECT_EQ(opening->setHeight(height), Kymo::eOk);
    // The opening joins the drawing first and is then opened again by its id to receive the
    // anchor. The guard ends with the function, so the caller can open the opening itself.
    const KyDbObjectId id = add(std::move(opening));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(along);
    anchor->zAnchor().setOffset(sill);
    KyDbOpenGuard<Opening> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  static double widthOf(KyDbObjectId id)
  {
    // The temporary guard lives until the end of the full expression, so the value is read before
    // the object is closed.
    return KyDbOpenGuard<QorDbOpeningBase>(id, KyDbOpenMode::eForRead)->width();
  }
  static double heightOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbOpeningBase>(id, KyDbOpenMode::eForRead)->height();
  }
  static Up upOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    // The cast is used without a test for null, so upOf() is meant for openings anchored to a
    // curve, as addIn() leaves them. The two values are copied out before closeAnchor() ends the
    // access.
    auto* curve = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    const Up up{curve->zAnchor().offset(), curve->zAnchor().objectJustification()};
    geo->closeAnchor();
    return up;
  }
  /// The dialog opened on the objects as its prompt opens it, for a look at its controls.
  template <class Dialog, class... Args> Dialog* open(const KyDbObjectIdArray& ids, Args... args)
  {
    // The values are loaded before the window exists, and the controls are filled and enabled once
    // it does. On failure the dialog is deleted here and null returned, which is why callers that
    // use the pointer assert on it first.
    auto* dialog = new Dialog(ids, args...);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    // One handle is remembered. A test that opens several dialogs in turn has to destroy the
    // previous window before the next open(), since TearDown() knows just the last.
    mOpened = dialog->m_hWnd;
    return dialog;
  }
  std::string text(int control) const
  {
    // GetDlgItemText() cuts longer text to the buffer, and a control that is not there leaves the
    // buffer empty.
    char buffer[128] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  // GetDlgItem() gives null for a control the dialog does not have, and that reads as disabled
  // here and as hidden in visible().
  bool enabled(int control) const { return IsWindowEnabled(GetDlgItem(mOpened, control)) != FALSE; }
  // IsWindowVisible() is true only when the parents are visible too. Tests therefore call
  // ShowWindow() on the dialog before they ask this, otherwise a control that is meant to show
  // would read as hidden.
  bool visible(int control) const { return IsWindowVisible(GetDlgItem(mOpened, control)) != FALSE; }
  std::vector<std::string> comboItems(int control) const
  {
    std::vector<std::string> items;
    // CB_GETCOUNT returns -1 on an error, in which case the loop does not run and the list comes
    // back empty.
    const auto count = SendDlgItemMessage(mOpened, control, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char buffer[128] = {};
      SendDlgItemMessage(mOpened, control, CB_GETLBTEXT, WPARAM(i), LPARAM(buffer));
      items.emplace_back(buffer);
    }
    return items;
  }
  /// The modify command on the objects with the answers after the selection.
  std::string modify(const char* commandName, const KyDbObjectIdArray& ids,
                     std::deque<std::string> answers)
  {
    // The input is built back to front. For ids A and B and the answers "Width", "700" the queue
    // becomes #A, #B, "", "Width", "700": the empty answer ends the selection, and walking the ids
    // in reverse keeps their order. That order matters where a test speaks of the first opening.
    answers.push_front("");
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
      answers.push_front(h(*it));
    QueuedFirst input(std::move(answers), mDocument);
    command(commandName)->function();
    // What the command printed comes first and the prompts that were asked follow, so one string
    // can be searched for both. A test can also prove that something was not asked by not finding
    // it here.
    std::string said = mOutput.take();
    for (const std::string& prompt : input.asked)
      said += "\nasked: " + prompt;
    return said;
  }
  static std::string h(KyDbObjectId id) { return "#" + id.handle().text(); }
  /// A door style of the type and shape, listing the standard sizes
  /// {width, height, rise, leaf} given.
  KyDbObjectId addDoorStyle(const char* name, int type, int shape,
                            const std::vector<std::array<double, 4>>& sizes = {})
  {
    // Returns the id of the new style. With no sizes given the style gets no size collection from
    // here and the function ends early.
    QorDictDoorStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    EXPECT_EQ(style->setTypeAndShape(type, shape), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    if (sizes.empty())
      return id;
    KyDbObjectId sizesId;
    {
      // The inner block closes the style before the size collection is opened by the id that
      // attachNewStandardSizes() handed back.
      KyDbOpenGuard<QorDbDoorStyle> added(id, KyDbOpenMode::eForWrite);
      EXPECT_EQ(added->attachNewStandardSizes(sizesId), Kymo::eOk);
    }
    KyDbOpenGuard<QorStdSizeCollection> held(sizesId, KyDbOpenMode::eForWrite);
    for (const auto& size : sizes) {
      auto record = std::make_unique<QorStdSizeRecord>(size[0], size[1], size[2], size[3]);
      EXPECT_EQ(held->append(record), Kymo::eOk);
    }
    return id;
  }

  static void styleDoor(KyDbObjectId door, KyDbObjectId style)
  {
    KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setStyleId(style), Kymo::eOk);
  }
  /// The words of the refusal between the opening and the values it names.
  static std::string refusalWords()
  {
    // Takes the text between the first two "%s" of the message: from "A %s b %s c" it returns " b
    // ". The message must hold both marks. These words do not depend on which opening or value was
    // refused, so their absence shows that no refusal of this kind was printed.
    const std::string text = qorEdifexText(3706);
    const auto from = text.find("%s") + 2;
    return text.substr(from, text.find("%s", from) - from);
  }
  // The window open() made last. It may name a window that is already gone, so it is tested with
  // IsWindow() before use in TearDown().
  HWND mOpened = nullptr;
};

// Looks at the dialog first and then runs the command. The edit changes the height alone, so a
// dialog that wrote back every box would show itself by giving both doors one width.
TEST_F(QorOpeningModifyTest, DoorsOfTwoWidthsVaryInTheBoxTheSizesAndTheViewerAndKeepTheirWidths)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId narrow = addIn<QorDbDoor>(wall, 1000, 900);
  const KyDbObjectId wide = addIn<QorDbDoor>(wall, 5000, 1000);
  Filler* dialog = open<Filler>({narrow, wide}, true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(Filler::kWidthBox), "*VARIES*");
  EXPECT_EQ(comboItems(Filler::kSizeCombo), std::vector<std::string>{"*VARIES*"});
  EXPECT_FALSE(enabled(Filler::kSizeCombo));
  OpeningViewerTexts viewer(drawing());
  dialog->drawInViewer(&viewer);
  EXPECT_EQ(viewer.texts, std::vector<std::string>{"*VARIES*"});
  // The dialog opened for a look goes away before the script runs, so the command's own "Modify
  // Doors" window is the one to be found.
  DestroyWindow(mOpened);

  // The script is laid down before the command starts, because modify() does not return until the
  // command is over. Tab takes the focus out of the box, which ends the edit before OK is clicked.
  KyWinScript().window("Modify Doors").set(Filler::kHeightBox, "2000").key("Tab").click(IDOK);
  const std::string said = modify("-QorDoorModify", {narrow, wide}, {});
  EXPECT_EQ(widthOf(narrow), 900) << said;
  EXPECT_EQ(widthOf(wide), 1000) << "not the first door's width";
  EXPECT_EQ(heightOf(narrow), 2000);
  EXPECT_EQ(heightOf(wide), 2000);
}

// The width of 930 makes the door's own entry recognisable in the list. The viewer drops lines, so
// no text at all means the door was drawn and not replaced by the "*VARIES*" message.
TEST_F(QorOpeningModifyTest, OneDoorDrawsItselfAndListsItsOwnSizeFirst)
{
  const KyDbObjectId door = addIn<QorDbDoor>(addWall(), 1000, 930);
  Filler* dialog = open<Filler>({door}, true);
  ASSERT_NE(dialog, nullptr);
  const std::vector<std::string> sizes = comboItems(Filler::kSizeCombo);
  ASSERT_FALSE(sizes.empty());
  EXPECT_NE(sizes.front().find(qorEdifexText(3704)), std::string::npos) << sizes.front();
  EXPECT_NE(sizes.front().find("930"), std::string::npos) << sizes.front();
  OpeningViewerTexts viewer(drawing());
  dialog->drawInViewer(&viewer);
  EXPECT_TRUE(viewer.texts.empty());
}

TEST_F(QorOpeningModifyTest, AWindowHidesTheLeafAndADoorShowsIt)
{
  const KyDbObjectId wall = addWall();
  const struct {
    const char* name;
    KyDbObjectId id;
    bool door;
  } cases[] = {{"window", addIn<QorDbWindow>(wall, 1000, 1200, 1200, 900), false},
               {"door", addIn<QorDbDoor>(wall, 5000, 900), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Filler* dialog = open<Filler>({c.id}, c.door);
    ASSERT_NE(dialog, nullptr);
    // Without this both controls would read as hidden for the door too, since visible() depends on
    // the parent window.
    dialog->ShowWindow(SW_SHOW);
    EXPECT_EQ(visible(Filler::kLeafBox), c.door);
    EXPECT_EQ(visible(Filler::kLeafLabel), c.door);
    DestroyWindow(mOpened);
  }
}

// With the sill at 900 and a height of 2100, the head is at 900 + 2100 = 3000. Choosing the head
// option and applying must leave the window where it stands and change just how it is held: offset
// 3000 with justification 0 in place of 900 with 2.
TEST_F(QorOpeningModifyTest, TheHeadOptionShowsSillPlusHeightAndApplyAnchorsTheTopThere)
{
  const KyDbObjectId window = addIn<QorDbWindow>(addWall(), 1000, 1200, 2100, 900);
  ASSERT_NE(open<Filler>({window}, false), nullptr);
  EXPECT_EQ(text(Filler::kVerticalBox), "900.0000");
  EXPECT_EQ(IsDlgButtonChecked(mOpened, Filler::kSillButton), BST_CHECKED);
  DestroyWindow(mOpened);
  KyWinScript().window("Modify Windows").click(Filler::kHeadButton);
  KyWinScript().window("Modify Windows").click(IDOK);
  const std::string said = modify("-QorWindowModify", {window}, {});
  const Up up = upOf(window);
  EXPECT_EQ(up.offset, 3000) << said;
  EXPECT_EQ(up.justification, 0) << "the top at the offset";
}

TEST_F(QorOpeningModifyTest, ChoosingAStyleWakesThePromptWithApplyModeFour)
{
  const KyDbObjectId door = addIn<QorDbDoor>(addWall(), 1000, 900);
  QorDictDoorStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  ASSERT_EQ(styles.setAt("Panel", std::make_unique<QorDbDoorStyle>()), Kymo::eOk);
  Filler* dialog = open<Filler>({door}, true);
  ASSERT_NE(dialog, nullptr);
  dialog->ShowWindow(SW_SHOW);
  std::string output, error;
  // The first action picks the window and the second acts on a control inside it, so their order
  // matters.
  for (const KyWinAction& action :
       {KyWinAction{"window", "Modify Doors"},
        KyWinAction{"select", std::to_string(Filler::kStyleCombo), "Panel"}})
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  EXPECT_EQ(dialog->getApplyMode(), 4);
  EXPECT_TRUE(dialog->isModified());
  // This is the text QueuedFirst hands to the prompt in the other tests. Here no prompt is
  // running, so the test takes it from the document itself.
  EXPECT_EQ(mDocument->takeQueuedText().substr(0, 4), "DBOX");
}

TEST_F(QorOpeningModifyTest, ADoorsEighthKeywordIsThresholdAndAWindowsSill)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addIn<QorDbDoor>(wall, 1000, 900);
  const KyDbObjectId window = addIn<QorDbWindow>(wall, 5000, 1200, 1200, 900);
  // The cancel ends the command once the keywords have been shown. modify() adds the prompts to
  // its result, so the keyword list can be looked up there.
  const std::string doorSaid = modify("-QorDoorModify", {door}, {"^C"});
  EXPECT_NE(doorSaid.find("[Style/Width/HEight/HEAd/THreshold/Match]"), std::string::npos)
      << doorSaid;
  // The sill moves from 900 to 1200 and the closing empty answer applies it. The justification
  // stays 2, as the window is still held by its sill.
  const std::string windowSaid = modify("-QorWindowModify", {window}, {"SIll", "1200", ""});
  EXPECT_NE(windowSaid.find("[Style/Width/HEight/HEAd/SIll/Match]"), std::string::npos)
      << windowSaid;
  EXPECT_EQ(upOf(window).offset, 1200);
  EXPECT_EQ(upOf(window).justification, 2);
}

TEST_F(QorOpeningModifyTest, OpeningTypedThoughUnlistedIsTakenAsAWholePercentage)
{
  const KyDbObjectId door = addIn<QorDbDoor>(addWall(), 1000, 900);
  // "Opening" is accepted although the bracketed list checked in the test above does not offer it.
  // 55.7 tells truncation from rounding, as rounding would give 56.
  const std::string said = modify("-QorDoorModify", {door}, {"Opening", "55.7", ""});
  EXPECT_EQ(KyDbOpenGuard<QorDbOpenFiller>(door, KyDbOpenMode::eForRead)->openPercent(), 55)
      << "truncated, not rounded: " << said;
}

// 900.00000000001 differs from 900 by about 1e-11 and counts as the same width. With `whole` set,
// 0.4 becomes 0, which is what the new door already has. 901 is a real change and must mark the
// dialog.
TEST_F(QorOpeningModifyTest, AValueEqualWithinTheToleranceDoesNotMarkTheDialogChanged)
{
  const KyDbObjectId door = addIn<QorDbDoor>(addWall(), 1000, 900);
  Filler* dialog = open<Filler>({door}, true);
  ASSERT_NE(dialog, nullptr);
  const struct {
    const char* name;
    QorEditBoxDist* box;
    bool whole;
    const char* typed;
    bool modified;
  } cases[] = {{"same width", &dialog->widthBox(), false, "900.00000000001", false},
               {"same percentage", &dialog->openPercentBox(), true, "0.4", false},
               {"other width", &dialog->widthBox(), false, "901", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One dialog serves all the cases, so the flag is cleared before each; otherwise a change
    // found in one case would carry into the next.
    dialog->setModified(false);
    // The input is not passed to promptBox(), yet it has to exist while the box asks, so it is
    // created just before the call and lives to the end of the pass.
    QorPromptTestInput input({c.typed});
    dialog->promptBox(*c.box, true, c.whole);
    EXPECT_EQ(dialog->isModified(), c.modified);
  }
}

// Typing makes Apply available at once; leaving the box compares the value with the one held and
// takes Apply away again if nothing differs. The case with two edits shows the limit of this:
// retyping the sill must not withdraw the width changed before it.
TEST_F(QorOpeningModifyTest, TypingTheValueShownAgainLeavesTheDialogAsItWas)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId window = addIn<QorDbWindow>(wall, 1000, 1200, 1200, 900);
  const KyDbObjectId opening = addIn<QorDbOpening>(wall, 5000, 1200, 1200, 900);
  using Typed = std::pair<int, const char*>;
  const struct {
    const char* name;
    bool plain;
    std::vector<Typed> typed;
    bool modified;
  } cases[] = {
      {"the sill again", false, {{Filler::kVerticalBox, "900"}}, false},
      {"the width within the tolerance", false, {{Filler::kWidthBox, "1200.00000000001"}}, false},
      {"the same whole percentage", false, {{Filler::kOpenPercentBox, "0.4"}}, false},
      {"another width", false, {{Filler::kWidthBox, "1250"}}, true},
      {"another width, then the sill again",
       false,
       {{Filler::kWidthBox, "1250"}, {Filler::kVerticalBox, "900"}},
       true},
      {"an opening's sill again", true, {{Plain::kVerticalBox, "900"}}, false},
      {"an opening's other height", true, {{Plain::kHeightBox, "1300"}}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two branches give different dialog types, so one is cast to the common base to give the
    // conditional a single type.
    QorUiDlgOpeningModifyBase* dialog =
        c.plain ? static_cast<QorUiDlgOpeningModifyBase*>(open<Plain>({opening}))
                : open<Filler>({window}, false);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(SW_SHOW);
    const HWND apply = GetDlgItem(mOpened, kQorObjApplyButton);
    ASSERT_FALSE(dialog->isModified());
    std::string output, error;
    // The plain opening's dialog is found by its template number and the window dialog by its
    // title. Later actions of the pass then work on that dialog.
    const KyWinAction found = c.plain ? KyWinAction{"dialog", std::to_string(Plain::kTemplate)}
                                      : KyWinAction{"window", "Modify Windows"};
    ASSERT_TRUE(KyWinDriver::instance().perform(found, output, error)) << error;
    for (const auto& [box, text] : c.typed) {
      ASSERT_TRUE(
          KyWinDriver::instance().perform({"set", std::to_string(box), text}, output, error))
          << error;
      EXPECT_TRUE(IsWindowEnabled(apply)) << "typing offers Apply at once";
      // Tab moves the focus on, and with that the typed value is judged. The check above has to
      // come before this, while the box is still being edited.
      ASSERT_TRUE(KyWinDriver::instance().perform({"key", "Tab"}, output, error)) << error;
    }
    EXPECT_EQ(dialog->isModified(), c.modified);
    EXPECT_EQ(IsWindowEnabled(apply) != FALSE, c.modified);
    // Holds for every case, including those with a new width or height, because no case types a
    // sill other than the 900 already there.
    EXPECT_FALSE(dialog->verticalBox().isValueChanged()) << "the sill is not written again";
    // The next pass opens another dialog and overwrites mOpened, so this one is destroyed while
    // its handle is still known.
    DestroyWindow(mOpened);
  }
}

// The typed 1000 equals the width of the first opening. Compared with that remembered value it
// would look like no change, and the second opening would keep its 1200. A box that shows
// "*VARIES*" must therefore treat whatever is typed as a change.
TEST_F(QorOpeningModifyTest, TypingAValueOverVariesIsAChangeThatReachesEveryOpening)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectIdArray windows = {addIn<QorDbWindow>(wall, 500, 1000, 1200, 900),
                                     addIn<QorDbWindow>(wall, 2500, 1200, 1200, 900)};
  // The first one's width, which the dialog remembers behind "*VARIES*".
  KyWinScript().window("Modify Windows").set(Filler::kWidthBox, "1000").key("Tab").click(IDOK);
  const std::string said = modify("-QorWindowModify", windows, {});
  EXPECT_EQ(widthOf(windows[0]), 1000) << said;
  EXPECT_EQ(widthOf(windows[1]), 1000) << said;

  // The opening command keeps its dialog hidden; its prompt shows it when asked.
  const KyDbObjectIdArray openings = {addIn<QorDbOpening>(wall, 5000, 1000, 1200, 900),
                                      addIn<QorDbOpening>(wall, 7500, 1200, 1200, 900)};
  KyWinScript().dialog(Plain::kTemplate).set(Plain::kWidthBox, "1000").key("Tab").click(IDOK);
  // There are no scripted answers: what the prompt reads comes from the text the dialog queues
  // when OK is clicked. As with the other inputs, it must exist before run() asks.
  QueuedFirst input({}, mDocument);
  QorUiPromptOpeningModify prompt(openings, true);
  // EnterAppliesAndACancelDiscards gets the same 3 when Enter applies the values and 0 on a
  // cancel.
  EXPECT_EQ(prompt.run(), 3);
  EXPECT_EQ(widthOf(openings[0]), 1000);
  EXPECT_EQ(widthOf(openings[1]), 1000);
}

TEST_F(QorOpeningModifyTest, MatchAllCopiesTheSillNotTheHead)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId window = addIn<QorDbWindow>(wall, 1000, 1200, 1200, 900);
  const KyDbObjectId model = addIn<QorDbWindow>(wall, 5000, 1500, 1000, 700);
  // The first empty answer takes the default part, All, and the second ends the command and
  // applies. The sill of 700 is copied with justification 2.
  const std::string said = modify("-QorWindowModify", {window}, {"Match", h(model), "", ""});
  EXPECT_EQ(widthOf(window), 1500) << said;
  EXPECT_EQ(heightOf(window), 1000);
  EXPECT_EQ(upOf(window).offset, 700);
  EXPECT_EQ(upOf(window).justification, 2) << "the sill, as All takes it";
  // The model's head is its sill plus its height, 700 + 1000 = 1700. Asking for the head alone
  // switches the window to justification 0 at that offset.
  modify("-QorWindowModify", {window}, {"Match", h(model), "HEAd", ""});
  EXPECT_EQ(upOf(window).offset, 1700) << "the model's head";
  EXPECT_EQ(upOf(window).justification, 0);
}

// The width of 700 fits the first door but is below the second one's leaf of 800, so that door
// refuses it. The refusal covers the width and nothing else: the height of 2000 still reaches both
// doors.
TEST_F(QorOpeningModifyTest, ARefusedWidthLeavesThatDoorsOtherValuesToItAndIsSaidOnce)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId plain = addIn<QorDbDoor>(wall, 1000, 900);
  const KyDbObjectId paired = addIn<QorDbDoor>(wall, 5000, 1200);
  {
    KyDbOpenGuard<QorDbDoor> door(paired, KyDbOpenMode::eForWrite);
    ASSERT_EQ(door->setLeaf(800), Kymo::eOk);
  }
  const std::string said =
      modify("-QorDoorModify", {plain, paired}, {"Width", "700", "HEight", "2000", ""});
  EXPECT_EQ(widthOf(plain), 700) << said;
  EXPECT_EQ(heightOf(plain), 2000);
  EXPECT_EQ(widthOf(paired), 1200) << "narrower than its leaf: refused";
  EXPECT_EQ(heightOf(paired), 2000) << "the height is a value of its own";
  const std::string refusal = qorOpeningModifyText(
      3706, {KyDbOpenGuard<QorDbDoor>(paired, KyDbOpenMode::eForRead)->handle().text(),
             qorEdifexText(3979)});
  // The first character of the message is left out of the search. The second search starts one
  // place after the first hit, so it finds a repeat and not the same hit again.
  const auto first = said.find(refusal.substr(1));
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(refusal.substr(1), first + 1), std::string::npos) << "said once: " << said;
}

// Each pair has one opening that can hold the value and one that cannot. The second must stay at 0
// without a refusal, and the width given along with the value must reach both.
TEST_F(QorOpeningModifyTest, ARiseOrLeafOnlySomeOfTheOpeningsTakeLeavesTheirOtherValuesToAll)
{
  const KyDbObjectId arched = addDoorStyle("Arched", 1, int(QorOpeningShape::kArch));
  const KyDbObjectId single = addDoorStyle("Single", 1, int(QorOpeningShape::kRectangle));
  const KyDbObjectId uneven = addDoorStyle("Uneven", 15, int(QorOpeningShape::kRectangle));
  const KyDbObjectId wall = addWall();
  double along = 0;
  // Both lambdas move `along` on by 1500 for each opening. The braces of the case table are
  // evaluated from left to right, so its six openings stand at 1500, 3000 and so on to 9000,
  // within the wall's 10000.
  const auto door = [&](KyDbObjectId style) {
    const KyDbObjectId id = addIn<QorDbDoor>(wall, along += 1500, 900);
    styleDoor(id, style);
    return id;
  };
  const auto opening = [&](int shape) {
    const KyDbObjectId id = addIn<QorDbOpening>(wall, along += 1500, 900);
    KyDbOpenGuard<QorDbOpening> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setShapeCode(shape), Kymo::eOk);
    return id;
  };
  const struct {
    const char* name;
    const char* command;
    KyDbObjectId takes, other;
    const char* keyword;
    unsigned promise; // what the prompt says of the value
  } cases[] = {{"a rise to an arched and a square door", "-QorDoorModify", door(arched),
                door(single), "Rise", 3889},
               {"a leaf to an uneven and a single door", "-QorDoorModify", door(uneven),
                door(single), "Leaf", 3857},
               {"a rise to an arched and a square opening", "-QorOpeningModify",
                opening(QorOpeningShape::kArch), opening(QorOpeningShape::kRectangle), "Rise",
                3893}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said =
        modify(c.command, {c.takes, c.other}, {"Width", "1000", c.keyword, "300", ""});
    EXPECT_NE(said.find(qorEdifexText(c.promise).substr(1)), std::string::npos) << said;
    EXPECT_EQ(said.find(refusalWords()), std::string::npos) << "nothing refused: " << said;
    EXPECT_EQ(widthOf(c.takes), 1000) << said;
    EXPECT_EQ(widthOf(c.other), 1000) << "the width reaches every opening";
    const bool rise = std::string(c.keyword) == "Rise";
    const auto valueOf = [rise](KyDbObjectId id) {
      KyDbOpenGuard<QorDbOpeningBase> held(id, KyDbOpenMode::eForRead);
      // rise() belongs to the base of all openings, while leaf() needs the cast to a filler. The
      // leaf case holds doors alone, so the cast is not tried on a plain opening.
      return rise ? held->rise() : QorDbOpenFiller::cast(held.get())->leaf();
    };
    EXPECT_EQ(valueOf(c.takes), 300);
    EXPECT_EQ(valueOf(c.other), 0) << "only those whose style or shape has one";
  }
}

// Taken one at a time, these answers can meet a value that is about to be replaced. Width 700 is
// below the old leaf of 800 but above the new 600; height 1000 is below the old rise of 1500 but
// above the new 200; a rise of 300 needs the arched style first. The command must judge the new
// values together.
TEST_F(QorOpeningModifyTest, ValuesThatBoundEachOtherGoInTogether)
{
  const KyDbObjectId arched = addDoorStyle("Arched", 1, int(QorOpeningShape::kArch));
  const KyDbObjectId uneven = addDoorStyle("Uneven", 15, int(QorOpeningShape::kRectangle));
  const KyDbObjectId single = addDoorStyle("Single", 1, int(QorOpeningShape::kRectangle));
  const KyDbObjectId wall = addWall();
  const struct {
    const char* name;
    KyDbObjectId style;
    double rise, leaf; // the door's before
    std::deque<std::string> answers;
    double width, height, riseAfter, leafAfter;
  } cases[] = {{"a narrower width with a smaller leaf",
                uneven,
                0,
                800,
                {"Width", "700", "Leaf", "600"},
                700,
                2100,
                0,
                600},
               {"a lower height with a smaller rise",
                arched,
                1500,
                0,
                {"HEight", "1000", "Rise", "200"},
                1200,
                1000,
                200,
                0},
               {"a rise with the arched style it needs",
                single,
                0,
                0,
                {"Style", "Arched", "Rise", "300"},
                1200,
                2100,
                300,
                0}};
  double along = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId door = addIn<QorDbDoor>(wall, along += 1500, 1200);
    // The style goes on before the rise and leaf, since the starting values of 1500 and 800 belong
    // to the arched and uneven styles.
    styleDoor(door, c.style);
    {
      KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForWrite);
      ASSERT_EQ(opened->setRise(c.rise), Kymo::eOk);
      ASSERT_EQ(opened->setLeaf(c.leaf), Kymo::eOk);
    }
    std::deque<std::string> answers = c.answers;
    answers.push_back("");
    const std::string said = modify("-QorDoorModify", {door}, answers);
    EXPECT_EQ(said.find(refusalWords()), std::string::npos) << said;
    KyDbOpenGuard<QorDbDoor> changed(door, KyDbOpenMode::eForRead);
    EXPECT_EQ(changed->width(), c.width) << said;
    EXPECT_EQ(changed->height(), c.height);
    EXPECT_EQ(changed->rise(), c.riseAfter);
    EXPECT_EQ(changed->leaf(), c.leafAfter);
  }
}

// Compares the whole drawing as text, so a leftover in any written object would show, not just a
// wrong width. The group makes the three doors' changes one step for a single undo().
TEST_F(QorOpeningModifyTest, OneUndoAfterAnApplyToThreeDoorsRestoresTheDrawing)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectIdArray doors = {addIn<QorDbDoor>(wall, 500, 900),
                                   addIn<QorDbDoor>(wall, 3000, 900),
                                   addIn<QorDbDoor>(wall, 6000, 1000)};
  // As in a drawing whose doors were placed by the add command: the door
  // styles' dictionary is there before the dialog lists it.
  ASSERT_TRUE(QorDictDoorStyle(drawing()).isValid(false));
  const std::string before = dxf();
  KyDbUndoController& undo = *drawing()->undoController();
  undo.beginGroup(); // as the command runs
  modify("-QorDoorModify", doors, {"Width", "800", "THreshold", "100", ""});
  undo.endGroup();
  // Makes sure the command did change something; without this, a command that did nothing would
  // also leave the text equal to `before`.
  ASSERT_EQ(widthOf(doors[2]), 800);
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxf(), before);
}

// No rise is typed here. The stored 300 must go to 0 merely because the new style is a rectangle.
TEST_F(QorOpeningModifyTest, AStyleWithoutARiseTakesTheDoorsRiseAway)
{
  QorDictDoorStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId arched, plain;
  // Each tuple carries a pointer to the variable that receives the new style's id, so the loop
  // fills both `arched` and `plain`.
  for (auto [name, shape, id] : {std::tuple{"Arched", int(QorOpeningShape::kArch), &arched},
                                 std::tuple{"Plain", int(QorOpeningShape::kRectangle), &plain}}) {
    auto style = std::make_unique<QorDbDoorStyle>();
    ASSERT_EQ(style->setTypeAndShape(1, shape), Kymo::eOk);
    ASSERT_EQ(styles.setAt(name, std::move(style), id), Kymo::eOk);
  }
  const KyDbObjectId door = addIn<QorDbDoor>(addWall(), 1000, 900);
  {
    KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setStyleId(arched), Kymo::eOk);
    ASSERT_EQ(opened->setRise(300), Kymo::eOk);
  }
  const std::string said = modify("-QorDoorModify", {door}, {"Style", "Plain", ""});
  KyDbOpenGuard<QorDbDoor> changed(door, KyDbOpenMode::eForRead);
  EXPECT_EQ(changed->styleId(), plain) << said;
  EXPECT_EQ(changed->rise(), 0);
}

// Plain openings -----------------------------------------------------------

TEST_F(QorOpeningModifyTest, ADrawingWithoutProfilesGetsTheEmptyDictionaryAndNoProfileChoice)
{
  const KyDbObjectId opening = addIn<QorDbOpening>(addWall(), 1000, 1000, 1000, 900);
  ASSERT_NE(open<Plain>({opening}), nullptr);
  // Opening the dialog is enough to put the dictionary in place; no command has run and nothing
  // was applied. Being empty, it offers no profile, so the radio button and the list are disabled
  // while the shape list stays usable.
  KyDbOpenGuard<KyDbDictionary> named(drawing()->namedObjectsDictionaryId(),
                                      KyDbOpenMode::eForRead);
  KyDbObjectId dictionary;
  EXPECT_EQ(named->getAt(QorDictProfileDef::kName, dictionary), Kymo::eOk);
  EXPECT_FALSE(enabled(Plain::kProfileRadio));
  EXPECT_FALSE(enabled(Plain::kProfileCombo));
  EXPECT_TRUE(enabled(Plain::kShapeCombo));
}

TEST_F(QorOpeningModifyTest, ShapesThatDifferVaryAndStayUnlessOneIsChosen)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId arched = addIn<QorDbOpening>(wall, 1000, 1000, 1000, 900);
  const KyDbObjectId square = addIn<QorDbOpening>(wall, 5000, 1000, 1000, 900);
  {
    KyDbOpenGuard<QorDbOpening> opened(arched, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
  }
  Plain* dialog = open<Plain>({arched, square});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(Plain::kShapeCombo), "*VARIES*");
  EXPECT_EQ(dialog->hasVaryingValues(true), 1);
  DestroyWindow(mOpened);
  // A change of width alone must not write the varying shape back, or the arched opening would
  // lose its arch. The next command names a shape, and then both openings take it.
  modify("-QorOpeningModify", {arched, square}, {"Width", "1100", ""});
  EXPECT_EQ(KyDbOpenGuard<QorDbOpening>(arched, KyDbOpenMode::eForRead)->shapeCode(),
            QorOpeningShape::kArch);
  EXPECT_EQ(widthOf(square), 1100);
  // The shape is given by its code; 6 is answered here and kArch is expected.
  const std::string said = modify("-QorOpeningModify", {arched, square}, {"Shape", "6", ""});
  EXPECT_EQ(KyDbOpenGuard<QorDbOpening>(square, KyDbOpenMode::eForRead)->shapeCode(),
            QorOpeningShape::kArch)
      << said;
}

TEST_F(QorOpeningModifyTest, EnterAppliesAndACancelDiscards)
{
  const KyDbObjectId opening = addIn<QorDbOpening>(addWall(), 1000, 1000, 1000, 900);
  // The cancel has to come first, because both cases use the same opening. Once Enter has stored
  // 1300, a cancelled edit could no longer be told apart by a width of 1000.
  const struct {
    const char* name;
    const char* last;
    double width;
  } cases[] = {{"cancel", "^C", 1000}, {"enter", "", 1300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray ids{opening};
    QueuedFirst input({"Width", "1300", c.last}, mDocument);
    QorUiPromptOpeningModify prompt(ids, false);
    EXPECT_EQ(prompt.run(), c.last[0] ? 0 : 3);
    EXPECT_EQ(widthOf(opening), c.width);
  }
}

TEST_F(QorOpeningModifyTest, ARiseAskedOfAShapeWithoutOneIsRefused)
{
  const KyDbObjectId opening = addIn<QorDbOpening>(addWall(), 1000, 1000, 1000, 900);
  // The refusal comes at the keyword, before a value is asked for, so no value is scripted and the
  // one answer left ends the command.
  const std::string said = modify("-QorOpeningModify", {opening}, {"Rise", ""});
  EXPECT_NE(said.find(qorEdifexText(3892).substr(1)), std::string::npos) << said;
  EXPECT_EQ(said.find("Rise <"), std::string::npos) << "nothing asked: " << said;
}

// Doors and windows, further ------------------------------------------------

TEST_F(QorOpeningModifyTest, ARiseTheStyleNoLongerDrawsDoesNotMakeTheDoorsVary)
{
  // Both doors share this style, so changing its shape below changes what both draw while their
  // stored rises stay 200 and 300. Those rises make the doors vary under an arch and must be
  // ignored under a rectangle.
  const KyDbObjectId style = addDoorStyle("Arched", 1, int(QorOpeningShape::kArch));
  const KyDbObjectId wall = addWall();
  const KyDbObjectIdArray doors = {addIn<QorDbDoor>(wall, 1000, 900),
                                   addIn<QorDbDoor>(wall, 5000, 900)};
  for (auto [door, rise] : {std::pair{doors[0], 200.0}, std::pair{doors[1], 300.0}}) {
    styleDoor(door, style);
    KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setRise(rise), Kymo::eOk);
  }
  const struct {
    const char* name;
    int shape;
    bool varies;
  } cases[] = {{"the arch draws the rise", int(QorOpeningShape::kArch), true},
               {"the style made square", int(QorOpeningShape::kRectangle), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The block closes the style before the dialog loads the doors that use it.
      KyDbOpenGuard<QorDbDoorStyle> opened(style, KyDbOpenMode::eForWrite);
      ASSERT_EQ(opened->setTypeAndShape(1, c.shape), Kymo::eOk);
    }
    Filler* dialog = open<Filler>(doors, true);
    ASSERT_NE(dialog, nullptr);
    OpeningViewerTexts viewer(drawing());
    dialog->drawInViewer(&viewer);
    EXPECT_EQ(viewer.texts.size(), c.varies ? 1u : 0u);
    EXPECT_EQ(enabled(Filler::kSizeCombo), !c.varies);
    DestroyWindow(mOpened);
  }
}

TEST_F(QorOpeningModifyTest, AStandardSizeChosenInTheListIsAppliedToTheDoor)
{
  const KyDbObjectId style = addDoorStyle("Sized", 1, int(QorOpeningShape::kRectangle),
                                          {{800, 2000, 0, 0}, {1000, 2200, 0, 0}});
  // At 930 by 2100 the door matches neither size of its style, so its own size is an entry of its
  // own and the list has three.
  const KyDbObjectId door = addIn<QorDbDoor>(addWall(), 1000, 930);
  styleDoor(door, style);
  ASSERT_NE(open<Filler>({door}, true), nullptr);
  const std::vector<std::string> sizes = comboItems(Filler::kSizeCombo);
  ASSERT_EQ(sizes.size(), 3u) << "its own size first, then the style's";
  DestroyWindow(mOpened);
  // Index 0 is the door's own size and 1 is 800 by 2000, so 2 is the 1000 by 2200 entry, which
  // must set width and height together.
  KyWinScript().window("Modify Doors").selectIndex(Filler::kSizeCombo, 2).click(IDOK);
  const std::string said = modify("-QorDoorModify", {door}, {});
  EXPECT_EQ(widthOf(door), 1000) << sizes[2] << "\n" << said;
  EXPECT_EQ(heightOf(door), 2200);
}

// The model is 1000 wide and 30 percent open, the door 900 and 90. Each part shows in one pair of
// numbers: the opening only gives 30 and 900, the width only 90 and 1000, and All gives 30 and
// 1000.
TEST_F(QorOpeningModifyTest, MatchOnADoorCopiesTheOpeningPercentageWhenAsked)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId model = addIn<QorDbDoor>(wall, 500, 1000);
  {
    KyDbOpenGuard<QorDbDoor> opened(model, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setOpenPercent(30), Kymo::eOk);
  }
  const struct {
    const char* name;
    const char* part;
    double percent, width;
  } cases[] = {{"all, the default", "", 30, 1000},
               {"the opening only", "Opening", 30, 900},
               {"the width only", "Width", 90, 1000}};
  double along = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new door for each case, because a match changes the door and the next case starts again
    // from 900 and 90.
    const KyDbObjectId door = addIn<QorDbDoor>(wall, along += 1500, 900);
    {
      KyDbOpenGuard<QorDbDoor> opened(door, KyDbOpenMode::eForWrite);
      ASSERT_EQ(opened->setOpenPercent(90), Kymo::eOk);
    }
    const std::string said = modify("-QorDoorModify", {door}, {"Match", h(model), c.part, ""});
    EXPECT_EQ(KyDbOpenGuard<QorDbOpenFiller>(door, KyDbOpenMode::eForRead)->openPercent(),
              c.percent)
        << said;
    EXPECT_EQ(widthOf(door), c.width);
  }
}

TEST_F(QorOpeningModifyTest, RiseAndLeafAreAskedOnlyOfAStyleThatHasThem)
{
  const KyDbObjectId arched = addDoorStyle("Arched", 1, int(QorOpeningShape::kArch));
  const KyDbObjectId uneven = addDoorStyle("Uneven", 15, int(QorOpeningShape::kRectangle));
  const KyDbObjectId wall = addWall();
  const struct {
    const char* name;
    KyDbObjectId style;
    const char* keyword;
    unsigned refusal; // 0 when the value is taken
    double rise, leaf;
  } cases[] = {{"an arch takes a rise", arched, "Rise", 0, 300, 0},
               {"an arch has no leaf", arched, "Leaf", 3855, 0, 0},
               {"an uneven door takes a leaf", uneven, "Leaf", 0, 0, 300},
               {"an uneven door has no rise", uneven, "Rise", 3887, 0, 0}};
  double along = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId door = addIn<QorDbDoor>(wall, along += 1500, 1000);
    styleDoor(door, c.style);
    // All cases are given the 300, including those where the style refuses the keyword. There the
    // refusal must be printed and both values must still be 0 at the end.
    const std::string said = modify("-QorDoorModify", {door}, {c.keyword, "300", ""});
    if (c.refusal != 0)
      EXPECT_NE(said.find(qorEdifexText(c.refusal).substr(1)), std::string::npos) << said;
    KyDbOpenGuard<QorDbDoor> changed(door, KyDbOpenMode::eForRead);
    EXPECT_EQ(changed->rise(), c.rise) << said;
    EXPECT_EQ(changed->leaf(), c.leaf) << said;
  }
}

TEST_F(QorOpeningModifyTest, AWidthTypedForDoorsOfTwoWidthsReachesEveryDoor)
{
  const KyDbObjectId wall = addWall();
  // 900 is the first door's own width, 1000 the second's and 950 neither's. A check against either
  // door's present value would skip one of the first two, so all three are tried.
  for (double typed : {900.0, 1000.0, 950.0}) {
    SCOPED_TRACE(typed);
    // New doors are placed in every pass, since the pass before has given its two doors the same
    // width.
    const KyDbObjectIdArray doors = {addIn<QorDbDoor>(wall, 1000, 900),
                                     addIn<QorDbDoor>(wall, 5000, 1000)};
    // The cast to int gives "900"; std::to_string() on the double would give "900.000000".
    const std::string said =
        modify("-QorDoorModify", doors, {"Width", std::to_string(int(typed)), ""});
    EXPECT_EQ(widthOf(doors[0]), typed) << said;
    EXPECT_EQ(widthOf(doors[1]), typed) << said;
  }
}

// Plain openings, further --------------------------------------------------

TEST_F(QorOpeningModifyTest, AProfileOpeningBesideAShapedOneKeepsEachShapeThroughAnApply)
{
  KyDbObjectId profile;
  {
    QorDictProfileDef definitions(drawing());
    ASSERT_TRUE(definitions.isValid());
    auto record = std::make_unique<QorDbProfileDef>();
    auto shape = std::make_unique<QorGeProfile>();
    // An L-shaped outline, 4 wide and 3 high. The first point is not repeated at the end of the
    // list.
    shape->addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}));
    ASSERT_EQ(record->setProfile(*shape, false, KyGePoint2d()), Kymo::eOk);
    ASSERT_EQ(definitions.setAt("L", std::move(record), &profile), Kymo::eOk);
  }
  const KyDbObjectId wall = addWall();
  const KyDbObjectId custom = addIn<QorDbOpening>(wall, 1000, 1000, 1000, 900);
  const KyDbObjectId square = addIn<QorDbOpening>(wall, 5000, 1000, 1000, 900);
  {
    KyDbOpenGuard<QorDbOpening> opened(custom, KyDbOpenMode::eForWrite);
    // Giving the opening a profile also makes its shape code kCustom, which the check at the end
    // relies on.
    ASSERT_EQ(opened->setProfileId(profile), Kymo::eOk);
  }
  // The profile opening first: the square one after it makes the kinds mixed.
  Plain* dialog = open<Plain>({custom, square});
  ASSERT_NE(dialog, nullptr);
  dialog->ShowWindow(SW_SHOW);
  EXPECT_FALSE(enabled(Plain::kShapeCombo));
  EXPECT_FALSE(enabled(Plain::kProfileCombo));
  EXPECT_TRUE(visible(Plain::kMixedText));
  // One opening with a profile beside one with a shape counts as a varying value even though all
  // their measures agree.
  EXPECT_EQ(dialog->hasVaryingValues(true), 1);
  DestroyWindow(mOpened);
  const std::string said = modify("-QorOpeningModify", {custom, square}, {"Width", "1100", ""});
  EXPECT_EQ(widthOf(square), 1100) << said;
  EXPECT_EQ(KyDbOpenGuard<QorDbOpening>(square, KyDbOpenMode::eForRead)->shapeCode(),
            QorOpeningShape::kRectangle);
  // The width must reach the opening while its profile and its custom shape stay, since neither
  // could be chosen in the mixed state.
  KyDbOpenGuard<QorDbOpening> kept(custom, KyDbOpenMode::eForRead);
  EXPECT_EQ(kept->shapeCode(), QorOpeningShape::kCustom);
  EXPECT_EQ(kept->profileId(), profile);
}

// The choice is made in the open dialog and never applied, so the openings in the drawing remain
// arches with rises of 200 and 300. What changes is which values the dialog compares: under a
// rectangle the rises no longer count.
TEST_F(QorOpeningModifyTest, RisesThatDifferStopVaryingOnceAShapeWithoutARiseIsChosen)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectIdArray openings = {addIn<QorDbOpening>(wall, 1000, 1000, 1000, 900),
                                      addIn<QorDbOpening>(wall, 5000, 1000, 1000, 900)};
  for (auto [id, rise] : {std::pair{openings[0], 200.0}, std::pair{openings[1], 300.0}}) {
    KyDbOpenGuard<QorDbOpening> opened(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
    ASSERT_EQ(opened->setRise(rise), Kymo::eOk);
  }
  Plain* dialog = open<Plain>(openings);
  ASSERT_NE(dialog, nullptr);
  dialog->ShowWindow(SW_SHOW);
  OpeningViewerTexts arched(drawing());
  dialog->drawInViewer(&arched);
  EXPECT_EQ(arched.texts, std::vector<std::string>{"*VARIES*"}) << "an arch draws its rise";
  std::string output, error;
  for (const KyWinAction& action :
       {KyWinAction{"dialog", std::to_string(Plain::kTemplate)},
        KyWinAction{"select", std::to_string(Plain::kShapeCombo),
                    "#" + std::to_string(int(QorOpeningShape::kRectangle))}})
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  // Confirms that the choice arrived in the dialog before the drawing is judged; otherwise a
  // failed choice would look like a wrong comparison.
  ASSERT_EQ(dialog->shape(), QorOpeningShape::kRectangle);
  // A second viewer is used because texts add up in the first, which still holds its "*VARIES*".
  OpeningViewerTexts square(drawing());
  dialog->drawInViewer(&square);
  EXPECT_TRUE(square.texts.empty()) << "a rectangle has no rise to differ in";
}

} // namespace
