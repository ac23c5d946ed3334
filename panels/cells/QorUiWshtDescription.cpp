// QorUiWshtDescription.cpp - descriptions and notes of the selected objects.
#include "QorUiWshtDescription.h"

#include "QorDbEntity.h"
#include "QorDbRefDoc.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorUiWshtCmdString.h"
#include "QorWinHelpers.h"

namespace {

enum QorUiWshtDescriptionText : unsigned {
  kDescriptionLabel = 23423,
  kNotesLabel = 23424,
  kDescriptionTooLong = 23618,
  kNotesTooLong = 23619,
  kNoteNotWritten = 23644,
  kNotesTitle = 23701,
  kDescriptionsLabel = 23867,
  kNotesLabelSeveral = 23868,
};

/// "*VARIES*" as shown, or the word typed in any case: the objects keep their own.
bool standsForVarying(const std::string& text)
{
  if (text == qorVariesText)
    return true;
  const std::string word = qorVariesWord;
  if (text.size() != word.size())
    return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != word[i])
      return false;
  return true;
}

} // namespace

QorUiWshtDescription::QorUiWshtDescription(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorPanelsApp(), QorUiWshtCmdString::kTemplate, parent, ids)
{
}

void QorUiWshtDescription::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, QorUiWshtCmdString::kTextBox, mEdit);
  DDX_Text(dx, QorUiWshtCmdString::kTextBox, mText);
}

BOOL QorUiWshtDescription::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheetObject::OnInitDialog();
  qorLayoutTextWorksheet(*this);
  if (maxTextLength() != 0)
    mEdit.SetLimitText(static_cast<UINT>(maxTextLength()));
  SetDlgItemText(QorUiWshtCmdString::kLabel, labelText().c_str());
  return result;
}

BOOL QorUiWshtDescription::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) == QorUiWshtCmdString::kTextBox && HIWORD(wParam) == EN_MAXTEXT) {
    qorShowError(qorPanelsText(tooLongMessage()).c_str());
    return TRUE;
  }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

std::string QorUiWshtDescription::labelText() const
{
  return qorPanelsText(isSingleObject() ? kDescriptionLabel : kDescriptionsLabel);
}

unsigned QorUiWshtDescription::tooLongMessage() const
{
  return kDescriptionTooLong;
}

bool QorUiWshtDescription::readText(const KyDbObject* object, std::string& text) const
{
  const QorDbEntity* entity = QorDbEntity::cast(object);
  if (!entity)
    return false;
  text = entity->description();
  return true;
}

void QorUiWshtDescription::writeText(KyDbObject* object) const
{
  if (QorDbEntity* entity = QorDbEntity::cast(object))
    entity->setDescription(mText.c_str());
}

void QorUiWshtDescription::loadFromObject(KyDbObject* object)
{
  std::string text;
  if (!readText(object, text))
    return;
  if (!mLoaded) {
    mText = text;
    mLoaded = true;
    return;
  }
  if (!mVaries && text != mText) {
    mVaries = true;
    mText = qorVariesText;
  }
}

void QorUiWshtDescription::applyToObject(KyDbObject* object)
{
  if (isFirstObjectApply())
    mKeepEach = standsForVarying(mText);
  if (!mKeepEach)
    writeText(object);
}

bool QorUiWshtDescription::getCommandString(std::string& out) const
{
  out = mText;
  qorCleanDisplayText(out);
  const std::size_t first = out.find_first_not_of(' ');
  out = first == std::string::npos ? std::string()
                                   : out.substr(first, out.find_last_not_of(' ') - first + 1);
  return true;
}

BOOL QorUiWshtNotes::OnInitDialog()
{
  const BOOL result = QorUiWshtDescription::OnInitDialog();
  SetWindowText(qorPanelsText(kNotesTitle).c_str());
  return result;
}

std::string QorUiWshtNotes::labelText() const
{
  return qorPanelsText(isSingleObject() ? kNotesLabel : kNotesLabelSeveral);
}

unsigned QorUiWshtNotes::tooLongMessage() const
{
  return kNotesTooLong;
}

bool QorUiWshtNotes::readText(const KyDbObject* object, std::string& text) const
{
  if (qorGetTextNote(object, text) != Kymo::eOk)
    text.clear();
  return true;
}

void QorUiWshtNotes::writeText(KyDbObject* object) const
{
  if (qorSetTextNote(object, text()) != Kymo::eOk)
    qorShowWarning(qorPanelsText(kNoteNotWritten).c_str());
  object->assertWriteEnabled();
}
