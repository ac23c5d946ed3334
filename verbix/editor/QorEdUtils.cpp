// QorEdUtils.cpp - the shared command helpers over the prompts and the host.
#include "QorEdUtils.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <span>

#include "KyAfxWnd.h"
#include "KyApDocManager.h"
#include "KyCmColor.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbEllipse.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbPlaceHolder.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "QorCurveHelpers.h"
#include "QorDbAccessUtils.h"
#include "QorEdVars.h"
#include "QorKeywordArray.h"
#include "QorResourceManager.h"
#include "QorShortcuts.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPrompt.h"
#include "QorVerbixApp.h"

namespace {

/// Yes (index 0) and No, with the default marked when there is one.
QorKeywordArray yesNo(int defaultIndex)
{
  QorKeywordArray keywords(qorVerbixAppName().data());
  keywords.add(11548u, "Yes", 11544u, 1, 1);
  keywords.add(11547u, "No", 11543u, 1, 1);
  if (defaultIndex >= 0)
    keywords.setDefault(defaultIndex);
  return keywords;
}

std::string trimmedEnd(const char* question)
{
  std::string trimmed = question ? question : "";
  while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
    trimmed.pop_back();
  return trimmed;
}

/// 3 with the answer of the global word entered, 0 for any other.
int answerOf(const QorKeywordArray& keywords, const char* entered, int& answer)
{
  int index = 0;
  if (!keywords.findGlobal(entered, index))
    return 0;
  answer = index == 0 ? 1 : 0;
  return 3;
}

constexpr std::array<double, 12> kMetricScales{1,   5,   10,  20,   50,   75,
                                               100, 200, 500, 1000, 2000, 5000};
constexpr std::array<double, 19> kFootScales{
    0.083333333, 1, 10, 20, 30, 40, 50, 60, 70, 75, 80, 100, 150, 200, 250, 500, 1000, 2000, 5000};
constexpr std::array<double, 14> kInchScales{768, 384, 192, 128, 96, 64, 48,
                                             32,  24,  16,  12,  8,  4,  1};

/// The list of a unit code and the factor its entries are multiplied by.
bool scalesOf(int unitCode, std::span<const double>& list, double& unit)
{
  switch (unitCode) {
  case 2:
  case 23:
  case 24:
  case 25:
    list = kMetricScales;
    unit = unitCode == 2 ? 0.001 : unitCode == 23 ? 0.01 : unitCode == 24 ? 0.1 : 1;
    return true;
  case 30:
    list = kFootScales;
    unit = 1;
    return true;
  case 31:
    list = kInchScales;
    unit = 1;
    return true;
  default:
    return false;
  }
}

/// Temporary vectors between consecutive points, closed when asked.
void drawVectors(const std::vector<KyGePoint3d>& points, bool closed, int colour)
{
  const auto draw = [colour](const KyGePoint3d& a, const KyGePoint3d& b) {
    const double from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    kyedGrDraw(from, to, colour, 0);
  };
  for (std::size_t i = 1; i < points.size(); ++i)
    draw(points[i - 1], points[i]);
  if (closed && points.size() > 2)
    draw(points.back(), points.front());
}

constexpr int kXorInk = -1;

constexpr unsigned kSymbolNameRefused = 11773, kSymbolNameTaken = 11892, kSymbolNameMissing = 11893,
                   kCurveNotClosed = 11896;

/// Asks until the answer is a valid symbol name that `accept` takes (it says
/// why not); 3 with the name, 0 when the prompt is cancelled.
int promptSymbolName(const char* message, KyDbDatabase* db, bool pipeAllowed,
                     const std::function<bool(const std::string&)>& accept, std::string& name)
{
  KyDbDatabase* drawing = db ? db : hostApplicationServices()->workingDatabase();
  for (;;) {
    QorUiPrString prompt(message, kydbGetExtnames(drawing) ? 1 : 0);
    if (prompt.acquire() == kQorPromptFailed)
      return 0;
    const std::string& entered = prompt.value();
    if (kydbSNValid(entered, pipeAllowed) != Kymo::eOk) {
      qorPrintMessage(qorVerbixAppName(), kSymbolNameRefused, entered.c_str());
      continue;
    }
    if (!accept(entered))
      continue;
    name = entered;
    return 3;
  }
}

} // namespace

