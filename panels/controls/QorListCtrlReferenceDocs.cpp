// QorListCtrlReferenceDocs.cpp - rows of reference documents, their images
// by file type and their descriptions written back as they are edited.
#include "QorListCtrlReferenceDocs.h"

#include <cstdint>
#include <set>

#include "KyAfxControls.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbTransactionManager.h"
#include "QorDbAccessUtils.h"
#include "QorDbRefDoc.h"
#include "QorDictionaryUtils.h"
#include "QorFilePath.h"
#include "QorPanelsApp.h"
#include "QorUiCtrlListCat.h"

namespace {

constexpr unsigned kColumnTitles[] = {23683, 23685, 23682};
constexpr std::uint32_t kRowFlags = CATF_RENAME | CATF_BUTTON;
constexpr int kDescriptionCell = 0;
constexpr int kDocumentCell = 1;

CComVariant documentText(const std::string& text)
{
  std::u16string wide;
  kyUtf16FromUtf8(text, wide);
  return CComVariant(std::u16string_view(wide));
}

/// Writes the document's description and the document into the extra cells.
void describe(CCategoryData& item, const QorDbRefDoc& document)
{
  const std::string& description = document.description();
  CCatDataSubItem& text = item.getSubItem(kDescriptionCell);
  text.setLabel(description.c_str());
  text.setValue(documentText(description));
  CCatDataSubItem& held = item.getSubItem(kDocumentCell);
  held.setLabel(description.c_str());
  held.setValue(qorCatPointerValue(&document));
}

} // namespace

void QorListCtrlReferenceDocs::load(KyDbObject* object)
{
  setColumnTitles();
  fillFromObject(object);
}

void QorListCtrlReferenceDocs::setColumnTitles()
{
  removeAllItems();
  if (!listView())
    return;
  for (int column = 0; column < 3; ++column)
    listView()->setColumnText(column, qorPanelsText(kColumnTitles[column]));
}

bool qorIsHeldByTransaction(const KyDbObject* object)
{
  const KyDbDatabase* database = object ? object->database() : nullptr;
  const KyDbTransactionManager* transactions = database ? database->transactionManager() : nullptr;
  return transactions && transactions->isHeld(object);
}

void qorOpenReferenceDocs(KyDbObject* object, const std::function<void(QorDbRefDoc*)>& take)
{
  if (!object)
    return;
  const bool resident = qorIsHeldByTransaction(object);
  KyDbDictionary* dictionary =
      qorOpenExtensionSubDictionary(object, kQorRefDocsDictionary, KyDbOpenMode::eForRead);
  if (!dictionary)
    return;
  for (const auto& [key, id] : dictionary->entries()) {
    KyDbObject* entry = nullptr;
    const Kymo::ErrorStatus es =
        resident ? qorOpenObjectInTransaction(entry, id, KyDbOpenMode::eForWrite)
                 : kyDbOpenObject(entry, id, KyDbOpenMode::eForWrite);
    if (es != Kymo::eOk || !entry)
      continue;
    if (QorDbRefDoc* document = QorDbRefDoc::cast(entry)) {
      take(document);
      continue;
    }
    if (!qorIsHeldByTransaction(entry))
      entry->close();
  }
  // Closed unless the transaction holds it: the dictionary may have been
  // opened directly even for an object of a transaction.
  if (!qorIsHeldByTransaction(dictionary))
    dictionary->close();
}

void QorListCtrlReferenceDocs::fillFromObject(KyDbObject* object)
{
  qorOpenReferenceDocs(object, [this](QorDbRefDoc* document) { addDocument(document); });
}

bool QorListCtrlReferenceDocs::addDocument(QorDbRefDoc* document)
{
  if (!document)
    return false;
  const QorFileInfo info(document->documentName().c_str());
  const int image = imageFor(info);
  CCategoryData item(qorCatFreeCategory(*this).c_str(), info.displayName().c_str(),
                     documentText(info.typeName()));
  item.setMaxSubItems(2);
  item.getSubItem(kCatValueCell).setFlags(CATF_READONLY);
  CCatDataSubItem text("", VT_BSTR, 0);
  text.setValidation(CCatDataValidation(static_cast<int>(QorImpObj::kMaxNameLength)));
  item.addSubItem(text);
  item.addSubItem(CCatDataSubItem("", VT_I8, CATF_HIDDEN));
  describe(item, *document);
  return addItem(item, kRowFlags, image, false);
}

void QorListCtrlReferenceDocs::updateSelected(QorDbRefDoc* document)
{
  const int index = getNextItem(-1, kCatNextSelected);
  CCatDisplayItem* item = getItemPtr(index);
  if (!item || !document || item->getSubItemCount() < 2)
    return;
  const QorFileInfo info(document->documentName().c_str());
  const int image = imageFor(info);
  relabel(*item, info.displayName().c_str());
  item->setImage(image);
  item->setValue(documentText(info.typeName()));
  describe(*item, *document);
  // The row shows the image of the new type, not the old one.
  setImage(index, image);
  refreshItem(*item);
}

bool QorListCtrlReferenceDocs::removeSelected()
{
  CCatDisplayItem* item = getItemPtr(getNextItem(-1, kCatNextSelected));
  return item && removeItem(*item);
}

LRESULT QorListCtrlReferenceDocs::onNotify(const NMCATEGORY& record)
{
  LRESULT result = 0;
  if (record.hdr.code == CATN_VALUECHANGED)
    onValueChanged(record, result);
  return result;
}

void QorListCtrlReferenceDocs::onValueChanged(const NMCATEGORY& record, LRESULT& result)
{
  result = 0;
  if (!record.item || !record.subItem || record.item->getSubItemCount() < 2 ||
      record.subItem != &record.item->getSubItem(kDescriptionCell))
    return;
  QorDbRefDoc* document = documentOf(*record.item);
  if (document && document->setDescription(record.subItem->getText().c_str()) != Kymo::eOk)
    result = 1;
}

int QorListCtrlReferenceDocs::imageFor(const QorFileInfo& info)
{
  if (const auto known = mImageCache.find(info.typeName()); known != mImageCache.end())
    return known->second;
  // Without an image list nothing is kept, so a list given later still gets the icon.
  CImageList* images = getImageList();
  if (!images)
    return mDefaultImage;
  int image = mDefaultImage;
  if (info.icon())
    if (const int added = images->Add(info.icon()); added >= 0)
      image = added;
  mImageCache.emplace(info.typeName(), image);
  return image;
}

QorDbRefDoc* QorListCtrlReferenceDocs::documentOf(const CCategoryData& item)
{
  if (item.getSubItemCount() < 2)
    return nullptr;
  return static_cast<QorDbRefDoc*>(
      const_cast<void*>(qorCatPointerOf(item.getSubItem(kDocumentCell))));
}
