// QorRmWindows.h - the resource library's window bases: dialogs, property
// pages and sheets and menus whose templates, menus and captions come from
// the resource module named at construction, made current while they load.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "KyAfxMenu.h"
#include "KyAfxPropertySheet.h"

/// Makes a module's resources current for a scope; a module without window
/// resources leaves the current ones.
class QorRmResourceSwitch : public KyAfxResourceScope {
public:
  explicit QorRmResourceSwitch(const std::string& moduleName);
};

class QorRmCDialog : public CDialog {
public:
  QorRmCDialog(const char* moduleName, UINT templateId, CWnd* parent = nullptr);
  const std::string& resourceModule() const { return mModule; }
  INT_PTR DoModal() override;
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

private:
  std::string mModule;
};

class QorRmCPropertyPage : public CPropertyPage {
public:
  /// `captionId` names the tab's text in the module's texts; 0 keeps the template's caption.
  QorRmCPropertyPage(const char* moduleName, UINT templateId, UINT captionId = 0);
  const std::string& resourceModule() const { return mModule; }
  HINSTANCE GetResourceModule() const override;
  std::string GetCaption() const override;

private:
  std::string mModule;
  UINT mCaptionId;
};

class QorRmCPropertySheet : public CPropertySheet {
public:
  /// The caption is text `captionId` of the module's texts.
  QorRmCPropertySheet(const char* moduleName, UINT captionId, CWnd* parent = nullptr,
                      UINT selectPage = 0);
  const std::string& resourceModule() const { return mModule; }
  INT_PTR DoModal() override;
  BOOL Create(CWnd* parent = nullptr) override;

private:
  std::string mModule;
};

class QorRmCMenu : public CMenu {
public:
  explicit QorRmCMenu(const char* moduleName = nullptr);
  const std::string& resourceModule() const { return mModule; }
  /// A menu of the module's resources (the current ones without a module).
  BOOL LoadMenu(UINT id);

private:
  std::string mModule;
};

/// A toolbar whose layout comes from the resource module it is told to use.
class QorRmCToolBar : public CToolBar {
public:
  void setResourceModule(const char* moduleName);
  const std::string& resourceModule() const { return mModule; }
  /// The module's toolbar layout of the id.
  BOOL LoadToolBar(UINT id);

private:
  std::string mModule;
};
