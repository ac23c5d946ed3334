// QorUiDlgFloatingViewerBased.cpp - the dialog base with a floating viewer.
#include "QorUiDlgFloatingViewerBased.h"

#include "KyAfxModule.h"
#include "QorAppKpx.h"

// Ties a floating viewer to the life of a dialog. The viewer is enabled only if a viewer maker is
// registered, OnInitDialog gives it the database, the section names and two callbacks, and its
// settings load and save along with the dialog's position. WindowProc hands it the viewer
// notification message.
QorUiDlgFloatingViewerBased::QorUiDlgFloatingViewerBased(QorAppKpx* application, UINT templateId,
                                                         CWnd* parent)
    : QorUiDlgBase(application, templateId, parent)
{
  mViewer.setEnabled(static_cast<bool>(qorFloatingViewerMaker()));
}

QorUiDlgFloatingViewerBased::~QorUiDlgFloatingViewerBased() = default;

void QorUiDlgFloatingViewerBased::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgBase::loadOrSavePosition(load, reason);
  mViewer.loadOrSaveSettings(load);
}

BOOL QorUiDlgFloatingViewerBased::OnInitDialog()
{
  // The sections are the dialog's words: known once it is made.
  std::string word, common;
  defaultSectionName(word);
  sectionName(common);
  // Both callbacks capture this dialog, so they are valid only while it exists; the viewer is its
  // member and goes with it.
  mViewer.initialize(
      this, getDatabase(), getApp(), word, common,
      [this](QorUiFloatingView* view) { fillViewer(view); },
      [this](bool shown) {
        setViewerCheck(shown);
        return 0;
      });
  QorUiDlgBase::OnInitDialog();
  // A disabled viewer leaves the derived dialog's toggle untouched here.
  if (mViewer.isEnabled())
    setViewerCheck(mViewer.isShown());
  return TRUE;
}

LRESULT QorUiDlgFloatingViewerBased::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kQorViewerNotify) {
    mViewer.onDialogNotify(static_cast<int>(wParam));
    return 0;
  }
  return QorUiDlgBase::WindowProc(message, wParam, lParam);
}

void QorUiDlgFloatingViewerBased::enableControlOf(const char* application, int id, bool enable)
{
  // The module state stays switched until the function returns, so the lookup and the change both
  // run under it; a null name is passed as an empty one.
  AFX_MANAGE_STATE(kyAfxModuleState(application ? application : ""));
  if (CWnd* control = GetDlgItem(id))
    control->EnableWindow(enable);
}

void QorUiDlgFloatingViewerBased::hideControlOf(const char* application, int id, bool hide)
{
  AFX_MANAGE_STATE(kyAfxModuleState(application ? application : ""));
  if (CWnd* control = GetDlgItem(id))
    control->ShowWindow(hide ? SW_HIDE : SW_SHOW);
}
