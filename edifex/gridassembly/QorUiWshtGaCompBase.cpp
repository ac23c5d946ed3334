// QorUiWshtGaCompBase.cpp - the component editor in an object's worksheet.
#include "QorUiWshtGaCompBase.h"

#include "EdifexApp.h"
#include "QorUiCwComponentImages.h"
#include "QorUiDocGaCompBase.h"

namespace {

// Embeds the component editor in a worksheet and ties the editor's life to the dialog's.
// Initialisation loads the objects through the base class, has the derived class make the
// document, then builds the editor around it; WM_DESTROY takes the editor down first. Validation
// and saved positions pass through the editor too.
constexpr int kHelpButton = 57670;

} // namespace

QorUiWshtGaCompBase::QorUiWshtGaCompBase(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids)
{
}

QorUiWshtGaCompBase::QorUiWshtGaCompBase(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, object)
{
}

QorUiWshtGaCompBase::~QorUiWshtGaCompBase() = default;

void QorUiWshtGaCompBase::setDocument(QorUiDocGaCompBase* doc)
{
  // The worksheet keeps only a pointer and doesn't delete the document; null just forgets it.
  mDocument = doc;
  std::string section;
  defaultSectionName(section);
  if (doc)
    doc->setSettingsKey(section);
}

void QorUiWshtGaCompBase::createComponentImages(const KyDbObject& object)
{
  if (mImages)
    return;
  mImages = qorComponentImagesFor(object);
}

void QorUiWshtGaCompBase::DoDataExchange(CDataExchange* dx)
{
  // Fail throws, so when a pane refuses its values the base exchange never runs.
  if (!mEditor.exchange(dx->m_bSaveAndValidate))
    dx->Fail();
  QorUiDlgWorksheetObject::DoDataExchange(dx);
}

BOOL QorUiWshtGaCompBase::OnInitDialog()
{
  BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  if (!result)
    return FALSE;
  createDocument();
  QorUiDocGaCompBase* doc = getDocument();
  if (!doc)
    return FALSE;
  const auto outcome =
      mEditor.create(*this, *doc, mImages.get(), &mUnnamed, [this] { attachDocument(); });
  if (outcome == QorGaCompEditorFrame::Outcome::kNotMade)
    return FALSE;
  // The fallback still gets its resize rules below; only the return value differs.
  if (outcome == QorGaCompEditorFrame::Outcome::kFallback)
    result = FALSE;
  // The editor (or its message) takes the growth; the buttons keep to the corner.
  SetControlProperty(QorGaCompEditorFrame::kPlaceholder, NUUI_SIZE_X | NUUI_SIZE_Y);
  for (int button : {IDOK, IDCANCEL, kHelpButton})
    SetControlProperty(button, NUUI_MOVE_X | NUUI_MOVE_Y);
  return result;
}

LRESULT QorUiWshtGaCompBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Must precede the base call, while the document and the child windows still exist.
  if (message == WM_DESTROY)
    mEditor.destroy(getDocument());
  return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
}

void QorUiWshtGaCompBase::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgWorksheetObject::loadOrSavePosition(load, reason);
  std::string section;
  defaultSectionName(section);
  mEditor.persist(load, getDatabase(), section);
}
