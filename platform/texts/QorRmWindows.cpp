// QorRmWindows.cpp - window bases over a named resource module.
#include "QorRmWindows.h"

#include "QorResourceManager.h"

namespace {

// Dialog, sheet, menu and toolbar classes keep their module's name as a string and hold a
// QorRmResourceSwitch on the stack around the base class call that loads the resource, so the
// earlier resources return when the call ends. Property pages make no switch; they answer
// GetResourceModule instead. Captions take a third path, read as texts by module name and id. An
// empty name means the resources already current.
std::string nameOf(const char* moduleName)
{
  return moduleName ? moduleName : "";
}

/// A text of the module's texts; empty when the module or the id has none.
std::string moduleText(const std::string& moduleName, UINT id)
{
  std::string text;
  if (id && !moduleName.empty())
    QorResourceManager::loadString(text, moduleName, id);
  return text;
}

HINSTANCE moduleOrCurrent(const std::string& moduleName)
{
  // An empty name and a failed lookup both end at the current handle.
  HINSTANCE module = moduleName.empty() ? nullptr : kyWinResourceModule(moduleName.c_str());
  return module ? module : AfxGetResourceHandle();
}

} // namespace

QorRmResourceSwitch::QorRmResourceSwitch(const std::string& moduleName)
    : KyAfxResourceScope(moduleOrCurrent(moduleName))
{
}

QorRmCDialog::QorRmCDialog(const char* moduleName, UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), mModule(nameOf(moduleName))
{
}

INT_PTR QorRmCDialog::DoModal()
{
  // The switch covers the whole modal run, so resources loaded while the dialog is open are also
  // sought in this module.
  QorRmResourceSwitch resources(mModule);
  return CDialog::DoModal();
}

BOOL QorRmCDialog::Create(UINT templateId, CWnd* parent)
{
  QorRmResourceSwitch resources(mModule);
  return CDialog::Create(templateId, parent);
}

QorRmCPropertyPage::QorRmCPropertyPage(const char* moduleName, UINT templateId, UINT captionId)
    : CPropertyPage(templateId), mModule(nameOf(moduleName)), mCaptionId(captionId)
{
}

HINSTANCE QorRmCPropertyPage::GetResourceModule() const
{
  return moduleOrCurrent(mModule);
}

std::string QorRmCPropertyPage::GetCaption() const
{
  const std::string caption = moduleText(mModule, mCaptionId);
  return caption.empty() ? CPropertyPage::GetCaption() : caption;
}

// The base is constructed before mModule, so the caption must be read through the parameter; the
// member does not exist yet.
QorRmCPropertySheet::QorRmCPropertySheet(const char* moduleName, UINT captionId, CWnd* parent,
                                         UINT selectPage)
    : CPropertySheet(moduleText(nameOf(moduleName), captionId).c_str(), parent, selectPage),
      mModule(nameOf(moduleName))
{
}

INT_PTR QorRmCPropertySheet::DoModal()
{
  QorRmResourceSwitch resources(mModule);
  return CPropertySheet::DoModal();
}

BOOL QorRmCPropertySheet::Create(CWnd* parent)
{
  QorRmResourceSwitch resources(mModule);
  return CPropertySheet::Create(parent);
}

QorRmCMenu::QorRmCMenu(const char* moduleName) : mModule(nameOf(moduleName)) {}

BOOL QorRmCMenu::LoadMenu(UINT id)
{
  QorRmResourceSwitch resources(mModule);
  return CMenu::LoadMenu(id);
}

void QorRmCToolBar::setResourceModule(const char* moduleName)
{
  mModule = nameOf(moduleName);
}

BOOL QorRmCToolBar::LoadToolBar(UINT id)
{
  // setResourceModule has to come first; until then mModule is empty.
  QorRmResourceSwitch resources(mModule);
  return CToolBar::LoadToolBar(id);
}
