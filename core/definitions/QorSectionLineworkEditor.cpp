// QorSectionLineworkEditor.cpp - the line-work operations of 2d sections:
// adding segments, overlaying and moving edited lines, keeping only the
// user's edits and carrying them into a regenerated section.
#include "QorSectionLineworkEditor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "QorArrayFiling.h"
#include "QorObjRelGraph.h"

namespace {
// Changes the line segments of a 2d section, which lie in groups by source object, each with a
// surface, a section and a line-work list, plus one outline group. The editor class indexes the
// segments by the line they run along; applyEdit finds those collinear with a new line, trims,
// splits or marks them, and finish carries out the marked removals and moves in one sweep. Until
// then a marked segment still sits in its old list. The section's own methods either run an editor
// or change the lists at once, and applyEditObjects brings in changes kept in separate edit
// objects.
constexpr int kCustomKind = 15;
constexpr std::uint16_t kFirstCustomComponent = 20;
// Kinds map to components by adding one, so kinds 13 and 14 are the ones that give the outline
// components 14 and 15.
constexpr std::uint16_t kOuterOutline = 14;
constexpr std::uint16_t kInnerOutline = 15;
// Slack of the overlay, in parameter of the edit line (start 0, end 1).
constexpr double kSlack = 0.0001;
// Direction buckets: a segment at least this long whose ends lie on a line
// within the host tolerance differs from it by far less than one bucket.
constexpr double kAngleBucket = 1e-6;
constexpr double kOffsetBucket = 1.0;
// Below this length the ends fix the direction too loosely for a bucket, so such segments are kept
// apart and checked in every lookup.
constexpr double kMinIndexedLength = 1e-3;
// Half a turn in steps of a millionth makes 3141593 buckets, numbered from 0.
const std::int64_t kAngleBuckets = std::int64_t(std::ceil(std::numbers::pi / kAngleBucket));
// Far above any group position, so the outline group sorts after the others.
constexpr int kOutlineRank = 1 << 30;

// Kind 3 gives component 4, for example, while kind 15 passes the custom component through
// unchanged.
std::uint16_t componentOfKind(int kind, std::uint16_t customComponent)
{
  return kind == kCustomKind ? customComponent : static_cast<std::uint16_t>(kind + 1);
}

bool isOutlineComponent(std::uint16_t component)
{
  return component == kOuterOutline || component == kInnerOutline;
}

/// The list a moved segment goes to: surface and section by their codes, line work otherwise.
QorSectionList moveList(QorSectionList list)
{
  return list == QorSectionList::eSurface || list == QorSectionList::eSection
             ? list
             : QorSectionList::eLinework;
}

int listRank(QorSectionList list)
{
  switch (list) {
  case QorSectionList::eSurface:
    return 0;
  case QorSectionList::eSection:
    return 1;
  default:
    return 2;
  }
}

/// Normalised parameter of a point on the line from `start` along `direction`.
double parameterOn(const KyGePoint2d& point, const KyGePoint2d& start,
                   const KyGeVector2d& direction)
{
  // From (0,0) along (10,0), the point (5,0) gives 50 / 100 = 0.5. The direction must not be zero,
  // which applyEdit makes sure of by refusing equal ends.
  return (point - start).dotProduct(direction) / direction.dotProduct(direction);
}

bool liesOn(const KyGePoint2d& point, const KyGePoint2d& start, const KyGeVector2d& direction)
{
  // The cross product is the distance from the line times the direction's length, so the tolerance
  // is scaled by that length instead of dividing. The test is against the endless line; whether
  // the point falls between the ends is left to the parameters.
  const double cross = (point - start).crossProduct(direction);
  return std::abs(cross) <= KyGeContext::gTol.equalPoint() * direction.length();
}

std::unique_ptr<QorSectionSegment> newSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                                              std::uint16_t component, bool added, bool modified)
{
  auto segment = std::make_unique<QorSectionSegment>();
  segment->setStartPoint(start);
  segment->setEndPoint(end);
  segment->setComponent(component);
  segment->setAdded(added);
  segment->setModified(modified);
  return segment;
}

