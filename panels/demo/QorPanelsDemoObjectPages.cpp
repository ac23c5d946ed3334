// QorPanelsDemoObjectPages.cpp - the block-reference, clip-volume and
// classification pages tried from the command line.
#include "QorPanelsDemoObjectPages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "QorAppKpx.h"
#include "QorDbBlockRef.h"
#include "QorDbClipVol.h"
#include "QorDbDictRecord.h"
#include "QorDbEntity.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorUiPpBlockRefDims.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpClipVolumeDims.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

// Shows property pages over objects chosen in the drawing. pickedObjects gathers and filters the
// ids, and a sheet is then built on the stack, given its pages and run modally. The two viewer
// commands differ just in class, page and texts, so they share showViewerSheet. The classification
// command works on styles instead, which stylesOf derives from the picked objects. Either way an
// empty list ends in a message, before a sheet is made.
enum ObjectPagesText : unsigned {
  kBlockRefCaption = 430,
  kClipVolCaption = 431,
  kClassifyCaption = 432,
  kPickBlockRefs = 433,
  kNoBlockRef = 434,
  kPickClipVols = 435,
  kNoClipVol = 436,
  kPickClassified = 437,
  kNoStyle = 438,
  kClassifying = 439,
  // The object sheet's endings.
  kSheetApplied = 354,
  kSheetCancelled = 355,
};

/// The pick-first selection, else the objects picked, keeping those `keep` takes.
template <class Keep> KyDbObjectIdArray pickedObjects(unsigned prompt, Keep keep)
{
  std::vector<KyDbObjectId> ids;
  // The prompt is a fallback for a failed or empty selection set. The filter runs afterwards, so a
  // selection holding none of the wanted objects gives an empty result and no second prompt.
  if (kyedGetCurrentSelectionSet(ids) != kKyEdNormal || ids.empty())
    ids = qorPickObjects(qorDemoText(prompt).c_str());
  std::erase_if(ids, [&](KyDbObjectId id) { return !keep(id); });
  return ids;
}

template <class Entity> bool isA(KyDbObjectId id)
{
  // Opened through the base class, so the cast alone decides whether the object is of the wanted
  // kind.
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  return object && Entity::cast(object.get());
}

/// The picked objects' styles, each once, in the order picked.
KyDbObjectIdArray stylesOf(const KyDbObjectIdArray& ids)
{
  // Objects that fail to open or have no style are passed over. Objects with styles A, B, A give
  // A, B.
  KyDbObjectIdArray styles;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    KyDbObjectId style;
    if (entity && entity->styleId(style) == Kymo::eOk && !style.isNull() &&
        std::ranges::find(styles, style) == styles.end())
      styles.push_back(style);
  }
  return styles;
}

// A result other than IDOK counts as cancelled. The count is how many ids the sheet was given, not
// how many changed.
void saySheetEnded(INT_PTR result, std::size_t count)
{
  if (result == IDOK)
    kyutPrintf(qorDemoText(kSheetApplied).c_str(), static_cast<int>(count));
  else
    kyutPrintf("%s", qorDemoText(kSheetCancelled).c_str());
}

/// One floating-viewer page over the objects, or the text for none.
template <class Page>
void showViewerSheet(QorAppKpx* app, unsigned caption, const KyDbObjectIdArray& ids,
                     unsigned nothing)
{
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(nothing).c_str());
    return;
  }
  QorUiPsFloatingViewerBased sheet(app, static_cast<int>(caption), nullptr, "DEMOPAGES", ids, 3);
  sheet.addObjectPage(new Page); // the sheet owns its pages
  sheet.addCustomPages();
  saySheetEnded(sheet.DoModal(), ids.size());
}

} // namespace

void qorDemoShowBlockRefSheet(QorAppKpx* app)
{
  showViewerSheet<QorUiPpBlockRefDims>(
      app, kBlockRefCaption, pickedObjects(kPickBlockRefs, isA<QorDbBlockRef>), kNoBlockRef);
}

void qorDemoShowClipVolSheet(QorAppKpx* app)
{
  showViewerSheet<QorUiPpClipVolumeDims>(
      app, kClipVolCaption, pickedObjects(kPickClipVols, isA<QorDbClipVol>), kNoClipVol);
}

void qorDemoShowClassifySheet(QorAppKpx* app)
{
  // Accepts every object here, since stylesOf drops the ones without a style.
  const KyDbObjectIdArray styles =
      stylesOf(pickedObjects(kPickClassified, [](KyDbObjectId) { return true; }));
  if (styles.empty()) {
    kyutPrintf("%s", qorDemoText(kNoStyle).c_str());
    return;
  }
  std::string name;
  // The guard lives in the if statement, so the style is closed again before the sheet opens over
  // it.
  if (KyDbOpenGuard<QorDbDictRecord> last(styles.back(), KyDbOpenMode::eForRead); last)
    last->getEntryName(name);
  kyutPrintf(qorDemoText(kClassifying).c_str(), name.c_str());
  QorUiPsObject sheet(app, kClassifyCaption, nullptr, "DEMOCLASSIFY", styles, 3);
  sheet.addObjectPage(new QorUiPpClassificationAssignment);
  sheet.addCustomPages();
  saySheetEnded(sheet.DoModal(), styles.size());
}
