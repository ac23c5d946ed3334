// QorClipVolCommands.cpp - the stand-in commands that place a clip volume and
// the result of its cut.
#include "QorClipVolCommands.h"

#include <string>

#include "KyDbDatabase.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGePlane.h"
#include "KyResBuf.h"
#include "QorDbAccessUtils.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDispRepDicts.h"
#include "QorGraphicsStorage.h"
#include "QorLayers.h"
#include "QorMassElemOpsCommand.h"
#include "QorSpaces.h"

namespace {
// Both commands are registered under this one group name, so removing the group takes them away
// together.
constexpr const char* kClipVolCommandGroup = "QOR_CLIP_VOLUMES";

/// Subdivision distances from the cut line until Enter; each must lie
/// inside the volume's depth. False when cancelled.
bool askClipVolSubdivisions(QorDbClipVol& volume)
{
  // Each distance goes into the volume as soon as it is accepted. A cancel therefore leaves the
  // earlier ones in place, which does no harm as the caller then drops the whole volume before it
  // reaches the drawing.
  for (;;) {
    double distance = 0.0;
    // Set again on each pass because it governs the request that follows; zero and negative
    // distances are refused there, and the upper limit is checked below.
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
    const int result =
        kyedGetDist(nullptr, "\nSubdivision distance from the cut line <done>: ", distance);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    // A distance equal to the depth is refused too, since the zone behind it would have no depth:
    // with a depth of 5000, 4999 passes and 5000 asks again.
    if (distance >= volume.length1()) {
      std::string depth;
      kydbRToS(volume.length1(), -1, -1, depth);
      kyutPrintf("\nA subdivision must lie within the volume's depth of %s.", depth.c_str());
      continue;
    }
    volume.addSubdivision(distance);
  }
}

/// The height with the registry's default offered, or subdivisions first;
/// false when cancelled.
bool askClipVolHeight(QorDbClipVol& volume)
{
  for (;;) {
    // Read anew on each pass and preset before the request, so Enter falls through to setHeight
    // with the value the prompt offers.
    double height = volume.height();
    std::string shown;
    kydbRToS(height, -1, -1, shown);
    const std::string prompt = "\nHeight or [Subdivide] <" + shown + ">: ";
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, "Subdivide");
    const int result = kyedGetDist(nullptr, prompt.c_str(), height);
    if (result == kKyEdKeyword) {
      if (!askClipVolSubdivisions(volume))
        return false;
      // After the subdivisions the height is still open, so the loop puts the same question again;
      // the command goes on once a height is typed or accepted.
      continue;
    }
    if (result != kKyEdNormal && result != kKyEdNone)
      return false;
    volume.setHeight(height);
    return true;
  }
}

void addClipVol()
{
  KyGePoint3d first, second;
  if (kyedGetPoint(nullptr, "\nFirst point of the cut line: ", first) != kKyEdNormal ||
      kyedGetPoint(&first, "\nSecond point of the cut line: ", second) != kKyEdNormal)
    return;
  // The cut line lies flat at the first point's elevation.
  second.z = first.z;
  KyDbDatabase* db = qorWorkingDatabase();
  // The pointer owns the volume until it is appended, so each early return below frees it and
  // leaves no half-made volume in the drawing.
  auto volume = std::make_unique<QorDbClipVol>();
  // Must come before the prompts: the height offered and the depth that limits the subdivisions
  // are both read from the volume.
  volume->setObjectDefaults(db);
  qorApplyDefaultLayerKey(volume.get());
  if (volume->setVerticesInPlane({first, second}, KyGePlane(first, KyGeVector3d::kZAxis)) !=
      Kymo::eOk) {
    kyutPrintf("\nThe cut line needs two different points.");
    return;
  }
  if (!askClipVolHeight(*volume))
    return;
  // Done after the last prompt that can cancel the command, and before the model set's id is asked
  // for. Without a display set generateResult refuses to cut.
  qorEnsureDefaultDispRepSets(db);
  volume->setDispRepSetId(qorModelDispRepSetId(db));
  // An empty selection is accepted: the volume is then added with no objects and the closing
  // message counts none.
  const std::vector<KyDbObjectId> picked = qorPickObjects("\nSelect objects to cut: ");
  volume->setObjectIds(picked);
  KyDbObjectId id;
  // The volume is moved away here, so the messages after it work from the id and the picked list
  // and not from the pointer.
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(volume), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe clip volume could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nClip volume %s added cutting %s.", id.handle().text().c_str(),
             kyutCounted(static_cast<long long>(picked.size()), "object").c_str());
}