/// The line's direction bucket and its signed distance from the origin.
struct LineKey {
  std::int64_t angle;
  double offset;
};

// Folds the direction into half a turn, so that a segment gets the same key whichever way it was
// drawn. From (0,5) to (10,5) the angle is 0 and the offset 5; drawn backwards, the angle is pi,
// is folded to 0 and gives offset 5 again.
LineKey lineKey(const KyGePoint2d& start, const KyGePoint2d& end)
{
  double angle = std::atan2(end.y - start.y, end.x - start.x);
  if (angle < 0)
    angle += std::numbers::pi;
  // Reached when atan2 gives exactly pi, or when adding pi to a tiny negative angle rounds up to
  // it.
  if (angle >= std::numbers::pi)
    angle -= std::numbers::pi;
  const KyGePoint2d middle((start.x + end.x) / 2, (start.y + end.y) / 2);
  const double offset = -std::sin(angle) * middle.x + std::cos(angle) * middle.y;
  // The cap keeps rounding in the division from giving a bucket past the last one.
  return {std::min(std::int64_t(angle / kAngleBucket), kAngleBuckets - 1), offset};
}

std::int64_t offsetBucket(double offset)
{
  // Floor rather than a plain cast, which would put -0.5 and 0.5 into the same bucket and make the
  // one around zero twice as wide.
  return std::int64_t(std::floor(offset / kOffsetBucket));
}
} // namespace

// The editor's record of one segment. Edits change the record's group, list and removed mark, and
// finish later brings the section's lists into line with it.
struct QorSectionLineworkEditor::Entry {
  // Not owned: the segment belongs to the list that holds it, so it must not be deleted elsewhere
  // while the editor is at work.
  QorSectionSegment* segment;
  // Where the segment is held now, and where the edits put it.
  Qor2dSectionSegmentGroup* homeGroup;
  QorSectionList homeList;
  Qor2dSectionSegmentGroup* group;
  QorSectionList list;
  // Rises with each tracked segment, so within a list a later member has a higher number.
  std::int64_t sequence;
  bool removed = false;

  /// Scan order: groups in order, surface, section and line work, each list from its end.
  std::tuple<int, int, std::int64_t>
  order(const std::unordered_map<const Qor2dSectionSegmentGroup*, int>& ranks) const
  {
    // The map's at() throws for an unknown group, so each group needs its rank before an entry may
    // point to it. The negated sequence puts the latest segment first.
    return {ranks.at(group), listRank(list), -sequence};
  }
};

std::size_t QorSectionLineworkEditor::KeyHash::operator()(const Key& key) const
{
  // The angle bucket stays below 3141593, so the product is about 3.1e12 at most and fits easily
  // into 64 bits.
  return std::hash<std::int64_t>()(key.first * 1000003 + key.second);
}

QorSectionLineworkEditor::QorSectionLineworkEditor(QorImp2dSection& section) : mSection(section)
{
  for (int g = 0; g < section.groups().count(); ++g)
    if (Qor2dSectionSegmentGroup* group = section.groupAt(g)) {
      indexGroup(*group, g);
      // Keeps the first and last position of the groups that share a source. With sources A, B, A
      // the map holds A as (0, 2) and B as (1, 1). The positions hold because the editor adds
      // groups at the end and takes none away.
      auto [at, fresh] = mGroupsBySource.try_emplace(group->sourceId(), g, g);
      at->second.second = g;
    }
  if (Qor2dSectionSegmentGroup* outline = section.outlineGroup())
    indexGroup(*outline, kOutlineRank);
}

// Carries out what is still pending, so a caller may simply let the editor go out of scope, as
// applyEditSegment does.
QorSectionLineworkEditor::~QorSectionLineworkEditor()
{
  finish();
}

void QorSectionLineworkEditor::indexGroup(Qor2dSectionSegmentGroup& group, int rank)
{
  mGroupRank[&group] = rank;
  for (QorSectionList list :
       {QorSectionList::eSurface, QorSectionList::eSection, QorSectionList::eLinework}) {
    const QorImpArray& members = group.list(list);
    for (int i = 0; i < members.count(); ++i)
      if (QorSectionSegment* segment = Qor2dSectionSegmentGroup::segmentAt(members, i))
        track(*segment, group, list);
  }
}

