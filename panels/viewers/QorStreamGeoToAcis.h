// QorStreamGeoToAcis.h - the solid-conversion stream: the bodies of the
// objects drawn into it are united into one modeller body, which a
// conversion writes to a temporary file in the modeller's text form and
// the host reads back as 3d solids appended to the current space.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorStreamKymo.h"

class QorStreamGeoToAcis : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamGeoToAcis)
  /// Layers off or frozen are drawn too; by-block and by-layer values are
  /// resolved. The temporary file is made here (empty) and removed with the
  /// stream.
  explicit QorStreamGeoToAcis(KyDbDatabase* database);
  ~QorStreamGeoToAcis() override;

  /// Empties the body for the next objects.
  void reset();
  void resetCounters();
  /// Conversions that added solids, and those that did not.
  int converted() const { return mConverted; }
  int failed() const { return mFailed; }
  const std::string& tempPath() const { return mTempPath; }

  /// Writes the body, reads it back and appends the solids; one of the two
  /// counters grows by one.
  void convert();
  /// The body in text form into the temporary file; false when the file
  /// can't be written or the modeller fails.
  bool writeSat();
  /// The host's solids of the file, given the stream's properties and
  /// appended; false unless at least one was appended.
  bool readBack();
  /// Appends each solid the modeller accepts to the current space of the
  /// stream's drawing; the others are dropped. Answers how many went in.
  int appendEntities(std::vector<std::unique_ptr<KyDbEntity>> entities);
  /// The drawing's defaults, then the current layer, colour index,
  /// linetype, lineweight and linetype scale.
  void applyProperties(KyDbEntity& entity) const;

  /// Unites a copy of the body into the stream's (when it is written, so
  /// that the bodies of many objects unite pairwise); a modeller failure is
  /// reported and leaves the body out.
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  /// Lines make no solid.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}

private:
  /// The bodies drawn since the last write, united into the stream's body
  /// two by two, then by pairs of pairs: uniting one at a time with a
  /// growing body would cut that whole body once for every object.
  void unitePending();

  int mConverted = 0;
  int mFailed = 0;
  std::string mTempPath;
  std::unique_ptr<Formix::Body> mBody;
  std::vector<Formix::Body> mPending;
};
