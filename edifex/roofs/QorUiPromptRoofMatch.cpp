// QorUiPromptRoofMatch.cpp - the match prompt's keywords, and the walks over
// a roof's edges that find the values they share.
#include "QorUiPromptRoofMatch.h"

#include <cmath>
#include <cstdio>

#include "EdifexApp.h"
#include "QorDbRoof.h"
#include "QorKeywordArray.h"
#include "QorUiPrBase.h"

namespace {

// Asks which values to take from a roof, and tests whether a roof's edges agree on one. run turns
// the chosen keyword into flags that the caller reads afterwards. The qorRoofCommon functions each
// read the roof's edges afresh and hand back a value only through their reference argument, with
// the result telling whether the edges agree.
constexpr unsigned kRoofMatchPromptText = 6292;

struct RoofMatchKeywordRow {
  const char* global;
  unsigned localId;
  unsigned displayId;
};
// A row's index is used directly as the flag index in run, so the order must match the class's
// flags, with "All" at kRoofMatchAll.
constexpr RoofMatchKeywordRow kRoofMatchKeywords[] = {
    {"Shape", 5463, 4873}, {"Overhang", 5459, 4869}, {"PHeight", 5460, 4870},
    {"PRise", 5461, 4871}, {"PSlope", 5462, 4872},   {"UHeight", 5464, 4874},
    {"URise", 5465, 4875}, {"USlope", 5466, 4876},   {"All", 5458, 4868},
};
constexpr int kRoofMatchAll = 8;

/// Face 0 needs one face at least, face 1 exactly two.
bool roofEdgeHasFace(const QorRoofEdge& edge, int face)
{
  return face == 0 ? edge.faceCount() >= 1 : edge.faceCount() == 2;
}

/// The roof's edges; none for no roof or a roof without edges.
bool roofEdgesOf(const QorDbRoof* roof, QorRoofEdges& edges)
{
  return roof && roof->getEdges(edges);
}

// Gable edges are passed over, so a roof with no other edges gives true for any face count. No
// roof gives false.
bool everyNonGableRoofEdgeHas(const QorDbRoof* roof, int faces)
{
  if (!roof)
    return false;
  QorRoofEdges edges;
  roof->getEdges(edges);
  for (const QorRoofEdge& edge : edges.edges())
    if (!edge.isGable() && edge.faceCount() != faces)
      return false;
  return true;
}

} // namespace

// Returns 3 when a keyword was chosen and 0 otherwise. The flags change only after a valid answer.
int QorUiPromptRoofMatch::run()
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  for (const RoofMatchKeywordRow& row : kRoofMatchKeywords)
    keywords.add(row.localId, row.global, row.displayId, 1, 1);
  keywords.setDefault(kRoofMatchAll);
  std::string list, defaultGlobal, defaultDisplay, input;
  keywords.bracketList(list, defaultGlobal, defaultDisplay, false);
  keywords.keywordString(input);
  const std::string format = qorEdifexText(kRoofMatchPromptText);
  std::string message(format.size() + list.size() + 16, '\0');
  const int written = std::snprintf(message.data(), message.size(), format.c_str(), list.c_str());
  message.resize(written > 0 ? std::size_t(written) : 0);
  QorUiPrKeyWordDef ask(message.c_str(), input.c_str(), defaultGlobal.c_str(),
                        defaultDisplay.c_str());
  int index = -1;
  if (ask.acquire() != 3 || !ask.keyword() || !keywords.findGlobal(ask.keyword(), index))
    return 0;
  // Flags from an earlier run would otherwise add to this choice.
  clearFlags();
  if (index == kRoofMatchAll)
    mFlags.fill(1);
  else
    mFlags[std::size_t(index)] = 1;
  return 3;
}

bool qorRoofIsSingleSlope(const QorDbRoof* roof)
{
  return everyNonGableRoofEdgeHas(roof, 1);
}

bool qorRoofIsDoubleSlope(const QorDbRoof* roof)
{
  return everyNonGableRoofEdgeHas(roof, 2);
}

// Compares each edge with the next, and the last with the first. A difference equal to the
// tolerance already fails, so the tolerance must be above 0. It holds between neighbours only: at
// 0.1, overhangs 1.00, 1.06, 1.12, 1.06 agree, and 1.00 is returned.
bool qorRoofCommonOverhang(const QorDbRoof* roof, double& value, double tolerance)
{
  QorRoofEdges edges;
  if (!roofEdgesOf(roof, edges))
    return false;
  const int n = edges.count();
  for (int i = 0; i < n; ++i)
    if (std::abs(edges.at(i)->overhang() - edges.at((i + 1) % n)->overhang()) >= tolerance)
      return false;
  value = edges.at(0)->overhang();
  return true;
}

bool qorRoofCommonSlope(const QorDbRoof* roof, double& value, int face, double tolerance)
{
  QorRoofEdges edges;
  if (!roofEdgesOf(roof, edges))
    return false;
  const QorRoofEdge* first = nullptr;
  for (const QorRoofEdge& edge : edges.edges())
    if (!edge.isGable() && roofEdgeHasFace(edge, face)) {
      first = &edge;
      break;
    }
  // A roof of gables only, or one without the asked face, has no slope to share.
  if (!first)
    return false;
  const double shared = first->faceSlope(face);
  // An edge without the face stands for a slope no face has.
  constexpr double kNoSlope = 10000.0;
  // With a shared slope of 0.785, an edge lacking the face differs by 9999.215 and fails any
  // ordinary tolerance, so one single-face edge is enough to refuse an upper slope.
  for (const QorRoofEdge& edge : edges.edges())
    if (!edge.isGable() &&
        std::abs((roofEdgeHasFace(edge, face) ? edge.faceSlope(face) : kNoSlope) - shared) >
            tolerance)
      return false;
  value = shared;
  return true;
}

bool qorRoofCommonHeight(const QorDbRoof* roof, double& value, int face, double tolerance)
{
  QorRoofEdges edges;
  if (!roofEdgesOf(roof, edges))
    return false;
  const int n = edges.count();
  // Walks neighbouring pairs round the ring. A pair with a gable in it is skipped, so heights are
  // not compared across a gable. In the other pairs both edges need the face, and a difference
  // equal to the tolerance still agrees.
  for (int i = 0; i < n; ++i) {
    const QorRoofEdge& edge = *edges.at(i);
    const QorRoofEdge& next = *edges.at((i + 1) % n);
    if (edge.isGable() || next.isGable())
      continue;
    if (!roofEdgeHasFace(edge, face) || !roofEdgeHasFace(next, face) ||
        std::abs(edge.faceHeight(face) - next.faceHeight(face)) > tolerance)
      return false;
    value = edge.faceHeight(face);
  }
  return true;
}
