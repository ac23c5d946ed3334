// QorUiDlgObjDialogs.h - the modeless dialogs a create or modify prompt shows
// beside the command line: they live under the drawing view, keep the user
// from switching drawings while they are open, and wake the waiting prompt
// with the command-line word "DBOX" after setting an apply mode the prompt
// then reads (0 OK, 2 apply, 1 and 3 the prompt's own actions).
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorUiDlgFloatingViewerBased.h"

class KyDbObject;
class KyGiGeometry;

/// The word queued at the command line when a dialog's apply mode changes.
inline constexpr const char* kQorDialogWakeWord = "DBOX";

/// The buttons of the create and modify dialogs.
enum QorUiDlgObjButton : int {
  kQorObjHelpButton = 57670,
  kQorObjPickButton = 22750,
  kQorObjActionButton = 22742,
  kQorObjViewerToggle = 22824,
  kQorObjCreateSecondAction = 22784,
  kQorObjApplyButton = 12321,
};

/// The dialog of a create prompt: the user sets the new object's values
/// while placing it.
class QorUiDlgObjCreate : public QorUiDlgFloatingViewerBased {
public:
  QorUiDlgObjCreate(QorAppKpx* application, UINT templateId, int owner);
  ~QorUiDlgObjCreate() override;

  virtual void initControls() {}
  virtual void enableControls() {}
  /// Opens the dialog under the drawing view; false when it can't be opened.
  virtual bool createModeless();
  virtual void loadFromPrompt() = 0;
  virtual void applyToPrompt() = 0;
  /// 1 when the user picked in the drawing.
  virtual int pickInDrawing() { return 2; }

  bool canRollUp() const override { return true; }
  void sectionName(std::string& out) const override { out = "AddObjDialog"; }
  void setViewerCheck(bool shown) override;
  /// Stops the host: the dialog lives beside a waiting prompt only.
  [[noreturn]] INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  int getOwner() const { return mOwner; }
  int getApplyMode() const { return *mApplyMode; }
  /// The apply mode as the prompt reads it, also once the dialog is gone.
  std::shared_ptr<const int> applyModeHandle() const { return mApplyMode; }
  void setApplyMode(int mode);
  bool getViewerCheck() const { return mViewerCheck != 0; }

private:
  void onPick();
  int mOwner;
  std::shared_ptr<int> mApplyMode = std::make_shared<int>(-1);
  int mViewerCheck = 0;
  bool mSwitchingDisabled = false;
};

/// The dialog of a modify prompt: loads its controls from the selected
/// objects and applies its values to them.
class QorUiDlgObjModify : public QorUiDlgFloatingViewerBased {
public:
  QorUiDlgObjModify(QorAppKpx* application, UINT templateId, const KyDbObjectIdArray& ids);
  ~QorUiDlgObjModify() override;

  virtual void initControls() {}
  virtual void enableControls() {}
  virtual bool createModeless();
  virtual void loadFromObject(KyDbObject*) {}
  virtual void applyToObject(KyDbObject*) {}
  /// Asked with 1 as the dialog opens: 1 shows the viewer from direction 2.
  virtual int askAtOpening(int) { return 0; }
  virtual int pickInDrawing() { return 2; }
  /// Hands the objects to the property palette for editing: 1 when the
  /// palette took them. A dialog whose objects the palette can't edit answers 0.
  virtual int editInPropertyPalette() { return 0; }
  /// "*VARIES*" at the origin, for a viewer showing several objects.
  virtual void drawMultipleMarker(KyGiGeometry* geometry);

  bool canRollUp() const override { return true; }
  void sectionName(std::string& out) const override { out = "ModifyObjDialog"; }
  void setViewerCheck(bool shown) override;
  [[noreturn]] INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  /// Opens each object for write and applies the dialog's values, under a
  /// write lock of the drawing (nothing when the lock is refused).
  void applyToObjects();
  void loadFromObjects();
  /// Edits the objects on the property palette; when it took them, the
  /// dialog reads every value anew from the objects. Answers that result.
  int editOnPalette();
  int getApplyMode() const { return *mApplyMode; }
  std::shared_ptr<const int> applyModeHandle() const { return mApplyMode; }
  void setApplyMode(int mode);
  bool isModified() const { return mModified; }
  void setModified(bool modified);
  bool getViewerCheck() const { return mViewerCheck != 0; }
  const KyDbObjectIdArray& getIds() const { return mIds; }
  int getLoadCount() const { return mLoadCount; }
  int getApplyCount() const { return mApplyCount; }

private:
  void onPick();
  void onApply();
  KyDbObjectIdArray mIds;
  int mLoadCount = 0;
  int mApplyCount = 0;
  std::shared_ptr<int> mApplyMode = std::make_shared<int>(-1);
  bool mModified = false;
  int mViewerCheck = 0;
  bool mSwitchingDisabled = false;
};
