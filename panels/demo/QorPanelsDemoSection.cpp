// QorPanelsDemoSection.cpp - PANELDEMO GenerateSection: the section line and
// what the result replaces asked on the command line, the rest in the worksheet.
#include "QorPanelsDemoSection.h"

#include <map>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbAccessUtils.h"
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
  kSectionMade = 534,
  kComponentCount = 535,
  kResultMade = 536,
  kNothingMade = 537,
};

/// The last entity of the current space; null when it is empty.
KyDbObjectId lastInCurrentSpace()
{
  KyDbDatabase* db = qorWorkingDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db ? db->currentSpaceId() : KyDbObjectId(),
                                            KyDbOpenMode::eForRead);
  KyDbObjectId last;
  if (space)
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      last = it.objectId();
  return last;
}

/// Says what the result holds: a 2d section's segments by component, a 3d
/// result's pieces.
void tellResult(KyDbObjectId id)
{
  if (KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead); section) {
    std::map<int, int> counts;
    section->imp2d()->forEachSegmentInMarkerOrder(
        [&](QorSectionSegment& segment, std::int64_t) { ++counts[segment.component()]; });
    kyutPrintf(qorDemoText(kSectionMade).c_str(), section->segmentCount());
    for (const auto& [component, count] : counts)
      kyutPrintf(qorDemoText(kComponentCount).c_str(), component, count);
  } else if (KyDbOpenGuard<QorDbClipVolRes> result(id, KyDbOpenMode::eForRead); result) {
    std::vector<const QorGraphicsStorage*> pieces;
    result->getStoredGraphics(pieces);
    kyutPrintf(qorDemoText(kResultMade).c_str(), int(pieces.size()));
  } else {
    kyutPrintf("%s", qorDemoText(kNothingMade).c_str());
  }
}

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
  const KyDbObjectId existing =
      pickOf(kReplacePrompt, {QorDbClipVolRes::desc(), QorDb2dSection::desc()}, true, cancelled);
  if (cancelled)
    return;
  QorUiPrString key(qorDemoText(kLayerKeyPrompt).c_str(), 0);
  const int answer = key.acquire();
  if (answer != kQorPromptValue && answer != kQorPromptNone)
    return;
  const std::string layerKey = answer == kQorPromptValue ? key.value() : std::string();
  // The worksheet offers the styles the drawing has: a new drawing gets its Standard one.
  defaultSectionStyleId(qorWorkingDatabase());
  const char* keyName = layerKey.empty() ? nullptr : layerKey.c_str();
  const KyDbObjectId lastBefore = lastInCurrentSpace();
  qorGenerateSection(line, &existing, QorDbClipVolRes::desc(), keyName, keyName, true,
                     qorDemoText(kProgressCaption).c_str());
  const KyDbObjectId lastAfter = lastInCurrentSpace();
  tellResult(lastAfter != lastBefore ? lastAfter : existing);
}
