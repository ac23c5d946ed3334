// QorUiWshtGaCompBaseTest.cpp - the component editor in a grid assembly's
// worksheet: the tree at the left of its split frame, the pane sizes
// computed at first use and kept whether it closes with OK or Cancel, the
// message in the editor's place when binding the document fails, a pane that
// refuses its values keeping the worksheet open, and the pictures made for
// the object's kind.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>

#include "KyDbLine.h"
#include "QorChildFrame.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorRegDefs.h"
#include "QorUiCwComponentImages.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiTreeGridAssemblyComponents.h"
#include "QorUiWshtGaCompBase.h"

namespace {

/// A pane whose controls always hold something it refuses.
class RefusingPane : public CView {
  DECLARE_DYNCREATE(RefusingPane)
public:
  void DoDataExchange(CDataExchange* dx) override
  {
    // Failing is limited to the saving direction, so the pane can still be filled and shown. In
    // MFC, Fail throws and UpdateData answers FALSE, which is the refusal the OK click runs into.
    if (dx->m_bSaveAndValidate)
      dx->Fail();
  }
};
IMPLEMENT_DYNCREATE(RefusingPane, CView)

/// The worksheet over the edited wall, its components on a copy that OK
/// writes into the wall.
class GaCompTestWorksheet : public QorUiWshtGaCompBase {
public:
  GaCompTestWorksheet(const std::vector<KyDbObjectId>& ids, bool refuseAttach)
      : QorUiWshtGaCompBase(nullptr, ids), mRefuseAttach(refuseAttach)
  {
  }
  // The pointer is borrowed. createDocument dereferences it and attachDocument casts it, so the
  // object has to be loaded before either of them runs.
  void loadFromObject(KyDbObject* object) override { mEdited = object; }
  void applyToObject(KyDbObject* object) override
  {
    // Counted before the type and component checks, so a count of 0 after a refused OK means
    // applying was not even started.
    ++applied;
    // The componentSet check lets OK close a worksheet whose document was never attached: there is
    // no copy to write back then.
    if (auto* assembly = dynamic_cast<QorDbGridAssembly*>(object); assembly && doc.componentSet())
      EXPECT_EQ(doc.commit(*assembly), Kymo::eOk);
  }
  void createDocument() override
  {
    createComponentImages(*mEdited);
    setDocument(&doc);
  }
  void attachDocument() override
  {
    // Thrown before doc.attach, so the document is left without an owner, which the test of the
    // failed binding checks afterwards.
    if (mRefuseAttach)
      throw std::runtime_error("refused");
    ASSERT_TRUE(doc.attach(*dynamic_cast<QorDbGridAssembly*>(mEdited), m_hWnd));
  }
  QorUiDocGaComponents doc;
  int applied = 0;

private:
  KyDbObject* mEdited = nullptr;
  bool mRefuseAttach;
};

/// What the worksheet showed while it was open.
struct SheetSeen {
  bool treeAtLeft = false;
  // Both sizes start at -1 so that a look that found no frame differs from a real width of 0,
  // which the stored-size test expects.
  int treeWidth = -1;
  int upperHeight = -1;
  RECT client{};
  // Points at what sheet.doc returns, so the checks made after closing need the worksheet object
  // to be still alive.
  const QorUiGaCompImages* docImages = nullptr;
  std::string placeholderText;
  bool frame = false;
  bool openAfterFirstClick = false;
};

class QorUiWshtGaCompBaseTest : public QorUiDocGaCompBaseTest {
protected:
  QorRegDefsUi registry() const
  {
    return QorRegDefsUi(drawing(), qorEdifexApp(), "GridAssemblyComponentProps");
  }
  /// The infills of the components the wall uses: its style's until it has its own.
  int wallInfills()
  {
    // A wall with its own definition is counted from its own set, one without falls through to the
    // style. A missing set gives -1, so it is not taken for a set of no infills.
    KyDbOpenGuard<QorDbGridAssembly> wall(wallId, KyDbOpenMode::eForRead);
    if (wall && !wall->usesStyleDefinition())
      return wall->componentSet() ? wall->componentSet()->infillCount() : -1;
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
    return style && style->componentSet() ? style->componentSet()->infillCount() : -1;
  }
  /// The worksheet over the wall, looked at, `during` run, then closed by
  /// the buttons in turn (the second only when the first left it open).
  INT_PTR runSheet(GaCompTestWorksheet& sheet, SheetSeen& seen, std::vector<const char*> buttons,
                   const std::function<void()>& during = {})
  {
    // The first step is a look and no action: it runs while the dialog is open, since the frame is
    // gone once the worksheet has closed, and it answers a wait of 0 so the clicks follow.
    DriverSteps steps{[&] {
      if (QorChildSplitterFrame* frame = sheet.editor().frame()) {
        seen.frame = true;
        QorSplitterWnd& splitter = frame->splitter();
        seen.treeAtLeft =
            dynamic_cast<QorUiTreeGridAssemblyComponents*>(splitter.getPaneView(0)) != nullptr;
        int minimum = 0;
        splitter.getColumnSize(0, seen.treeWidth, minimum);
        splitter.getRowSize(1, seen.upperHeight, minimum);
        frame->GetClientRect(&seen.client);
      }
      char text[256] = "";
      ::GetWindowText(::GetDlgItem(sheet.m_hWnd, 3378), text, sizeof text);
      seen.placeholderText = text;
      seen.docImages = &sheet.doc.images();
      // Run after the sizes and texts are recorded, so what it changes in the panes or the
      // document does not reach them.
      if (during)
        during();
      return KyWinAction{"wait", "0"};
    }};
    // The index and the button are captured by value because the loop has moved on when a step
    // runs. The references stay valid because the steps run inside this function's last call.
    for (std::size_t i = 0; i < buttons.size(); ++i)
      steps.push_back([&, i, button = buttons[i]] {
        if (i > 0)
          seen.openAfterFirstClick = ::IsWindow(sheet.m_hWnd);
        return KyWinAction{"click", button};
      });
    return runWithDriverSteps(steps, [&] { return sheet.DoModal(); });
  }
};

struct CloseCase {
  const char* name;
  const char* button;
  INT_PTR answer;
  bool written;
};

class QorUiWshtGaCompCloseTest : public QorUiWshtGaCompBaseTest,
                                 public ::testing::WithParamInterface<CloseCase> {};

// Both sizes derive from the frame's client area: 1000 by 900 gives a tree 1000 / 5 = 200 wide and
// an upper pane 900 * 4 / 9 = 400 high. Fractions are cut off, so a height of 500 gives 222.
TEST_P(QorUiWshtGaCompCloseTest, TheSizesComeFromTheFrameAndAreKeptTheEditOnlyWithOk)
{
  const CloseCase& c = GetParam();
  const int before = wallInfills();
  GaCompTestWorksheet sheet({wallId}, false);
  SheetSeen seen;
  const INT_PTR answer = runSheet(sheet, seen, {c.button}, [&] {
    // Gives the edit something to write. OK has to raise the wall's infill count by exactly this
    // one, Cancel has to leave it.
    ASSERT_NE(sheet.doc.newComponentOfKind(kQorGaCompInfill, nullptr), nullptr);
  });
  EXPECT_EQ(answer, c.answer);
  ASSERT_TRUE(seen.treeAtLeft);
  EXPECT_EQ(seen.treeWidth, seen.client.right / 5);
  EXPECT_EQ(seen.upperHeight, int(seen.client.bottom * 4.0 / 9.0));
  // The default of -7 is a value the worksheet does not produce, so a size that was not stored
  // cannot pass for one that was.
  EXPECT_EQ(registry().getInt("PaneWidth", -7), seen.treeWidth) << "kept on closing";
  EXPECT_EQ(registry().getInt("PaneHeight", -7), seen.upperHeight);
  EXPECT_EQ(registry().getInt("PaneHeightMin", -7), 0);
  EXPECT_NE(dynamic_cast<const QorUiCwComponentImages*>(seen.docImages), nullptr)
      << "the document shows the curtain wall's pictures";
  EXPECT_EQ(sheet.doc.owner(), nullptr) << "the closed worksheet leaves the document";
  EXPECT_EQ(sheet.editor().frame(), nullptr);
  EXPECT_EQ(wallInfills(), c.written ? before + 1 : before);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiWshtGaCompCloseTest,
                         ::testing::Values(CloseCase{"Ok", "IDOK", IDOK, true},
                                           CloseCase{"Cancel", "IDCANCEL", IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWshtGaCompBaseTest, StoredSizesAreUsedAsTheyAre)
{
  registry().setInt("PaneWidth", 0);
  registry().setInt("PaneHeight", 120);
  GaCompTestWorksheet sheet({wallId}, false);
  SheetSeen seen;
  runSheet(sheet, seen, {"IDCANCEL"});
  EXPECT_EQ(seen.treeWidth, 0) << "a stored width of 0 is no first use";
  EXPECT_EQ(seen.upperHeight, 120);
}

TEST_F(QorUiWshtGaCompBaseTest, ADocumentThatCannotBeBoundLeavesTheMessageAndStoresNothing)
{
  GaCompTestWorksheet sheet({wallId}, true);
  SheetSeen seen;
  EXPECT_EQ(runSheet(sheet, seen, {"IDOK"}), IDOK) << "the worksheet itself keeps running";
  EXPECT_FALSE(seen.frame);
  EXPECT_EQ(seen.placeholderText, qorEdifexText(QorGaCompEditorFrame::kFallbackText));
  // Reading -1 and not the -7 passed here shows that the worksheet asked for the width with its
  // own default and wrote no computed size after that.
  EXPECT_EQ(registry().getInt("PaneWidth", -7), -1) << "only the defaults read at opening";
  EXPECT_EQ(sheet.doc.owner(), nullptr);
}

TEST_F(QorUiWshtGaCompBaseTest, APaneThatRefusesKeepsTheWorksheetOpenAndNothingIsWritten)
{
  const int before = wallInfills();
  GaCompTestWorksheet sheet({wallId}, false);
  SheetSeen seen;
  // The first button is refused by the pane, the second closes the worksheet. Without Cancel as a
  // way out the modal loop would have nothing left to end it.
  const INT_PTR answer = runSheet(sheet, seen, {"IDOK", "IDCANCEL"}, [&] {
    ASSERT_NE(sheet.doc.newComponentOfKind(kQorGaCompInfill, nullptr), nullptr);
    ASSERT_TRUE(sheet.doc.showViewInPane(1, RUNTIME_CLASS(RefusingPane)));
  });
  EXPECT_TRUE(seen.openAfterFirstClick) << "OK refused by the pane";
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(sheet.applied, 0);
  EXPECT_EQ(wallInfills(), before);
}

struct ImagesCase {
  const char* name;
  // A factory and not an object, because test parameters are copied and a unique_ptr cannot be.
  std::function<std::unique_ptr<KyDbObject>()> make;
  /// Whether the made pictures are of the class, and of no class derived from it.
  std::function<bool(const QorUiGaCompImages*)> isKind;
};

// Comparing typeid asks for the very class, where a dynamic_cast would also accept a derived one.
// The null check comes first because typeid of a dereferenced null pointer throws.
template <class Images> std::function<bool(const QorUiGaCompImages*)> exactly()
{
  return
      [](const QorUiGaCompImages* images) { return images && typeid(*images) == typeid(Images); };
}

template <class T> std::function<std::unique_ptr<KyDbObject>()> made()
{
  return [] { return std::make_unique<T>(); };
}

class QorUiWshtGaCompImagesTest : public QorEdifexDocumentTest,
                                  public ::testing::WithParamInterface<ImagesCase> {};

TEST_P(QorUiWshtGaCompImagesTest, TheObjectsKindChoosesThePictures)
{
  const ImagesCase& c = GetParam();
  GaCompTestWorksheet sheet({}, false);
  const std::unique_ptr<KyDbObject> object = c.make();
  sheet.createComponentImages(*object);
  EXPECT_TRUE(c.isKind(sheet.componentImages()));
  // A kind without pictures skips this part. For the others a second call with a curtain wall unit
  // must hand back the same object, although its kind would choose other pictures in two of the
  // cases.
  if (const QorUiGaCompImages* first = sheet.componentImages()) {
    const QorDbCurtainWallUnit other;
    sheet.createComponentImages(other);
    EXPECT_EQ(sheet.componentImages(), first) << "made once";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiWshtGaCompImagesTest,
                         ::testing::Values(ImagesCase{"CurtainWall", made<QorDbCurtainWallLayout>(),
                                                      exactly<QorUiCwComponentImages>()},
                                           ImagesCase{"WindowAssembly", made<QorDbWindowAssembly>(),
                                                      exactly<QorUiWinAssemblyComponentImages>()},
                                           ImagesCase{"CurtainWallUnit",
                                                      made<QorDbCurtainWallUnit>(),
                                                      exactly<QorUiCwUnitComponentImages>()},
                                           ImagesCase{"AnotherKindGetsNone", made<KyDbLine>(),
                                                      [](const QorUiGaCompImages* images) {
                                                        return images == nullptr;
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
