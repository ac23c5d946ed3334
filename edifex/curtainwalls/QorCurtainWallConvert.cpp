// QorCurtainWallConvert.cpp - "QorCurtainWallConvertWall" and
// "QorCurtainWallReference", and their tool forms "QorCurtainWallToolToWalls"
// and "QorCurtainWallToolToLinework": curtain walls from walls and on
// curves, each conversion one command and one UNDO step.
#include "QorCurtainWallConvert.h"

#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDb2dPolyline.h"
#include "KyDbEntity.h"
#include "KyDbRay.h"
#include "KyGeCircArc3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorEdifexKeywords.h"
#include "QorEdifexStyles.h"
#include "QorLayers.h"
#include "QorPanelsDocReactor.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorUiDlgGenericDefId.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrEntity.h"
#include "QorWallChainGeometry.h"

namespace {

constexpr unsigned kSelectWallsText = 6196;
constexpr unsigned kJustifyPromptText = 6034;
constexpr unsigned kEraseQuestionText = 3794;
constexpr unsigned kConvertedText = 3536;
constexpr unsigned kNotAppendedText = 3539;
constexpr unsigned kSelectCurveText = 6103;
constexpr unsigned kPolyline2dText = 3816;
constexpr unsigned kUnusableCurveText = 7174;
constexpr unsigned kStyleTitleText = 6849;
constexpr unsigned kStyleLabelText = 6035;

/// The faces of the wall from its baseline; none without a style.
std::optional<QorWallFaceOffsets> faceOffsets(const QorDbWall& wall)
{
  QorDbWallStyle* style = wall.openStyle();
  if (!style)
    return std::nullopt;
  const QorWallFaceOffsets faces = wall.getFaceOffsets(style);
  wall.closeStyle(style);
  return faces;
}

/// How far to the left of the wall's baseline the curtain wall runs.
std::optional<double> sideOffset(const QorDbWall& wall, QorCurtainWallOnWall side)
{
  if (side == QorCurtainWallOnWall::kBaseline)
    return 0.0;
  const std::optional<QorWallFaceOffsets> faces = faceOffsets(wall);
  if (!faces)
    return std::nullopt;
  switch (side) {
  case QorCurtainWallOnWall::kLeft:
    return faces->first;
  case QorCurtainWallOnWall::kRight:
    return faces->second;
  default:
    return (faces->first + faces->second) / 2.0;
  }
}

Kymo::ErrorStatus placeAlong(QorDbCurtainWallLayout& curtainWall, const QorDbWall& wall,
                             double offset)
{
  const KyGeVector3d normal = wall.baselineNormal();
  if (wall.curveType() == QorDbWall::kStraight) {
    const QorChainBaseline line = qorOffsetLine(wall.startPoint(), wall.endPoint(), normal, offset);
    return curtainWall.setBaseline(line.start, line.end, normal);
  }
  const QorChainBaseline moved =
      qorOffsetArc(wall.startPoint(), wall.midPoint(), wall.endPoint(), normal, offset);
  KyGeCircArc3d arc;
  if (arc.set(moved.start, moved.mid, moved.end) != Kymo::eOk)
    return Kymo::eInvalidInput;
  return curtainWall.setArcBaseline(arc, normal);
}

/// The style the user chooses in the drawing's list; false when cancelled.
bool chooseStyle(KyDbObjectId& chosen)
{
  QorDictCurtainWallLayoutStyle dictionary(qorWorkingDatabase());
  return qorChooseGridAssemblyStyle(dictionary, kStyleTitleText, kStyleLabelText, chosen);
}

/// The justification asked for, Enter taking the baseline; none when cancelled.
std::optional<QorCurtainWallOnWall> askSide()
{
  static constexpr QorEdifexKeywordRow kSides[] = {{5646, "Left", 5046},
                                                   {5686, "Right", 5085},
                                                   {5604, "Center", 5011},
                                                   {5602, "Baseline", 5009}};
  const int index = qorAskEdifexKeyword(kSides, 3, kJustifyPromptText);
  if (index < 0)
    return std::nullopt;
  return static_cast<QorCurtainWallOnWall>(index);
}

/// The curtain wall is appended; the wall is erased when asked and it was.
bool convertOne(KyDbObjectId id, QorCurtainWallOnWall side, KyDbObjectId style, bool erase,
                QorToolBase* tool, KyDbObjectIdArray& made)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  if (wall.status() != Kymo::eOk)
    return true; // skipped: it stays as it is
  std::unique_ptr<QorDbCurtainWallLayout> curtainWall =
      qorCurtainWallFromWall(*wall.get(), side, qorWorkingDatabase());
  if (!curtainWall)
    return true;
  if (!style.isNull())
    curtainWall->setStyleId(style);
  qorApplyDefaultLayerKey(curtainWall.get());
  if (tool)
    qorApplyToolToNewObject(tool, curtainWall.get(), 1, 6);
  KyDbObjectId newId;
  if (qorAppendCurtainWall(std::move(curtainWall), newId) != Kymo::eOk)
    return false;
  made.push_back(newId);
  if (erase && wall->upgradeOpen() == Kymo::eOk)
    wall->erase();
  return true;
}

} // namespace

Kymo::ErrorStatus qorAppendCurtainWall(std::unique_ptr<QorDbCurtainWallLayout> wall,
                                       KyDbObjectId& id)
{
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(wall), id); es != Kymo::eOk)
    return es;
  // Laid out where it stands, among the drawing's styles.
  if (KyDbOpenGuard<QorDbCurtainWallLayout> added(id, KyDbOpenMode::eForWrite); added)
    added->update();
  return Kymo::eOk;
}

