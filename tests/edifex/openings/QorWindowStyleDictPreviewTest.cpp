// QorWindowStyleDictPreviewTest.cpp - what the window style dictionary dialog
// shows beside its list (a window of the selected style, nothing while the
// editor is read-only, the style's own drawing's defaults), and the window style
// sheet asked for by the property requests of a style.
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "QorDbOpenings.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorOpenFillerStyleSheetTest.h"
#include "QorStreamKymo.h"
#include "QorUiCmdWindowStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPsOpenFillerStyle.h"
#include "QorUiPsWindowStyle.h"

namespace {

/// What the viewer was handed: each window's style and colour.
class WindowViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Records the entity instead of drawing it. Something other than a window is recorded too, with
  // a null style id, so a stray entity shows up in the count.
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    const auto* window = QorDbWindow::cast(entity);
    drawn.push_back({window ? window->styleId() : KyDbObjectId(), entity->colorIndex()});
  }
  // Lines sent straight to the viewer are dropped, leaving entities as the sole content of the
  // record.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  struct Drawn {
    KyDbObjectId style;
    int colour;
  };
  std::vector<Drawn> drawn;
};

/// The dialog with a style selected as it opens, its preview drawn once
/// editable and once read-only.
class WatchedWindowStyleDict : public QorUiDlgWindowStyleDict {
public:
  WatchedWindowStyleDict(QorDict* styles, KyDbObjectId selected)
      : QorUiDlgWindowStyleDict(nullptr, styles), mSelected(selected)
  {
  }
  // The drawing is done here because DoModal does not return until the dialog closes; the results
  // stay in the member for the test to read afterwards.
  BOOL OnInitDialog() override
  {
    // The base class goes first, as the record search and row selection below need the list it
    // sets up.
    const BOOL result = QorUiDlgWindowStyleDict::OnInitDialog();
    int row = -1;
    if (records().findId(mSelected, row))
      selectRow(row);
    // The order matters to the test, which reads index 0 as the editable pass and index 1 as the
    // read-only one. A new viewer per pass keeps their records apart.
    for (bool readOnly : {false, true}) {
      WindowViewer viewer(dictionary()->database());
      setReadOnly(readOnly);
      drawInViewer(&viewer);
      drawn.push_back(viewer.drawn);
    }
    // Puts the dialog back to editable before the modal loop goes on.
    setReadOnly(false);
    return result;
  }
  std::vector<std::vector<WindowViewer::Drawn>> drawn;

private:
  KyDbObjectId mSelected;
};

class QorWindowStyleDictPreviewTest : public QorOpenFillerStyleSheetTest {
protected:
  // Takes the database as an argument so that a style can also be placed in a drawing other than
  // the working one.
  KyDbObjectId addStyle(KyDbDatabase* database, const char* name)
  {
    QorDictWindowStyle styles(database);
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::make_unique<QorDbWindowStyle>(), &id), Kymo::eOk);
    return id;
  }
};

TEST_F(QorWindowStyleDictPreviewTest, ThePreviewShowsAWindowOfTheSelectedStyleUnlessReadOnly)
{
  KyCmColor red;
  red.setColorIndex(1);
  drawing()->setCecolor(red);
  // A style that is not selected, so a preview that ignored the selection could show this one and
  // fail the check.
  addStyle(drawing(), "First");
  const KyDbObjectId second = addStyle(drawing(), "Second");
  QorDictWindowStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  WatchedWindowStyleDict dialog(&styles, second);
  // The click is scripted before DoModal, which would otherwise wait for a user.
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  dialog.DoModal();
  ASSERT_EQ(dialog.drawn.size(), 2u);
  ASSERT_EQ(dialog.drawn[0].size(), 1u) << "one window shown";
  EXPECT_EQ(dialog.drawn[0][0].style, second) << "of the style selected";
  EXPECT_EQ(dialog.drawn[0][0].colour, 1) << "in the drawing's current colour";
  EXPECT_TRUE(dialog.drawn[1].empty()) << "nothing shown read-only";
}

