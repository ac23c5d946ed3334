// QorUiDlgDispCompApplyToOtherDispRepsTest.cpp - the check list of display
// representations a component's settings go to, driven as the user drives
// it: every representation that opens is offered and marked, one that does
// not is left out, the chosen ids are the marked rows' in list order, and
// the two modes word and show the box their own way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyDbLine.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRep2dSection.h"
#include "QorDict.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiDlgDispCompApplyToOtherDispReps.h"

namespace qor_disp_comp_test {

using Dialog = QorUiDlgDispCompApplyToOtherDispReps;
using Ids = std::vector<KyDbObjectId>;

/// What the dialog shows as it opens.
class WatchedDialog : public Dialog {
public:
  using Dialog::Dialog;
  BOOL OnInitDialog() override
  {
    const BOOL result = Dialog::OnInitDialog();
    const HWND list = GetDlgItem(kList)->m_hWnd;
    for (int i = 0; i < static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      char text[256] = {};
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    // The dialog itself is not shown yet: the box's own style says whether it will be.
    boxShown = (GetDlgItem(kSameBox)->GetStyle() & WS_VISIBLE) != 0;
    label = GetDlgItemText(kLabel);
    box = GetDlgItemText(kSameBox);
    return result;
  }
  std::vector<std::string> rows;
  bool boxShown = false;
  std::string label, box;
};

class QorUiDlgDispCompTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, mDocument->database());
    ASSERT_TRUE(reps.isValid());
    for (const char* name : {"DialogTestPlan", "DialogTestModel"}) {
      KyDbObjectId id;
      ASSERT_EQ(reps.setAt(name, std::make_unique<QorDbDispRep2dSection>(), &id), Kymo::eOk);
      candidates.push_back(id);
    }
    ASSERT_EQ(qorAppendToCurrentSpace(std::make_unique<KyDbLine>(), notARep), Kymo::eOk);
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  Ids candidates;
  KyDbObjectId notARep;
};

TEST_F(QorUiDlgDispCompTest, EveryRepresentationThatOpensIsOfferedMarked)
{
  WatchedDialog dialog(nullptr, "Hatch", {candidates[0], notARep, candidates[1]}, false, false);
  KyWinScript().dialog(Dialog::kTemplate).click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.rows.size(), 2u) << "the line is no representation";
  for (const std::string& row : dialog.rows)
    EXPECT_NE(row.find(" - "), std::string::npos) << row;
  EXPECT_EQ(dialog.chosen(), candidates);
  EXPECT_TRUE(dialog.applyToSame());
}

TEST_F(QorUiDlgDispCompTest, AnUnmarkedRowIsNotChosenAndTheBoxIsRead)
{
  WatchedDialog dialog(nullptr, "Hatch", {candidates[0], notARep, candidates[1]}, false, true);
  KyWinScript().dialog(Dialog::kTemplate);
  KyWinDriver::instance().queue({"check", std::to_string(Dialog::kList), "#0", "off"});
  KyWinScript().check(Dialog::kSameBox, false).click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.chosen(), (Ids{candidates[1]}));
  EXPECT_FALSE(dialog.applyToSame());
}

struct ModeCase {
  const char* name;
  bool modeA, modeB;
  bool boxShown;
  unsigned labelText;
  const char* boxText; // null: the template's
};
const ModeCase kModeCases[] = {
    {"modeAWithoutTheBox", true, true, false, 23382, nullptr},
    {"modeBWordsTheBox", false, true, true, 23385, "Copy to the component of the same name only"},
    {"neitherHidesTheBox", false, false, false, 23384, nullptr},
};

TEST_F(QorUiDlgDispCompTest, TheModesShowAndWordTheBoxAndTheLabel)
{
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(c.name);
    WatchedDialog dialog(nullptr, "Hatch", candidates, c.modeA, c.modeB);
    KyWinScript().dialog(Dialog::kTemplate).click(IDCANCEL);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.boxShown, c.boxShown);
    std::string want = qorPanelsText(c.labelText);
    want.replace(want.find("%s"), 2, "Hatch");
    EXPECT_EQ(dialog.label, want);
    if (c.boxText) {
      EXPECT_EQ(dialog.box, c.boxText);
    }
  }
}

} // namespace qor_disp_comp_test
