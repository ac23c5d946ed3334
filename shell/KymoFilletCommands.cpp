// KymoFilletCommands.cpp - FILLET and CHAMFER of two lines, in the plane of
// the drawing's XY, with their settings in the system variables.
#include "KymoFilletCommands.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbUnits.h"
#include "KyEdInput.h"
#include "KyEdInputState.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyGeLine3d.h"
#include "KyResBuf.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

double realVar(const char* name)
{
  resbuf value{};
  return kyedGetVar(name, &value) == kKyEdNormal ? value.resval.rreal : 0.0;
}
int intVar(const char* name)
{
  resbuf value{};
  return kyedGetVar(name, &value) == kKyEdNormal ? value.resval.rint : 0;
}
void setReal(const char* name, double v)
{
  resbuf value{};
  value.restype = RTREAL;
  value.resval.rreal = v;
  kyedSetVar(name, &value);
}
void setInt(const char* name, int v)
{
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = static_cast<short>(v);
  kyedSetVar(name, &value);
}
std::string lengthText(double v)
{
  std::string text;
  kydbRToS(v, -1, -1, text);
  return text;
}

/// A line picked, with where: none when cancelled; a keyword answered goes into `keyword`.
struct LinePick {
  KyDbObjectId id;
  KyGePoint3d at;
};
std::optional<LinePick> pickLine(const char* prompt, const char* keywords, std::string& keyword)
{
  for (;;) {
    kyedInitGet(0, keywords);
    ads_name name{};
    double at[3] = {};
    const int result = kyedEntSel(prompt, name, at);
    if (result == kKyEdKeyword) {
      keyword = kyedLastKeyword();
      return std::nullopt;
    }
    if (result != kKyEdNormal)
      return std::nullopt;
    LinePick picked{{}, KyGePoint3d(at[0], at[1], at[2])};
    kydbGetObjectId(picked.id, name);
    if (KyDbOpenGuard<KyDbLine>(picked.id, KyDbOpenMode::eForRead))
      return picked;
    kyutPrintf("\nOnly lines can be joined here.");
  }
}

/// A line in the XY plane, distances along it from its start.
struct Line2 {
  KyGePoint3d start, end;
  KyGeVector3d dir() const { return (end - start).normal(); }
  double t(const KyGePoint3d& p) const { return (p - start).dotProduct(dir()); }
  KyGePoint3d at(double t) const { return start + dir() * t; }
};

std::optional<Line2> readLine(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
  if (!line)
    return std::nullopt;
  return Line2{line->startPoint(), line->endPoint()};
}

std::optional<KyGePoint3d> meet(const Line2& a, const Line2& b)
{
  KyGePoint3d met;
  if (!KyGeLine3d(a.start, a.end).intersectWith(KyGeLine3d(b.start, b.end), met))
    return std::nullopt;
  return met;
}

/// The side of the corner the pick is on: the unit direction from the corner.
KyGeVector3d pickedSide(const Line2& line, const KyGePoint3d& corner, const KyGePoint3d& pick)
{
  double from = line.t(pick) - line.t(corner);
  if (std::abs(from) < 1e-9)
    from = std::abs(line.t(line.end) - line.t(corner)) > std::abs(line.t(corner))
               ? line.t(line.end) - line.t(corner)
               : -line.t(corner);
  return from > 0 ? line.dir() : -line.dir();
}

/// The line from the point to its far end on the picked side; false when the
/// point lies past that end (the line would turn back).
bool runTo(KyDbObjectId id, const Line2& line, const KyGePoint3d& corner, const KyGeVector3d& side,
           const KyGePoint3d& to)
{
  const KyGePoint3d far =
      (line.end - corner).dotProduct(side) >= (line.start - corner).dotProduct(side) ? line.end
                                                                                     : line.start;
  if ((far - to).dotProduct(side) <= 1e-9)
    return false;
  KyDbOpenGuard<KyDbLine> edited(id, KyDbOpenMode::eForWrite);
  if (!edited)
    return false;
  if (far == line.end)
    edited->setStartPoint(to);
  else
    edited->setEndPoint(to);
  return true;
}

struct Corner {
  LinePick first, second;
  Line2 one, two;
  KyGePoint3d x;
  KyGeVector3d v1, v2;
};