// Enters a segment that is already in its list into the index; current and intended place start
// out the same.
QorSectionLineworkEditor::Entry& QorSectionLineworkEditor::track(QorSectionSegment& segment,
                                                                 Qor2dSectionSegmentGroup& group,
                                                                 QorSectionList list)
{
  mEntries.push_back(
      std::make_unique<Entry>(Entry{&segment, &group, list, &group, list, ++mSequence}));
  Entry* entry = mEntries.back().get();
  mBySegment[&segment] = entry;
  const KyGePoint2d& start = segment.startPoint();
  const KyGePoint2d& end = segment.endPoint();
  if (start.distanceTo(end) < kMinIndexedLength) {
    mLoose.push_back(entry);
  } else {
    const LineKey key = lineKey(start, end);
    mByLine[{key.angle, offsetBucket(key.offset)}].push_back(entry);
  }
  return *entry;
}

QorSectionLineworkEditor::Entry&
QorSectionLineworkEditor::add(std::unique_ptr<QorSectionSegment> segment,
                              Qor2dSectionSegmentGroup& group, QorSectionList list)
{
  // The reference is taken before the pointer is moved away; the segment itself stays where it is
  // in memory.
  QorSectionSegment& held = *segment;
  group.list(list).append(std::move(segment));
  return track(held, group, list);
}

// Gives every segment that may lie on the line, in scan order. It is a coarse choice, and
// applyEdit still tests the ends. The result is a separate vector, so entries added while a caller
// walks through it do no harm.
std::vector<QorSectionLineworkEditor::Entry*>
QorSectionLineworkEditor::candidates(const KyGePoint2d& start, const KyGePoint2d& end) const
{
  std::vector<Entry*> found(mLoose.begin(), mLoose.end());
  const LineKey key = lineKey(start, end);
  // Neighbouring buckets are searched too, nine in all, since two nearly equal lines can fall on
  // either side of a bucket border.
  for (std::int64_t da = -1; da <= 1; ++da) {
    std::int64_t angle = key.angle + da;
    // Across the half turn the same line runs the other way round.
    const bool wrapped = angle < 0 || angle >= kAngleBuckets;
    angle = (angle + kAngleBuckets) % kAngleBuckets;
    // Past the half turn the normal points the other way, so the offset changes sign. The line y =
    // 5 has offset 5 at angle 0, but close to -5 when its angle comes out just under pi.
    const std::int64_t offset = offsetBucket(wrapped ? -key.offset : key.offset);
    for (std::int64_t d = -1; d <= 1; ++d)
      if (auto at = mByLine.find({angle, offset + d}); at != mByLine.end())
        found.insert(found.end(), at->second.begin(), at->second.end());
  }
  // Marked entries stay in the index until finish, so they are filtered out here.
  std::erase_if(found, [](const Entry* entry) { return entry->removed; });
  std::sort(found.begin(), found.end(), [this](const Entry* a, const Entry* b) {
    return a->order(mGroupRank) < b->order(mGroupRank);
  });
  return found;
}

// With several groups of one source, `last` chooses the last of them, as for moved segments; new
// lines go to the first. An outline component goes to the outline group whatever its source.
Qor2dSectionSegmentGroup& QorSectionLineworkEditor::groupFor(KyDbObjectId sourceId, bool last,
                                                             bool outline)
{
  if (outline) {
    Qor2dSectionSegmentGroup& group = mSection.ensureOutlineGroup();
    // The outline group may have been created just now; a rank it already has is kept.
    mGroupRank.try_emplace(&group, kOutlineRank);
    return group;
  }
  if (auto at = mGroupsBySource.find(sourceId); at != mGroupsBySource.end())
    return *mSection.groupAt(last ? at->second.second : at->second.first);
  Qor2dSectionSegmentGroup& group = mSection.groupFor(sourceId);
  // The source isn't in the map, so the section has no group for it and has just appended one at
  // the end.
  const int position = mSection.groups().count() - 1;
  mGroupsBySource.emplace(sourceId, std::pair{position, position});
  mGroupRank[&group] = position;
  return group;
}

