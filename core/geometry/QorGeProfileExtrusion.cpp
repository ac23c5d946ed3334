// QorGeProfileExtrusion.cpp - plain and nested extrusion of profiles.
#include "QorGeProfileExtrusion.h"

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "QorGeProfile.h"
#include "QorGeProfileInfo.h"
#include "QorModelerDiagnostics.h"

namespace {

// Sweeps the rings of a profile along one vector and combines the results into a single modeller
// body. `QorGeProfile::extrude` is the way in: it empties the body, picks a route by ring count,
// orientation and containment depth, and clears bridge marks after success. The visitor here
// serves the nested route: it builds one ring at a time in a scratch body and adds or subtracts it
// while the tree is walked from container to content. On each route a modeller exception is
// reported and becomes eInvalidInput.
class ExtrusionVisitor : public QorGeProfileInfoVisitor {
public:
  ExtrusionVisitor(const QorGeProfileInfo& tree, Formix::Body& target, const KyGeVector3d& vector,
                   double deviation, int maxFacets)
      : QorGeProfileInfoVisitor(tree), mTarget(target), mVector(vector), mDeviation(deviation),
        mMaxFacets(maxFacets)
  {
  }

  Kymo::ErrorStatus visitRing(const QorGeRing& ring) override
  {
    try {
      // One scratch body is reused from ring to ring, so it has to start each visit empty.
      mRingBody.init(true);
      if (auto es = qorExtrudeRing(ring, mVector, mDeviation, mMaxFacets, mRingBody);
          es != Kymo::eOk)
        return es;
      // The containers of this ring are already in the target, so a hole cuts into their material,
      // and an island visited after the hole puts material back inside it.
      if (ring.isClockwise())
        mTarget -= mRingBody;
      else
        mTarget += mRingBody;
      return Kymo::eOk;
    } catch (Formix::ErrorCode code) {
      qorReportModelerError(code);
      return Kymo::eInvalidInput;
    }
  }

private:
  Formix::Body& mTarget;
  const KyGeVector3d& mVector;
  double mDeviation;
  int mMaxFacets;
  Formix::Body mRingBody;
};

} // namespace

// Has no handler of its own: a Formix::ErrorCode thrown during the sweep passes to the caller,
// which has to catch it.
Kymo::ErrorStatus qorExtrudeRing(const QorGeRing& ring, const KyGeVector3d& vector,
                                 double deviation, int maxFacets, Formix::Body& body)
{
  return ring.makeExtrusionBody(body, vector, deviation, maxFacets) ? Kymo::eOk
                                                                    : Kymo::eInvalidInput;
}

Kymo::ErrorStatus qorExtrudeRingSigned(const QorGeRing& ring, const KyGeVector3d& vector,
                                       double deviation, int maxFacets, Formix::Body& body)
{
  try {
    const auto es = qorExtrudeRing(ring, vector, deviation, maxFacets, body);
    if (es == Kymo::eOk && ring.isClockwise())
      body.negate();
    return es;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    body.init(true);
    return Kymo::eInvalidInput;
  }
}

Kymo::ErrorStatus qorExtrudeFirstRing(const QorGeProfile& profile, const KyGeVector3d& vector,
                                      double deviation, int maxFacets, Formix::Body& body)
{
  const QorGeRing* first = profile.ringAt(0);
  return first ? qorExtrudeRingSigned(*first, vector, deviation, maxFacets, body)
               : Kymo::eInvalidInput;
}

Kymo::ErrorStatus qorExtrudeProfileByNesting(const QorGeProfileInfo& tree,
                                             const KyGeVector3d& vector, double deviation,
                                             int maxFacets, Formix::Body& body)
{
  ExtrusionVisitor visitor(tree, body, vector, deviation, maxFacets);
  return visitor.walk();
}

