// QorUiDlgGenericSelect.h - chooses one named thing of a list a derived
// dialog fills, with the caller's current choice preselected and the
// floating viewer showing the chosen one; the block choice lists the block
// definitions of a drawing.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgFloatingViewerBased.h"

class QorUiDlgGenericSelect : public QorUiDlgFloatingViewerBased {
public:
  static constexpr UINT kTemplate = 22868;
  static constexpr int kList = 22985;
  static constexpr int kViewerToggle = 22824;
  static constexpr int kLabel = 23776;

  explicit QorUiDlgGenericSelect(CWnd* parent);

  /// Puts "*NONE*" first, with the null id.
  void setAddNone(bool on) { mAddNone = on; }
  /// The drawing a derived dialog lists from; none unless the caller gives one.
  void setDatabase(KyDbDatabase* database) { mListDatabase = database; }
  KyDbDatabase* listDatabase() const { return mListDatabase; }
  /// The chosen entry's id and name; null and empty when nothing is chosen.
  KyDbObjectId getSelectedId() const;
  std::string getSelectedName() const;
  const QorStrObjIdList& entries() const { return mEntries; }
  int selectedIndex() const { return mSelectedIndex; }

  /// Draws the chosen entry into the viewer's stream.
  virtual void drawPreview(QorStreamKymo* stream, const KyDbObjectId& id) = 0;
  /// Fills the candidates and sets the one to preselect (-1 for none).
  virtual void fillList(QorStrObjIdList& entries, int& selectedIndex) = 0;
  /// True when `text` is to replace the window's caption.
  virtual bool getCaption(std::string&) { return false; }
  /// True when `text` names the candidates, above the list and when there are none.
  virtual bool getLabel(std::string&) { return false; }

  void setViewerCheck(bool shown) override;
  void drawInViewer(QorStreamKymo* stream) override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

protected:
  void onSelectionChanged();
  void onViewerToggle();
  DECLARE_MESSAGE_MAP()

private:
  CListBox mList;
  QorStrObjIdList mEntries;
  KyDbDatabase* mListDatabase = nullptr;
  int mSelectedIndex = -1;
  bool mAddNone = false;
  bool mOpened = false;
  int mViewerCheck = 0;
};

class QorUiDlgBlockSelect : public QorUiDlgGenericSelect {
public:
  QorUiDlgBlockSelect(CWnd* parent, const KyDbObjectId& initial);

  /// Which block records are left out; all are by default.
  void setSkipLayouts(bool on) { mSkipLayouts = on; }
  void setSkipExternal(bool on) { mSkipExternal = on; }
  void setSkipDependent(bool on) { mSkipDependent = on; }
  void setSkipAnonymous(bool on) { mSkipAnonymous = on; }

  void drawPreview(QorStreamKymo* stream, const KyDbObjectId& id) override;
  void fillList(QorStrObjIdList& entries, int& selectedIndex) override;
  bool getCaption(std::string& text) override;
  bool getLabel(std::string& text) override;

private:
  KyDbObjectId mInitial;
  bool mSkipLayouts = true;
  bool mSkipExternal = true;
  bool mSkipDependent = true;
  bool mSkipAnonymous = true;
};