// Relabels the segment at once but only notes its new place; finish does the transfer between
// lists.
void QorSectionLineworkEditor::move(Entry& entry, std::uint16_t component, KyDbObjectId sourceId,
                                    QorSectionList list)
{
  entry.group = &groupFor(sourceId, true, isOutlineComponent(component));
  entry.list = moveList(list);
  entry.segment->setComponent(component);
  entry.segment->setModified(true);
}

// One collinear segment against the edit line from `start` (parameter 0) to `end` (1).
void QorSectionLineworkEditor::overlay(Entry& entry, const KyGePoint2d& start,
                                       const KyGePoint2d& end, double from, double to)
{
  QorSectionSegment& segment = *entry.segment;
  const bool reversed = from > to;
  const double low = std::min(from, to), high = std::max(from, to);
  // Copied before any end is changed, because the split below still needs the far end after
  // setHigh has overwritten it.
  const KyGePoint2d highPoint = reversed ? segment.startPoint() : segment.endPoint();
  auto setLow = [&](const KyGePoint2d& p) {
    reversed ? segment.setEndPoint(p) : segment.setStartPoint(p);
  };
  auto setHigh = [&](const KyGePoint2d& p) {
    reversed ? segment.setStartPoint(p) : segment.setEndPoint(p);
  };
  // The segment ends before the edit line begins, or begins after it ends, so nothing is covered.
  if (high < 0 || low > 1)
    return;
  // Covered from end to end, as with 0.2 to 0.8. The slack also takes in a segment that sticks out
  // by less than a ten-thousandth of the edit line's length, so no sliver is left.
  if (low > -kSlack && high < 1 + kSlack) {
    entry.removed = true;
  } else if (low < 0 && high < 1 + kSlack) {
    // Sticks out before the start: of -0.5 to 0.5 the part from -0.5 to 0 stays.
    setHigh(start);
  } else if (low > -kSlack && high > 1) {
    // Sticks out past the end: of 0.5 to 1.5 the part from 1 to 1.5 stays.
    setLow(end);
  } else {
    // Sticks out on both sides: of -0.5 to 1.5 the old segment keeps -0.5 to 0, and a new one with
    // the same component and flags takes 1 to 1.5.
    setHigh(start);
    add(newSegment(end, highPoint, segment.component(), segment.isAdded(), segment.isModified()),
        *entry.group, entry.list);
  }
}

// With `exact`, relabels the first segment in scan order that has the same two ends, and gives
// eInvalidInput without changing anything if there is none. Otherwise the new line replaces what
// it covers: equal segments are marked as removed, collinear ones cut back, and the line is added
// as a user's own.
Kymo::ErrorStatus QorSectionLineworkEditor::applyEdit(const KyGePoint2d& start,
                                                      const KyGePoint2d& end,
                                                      std::uint16_t component,
                                                      KyDbObjectId sourceId, QorSectionList list,
                                                      bool exact)
{
  if (start.isEqualTo(end))
    return Kymo::eInvalidInput;
  const KyGeVector2d direction = end - start;
  std::vector<Entry*> onLine;
  for (Entry* entry : candidates(start, end)) {
    const QorSectionSegment& segment = *entry->segment;
    // The ends may match in either order, since direction doesn't matter for a line.
    const bool same =
        (segment.startPoint().isEqualTo(start) && segment.endPoint().isEqualTo(end)) ||
        (segment.startPoint().isEqualTo(end) && segment.endPoint().isEqualTo(start));
    if (same && exact) {
      move(*entry, component, sourceId, list);
      return Kymo::eOk;
    }
    if (same)
      entry->removed = true;
    else if (liesOn(segment.startPoint(), start, direction) &&
             liesOn(segment.endPoint(), start, direction))
      onLine.push_back(entry);
  }
  if (exact)
    return Kymo::eInvalidInput;
  // Walked against the scan order, so that the pieces split off within one list are appended in
  // the order of the segments they come from.
  for (auto at = onLine.rbegin(); at != onLine.rend(); ++at)
    overlay(**at, start, end, parameterOn((*at)->segment->startPoint(), start, direction),
            parameterOn((*at)->segment->endPoint(), start, direction));
  add(newSegment(start, end, component, true, false),
      groupFor(sourceId, false, isOutlineComponent(component)), list);
  return Kymo::eOk;
}

