// QorUiPpGeneral.cpp - the General pages of styles and of objects.
#include "QorUiPpGeneral.h"

#include "KyDbDictionary.h"
#include "QorDbAccessUtils.h"
#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorDict.h"
#include "QorEditBox.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorUiPs.h"

IMPLEMENT_DYNAMIC(QorUiPpGeneralDictRec, QorUiPpObject)
IMPLEMENT_DYNAMIC(QorUiPpGeneralEnt, QorUiPpObject)

namespace {

enum GeneralText : unsigned {
  kNameLabel = 23456,
  kRecordDescriptionTooLong = 23617,
  kObjectDescriptionTooLong = 23618,
};
constexpr int kLongestDescription = 255;

/// The description stretches with the page; nothing else moves on it.
void layOutDescription(QorUiPp& page, CWnd* description)
{
  if (page.window() && description)
    page.addDynamicControl(description, 0, 100, 0, 100);
}

/// The record's key in its dictionary follows its new name.
Kymo::ErrorStatus renameStyleRecord(QorDbDictRecord& record, const std::string& name)
{
  KyDbObject* owner = nullptr;
  if (qorOpenObjectInTransaction(owner, record.ownerId(), KyDbOpenMode::eForWrite) == Kymo::eOk)
    if (auto* dictionary = KyDbDictionary::cast(owner)) {
      std::string key;
      if (dictionary->nameAt(record.objectId(), key) == Kymo::eOk && key != name)
        if (const Kymo::ErrorStatus status = dictionary->setName(key, name); status != Kymo::eOk)
          return status;
    }
  return record.setRecordName(name.c_str());
}

} // namespace

std::string qorRecordEntryName(const QorDbDictRecord& record)
{
  std::string name;
  return record.getEntryName(name) == Kymo::eOk ? name : record.recordName();
}

// --- QorUiPpGeneralDictRec ------------------------------------------------------

QorUiPpGeneralDictRec::QorUiPpGeneralDictRec(bool isStandardStyle, bool nameReadOnly)
    : QorUiPpObject(qorPanelsApp(), kTemplate, 0), mNameBox(qorPanelsText(kNameLabel).c_str()),
      mIsStandardStyle(isStandardStyle), mNameReadOnly(nameReadOnly)
{
  mNameBox.setNotifyMessage(kNameChanged);
}

void QorUiPpGeneralDictRec::setNameReadOnly(bool readOnly)
{
  mNameReadOnly = readOnly;
  if (mNameBox.GetSafeHwnd())
    mNameBox.SetReadOnly(readOnly);
}

void QorUiPpGeneralDictRec::loadFromObject(KyDbObject* object)
{
  auto* record = QorDbDictRecord::cast(object);
  if (!record || !isFirstObjectLoad())
    return;
  mDescription = record->description();
  mOriginalName = qorRecordEntryName(*record);
  mNameBox.setName(mOriginalName, false);
}

void QorUiPpGeneralDictRec::applyToObject(KyDbObject* object)
{
  auto* record = QorDbDictRecord::cast(object);
  if (!record)
    return;
  if (GetSafeHwnd())
    UpdateData(TRUE);
  if (!isFirstObjectApply())
    return;
  record->setDescription(mDescription.c_str());
  if (mNameBox.isValueChanged() && mNameBox.name() != qorRecordEntryName(*record))
    renameStyleRecord(*record, mNameBox.name());
}

void QorUiPpGeneralDictRec::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kName, mNameBox);
  DDX_Text(dx, kDescription, mDescription);
}

BOOL QorUiPpGeneralDictRec::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  mDescriptionEdit.SubclassDlgItem(kDescription, this);
  mDescriptionEdit.LimitText(kLongestDescription);
  if (window()) {
    addDynamicControl(&mNameBox, 0, 100, 0, 0);
    layOutDescription(*this, &mDescriptionEdit);
  }
  mNameBox.SetReadOnly(mNameReadOnly);
  return result;
}

void QorUiPpGeneralDictRec::onNameChanged()
{
  const std::string name = mNameBox.name();
  // The standard style keeps its name, and no other style can take it.
  if (mNameReadOnly || QorDict::isStandardName(mOriginalName) || QorDict::isStandardName(name)) {
    mNameBox.setName(mOriginalName, false);
    mNameBox.showValue(nullptr);
    return;
  }
  if (CPropertySheet* sheet = propertySheet(); sheet && sheet->GetSafeHwnd())
    sheet->SendMessage(kNameChanged, 0, reinterpret_cast<LPARAM>(&name));
  mOriginalName = name;
}

LRESULT QorUiPpGeneralDictRec::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kNameChanged) {
    onNameChanged();
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kDescription && HIWORD(wParam) == EN_MAXTEXT) {
    qorShowError(qorPanelsText(kRecordDescriptionTooLong).c_str());
    return 0;
  }
  if (message == WM_DESTROY)
    UpdateData(TRUE);
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

// --- QorUiPpGeneralEnt ----------------------------------------------------------

QorUiPpGeneralEnt::QorUiPpGeneralEnt() : QorUiPpObject(qorPanelsApp(), kTemplate, 0) {}

void QorUiPpGeneralEnt::loadFromObject(KyDbObject* object)
{
  auto* entity = QorDbEntity::cast(object);
  if (!entity)
    return;
  if (isFirstObjectLoad()) {
    mDescription = entity->description();
  } else if (!mDescriptionVaries && mDescription != entity->description()) {
    mDescription = qorVariesText;
    mDescriptionVaries = 1;
  }
}

void QorUiPpGeneralEnt::applyToObject(KyDbObject* object)
{
  auto* entity = QorDbEntity::cast(object);
  if (!entity)
    return;
  // The marker, typed or left as shown, changes nothing.
  if (isFirstObjectApply())
    mDescriptionVaries = qorIsVariesText(mDescription);
  if (!mDescriptionVaries)
    entity->setDescription(mDescription.c_str());
}

void QorUiPpGeneralEnt::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Text(dx, kDescription, mDescription);
}

BOOL QorUiPpGeneralEnt::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  mDescriptionEdit.SubclassDlgItem(kDescription, this);
  mDescriptionEdit.LimitText(kLongestDescription);
  layOutDescription(*this, &mDescriptionEdit);
  return result;
}

LRESULT QorUiPpGeneralEnt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && LOWORD(wParam) == kDescription && HIWORD(wParam) == EN_MAXTEXT) {
    qorShowError(qorPanelsText(kObjectDescriptionTooLong).c_str());
    return 0;
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}
