// QorUiCmdDimensionStyle.cpp - the dimension style commands.
#include "QorUiCmdDimensionStyle.h"

#include "KyDbDatabase.h"
#include "KyEdUi.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgDimStyleDict.h"
#include "QorUiPrEntity.h"
#include "QorUiPsDimStyle.h"
#include "QorUiScrDimStyle.h"
#include "QorVerbixServices.h"

namespace {

// Opens the dimension style dictionary in an editor, either directly or with the style of a picked
// dimension group selected. Both routes first refuse a drawing saved by a newer release, then need
// a valid style dictionary before a dialog appears. The table below ties command names to
// functions. Requests from other command groups come in through `editObjects`, which edits a
// single style on its own sheet.
constexpr unsigned kPickGroupText = 30510;
constexpr unsigned kNoDictionaryText = 30841;

struct DimStyleCommandRow {
  const char* global;
  unsigned localId;
  KyEdCommandFunction function;
  int flags;
};
const DimStyleCommandRow kDimStyleCommands[] = {
    {"QorDimStyle", 30330, &qorCmdDimStyle, 2},
    {"QorDimStyleEdit", 30331, &qorCmdDimStyleEdit, 2},
    {"-QorDimStyle", 30333, &qorCmdDimStyleCommandLine, 0},
};

// MFC's `FromHandle` may return a temporary object, so the pointer is fetched for each dialog and
// not stored.
CWnd* drawingView()
{
  return CWnd::FromHandle(kyedGetDrawingView());
}

} // namespace

void QorUiCmdDimensionStyle::registerCommands(KyEdCommandStack*, const char*)
{
  for (const DimStyleCommandRow& row : kDimStyleCommands)
    addCommand(row.global, row.localId, row.function, row.flags);
}

bool QorUiCmdDimensionStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                         CWnd* parent, bool* handled)
{
  // The class must match exactly. A dimension group is turned down here even though
  // `getApplicableClasses` lists its class.
  if (cls != QorDictDimensionStyle::desc() || ids.size() != 1)
    return false;
  QorUiPsDimStyle sheet(parent, ids);
  const INT_PTR result = sheet.DoModal();
  // Cancelling still counts as a request taken: the result stays true and `handled` becomes false.
  if (handled)
    *handled = result == IDOK;
  return true;
}

void QorUiCmdDimensionStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbDimensionGroup::desc());
  classes.push_back(QorDictDimensionStyle::desc());
}

void qorCmdDimStyle()
{
  if (qorDimRefusedAsNewer())
    return;
  QorDictDimensionStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  bool handled = false;
  // When the manager's groups take the dictionary, the editor below must not open as a second
  // dialog.
  if (QorUiCmdMgr* manager = qorVerbixCommandManager();
      manager && manager->editDictionary(styles, nullptr, &handled))
    return;
  QorUiDlgDimStyleDict editor(drawingView(), &styles);
  editor.DoModal();
}

void qorCmdDimStyleEdit()
{
  if (qorDimRefusedAsNewer())
    return;
  QorUiPrEntitySetSingle pick(qorTazmirLoadString(kPickGroupText).c_str());
  pick.addClass(QorDbDimensionGroup::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  KyDbObjectId styleId;
  KyDbDatabase* database = nullptr;
  {
    // The inner scope closes the group before the modal editor runs; the style id and database are
    // copied out for use afterwards.
    KyDbOpenGuard<QorDbDimensionGroup> group(pick.objectId(), KyDbOpenMode::eForRead);
    if (!group) {
      qorReportErrorStatus(group.status(), QorDbDimensionGroup::desc());
      return;
    }
    styleId = group->styleId();
    database = group->database();
  }
  // This open is just a test. The guard ends with the `if`, so the style is closed again when the
  // editor starts.
  if (KyDbOpenGuard<QorDbDimensionStyle> style(styleId, KyDbOpenMode::eForRead); !style) {
    qorReportErrorStatus(style.status(), QorDbDimensionStyle::desc());
    return;
  }
  // The dictionary comes from the picked group's own database, where its style id belongs.
  QorDictDimensionStyle styles(database);
  if (!styles.isValid(false)) {
    qorShowWarning(qorDimText(kNoDictionaryText, QorDictDimensionStyle::desc()->name()).c_str());
    return;
  }
  QorUiDlgDimStyleDict editor(drawingView(), &styles);
  // The selection has to be set before `DoModal`, which returns after the dialog has closed.
  editor.setSelectedRecordId(styleId);
  editor.DoModal();
}