std::optional<Corner> cornerOf(const LinePick& first, const LinePick& second)
{
  const auto one = readLine(first.id), two = readLine(second.id);
  if (!one || !two)
    return std::nullopt;
  const auto x = meet(*one, *two);
  if (!x) {
    kyutPrintf("\nThe lines are parallel.");
    return std::nullopt;
  }
  return Corner{first,
                second,
                *one,
                *two,
                *x,
                pickedSide(*one, *x, first.at),
                pickedSide(*two, *x, second.at)};
}

/// Both lines run to their points, or neither changes.
bool trimBoth(const Corner& c, const KyGePoint3d& to1, const KyGePoint3d& to2)
{
  const auto fits = [](const Line2& line, const KyGePoint3d& corner, const KyGeVector3d& side,
                       const KyGePoint3d& to) {
    const KyGePoint3d far =
        (line.end - corner).dotProduct(side) >= (line.start - corner).dotProduct(side) ? line.end
                                                                                       : line.start;
    return (far - to).dotProduct(side) > 1e-9;
  };
  if (!fits(c.one, c.x, c.v1, to1) || !fits(c.two, c.x, c.v2, to2))
    return false;
  return runTo(c.first.id, c.one, c.x, c.v1, to1) && runTo(c.second.id, c.two, c.x, c.v2, to2);
}

bool filletPair(const LinePick& first, const LinePick& second)
{
  const auto c = cornerOf(first, second);
  if (!c)
    return false;
  const double radius = realVar("FILLETRAD");
  const bool trim = intVar("TRIMMODE") == 1;
  if (radius <= 1e-9) {
    if (trim && !trimBoth(*c, c->x, c->x))
      kyutPrintf("\nThe lines can't meet at their corner.");
    return true;
  }
  const double half = std::acos(std::clamp(c->v1.dotProduct(c->v2), -1.0, 1.0)) / 2.0;
  const double reach = radius / std::tan(half);
  const KyGePoint3d t1 = c->x + c->v1 * reach, t2 = c->x + c->v2 * reach;
  const KyGePoint3d centre = c->x + (c->v1 + c->v2).normal() * (radius / std::sin(half));
  if (trim && !trimBoth(*c, t1, t2)) {
    kyutPrintf("\nRadius is too large.");
    return false;
  }
  double a1 = std::atan2(t1.y - centre.y, t1.x - centre.x);
  double a2 = std::atan2(t2.y - centre.y, t2.x - centre.x);
  // Counter-clockwise along the short way.
  double sweep = std::remainder(a2 - a1, 2.0 * std::numbers::pi);
  if (sweep < 0)
    std::swap(a1, a2);
  KyDbObjectId added;
  return kymoAppend(std::make_unique<KyDbArc>(centre, KyGeVector3d::kZAxis, radius, a1, a2),
                    added) == Kymo::eOk;
}

bool chamferPair(const LinePick& first, const LinePick& second)
{
  const auto c = cornerOf(first, second);
  if (!c)
    return false;
  double d1 = realVar("CHAMFERA"), d2 = realVar("CHAMFERB");
  if (intVar("CHAMMODE") != 0) {
    d1 = realVar("CHAMFERC");
    const double corner = std::acos(std::clamp(c->v1.dotProduct(c->v2), -1.0, 1.0));
    const double angle = realVar("CHAMFERD");
    const double far = std::numbers::pi - angle - corner;
    if (std::sin(far) <= 1e-9) {
      kyutPrintf("\nThe chamfer doesn't fit.");
      return false;
    }
    d2 = d1 * std::sin(angle) / std::sin(far);
  }
  const KyGePoint3d k1 = c->x + c->v1 * d1, k2 = c->x + c->v2 * d2;
  if (intVar("TRIMMODE") == 1 && !trimBoth(*c, k1, k2)) {
    kyutPrintf("\nDistance is too large.");
    return false;
  }
  if (k1 == k2)
    return true;
  KyDbObjectId added;
  return kymoAppend(std::make_unique<KyDbLine>(k1, k2), added) == Kymo::eOk;
}

/// The settings prompts; false when cancelled.
bool askTrim()
{
  std::string answer;
  kyedInitGet(0, "Trim No");
  const std::string fallback = intVar("TRIMMODE") == 1 ? "Trim" : "No";
  const int result = kyedGetKword(
      ("\nEnter Trim mode option [Trim/No trim] <" + fallback + ">: ").c_str(), answer);
  if (result == kKyEdNone)
    return true;
  if (result != kKyEdNormal)
    return false;
  setInt("TRIMMODE", answer == "Trim" ? 1 : 0);
  return true;
}

