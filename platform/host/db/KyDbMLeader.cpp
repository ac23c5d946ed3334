// KyDbMLeader.cpp - multileaders and their styles: the groups kept in order,
// read into leaders and content, moved, listed and filed.
#include "KyDbMLeader.h"

#include <algorithm>
#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbDxfGroups.h"
#include "KyDbDxfTextFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbUnits.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbMLeader, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbMLeader), "MULTILEADER",
                        nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbMLeaderStyle, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbMLeaderStyle),
                        "MLEADERSTYLE", nullptr)

namespace {

constexpr const char* kLeaderMarker = "KyDbMLeader";
constexpr const char* kStyleMarker = "KyDbMLeaderStyle";

/// Where a group stands in a multileader: its groups mean different things
/// inside the content's, a leader's and a leader line's braces.
enum class Where { eProperties, eContext, eLeader, eLine };

/// What a group of a multileader is to a transform.
enum class Role { eOther, ePoint, eDirection };

/// Follows the braces of a multileader's groups, one group at a time.
class GroupWalker {
public:
  /// The place of the group, after the brace it opens or closes.
  Where step(const KyDbDxfItem& item)
  {
    const std::string& text = item.asString();
    if (item.code == 300 && text == "CONTEXT_DATA{")
      mWhere = Where::eContext;
    else if (item.code == 302 && text == "LEADER{")
      mWhere = Where::eLeader;
    else if (item.code == 304 && mWhere == Where::eLeader && text == "LEADER_LINE{")
      mWhere = Where::eLine;
    else if (item.code == 305 && mWhere == Where::eLine)
      mWhere = Where::eLeader;
    else if (item.code == 303 && mWhere == Where::eLeader)
      mWhere = Where::eContext;
    else if (item.code == 301 && mWhere == Where::eContext)
      mWhere = Where::eProperties;
    return mWhere;
  }

private:
  Where mWhere = Where::eProperties;
};

Role roleOf(Where where, int code)
{
  switch (where) {
  case Where::eContext:
    if (code == 10 || code == 12 || code == 15 || code == 110)
      return Role::ePoint;
    if (code == 11 || code == 13 || code == 14 || code == 111 || code == 112)
      return Role::eDirection;
    return Role::eOther;
  case Where::eLeader:
    return code == 10 ? Role::ePoint : code == 11 ? Role::eDirection : Role::eOther;
  case Where::eLine:
    return code == 10 ? Role::ePoint : Role::eOther;
  default:
    return Role::eOther;
  }
}

void takeContext(const KyDbDxfItem& item, int& flags, KyDbMLeader::Geometry& g)
{
  switch (item.code) {
  case 40:
    g.scale = item.asDouble();
    break;
  case 140:
    g.arrowSize = item.asDouble();
    break;
  case 41:
    g.textHeight = item.asDouble();
    break;
  case 290: // the first says whether a note follows, the second a block
    (flags++ == 0 ? g.hasText : g.hasBlock) = item.asInt() != 0;
    break;
  case 304:
    g.text = item.asString();
    break;
  case 11:
    g.normal = item.asPoint().asVector();
    break;
  case 12:
    g.textLocation = item.asPoint();
    break;
  case 13:
    g.textDirection = item.asPoint().asVector();
    break;
  case 341:
    g.block = item.asObjectId();
    break;
  case 15:
    g.blockPosition = item.asPoint();
    break;
  case 16:
    g.blockScale = item.asPoint().asVector();
    break;
  case 46:
    g.blockRotation = item.asDouble();
    break;
  }
}

void takeLeader(const KyDbDxfItem& item, KyDbMLeader::Leader& leader)
{
  if (item.code == 10) {
    leader.landing = item.asPoint();
    leader.hasLanding = true;
  } else if (item.code == 11) {
    leader.dogleg = item.asPoint().asVector();
  } else if (item.code == 40) {
    leader.doglegLength = item.asDouble();
  }
}

void takeProperty(const KyDbDxfItem& item, KyDbMLeader::Geometry& g)
{
  if (item.code == 340)
    g.style = item.asObjectId();
  else if (item.code == 291)
    g.dogleg = item.asInt() != 0;
}

std::uint32_t serialOf(const KyDbObject& object)
{
  return object.database() ? object.database()->serial() : 0;
}

/// The groups of the text; false (and what came before) when it is damaged.
/// A group that starts a record or a subclass is damage: written back, it
/// would cut the record.
bool parseGroups(std::string_view text, std::uint32_t serial, KyDbDxfGroupList& groups)
{
  KyDbDxfTextReader reader(text, serial);
  KyDbDxfItem item;
  Kymo::ErrorStatus es;
  while ((es = reader.next(item)) == Kymo::eOk) {
    if (item.code == 0 || item.code == 100)
      return false;
    groups.push_back(item);
  }
  return es == Kymo::eEndOfFile;
}

/// The text of the groups `each` hands to its callback, as a text writer writes them.
template <class Each> std::string textOf(const KyDbObject& object, Each each)
{
  // Written where the last one was, its room grown once for all of them, and
  // copied at its size: kept for the drawing's life, it holds no spare room.
  static thread_local std::string room;
  room.clear();
  {
    KyDbDxfTextWriter lines(object.database(), room);
    each([&lines](const KyDbDxfItem& item) { lines.writeItem(item); });
  }
  return std::string(room);
}

std::string textOf(const KyDbDxfGroupList& groups, const KyDbObject& object)
{
  return textOf(
      object, [&groups](const auto& write) { std::for_each(groups.begin(), groups.end(), write); });
}

/// Every group up to the next subclass, kept as it came: written as it is read,
/// with no copy of the groups between.
Kymo::ErrorStatus readKept(KyDbDxfFiler* filer, const char* marker, const KyDbObject& object,
                           std::string& text)
{
  Kymo::ErrorStatus es = Kymo::eOk;
  std::string read =
      textOf(object, [&](const auto& write) { es = kydbDxfInSubclass(filer, marker, write); });
  if (es == Kymo::eOk)
    text = std::move(read);
  return es;
}

Kymo::ErrorStatus writeKept(KyDbDxfFiler* filer, const char* marker, const KyDbObject& object,
                            const std::string& text)
{
  filer->writeSubclassMarker(marker);
  // A file's writer takes the lines as they stand; others take the groups.
  if (auto* lines = KyDbDxfTextWriter::cast(filer))
    return lines->writeLines(text);
  KyDbDxfGroupList groups;
  parseGroups(text, serialOf(object), groups);
  for (const KyDbDxfItem& item : groups)
    if (auto es = filer->writeItem(item); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus qdfInKept(KyDbQdfFiler* filer, const KyDbObject& object, std::string& text)
{
  std::string read;
  if (auto es = filer->readString(&read); es != Kymo::eOk)
    return es;
  KyDbDxfGroupList groups;
  if (!parseGroups(read, serialOf(object), groups)) {
    filer->setError(Kymo::eInvalidInput, "kept groups are damaged");
    return filer->filerStatus();
  }
  text = std::move(read);
  return Kymo::eOk;
}

KyDbDxfGroupList groupsOf(const std::string& text, const KyDbObject& object)
{
  KyDbDxfGroupList groups;
  parseGroups(text, serialOf(object), groups);
  return groups;
}

} // namespace

KyDbDxfGroupList KyDbMLeader::groups() const
{
  return groupsOf(mGroupText, *this);
}

KyDbDxfGroupList KyDbMLeaderStyle::groups() const
{
  return groupsOf(mGroupText, *this);
}

KyDbMLeader::Geometry KyDbMLeader::geometry() const
{
  Geometry g;
  GroupWalker walker;
  int contextFlags = 0;
  for (const KyDbDxfItem& item : groups()) {
    const Where before = walker.step(item);
    if (item.code == 302 && before == Where::eLeader)
      g.leaders.emplace_back();
    else if (item.code == 304 && before == Where::eLine && !g.leaders.empty())
      g.leaders.back().lines.emplace_back();
    else if (before == Where::eContext)
      takeContext(item, contextFlags, g);
    else if (before == Where::eLeader && !g.leaders.empty())
      takeLeader(item, g.leaders.back());
    else if (before == Where::eLine && item.code == 10 && !g.leaders.empty() &&
             !g.leaders.back().lines.empty())
      g.leaders.back().lines.back().push_back(item.asPoint());
    else if (before == Where::eProperties)
      takeProperty(item, g);
  }
  return g;
}

Kymo::ErrorStatus KyDbMLeader::transformBy(const KyGeMatrix3d& xform)
{
  // The groups' sizes (scale, heights, arrows) would need scaling in step.
  if (!xform.isUniScaledOrthonormal() || std::fabs(xform.scale() - 1.0) > 1e-9 || xform.det() < 0)
    return Kymo::eNotApplicable;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbDxfGroupList moved = groups();
  GroupWalker walker;
  for (KyDbDxfItem& item : moved) {
    const Role role = roleOf(walker.step(item), item.code);
    if (role == Role::eOther || !std::holds_alternative<KyGePoint3d>(item.value))
      continue;
    auto& value = std::get<KyGePoint3d>(item.value);
    if (role == Role::ePoint)
      value.transformBy(xform);
    else
      value = KyGePoint3d::kOrigin + value.asVector().transformBy(xform);
  }
  mGroupText = textOf(moved, *this);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbMLeader::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  GroupWalker walker;
  bool any = false;
  for (const KyDbDxfItem& item : groups())
    if (roleOf(walker.step(item), item.code) == Role::ePoint && item.code != 110) {
      extents.addPoint(item.asPoint());
      any = true;
    }
  return any ? Kymo::eOk : Kymo::eInvalidExtents;
}

void KyDbMLeader::listData() const
{
  const Geometry g = geometry();
  for (const Leader& leader : g.leaders)
    for (const auto& line : leader.lines)
      for (const KyGePoint3d& p : line)
        kyutPrintf("  leader vertex, %s\n", kydbPointText(p).c_str());
  if (g.hasText)
    kyutPrintf("  note: \"%s\"  at %s\n", g.text.c_str(), kydbPointText(g.textLocation).c_str());
  if (g.hasBlock)
    kyutPrintf("  block at %s\n", kydbPointText(g.blockPosition).c_str());
}

Kymo::ErrorStatus KyDbMLeader::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return readKept(filer, kLeaderMarker, *this, mGroupText);
}

Kymo::ErrorStatus KyDbMLeader::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return writeKept(filer, kLeaderMarker, *this, mGroupText);
}

Kymo::ErrorStatus KyDbMLeader::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeString(mGroupText);
}

Kymo::ErrorStatus KyDbMLeader::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return qdfInKept(filer, *this, mGroupText);
}

double KyDbMLeaderStyle::realGroup(int code) const
{
  for (const KyDbDxfItem& item : groups())
    if (item.code == code)
      return item.asDouble();
  return 0.0;
}

double KyDbMLeaderStyle::arrowSize() const
{
  return realGroup(44);
}

double KyDbMLeaderStyle::textHeight() const
{
  return realGroup(45);
}

Kymo::ErrorStatus KyDbMLeaderStyle::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  return readKept(filer, kStyleMarker, *this, mGroupText);
}

Kymo::ErrorStatus KyDbMLeaderStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return writeKept(filer, kStyleMarker, *this, mGroupText);
}

Kymo::ErrorStatus KyDbMLeaderStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeString(mGroupText);
}

Kymo::ErrorStatus KyDbMLeaderStyle::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return qdfInKept(filer, *this, mGroupText);
}