TEST_F(QorWindowStyleDictPreviewTest, AStyleOfAnotherDrawingIsShownWithThatDrawingsDefaults)
{
  KyCmColor red, green;
  red.setColorIndex(1);
  green.setColorIndex(3);
  drawing()->setCecolor(red);
  // Declared ahead of the guard and the sample, so it is destroyed after both of them.
  KyDbDatabase other;
  other.setCecolor(green);
  const KyDbObjectId style = addStyle(&other, "Elsewhere");
  KyDbOpenGuard<QorDbWindowStyle> open(style, KyDbOpenMode::eForRead);
  ASSERT_TRUE(open);
  // The style lives in the drawing with colour 3 while the working drawing has 1, so the sample's
  // colour tells which drawing supplied the defaults.
  const std::unique_ptr<KyDbEntity> sample = qorOpenFillerStyleSample(*open);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->colorIndex(), 3) << "not the working drawing's colour";
  const auto* window = QorDbWindow::cast(sample.get());
  ASSERT_NE(window, nullptr) << "a window for a window style";
  EXPECT_EQ(window->styleId(), style);
}

/// The property request of window styles: which selection shows the sheet
/// and what it answers.
struct PropertiesCase {
  const char* name;
  KyRxClass* (*dictClass)();
  int styles;
  int button; // pressed in the sheet; 0 when no sheet is to open
  // The expected return value of the request, and the expected flag when it is handled.
  bool handled, modified;
};
// The door case still passes the id of a window style and changes just the dictionary class, so it
// is the class that must cause the refusal.
const PropertiesCase kPropertiesCases[] = {
    {"oneStyleConfirmed", &QorDictWindowStyle::desc, 1, IDOK, true, true},
    {"oneStyleCancelled", &QorDictWindowStyle::desc, 1, IDCANCEL, true, false},
    {"twoStylesShowNothing", &QorDictWindowStyle::desc, 2, 0, false, false},
    {"aDoorStyleShowsNothing", &QorDictDoorStyle::desc, 1, 0, false, false},
};

class QorWindowStylePropertiesTest : public QorWindowStyleDictPreviewTest,
                                     public ::testing::WithParamInterface<PropertiesCase> {};

TEST_P(QorWindowStylePropertiesTest, OnlyOneWindowStyleOpensTheSheetWhoseOkIsAnswered)
{
  const PropertiesCase& c = GetParam();
  KyDbObjectIdArray ids = {addStyle(drawing(), "W")};
  if (c.styles == 2)
    ids.push_back(addStyle(drawing(), "V"));
  // The window is matched by its caption followed by " - W", so the sheet must carry the style's
  // name. Nothing is scripted when no sheet is expected.
  if (c.button)
    KyWinScript().window(qorEdifexText(QorUiPsWindowStyle::kCaption) + " - W").click(c.button);
  QorUiCmdWindowStyle group;
  // Starts as the opposite of the expected answer, so a handled request has to write it. For the
  // unhandled cases it starts true and must still be true afterwards.
  bool modified = !c.modified;
  EXPECT_EQ(group.handleSelectionRequest(c.dictClass(), ids, 0, &modified), c.handled);
  if (c.handled)
    EXPECT_EQ(modified, c.modified);
  else
    EXPECT_EQ(modified, !c.modified) << "left alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, QorWindowStylePropertiesTest, ::testing::ValuesIn(kPropertiesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWindowStyleDictPreviewTest, OnlyTheStylesMenuItemRunsTheDialogCommand)
{
  QorUiCmdWindowStyle group;
  group.setApplication(qorEdifexApp());
  // The other item is tried first, while the queue is still empty, so text found later can come
  // just from 1067.
  EXPECT_FALSE(group.onContextMenuCommand(1068));
  EXPECT_FALSE(mDocument->hasQueuedText()) << "another item runs nothing";
  EXPECT_TRUE(group.onContextMenuCommand(1067));
  ASSERT_TRUE(mDocument->hasQueuedText());
  // The menu item does not run the command directly but queues its name, with the newline that
  // enters it.
  EXPECT_EQ(mDocument->takeQueuedText(), "QorWindowStyle\n");
}

} // namespace
