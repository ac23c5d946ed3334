// QorUiDlgLayer.h - chooses one layer of the working drawing from a list
// that shows each layer's state, colour, linetype and lineweight; for
// several objects on different layers it may offer "*VARIES*".
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorRmWindows.h"
#include "QorStrObjIdList.h"

class QorUiDlgLayer : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22869;
  static constexpr int kList = 22986;

  QorUiDlgLayer(CWnd* parent, bool addVaries);

  /// The chosen layer; null when nothing or "*VARIES*" is chosen.
  KyDbObjectId getSelectedId() const;
  /// The chosen row's name; empty when nothing is chosen.
  std::string getSelectedName() const;
  /// False (and no change) when the list has no such layer.
  bool selectById(const KyDbObjectId& id);
  /// Names are found in any case; false (and no change) when there is none.
  bool selectByName(const std::string& name);
  int selectedIndex() const { return mSelected; }
  /// The text of every column of a row, as the list shows it.
  static void rowTexts(const KyDbObjectId& layer, std::string texts[4]);

  BOOL OnInitDialog() override;

protected:
  void onItemChanged(NMHDR* header, LRESULT* result);
  void onDoubleClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void showSelection();
  QorStrObjIdList mLayers;
  CListCtrl mList;
  int mSelected = -1;
};
