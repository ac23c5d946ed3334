// QorStreamGeoToAcis.cpp - uniting bodies and handing them to the host as
// 3d solids through the modeller's text form.
#include "QorStreamGeoToAcis.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixStorage.h"
#include "KyDb3dSolid.h"
#include "KyDbDatabase.h"
#include "KyDbSolidReader.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyWinTempFiles.h"
#include "QorClassInfoRecord.h"
#include "QorModelerDiagnostics.h"
#include "QorPanelsApp.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"

// Collects the bodies drawn into it and turns their union into host solids by way of a temporary
// text file. drawBody() only queues copies in mPending; writeSat() unites them into mBody and
// saves that, and readBack() loads the file, sets the properties and appends the solids to the
// current space. convert() runs both steps and counts the outcome. mBody keeps its content after a
// conversion, so reset() has to come before the next group of objects or the old bodies are
// written again.
KYRX_DEFINE_MEMBERS(QorStreamGeoToAcis, QorStreamKymo, kQorRxProxyFlags, nullptr)
QOR_CLASS_INFO(QorStreamGeoToAcis, QorStreamKymo, gQorPanelsModule, -1, -1);

namespace {

/// Hands the modeller a 3d solid's image as it asks for it.
class ImageChannel : public Formix::SaveRestoreCallback {
public:
  explicit ImageChannel(const std::vector<std::uint8_t>& bytes) : mBytes(bytes) {}
  void saveBytes(const void*, std::size_t) override {}
  // Hands out at most what is left, so mAt never passes the end and the subtraction can't wrap. An
  // image of 10 bytes asked for 6 at a time gives 6, then 4, then 0.
  std::size_t restoreBytes(void* buffer, std::size_t count) override
  {
    const std::size_t n = std::min(count, mBytes.size() - mAt);
    std::memcpy(buffer, mBytes.data() + mAt, n);
    mAt += n;
    return n;
  }

private:
  const std::vector<std::uint8_t>& mBytes;
  std::size_t mAt = 0;
};

/// The modeller's check of a 3d solid: its image restores to a valid body
/// with faces. Other entities pass.
bool modelerAccepts(const KyDbEntity& entity)
{
  const auto* solid = KyDb3dSolid::cast(&entity);
  if (!solid)
    return true;
  try {
    Formix::Body body;
    ImageChannel in(solid->bodyBytes());
    body.restore(in);
    return !body.isNull() && body.isValid();
  } catch (Formix::ErrorCode) {
    return false;
  }
}

// With 0 as its number GetTempFileNameA creates the file too, which keeps the name taken. On
// failure the path is empty, and writeSat() then answers false.
std::string newTempPath()
{
  char folder[260] = {};
  char name[260] = {};
  if (GetTempPathA(sizeof(folder), folder) == 0 || GetTempFileNameA(folder, "WVD", 0, name) == 0)
    return {};
  return name;
}

} // namespace

QorStreamGeoToAcis::QorStreamGeoToAcis(KyDbDatabase* database)
    : QorStreamKymo(database), mTempPath(newTempPath()), mBody(std::make_unique<Formix::Body>())
{
  setSkipFrozenLayers(false);
  setSkipOffLayers(false);
  setResolveByBlock(true);
  setResolveByLayerColors(true);
}

QorStreamGeoToAcis::~QorStreamGeoToAcis()
{
  // A file no conversion wrote, or one whose write failed, would be left over.
  if (!mTempPath.empty()) {
    std::error_code ignored;
    std::filesystem::remove(mTempPath, ignored);
  }
}

void QorStreamGeoToAcis::reset()
{
  mBody->init(true);
  mPending.clear();
}

void QorStreamGeoToAcis::resetCounters()
{
  mConverted = mFailed = 0;
}

void QorStreamGeoToAcis::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap*)
{
  try {
    mPending.push_back(body);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
  }
}

// Puts the stream's own body first, so the list is never empty and front() below is valid. Each
// round halves the list, and an odd last body moves on as it is: a, b, c, d, e become ab, cd, e,
// then abcd, e, then abcde.
void QorStreamGeoToAcis::unitePending()
{
  mPending.insert(mPending.begin(), std::move(*mBody));
  while (mPending.size() > 1) {
    std::vector<Formix::Body> united;
    for (std::size_t i = 0; i < mPending.size(); i += 2) {
      united.push_back(std::move(mPending[i]));
      if (i + 1 == mPending.size())
        continue;
      try {
        united.back() += mPending[i + 1];
      } catch (Formix::ErrorCode code) {
        // What failed to unite is left out; the rest goes on.
        qorReportModelerError(code);
      }
    }
    mPending = std::move(united);
  }
  *mBody = std::move(mPending.front());
  mPending.clear();
}

// The file goes after each conversion but its path stays, and the next writeSat() creates it again
// under the same name.
void QorStreamGeoToAcis::convert()
{
  if (!writeSat()) {
    ++mFailed;
    return;
  }
  const bool added = readBack();
  ++(added ? mConverted : mFailed);
  std::error_code ignored;
  std::filesystem::remove(mTempPath, ignored);
}

bool QorStreamGeoToAcis::writeSat()
{
  std::FILE* file = mTempPath.empty() ? nullptr : std::fopen(mTempPath.c_str(), "w+t");
  if (!file)
    return false;
  bool saved = true;
  // United only once the file is open: if it can't be opened, the queued bodies stay as they are.
  unitePending();
  try {
    mBody->save(file, true);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    saved = false;
  }
  // The file is closed whether or not the save worked. The result of closing counts as well,
  // because buffered text may only reach the disk then.
  return std::fclose(file) == 0 && saved;
}

bool QorStreamGeoToAcis::readBack()
{
  std::vector<std::unique_ptr<KyDbEntity>> entities;
  if (kydbReadSolids(mTempPath, entities) != Kymo::eOk)
    return false;
  for (const auto& entity : entities)
    applyProperties(*entity);
  return appendEntities(std::move(entities)) > 0;
}

// The defaults come first because they would overwrite the values set after them. A null layer or
// linetype leaves the default in place.
void QorStreamGeoToAcis::applyProperties(KyDbEntity& entity) const
{
  entity.setDatabaseDefaults(database());
  if (!currentLayer().isNull())
    entity.setLayer(currentLayer());
  entity.setColorIndex(currentColorIndex());
  if (!currentLinetype().isNull())
    entity.setLinetype(currentLinetype());
  entity.setLineWeight(currentLineWeight());
  entity.setLinetypeScale(currentLinetypeScale());
}

int QorStreamGeoToAcis::appendEntities(std::vector<std::unique_ptr<KyDbEntity>> entities)
{
  if (entities.empty())
    return 0;
  KyDbOpenGuard<KyDbBlockTableRecord> space =
      qorOpenCurrentSpace(KyDbOpenMode::eForWrite, database());
  if (!space)
    return 0;
  int appended = 0;
  for (auto& entity : entities) {
    // A refused solid stays in the vector and is destroyed with it when the method returns.
    if (!modelerAccepts(*entity))
      continue;
    KyDbObjectId id;
    if (const Kymo::ErrorStatus es = space->appendKyDbEntity(id, std::move(entity));
        es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      continue;
    }
    ++appended;
  }
  return appended;
}
