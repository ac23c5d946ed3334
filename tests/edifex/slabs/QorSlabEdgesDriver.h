// QorSlabEdgesDriver.h - drives the edit-edges dialog of slabs by the
// cells of its edge list, for the tests of the commands that open it.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "QorSlabEdgesListCtrl.h"
#include "QorUiDlgSlabEditEdges.h"

/// Drives an open edit-edges dialog by the cells of its list: each step is
/// asked for when the one before is done, so that it finds the list open.
class QorSlabEdgesDriver {
public:
  using Step = std::function<KyWinAction(QorSlabEdgesListCtrl&)>;
  explicit QorSlabEdgesDriver(std::vector<Step> steps) : mSteps(steps.begin(), steps.end())
  {
    KyWinDriver::instance().setSource([this]() -> std::optional<KyWinAction> {
      if (mSteps.empty())
        return std::nullopt;
      QorSlabEdgesListCtrl* list = openList();
      if (!list)
        return KyWinAction{"wait", "10"};
      Step step = std::move(mSteps.front());
      mSteps.pop_front();
      return step(*list);
    });
  }
  ~QorSlabEdgesDriver() { KyWinDriver::instance().setSource(nullptr); }
  static QorSlabEdgesListCtrl* openList()
  {
    HWND dialog = ::GetActiveWindow();
    HWND list = dialog ? ::GetDlgItem(dialog, QorUiDlgSlabEditEdges::kEdgeList) : nullptr;
    return list ? dynamic_cast<QorSlabEdgesListCtrl*>(CWnd::FromHandlePermanent(list)) : nullptr;
  }
  static std::string pointOf(QorSlabEdgesListCtrl& list, int row, int key)
  {
    RECT cell;
    list.getCellRect(list.columnOfKey(key), row, cell);
    return std::to_string((cell.left + cell.right) / 2) + "," +
           std::to_string((cell.top + cell.bottom) / 2);
  }
  static Step click(int row, int key)
  {
    return [=](QorSlabEdgesListCtrl& list) {
      return KyWinAction{"mouse", std::to_string(QorUiDlgSlabEditEdges::kEdgeList),
                         pointOf(list, row, key), "left"};
    };
  }
  /// A click with Ctrl held: the row joins the selection.
  static Step addRow(int row, int key)
  {
    return [=](QorSlabEdgesListCtrl& list) {
      const std::string at = pointOf(list, row, key);
      return KyWinAction{"drag", std::to_string(QorUiDlgSlabEditEdges::kEdgeList), at, at,
                         "control"};
    };
  }
  static Step action(KyWinAction action)
  {
    return [action = std::move(action)](QorSlabEdgesListCtrl&) { return action; };
  }

private:
  std::deque<Step> mSteps;
};
