// QorUiPp.h - the bases of the family's property pages: a resizable page on
// its module's resources with a tooltip and the shared text colours; an object
// page that its sheet loads from every edited object and applies to them,
// counting the objects; and an object page whose sheet has a floating viewer.
#pragma once
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "QorRmWindows.h"
#include "QorUiDynamicControlsManager.h"

class KyDbObject;
class QorAppKpx;
class QorUiCtrlToolTip;
class QorUiFloatingViewerWindow;
class QorUiPsObject;
class QorUiTextColors;

class QorUiPp : public QorRmCPropertyPage, public QorUiDynamicControlsManager {
  DECLARE_DYNAMIC(QorUiPp)
public:
  QorUiPp(const std::string& resourceModule, UINT templateId, UINT captionId);
  ~QorUiPp() override;

  virtual void setSheet(CPropertySheet* sheet) { mPropertySheet = sheet; }
  CPropertySheet* propertySheet() const { return mPropertySheet; }
  /// Shared by every live page; null while none lives.
  static QorUiTextColors* getTextColors();
  QorUiCtrlToolTip* getToolTip() const { return mToolTip.get(); }
  /// False without a window or such a control; true for a hidden control.
  bool redrawControl(int controlId);
  /// These need the page to be in a sheet.
  BOOL setActivePage(int index);
  BOOL setActivePage(CPropertyPage* page);
  BOOL activate();
  BOOL postToSheet(LPARAM value);
  /// The window the holding sheet was opened over; null outside a sheet of ours.
  CWnd* getSheetParent() const;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CPropertySheet* mPropertySheet = nullptr;
  std::unique_ptr<QorUiCtrlToolTip> mToolTip;
};

/// Values that differ among the edited objects are loaded from the first
/// object and marked varying for the later ones; only values that don't vary
/// (or that the user set) are applied.
class QorUiPpObject : public QorUiPp {
  DECLARE_DYNAMIC(QorUiPpObject)
public:
  QorUiPpObject(QorAppKpx* application, UINT templateId, UINT captionId);

  /// Reads one edited object; `isFirstObjectLoad` tells the first from the later ones.
  virtual void loadFromObject(KyDbObject* object) = 0;
  /// Writes into one edited object, open for write.
  virtual void applyToObject(KyDbObject* object) = 0;
  /// Called once the page knows its sheet.
  virtual void onAddedToSheet() {}
  virtual bool hasVaryingValues(int /*query*/) { return false; }
  virtual std::string defaultSectionName() const { return "DefObjPropPg"; }
  /// Load (true, 0) before the controls fill; save (false, 1) after OK, (false, 2) after Cancel.
  virtual void persistSettings(bool /*load*/, int /*reason*/) {}
  virtual std::string sectionName() const { return "ObjPropPg"; }
  virtual BOOL showContextHelp(HELPINFO* info);

  int isInitialized() const { return mInitialized; }
  void setInitialized() { mInitialized = 1; }
  int getLoadCount() const { return mLoadCount; }
  int getApplyCount() const { return mApplyCount; }
  bool isFirstObjectLoad() const { return mLoadCount == 0; }
  /// Takes the first object's symbol record (id and name); a later object's
  /// other record marks the value as varying.
  void loadRecordValue(KyDbObjectId id, KyDbObjectId& held, std::string& name, int& varies) const;
  bool isFirstObjectApply() const { return mApplyCount == 0; }
  /// The sheet keeps the counters around each object.
  void setLoadCount(int count) { mLoadCount = count; }
  void setApplyCount(int count) { mApplyCount = count; }
  QorUiPsObject* getOwnerSheet() const { return mOwnerSheet; }
  void setOwnerSheet(QorUiPsObject* sheet) { mOwnerSheet = sheet; }
  bool isNewObjectEdit() const;
  /// True outside an object sheet and for a sheet of more than one id.
  bool isMultipleObjectEdit() const;
  QorAppKpx* getApplication() const { return mApplication; }
  UINT getTemplateId() const { return mTemplate; }
  UINT getHelpId() const { return mHelpId; }
  UINT setHelpId(UINT id) { return mHelpId = id; }
  void savePageSettings(int reason) { persistSettings(false, reason); }
  void showHelp();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  int mInitialized = 0;
  int mLoadCount = 0;
  int mApplyCount = 0;
  QorUiPsObject* mOwnerSheet = nullptr;
  QorAppKpx* mApplication;
  UINT mTemplate;
  UINT mHelpId;
};

class QorUiPpFloatingViewerBased : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpFloatingViewerBased)
public:
  using QorUiPpObject::QorUiPpObject;
  std::string defaultSectionName() const override { return "DefObjFltViewerPropPg"; }
  std::string sectionName() const override { return "ObjFltViewerPropPg"; }
  /// The sheet's viewer refreshed; null outside a floating-viewer sheet or without a viewer.
  virtual QorUiFloatingViewerWindow* refreshViewer(bool zoomExtents);
  void hideViewer(bool hide);
};

/// What the pages of several objects compare: lengths within the equal-point
/// tolerance, angles and the like within 1e-8.
bool qorSameLength(double a, double b);
bool qorSameAngle(double a, double b);