int qorAskYesNo(const char* question, int& answer, int defaultYes)
{
  const QorKeywordArray keywords = yesNo(defaultYes == 1 ? 0 : 1);
  std::string list, defaultGlobal, defaultDisplay, keywordString;
  keywords.bracketList(list, defaultGlobal, defaultDisplay, true);
  keywords.keywordString(keywordString);
  const std::string message = trimmedEnd(question) + " " + list + " ";
  QorUiPrKeyWordDef prompt(message.c_str(), keywordString.c_str(), defaultGlobal.c_str(),
                           defaultDisplay.c_str());
  if (prompt.acquire() != kQorPromptValue)
    return 0;
  return answerOf(keywords, prompt.keyword(), answer);
}

int qorAskKeywordIndex(const QorKeywordArray& keywords,
                       const std::function<std::string(const std::string& list)>& prompt)
{
  std::string list, keywordString, defaultGlobal, defaultDisplay;
  keywords.bracketList(list, defaultGlobal, defaultDisplay, true);
  keywords.keywordString(keywordString);
  QorUiPrKeyWordDef ask(prompt(list).c_str(), keywordString.c_str(), defaultGlobal.c_str(),
                        defaultDisplay.c_str());
  int index = -1;
  if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
      !keywords.findGlobal(ask.keyword(), index))
    return -1;
  return index;
}

int qorQuestionBox(const char* text, int kind)
{
  const UINT buttons = kind == kQorQuestionYesNoCancel ? MB_YESNOCANCEL
                       : kind == kQorQuestionYesNo     ? MB_YESNO
                                                       : MB_OK;
  return AfxMessageBox(text ? text : "", buttons | MB_ICONQUESTION);
}

int qorAskYesNoDefaultNo(const char* question, int& answer)
{
  return qorAskYesNo(question, answer, 0);
}

int qorAskYesNoNoDefault(const char* question, int& answer)
{
  const QorKeywordArray keywords = yesNo(-1);
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  const std::string message = trimmedEnd(question) + " " + list;
  QorUiPromptKeyWord prompt(message.c_str(), keywordString.c_str());
  if (prompt.prompt() != kQorPromptKeyword)
    return 0;
  return answerOf(keywords, prompt.keyword(), answer);
}

int qorPause(const char* prompt)
{
  char ignored[256] = {};
  const std::string shown = prompt ? prompt : qorVerbixText(11714);
  return kyedGetString(0, shown.c_str(), ignored, sizeof ignored);
}

int qorPromptNewSymbolName(const char* message, const KyRxClass* recordClass, std::string& name,
                           KyDbDatabase* db)
{
  return promptSymbolName(
      message, db, false,
      [&](const std::string& entered) {
        if (!qorHasSymbolTableRecord(recordClass, entered, db))
          return true;
        qorPrintMessage(qorVerbixAppName(), kSymbolNameTaken, entered.c_str());
        return false;
      },
      name);
}

int qorPromptExistingSymbolName(const char* message, const KyRxClass* recordClass,
                                std::string& name, KyDbDatabase* db, bool pipeAllowed)
{
  return promptSymbolName(
      message, db, pipeAllowed,
      [&](const std::string& entered) {
        if (qorHasSymbolTableRecord(recordClass, entered, db))
          return true;
        qorPrintMessage(qorVerbixAppName(), kSymbolNameMissing, entered.c_str());
        return false;
      },
      name);
}

bool qorSelectEntity(const char* prompt, KyDbObjectId& id)
{
  const std::string shown = prompt ? prompt : qorVerbixText(11841);
  ads_name entity;
  double point[3] = {};
  if (kyedEntSel(shown.c_str(), entity, point) != kKyEdNormal) {
    qorPrintMessage(qorVerbixAppName(), 11818);
    return false;
  }
  if (const Kymo::ErrorStatus status = kydbGetObjectId(id, entity); status != Kymo::eOk) {
    qorTraceErrorStatus(status);
    return false;
  }
  return true;
}

KyDbEntity* qorPickAndOpenEntity(const char* prompt, KyDbOpenMode mode)
{
  KyDbObjectId id;
  return qorSelectEntity(prompt, id) ? qorOpenEntityInMode(id, mode) : nullptr;
}

