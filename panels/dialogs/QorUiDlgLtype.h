// QorUiDlgLtype.h - chooses a linetype among those a drawing holds or among
// the definitions of a linetype file; one chosen from a file is loaded into
// the drawing on OK.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorRmWindows.h"

class KyDbDatabase;

class QorUiDlgLtype : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22871;
  static constexpr int kList = 22987;
  static constexpr int kFileEdit = 22907;
  static constexpr int kBrowse = 22736;
  static constexpr int kFromDrawing = 23062;
  static constexpr int kFromFile = 23063;

  /// The drawing is the working one when none is given.
  QorUiDlgLtype(CWnd* parent, int callerValue, KyDbDatabase* database);

  const std::string& getSelectedName() const { return mSelectedName; }
  void setSelectedName(const std::string& name) { mSelectedName = name; }
  const std::string& getFileName() const { return mFileName; }
  /// Takes the name of the drawing's linetype of that id; false when it has none.
  bool selectById(const KyDbObjectId& id);
  /// The drawing's linetype of the selected name; null when it has none.
  KyDbObjectId getSelectedId() const;
  void hideByLayerByBlock() { mNoByLayerByBlock = true; }
  int callerValue() const { return mCallerValue; }
  /// The names the list shows, in order.
  std::vector<std::string> shownNames() const;

  BOOL OnInitDialog() override;
  void OnOK() override;

protected:
  void onFromDrawing();
  void onFromFile();
  void onFileChanged();
  void onBrowse();
  DECLARE_MESSAGE_MAP()

private:
  void addRow(const std::string& name, const std::string& description);
  void showSelectedRow();
  void enableFileControls(bool on);
  void loadChosenLinetype(const std::string& name);
  CListCtrl mList;
  std::string mFileName;
  KyDbDatabase* mDatabase;
  std::string mSelectedName;
  int mCallerValue;
  bool mNoByLayerByBlock = false;
  bool mFilling = false;
};