// Rebuilds each list without the removed segments and then hands the moved ones to their new
// lists. Removed segments are deleted here while their entries still point to them, so no edit may
// follow.
void QorSectionLineworkEditor::finish()
{
  // Makes the destructor's call harmless after an explicit one.
  if (mFinished)
    return;
  mFinished = true;
  // Owns the moved segments between the two steps, so that they land behind everything their new
  // list has kept.
  std::vector<std::pair<Entry*, std::unique_ptr<QorImpObj>>> moved;
  auto sweep = [&](Qor2dSectionSegmentGroup& group) {
    for (QorSectionList code :
         {QorSectionList::eSurface, QorSectionList::eSection, QorSectionList::eLinework}) {
      std::vector<std::unique_ptr<QorImpObj>> members, kept;
      group.list(code).detachAll(members);
      for (auto& member : members) {
        auto at = mBySegment.find(static_cast<const QorSectionSegment*>(member.get()));
        // A member the index doesn't know has no entry and is kept as it is.
        Entry* entry = at != mBySegment.end() ? at->second : nullptr;
        // The member is left behind in `members` and is deleted with it at the end of this pass.
        if (entry && entry->removed)
          continue;
        if (entry && (entry->group != &group || entry->list != code))
          moved.emplace_back(entry, std::move(member));
        else
          kept.push_back(std::move(member));
      }
      qorReplaceArrayMembers(group.list(code), std::move(kept));
    }
  };
  for (int g = 0; g < mSection.groups().count(); ++g)
    if (Qor2dSectionSegmentGroup* group = mSection.groupAt(g))
      sweep(*group);
  if (Qor2dSectionSegmentGroup* outline = mSection.outlineGroup())
    sweep(*outline);
  for (auto& [entry, member] : moved)
    entry->group->list(entry->list).append(std::move(member));
}

// --- the section's line-work operations -----------------------------------

Qor2dSectionSegmentGroup& QorImp2dSection::groupFor(KyDbObjectId sourceId)
{
  for (int g = 0; g < mGroups.count(); ++g)
    if (Qor2dSectionSegmentGroup* group = groupAt(g); group && group->sourceId() == sourceId)
      return *group;
  auto group = std::make_unique<Qor2dSectionSegmentGroup>();
  group->setSourceId(sourceId);
  Qor2dSectionSegmentGroup& added = *group;
  mGroups.append(std::move(group));
  return added;
}

// Appends the segment as it is, without trimming what already lies on the same line;
// applyEditSegment does that.
Kymo::ErrorStatus QorImp2dSection::addSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                                              KyDbObjectId sourceId, int kind,
                                              std::uint16_t customComponent, QorSectionList list,
                                              bool added, bool modified)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const std::uint16_t component = componentOfKind(kind, customComponent);
  // A custom kind never goes to the outline group: kind 15 with custom component 14 is filed under
  // its source, while kind 13, which also gives 14, goes to the outline.
  Qor2dSectionSegmentGroup& group = isOutlineComponent(component) && kind != kCustomKind
                                        ? ensureOutlineGroup()
                                        : groupFor(sourceId);
  return group.list(list).append(newSegment(start, end, component, added, modified));
}

Kymo::ErrorStatus QorImp2dSection::applyEditSegment(const KyGePoint2d& start,
                                                    const KyGePoint2d& end, std::uint16_t component,
                                                    KyDbObjectId sourceId, QorSectionList list,
                                                    bool exact)
{
  if (start.isEqualTo(end))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Indexes the whole section for a single edit, so a run of edits is better served by one shared
  // editor, as in transferEdits. The lists are brought up to date by the destructor, on return.
  QorSectionLineworkEditor editor(*this);
  return editor.applyEdit(start, end, component, sourceId, list, exact);
}