bool qorSelectClosedCurve(const std::string& prompt, KyDbObjectId& id)
{
  for (;;) {
    QorUiPrEntity pick(prompt.c_str(), nullptr);
    for (const KyRxClass* outline :
         {KyDbPolyline::desc(), KyDbCircle::desc(), KyDbEllipse::desc(), KyDbSpline::desc()})
      pick.addClass(outline, 1);
    if (pick.acquire() != kQorPromptValue)
      return false;
    if (qorIsClosedCurveEntity(pick.objectId())) {
      id = pick.objectId();
      return true;
    }
    qorPrintMessage(qorVerbixAppName(), kCurveNotClosed);
  }
}

bool qorSelectEntityOrHandle(KyDbObjectId& id)
{
  QorUiPrEntity pick(qorVerbixText(11760).c_str(), nullptr);
  pick.setAllowNone(1);
  const int picked = pick.acquire();
  if (picked == kQorPromptValue) {
    id = pick.objectId();
    return true;
  }
  if (picked != kQorPromptNone)
    return false;
  QorUiPrString handle(qorVerbixText(11759).c_str(), 0);
  if (handle.acquire() != kQorPromptValue || handle.value().empty())
    return false;
  // Reported once, by the message below.
  if (qorGetObjectIdFromHandleText(hostApplicationServices()->workingDatabase(), handle.value(), id,
                                   false) == Kymo::eOk)
    return true;
  qorPrintMessage(qorVerbixAppName(), 11758);
  return false;
}

int qorPickPoints(std::vector<KyGePoint3d>& points)
{
  QorUiPromptPoint first(qorVerbixText(11845).c_str(), nullptr);
  first.allowEmpty = 1;
  int result = first.prompt();
  if (result == kQorPromptValue)
    points.push_back(first.point());
  while (result == kQorPromptValue) {
    QorUiPromptPoint next(qorVerbixText(11844).c_str(), nullptr, points.back());
    next.allowEmpty = 1;
    result = next.prompt();
    if (result != kQorPromptValue || next.point().isEqualTo(points.back()))
      continue;
    drawVectors({points.back(), next.point()}, false, kXorInk);
    points.push_back(next.point());
  }
  if (points.size() < 2) {
    qorPrintMessage(qorVerbixAppName(), 11811);
    return 3;
  }
  // Drawn again in exclusive-or ink, the vectors leave the screen.
  drawVectors(points, false, kXorInk);
  return 0;
}

bool qorSetPickfirst(const std::vector<KyDbObjectId>& ids)
{
  kyedSSSetFirst(nullptr, nullptr);
  ads_name set;
  kyedSSAdd(nullptr, nullptr, set);
  for (KyDbObjectId id : ids) {
    ads_name entity;
    if (kydbGetAdsName(entity, id) == Kymo::eOk)
      kyedSSAdd(entity, set, set);
  }
  const bool taken = kyedSSSetFirst(set, set) == kKyEdNormal;
  kyedSSFree(set);
  return taken;
}

bool qorSetPickfirst(KyDbObjectId id)
{
  return qorSetPickfirst(std::vector<KyDbObjectId>{id});
}

void qorGrDrawPolyline(const std::vector<KyGePoint3d>& points, bool closed, bool highlightColour)
{
  drawVectors(points, closed, highlightColour ? 6 : 7);
}

int qorFindFile(const char* name, std::string& fullPath)
{
  char found[512] = {};
  if (kyedFindFile(name, found, sizeof found) != kKyEdNormal) {
    std::string warning;
    QorResourceManager::formatString(warning, qorVerbixAppName(), 11734, name ? name : "");
    qorShowWarning(warning.c_str());
    return 3;
  }
  fullPath = found;
  return 0;
}

int qorGetFileNavDialog(bool saveForm, const char* title, const char* defaultName,
                        const char* extension, std::string& chosen, int directoryFlag,
                        int anyExtensionFlag)
{
  int flags = kKyEdFileNoWarning;
  if (saveForm)
    flags |= kKyEdFileSave;
  if (anyExtensionFlag)
    flags |= kKyEdFileAnyExt;
  if (directoryFlag)
    flags |= kKyEdFileFolder;
  resbuf* result = nullptr;
  const int answered =
      kyedGetFileNavDialog(title, defaultName, extension, "WVD_DEFAULTFNAME", flags, &result);
  const KyResBufPtr owned(result);
  if (answered != kKyEdNormal || !result || result->restype != RTSTR || !result->resval.rstring)
    return 3;
  chosen = result->resval.rstring;
  return 0;
}

