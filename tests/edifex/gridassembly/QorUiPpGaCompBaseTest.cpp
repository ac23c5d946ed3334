// QorUiPpGaCompBaseTest.cpp - the component editor on a page of a style's
// sheet: the tree at the left of its split frame, the pane sizes computed at
// first use and kept in the registry whether the sheet closes with OK or
// Cancel, the sizes kept used as they are, and the message in the editor's
// place when the document can't be bound.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>

#include "QorChildFrame.h"
#include "QorRegDefs.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiPpGaCompBase.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiTreeGridAssemblyComponents.h"

namespace {

/// The page over the fixture's document, on a template with the placeholder.
class GaCompTestPage : public QorUiPpGaCompBase {
public:
  static constexpr UINT kTemplateWithPlaceholder = 2804;
  explicit GaCompTestPage(QorUiDocGaCompBase& doc)
      : QorUiPpGaCompBase(nullptr, nullptr, qorEdifexApp(), kTemplateWithPlaceholder, 0)
  {
    setDocument(&doc);
  }
  void attachDocument() override
  {
    if (refuseAttach)
      throw std::runtime_error("refused");
  }
  void loadFromObject(KyDbObject*) override {}
  void applyToObject(KyDbObject*) override {}
  bool refuseAttach = false;
};

/// What the splitter showed while the sheet was open.
struct PanesSeen {
  bool treeAtLeft = false;
  int treeWidth = -1;
  int upperHeight = -1;
  RECT client{};
  std::string placeholderText;
};

class QorUiPpGaCompBaseTest : public QorUiDocGaCompBaseTest {
protected:
  QorRegDefsUi registry() const
  {
    return QorRegDefsUi(drawing(), qorEdifexApp(), "GridAssemblyComponentProps");
  }
  /// The sheet opened over the style with the page, looked at, closed by the button.
  PanesSeen runSheet(const char* button, bool refuseAttach = false)
  {
    QorUiPsStyleBased sheet(qorEdifexApp(), 6849, nullptr, "CURTAINWALLSTYLE", {styleId}, 0, 3);
    auto* page = new GaCompTestPage(doc);
    page->refuseAttach = refuseAttach;
    sheet.addObjectPage(page);
    sheet.setCustomPagesAdded();
    PanesSeen seen;
    DriverSteps steps{[&] {
                        if (QorChildSplitterFrame* frame = page->editor().frame()) {
                          QorSplitterWnd& splitter = frame->splitter();
                          seen.treeAtLeft = dynamic_cast<QorUiTreeGridAssemblyComponents*>(
                                                splitter.getPaneView(0)) != nullptr;
                          int minimum = 0;
                          splitter.getColumnSize(0, seen.treeWidth, minimum);
                          splitter.getRowSize(1, seen.upperHeight, minimum);
                          frame->GetClientRect(&seen.client);
                        }
                        char text[256] = "";
                        ::GetWindowText(::GetDlgItem(page->m_hWnd, 3378), text, sizeof text);
                        seen.placeholderText = text;
                        return KyWinAction{"wait", "0"};
                      },
                      [button] {
                        return KyWinAction{"click", button};
                      }};
    runWithDriverSteps(steps, [&] { return sheet.DoModal(); });
    return seen;
  }
};

struct FirstUseCase {
  const char* name;
  const char* button;
};

class QorUiPpGaCompFirstUseTest : public QorUiPpGaCompBaseTest,
                                  public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(QorUiPpGaCompFirstUseTest, TheSizesComeFromTheFrameAndAreKept)
{
  const PanesSeen seen = runSheet(GetParam().button);
  ASSERT_TRUE(seen.treeAtLeft);
  EXPECT_EQ(seen.treeWidth, seen.client.right / 5);
  EXPECT_EQ(seen.upperHeight, int(seen.client.bottom * 4.0 / 9.0));
  EXPECT_EQ(registry().getInt("PaneWidth", -7), seen.treeWidth) << "kept on closing";
  EXPECT_EQ(registry().getInt("PaneHeight", -7), seen.upperHeight);
  EXPECT_EQ(registry().getInt("PaneWidthMin", -7), 0);
  EXPECT_EQ(doc.owner(), nullptr) << "the closed page leaves the document";
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPpGaCompFirstUseTest,
                         ::testing::Values(FirstUseCase{"ClosedWithOk", "IDOK"},
                                           FirstUseCase{"ClosedWithCancel", "IDCANCEL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPpGaCompBaseTest, StoredSizesAreUsedAsTheyAre)
{
  registry().setInt("PaneWidth", 0);
  registry().setInt("PaneHeight", 120);
  const PanesSeen seen = runSheet("IDCANCEL");
  EXPECT_EQ(seen.treeWidth, 0) << "a stored width of 0 is no first use";
  EXPECT_EQ(seen.upperHeight, 120);
}

TEST_F(QorUiPpGaCompBaseTest, ADocumentThatCannotBeBoundLeavesTheMessageAndStoresNothing)
{
  const PanesSeen seen = runSheet("IDOK", true);
  EXPECT_FALSE(seen.treeAtLeft);
  EXPECT_EQ(seen.placeholderText, qorEdifexText(QorGaCompEditorFrame::kFallbackText));
  EXPECT_EQ(registry().getInt("PaneWidth", -7), -1) << "only the defaults read at opening";
  EXPECT_EQ(doc.owner(), nullptr);
}

} // namespace
