// QorFaceTags.cpp - tagging modeller faces by the way their normals face.
#include "QorFaceTags.h"

#include <cmath>

#include "FormixBody.h"
#include "KyGeContext.h"
#include "KyGeVector3d.h"

namespace {

// Tags modeller faces by comparing each face's plane normal with three axes. A face goes from the
// body's list through `componentsOf`, which projects its normal on the axes, to a rule that
// answers a tag; 0 leaves the face's attribute alone. The rules expect unit normals and unit axes,
// since a component counts as along an axis when its size is 1 within the tolerance.
constexpr double kNoLeaningComponent = 1e-8;

struct Components {
  double x, y, z;
};

Components componentsOf(const Formix::Face& face, const KyGeVector3d& xAxis,
                        const KyGeVector3d& yAxis, const KyGeVector3d& zAxis)
{
  const Formix::Vector3d& n = face.plane().normal;
  const KyGeVector3d normal(n.x, n.y, n.z);
  return {normal.dotProduct(xAxis), normal.dotProduct(yAxis), normal.dotProduct(zAxis)};
}

/// Calls `tag` with each face's normal components; a non-zero answer becomes its attribute.
template <class Tag>
void tagFaces(Formix::Body& body, const KyGeVector3d& xAxis, const KyGeVector3d& yAxis,
              const KyGeVector3d& zAxis, Tag tag)
{
  Formix::Face* first = body.faceList();
  // The walk ends at a null link as well as on coming back to the first face, so open and circular
  // lists both work.
  for (Formix::Face* face = first; face;) {
    if (const int value = tag(componentsOf(*face, xAxis, yAxis, zAxis)))
      face->setAttrib(static_cast<unsigned>(value));
    face = face->next();
    if (face == first)
      break;
  }
}

bool along(double component)
{
  // Either sign passes, so callers look at the sign afterwards to tell the two sides apart.
  return std::fabs(std::fabs(component) - 1.0) <= KyGeContext::gTol.equalVector();
}

} // namespace

void qorTagFacesXyz(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis, const KyGeVector3d& zAxis,
                    Formix::Body& body)
{
  tagFaces(body, xAxis, yAxis, zAxis, [](const Components& c) -> int {
    if (along(c.z))
      return c.z > 0 ? kQorFaceTop : kQorFaceBottom;
    if (along(c.y))
      return c.y > 0 ? kQorFaceBack : kQorFaceFront;
    if (along(c.x))
      return c.x > 0 ? kQorFaceRight : kQorFaceLeft;
    return 0;
  });
}

void qorTagFacesByLeaning(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis,
                          const KyGeVector3d& zAxis, Formix::Body& body)
{
  tagFaces(body, xAxis, yAxis, zAxis, [](const Components& c) -> int {
    // Has to come first: the X and Y parts of -Z are 0, so the next test would answer 16. A normal
    // of (0.6, 0, 0.8) passes both this and the X test and gets 8.
    if (along(c.z) && c.z < 0)
      return kQorFaceBottom;
    if (std::fabs(c.x) <= kNoLeaningComponent)
      return c.y > 0 ? kQorFaceBack : kQorFaceFront;
    if (std::fabs(c.y) <= kNoLeaningComponent)
      return c.x > 0 ? kQorFaceRight : kQorFaceLeft;
    return 0;
  });
}

void qorSetAllFaceAttributes(Formix::Body& body, std::uintptr_t attribute)
{
  tagFaces(body, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis,
           [attribute](const auto&) { return int(attribute); });
}

void qorTagFaces(const QorFaceTagTable& table, Formix::Body& body)
{
  const auto tagOf = [&table](const Components& c) {
    if (along(c.z))
      return c.z > 0 ? table.top : table.bottom;
    if (along(c.y))
      return c.y > 0 ? table.back : table.front;
    if (along(c.x))
      return c.x > 0 ? table.right : table.left;
    return table.other;
  };
  // Walks the list itself because `onlyUntagged` needs the face's present attribute, which
  // `tagFaces` doesn't hand to its rule.
  Formix::Face* first = body.faceList();
  for (Formix::Face* face = first; face;) {
    const int value = tagOf(
        componentsOf(*face, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis));
    if (value && !(table.onlyUntagged && face->attrib()))
      face->setAttrib(static_cast<unsigned>(value));
    face = face->next();
    if (face == first)
      break;
  }
}