// Does at once what the editor's move puts off, with the same choice of target: the outline group
// for an outline component, else the last group of the source, made when missing.
Kymo::ErrorStatus QorImp2dSection::moveSegment(QorSectionSegment& segment, std::uint16_t component,
                                               KyDbObjectId sourceId, QorSectionList list)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  Qor2dSectionSegmentGroup* target = nullptr;
  if (isOutlineComponent(component)) {
    target = &ensureOutlineGroup();
  } else {
    for (int g = mGroups.count() - 1; g >= 0 && !target; --g)
      if (Qor2dSectionSegmentGroup* group = groupAt(g); group && group->sourceId() == sourceId)
        target = group;
    if (!target)
      target = &groupFor(sourceId);
  }
  QorImpArray& to = target->list(moveList(list));
  // A segment that is in no list, or already in the right one, is relabelled without being moved.
  if (auto* from = QorImpArray::cast(segment.parentImp()); from && from != &to) {
    for (int i = 0; i < from->count(); ++i)
      if (from->at(i) == &segment) {
        to.append(from->detachAt(i));
        // The list has lost a member, so the loop can't go on with its old position.
        break;
      }
  }
  segment.setComponent(component);
  return segment.setModified(true);
}

Kymo::ErrorStatus QorImp2dSection::purgeUneditedSegments()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Runs downwards, because removing a group shifts the ones after it.
  for (int g = mGroups.count() - 1; g >= 0; --g) {
    Qor2dSectionSegmentGroup* group = groupAt(g);
    if (!group)
      continue;
    group->removeUneditedSegments();
    // This also drops a group that held no segments before the purge.
    if (group->segmentCount() == 0)
      mGroups.removeAt(g);
  }
  if (mOutline) {
    mOutline->removeUneditedSegments();
    if (mOutline->segmentCount() == 0)
      mOutline.reset();
  }
  return Kymo::eOk;
}

bool QorImp2dSection::hasEditedSegments() const
{
  for (int g = mGroups.count() - 1; g >= 0; --g)
    if (const Qor2dSectionSegmentGroup* group = groupAt(g); group && group->hasEditedSegments())
      return true;
  return mOutline && mOutline->hasEditedSegments();
}

// Finds the segment through the list that holds it; one that is in no list gives eInvalidInput.
Kymo::ErrorStatus QorImp2dSection::removeSegment(QorSectionSegment& segment)
{
  auto* list = QorImpArray::cast(segment.parentImp());
  if (!list)
    return Kymo::eInvalidInput;
  for (int i = 0; i < list->count(); ++i)
    if (list->at(i) == &segment)
      return list->removeAt(i);
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImp2dSection::clearLineWork()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOutline.reset();
  return mGroups.removeAll();
}

// Replays the old section's edited segments on this one. The unnamed flag has no effect. With
// `removeTransferred`, each edit that was taken over is also removed from the old section, and one
// that was refused stays there.
Kymo::ErrorStatus QorImp2dSection::transferEdits(QorImp2dSection& oldSection, bool,
                                                 bool transferEdited, bool removeTransferred)
{
  if (!transferEdited)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The old section is changed only when edits are removed from it, so it has to be writable only
  // then.
  if (removeTransferred)
    if (auto es = oldSection.assertWriteEnabled(); es != Kymo::eOk)
      return es;
  // Leads from the old section's plane through its coordinate system and back into this one's.
  // Points start at z = 0, and any height left after the mapping is dropped.
  const KyGeMatrix3d toHere = inverseEcs() * oldSection.ecs();
  auto mapped = [&](const KyGePoint2d& point) {
    KyGePoint3d placed(point.x, point.y, 0);
    placed.transformBy(toHere);
    return KyGePoint2d(placed.x, placed.y);
  };
  // One editor for all edits, so a later edit also sees the lines that earlier ones added.
  QorSectionLineworkEditor editor(*this);
  auto transferList = [&](QorImpArray& list, KyDbObjectId sourceId, QorSectionList code) {
    std::vector<int> transferred;
    for (int i = list.count() - 1; i >= 0; --i) {
      QorSectionSegment* segment = Qor2dSectionSegmentGroup::segmentAt(list, i);
      if (!segment || !segment->isEdited())
        continue;
      // When moving edits over, a changed line that the user didn't add must find its equal here
      // and only relabels it. Lines the user added, and all edits when copying, are laid over what
      // is there.
      const bool exact = removeTransferred && !segment->isAdded();
      if (editor.applyEdit(mapped(segment->startPoint()), mapped(segment->endPoint()),
                           segment->component(), sourceId, code, exact) == Kymo::eOk &&
          removeTransferred)
        transferred.push_back(i);
    }
    // Indices run downwards, so each removal leaves the others in place.
    for (int i : transferred)
      list.removeAt(i);
  };
  for (int g = 0; g < oldSection.groups().count(); ++g)
    if (Qor2dSectionSegmentGroup* group = oldSection.groupAt(g))
      for (QorSectionList code :
           {QorSectionList::eLinework, QorSectionList::eSurface, QorSectionList::eSection})
        transferList(group->list(code), group->sourceId(), code);
  if (Qor2dSectionSegmentGroup* outline = oldSection.outlineGroup())
    transferList(outline->list(QorSectionList::eLinework), KyDbObjectId(),
                 QorSectionList::eLinework);
  // Puts the pending removals and moves into the lists before success is reported.
  editor.finish();
  return Kymo::eOk;
}

