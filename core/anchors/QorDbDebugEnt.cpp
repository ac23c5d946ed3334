// QorDbDebugEnt.cpp - the debug entity, its filing and explosion, and the
// leak-report switch.
#include "QorDbDebugEnt.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "KyWinRegistry.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorFilingConvention.h"
#include "QorObjRelGraph.h"
#include "QorResbufList.h"

namespace {
// Two points and a colour: the least a segment takes in a file.
constexpr std::size_t kSegmentBytes = 2 * 3 * sizeof(double) + sizeof(std::uint16_t);

// The lengths must match too, so "yes " isn't "yes". The casts matter because tolower is undefined
// for a negative char.
bool equalsIgnoringCase(const char* text, const char* word)
{
  const std::string a(text), b(word);
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDebugEnt, QorDbEntity, 25, 0, 895, []() -> KyRxObject* { return new QorDbDebugEnt; },
    "QORDBDEBUGENT", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDebugEnt, QorDbEntity, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorStreamDebug, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamDebug; })
QOR_CLASS_INFO(QorStreamDebug, QorStreamKymo, gQorCoreModule, -1, -1);

void QorDbDebugEnt::addSegment(const KyGePoint3d& start, const KyGePoint3d& end,
                               std::uint16_t color)
{
  mSegments.push_back({start, end, color});
}

Kymo::ErrorStatus QorDbDebugEnt::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeUInt16(kVersion);
  filer->writeInt32(static_cast<std::int32_t>(mSegments.size()));
  for (const Segment& segment : mSegments) {
    filer->writePoint3d(segment.start);
    filer->writePoint3d(segment.end);
    filer->writeUInt16(segment.color);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDebugEnt::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint16_t version = 0;
  filer->readUInt16(&version);
  if (version > kVersion)
    return Kymo::eMakeMeProxy;
  // version starts at 0, so a read that failed without setting it also ends here, with the filer's
  // status and the segments untouched.
  if (version == 0)
    return filer->filerStatus();
  std::int32_t count = 0;
  filer->readInt32(&count);
  // The count is checked before any memory is taken for it. A segment needs 2 * 3 * 8 + 2 = 50
  // bytes, so with 120 bytes left a count of 2 passes and 3 is refused. Dividing the bytes left,
  // and not multiplying the count, keeps the test from overflowing.
  if (count < 0 || static_cast<std::size_t>(count) > filer->bytesRemaining() / kSegmentBytes)
    return Kymo::eInvalidInput;
  // The segments are read into a local list and moved over only once the filer reports no error,
  // so a read that breaks off leaves mSegments as it was.
  std::vector<Segment> read(static_cast<std::size_t>(count));
  for (Segment& segment : read) {
    filer->readPoint3d(&segment.start);
    filer->readPoint3d(&segment.end);
    filer->readUInt16(&segment.color);
  }
  if (auto es = filer->filerStatus(); es != Kymo::eOk)
    return es;
  mSegments = std::move(read);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDebugEnt::transformBy(const KyGeMatrix3d& xform)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (Segment& segment : mSegments) {
    segment.start.transformBy(xform);
    segment.end.transformBy(xform);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus
QorDbDebugEnt::explodeSegments(std::vector<std::unique_ptr<KyDbEntity>>& pieces) const
{
  // Lines are added behind whatever pieces already holds, and the caller owns them. An entity
  // without segments adds none and still returns eOk.
  for (const Segment& segment : mSegments) {
    auto line = std::make_unique<KyDbLine>(segment.start, segment.end);
    line->setColorIndex(segment.color, true);
    pieces.push_back(std::move(line));
  }
  return Kymo::eOk;
}

void qorPrintDxfGroup(const KyRxClass* cls, const resbuf* group)
{
  if (!group)
    return;
  std::string code, value;
  qorFormatResbuf(group, code, value);
  // Short codes are padded on the right so the dots line up: "8" prints as "(8   . value)". Longer
  // codes are left whole.
  if (code.size() < 3)
    code.resize(3, ' ');
  const std::string text = "(" + code + " . " + value + ")";
  kyutPrintf("\n%-40s  [%-20s]", text.c_str(), cls ? cls->name().c_str() : "");
}

void qorEraseDebugEntities(KyDbDatabase* database)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  const QorObjRelGraph* graph = services ? services->relationGraph(database) : nullptr;
  if (!graph)
    return;
  KyDbObjectIdArray ids;
  // The ids are collected first and the entities erased afterwards, so the graph isn't being
  // walked while entities go.
  graph->getObjectsOfClass(QorDbDebugEnt::desc(), ids, false);
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbDebugEnt> entity(id, KyDbOpenMode::eForWrite); entity)
      entity->erase();
}

bool qorIsLeakReportOn()
{
  HKEY opened = nullptr;
  if (kyRegOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Marvolen\\KyLeak", KEY_READ, &opened) ==
      ERROR_SUCCESS) {
    const KyRegKeyPtr key(opened);
    DWORD type = 0, value = 0, size = sizeof value;
    // Once the key opens, it alone decides: a missing ShowLeakage, one that isn't a REG_DWORD, or
    // a 0 gives false, even if the environment says "yes".
    return kyRegQueryValue(key.get(), "ShowLeakage", &type, reinterpret_cast<BYTE*>(&value),
                           &size) == ERROR_SUCCESS &&
           type == REG_DWORD && value != 0;
  }
  const char* show = std::getenv("ShowLeakage");
  // An unset variable gives false, and so does any other word, such as "1" or "true".
  return show && (equalsIgnoringCase(show, "pass") || equalsIgnoringCase(show, "yes"));
}
