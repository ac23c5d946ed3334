// QorExtrusionAnalyzer.h - recognition of right prisms: the profile faces of
// a body whose every side face spans them square, and the placement and
// profile of an extrusion found so.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "QorBodyAnalyzer.h"
#include "QorGeProfile.h"

/// Answers whether the body is a right prism and fills the candidate
/// profile faces (each with its opposite face's depth) in face-list order.
/// Faces are grouped by direction through a hash so that the test grows as
/// n log n in the faces. A modeller error is reported and answers false;
/// the faces' attributes are given back in every case.
bool qorFindExtrusionFaces(const Formix::Body& body, QorExtrusionCandidates& candidates);
/// The candidates of one shell; the attributes are not touched.
bool qorFindShellExtrusionFaces(const Formix::Body& shell, QorExtrusionCandidates& candidates);
/// Base and top along the direction: of two candidates the first; of more,
/// the one facing most against the direction and its partner. Throws the
/// integer 42 for an odd count.
double qorPickExtrusionBase(const QorExtrusionCandidates& candidates,
                            const Formix::Vector3d& direction, Formix::Face*& base,
                            Formix::Face*& top);
/// A face with a curved surface other than an unspecified one or a cylinder.
bool qorHasNonCylindricalSurface(const Formix::Body& body);

class QorExtrusionAnalyzer : public QorBodyAnalyzer {
public:
  explicit QorExtrusionAnalyzer(const Formix::Body& body);
  const QorGeProfile* profile() const override { return mProfile.get(); }

protected:
  /// Throws 42 when the body's section gives no profile.
  void computePlacement() override;

private:
  std::unique_ptr<QorGeProfile> mProfile;
};