Kymo::ErrorStatus qorExtrudeProfilePlain(const QorGeProfile& profile, const KyGeVector3d& vector,
                                         double deviation, int maxFacets, Formix::Body& body)
{
  std::vector<const QorGeRing*> solids, holes;
  // Orientation alone sorts the rings here; containment plays no part on this route.
  for (int i = 0; i < profile.numRings(); ++i)
    (profile.ringAt(i)->isClockwise() ? holes : solids).push_back(profile.ringAt(i));
  try {
    Kymo::ErrorStatus es = Kymo::eOk;
    std::size_t firstHole = 0;
    Formix::Body scratch;
    if (!solids.empty()) {
      // The first solid is built straight in `body`; the later ones go through `scratch` and are
      // united one by one.
      es = qorExtrudeRing(*solids[0], vector, deviation, maxFacets, body);
      for (std::size_t i = 1; i < solids.size() && es == Kymo::eOk; ++i) {
        scratch.init(true);
        es = qorExtrudeRing(*solids[i], vector, deviation, maxFacets, scratch);
        if (es == Kymo::eOk)
          body += scratch;
      }
    } else if (!holes.empty()) {
      // With holes alone there is no material to cut from, so the first hole becomes the
      // inside-out start body. `firstHole` then skips it below: of three holes, only numbers 1 and
      // 2 are subtracted.
      es = qorExtrudeRingSigned(*holes[0], vector, deviation, maxFacets, body);
      firstHole = 1;
    }
    for (std::size_t i = firstHole; i < holes.size() && es == Kymo::eOk; ++i) {
      scratch.init(true);
      es = qorExtrudeRing(*holes[i], vector, deviation, maxFacets, scratch);
      if (es == Kymo::eOk)
        body -= scratch;
    }
    return es;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    body.init(true);
    return Kymo::eInvalidInput;
  }
}

void qorClearBridgeEdgeFlags(Formix::Body& body)
{
  // Faces and loop edges are rings: walk them by count and back to the start.
  Formix::Face* face = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, face = face->next()) {
    Formix::Edge* edge = face->edgeLoop();
    // The start edge is also the stop mark, so the test has to come last; tested first, the loop
    // would end before its first edge.
    do {
      // Only the edge on this side changes; its partner gets its turn when the walk reaches the
      // other face. A bridge with both sides in one face keeps its mark.
      if (edge->isBridge() && edge->partner() && edge->partner()->face() != face)
        edge->setFlag(Formix::Edge::kBridgeMarkFlag, false);
      edge = edge->next();
    } while (edge && edge != face->edgeLoop());
  }
}

Kymo::ErrorStatus QorGeProfile::extrude(Formix::Body& body, const KyGeVector3d& vector,
                                        double deviation, int maxFacets) const
{
  const QorGeProfile& profile = *this;
  body.init(true);
  if (profile.numRings() == 0)
    return Kymo::eOk;
  Kymo::ErrorStatus es = Kymo::eOk;
  if (profile.numRings() == 1) {
    es = qorExtrudeFirstRing(profile, vector, deviation, maxFacets, body);
  } else {
    int holes = 0;
    for (int i = 0; i < profile.numRings(); ++i)
      holes += profile.ringAt(i)->isClockwise() ? 1 : 0;
    const int solids = profile.numRings() - holes;
    // The tree is built only where an island is possible. Take solid 0 around hole 1 around solid
    // 2: three rings, one hole, two solids, depth 2, so nesting is used. The plain route would
    // unite 0 and 2 and then cut 2 away with the hole.
    const QorGeProfileInfo tree(profile.numRings() > 2 && holes > 0 && solids != 1 ? &profile
                                                                                   : nullptr);
    es = tree.depth() > 1 ? qorExtrudeProfileByNesting(tree, vector, deviation, maxFacets, body)
                          : qorExtrudeProfilePlain(profile, vector, deviation, maxFacets, body);
  }
  if (es == Kymo::eOk)
    qorClearBridgeEdgeFlags(body);
  return es;
}
