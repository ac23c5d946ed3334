// QorUiWshtDescriptionTest.cpp - the description and notes worksheets over
// three mass elements, driven as a user drives them: differing texts show
// "*VARIES*" and are kept through OK, through saving and reopening in both
// formats; a typed text reaches all three; "varies" typed in any case keeps
// each object's own; notes are added only where there is a text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbRefDoc.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiWshtCmdString.h"
#include "QorUiWshtDescription.h"

namespace {

// The description, notes and command string worksheets are all opened below with this one template
// and text box, so the same script steps drive each of them.
constexpr int kBox = QorUiWshtCmdString::kTextBox;
constexpr UINT kSheet = QorUiWshtCmdString::kTemplate;

// Each test starts with three box mass elements in the current space, the first two described
// alike and the third differently. Passing {ids[0], ids[1]} therefore gives a shared text, and
// passing the whole of ids gives a varying one.
class QorUiWshtDescriptionTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is one shared instance, so it is reset both here and in TearDown to keep queued
    // steps from reaching the next test. The handler set afterwards turns a driver complaint into
    // a test failure.
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    for (const char* description : {"Party wall", "Party wall", "Fire wall"}) {
      KyDbObjectId id;
      ASSERT_EQ(qorAppendToCurrentSpace(QorDbMassElem::create(kQorMassElemBox), id), Kymo::eOk);
      // The guard lasts for one pass of the loop, so an element is no longer held open for writing
      // when a worksheet later opens it.
      KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(element);
      ASSERT_EQ(element->setDescription(description), Kymo::eOk);
      // An id is stored only once its description is set, in the order of the texts above. The
      // expected lists below rely on that order.
      ids.push_back(id);
    }
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Reads the drawing rather than the worksheet, so it shows what was really applied. An element
  // that cannot be opened still fills its place with "(gone)", which keeps the positions in line
  // with ids.
  std::vector<std::string> descriptions() const
  {
    std::vector<std::string> out;
    for (const KyDbObjectId& id : ids) {
      KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
      out.push_back(element ? element->description() : "(gone)");
    }
    return out;
  }
  std::vector<std::string> notes() const
  {
    std::vector<std::string> out;
    for (const KyDbObjectId& id : ids) {
      KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
      std::string text;
      // Tells two states apart: an element without a note gives "(none)", while a note that exists
      // but is empty gives "".
      out.push_back(qorGetTextNote(element.get(), text) == Kymo::eOk ? text : "(none)");
    }
    return out;
  }
  /// Saves in the format of the extension and reads the drawing back; the
  /// ids are those of the reread objects.
  void saveAndReopen(const std::string& extension)
  {
    KyDbDatabase& db = *mDocument->database();
    // The process id in the name keeps test processes running side by side from writing the same
    // file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::to_string(::getpid()) + "-wsht" + extension))
                                 .string();
    // Handles are saved with the drawing, whereas the ids held here belong to the objects before
    // the reread. The handles must therefore be collected first, to find the objects again
    // afterwards.
    std::vector<KyDbHandle> handles;
    for (const KyDbObjectId& id : ids)
      handles.push_back(id.handle());
    // Exactly ".dxf" selects dxfOut; another extension goes to saveAs. A failed assertion leaves
    // this helper only, and the calling test goes on.
    ASSERT_EQ(extension == ".dxf" ? db.dxfOut(path) : db.saveAs(path), Kymo::eOk);
    ASSERT_EQ(db.readDrawingFile(path), Kymo::eOk) << db.lastFileMessage();
    std::filesystem::remove(path);
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(db.getKyDbObjectId(ids[i], handles[i]), Kymo::eOk);
  }
  std::vector<KyDbObjectId> ids;
};

using Texts = std::vector<std::string>;

/// Where the box, the label and OK lie as a worksheet opens, and once the
/// user has made it 100 wider and 60 taller.
struct Layout {
  // Rectangles are relative to the worksheet's client area, so a move of the frame itself would
  // not show up as a difference.
  RECT box, label, ok;
};
// Wraps a worksheet so that it measures and resizes itself while opening. The controls exist only
// while the dialog is up, so both layouts are stored for the test to read after DoModal returns.
template <class Sheet> class ResizedSheet : public Sheet {
public:
  using Sheet::Sheet;
  BOOL OnInitDialog() override
  {
    // The base class must set up its controls before the first measurement.
    const BOOL result = Sheet::OnInitDialog();
    before = measure();
    RECT frame;
    this->GetWindowRect(&frame);
    // Position is kept and only the size changes: a frame from 50 to 350 is 300 wide and becomes
    // 400. The second measurement follows at once, so the controls must have been laid out by the
    // time MoveWindow returns.
    this->MoveWindow(frame.left, frame.top, frame.right - frame.left + 100,
                     frame.bottom - frame.top + 60);
    after = measure();
    return result;
  }
  Layout before{}, after{};

private:
  RECT rectOf(int id) const
  {
    RECT rect;
    this->GetDlgItem(id)->GetWindowRect(&rect);
    this->ScreenToClient(&rect);
    return rect;
  }
  Layout measure() const
  {
    return {rectOf(kBox), rectOf(QorUiWshtCmdString::kLabel), rectOf(IDOK)};
  }
};