bool askReal(const char* what, const char* name)
{
  const auto value = kymoAskDistanceOr(nullptr, what, realVar(name), kKyEdNoNegative);
  if (!value)
    return false;
  setReal(name, *value);
  return true;
}

using PairJoin = bool (*)(const LinePick&, const LinePick&);
using Keyword = bool (*)(const std::string&, bool&);

/// The pick loop both commands share: a keyword goes to `keyword` (false
/// ends the command), two lines to `join`.
bool runPairs(const char* prompt, const char* keywords, Keyword keyword, PairJoin join)
{
  bool multiple = false;
  for (;;) {
    std::string word;
    const auto first = pickLine(prompt, keywords, word);
    if (!first) {
      if (word.empty() || !keyword(word, multiple))
        return true;
      continue;
    }
    std::string none;
    const auto second = pickLine("\nSelect second object: ", "", none);
    if (second && second->id == first->id)
      kyutPrintf("\nA line can't be joined with itself.");
    else if (second)
      join(*first, *second);
    if (!multiple)
      return true;
  }
}

bool fillet()
{
  kyutPrintf("\nCurrent settings: Mode = %s, Radius = %s",
             intVar("TRIMMODE") == 1 ? "TRIM" : "NOTRIM", lengthText(realVar("FILLETRAD")).c_str());
  return runPairs(
      "\nSelect first object or [Polyline/Radius/Trim/mUltiple]: ",
      "Polyline Radius Trim mUltiple Crossing Fence",
      [](const std::string& word, bool& multiple) {
        if (word == "Radius")
          return askReal("fillet radius", "FILLETRAD");
        if (word == "Trim")
          return askTrim();
        if (word == "mUltiple")
          return multiple = true;
        kyutPrintf("\nOnly lines are filleted here: select lines.");
        return true;
      },
      &filletPair);
}

bool chamfer()
{
  if (intVar("CHAMMODE") == 0)
    kyutPrintf("\nCurrent settings: Mode = %s, Dist1 = %s, Dist2 = %s",
               intVar("TRIMMODE") == 1 ? "TRIM" : "NOTRIM", lengthText(realVar("CHAMFERA")).c_str(),
               lengthText(realVar("CHAMFERB")).c_str());
  else
    kyutPrintf("\nCurrent settings: Mode = %s, Length = %s, Angle = %s",
               intVar("TRIMMODE") == 1 ? "TRIM" : "NOTRIM", lengthText(realVar("CHAMFERC")).c_str(),
               lengthText(realVar("CHAMFERD") * 180.0 / std::numbers::pi).c_str());
  return runPairs(
      "\nSelect first line or [Polyline/Distance/Angle/Trim/Method/mUltiple]: ",
      "Polyline Distance Angle Trim Method mUltiple",
      [](const std::string& word, bool& multiple) {
        if (word == "Distance")
          return askReal("first chamfer distance", "CHAMFERA") &&
                 askReal("second chamfer distance", "CHAMFERB");
        if (word == "Angle") {
          if (!askReal("chamfer length on the first line", "CHAMFERC"))
            return false;
          const auto angle =
              kymoAskAngleOr("chamfer angle from the first line", realVar("CHAMFERD"));
          if (angle)
            setReal("CHAMFERD", *angle);
          return angle.has_value();
        }
        if (word == "Trim")
          return askTrim();
        if (word == "Method") {
          std::string answer;
          kyedInitGet(0, "Distance Angle");
          if (kyedGetKword("\nEnter method [Distance/Angle]: ", answer) != kKyEdNormal)
            return false;
          setInt("CHAMMODE", answer == "Angle" ? 1 : 0);
          return true;
        }
        if (word == "mUltiple")
          return multiple = true;
        kyutPrintf("\nOnly lines are chamfered here: select lines.");
        return true;
      },
      &chamferPair);
}

} // namespace

void addFilletCommands(KymoShell& shell)
{
  shell.addCommand("FILLET", [] { return kymoChangeDrawing(fillet); });
  shell.addCommand("CHAMFER", [] { return kymoChangeDrawing(chamfer); });
}
