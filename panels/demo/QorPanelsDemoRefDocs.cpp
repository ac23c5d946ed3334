// QorPanelsDemoRefDocs.cpp - PANELDEMO RefDocs: documents kept with a picked
// mass element, then the element's reference-document worksheet.
#include "QorPanelsDemoRefDocs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "KyDbDictionary.h"
#include "KyRxHost.h"
#include "QorDbMassElem.h"
#include "QorDbRefDoc.h"
#include "QorDictionaryUtils.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorUiPrBase.h"
#include "QorUiWshtReferenceDocs.h"

namespace {

// Attaches reference documents to one mass element and then shows them in a worksheet. The element
// is picked first, then file paths are asked for in a loop, and keepDocument stores each in the
// element's extension dictionary before the next prompt. The worksheet opens after the loop, so it
// is given an element that already holds them.
enum DemoRefDocsText : unsigned {
  kDocsPickPrompt = 230,
  kDocsFilePrompt = 231,
  kDocsNonePicked = 232,
  kDocsMissingFile = 233,
  kDocsNameRefused = 234,
  kDocsCount = 235,
  kDocsCancelled = 281,
};

/// Keeps a document of the path in the element's dictionary.
void keepDocument(KyDbObjectId id, const std::string& path)
{
  auto document = std::make_unique<QorDbRefDoc>();
  // The name is checked before the element is opened, so a refused path leaves the drawing
  // untouched.
  if (document->setDocumentName(path) != Kymo::eOk) {
    kyutPrintf("%s", qorDemoText(kDocsNameRefused).c_str());
    return;
  }
  std::error_code error;
  // A missing file brings a message but is still kept. The error_code overload reports failure
  // without throwing.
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
  // The dictionary comes back open as a plain pointer, with no guard to close it.
  dictionary->close();
}

KyDbObjectId pickMassElement()
{
  // Returns the first picked object that opens as a mass element and ignores the rest.
  for (KyDbObjectId id : qorPickObjects(qorDemoText(kDocsPickPrompt).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element)
      return id;
  return KyDbObjectId();
}

} // namespace

void qorDemoShowRefDocs()
{
  const KyDbObjectId id = pickMassElement();
  if (id.isNull()) {
    kyutPrintf("%s", qorDemoText(kDocsNonePicked).c_str());
    return;
  }
  for (;;) {
    QorUiPrString ask(qorDemoText(kDocsFilePrompt).c_str(), 1);
    // An empty answer or a cancelled prompt ends the asking, not the command.
    if (ask.acquire() != kQorPromptValue || ask.value().empty())
      break;
    keepDocument(id, ask.value());
  }
  QorUiWshtReferenceDocs sheet(nullptr, {id});
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kDocsCancelled).c_str());
    return;
  }
  std::string count;
  sheet.getCommandString(count);
  kyutPrintf(qorDemoText(kDocsCount).c_str(), std::stoi(count));
}
