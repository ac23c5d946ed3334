// QorUiDlgGaSaveChanges.cpp - the save-to-style worksheet.
#include "QorUiDlgGaSaveChanges.h"

#include "EdifexApp.h"
#include "QorCurtainWallStyleLists.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssembly.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDict.h"
#include "QorDlgItems.h"
#include "QorUiNewStyleName.h"

namespace {

/// The name a new style of the object's kind is offered.
unsigned saveChangesNewNameText(const KyRxClass* cls)
{
  if (cls == QorDbCurtainWallLayout::desc())
    return 6055;
  if (cls == QorDbCurtainWallUnit::desc())
    return 6056;
  // The result is 0 for a class outside these three. onNewStyle is the one place that uses the
  // number, and it returns early when there is no style dictionary.
  return cls == QorDbWindowAssembly::desc() ? 6054 : 0;
}

/// How many overrides of the kind are the object's own, not its style's.
int saveChangesOwnCount(const QorDbGridAssembly& assembly, int kind)
{
  // The kind is the position of a check box in kTakeChecks cast straight to the enum, so the order
  // of that array has to follow QorGaOverrideKind.
  const QorImpArray& list =
      assembly.assemblyImp()->overrideLists().array(static_cast<QorGaOverrideKind>(kind));
  int own = 0;
  // Null records are passed over, and so are those taken over from the style: five records with
  // one null and two from the style give 2.
  for (int i = 0; i < list.count(); ++i)
    if (const QorImpObj* record = list.at(i); record && !QorGaOverrideLists::isFromStyle(*record))
      ++own;
  return own;
}

} // namespace

QorUiDlgGaSaveChanges::QorUiDlgGaSaveChanges(CWnd* parent, const QorDbGridAssembly& assembly)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent), mAssembly(assembly),
      mStyles(assembly.isA()), mDict(qorGridElementStyleDict(assembly.isA(), qorWorkingDatabase())),
      mNewNameText(saveChangesNewNameText(assembly.isA()))
{
  // Without a usable dictionary the list stays empty, and OnInitDialog then finds no style to
  // select.
  if (mDict && mDict->isValid(false))
    mDict->getNameIdList(mStyleList);
}

QorUiDlgGaSaveChanges::~QorUiDlgGaSaveChanges() = default;

void QorUiDlgGaSaveChanges::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxComboExObject(dx, kStyleCombo, mStyles);
  for (std::size_t i = 0; i < kTakeChecks.size(); ++i)
    DDX_Check(dx, kTakeChecks[i], mTakes[i]);
  DDX_Control(dx, kNewStyleButton, mNewStyle);
}

BOOL QorUiDlgGaSaveChanges::OnInitDialog()
{
  QorUiDlgWorksheet::OnInitDialog();
  mStyleId = mAssembly.styleId();
  if (!mStyleList.findId(mStyleId, mStyleIndex))
    mStyleIndex = -1;
  mStyles.fillFromList(mStyleList, mStyleIndex);
  // A disabled box keeps its 0 in mTakes, so takes() reports nothing to move for a kind without
  // own overrides.
  for (std::size_t kind = 0; kind < kTakeChecks.size(); ++kind)
    if (saveChangesOwnCount(mAssembly, int(kind)) == 0)
      qorEnableDlgItem(this, kTakeChecks[kind], false);
  return TRUE;
}

void QorUiDlgGaSaveChanges::onStyleChanged()
{
  const int index = mStyles.GetCurSel();
  QorRmCString name;
  KyDbObjectId id;
  // Both members change together or not at all: with no selection, or an entry the list can't
  // give, the earlier style stays chosen.
  if (index < 0 || !mStyleList.getAt(index, name, id))
    return;
  mStyleId = id;
  mStyleIndex = index;
}

void QorUiDlgGaSaveChanges::onNewStyle()
{
  if (!mDict)
    return;
  const KyDbObjectId id = qorAskNewStyleRecord(*mDict, mNewNameText, this);
  if (id.isNull())
    return;
  mStyleId = id;
  // The list is read again from the dictionary because a new record can shift the positions. The
  // combo is filled with no selection first, since the index of the new style is known only after
  // the search.
  mStyleList.removeAll();
  mDict->getNameIdList(mStyleList);
  mStyles.fillFromList(mStyleList, -1);
  if (mStyleList.findId(id, mStyleIndex))
    mStyles.SetCurSel(mStyleIndex);
}

LRESULT QorUiDlgGaSaveChanges::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Only a confirmed choice counts. Closing the list without one sends another code, which goes
    // on to the base class and leaves mStyleId as it was.
    if (id == kStyleCombo && code == CBN_SELENDOK) {
      onStyleChanged();
      return 0;
    }
    if (id == kNewStyleButton && code == BN_CLICKED) {
      onNewStyle();
      return 0;
    }
  }
  return QorUiDlgWorksheet::WindowProc(message, wParam, lParam);
}