// Gives a null id when the pick is cancelled, misses or hits another kind of object; that last
// case alone prints a message. The volume is opened just to test its type and closed again, so
// callers open it themselves in the mode they need.
KyDbObjectId pickClipVol()
{
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel("\nSelect a clip volume: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return {};
  QorDbClipVol* volume = nullptr;
  if (QorDbClipVol::open(volume, id, KyDbOpenMode::eForRead) != Kymo::eOk) {
    kyutPrintf("\nThat is no clip volume.");
    return {};
  }
  volume->close();
  return id;
}

/// Where the result goes: at the volume (its records where they were cut)
/// or moved to a picked point; false when cancelled.
bool askResultOffset(KyDbObjectId volumeId, KyGeVector3d& offset)
{
  KyGePoint3d point;
  // On Enter the offset is left as the caller passed it, so the caller has to hand in a zero
  // vector for the result to stay at the volume.
  const int result = kyedGetPoint(nullptr, "\nResult position <at the volume>: ", point);
  if (result == kKyEdNone)
    return true;
  if (result != kKyEdNormal)
    return false;
  KyDbOpenGuard<QorDbClipVol> volume(volumeId, KyDbOpenMode::eForRead);
  // A displacement and not a position: with the volume at (100, 50, 0) and a pick at (600, 50, 0)
  // it becomes (500, 0, 0).
  offset = point - volume->location();
  return true;
}

void addClipVolResult()
{
  const KyDbObjectId volumeId = pickClipVol();
  if (volumeId.isNull())
    return;
  KyGeVector3d offset;
  if (!askResultOffset(volumeId, offset))
    return;
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  {
    // The block closes the volume again before the result is built and appended; the records are
    // held outside it and outlive the guard.
    KyDbOpenGuard<QorDbClipVol> volume(volumeId, KyDbOpenMode::eForRead);
    KyGeMatrix3d section;
    // The empty request asks for no outline, kept bodies or progress, so the section matrix isn't
    // filled in and goes unused.
    if (const Kymo::ErrorStatus es = volume->generateResult(records, {}, section);
        es != Kymo::eOk) {
      kyutPrintf("\nThe clip volume cuts nothing: it needs a display set and a cut line.");
      return;
    }
  }
  // Counted before the records are moved into the result, for the closing message.
  const std::size_t count = records.size();
  auto result = std::make_unique<QorDbClipVolRes>();
  result->setObjectDefaults(qorWorkingDatabase());
  qorApplyDefaultLayerKey(result.get());
  result->setStoredGraphics(std::move(records));
  result->setClipVolumeId(volumeId);
  // The stored pieces keep the coordinates they were cut at, so the location holds just the shift:
  // the origin for a result at the volume, (500, 0, 0) for one moved 500 along x.
  result->setLocation(KyGePoint3d::kOrigin + offset);
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(result), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe clip volume result could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nClip volume result %s added with %s.", id.handle().text().c_str(),
             kyutCounted(static_cast<long long>(count), "piece").c_str());
}
} // namespace

void qorAddClipVolCommands()
{
  kyedRegCmds()->addCommand(kClipVolCommandGroup, "QorClipVolAdd", "QorClipVolAdd", 0, addClipVol);
  kyedSetCommandHelp("QorClipVolAdd",
                     "Places a clip volume behind a cut line over the selected objects, its "
                     "depth, lower extension and side angles from the object defaults, cutting "
                     "through the model set; Subdivide at the height splits it into zones at "
                     "distances from the cut line. A stand-in until the section commands come.",
                     "First point of the cut line:\nSecond point of the cut line:\nHeight or "
                     "[Subdivide] <default>:\nSubdivision distance from the cut line "
                     "<done>:\nSelect objects to cut:");
  kyedRegCmds()->addCommand(kClipVolCommandGroup, "QorClipVolResultAdd", "QorClipVolResultAdd", 0,
                            addClipVolResult);
  kyedSetCommandHelp("QorClipVolResultAdd",
                     "Cuts a clip volume's objects and places the pieces it keeps as a clip "
                     "volume result, at the volume or moved to a picked point. A stand-in until "
                     "the section commands come.",
                     "Select a clip volume:\nResult position <at the volume>:");
}

void qorRemoveClipVolCommands()
{
  kyedRegCmds()->removeGroup(kClipVolCommandGroup);
}
