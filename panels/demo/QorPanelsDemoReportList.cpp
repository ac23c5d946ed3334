// QorPanelsDemoReportList.cpp - PANELDEMO ReportList: one row per mass
// element of model space (its handle, width, depth and height) in the report
// list for cells, where the user edits several rows at once, copies and
// pastes rows and undoes; Close writes the sizes back to the elements.
#include "QorPanelsDemoReportList.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorPanelsDemoMass.h"
#include "QorPanelsDemoText.h"
#include "QorUiCellTable.h"
#include "QorUiCtrlReportListForCell.h"
#include "QorUiDlgBase.h"

namespace {

// Edits mass-element sizes as a table. The constructor reads each element into a row of cells, the
// list control edits those cells, and closing the dialog compares them with the elements and
// writes the differences. Row n belongs to mIds[n], so rows and ids must be added together and
// rows must not be inserted or deleted by the user. The elements are open just while they are read
// or written, not while the dialog is up.
enum DemoReportListText : unsigned {
  kReportNoElements = 270,
  kReportNameColumn = 271,
  kReportSizeTitles = 272,
  kReportWritten = 273,
};
constexpr UINT kReportTemplate = 270;
constexpr int kReportList = 2701;

/// The titles of the size columns, from one text: "Width|Depth|Height".
std::vector<std::string> sizeTitles()
{
  std::vector<std::string> titles;
  std::string all = qorDemoText(kReportSizeTitles);
  for (std::size_t from = 0;;) {
    const std::size_t bar = all.find('|', from);
    // For "Width|Depth|Height" the bars are at 5 and 11, giving starts 0, 6 and 12. At the last
    // title bar is npos, and substr cuts the oversized length at the end of the text.
    titles.push_back(all.substr(from, bar - from));
    if (bar == std::string::npos)
      return titles;
    from = bar + 1;
  }
}

class QorDemoReportListDialog : public QorUiDlgBase {
public:
  QorDemoReportListDialog(QorAppKpx* application, const std::vector<KyDbObjectId>& ids)
      : QorUiDlgBase(application, kReportTemplate)
  {
    for (const std::string& title : sizeTitles()) {
      auto cell = std::make_unique<QorUiCellDist>();
      cell->setTitle(title);
      cell->setCheckKind(kDistPositive);
      // Taken before the move: the table owns the cell from then on, and mSizes points into it to
      // set values and build list columns.
      mSizes.push_back(cell.get());
      mTable.addColumn(std::move(cell));
    }
    // An element that no longer opens gets no row.
    for (KyDbObjectId id : ids)
      if (loadRow(id))
        mIds.push_back(id);
  }
  void defaultSectionName(std::string& out) const override { out = "ReportListDialog"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    mList.setTable(&mTable);
    // Inserting or deleting a row would shift the rows against mIds and send sizes to the wrong
    // element.
    mList.setAllowInsert(false);
    mList.setAllowDelete(false);
    if (!mList.SubclassDlgItem(kReportList, this))
      return TRUE;
    mList.addColumn(0, qorDemoText(kReportNameColumn), nullptr, 70);
    // Column 0 holds the name, so size i sits in column i + 1, here and in storeRows.
    for (std::size_t i = 0; i < mSizes.size(); ++i)
      mList.addColumn(static_cast<int>(i) + 1, mSizes[i]->title(), mSizes[i], 80);
    mList.SetFocus();
    // FALSE tells the dialog manager that the focus has been set already.
    return FALSE;
  }
  void OnCancel() override
  {
    // Closing runs through the cancel path, so leaving with Escape also writes the sizes; there is
    // no way here to discard them.
    storeRows();
    QorUiDlgBase::OnCancel();
  }

private:
  bool loadRow(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    if (!element)
      return false;
    double sizes[3] = {};
    element->getWidth(sizes[0]);
    element->getDepth(sizes[1]);
    element->getHeight(sizes[2]);
    // The column cells are set first, because the row inserted below starts from their values.
    for (std::size_t i = 0; i < mSizes.size() && i < 3; ++i)
      mSizes[i]->setDistance(sizes[i]);
    char name[32];
    // The handle is shown in upper-case hexadecimal: 255 becomes #FF.
    std::snprintf(name, sizeof name, "#%llX", static_cast<unsigned long long>(id.handle().value()));
    mTable.insertRow(mTable.rowCount(), name);
    return true;
  }
  /// Each row's sizes to its element, where they changed.
  void storeRows()
  {
    int written = 0;
    for (int row = 0; row < mTable.rowCount() && row < static_cast<int>(mIds.size()); ++row) {
      KyDbOpenGuard<QorDbMassElem> element(mIds[static_cast<std::size_t>(row)],
                                           KyDbOpenMode::eForWrite);
      if (!element)
        continue;
      double was[3] = {};
      element->getWidth(was[0]);
      element->getDepth(was[1]);
      element->getHeight(was[2]);
      double now[3] = {};
      for (int i = 0; i < 3; ++i)
        now[i] = static_cast<QorUiCellDist*>(mTable.cellAt(row, i + 1))->distance();
      // The comparison is exact. If one size differs, all three are written and the element counts
      // once.
      if (now[0] == was[0] && now[1] == was[1] && now[2] == was[2])
        continue;
      element->setWidth(now[0]);
      element->setDepth(now[1]);
      element->setHeight(now[2]);
      ++written;
    }
    kyutPrintf(qorDemoText(kReportWritten).c_str(), written);
  }
  std::vector<KyDbObjectId> mIds;
  QorUiCellTable mTable;
  std::vector<QorUiCellDist*> mSizes;
  QorUiCtrlReportListForCell mList;
};

} // namespace

void qorDemoShowReportList(QorAppKpx* application)
{
  const KyDbObjectIdArray ids = qorDemoModelSpaceMassElements(qorWorkingDatabase());
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kReportNoElements).c_str());
    return;
  }
  QorDemoReportListDialog dialog(application, ids);
  dialog.DoModal();
}