namespace {
/// One edit object's change to this section's segment.
struct PendingEdit {
  KyDbObjectId editId;
  // Belongs to this section, not to the edit object.
  QorSectionSegment* target;
  bool remove;
};

/// The source of the edit object's changed line: its outline group's, else its first group's.
KyDbObjectId editSource(QorDb2dSection& edit)
{
  const Qor2dSectionSegmentGroup* group = edit.outlineGroup();
  if (!group)
    group = edit.groupAt(0);
  return group ? group->sourceId() : KyDbObjectId();
}
} // namespace

// Takes over the changes held by related edit objects that name this section as their parent, then
// cuts each applied one loose and erases it. Without a relation graph there is nothing to do, and
// that counts as success.
Kymo::ErrorStatus QorDb2dSection::applyEditObjects()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database());
  if (!graph)
    return Kymo::eOk;
  KyDbObjectIdArray related;
  std::vector<int> kinds;
  graph->getRelatedObjects(this, related, kinds);
  std::vector<PendingEdit> pending;
  for (std::size_t i = 0; i < related.size(); ++i) {
    // Erased edit objects are opened as well, because erasing one is itself a change to carry
    // over.
    QorDb2dSection* edit = nullptr;
    if (kinds[i] != 0 || related[i] == objectId() ||
        QorDb2dSection::open(edit, related[i], KyDbOpenMode::eForWrite, true) != Kymo::eOk)
      continue;
    QorSectionSegment* changed = edit->editedSegment();
    if (edit->isLineworkEdit() && edit->parentSectionId() == objectId() && changed) {
      bool remove = false;
      if (edit->isErased()) {
        // An erased edit of an added line takes the line away. For any other line the edit's own
        // segment gets component 3, which the second pass then reads like an ordinary change.
        remove = changed->isAdded();
        if (!remove)
          changed->setComponent(3);
      }
      if (QorSectionSegment* target = segmentAtMarker(edit->editedMarker()))
        pending.push_back({related[i], target, remove});
    }
    // Closed again before the second pass, which opens the object anew by its id.
    edit->close();
  }
  // Several edits may point to one segment. Once it is removed, its address is only compared, and
  // further edits of it are skipped.
  std::set<const QorSectionSegment*> removed;
  for (const PendingEdit& change : pending) {
    QorDb2dSection* edit = nullptr;
    if (removed.count(change.target) ||
        QorDb2dSection::open(edit, change.editId, KyDbOpenMode::eForWrite, true) != Kymo::eOk)
      continue;
    const std::uint16_t component = edit->editedSegment()->component();
    if (change.remove) {
      removed.insert(change.target);
      imp2d()->removeSegment(*change.target);
    } else if (change.target->component() != component) {
      imp2d()->moveSegment(*change.target, component, editSource(*edit), QorSectionList::eLinework);
    }
    // Without this section as its parent the edit fails the first pass's test, so a later call
    // doesn't apply it again.
    edit->setParentSectionId(KyDbObjectId());
    if (!edit->isErased())
      edit->erase();
    edit->close();
  }
  return Kymo::eOk;
}
