// QorPanelsDemoSection.cpp - PANELDEMO GenerateSection: the section line and
// what the result replaces asked on the command line, the rest in the worksheet.
#include "QorPanelsDemoSection.h"

#include <string>

#include "KyRxHost.h"
#include "QorDb2dSection.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorGenerateSection.h"
#include "QorPanelsDemoText.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

enum DemoSectionText : unsigned {
  kSectionLinePrompt = 530,
  kReplacePrompt = 531,
  kLayerKeyPrompt = 532,
  kProgressCaption = 533,
};

/// The picked object of one of the classes; a null id for Enter or a cancel.
KyDbObjectId pickOf(unsigned prompt, std::initializer_list<const KyRxClass*> classes,
                    bool allowNone, bool& cancelled)
{
  QorUiPrEntity ask(qorDemoText(prompt).c_str(), "");
  for (const KyRxClass* cls : classes)
    ask.addClass(cls, 0);
  ask.setAllowNone(allowNone ? 1 : 0);
  const int answer = ask.acquire();
  cancelled = answer != kQorPromptValue && !(allowNone && answer == kQorPromptNone);
  return answer == kQorPromptValue ? ask.objectId() : KyDbObjectId();
}

} // namespace

void qorDemoGenerateSectionFromLine()
{
  bool cancelled = false;
  const KyDbObjectId line = pickOf(kSectionLinePrompt, {QorDbClipVol::desc()}, false, cancelled);
  if (cancelled)
    return;
  const KyDbObjectId existing = pickOf(
      kReplacePrompt, {QorDbClipVolRes::desc(), QorDb2dSection::desc()}, true, cancelled);
  if (cancelled)
    return;
  QorUiPrString key(qorDemoText(kLayerKeyPrompt).c_str(), 0);
  const int answer = key.acquire();
  if (answer != kQorPromptValue && answer != kQorPromptNone)
    return;
  const std::string layerKey = answer == kQorPromptValue ? key.value() : std::string();
  const char* keyName = layerKey.empty() ? nullptr : layerKey.c_str();
  qorGenerateSection(line, &existing, QorDbClipVolRes::desc(), keyName, keyName, true,
                     qorDemoText(kProgressCaption).c_str());
}
