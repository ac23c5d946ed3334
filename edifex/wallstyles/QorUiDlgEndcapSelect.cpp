// QorUiDlgEndcapSelect.cpp - the endcap style selection dialog.
#include "QorUiDlgEndcapSelect.h"

#include "EdifexApp.h"
#include "QorClassInfoRecord.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"
#include "QorEndcapPolylines.h"
#include "QorGePolyline2d.h"
#include "QorRmCString.h"
#include "QorStreamKymo.h"
#include "QorWallPartStyles.h"

namespace {

// Fills a selection list with the working drawing's endcap styles and draws the highlighted one as
// a stack of curves. The style held at first decides which entry starts selected, and a null id,
// as the none entry carries, is previewed through the fallback style.
constexpr unsigned kEndcapSelectDialogCaption = 6872;
constexpr unsigned kEndcapSelectNone = 3705;

} // namespace

QorUiDlgEndcapSelect::QorUiDlgEndcapSelect(CWnd* parent, KyDbObjectId current, bool noneEntry,
                                           KyDbObjectId fallback)
    : QorUiDlgGenericSelect(parent), mCurrent(current), mFallback(fallback), mNoneEntry(noneEntry)
{
}

void QorUiDlgEndcapSelect::drawPreview(QorStreamKymo* stream, const KyDbObjectId& id)
{
  // With both the id and the fallback null no style opens, and the preview stays empty.
  KyDbOpenGuard<QorDbEndcapStyle> style(id.isNull() ? mFallback : id, KyDbOpenMode::eForRead);
  if (!style)
    return;
  // Each curve hangs below the one before it, the first with its top at y = 0.
  const std::vector<double> shifts = qorEndcapPreviewShifts(*style.get());
  // Counts the pushes that succeeded, since transforms stay in place while later curves are drawn.
  // Popping exactly that many afterwards leaves the stream's stack as it was found.
  int pushed = 0;
  for (int i = 0; i < static_cast<int>(shifts.size()); ++i) {
    if (stream->pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0.0, shifts[i], 0.0))) ==
        Kymo::eOk)
      ++pushed;
    style.get()->componentAt(i)->draw(*stream);
  }
  for (; pushed > 0; --pushed)
    stream->popModelTransform();
}

void QorUiDlgEndcapSelect::fillList(QorStrObjIdList& entries, int& selectedIndex)
{
  QorDictEndcapStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  styles.getNameIdList(entries);
  // Goes in before the search below, so the index found already counts this row: a style at index
  // 2 of the names is selected at 3.
  if (mNoneEntry)
    entries.insertFirst(QorRmCString(qorEdifexText(kEndcapSelectNone).c_str()), KyDbObjectId());
  int found = 0;
  // A current style that is not in the list selects the first entry.
  selectedIndex = entries.findId(mCurrent, found) ? found : 0;
}

bool QorUiDlgEndcapSelect::getCaption(std::string& text)
{
  text = qorEdifexText(kEndcapSelectDialogCaption);
  return !text.empty();
}

bool QorUiDlgEndcapSelect::getLabel(std::string& text)
{
  return qorClassDisplayName(QorDbEndcapStyle::desc(), text) == Kymo::eOk;
}