std::unique_ptr<QorDbCurtainWallLayout>
qorCurtainWallFromWall(const QorDbWall& wall, QorCurtainWallOnWall side, KyDbDatabase* database)
{
  const std::optional<double> offset = sideOffset(wall, side);
  if (!offset)
    return nullptr;
  auto curtainWall = std::make_unique<QorDbCurtainWallLayout>();
  curtainWall->setDatabaseDefaults(database);
  curtainWall->setObjectDefaults(database);
  // The height first: the lines are judged against it.
  if (placeAlong(*curtainWall, wall, *offset) != Kymo::eOk ||
      curtainWall->setBaseHeight(wall.baseHeight()) != Kymo::eOk)
    return nullptr;
  if (const QorWallCutLine* roof = wall.roofLine())
    curtainWall->setRoofLine(std::make_unique<QorWallCutLine>(*roof));
  if (const QorWallCutLine* floor = wall.floorLine())
    curtainWall->setFloorLine(std::make_unique<QorWallCutLine>(*floor));
  return curtainWall;
}

namespace {

/// The walls the user selects become curtain walls; the tool's settings,
/// when there is one, in place of a chosen style.
void convertWalls(QorToolBase* tool)
{
  QorUiPrEntitySet select(qorEdifexText(kSelectWallsText).c_str());
  select.addClass(QorDbWall::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  const KyDbObjectIdArray walls = select.objectIds();
  const std::optional<QorCurtainWallOnWall> side = askSide();
  KyDbObjectId style;
  int erase = 0;
  if (!side || (!tool && !chooseStyle(style)) ||
      qorAskYesNo(qorEdifexText(kEraseQuestionText).c_str(), erase, 0) != 3)
    return;
  KyDbObjectIdArray made;
  int refused = 0;
  for (KyDbObjectId id : walls)
    if (!convertOne(id, *side, style, erase == 1, tool, made))
      ++refused;
  if (!made.empty()) {
    qorShowPropertyPalette();
    qorHandIdsToPalette(made);
  }
  qorPrintMessage(qorEdifexAppName(), kConvertedText, static_cast<int>(made.size()));
  if (refused > 0)
    qorPrintMessage(qorEdifexAppName(), kNotAppendedText, refused);
}

/// Runs the conversion with the curtain-wall tool recorded for the current
/// drawing; nothing without one or when the drawing was given a tool of
/// another kind.
void runWithRecordedTool(void (*conversion)(QorToolBase*))
{
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  CComPtr<IUnknown> recorded;
  if (!map || !document || FAILED(map->getPendingTool(document, &recorded)) || !recorded)
    return;
  QorToolBase* tool = qorToolOf(recorded);
  const KyRxClass* cls = nullptr;
  if (tool && tool->entityClass(cls) && cls == QorDbCurtainWallLayout::desc())
    conversion(tool);
}

} // namespace

void qorConvertWallsToCurtainWalls()
{
  convertWalls(nullptr);
}

void qorConvertWallsWithCurtainWallTool()
{
  runWithRecordedTool(&convertWalls);
}

namespace {

/// A curtain wall on the curve the user picks; the tool's settings, when
/// there is one, in place of a chosen style.
void makeOnCurve(QorToolBase* tool)
{
  QorUiPrEntity pick(qorEdifexText(kSelectCurveText).c_str(), nullptr);
  pick.addClass(KyDbCurve::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  {
    KyDbOpenGuard<KyDbCurve> curve(pick.objectId(), KyDbOpenMode::eForRead);
    if (curve.status() != Kymo::eOk)
      return;
    if (KyDb2dPolyline::cast(curve.get())) {
      qorPrintMessage(qorEdifexAppName(), kPolyline2dText);
      return;
    }
    if (KyDbRay::cast(curve.get()) || KyDbXline::cast(curve.get())) {
      qorPrintMessage(qorEdifexAppName(), kUnusableCurveText);
      return;
    }
  }
  auto curtainWall = std::make_unique<QorDbCurtainWallLayout>();
  curtainWall->setDatabaseDefaults(qorWorkingDatabase());
  curtainWall->setObjectDefaults(qorWorkingDatabase());
  KyDbObjectId style;
  if (!tool && !chooseStyle(style))
    return;
  if (curtainWall->setCurveBaseline(pick.objectId()) != Kymo::eOk) {
    qorPrintMessage(qorEdifexAppName(), kUnusableCurveText);
    return;
  }
  if (!style.isNull())
    curtainWall->setStyleId(style);
  qorApplyDefaultLayerKey(curtainWall.get());
  if (tool)
    qorApplyToolToNewObject(tool, curtainWall.get(), 1, 6);
  KyDbObjectId id;
  if (qorAppendCurtainWall(std::move(curtainWall), id) != Kymo::eOk)
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette(KyDbObjectIdArray{id});
}

} // namespace

void qorMakeCurtainWallOnCurve()
{
  makeOnCurve(nullptr);
}

void qorMakeCurtainWallWithCurtainWallTool()
{
  runWithRecordedTool(&makeOnCurve);
}

bool qorChooseGridAssemblyStyle(QorDict& dictionary, unsigned titleText, unsigned labelText,
                                KyDbObjectId& chosen)
{
  QorStrObjIdList styles(false);
  if (dictionary.isValid(false))
    dictionary.getNameIdList(styles);
  QorUiDlgGenericDefId dialog(nullptr, styles, KyDbObjectId(), false);
  dialog.setCaption(qorEdifexText(titleText));
  dialog.setLabel(qorEdifexText(labelText));
  if (dialog.DoModal() != IDOK)
    return false;
  chosen = dialog.getSelectedId();
  return true;
}