// The Cancel click is queued before DoModal, which does not return until the worksheet closes. The
// resizing happens in OnInitDialog, ahead of that click.
template <class Sheet> void expectTheBoxGrowsAndOkKeepsToTheCorner(Sheet& sheet)
{
  KyWinScript().dialog(kSheet).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  const Layout& was = sheet.before;
  const Layout& is = sheet.after;
  // The right edge moves by 100 while the left edge stays, so the box has grown and not merely
  // shifted.
  EXPECT_EQ(is.box.right - was.box.right, 100);
  EXPECT_EQ(is.box.bottom - was.box.bottom, 60);
  EXPECT_EQ(is.box.left, was.box.left);
  EXPECT_EQ(is.label.right - was.label.right, 100);
  EXPECT_EQ(is.label.bottom, was.label.bottom) << "the label grows only sideways";
  // For OK it is the other way round: the left edge moves by 100 and the width is unchanged, so
  // the button has shifted and not grown.
  EXPECT_EQ(is.ok.left - was.ok.left, 100);
  EXPECT_EQ(is.ok.top - was.ok.top, 60);
  EXPECT_EQ(is.ok.right - is.ok.left, was.ok.right - was.ok.left);
}

TEST_F(QorUiWshtDescriptionTest, TheTextBoxGrowsWithTheWorksheetAndTheButtonsKeepToItsCorner)
{
  {
    SCOPED_TRACE("description");
    ResizedSheet<QorUiWshtDescription> sheet(nullptr, ids);
    expectTheBoxGrowsAndOkKeepsToTheCorner(sheet);
  }
  {
    SCOPED_TRACE("notes");
    ResizedSheet<QorUiWshtNotes> sheet(nullptr, ids);
    expectTheBoxGrowsAndOkKeepsToTheCorner(sheet);
  }
  {
    SCOPED_TRACE("command string");
    // This worksheet is built from other arguments than the two above; the inherited constructors
    // let the one wrapper serve all three.
    ResizedSheet<QorUiWshtCmdString> sheet(nullptr, nullptr, 1);
    expectTheBoxGrowsAndOkKeepsToTheCorner(sheet);
  }
}

TEST_F(QorUiWshtDescriptionTest, DifferingDescriptionsShowVariesAndOkKeepsEach)
{
  QorUiWshtDescription sheet(nullptr, ids);
  // Nothing is typed, so the "*VARIES*" on display is itself what OK takes, and it must not be
  // written as a description.
  KyWinScript().dialog(kSheet).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.varies());
  EXPECT_EQ(sheet.text(), "*VARIES*");
  // The count is 3 although no description changes, so it counts the objects applied to and not
  // the texts altered.
  EXPECT_EQ(sheet.getApplyCount(), 3);
  EXPECT_EQ(descriptions(), (Texts{"Party wall", "Party wall", "Fire wall"}));
}

TEST_F(QorUiWshtDescriptionTest, SharedDescriptionsShowTheText)
{
  QorUiWshtDescription sheet(nullptr, {ids[0], ids[1]});
  KyWinScript().dialog(kSheet).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(sheet.varies());
  EXPECT_EQ(sheet.text(), "Party wall");
}

TEST_F(QorUiWshtDescriptionTest, ATypedTextReachesEveryObject)
{
  QorUiWshtDescription sheet(nullptr, ids);
  KyWinScript().dialog(kSheet).set(kBox, "Core wall").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(descriptions(), (Texts{"Core wall", "Core wall", "Core wall"}));
}

TEST_F(QorUiWshtDescriptionTest, VariesTypedInAnyCaseKeepsEachObjectsOwn)
{
  // One set of elements serves all four spellings, because a correct pass leaves the descriptions
  // as they were for the next.
  for (const char* typed : {"varies", "Varies", "VARIES", "*VARIES*"}) {
    SCOPED_TRACE(typed);
    QorUiWshtDescription sheet(nullptr, ids);
    KyWinScript().dialog(kSheet).set(kBox, typed).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(descriptions(), (Texts{"Party wall", "Party wall", "Fire wall"}));
  }
  // A text that merely holds the word is a description like any other.
  QorUiWshtDescription sheet(nullptr, ids);
  // Only a text that is the word as a whole keeps the old values; here the word is followed by
  // more, so all three are overwritten.
  KyWinScript().dialog(kSheet).set(kBox, "varies a lot").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(descriptions(), (Texts{"varies a lot", "varies a lot", "varies a lot"}));
}

