// QorPanelsDemoRefDocs.cpp - PANELDEMO RefDocs: documents kept with a picked
// mass element, listed with their file types and descriptions.
#include "QorPanelsDemoRefDocs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "KyAfxControls.h"
#include "KyDbDictionary.h"
#include "KyRxHost.h"
#include "QorDbMassElem.h"
#include "QorDbRefDoc.h"
#include "QorDictionaryUtils.h"
#include "QorListCtrlReferenceDocs.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorUiCtrlListCat.h"
#include "QorUiDlgBase.h"
#include "QorUiPrBase.h"

namespace {

enum DemoRefDocsText : unsigned {
  kDocsPickPrompt = 230,
  kDocsFilePrompt = 231,
  kDocsNonePicked = 232,
  kDocsMissingFile = 233,
  kDocsNameRefused = 234,
  kDocsCount = 235,
};

constexpr UINT kRefDocsTemplate = 230;
constexpr UINT kRefDocsList = 2301;

class QorDemoRefDocsDialog : public QorUiDlgBase {
public:
  QorDemoRefDocsDialog(QorAppKpx* application, KyDbObjectId id)
      : QorUiDlgBase(application, kRefDocsTemplate), mId(id)
  {
  }
  /// The documents the list opened are the dialog's to close.
  ~QorDemoRefDocsDialog() override
  {
    for (int i = 0; i < mDocuments.getItemCount(); ++i)
      if (QorDbRefDoc* document = QorListCtrlReferenceDocs::documentOf(*mDocuments.getItemPtr(i)))
        document->close();
    mDocuments.removeAllItems();
  }
  void defaultSectionName(std::string& out) const override { out = "RefDocsDialog"; }
  int documentCount() const { return mDocuments.getItemCount(); }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    if (!mView.SubclassDlgItem(kRefDocsList, this))
      return TRUE;
    RECT client;
    mView.GetClientRect(&client);
    mView.setColumnWidths(client.right - client.left, 0.33);
    mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    mDocuments.modifyStyle(0, CATS_HEADER, false);
    mDocuments.attachListView(&mView);
    mDocuments.setImageList(&mImages);
    if (KyDbOpenGuard<QorDbMassElem> element(mId, KyDbOpenMode::eForRead); element)
      mDocuments.load(element.get());
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->code != CATN_VALUECHANGED || header->idFrom != kRefDocsList)
      return QorUiDlgBase::OnNotify(wParam, lParam, result);
    const LRESULT answer = mDocuments.onNotify(*reinterpret_cast<const NMCATEGORY*>(lParam));
    if (result)
      *result = answer;
    return TRUE;
  }

private:
  KyDbObjectId mId;
  QorUiCtrlListCat mView{3};
  CImageList mImages;
  QorListCtrlReferenceDocs mDocuments;
};

/// Keeps a document of the path in the element's dictionary.
void keepDocument(KyDbObjectId id, const std::string& path)
{
  auto document = std::make_unique<QorDbRefDoc>();
  if (document->setDocumentName(path) != Kymo::eOk) {
    kyutPrintf("%s", qorDemoText(kDocsNameRefused).c_str());
    return;
  }
  std::error_code error;
  if (!std::filesystem::exists(path, error))
    kyutPrintf(qorDemoText(kDocsMissingFile).c_str(), path.c_str());
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForWrite);
  KyDbDictionary* dictionary =
      element ? qorOpenOrCreateExtensionSubDictionary(element.get(), "QOR_REF_DOCS", true)
              : nullptr;
  if (!dictionary)
    return;
  KyDbObjectId kept;
  dictionary->setAt("*", std::move(document), kept);
  dictionary->close();
}

KyDbObjectId pickMassElement()
{
  for (KyDbObjectId id : qorPickObjects(qorDemoText(kDocsPickPrompt).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element)
      return id;
  return KyDbObjectId();
}

} // namespace

void qorDemoShowRefDocs(QorAppKpx* application)
{
  const KyDbObjectId id = pickMassElement();
  if (id.isNull()) {
    kyutPrintf("%s", qorDemoText(kDocsNonePicked).c_str());
    return;
  }
  for (;;) {
    QorUiPrString ask(qorDemoText(kDocsFilePrompt).c_str(), 1);
    if (ask.acquire() != kQorPromptValue || ask.value().empty())
      break;
    keepDocument(id, ask.value());
  }
  QorDemoRefDocsDialog dialog(application, id);
  dialog.DoModal();
  kyutPrintf(qorDemoText(kDocsCount).c_str(), dialog.documentCount());
}
