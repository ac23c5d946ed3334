// QorDbDeepCloneTracker.h - follows one deep clone of the host: the path
// references its filer reads into the copies, which get paths that hold in
// the destination when the clone ends.
#pragma once
#include <vector>

#include "KyDbIdMapping.h"
#include "KyDbObjectId.h"
#include "QorFlatHash.h"

class KyDbDatabase;
class KyDbObject;

/// One per deep clone, held by the services while it runs. Its kind is the
/// host's deep-clone kind, except that a clone made while "BLOCK" or "BMAKE"
/// runs counts as a block's.
class QorDbDeepCloneTracker {
public:
  enum State : int { kBegun = 0, kTranslating = 1, kEnded = 2, kAborted = 3 };

  /// An insert's tracker starts the insert context's placeholders afresh.
  QorDbDeepCloneTracker(KyDbDatabase* destination, const KyDbIdMapping* hostMapping);
  int kind() const { return mKind; }
  State state() const { return mState; }
  KyDbDatabase* destination() const { return mDestination; }
  KyDbDatabase* source() const { return mSource; }
  void tellSource(KyDbDatabase* source) { mSource = source; }

  /// A bind or an insert by bind keeps what the destination's relation
  /// graph holds, to be translated when the clone ends.
  void beginDeepClone();
  /// Notes the copies whose references the clone's end records again.
  void beginTranslation();
  /// Whether the clone's end records the object's references again, so
  /// that recording them while ids are translated would be lost work.
  bool recordsAtEnd(KyDbObjectId id) const { return mRecordedAtEnd.contains(id); }
  /// The clone's paths are forgotten and nothing is translated.
  void abortDeepClone();
  /// Copies the host's mapping, which goes with the clone, for a tracker
  /// that stays for the rest of an insert or write-block.
  void keepMapping();
  /// The kept copy once there is one, else the host's mapping.
  const KyDbIdMapping* mapping() const { return mMappingKept ? &mKeptMapping : mHostMapping; }
  /// A path the clone's filer read into `owner`, a copy being made.
  void addPathReference(const KyDbObject* owner, KyDbObjectId pathId);
  /// Copies, explodes and blocks fix their paths; binds translate the objects
  /// kept at the begin; then the paths are forgotten.
  void endDeepClone(const KyDbIdMapping& mapping);
  /// The objects that stay where they were take up the copies of what they
  /// hold (a geo entity's anchor too), so that nothing points into the
  /// drawing bound; those that changed tell the relation graph again.
  void retranslate(const KyDbIdMapping& mapping);
  /// A path whose outermost block reference was copied along gets the path
  /// of that copy (one new path for each old one); otherwise a copy keeps
  /// its path, while an explode or a block drops it. The objects that hold
  /// the paths then tell the destination's relation graph their references.
  void fixBlockRefPaths(const KyDbIdMapping& mapping);

private:
  struct PathReference {
    const KyDbObject* owner; // alive until the clone ends or aborts, when the list goes
    KyDbObjectId pathId;
  };
  /// Copies, explodes and blocks fix their paths when the clone ends.
  bool fixesPaths() const;
  /// The path that stands for `pathId` in the destination; `pathId` itself
  /// when it stays, null when it goes.
  KyDbObjectId pathInDestination(KyDbObjectId pathId, const KyDbIdMapping& mapping) const;

  KyDbDatabase* mDestination;
  KyDbDatabase* mSource = nullptr;
  int mKind;
  State mState = kBegun;
  const KyDbIdMapping* mHostMapping;
  KyDbIdMapping mKeptMapping;
  bool mMappingKept = false;
  std::vector<PathReference> mPathReferences;
  QorFlatHash<KyDbObjectId> mRecordedAtEnd;
  KyDbObjectIdArray mRetranslateIds;
};
