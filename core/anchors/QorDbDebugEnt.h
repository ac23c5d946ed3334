// QorDbDebugEnt.h - a developer's entity that carries coloured line segments:
// invisible in every view, it shows its segments only when exploded. Drawing
// set-up erases every one, so none outlives the session that made it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGePoint3d.h"
#include "QorDbEntity.h"
#include "QorStreamKymo.h"

class KyDbDatabase;
class KyRxClass;
struct resbuf;

class QorDbDebugEnt : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorDbDebugEnt)

  struct Segment {
    KyGePoint3d start;
    KyGePoint3d end;
    std::uint16_t color = 0;
  };

  static constexpr std::uint16_t kVersion = 1;

  int segmentCount() const { return static_cast<int>(mSegments.size()); }
  const Segment& segmentAt(int index) const
  {
    return mSegments.at(static_cast<std::size_t>(index));
  }
  void addSegment(const KyGePoint3d& start, const KyGePoint3d& end, std::uint16_t color);

  /// After the entity's fields: version 1, the count and the segments.
  /// A newer version is refused (eMakeMeProxy); version 0 keeps the list; a
  /// count the data left can't hold is refused with the list kept.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// A line per segment, in order, in the segment's colour.
  Kymo::ErrorStatus explodeSegments(std::vector<std::unique_ptr<KyDbEntity>>& pieces) const;

private:
  std::vector<Segment> mSegments;
};

/// A stream that swallows what is drawn into it, while the base's
/// transforms, stacks and clipping still run: for timing a draw alone.
class QorStreamDebug : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamDebug)
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
};

/// Prints one DXF group on the command line, as "(code . value)" beside the
/// class's name; nothing for a null group.
void qorPrintDxfGroup(const KyRxClass* cls, const resbuf* group);
/// Erases every debug entity of the drawing (derived classes too) that opens.
void qorEraseDebugEntities(KyDbDatabase* database);
/// Whether leak reports are wanted: the machine's "SOFTWARE\Marvolen\KyLeak"
/// key's number "ShowLeakage", or without that key the environment's
/// ShowLeakage set to "pass" or "yes".
bool qorIsLeakReportOn();
