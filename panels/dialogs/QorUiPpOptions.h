// QorUiPpOptions.h - the base of the tabs the family's modules add to the
// host's Options dialog: the owning application, a help topic, help on
// request, and the shared icon on a static control. The settings a tab edits
// are the derived tab's own.
#pragma once
#include "KyUiTabChildDialog.h"

class CStatic;
class QorAppKpx;

class QorUiPpOptions : public CKyUiTabChildDialog {
  DECLARE_DYNAMIC(QorUiPpOptions)
public:
  /// `application` gives the help files and may be null (then no help).
  QorUiPpOptions(QorAppKpx* application, UINT helpId, CWnd* parent = nullptr);

  // Derived tabs call these as their base.
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnMainDialogCancel() override;
  BOOL OnMainDialogOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// The tab's topic in the application's help file; false (with a warning
  /// when the application has no help file) when nothing opened.
  virtual bool showHelp();
  /// The controls' values into the settings; the base keeps nothing.
  virtual void saveValues() {}
  /// The settings into the controls.
  virtual void loadValues() {}
  /// Something the tab shows changed elsewhere (a profile, the drawing).
  virtual void notify(int /*reason*/, int /*value*/) {}

  QorAppKpx* getApplication() const { return mApplication; }
  UINT getHelpId() const { return mHelpId; }
  /// Puts the shared icon 0 on a static control, when the icon can be had.
  static void setStaticIcon(CStatic* control);

protected:
  /// F1: the control's topic in the context-help file, else the tab's topic.
  BOOL OnHelpInfo(HELPINFO* info);

private:
  QorAppKpx* mApplication;
  UINT mHelpId;
};
