// QorOpeningEndcapStylesTest.h - what the tests of opening endcap styles
// share: endcap and opening endcap styles made by name, doors whose anchors
// may name a style of their own, clicks on list cells, and the opening
// endcap style sheet and the object sheet run through the user's steps.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "KyDbDatabase.h"
#include "KyWinCommCtrl.h"
#include "QorChildFrame.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorGsOesViewerWindow.h"
#include "QorOpeningEndcapStylePreview.h"
#include "QorRegDefs.h"
#include "QorStyleSheetsTest.h"
#include "QorUiCmdOpeningEndcapStyle.h"
#include "QorUiCtrlCmbInPlace.h"
#include "QorUiFvWsDefaultOes.h"
#include "QorUiMenu.h"
#include "QorUiPpFrameDefSelect.h"
#include "QorUiPpWallStyleOpeningEndcapStyles.h"
#include "QorUiPsOpeningEndcapStyle.h"
#include "QorUiPsWallStyle.h"
#include "QorWallEndcaps.h"

inline const std::string kInPlace = std::to_string(kQorInPlaceComboId);
inline const std::string kTabs = std::to_string(AFX_IDC_TAB_CONTROL);

class QorOpeningEndcapStylesTest : public QorStyleSheetsTest {
protected:
  void SetUp() override
  {
    QorStyleSheetsTest::SetUp();
    brick = record<QorDictEndcapStyle>("Brick return");
    stud = record<QorDictEndcapStyle>("Stud return");
  }
  /// An opening endcap style with the endcap styles of positions 1 to 4.
  KyDbObjectId openingStyle(const char* name, std::array<KyDbObjectId, 4> positions)
  {
    const KyDbObjectId id = record<QorDictOpeningEndcapStyle>(name);
    KyDbOpenGuard<QorDbOpeningEndcapStyle> style(id, KyDbOpenMode::eForWrite);
    style->setEndcapStyleId1(positions[0]);
    style->setEndcapStyleId2(positions[1]);
    style->setEndcapStyleId3(positions[2]);
    style->setEndcapStyleId4(positions[3]);
    return id;
  }
  /// The Cavity wall style with those defaults for doors and windows.
  KyDbObjectId cavityDefaulting(KyDbObjectId doors, KyDbObjectId windows) const
  {
    const KyDbObjectId cavity = wallStyle("Cavity");
    KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForWrite);
    style->setDefaultDoorOes(doors);
    style->setDefaultWindowOes(windows);
    return cavity;
  }
  std::array<KyDbObjectId, 4> positionsOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbOpeningEndcapStyle> style(id, KyDbOpenMode::eForRead);
    return {style->endcapStyleId1(), style->endcapStyleId2(), style->endcapStyleId3(),
            style->endcapStyleId4()};
  }
  /// A click at the middle of the list's cell, made when the step is taken.
  /// `inset` pixels into the cell: past a row's icon takes some 20.
  static Step clickCell(std::function<CListCtrl*()> list, int row, int column,
                        std::string button = "left", int inset = 2)
  {
    return later([list, row, column, button, inset]() -> KyWinAction {
      CListCtrl* shown = list();
      RECT item{};
      if (!shown || !shown->GetItemRect(row, &item, LVIR_BOUNDS))
        return {"wait", "0"};
      int x = item.left + 4;
      for (int before = 0; before < column; ++before)
        x += shown->GetColumnWidth(before);
      return {"mouse", std::to_string(shown->GetDlgCtrlID()),
              std::to_string(x + inset) + "," + std::to_string((item.top + item.bottom) / 2),
              button};
    });
  }
  static std::vector<std::string> column(CListCtrl& list, int index)
  {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
      texts.push_back(list.GetItemText(row, index).str());
    return texts;
  }
  /// The opening endcap style's sheet through the steps; its result.
  INT_PTR runOesSheet(KyDbObjectId style, std::deque<Step> steps, const char* title)
  {
    oesSheet = std::make_unique<QorUiPsOpeningEndcapStyle>(nullptr, KyDbObjectIdArray{style});
    steps.push_front(act({"window", title}));
    return drive(std::move(steps), [&] { return oesSheet->DoModal(); });
  }
  CListCtrl* positions() const
  {
    auto* page =
        oesSheet ? dynamic_cast<QorUiPpOpeningEndcapStyle*>(oesSheet->pages()[1].get()) : nullptr;
    return page ? &page->positions() : nullptr;
  }
  QorRegDefsUi widths() const
  {
    return QorRegDefsUi(drawing(), qorEdifexApp(), "QorUiPpOpeningEndcapStyle");
  }

  KyDbObjectId brick, stud;
  std::unique_ptr<QorUiPsOpeningEndcapStyle> oesSheet;
};