int qorGetOpenFileName(const char* title, const char* defaultName, const char* extension,
                       std::string& chosen, int directoryFlag, int anyExtensionFlag)
{
  return qorGetFileNavDialog(false, title, defaultName, extension, chosen, directoryFlag,
                             anyExtensionFlag);
}

int qorGetSaveFileName(const char* title, const char* defaultName, const char* extension,
                       std::string& chosen, int directoryFlag, int anyExtensionFlag)
{
  return qorGetFileNavDialog(true, title, defaultName, extension, chosen, directoryFlag,
                             anyExtensionFlag);
}

int qorGetDrawingFileName(KyDbDatabase* db, std::string& name)
{
  if (!db)
    return Kymo::eNoDatabase;
  if (const KyApDocument* document = kyDocManagerPtr()->document(db)) {
    name = document->fileName();
    return Kymo::eOk;
  }
  db->getFilename(name);
  return Kymo::eOk;
}

bool qorExtendedNames()
{
  return kydbGetExtnames(hostApplicationServices()->workingDatabase());
}

std::string& qorLineweightText(int lineweight, std::string& text)
{
  switch (lineweight) {
  case KyDb::kLnWtByLayer:
    return text = kydbGetReservedString(KyDb::kByLayer, true);
  case KyDb::kLnWtByBlock:
    return text = kydbGetReservedString(KyDb::kByBlock, true);
  case KyDb::kLnWtByLwDefault:
    return text = kydbGetReservedString(KyDb::kDefault, true);
  default:
    break;
  }
  int millimetres = 1;
  qorGetSysVarInt("LWUNITS", &millimetres);
  std::array<char, 64> shown{};
  if (millimetres == 0)
    std::snprintf(shown.data(), shown.size(), " %.3f%s", lineweight * 0.0003937007874015748, "\"");
  else
    std::snprintf(shown.data(), shown.size(), "%3.2f %s", lineweight * 0.01, "mm");
  return text = shown.data();
}

bool qorScaleFactorFromIndex(int unitCode, int index, double& factor)
{
  std::span<const double> list;
  double unit = 1;
  if (!scalesOf(unitCode, list, unit) || index < 0 || std::size_t(index) >= list.size())
    return false;
  factor = list[std::size_t(index)] * unit;
  return true;
}

bool qorScaleIndexFromFactor(int unitCode, double factor, int& index)
{
  index = 0;
  std::span<const double> list;
  double unit = 1;
  if (!scalesOf(unitCode, list, unit))
    return false;
  const double entry = factor / unit;
  std::size_t from = 0;
  if (unitCode == 30) {
    if (std::abs(entry - 1.0 / 12) <= 1e-8)
      return true;
    from = 1;
  }
  for (std::size_t i = from; i < list.size(); ++i)
    if (std::abs(list[i] - entry) <= 1e-8) {
      index = int(i);
      return true;
    }
  return false;
}

std::unordered_map<KyDbObjectId, KyDbObjectIdArray> qorBlockReferencesByBlock(KyDbDatabase* db)
{
  std::unordered_map<KyDbObjectId, KyDbObjectIdArray> references;
  KyDbOpenGuard<KyDbBlockTable> table(db ? db->blockTableId() : KyDbObjectId(),
                                      KyDbOpenMode::eForRead);
  if (!table)
    return references;
  KyDbIdIterator blocks = table->newIterator();
  for (blocks.start(); !blocks.done(); blocks.step()) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(blocks.objectId(), KyDbOpenMode::eForRead);
    if (!block)
      continue;
    KyDbIdIterator it = block->newIterator();
    for (it.start(); !it.done(); it.step())
      if (KyDbOpenGuard<KyDbBlockReference> reference(it.objectId(), KyDbOpenMode::eForRead);
          reference)
        references[reference->blockTableRecord()].push_back(it.objectId());
  }
  return references;
}

int qorHandIdsToPalette(const KyDbObjectIdArray& ids)
{
  return !ids.empty() && qorSetPickfirst(ids) ? 1 : 0;
}