TEST_F(QorUiWshtDescriptionTest, CancelLeavesEveryDescription)
{
  QorUiWshtDescription sheet(nullptr, ids);
  KyWinScript().dialog(kSheet).set(kBox, "Core wall").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(descriptions(), (Texts{"Party wall", "Party wall", "Fire wall"}));
}

TEST_F(QorUiWshtDescriptionTest, The256thCharacterOfADescriptionIsRefusedWithAMessage)
{
  QorUiWshtDescription sheet(nullptr, {ids[0]});
  // The box is filled with 255 characters in one step, End puts the caret behind them, and the
  // typed "e" would be the 256th. The answer closes the message, and OK then stores the 255 that
  // were there.
  const std::string longest(255, 'd');
  KyWinScript().dialog(kSheet).set(kBox, longest).key("End").type("e").answer("ok").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(descriptions()[0], longest);
}

TEST_F(QorUiWshtDescriptionTest, TheResultTextHasNoBlanksAtItsEnds)
{
  QorUiWshtDescription sheet(nullptr, {ids[0]});
  // The typed text has 16 characters, two blanks at each end; the result has the 12 between them,
  // with the inner blank kept.
  KyWinScript().dialog(kSheet).set(kBox, "  North facade  ").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  std::string result;
  EXPECT_TRUE(sheet.getCommandString(result));
  EXPECT_EQ(result, "North facade");
}

TEST_F(QorUiWshtDescriptionTest, TheLabelSaysWhetherOneObjectOrSeveralAreEdited)
{
  // The labels and limits are read without opening the worksheets, so they must be ready once the
  // constructor is done.
  QorUiWshtDescription one(nullptr, {ids[0]});
  QorUiWshtDescription several(nullptr, ids);
  EXPECT_NE(one.labelText(), several.labelText());
  QorUiWshtNotes note(nullptr, {ids[0]});
  EXPECT_NE(note.labelText(), one.labelText());
  EXPECT_EQ(note.maxTextLength(), 0);
  EXPECT_EQ(one.maxTextLength(), 255);
}

class QorUiWshtDescriptionRoundTrip : public QorUiWshtDescriptionTest,
                                      public ::testing::WithParamInterface<const char*> {};

// Two edits precede the file: an untouched OK over varying descriptions, and a note typed for the
// first and third elements only. The "(none)" expected in the middle shows that the second gains
// no note on the way.
TEST_P(QorUiWshtDescriptionRoundTrip, VariesKeptAndTypedTextsSurviveTheFile)
{
  {
    QorUiWshtDescription kept(nullptr, ids);
    KyWinScript().dialog(kSheet).click(IDOK);
    ASSERT_EQ(kept.DoModal(), IDOK);
  }
  {
    QorUiWshtNotes typed(nullptr, {ids[0], ids[2]});
    KyWinScript().dialog(kSheet).set(kBox, "Check the fire rating").click(IDOK);
    ASSERT_EQ(typed.DoModal(), IDOK);
  }
  saveAndReopen(GetParam());
  EXPECT_EQ(descriptions(), (Texts{"Party wall", "Party wall", "Fire wall"}));
  EXPECT_EQ(notes(), (Texts{"Check the fire rating", "(none)", "Check the fire rating"}));
}

// Adding 1 skips the dot, so ".qdf" becomes "qdf"; GoogleTest accepts only letters, digits and
// underscores in these names.
INSTANTIATE_TEST_SUITE_P(Formats, QorUiWshtDescriptionRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST_F(QorUiWshtDescriptionTest, NotesVaryWhereOneObjectHasNone)
{
  {
    // The first two elements get the same note and the third gets none, so the one difference left
    // is between having a note and lacking one. That must count as varying, and OK must not create
    // a note on the third.
    QorUiWshtNotes first(nullptr, {ids[0], ids[1]});
    KyWinScript().dialog(kSheet).set(kBox, "Existing").click(IDOK);
    ASSERT_EQ(first.DoModal(), IDOK);
  }
  QorUiWshtNotes sheet(nullptr, ids);
  KyWinScript().dialog(kSheet).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.varies());
  EXPECT_EQ(sheet.text(), "*VARIES*");
  EXPECT_EQ(notes(), (Texts{"Existing", "Existing", "(none)"}));
}

TEST_F(QorUiWshtDescriptionTest, AnEmptyNoteAddsNothingButEmptiesOneThatIsThere)
{
  {
    QorUiWshtNotes first(nullptr, {ids[0]});
    KyWinScript().dialog(kSheet).set(kBox, "Existing").click(IDOK);
    ASSERT_EQ(first.DoModal(), IDOK);
  }
  // Only the first element has a note at this point. An empty text clears that one to "" and
  // creates no empty notes on the other two, which stay "(none)".
  QorUiWshtNotes sheet(nullptr, ids);
  KyWinScript().dialog(kSheet).set(kBox, "").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(notes(), (Texts{"", "(none)", "(none)"}));
}

} // namespace
