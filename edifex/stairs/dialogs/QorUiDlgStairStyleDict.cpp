// QorUiDlgStairStyleDict.cpp - the stair style editor's preview and sheet,
// and the winder style picker.
#include "QorUiDlgStairStyleDict.h"

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorElementsOfStyle.h"
#include "QorLayers.h"
#include "QorStairShape.h"
#include "QorStreamKymo.h"
#include "QorUiCmdStair.h"
#include "QorUiPsStairStyle.h"

// Editing and previewing stair styles meet here with a list for picking a winder style. An
// accepted edit recalculates the stairs that use the style, and the viewer draws a temporary
// sample stair built for the selected record. The winder picker loads its names on construction,
// and its answer is read through selectedStyleId.
QorUiDlgStairStyleDict::QorUiDlgStairStyleDict(CWnd* parent, QorDictStairStyle* dictionary)
    : QorUiDlgDictEditor(parent, dictionary)
{
}

QorDbStairStyle* QorUiDlgStairStyleDict::asStairStyle(QorDbDictRecord* record)
{
  return record ? QorDbStairStyle::cast(record) : nullptr;
}

KyDbObjectId QorUiDlgStairStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!asStairStyle(record))
    return {};
  // The id is taken before the record is let go, because the sheet and the recalculation both work
  // from the id.
  const KyDbObjectId id = record->objectId();
  const QorDictRecordLetGo letGo(record);
  QorUiPsStairStyle sheet(this, {id});
  // Any result but IDOK returns a null id and leaves the stairs uncalculated.
  if (sheet.DoModal() != IDOK)
    return {};
  qorRecalculateStairsOfStyle(id);
  return id;
}

std::unique_ptr<QorDict> QorUiDlgStairStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictStairStyle>(database);
}

void QorUiDlgStairStyleDict::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  if (const std::unique_ptr<QorDbStair> stair = qorStairStylePreview(getSelectedRecordId()))
    stream->drawEntity(stair.get(), true);
}

std::unique_ptr<QorDbStair> qorStairStylePreview(KyDbObjectId styleId)
{
  {
    // Opened just to prove that the id names a stair style; the inner block ends the guard before
    // the stair is built. With no such style the result is null and drawInViewer draws nothing.
    KyDbOpenGuard<QorDbStairStyle> style(styleId, KyDbOpenMode::eForRead);
    if (!style)
      return nullptr;
  }
  KyDbDatabase* database = qorWorkingDatabase();
  auto stair = std::make_unique<QorDbStair>();
  qorApplyDefaultLayerKey(stair.get());
  stair->setObjectDefaults(database);
  stair->setDatabaseDefaults(database);
  if (stair->setStyleId(styleId) != Kymo::eOk)
    return nullptr;
  const double metre = qorStairMetreFactor();
  // The rules are edited as a local copy and take effect through setCalculationRules. If either
  // call refuses, the preview carries on with the rules it had. With a metre factor of 1000 the
  // height is 600 and the path below runs to (0, 1000).
  QorStairCalculationRules rules = stair->calculationRules();
  if (rules.setHeight(0.6 * metre) == Kymo::eOk && stair->setCalculationRules(rules) == Kymo::eOk)
    stair->recalculate(QorStairCalculationRules::kBase);
  stair->setLocation(KyGePoint3d::kOrigin);
  auto flight = std::make_unique<QorStairShapeMultiLanding>();
  if (flight->setPathPoints({{0.0, 0.0}, {0.0, metre}}) == Kymo::eOk)
    stair->setShape(std::move(flight));
  stair->update();
  return stair;
}

void qorRecalculateStairsOfStyle(KyDbObjectId styleId)
{
  qorForEachElementOfStyle<QorDbStair>(styleId, [](QorDbStair& stair) {
    // A stair whose calculation fails is skipped without an update, and the rest still get their
    // turn.
    if (stair.calculator().calculate() == Kymo::eOk)
      stair.update();
  });
}

QorUiDlgStairWinderStyleSelect::QorUiDlgStairWinderStyleSelect(CWnd* parent, KyDbObjectId current)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent)
{
  QorDictStairWinderStyle winders(qorWorkingDatabase());
  if (!winders.isValid(false))
    return;
  winders.getNameIdList(mStyles);
  // An unknown current style gives -1, which SetCurSel takes as no selection.
  if (!mStyles.findId(current, mChosen))
    mChosen = -1;
}

void QorUiDlgStairWinderStyleSelect::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  DDX_Control(dx, kList, mList);
}

BOOL QorUiDlgStairWinderStyleSelect::OnInitDialog()
{
  const BOOL result = QorUiDlgWorksheet::OnInitDialog();
  for (int i = 0; i < mStyles.count(); ++i) {
    // Rows follow the order of mStyles, since OnOK reads the row number back as an index into it.
    QorRmCString name;
    KyDbObjectId id;
    if (mStyles.getAt(i, name, id))
      mList.AddString(name.str().c_str());
  }
  mList.SetCurSel(mChosen);
  return result;
}

void QorUiDlgStairWinderStyleSelect::OnOK()
{
  // Copied while the list control still exists, so selectedStyleId can answer after the dialog has
  // closed. With no row selected this is -1, which yields a null id there.
  mChosen = mList.GetCurSel();
  QorUiDlgWorksheet::OnOK();
}

KyDbObjectId QorUiDlgStairWinderStyleSelect::selectedStyleId() const
{
  QorRmCString name;
  KyDbObjectId id;
  if (mChosen < 0 || !mStyles.getAt(mChosen, name, id))
    return {};
  return id;
}
